/*
 * Loads one service order at a time by its number, lets the user set the discount and payment
 * method, stores the closing and prints the order. numeroosExit fills m_ordem, and FinalizaClick
 * works only from that loaded order: it calls finaliza to store, then prints, then limpa empties
 * the window for the next number. finaliza takes either the instalment plan or the cash path. The
 * steps that touch the database run inside ExecutaProtegido, and its lambdas report back through
 * variables set before the call.
 */
#include "orders/TfechaOrdemServico.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/PesquisaRapida.h"
#include "finance/ControleParcelamento.h"
#include "masterdata/CamposCadastros.h"
#include "orders/CamposOS.h"
#include "orders/ImpressaoOS.h"
#include "platform/Formatos.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/SaidaCampo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfechaOrdemServico::TfechaOrdemServico(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fechaOrdemServico"));
    setWindowTitle(QStringLiteral("Controle de fechamento de O.S."));
    criaControles();
}

// focusNextChild in eventFilter walks the tab order, which Qt by default takes from the order in
// which the widgets are created. Moving a creation line can therefore change where Enter leads.
void TfechaOrdemServico::criaControles()
{
    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    numeroos = CriaCampo<QLineEdit>(this, QStringLiteral("numeroos"));
    pesquisa = CriaBotao(this, QStringLiteral("pesquisa"), QStringLiteral("Localizar"));
    nomecliente = CriaInformacao(this, QStringLiteral("nomecliente"));
    placaveiculo = CriaInformacao(this, QStringLiteral("placaveiculo"));
    valortotal = CriaCampo<CurrencyEdit>(this, QStringLiteral("valortotal"));
    valortotal->setReadOnly(true);
    desconto = CriaCampo<CurrencyEdit>(this, QStringLiteral("desconto"));
    formapagamento = ListaFormasPagamento(this, QStringLiteral("formapagamento"));

    GradeFormulario campos(this, grade);
    campos.aoLado(QStringLiteral("Num. O. S."), numeroos, 0);
    grade->addWidget(pesquisa, 0, 2);
    campos.aoLado(QStringLiteral("Cliente :"), nomecliente, 1, 0, 3);
    campos.aoLado(QStringLiteral("Placa :"), placaveiculo, 2);
    campos.aoLado(QStringLiteral("Valor Total"), valortotal, 3);
    campos.aoLado(QStringLiteral("Desconto"), desconto, 4);
    campos.aoLado(QStringLiteral("Forma de Pagamento"), formapagamento, 5, 0, 2);
    grade->setColumnStretch(3, 1);
    raiz->addLayout(grade);

    Memo1 = CriaCampo<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    Memo1->hide();

    auto* barra = new QHBoxLayout;
    Finaliza = CriaBotao(this, QStringLiteral("Finaliza"), QStringLiteral("Finalizar O.S."));
    // Enabled only while m_ordem holds an order: numeroosExit switches it on after a load, limpa
    // switches it off again.
    Finaliza->setEnabled(false);
    Fecha = CriaBotao(this, QStringLiteral("Fecha"), QStringLiteral("Fechar"));
    barra->addStretch();
    barra->addWidget(Finaliza);
    barra->addWidget(Fecha);
    raiz->addLayout(barra);
    for (QPushButton* b : {pesquisa, Finaliza, Fecha})
        b->installEventFilter(this); // Enter presses the focused button (see eventFilter)

    connect(pesquisa, &QPushButton::clicked, this, &TfechaOrdemServico::pesquisaClick);
    connect(Finaliza, &QPushButton::clicked, this, &TfechaOrdemServico::FinalizaClick);
    connect(Fecha, &QPushButton::clicked, this, &TfechaOrdemServico::FechaClick);
    connect(SaidaCampo::de(numeroos), &SaidaCampo::saiu, this, &TfechaOrdemServico::numeroosExit);
    // The casts give the braced list one element type; the four pointers have different classes
    // and the loop would not compile without them.
    for (QWidget* w : {static_cast<QWidget*>(numeroos), static_cast<QWidget*>(valortotal),
                       static_cast<QWidget*>(desconto), static_cast<QWidget*>(formapagamento)})
        w->installEventFilter(this);
    resize(520, 250);
}

void TfechaOrdemServico::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Refilling the list then could lose the payment method chosen for the loaded order.
    if (!e->spontaneous())
        FormShow();
}

void TfechaOrdemServico::FormShow()
{
    ExecutaProtegido([&] { PreencheLista(formapagamento, FormasPagamento(Dados->Conexao)); });
}

void TfechaOrdemServico::pesquisaClick()
{
    const ConfigPesquisa c =
        PesquisaOrdensAbertas(QStringLiteral("Orçamentos"),
                              "O.NUMOS, SUBSTRING(C.NOME FROM 1 FOR 50) AS NOME, "
                              "SUBSTRING(O.DATAEMISSAO FROM 1 FOR 16) AS DATAEMISSAO, O.VEICULO, V.MODELO, V.COR");
    ExecutaProtegido([&] {
        numeroos->setText(PesquisaRapida(this, c).codigo);
        // Setting the text loads nothing by itself. With the focus here, moving on from the field
        // triggers numeroosExit, which reads the order.
        numeroos->setFocus();
    });
}

void TfechaOrdemServico::numeroosExit()
{
    const QString texto = numeroos->text().trimmed();
    if (texto.isEmpty())
        return;
    ExecutaProtegido([&] {
        // The old order is dropped before the new one is read, so a failed read leaves nothing
        // that could be closed under the wrong number.
        m_ordem.reset();
        Finaliza->setEnabled(false);
        bool ok = false;
        const int numos = texto.toInt(&ok);
        std::optional<OrdemParaFechar> ordem;
        // Text that is not an int, such as "12a", skips the query and gets the same message as an
        // unknown number.
        if (ok)
            ordem = CarregaOrdemParaFechar(Dados->Conexao, numos);
        QString recusa;
        if (!ok || !ordem)
            recusa = QStringLiteral("O. S. não encontrada! Tecle <ENTER>.");
        else if (ordem->finalizada)
            recusa = QStringLiteral("O. S. já finalizada! Tecle <ENTER>.");
        if (!recusa.isEmpty()) {
            nomecliente->clear();
            placaveiculo->clear();
            desconto->setValue(Currency());
            valortotal->setValue(Currency());
            MostraMensagem(recusa);
            numeroos->clear();
            numeroos->setFocus();
            return;
        }
        m_ordem = ordem;
        nomecliente->setText(ordem->nomeCliente);
        placaveiculo->setText(ordem->placa);
        desconto->setValue(ordem->desconto);
        valortotal->setValue(ordem->total);
        // The order is closed the way it was made out (Enter through the window must not turn a cash order
        // into instalments); the first method only for an order that names none.
        const int forma = ordem->formaPagamento.isEmpty() ? -1 : formapagamento->findText(ordem->formaPagamento);
        // findText gives -1 for a name missing from the list, so that case also ends at entry 0.
        formapagamento->setCurrentIndex(forma >= 0 ? forma : 0);
        Finaliza->setEnabled(true);
        desconto->setFocus();
    });
}

void TfechaOrdemServico::FinalizaClick()
{
    if (numeroos->text().trimmed().isEmpty() || formapagamento->currentText().trimmed().isEmpty())
        return;
    // With order 12 loaded and "15" now in the field, the texts differ and order 15 is loaded
    // first, which also replaces the discount and payment method on screen. If 15 is refused,
    // m_ordem is left empty and the next check stops the closing.
    if (!m_ordem || QString::number(m_ordem->numos) != numeroos->text().trimmed())
        numeroosExit(); // typed without leaving the field
    if (!m_ordem)
        return;
    bool fechou = false;
    // fechou starts as false, so an exception that cuts finaliza short counts as not closed: no
    // printout, and the fields stay filled.
    ExecutaProtegido([&] { fechou = finaliza(); });
    if (!fechou)
        return;
    // The order is closed and its money stored: a printout that fails must not leave it loaded as if open.
    const int numos = m_ordem->numos;
    ExecutaProtegido([&] { ImprimeOrdemServico(this, numos, Memo1->toPlainText()); });
    limpa();
}

bool TfechaOrdemServico::finaliza()
{
    // Discount, order and total are fixed here, before any plan window opens. The GravaDocumento
    // callback refers to these locals, so it may run only while finaliza is still active.
    const Currency descontoDigitado = desconto->value();
    const OrdemParaFechar ordem = *m_ordem;
    const Currency total = ordem.total;
    const auto forma = ProcuraFormaPagamento(Dados->Conexao, formapagamento->currentText());
    // Cleared on both paths; otherwise a cash closing would print the plan text of the instalment
    // closing before it.
    SomaParcelas = Currency();
    Memo1->clear();

    // A method that is not found leaves forma empty and takes the cash path, where FechaAVista
    // receives the empty value.
    if (forma && forma->parcelado()) {
        // Told before the plan is typed; the plan's save compares the order again.
        ordem.lida.exigeInalterados(Dados->Conexao);
        bool recusada = false;
        DadosParcelamento d;
        d.Origem = QStringLiteral("FECHAMENTO");
        d.Tipo = QStringLiteral("SAIDA");
        d.NumParcelas = forma->numParcelas;
        d.CodCliente = ordem.cliente;
        d.NomeCliente = nomecliente->text();
        d.ValorTotal = total;
        d.FormaPagamento = forma->descricao;
        // The plan carries the order's issue date, whereas the cash path passes Hoje().
        d.DataLancamento = ordem.emissao;
        d.NumeroDocumento = QString::number(ordem.numos);
        d.Fator = forma->juros;
        // The order row is written in the plan's own transaction: both stand or neither.
        d.GravaDocumento = [&](Currency soma) {
            // Fresh copies on each call, so a repeated save starts again from the order's total
            // and the typed discount, not from figures already adjusted to an earlier plan.
            Currency t = total;
            Currency ds = descontoDigitado;
            AjustaAoPlano(soma, t, ds);
            try {
                GravaOrdemFechada(Dados->Conexao, ordem, forma->codigo, t, ds);
            } catch (const GravacaoRecusada&) {
                // Noted before rethrowing, because the caller sees just a false result and could
                // not tell a refused write from a plan the user gave up.
                recusada = true;
                throw;
            }
        };
        ResultadoParcelamento r;
        if (!AbreControleParcelamento(this, d, r)) {
            // Nothing saved: the order stays open, so that it can be closed again.
            if (recusada && Dados->FechaAposErro)
                close();
            return false;
        }
        SomaParcelas = r.SomaParcelas;
        Memo1->setPlainText(r.TextoPlano);
    } else {
        try {
            // Only GravacaoRecusada is handled here; other exceptions leave finaliza and reach the
            // ExecutaProtegido in FinalizaClick.
            FechaAVista(Dados->Conexao, ordem, forma, total, descontoDigitado, Hoje());
        } catch (const GravacaoRecusada&) {
            if (Dados->FechaAposErro)
                close();
            return false;
        }
    }
    return true;
}

// SomaParcelas and Memo1 keep the last closing's values until the next finaliza, and the payment
// method stays until the next order sets it.
void TfechaOrdemServico::limpa()
{
    m_ordem.reset();
    nomecliente->clear();
    placaveiculo->clear();
    desconto->setValue(Currency());
    valortotal->setValue(Currency());
    numeroos->clear();
    Finaliza->setEnabled(false);
    numeroos->setFocus();
}

void TfechaOrdemServico::FechaClick()
{
    close();
}

bool TfechaOrdemServico::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // A focused button is pressed, so that a closing can be made from the keyboard alone; a field
            // moves on to the next control.
            if (auto* b = qobject_cast<QPushButton*>(o))
                b->click();
            else
                focusNextChild();
            // The key ends here. Passed on, Enter would also reach QDialog, which presses its
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void AbreFinalizarOS(QWidget* pai)
{
    // The dialog lives on the stack and exec blocks until it closes, so close() called within
    // finaliza only hides it and its members stay valid while that call unwinds.
    TfechaOrdemServico frm(pai);
    frm.exec();
}
