/*
 * Locates the installation folder and database name through DATA.INI, and points the Firebird
 * client library at the engine shipped beside the executable.
 */
#include "Instalacao.h"

#include "ArquivoIni.h"
#include "SenhaBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Instalacao {

QString pasta(const QString& pastaTrabalho, const QString& pastaPrograma)
{
    return QFileInfo(SenhaBanco::arquivoDataIni(pastaTrabalho, pastaPrograma)).absolutePath();
}

QString bancoDoDataIni(const QString& dataIni)
{
    // primeiroValor returns the value untrimmed, and stray blanks would become part of the path.
    return ArquivoIni::primeiroValor(dataIni, QStringLiteral("Database")).trimmed();
}

void usaRaizFirebird(const QString& pastaPrograma)
{
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    // The variable is set only if firebird.conf is really there; otherwise the library keeps its
    // own default.
    const QString raiz = QDir(pastaPrograma).filePath(QStringLiteral("firebird"));
    // The client library reads it when it is first used.
    if (QFileInfo::exists(QDir(raiz).filePath(QStringLiteral("firebird.conf"))))
        qputenv("FIREBIRD", QFile::encodeName(raiz));
}

} // namespace Instalacao
