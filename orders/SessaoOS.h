#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the order editor needs of the logged-in session and of the supervisor prompt.
QString UsuarioLogado();      // the main window's Usuario
bool UsuarioAdministrador();  // the main window's Administrador is "S"
// Shows the supervisor password prompt modally and returns NivelAcesso: 1 an administrator's password,
// 2 another user's, 0 cancelled.
int PedeNivelAcesso(QWidget* pai);

struct SessaoEditor
{
    std::function<QString()> usuario;
    std::function<bool()> administrador;
    std::function<int(QWidget*)> nivelAcesso;
};
// Tests (and the main window until it is wired) put their own session in place; empty members keep the
// current ones.
void DefineSessaoEditor(const SessaoEditor& s);
