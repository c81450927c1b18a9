#include "core/SessaoUsuario.h"

SessaoUsuario Sessao;
int NivelAcesso = 0;
