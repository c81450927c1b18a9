// One backup as "Iniciar Backup" runs it, on the installation of the working directory, for tests that need
// the tool in a process of its own (run as another user). Prints the backup's log; exits 0 when it ended.
#include "Instalacao.h"
#include "UFrmBackup.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TFrmBackup janela(Instalacao::pasta(QDir::currentPath(), QCoreApplication::applicationDirPath()));
    janela.show();
    janela.btnBackupClick();
    std::printf("%s\n", qPrintable(janela.findChild<QPlainTextEdit*>(QStringLiteral("mmAvisos"))->toPlainText()));
    return janela.processado() ? 0 : 1;
}
