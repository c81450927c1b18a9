#pragma once

#include <QString>

// The logged-in user, as the other windows read it. The main window holds it (FormPrincipal->Usuario and the
// like are references into it); tests set it directly without a main window.
struct SessaoUsuario
{
    QString Usuario;        // USUARIOS.USUARIO
    QString AcessoUsuario;  // USUARIOS.ACESSO: one "S"/"N" per access-controlled menu entry
    QString Administrador;  // USUARIOS.ADMINISTRA: "S" or "N"
    QString UltimaPesquisa; // last text typed in the lookup dialog

    bool administrador() const { return Administrador == QLatin1String("S"); }
};

extern SessaoUsuario Sessao;

// Result of the last supervisor prompt: 0 cancelled (or not asked since the login), 1 an administrator's
// password, 2 another user's.
extern int NivelAcesso;

// Config.ini beside the executable; tests point it elsewhere (an empty path: beside the executable again) and
// get back the path that was set before.
QString ArquivoConfig();
QString DefineArquivoConfig(const QString& caminho);
