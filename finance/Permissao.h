#pragma once

#include <functional>

class QWidget;

// Whether the logged-in user is an administrator (the main window's `Administrador` = "S"). The main window
// installs the check when it starts; until then nobody is.
using VerificaAdministrador = std::function<bool()>;
VerificaAdministrador DefineVerificaAdministrador(VerificaAdministrador verifica);
bool UsuarioAdministrador();

// True for an administrator; otherwise shows "Usuário não tem permissão." and gives false.
bool PermiteAdministrador();
