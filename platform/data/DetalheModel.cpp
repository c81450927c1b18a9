/*
 * Presents the rows of a source model whose key field matches one chosen key. indexa reads the
 * source's record set once and files its row numbers under each key's text; mostra then swaps
 * m_linhas for another key's list, and the mapping methods translate between a position in
 * m_linhas and a source row. A reset, insertion or removal in the source renumbers its rows, so
 * the index is rebuilt inside a model reset.
 */
#include "platform/data/DetalheModel.h"

#include "platform/data/RecordSetModel.h"

DetalheModel::DetalheModel(RecordSetModel* fonte, const QString& campoChave, QObject* pai)
    : QAbstractProxyModel(pai), m_fonte(fonte), m_campoChave(campoChave)
{
    setSourceModel(fonte);
    // A row added to or removed from the source moves the rows after it: the index is made again.
    const auto reindexa = [this] {
        beginResetModel();
        indexa();
        endResetModel();
    };
    connect(fonte, &QAbstractItemModel::modelReset, this, reindexa);
    connect(fonte, &QAbstractItemModel::rowsInserted, this, reindexa);
    connect(fonte, &QAbstractItemModel::rowsRemoved, this, reindexa);
    // The changed source rows may lie anywhere among those shown, so the whole view is announced
    // as changed; with no rows there is no valid corner index to send.
    connect(fonte, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex&, const QModelIndex&) {
        if (!m_linhas.isEmpty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    indexa();
}

void DetalheModel::indexa()
{
    m_indice.clear();
    const RecordSet* rs = m_fonte->recordSet();
    // Without a record set, or with an unknown field, campo is -1 and the index stays empty: the
    // view then has no rows.
    const int campo = rs ? rs->fieldIndex(m_campoChave) : -1;
    const int n = campo < 0 ? 0 : rs->recordCount();
    for (int i = 0; i < n; ++i)
        m_indice[rs->value(i, campo).toString()].append(i);
    m_linhas = m_chave.isNull() ? QVector<int>() : m_indice.value(m_chave.toString());
}

void DetalheModel::mostra(const QVariant& chave)
{
    beginResetModel();
    m_chave = chave;
    // The null key is tested apart because its text is empty too, and would bring up the rows
    // filed under an empty key.
    m_linhas = chave.isNull() ? QVector<int>() : m_indice.value(chave.toString());
    endResetModel();
}

QModelIndex DetalheModel::mapToSource(const QModelIndex& proxy) const
{
    if (!proxy.isValid() || proxy.row() >= m_linhas.size())
        return QModelIndex();
    return sourceModel()->index(m_linhas.at(proxy.row()), proxy.column());
}

QModelIndex DetalheModel::mapFromSource(const QModelIndex& fonte) const
{
    if (!fonte.isValid())
        return QModelIndex();
    const int linha = int(m_linhas.indexOf(fonte.row()));
    return linha < 0 ? QModelIndex() : index(linha, fonte.column());
}

QModelIndex DetalheModel::index(int linha, int coluna, const QModelIndex& pai) const
{
    if (pai.isValid() || linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= columnCount())
        return QModelIndex();
    return createIndex(linha, coluna);
}

QModelIndex DetalheModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int DetalheModel::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int DetalheModel::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : sourceModel()->columnCount();
}

QVariant DetalheModel::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal)
        return sourceModel()->headerData(secao, orientacao, papel);
    return QAbstractProxyModel::headerData(secao, orientacao, papel);
}
