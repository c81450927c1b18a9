#pragma once

#include <QString>

// The logged-in user's fields that the search windows read and write. The main window owns them; until it
// routes them here these are their only copy, kept for the program's lifetime.
bool UsuarioAdministrador();
void DefineUsuarioAdministrador(bool administrador);

// The last text typed in the lookup dialog, shared by all its uses.
QString UltimaPesquisa();
void DefineUltimaPesquisa(const QString& texto);

// Config.ini beside the executable; tests point it elsewhere.
QString ArquivoConfig();
void DefineArquivoConfig(const QString& caminho);
