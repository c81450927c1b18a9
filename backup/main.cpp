#include "AplicacaoBackup.h"
#include "Instalacao.h"
#include "UFrmBackup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    AplicacaoBackup app(argc, argv);
    Instalacao::usaRaizFirebird(QCoreApplication::applicationDirPath());
    TFrmBackup FrmBackup(Instalacao::pasta(QDir::currentPath(), QCoreApplication::applicationDirPath()));
    FrmBackup.show();
    return app.exec();
}
