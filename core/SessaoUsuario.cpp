#include "core/SessaoUsuario.h"

#include <QCoreApplication>

namespace {

bool administrador = false;
QString ultimaPesquisa;
QString arquivoConfig;

} // namespace

bool UsuarioAdministrador()
{
    return administrador;
}

void DefineUsuarioAdministrador(bool sim)
{
    administrador = sim;
}

QString UltimaPesquisa()
{
    return ultimaPesquisa;
}

void DefineUltimaPesquisa(const QString& texto)
{
    ultimaPesquisa = texto;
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
