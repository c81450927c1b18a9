/*
 * Lets the user pick one employee or one supplier from a list and hands back the code. The caller
 * sets TipoItem before showing the dialog, since the query is chosen and opened when the dialog is
 * shown, not when it is built. The grid displays SQLDados through a model, and a double click
 * turns the current grid row into a record position to read CODIGO from. The outcome stays in
 * CodigoEscolhido after the dialog closes.
 */
#include "orders/TfrmSelecionaVendedor.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/GridKeyFilter.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmSelecionaVendedor::TfrmSelecionaVendedor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelecionaVendedor"));
    setWindowTitle(QStringLiteral("Seleciona Vendedor"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked back, so
    // btbtnFechar is the visible way out without choosing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (Dados)
        Dados->Prepara(SQLDados);

    auto* raiz = new QVBoxLayout(this);
    DBAdvGrid1 = CriaCampo<QTableView>(this, QStringLiteral("DBAdvGrid1"));
    m_modelo = new RecordSetModel(&SQLDados, this);
    // Both tables that FormShow may open must have these two columns. Their order here is the one
    // the column widths below refer to.
    m_modelo->setColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), {}, Qt::AlignCenter, false},
         {QStringLiteral("NOME"), QStringLiteral("Nome"), {}, Qt::AlignLeft | Qt::AlignVCenter, false}});
    DBAdvGrid1->setModel(m_modelo);
    // Without this a double click could open a cell editor instead of just choosing the row.
    DBAdvGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-row selection is also what makes selectRow() in FormShow work: in single selection
    // mode it does nothing when cells are selected one by one.
    DBAdvGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBAdvGrid1->verticalHeader()->setFixedWidth(12);
    QFont negrito = DBAdvGrid1->horizontalHeader()->font();
    negrito.setBold(true);
    DBAdvGrid1->horizontalHeader()->setFont(negrito);
    // The row header and both columns take 12 + 40 + 380 = 432 pixels, which leaves room for
    // margins and a scroll bar in the dialog's 480.
    DBAdvGrid1->setColumnWidth(0, 40);
    DBAdvGrid1->setColumnWidth(1, 380);
    DBAdvGrid1->setStyleSheet(QStringLiteral(
        "QTableView::item:selected { background: palette(button); color: palette(button-text); font-weight: bold; }"));
    GridKeyFilter::instala(DBAdvGrid1);
    raiz->addWidget(DBAdvGrid1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(CriaRotulo(this, QStringLiteral("lblDica"), QStringLiteral("Duplo clique para selecionar")));
    rodape->addStretch();
    btbtnFechar = CriaBotao(this, QStringLiteral("btbtnFechar"), QStringLiteral("&Voltar"));
    QFont f = btbtnFechar->font();
    f.setBold(true);
    btbtnFechar->setFont(f);
    rodape->addWidget(btbtnFechar);
    raiz->addLayout(rodape);
    resize(480, 360);

    connect(DBAdvGrid1, &QTableView::doubleClicked, this,
            [this] { ExecutaProtegido([this] { DBAdvGrid1DblClick(); }); });
    connect(btbtnFechar, &QPushButton::clicked, this, [this] { btbtnFecharClick(); });
    // Mouse events of a scrolling view arrive at its viewport, so a filter on the grid itself
    // would not see the double clicks.
    DBAdvGrid1->viewport()->installEventFilter(this);
}

// A double click beside the rows (an empty list, the blank space under the last row) chooses too, as
// anywhere in the grid: the current row, or nothing when there is none.
bool TfrmSelecionaVendedor::eventFilter(QObject* o, QEvent* e)
{
    // The grid emits doubleClicked only for a valid index, and this branch takes only invalid
    // ones, so one double click never runs the choice twice.
    if (o == DBAdvGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick &&
        !DBAdvGrid1->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid()) {
        ExecutaProtegido([this] { DBAdvGrid1DblClick(); });
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Runs at each showing, so the list is read again and a changed TipoItem takes effect.
void TfrmSelecionaVendedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ExecutaProtegido([this] { FormShow(); });
}

void TfrmSelecionaVendedor::FormShow()
{
    SQLDados.close();
    // The comparison is case-sensitive: "s" or an empty TipoItem lists suppliers.
    if (TipoItem == QLatin1String("S")) {
        setWindowTitle(QStringLiteral("Seleciona Funcionário"));
        SQLDados.setCommandText(QStringLiteral("Select * from FUNCIONA order by NOME"));
    } else {
        setWindowTitle(QStringLiteral("Seleciona Fornecedor"));
        SQLDados.setCommandText(QStringLiteral("Select * from FORNEC order by NOME"));
    }
    SQLDados.open();
    // selectRow also makes row 0 the current one, so a double click on blank space has a row to
    // choose from the start.
    if (!SQLDados.isEmpty())
        DBAdvGrid1->selectRow(0);
}

void TfrmSelecionaVendedor::DBAdvGrid1DblClick()
{
    const QModelIndex atual = DBAdvGrid1->currentIndex();
    if (atual.isValid() && SQLDados.active() && !SQLDados.isEmpty()) {
        // The grid row is used unchanged as the record number, which holds as long as the model
        // shows the records in the order of SQLDados, counted from 0.
        SQLDados.setRecNo(atual.row());
        CodigoEscolhido = SQLDados.asString(QStringLiteral("CODIGO"));
    } else {
        CodigoEscolhido.clear();
    }
    // Accepts even when nothing was chosen, for example on an empty list. Callers have to test
    // CodigoEscolhido, not just the dialog's result.
    accept();
}

void TfrmSelecionaVendedor::btbtnFecharClick()
{
    CodigoEscolhido.clear();
    reject();
}
