#include "core/SessaoUsuario.h"

#include <QCoreApplication>

SessaoUsuario Sessao;
int NivelAcesso = 0;

namespace {
QString arquivoConfig;
}

QString ArquivoConfig()
{
    if (!arquivoConfig.isEmpty())
        return arquivoConfig;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Config.ini");
}

void DefineArquivoConfig(const QString& caminho)
{
    arquivoConfig = caminho;
}
