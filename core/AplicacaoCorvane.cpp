#include "core/AplicacaoCorvane.h"

#include "core/Mensagem.h"

#include <cstdio>
#include <exception>

AplicacaoCorvane::AplicacaoCorvane(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoCorvane::notify(QObject* receptor, QEvent* evento)
{
    // While the box of one error is up its own events may fail again (a paint that throws): those go to the
    // terminal, so that one fault does not stack boxes without end.
    static bool mostrando = false;
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        const QString texto = TextoErroInesperado(std::current_exception());
        if (mostrando) {
            std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
            return false;
        }
        mostrando = true;
        try {
            MensagemCorvane(texto, TipoMensagem::Erro);
        } catch (...) {
            std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        }
        mostrando = false;
    }
    return false;
}
