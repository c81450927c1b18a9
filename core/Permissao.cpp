/*
 * Checks the session's administrator flag and tells a refused user why.
 */
#include "core/Permissao.h"

#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"

bool PermiteAdministrador()
{
    if (Sessao.administrador())
        return true;
    MostraMensagem(QStringLiteral("Usuário não tem permissão."));
    return false;
}
