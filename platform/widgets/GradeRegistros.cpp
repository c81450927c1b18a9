/*
 * Shows a record set in a read-only grid and keeps the grid's current row and the record set's
 * cursor together in both directions. Moving in the grid calls setRecNo(); linhaMudou or a model
 * reset comes back through mostraCursor(). m_sincronizando keeps either direction from setting off
 * the other, and m_coluna holds the column while rows change.
 */
#include "platform/widgets/GradeRegistros.h"

#include "platform/widgets/GridKeyFilter.h"

#include <QHeaderView>

GradeRegistros::GradeRegistros(RecordSet* rs, QWidget* pai) : QTableView(pai), m_modelo(new RecordSetModel(rs, this))
{
    setModel(m_modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    GridKeyFilter::instala(this);

    // Connected after setModel(), which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        RecordSet* registros = m_modelo->recordSet();
        if (m_sincronizando || !atual.isValid() || !registros)
            return;
        // Recorded before the row test, so a sideways move within one row also updates
        // campoAtual().
        m_coluna = atual.column();
        if (atual.row() != registros->recNo()) {
            m_sincronizando = true;
            registros->setRecNo(atual.row());
            m_sincronizando = false;
        }
    });
    connect(rs, &RecordSet::linhaMudou, this, [this] {
        if (!m_sincronizando)
            mostraCursor();
    });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { mostraCursor(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        m_coluna = coluna;
        mostraCursor();
    });
}

void GradeRegistros::setColunas(const QVector<RecordSetModel::Coluna>& colunas, const QVector<int>& larguras)
{
    m_modelo->setColunas(colunas);
    for (int i = 0; i < larguras.size(); ++i)
        setColumnWidth(i, larguras.at(i));
    m_coluna = 0;
}

QString GradeRegistros::campoAtual() const
{
    // value() yields a default column when m_coluna is out of range, for instance before any
    // columns are set.
    return m_modelo->colunas().value(m_coluna).campo;
}

void GradeRegistros::mostraCursor()
{
    const RecordSet* rs = m_modelo->recordSet();
    if (!rs)
        return;
    const int linha = rs->recNo();
    // With no current record inside the model, the grid's cursor stays where it is.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QModelIndex alvo = m_modelo->index(linha, m_coluna);
    if (currentIndex() == alvo)
        return;
    m_sincronizando = true;
    setCurrentIndex(alvo);
    m_sincronizando = false;
}
