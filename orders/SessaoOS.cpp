/*
 * Answers the editor's session questions through three separately replaceable functions kept in
 * one static object.
 */
#include "orders/SessaoOS.h"

namespace {
SessaoEditor& sessao()
{
    // Defaults keep the calls valid before a session is defined: no user name, not an
    // administrator, prompt cancelled.
    static SessaoEditor s{[] { return QString(); }, [] { return false; }, [](QWidget*) { return 0; }};
    return s;
}
} // namespace

void DefineSessaoEditor(const SessaoEditor& s)
{
    if (s.usuario)
        sessao().usuario = s.usuario;
    if (s.administrador)
        sessao().administrador = s.administrador;
    if (s.nivelAcesso)
        sessao().nivelAcesso = s.nivelAcesso;
}

QString UsuarioLogado()
{
    return sessao().usuario();
}

bool UsuarioAdministrador()
{
    return sessao().administrador();
}

int PedeNivelAcesso(QWidget* pai)
{
    return sessao().nivelAcesso(pai);
}
