/*
 * Lets the user build an instalment plan step by step, with m_plano holding the instalments and
 * the widgets only showing them. Inicia must run before the dialog is shown, because the first
 * show asks about a down payment and passes the answer to the plan. After each change mostraPlano
 * redraws the grid from the plan and proposes the next date and value. "Salvar" either writes the
 * plan to the database or just hands its text back, depending on Origem, and
 * AbreControleParcelamento reads the outcome once exec returns.
 */
#include "finance/TfrmControleParcelamento.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/Formatos.h"
#include "platform/Relogio.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QDateEdit* novaData(QWidget* pai, const char* nome)
{
    auto* d = CriaCampo<QDateEdit>(pai, QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// The same text goes into the grid, the total and the suggested value. That last one is read back
// by Currency::fromText when "Adicionar" is pressed, so the pattern must stay one that it can
// parse.
QString moeda(Currency v)
{
    return FormataNumero(v, QStringLiteral("#,0.00"));
}

} // namespace

TfrmControleParcelamento::TfrmControleParcelamento(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmControleParcelamento"));
    setWindowTitle(QStringLiteral("Controle de Parcelamento"));
    criaControles();
}

void TfrmControleParcelamento::criaControles()
{
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QGridLayout;
    edtNomeCliente = CriaInformacao(this, QStringLiteral("edtNomeCliente"));
    edtNomeCliente->setStyleSheet(QStringLiteral("QLineEdit { background: #ccffcc; }"));
    edtCodigoCliente = CriaInformacao(this, QStringLiteral("edtCodigoCliente"));
    // Holds the client's code without showing it: it is hidden and never put in a layout.
    edtCodigoCliente->hide();
    edtNumParcela = CriaInformacao(this, QStringLiteral("edtNumParcela"));
    edtNumParcela->setMaxLength(3);
    edtNumeroVenda = CriaInformacao(this, QStringLiteral("edtNumeroVenda"));
    dttmpckrDataLancamento = novaData(this, "dttmpckrDataLancamento");
    // Shares novaData with the payment date but is for display only: read-only stops typing, and
    // without buttons it does not look like something to change.
    dttmpckrDataLancamento->setReadOnly(true);
    dttmpckrDataLancamento->setButtonSymbols(QAbstractSpinBox::NoButtons);
    crrncedtValorTotal = CriaInformacao(this, QStringLiteral("crrncedtValorTotal"));
    crrncedtValorTotal->setAlignment(Qt::AlignRight);
    GradeFormulario campos(this, topo);
    campos.campo(QStringLiteral("Nome"), edtNomeCliente, 0, 0, 4);
    campos.campo(QStringLiteral("N.º Parcela"), edtNumParcela, 1, 0);
    campos.campo(QStringLiteral("Numero"), edtNumeroVenda, 1, 1);
    campos.campo(QStringLiteral("Data Lançamento"), dttmpckrDataLancamento, 1, 2);
    campos.campo(QStringLiteral("Valor Total"), crrncedtValorTotal, 1, 3);
    raiz->addLayout(topo);

    auto* grupoAdicionar = new QGroupBox(QStringLiteral("Adicionar Parcelas"), this);
    auto* adicionar = new QGridLayout(grupoAdicionar);
    cmbxFormaPagamento = CriaCampo<QComboBox>(grupoAdicionar, QStringLiteral("cmbxFormaPagamento"));
    cmbxFormaPagamento->setMinimumWidth(180);
    dttmpckrDataPagamento = novaData(grupoAdicionar, "dttmpckrDataPagamento");
    crrncedtValorParcela = CriaCampo<QLineEdit>(grupoAdicionar, QStringLiteral("crrncedtValorParcela"));
    crrncedtValorParcela->setAlignment(Qt::AlignRight);
    btbtnAdicionar = CriaBotao(grupoAdicionar, QStringLiteral("btbtnAdicionar"), QStringLiteral("Adicionar"));
    GradeFormulario parcela(grupoAdicionar, adicionar);
    parcela.campo(QStringLiteral("Forma Pagamento"), cmbxFormaPagamento, 0, 0);
    parcela.campo(QStringLiteral("Data Pagamento"), dttmpckrDataPagamento, 0, 1);
    parcela.campo(QStringLiteral("Valor da Parcela"), crrncedtValorParcela, 0, 2);
    adicionar->addWidget(btbtnAdicionar, 1, 3);
    raiz->addWidget(grupoAdicionar);

    auto* grupoParcelas = new QGroupBox(QStringLiteral("Parcelas"), this);
    auto* parcelas = new QVBoxLayout(grupoParcelas);
    dbgrdDados = CriaCampo<QTableWidget>(grupoParcelas, QStringLiteral("dbgrdDados"));
    dbgrdDados->setColumnCount(4);
    dbgrdDados->setHorizontalHeaderLabels({QStringLiteral("N.° Parcela"), QStringLiteral("Forma de Pagamento"),
                                           QStringLiteral("Data Pagamento"), QStringLiteral("Valor da Parcela")});
    // The cells are copies of what m_plano holds. An edit made here would never reach the plan and
    // would vanish at the next mostraPlano.
    dbgrdDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdDados->verticalHeader()->hide();
    dbgrdDados->horizontalHeader()->setStretchLastSection(true);
    dbgrdDados->setColumnWidth(1, 180);
    dbgrdDados->setColumnWidth(2, 120);
    parcelas->addWidget(dbgrdDados);
    raiz->addWidget(grupoParcelas, 1);

    auto* barra = new QHBoxLayout;
    SpeedButton1 = CriaBotao(this, QStringLiteral("SpeedButton1"), QStringLiteral("Limpar Parcelas"));
    SpeedButton1->setFlat(true);
    btbtnSalvar = CriaBotao(this, QStringLiteral("btbtnSalvar"), QStringLiteral("&Salvar"));
    btbtnFechar = CriaBotao(this, QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"));
    barra->addWidget(SpeedButton1);
    barra->addStretch();
    barra->addWidget(btbtnSalvar);
    barra->addWidget(btbtnFechar);
    raiz->addLayout(barra);

    connect(btbtnAdicionar, &QPushButton::clicked, this, &TfrmControleParcelamento::btbtnAdicionarClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmControleParcelamento::SpeedButton1Click);
    connect(btbtnSalvar, &QPushButton::clicked, this, &TfrmControleParcelamento::btbtnSalvarClick);
    connect(btbtnFechar, &QPushButton::clicked, this, &TfrmControleParcelamento::btbtnFecharClick);
    // Enter on these controls goes through eventFilter first. Without it the key could reach
    // QDialog, which presses its default button, and the user would trigger a button while still
    // filling in an instalment.
    for (QWidget* w :
         {static_cast<QWidget*>(cmbxFormaPagamento), static_cast<QWidget*>(dttmpckrDataPagamento),
          static_cast<QWidget*>(crrncedtValorParcela), static_cast<QWidget*>(btbtnAdicionar),
          static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(btbtnSalvar), static_cast<QWidget*>(btbtnFechar)})
        w->installEventFilter(this);
    resize(620, 440);
}

// Starts from the current m_dados, so a field that has no parameter here keeps its earlier value.
// Origem comes from the public member, so a caller has to set it before this call, or
// btbtnSalvarClick will decide on the old one.
void TfrmControleParcelamento::IniciaParcelamento(int NumParcelas, int CodCliente, const QString& NomeCliente,
                                                  Currency ValorTotal, const QString& FormaPagamento,
                                                  const QDateTime& DataLancamento, const QString& NumeroDocumento,
                                                  const QString& Tipo, double Fator)
{
    DadosParcelamento d = m_dados;
    d.Origem = Origem;
    d.NumParcelas = NumParcelas;
    d.CodCliente = CodCliente;
    d.NomeCliente = NomeCliente;
    d.ValorTotal = ValorTotal;
    d.FormaPagamento = FormaPagamento;
    d.DataLancamento = DataLancamento;
    d.NumeroDocumento = NumeroDocumento;
    d.Tipo = Tipo;
    d.Fator = Fator;
    Inicia(d);
}

// Loads a new case: resets Salvo, refills the payment forms, starts the plan and then shows it. It
// does not reset m_perguntou, so a window that has already been shown will not ask about the down
// payment again.
void TfrmControleParcelamento::Inicia(const DadosParcelamento& dados)
{
    m_dados = dados;
    Origem = dados.Origem;
    Salvo = false;

    cmbxFormaPagamento->clear();
    cmbxFormaPagamento->addItems(FormasPagamento(Dados->Conexao));
    // Qt selects the first item when items are added to an empty box. Clearing that leaves the box
    // blank when no form matches below, instead of proposing a form nobody chose.
    cmbxFormaPagamento->setCurrentIndex(-1);
    // Blanks around either text are ignored, so "CHEQUE " finds "CHEQUE", but upper and lower case
    // must agree. The first match wins.
    for (int i = 0; i < cmbxFormaPagamento->count(); ++i)
        if (cmbxFormaPagamento->itemText(i).trimmed() == dados.FormaPagamento.trimmed()) {
            cmbxFormaPagamento->setCurrentIndex(i);
            break;
        }

    // The plan has to be started before mostraPlano at the end, which reads its instalments, next
    // date and suggested value.
    m_plano.inicia(dados, Hoje());
    edtNomeCliente->setText(dados.NomeCliente);
    edtCodigoCliente->setText(QString::number(dados.CodCliente));
    edtNumParcela->setText(QString::number(dados.NumParcelas));
    edtNumeroVenda->setText(dados.NumeroDocumento);
    crrncedtValorTotal->setText(moeda(dados.ValorTotal));
    dttmpckrDataLancamento->setDate(dados.DataLancamento.date());
    mostraPlano();
}

// Replaces whatever stands in the date and value boxes with the plan's proposal. When the plan has
// no value to suggest the box is left empty, which btbtnAdicionarClick passes on as "no value
// given" rather than as zero.
void TfrmControleParcelamento::mostraSugestao()
{
    dttmpckrDataPagamento->setDate(m_plano.dataPagamento());
    const auto v = m_plano.valorSugerido();
    crrncedtValorParcela->setText(v ? moeda(*v) : QString());
}

// Redraws all rows from the plan instead of adding one, so it serves equally after an addition,
// after clearing and at the start. Lowering the row count removes surplus rows, and setItem takes
// ownership of each new item and deletes the one it replaces.
void TfrmControleParcelamento::mostraPlano()
{
    const auto& parcelas = m_plano.parcelas();
    dbgrdDados->setRowCount(parcelas.size());
    for (int i = 0; i < parcelas.size(); ++i) {
        const Parcela& p = parcelas[i];
        const QStringList textos{QString::number(p.NumParcela), p.FormaPagamento, FormataData(p.DataParcela),
                                 moeda(p.Valor)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // Instalment number and value are figures and line up on the right; form and date keep
            // the default alignment.
            if (c == 0 || c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgrdDados->setItem(i, c, item);
        }
    }
    // Selects the instalment added last. An empty plan has no such row: the index would be -1.
    if (!parcelas.isEmpty())
        dbgrdDados->selectRow(parcelas.size() - 1);
    mostraSugestao();
}

void TfrmControleParcelamento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Asked once: Qt activates the dialog again after each of its own message boxes, and a second "No"
    // would move the dates without the user noticing.
    if (!m_perguntou) {
        // Set before the question is asked, so that another show event arriving while its box is
        // open does not ask a second time.
        m_perguntou = true;
        FormActivate();
    }
}

// The answer must reach the plan before the suggestion is read, since Inicia filled the date and
// value boxes when the answer was not yet known.
void TfrmControleParcelamento::FormActivate()
{
    m_plano.defineEntrada(PerguntaSimNao(QStringLiteral("Parcelamento com entrada ?")));
    mostraSugestao();
    cmbxFormaPagamento->setFocus();
}

// Adds one instalment from the three boxes. A blank value is allowed and reaches the plan as an
// empty optional; text that does not parse, such as "abc", stops here with a message and the focus
// back on the value. If the plan itself refuses, its message is shown and the boxes keep what was
// typed, because only mostraPlano would overwrite them.
void TfrmControleParcelamento::btbtnAdicionarClick()
{
    ExecutaProtegido([&] {
        std::optional<Currency> valor;
        if (!crrncedtValorParcela->text().trimmed().isEmpty()) {
            valor = Currency::fromText(crrncedtValorParcela->text());
            if (!valor) {
                MostraMensagem(QStringLiteral("Valor da parcela inválido! Tecle <ENTER>."));
                crrncedtValorParcela->setFocus();
                return;
            }
        }
        QString mensagem;
        if (!m_plano.adiciona(dttmpckrDataPagamento->date(), valor, cmbxFormaPagamento->currentText(), &mensagem)) {
            MostraMensagem(mensagem);
            return;
        }
        mostraPlano();
        cmbxFormaPagamento->setFocus();
    });
}

// Empties the plan at once, without confirmation, and shows the first suggestion again. The down
// payment question is not repeated, since m_perguntou stays set.
void TfrmControleParcelamento::SpeedButton1Click()
{
    m_plano.limpa();
    mostraPlano();
}

// An empty plan is not saved and the dialog stays open. Only with Origem "FECHAMENTO" is the plan
// written here and its sum kept; for any other origin m_soma keeps its default and the caller gets
// just the text of the plan.
void TfrmControleParcelamento::btbtnSalvarClick()
{
    if (m_plano.parcelas().isEmpty())
        return;
    if (Origem == QLatin1String("FECHAMENTO")) {
        bool gravou = false;
        // The handlers for the two specific errors stand before std::exception, which would
        // otherwise catch them first if they derive from it. After any of them gravou is still
        // false, so the dialog stays open with the plan intact.
        try {
            m_plano.grava(Dados->Conexao);
            gravou = true;
        } catch (const GravacaoRecusada&) {
            // the data module has told the user already
        } catch (const ErroBanco& e) {
            MensagemCorvane(e.texto(), TipoMensagem::Erro);
        } catch (const std::exception& e) {
            MensagemCorvane(QString::fromUtf8(e.what()), TipoMensagem::Erro);
        }
        if (!gravou)
            return; // nothing written: the user may correct the plan or leave with "Fechar"
        m_soma = m_plano.soma();
    }
    // Text and flag are set before accept, because the caller reads them as soon as exec returns.
    m_textoPlano = m_plano.texto();
    Salvo = true;
    accept();
}

// Leaving by Esc or by the title bar does not pass through here, but gives the same result: Salvo
// is false from Inicia on and becomes true only in btbtnSalvarClick.
void TfrmControleParcelamento::btbtnFecharClick()
{
    Salvo = false;
    reject();
}

// Makes Enter, on the main keys or the numeric pad, walk through the form: from the payment form
// and the date to the next control, from the value to "Adicionar". Returning true consumes the
// key, so neither the control nor the dialog acts on it as well.
bool TfrmControleParcelamento::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter on a button presses it: the value's Enter leads to "Adicionar" for the next one.
            if (auto* b = qobject_cast<QPushButton*>(o))
                b->click();
            else if (o == crrncedtValorParcela)
                btbtnAdicionar->setFocus();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Fills every field of resultado in either case: without a save the text is empty and the sum is
// the default one, so nothing from an earlier call survives. The values are copied out before the
// local dialog is destroyed.
bool AbreControleParcelamento(QWidget* pai, const DadosParcelamento& dados, ResultadoParcelamento& resultado)
{
    TfrmControleParcelamento frm(pai);
    frm.Inicia(dados);
    frm.exec();
    resultado.Salvo = frm.Salvo;
    resultado.TextoPlano = frm.Salvo ? frm.TextoPlano() : QString();
    resultado.SomaParcelas = frm.Salvo ? frm.SomaParcelas() : Currency();
    return frm.Salvo;
}

// Unlike the overload above, this one leaves textoPlano untouched when the user did not save, so
// the caller's previous plan text is kept.
bool AbreControleParcelamento(QWidget* pai, const DadosParcelamento& dados, QString& textoPlano)
{
    ResultadoParcelamento r;
    const bool salvo = AbreControleParcelamento(pai, dados, r);
    if (salvo)
        textoPlano = r.TextoPlano;
    return salvo;
}
