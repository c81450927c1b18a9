#pragma once

class QWidget;

// True when the logged-in user is an administrator (Sessao.Administrador "S"); otherwise shows
// "Usuário não tem permissão." and gives false. The cash, bank, accounts and commission windows open only
// through it, from the main window's entries and from any other opener alike.
bool PermiteAdministrador();

// Creates the window with the owner, shows it modally and destroys it; only for an administrator.
template <typename Janela> void AbreParaAdministrador(QWidget* dono)
{
    if (!PermiteAdministrador())
        return;
    Janela janela(dono);
    janela.exec();
}
