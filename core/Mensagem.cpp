/*
 * Fills a MensagemMostrada record for each message and passes it to mostra, which decides in a
 * fixed order whether to answer at once, hold the notice, ask the installed responder or open a
 * real QMessageBox. The responder and the held notices live in function-level statics shared by
 * all callers. MensagensRetidas raises a nesting count around a piece of work, and the notices
 * collected meanwhile go through mostra again when the count is back at zero. ExecutaProtegido
 * turns exceptions into such notices, so its error boxes can be held too.
 */
#include "core/Mensagem.h"

#include "platform/SinalEncerramento.h"
#include "platform/widgets/TextoLatin1.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <utility>

namespace {

// Returned by reference so that DefineRespondedor can replace the stored function in place; being
// built on first use, it does not depend on the order of static initialization.
RespondedorMensagem& respondedorAtual()
{
    static RespondedorMensagem r;
    return r;
}

QString tituloDoTipo(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso:
        return QStringLiteral("Atenção");
    case TipoMensagem::Erro:
        return QStringLiteral("Erro");
    case TipoMensagem::Informacao:
        return QStringLiteral("Informação");
    case TipoMensagem::Confirmacao:
        return QStringLiteral("Confirmação");
    case TipoMensagem::Personalizado:
        break;
    }
    return QStringLiteral("Corvane");
}

QMessageBox::Icon iconeDoTipo(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso:
        return QMessageBox::Warning;
    case TipoMensagem::Erro:
        return QMessageBox::Critical;
    case TipoMensagem::Informacao:
        return QMessageBox::Information;
    case TipoMensagem::Confirmacao:
        return QMessageBox::Question;
    case TipoMensagem::Personalizado:
        break;
    }
    return QMessageBox::NoIcon;
}

struct Retencao
{
    // Number of MensagensRetidas objects alive; above zero, notices are queued.
    int nivel = 0;
    QList<MensagemMostrada> retidas;
};

Retencao& retencao()
{
    static Retencao r;
    return r;
}

// The answer of a box closed without a button: Cancel, else No, else OK.
int respostaDoFechamento(const MensagemMostrada& m)
{
    return (m.botoes & btCancelar) ? btCancelar : ((m.botoes & btNao) ? btNao : btOK);
}

// Shows one box (or hands it to the test responder) and returns the button pressed.
int mostra(const MensagemMostrada& m, QMessageBox::Icon icone)
{
    // The program is ending on the system's request: nobody is there to read, and no question holds it up.
    if (SinalEncerramento::recebido())
        return respostaDoFechamento(m);
    // Only a box whose sole button is OK can wait, because its answer is known beforehand: btSim |
    // btNao is 6, not 1, so a question passes on. This test precedes the responder, which
    // therefore sees a held notice only when it is replayed.
    if (retencao().nivel > 0 && m.botoes == btOK) {
        retencao().retidas.append(m);
        return btOK;
    }
    if (respondedorAtual())
        return respondedorAtual()(m);

    QMessageBox caixa(icone, m.titulo, m.texto, QMessageBox::NoButton, QApplication::activeWindow());
    struct Par { int botao; QString legenda; QMessageBox::ButtonRole papel; };
    const Par pares[] = {
        {btSim, QStringLiteral("Sim"), QMessageBox::YesRole},
        {btNao, QStringLiteral("Não"), QMessageBox::NoRole},
        {btOK, QStringLiteral("OK"), QMessageBox::AcceptRole},
        {btCancelar, QStringLiteral("Cancelar"), QMessageBox::RejectRole},
    };
    QList<QPair<QAbstractButton*, int>> criados;
    for (const Par& p : pares) {
        if (!(m.botoes & p.botao))
            continue;
        QPushButton* b = caixa.addButton(p.legenda, p.papel);
        criados.append({b, p.botao});
        if (p.botao == m.padrao)
            caixa.setDefaultButton(b);
        // Escape acts as Cancel, or as No when there is no Cancel: with Sim and Não it is Não, and
        // with Cancelar added it moves there.
        if (p.botao == btCancelar || (p.botao == btNao && !(m.botoes & btCancelar)))
            caixa.setEscapeButton(b);
    }
    caixa.exec();
    for (const auto& c : criados)
        if (c.first == caixa.clickedButton())
            return c.second;
    return respostaDoFechamento(m);
}

// A character a text box refuses is told in the program's boxes like every other notice.
const bool avisoDasCaixasDeTexto = (DefineAvisoDeRecusa([](const QString& texto) { MostraMensagem(texto); }), true);

} // namespace

RespondedorMensagem DefineRespondedor(RespondedorMensagem respondedor)
{
    // Copied out before being overwritten, so the caller can put it back later.
    RespondedorMensagem anterior = respondedorAtual();
    respondedorAtual() = std::move(respondedor);
    return anterior;
}

int Mensagem(const QString& texto, TipoMensagem tipo, int botoes)
{
    MensagemMostrada m;
    m.texto = texto;
    m.titulo = tituloDoTipo(tipo);
    m.tipo = tipo;
    m.botoes = botoes == btNenhum ? btOK : botoes;
    // Sim is preselected over Não here, unlike in PerguntaSimNao, which starts on Não.
    m.padrao = (m.botoes & btOK) ? btOK : ((m.botoes & btSim) ? btSim : btNao);
    return mostra(m, iconeDoTipo(tipo));
}

void MostraMensagem(const QString& texto)
{
    MensagemMostrada m;
    m.texto = texto;
    m.titulo = QStringLiteral("Corvane");
    m.tipo = TipoMensagem::Personalizado;
    mostra(m, QMessageBox::NoIcon);
}

void MensagemCorvane(const QString& texto, TipoMensagem icone)
{
    MensagemMostrada m;
    m.texto = texto;
    m.titulo = QStringLiteral("Corvane");
    m.tipo = icone;
    mostra(m, iconeDoTipo(icone));
}

bool PerguntaSimNao(const QString& texto, TipoMensagem icone)
{
    MensagemMostrada m;
    m.texto = texto;
    m.titulo = QStringLiteral("Corvane");
    m.tipo = icone;
    m.botoes = btSim | btNao;
    m.padrao = btNao;
    // Closing the box, or a program that is ending, yields btNao, so the action asked about does
    // not go ahead.
    return mostra(m, iconeDoTipo(icone)) == btSim;
}

MensagensRetidas::MensagensRetidas()
{
    ++retencao().nivel;
}

MensagensRetidas::~MensagensRetidas()
{
    // With two objects nested, the inner one takes the count from 2 to 1 and releases nothing.
    if (--retencao().nivel > 0)
        return;
    // The list is emptied before the first box opens, because a box runs an event loop in which
    // other code may hold and queue notices of its own.
    const QList<MensagemMostrada> retidas = std::exchange(retencao().retidas, {});
    for (const MensagemMostrada& m : retidas)
        mostra(m, iconeDoTipo(m.tipo));
}

bool ExecutaProtegido(const std::function<void()>& corpo)
{
    try {
        corpo();
        return true;
    } catch (const std::exception& e) {
        // An error that says nothing still tells the user something went wrong, never an empty box.
        const QString texto = QString::fromUtf8(e.what()).trimmed();
        MensagemCorvane(texto.isEmpty() ? QStringLiteral("Erro inesperado") : texto, TipoMensagem::Erro);
    } catch (...) {
        MensagemCorvane(QStringLiteral("Erro inesperado"), TipoMensagem::Erro);
    }
    return false;
}

QString TextoErroInesperado(std::exception_ptr erro)
{
    const QString inesperado = QStringLiteral("Erro inesperado");
    try {
        // Rethrowing a null exception_ptr is not allowed, so a null one falls through to the plain
        // text.
        if (erro)
            std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        return texto.isEmpty() ? inesperado : inesperado + QStringLiteral("\n\n") + texto;
    } catch (...) {
    }
    return inesperado;
}
