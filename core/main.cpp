/*
 * Shows the splash, then builds the data module and the main window in an inner block, so that the
 * window is destroyed before the module and both are gone when Dados is cleared.
 */
#include "core/AplicacaoCorvane.h"
#include "core/BDados.h"
#include "core/EncerramentoPorSinal.h"
#include "core/RaizFirebird.h"
#include "core/Sistema.h"
#include "core/Splash.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    AplicacaoCorvane app(argc, argv);
    UsaRaizFirebirdDaInstalacao(QCoreApplication::applicationDirPath());
    frmSplash = new TfrmSplash;
    frmSplash->show();
    frmSplash->repaint();
    QApplication::processEvents();
    QApplication::setApplicationName(QStringLiteral("Corvane"));

    int resultado = 0;
    {
        const EncerramentoPorSinal encerramento; // before the engine's first use: see its header
        TDados dados;
        Dados = &dados;
        TFormPrincipal principal;
        // When the window already reports Encerrado, the event loop is never entered and the
        // program returns 0.
        if (!principal.Encerrado()) {
            principal.MostraMaximizado();
            resultado = QApplication::exec();
        }
        delete frmSplash;
        frmSplash = nullptr;
    }
    Dados = nullptr;
    return resultado;
}
