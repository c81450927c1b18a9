#include "AplicacaoBackup.h"
#include "Instalacao.h"
#include "SinalEncerramento.h"
#include "UFrmBackup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    AplicacaoBackup app(argc, argv);
    // The system's request to end (a logout, Ctrl+C, a closed terminal): a backup or restore under way stops
    // at the server's next line and leaves nothing half made (UFrmBackup), then the tool ends with 0.
    SinalEncerramento sinal;
    QObject::connect(&sinal, &SinalEncerramento::pedido, &app, [] { QCoreApplication::exit(0); });
    Instalacao::usaRaizFirebird(QCoreApplication::applicationDirPath());
    TFrmBackup FrmBackup(Instalacao::pasta(QDir::currentPath(), QCoreApplication::applicationDirPath()));
    FrmBackup.show();
    return app.exec();
}
