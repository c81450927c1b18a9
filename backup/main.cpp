#include "UFrmBackup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TFrmBackup FrmBackup(QCoreApplication::applicationDirPath());
    FrmBackup.show();
    return app.exec();
}
