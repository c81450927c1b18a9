/*
 * Holds the login state shared by the whole program and the Config.ini path, where an empty
 * override means the default beside the executable.
 */
#include "core/SessaoUsuario.h"

#include <QCoreApplication>

#include <utility>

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

QString DefineArquivoConfig(const QString& caminho)
{
    return std::exchange(arquivoConfig, caminho);
}
