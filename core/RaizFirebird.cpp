#include "core/RaizFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void UsaRaizFirebirdDaInstalacao(const QString& pastaPrograma)
{
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    const QString raiz = QDir(pastaPrograma).filePath(QStringLiteral("firebird"));
    // The client library reads it when it first opens a database.
    if (QFileInfo::exists(QDir(raiz).filePath(QStringLiteral("firebird.conf"))))
        qputenv("FIREBIRD", QFile::encodeName(raiz));
}
