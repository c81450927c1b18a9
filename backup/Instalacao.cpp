#include "Instalacao.h"

#include "ArquivoIni.h"
#include "SenhaBanco.h"

#include <QFileInfo>

namespace Instalacao {

QString pasta(const QString& pastaTrabalho, const QString& pastaPrograma)
{
    return QFileInfo(SenhaBanco::arquivoDataIni(pastaTrabalho, pastaPrograma)).absolutePath();
}

QString bancoDoDataIni(const QString& dataIni)
{
    return ArquivoIni::primeiroValor(dataIni, QStringLiteral("Database")).trimmed();
}

} // namespace Instalacao
