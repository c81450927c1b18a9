#include "finance/Permissao.h"

#include "core/Mensagem.h"

#include <utility>

namespace {
VerificaAdministrador& verificador()
{
    static VerificaAdministrador f;
    return f;
}
} // namespace

VerificaAdministrador DefineVerificaAdministrador(VerificaAdministrador verifica)
{
    return std::exchange(verificador(), std::move(verifica));
}

bool UsuarioAdministrador()
{
    return verificador() && verificador()();
}

bool PermiteAdministrador()
{
    if (UsuarioAdministrador())
        return true;
    MostraMensagem(QStringLiteral("Usuário não tem permissão."));
    return false;
}
