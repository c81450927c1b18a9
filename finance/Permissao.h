#pragma once

// True when the logged-in user is an administrator (Sessao.Administrador "S"); otherwise shows
// "Usuário não tem permissão." and gives false. The cash windows open only through it.
bool PermiteAdministrador();
