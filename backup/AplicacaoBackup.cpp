#include "AplicacaoBackup.h"

#include "MensagemBackup.h"

#include <cstdio>
#include <exception>

namespace {

QString textoInesperado(std::exception_ptr erro)
{
    const QString inesperado = QStringLiteral("Erro inesperado");
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        return texto.isEmpty() ? inesperado : inesperado + QStringLiteral("\n\n") + texto;
    } catch (...) {
    }
    return inesperado;
}

} // namespace

AplicacaoBackup::AplicacaoBackup(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoBackup::notify(QObject* receptor, QEvent* evento)
{
    // While the box of one error is up its own events may fail again: those go to the terminal, so that one
    // fault does not stack boxes without end.
    static bool mostrando = false;
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        const QString texto = textoInesperado(std::current_exception());
        if (mostrando) {
            std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
            return false;
        }
        mostrando = true;
        try {
            MostraMensagem(QApplication::activeWindow(), texto, TipoMensagem::Erro);
        } catch (...) {
            std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        }
        mostrando = false;
    }
    return false;
}
