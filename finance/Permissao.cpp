/*
 * Tests the session's administrator flag, telling a refused user before it returns.
 */
#include "finance/Permissao.h"

#include "core/Mensagem.h"
#include "orders/SessaoOS.h"

bool PermiteAdministrador()
{
    if (UsuarioAdministrador())
        return true;
    MostraMensagem(QStringLiteral("Usuário não tem permissão."));
    return false;
}
