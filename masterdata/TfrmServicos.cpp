/*
 * Builds the product window, moves its data between the boxes and a row of PRODUTOS, and checks
 * the bar code when its box loses the focus. Leaving the box does not run the check at once: it
 * sets m_verificacaoPendente and queues a zero-delay timer. Either that timer or prontoParaGravar,
 * whichever comes first, clears the flag and runs edtCodBarraExit, so one departure gives one
 * check. A refused code puts the focus back in the box and, on the save path, stops the save.
 * CarregaDados and GravaCampos mirror each other except for CODIGO, which is shown but not
 * written.
 */
#include "masterdata/TfrmServicos.h"

#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "masterdata/CaixaPercentual.h"
#include "masterdata/RegrasCadastros.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/MemoEdit.h"
#include "platform/widgets/SaidaCampo.h"
#include "platform/widgets/UpperEdit.h"

#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Creates a number box with the given decimal places. When formato is left empty the setter is not
// called, so the box keeps the display format it was created with, as the price does.
CurrencyEdit* numero(QWidget* pai, const QString& nome, int casas, const QString& formato = QString())
{
    auto* e = CriaCampo<CurrencyEdit>(pai, nome);
    e->setCasasDecimais(casas);
    if (!formato.isEmpty())
        e->setFormatoExibicao(formato);
    return e;
}

} // namespace

TfrmServicos::TfrmServicos(QWidget* pai)
    : TCadastroPadrao(pai, QStringLiteral("Cadastro de Produtos"), QStringLiteral("PRODUTOS"))
{
    setObjectName(QStringLiteral("frmServicos"));
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    // Created in tab order.
    Codigo = CriaInformacao(p, QStringLiteral("Codigo"));
    Codigo->setFocusPolicy(Qt::NoFocus);
    QFont negrito = Codigo->font();
    negrito.setBold(true);
    Codigo->setFont(negrito);
    data = CriaCampo<DateEdit>(p, QStringLiteral("data"));
    // The registration date is shown but cannot be edited; it comes from iniciaCampos or the
    // loaded row.
    data->setEnabled(false);
    data->setFocusPolicy(Qt::NoFocus);
    descricao = CampoMaiusculo(p, QStringLiteral("descricao"), 100);
    edtEndereco = CampoMaiusculo(p, QStringLiteral("edtEndereco"), 12);
    edtSerie = CampoMaiusculo(p, QStringLiteral("edtSerie"), 15);
    edtCodBarra = CampoMaiusculo(p, QStringLiteral("edtCodBarra"), 14);
    preco = numero(p, QStringLiteral("preco"), 2);
    MargemLucro = CriaCampo<CaixaPercentual>(p, QStringLiteral("MargemLucro"));
    MargemLucro->setCasasDecimais(3);
    MargemLucro->setFormatoExibicao(QStringLiteral("% ,0.000"));
    estoqueminimo = numero(p, QStringLiteral("estoqueminimo"), 3, QStringLiteral(",0.000"));
    estoque = numero(p, QStringLiteral("estoque"), 3, QStringLiteral(",0.000"));
    // Read-only and out of the focus chain, but not disabled, so the figure keeps its normal
    // colours.
    estoque->setReadOnly(true);
    estoque->setFocusPolicy(Qt::NoFocus);
    QFont grande = estoque->font();
    // Scales the existing font and does not fix a size: 10 points become 18, and a different base
    // font keeps the proportion.
    grande.setPointSizeF(grande.pointSizeF() * 1.8);
    grande.setBold(true);
    estoque->setFont(grande);
    auto* grupo = CriaCampo<QGroupBox>(p, QStringLiteral("gbObservacao"));
    grupo->setTitle(QStringLiteral("Observações"));
    mmObservacao = CriaCampo<MemoEdit>(grupo, QStringLiteral("mmObservacao"));
    mmObservacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next widget; by default a text area would insert a tab character and
    // hold the focus.
    mmObservacao->setTabChangesFocus(true);
    (new QVBoxLayout(grupo))->addWidget(mmObservacao);

    g.campo(QStringLiteral("Código"), Codigo, 0, 0);
    g.campo(QStringLiteral("Data Cad."), data, 0, 3);
    g.campo(QStringLiteral("Descrição"), descricao, 1, 0, 4);
    g.campo(QStringLiteral("Endereço"), edtEndereco, 2, 0);
    g.campo(QStringLiteral("Serie"), edtSerie, 2, 1);
    g.campo(QStringLiteral("Cód. Barra"), edtCodBarra, 2, 2, 2);
    g.campo(QStringLiteral("Preço de Venda"), preco, 3, 0);
    g.campo(QStringLiteral("Margem Lucro %"), MargemLucro, 3, 1);
    g.campo(QStringLiteral("Estoque minímo :"), estoqueminimo, 3, 2);
    g.campo(QStringLiteral("Estoque"), estoque, 3, 3);
    // A raw grid row, not a field row as in campo. It must remain below the rows the fields fill,
    // so check it when adding a field row.
    g.layout()->addWidget(grupo, 8, 0, 1, 4);
    for (int c = 0; c < 4; ++c)
        g.layout()->setColumnStretch(c, 1);
    g.fecha();
    corpo()->addWidget(p);

    QFont botao = btbtnIncluir->font();
    botao.setBold(true);
    btbtnIncluir->setFont(botao);
    EnterMoveFocus::instala(this);
    // Connected to the handler that only schedules the check, not to edtCodBarraExit itself, which
    // may open a message box.
    connect(SaidaCampo::de(edtCodBarra), &SaidaCampo::saiu, this, &TfrmServicos::edtCodBarraSaiu);
    setFixedSize(560, 400);
}

void TfrmServicos::iniciaCampos()
{
    data->setDate(Hoje()); // a loaded row then shows its own date
}

QLineEdit* TfrmServicos::campoPrincipal() const
{
    return descricao;
}

QLineEdit* TfrmServicos::campoCodigo() const
{
    return Codigo;
}

void TfrmServicos::CarregaDados()
{
    const RecordSet& rs = registro();
    auto texto = [&rs](const char* campo) { return rs.asString(QString::fromLatin1(campo)); };
    auto valor = [&rs](const char* campo) { return ValorDoBanco(rs.field(QString::fromLatin1(campo))); };
    Codigo->setText(texto("CODIGO"));
    descricao->setText(texto("DESCRICAO"));
    preco->setValue(valor("PRECO"));
    estoqueminimo->setValue(valor("ESTOQUEMINIMO"));
    estoque->setValue(valor("ESTOQUE"));
    MargemLucro->setValue(valor("MARGEMLUCRO"));
    data->setText(texto("DATA"));
    // A product stored without a date gets today's in the disabled box, and the next save writes
    // it.
    if (data->emBranco())
        data->setDate(Hoje());
    edtEndereco->setText(texto("ENDERECO"));
    edtSerie->setText(texto("SERIE"));
    mmObservacao->setPlainText(texto("OBSERVACAO"));
    edtCodBarra->setText(texto("CODBARRA"));
}

void TfrmServicos::GravaCampos(RecordSet& rs)
{
    auto grava = [&rs](const char* campo, const QVariant& v) { rs.setField(QString::fromLatin1(campo), v); };
    grava("DESCRICAO", descricao->text());
    grava("PRECO", preco->value().toDouble());
    grava("MARGEMLUCRO", MargemLucro->value().toDouble());
    // The stock as shown: this window never changes it; a newer value elsewhere makes the apply refuse.
    grava("ESTOQUE", estoque->value().toDouble());
    grava("ESTOQUEMINIMO", estoqueminimo->value().toDouble());
    // An invalid date goes to the record as an empty variant and not as an invalid QDate.
    grava("DATA", data->date().isValid() ? QVariant(data->date()) : QVariant());
    grava("ENDERECO", edtEndereco->text());
    grava("SERIE", edtSerie->text());
    grava("OBSERVACAO", mmObservacao->toPlainText());
    grava("CODBARRA", edtCodBarra->text());
}

bool TfrmServicos::prontoParaGravar()
{
    // A click on the confirm button takes the focus from "Cód. Barra": the check comes first, and a code it
    // refused stops the save as its message box would have stopped the click.
    if (m_verificacaoPendente) {
        // Cleared before the check, so the timer still in the queue finds nothing pending and does
        // not show the same message twice.
        m_verificacaoPendente = false;
        if (!edtCodBarraExit())
            return false;
    }
    // The base's own conditions are tested only once the bar code has been accepted or no check
    // was pending.
    return TCadastroPadrao::prontoParaGravar();
}

bool TfrmServicos::edtCodBarraExit()
{
    // The rule gets more than the text: whether a product is being added, and the code on display,
    // since the same bar code has to be judged differently for the product that already holds it.
    const VerificacaoCodigoBarra v =
        VerificaCodigoBarra(edtCodBarra->text(), operacao() == QLatin1String("Incluir"), Codigo->text());
    switch (v.situacao) {
    case VerificacaoCodigoBarra::Situacao::Vazio:
    case VerificacaoCodigoBarra::Situacao::Livre:
        return true;
    case VerificacaoCodigoBarra::Situacao::Invalido:
        MostraMensagem(QStringLiteral("Código de barras incorreto! Tecle <ENTER>."));
        // The rejected text is removed, so it cannot remain in the box and be saved later.
        edtCodBarra->clear();
        break;
    case VerificacaoCodigoBarra::Situacao::EmUso:
        // The text stays, so leaving the box again repeats the check.
        MostraMensagem(MensagemCodigoBarraEmUso(v.produto));
        break;
    }
    // Reached by both refusals, because the accepted cases have returned already; the user lands
    // back in the box to correct it.
    edtCodBarra->setFocus();
    return false;
}

void TfrmServicos::edtCodBarraSaiu()
{
    // A focus loss while the window is hidden, for instance as it closes, must not arm a check
    // that would open a message.
    if (!isVisible())
        return;
    // Checked once the focus has settled, so the message box does not open inside the focus change.
    m_verificacaoPendente = true;
    // Becomes null if the window is destroyed before the timer fires, so the lambda can test it
    // before touching a member.
    QPointer<TfrmServicos> janela(this);
    QTimer::singleShot(0, this, [janela] {
        // The window may have been closed, or a save may have run the check, between the focus
        // change and this moment; in either case there is nothing left to do.
        if (janela && janela->isVisible() && janela->m_verificacaoPendente) {
            janela->m_verificacaoPendente = false;
            // The result is dropped because no save is waiting for it here; the message and the
            // returned focus are the whole effect. The call starts from the event loop, where no
            // caller in this class could handle an exception.
            ExecutaProtegido([&] { janela->edtCodBarraExit(); });
        }
    });
}
