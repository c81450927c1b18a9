/*
 * Presents a record set to Qt's views as a table, with the set's visible rows as rows and a
 * caller's list of fields as columns. Cell values are not stored here: data() reads them from the
 * set on demand, through field indices looked up by name and kept parallel to the column list.
 * Those indices are refreshed whenever the columns are replaced or the set signals dadosMudaram.
 * The set's paired before and after signals become the begin and end calls Qt demands around row
 * changes. Edits travel the other way, through the set's cursor.
 */
#include "platform/data/RecordSetModel.h"

#include <QDate>
#include <QDateTime>

RecordSetModel::RecordSetModel(RecordSet* rs, QObject* parent) : QAbstractTableModel(parent), m_rs(rs)
{
    // A window's record set may go before the grid over it (members are destroyed before child widgets): from
    // then on the grid shows no rows and reads nothing of it.
    connect(m_rs, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_rs = nullptr;
        m_indices.clear();
        endResetModel();
    });
    // The set may now have other fields, so the indices are looked up again inside the reset,
    // before a view can read a cell with old ones.
    connect(m_rs, &RecordSet::dadosMudaram, this, [this] {
        beginResetModel();
        resolveIndices();
        endResetModel();
    });
    // Without columns there is no last cell to name: the right-hand index would have column -1.
    connect(m_rs, &RecordSet::registroMudou, this, [this](int linha) {
        if (linha >= 0 && !m_colunas.isEmpty())
            emit dataChanged(index(linha, 0), index(linha, int(m_colunas.size()) - 1));
    });
    // Since rowCount() reads the set live, the begin call must run before the set's count changes
    // and the end call after it.
    connect(m_rs, &RecordSet::antesDeIncluirLinhas, this,
            [this](int primeira, int ultima) { beginInsertRows({}, primeira, ultima); });
    connect(m_rs, &RecordSet::linhasIncluidas, this, [this] { endInsertRows(); });
    connect(m_rs, &RecordSet::antesDeRemoverLinha, this, [this](int linha) { beginRemoveRows({}, linha, linha); });
    connect(m_rs, &RecordSet::linhaRemovida, this, [this] { endRemoveRows(); });
}

void RecordSetModel::setColunas(const QVector<Coluna>& colunas)
{
    if (colunas.size() != m_colunas.size()) {
        beginResetModel();
        m_colunas = colunas;
        resolveIndices();
        endResetModel();
        return;
    }
    // The same columns with other titles, fields or formats: the grid keeps its rows, widths and selection.
    m_colunas = colunas;
    resolveIndices();
    if (m_colunas.isEmpty())
        return;
    emit headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_colunas.size()) - 1));
}

void RecordSetModel::setTitulo(int coluna, const QString& titulo)
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    m_colunas[coluna].titulo = titulo;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void RecordSetModel::resolveIndices()
{
    // A field the set lacks keeps its place as a negative index, so positions still match
    // m_colunas and data() leaves that column blank.
    m_indices.clear();
    if (!m_rs)
        return;
    for (const Coluna& c : m_colunas)
        m_indices << m_rs->fieldIndex(c.campo);
}

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rs ? 0 : m_rs->recordCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

// Samples: 7 March 2024 gives 07/03/2024, and the double 1234.5 gives 1234,50, with no thousands
// separator. A null gives an empty text.
QString RecordSetModel::textoPadrao(const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'f', 2).replace('.', ',');
    default:
        return v.toString();
    }
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_colunas.size())
        return QVariant();
    const Coluna& c = m_colunas.at(index.column());
    const int campo = m_indices.value(index.column(), -1);
    // Answered before the field check, so a column without a field still has its alignment.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.alinhamento);
    if (campo < 0 || !m_rs)
        return QVariant();
    const QVariant v = m_rs->value(index.row(), campo);
    // A column's own formatter also receives null values and must cope with them.
    if (role == Qt::DisplayRole)
        return c.formata ? c.formata(v) : textoPadrao(v);
    if (role == Qt::EditRole)
        return v;
    return QVariant();
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_colunas.size())
        return m_colunas.at(section).titulo;
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < m_colunas.size() && m_colunas.at(index.column()).editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= m_colunas.size() || !m_rs)
        return false;
    // setField() takes no row number, so the cursor is moved to the edited row first and stays
    // there. The view hears of the new value through registroMudou, not from here.
    m_rs->setRecNo(index.row());
    m_rs->setField(m_colunas.at(index.column()).campo, value);
    return true;
}
