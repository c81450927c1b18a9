#include "finance/TfrmMovimentacaoFinanceira.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/widgets/ColunasGrade.h"
#include "finance/TfrmReportMovimentacaoFinanceira.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Zero-based place of VALOR in the column list given to criaGrade; the currency delegate and the
// cursor moves depend on it.
constexpr int ColunaValor = 2;

// The key that opens a line's value is the first one typed into it, and it replaces the amount shown (the box
// would otherwise put it after "0,00" before its own selection comes).
class EditorValor : public CurrencyEdit
{
public:
    using CurrencyEdit::CurrencyEdit;

protected:
    void focusInEvent(QFocusEvent* evento) override
    {
        // The base handler goes first, so that the cursor or selection it sets is replaced by the
        // full selection and not the other way round.
        CurrencyEdit::focusInEvent(evento);
        selectAll();
    }
};

// The value of a line is typed as every amount is, and reaches the listing through the currency type.
class DelegadoValor : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return new EditorValor(pai);
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        // Reads the edit role, the raw value, rather than the text formatted for display.
        static_cast<CurrencyEdit*>(editor)->setValue(ValorDoBanco(i.data(Qt::EditRole)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override
    {
        modelo->setData(i, static_cast<CurrencyEdit*>(editor)->value().toDouble());
    }
};

} // namespace

TfrmMovimentacaoFinanceira::TfrmMovimentacaoFinanceira(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("frmMovimentacaoFinanceira"), QStringLiteral("Movimentação Financeira"),
                       {QStringLiteral("Informe o período desejado"), QString(), QStringLiteral("dtedtDataInicial"),
                        QStringLiteral("até"), QStringLiteral("dtedtDataFinal")})
{
    // A blank date is a period not yet typed: the buttons wait for it without a word.
    setDataEmBranco(DataEmBranco::Cala);
    finalizada = CriaCampo<QCheckBox>(this, QStringLiteral("chkbxFinalizada"));
    finalizada->setText(QStringLiteral("O.S. Finalizada"));
    adicionaNoPeriodo(finalizada);
    connect(criaBotao(QStringLiteral("btbtnExibir"), QStringLiteral("Exibir"), Lugar::Periodo), &QPushButton::clicked,
            this, &TfrmMovimentacaoFinanceira::btbtnExibirClick);
    connect(criaBotao(QStringLiteral("btbtnImprimePeriodo"), QStringLiteral("Imprimir"), Lugar::Periodo),
            &QPushButton::clicked, this, &TfrmMovimentacaoFinanceira::btbtnImprimePeriodoClick);
    connect(criaBotao(QStringLiteral("btbtnSair"), QStringLiteral("Sair"), Lugar::Topo), &QPushButton::clicked, this,
            &QDialog::close);

    const auto esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    QTableView* g = criaGrade(
        QStringLiteral("dbgrdDados"),
        {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Lançamento"), {}, esquerda, true},
         {QStringLiteral("TIPO"), QStringLiteral("C/D"), {}, Qt::AlignCenter, true},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), MoedaNaGrade, Qt::AlignRight | Qt::AlignVCenter, true}},
        {420, 50});
    // Lines are edited in place; none is added (it would belong to no period).
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets the user type straight over a selected cell; that first key is what
    // EditorValor is prepared for.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // The view does not take ownership of a column delegate; making the grid its parent is what
    // gets it deleted.
    g->setItemDelegateForColumn(ColunaValor, new DelegadoValor(g));
    // The description and type columns use the grid's general delegate and the value column its
    // own, so both are connected; otherwise edits in some columns would never be stored.
    // closeEditor comes after the value was committed, but also after Esc, which is why the
    // handler checks the state of the listing.
    for (QAbstractItemDelegate* d : {g->itemDelegate(), g->itemDelegateForColumn(ColunaValor)})
        connect(d, &QAbstractItemDelegate::closeEditor, this,
                [this] { ExecutaProtegido([this] { clntdtstDadosAfterPost(); }); });
    g->installEventFilter(this);
    criaRodape();
    resize(800, 520);
}

TfrmMovimentacaoFinanceira::~TfrmMovimentacaoFinanceira()
{
    // A cell still open writes into the listing as its editor goes: the grid goes first, while the listing
    // stands, and without storing a value the user did not finish.
    for (QAbstractItemDelegate* d : {grade()->itemDelegate(), grade()->itemDelegateForColumn(ColunaValor)})
        disconnect(d, nullptr, this, nullptr);
    // Deleting a child widget takes it out of its parent's list, so the window's own destruction
    // does not delete it again.
    delete grade();
}

void TfrmMovimentacaoFinanceira::criaRodape()
{
    credito = criaTotal(QStringLiteral("crrncedtCredito"), QStringLiteral("Total Crédito :"));
    debito = criaTotal(QStringLiteral("crrncedtDebito"), QStringLiteral("Total Débito :"));
    saldo = criaTotal(QStringLiteral("crrncedtSaldo"), QStringLiteral("Saldo :"));
    for (CurrencyEdit* total : {credito, debito, saldo}) {
        total->setStyleSheet(QStringLiteral("CurrencyEdit { background: rgb(192, 255, 192); }"));
        total->setMinimumWidth(120);
    }
    imprimir = criaBotao(QStringLiteral("btbtnImprimir"), QStringLiteral("Imprimir"), Lugar::Rodape);
    adicionaNoRodape(CriaRotulo(this, QStringLiteral("lblExcluir"),
                                QStringLiteral("Exclui toda a movimentação no período informado")));
    excluir = criaBotao(QStringLiteral("btbtnExcluir"), QStringLiteral("Excluir"), Lugar::Rodape);
    cancelar = criaBotao(QStringLiteral("btbtnCancelar"), QStringLiteral("Cancelar"), Lugar::Rodape);
    connect(imprimir, &QPushButton::clicked, this, &TfrmMovimentacaoFinanceira::btbtnImprimirClick);
    connect(excluir, &QPushButton::clicked, this, &TfrmMovimentacaoFinanceira::btbtnExcluirClick);
    connect(cancelar, &QPushButton::clicked, this, &TfrmMovimentacaoFinanceira::btbtnCancelarClick);
}

// Only the first show puts the window in its starting state. Qt sends further show events, for
// instance when a minimised window is restored, and those must not close a listing in use.
void TfrmMovimentacaoFinanceira::showEvent(QShowEvent* evento)
{
    TConsultaPeriodo::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        // After the window's Enter-moves-focus, so that this filter runs first.
        grade()->viewport()->installEventFilter(this);
        btbtnCancelarClick();
    }
}

// While lines are shown the period boxes are disabled, so the dates on screen stay those of
// m_periodo. Enabling comes before setFocus because a disabled widget cannot take the focus.
void TfrmMovimentacaoFinanceira::mostraLinhas(bool sim)
{
    grupoPeriodo()->setEnabled(!sim);
    grade()->setEnabled(sim);
    for (QWidget* w : std::initializer_list<QWidget*>{imprimir, excluir, cancelar, credito, debito, saldo})
        w->setEnabled(sim);
    if (sim)
        grade()->setFocus();
    else
        dataInicial()->setFocus();
}

void TfrmMovimentacaoFinanceira::mostraTotais()
{
    credito->setValue(m_totais.credito);
    debito->setValue(m_totais.debito);
    saldo->setValue(m_totais.saldo());
}

// Closes the listing and goes back to choosing a period. It undoes nothing: edits and deletions
// were already passed on for storing when they were made.
void TfrmMovimentacaoFinanceira::btbtnCancelarClick()
{
    m_totais = TotaisMovimento();
    mostraTotais();
    clntdtstDados.close();
    m_periodo.reset();
    mostraLinhas(false);
}

// m_periodo is set only after MontaMovimento succeeds, so a failed attempt leaves the window
// waiting for a period. The cursor starts on the first line's value, ready for typing.
void TfrmMovimentacaoFinanceira::btbtnExibirClick()
{
    NoPeriodo([this](const Periodo& p) {
        if (!MontaMovimento(clntdtstDados, p, finalizada->isChecked()))
            return;
        m_periodo = p;
        m_totais = SomaTotais(clntdtstDados);
        mostraTotais();
        mostraLinhas(true);
        grade()->setCurrentIndex(grade()->model()->index(0, ColunaValor));
    });
}

void TfrmMovimentacaoFinanceira::clntdtstDadosAfterPost()
{
    if (!m_periodo || clntdtstDados.state() != RecordSet::Estado::Editando)
        return;
    // The totals with the line as edited come first: a value they cannot hold is refused before anything is
    // stored, and the line and the totals stay as they were.
    try {
        [[maybe_unused]] const Currency saldoNovo = SomaTotais(clntdtstDados).saldo();
    } catch (const std::exception&) {
        clntdtstDados.cancel();
        throw;
    }
    const QString descricao = clntdtstDados.asString(QStringLiteral("DESCRICAO"));
    if (!clntdtstDados.post())
        return;
    GravaMovimento(clntdtstDados, *m_periodo);
    m_totais = SomaTotais(clntdtstDados);
    mostraTotais();
    clntdtstDados.locateExact(QStringLiteral("DESCRICAO"), descricao);
    grade()->setCurrentIndex(grade()->model()->index(clntdtstDados.recNo(), ColunaValor));
}

// Handles two keys before the base class sees them: Delete on the grid, which removes a line, and
// Enter on its viewport, which is swallowed. Everything else goes on to the base filter.
bool TfrmMovimentacaoFinanceira::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return TConsultaPeriodo::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Ctrl+Delete is the grid's own deletion, which the grid's filter swallows.
    if (objeto == grade() && tecla->key() == Qt::Key_Delete && !(tecla->modifiers() & Qt::ControlModifier)) {
        ExecutaProtegido([this] { dbgrdDadosKeyDown(); });
        return true;
    }
    // The Enter that stores a cell comes up from its editor: it stays on the line stored, not on the next box.
    if (objeto == grade()->viewport() && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter))
        return true;
    return TConsultaPeriodo::eventFilter(objeto, evento);
}

// Asks, removes the current line, stores the rest and sums again. The row is read before the
// removal, since it is needed both to find the record and to place the cursor afterwards.
void TfrmMovimentacaoFinanceira::dbgrdDadosKeyDown()
{
    const QModelIndex atual = grade()->currentIndex();
    if (!m_periodo || clntdtstDados.isEmpty() || !atual.isValid())
        return;
    if (!PerguntaSimNao(QStringLiteral("Tem certeza que deseja EXCLUIR o item selecionado?")))
        return;
    clntdtstDados.setRecNo(atual.row());
    clntdtstDados.remove();
    // The totals are those of the lines stored: a deletion refused leaves them as they were.
    GravaMovimento(clntdtstDados, *m_periodo);
    m_totais = SomaTotais(clntdtstDados);
    mostraTotais();
    // Keeps the cursor on the same row, which now holds the next line, or steps back at the end:
    // deleting row 4 of five lines gives min(4, 3) = 3. Deleting the only line gives -1, an
    // invalid index, and no cell is current.
    grade()->setCurrentIndex(
        grade()->model()->index(qMin(atual.row(), clntdtstDados.recordCount() - 1), atual.column()));
}

void TfrmMovimentacaoFinanceira::btbtnExcluirClick()
{
    ExecutaProtegido([this] {
        if (!m_periodo || clntdtstDados.isEmpty())
            return;
        if (!PerguntaSimNao(QStringLiteral("Confirma a exclusão dos lançamentos no período informado?"),
                            TipoMensagem::Erro))
            return;
        // Deletes by the period that was listed; the reset that follows clears m_periodo, so it
        // has to come second.
        ExcluiMovimento(Dados->Conexao, *m_periodo);
        btbtnCancelarClick();
    });
}

// Prints straight from the typed dates, with no listing needed, so no totals are passed along.
void TfrmMovimentacaoFinanceira::btbtnImprimePeriodoClick()
{
    NoPeriodo(
        [this](const Periodo& p) { TfrmReportMovimentacaoFinanceira(this).ImprimeMovimentacao(p.inicio, p.fim); });
}

// Prints with the totals shown on screen. The button is enabled only while the period boxes are
// locked, so the period read here is the one those totals belong to.
void TfrmMovimentacaoFinanceira::btbtnImprimirClick()
{
    NoPeriodo([this](const Periodo& p) {
        TfrmReportMovimentacaoFinanceira(this).ImprimeMovimentacao(p.inicio, p.fim, m_totais);
    });
}

void AbreMovimentacaoFinanceira(QWidget* pai)
{
    TfrmMovimentacaoFinanceira janela(pai);
    janela.exec();
}
