#pragma once

#include "ServicoFirebird.h"

#include <QString>

// The administrator account of the database, from the installation's DATA.INI (the working directory first,
// then the folder of the executable). The password is either kept sealed ("corvane-sealed:1:" + base64 of
// nonce and secretbox) under the key file corvane/datakey of the user's configuration folder, or in plain.
namespace SenhaBanco {

QString arquivoDataIni(const QString& pastaTrabalho, const QString& pastaPrograma);
QString arquivoChave(); // $XDG_CONFIG_HOME/corvane/datakey, or ~/.config/corvane/datakey

// Never throws: a missing line, key file or a value that does not open gives an empty password with
// senhaLida false, which the caller mentions only when the server refuses the login.
Credenciais le(const QString& dataIni, const QString& arquivoChave);

// The opened text of a sealed value; false when the key does not open it.
bool abre(const QString& selado, const QByteArray& chave, QString* senha);

} // namespace SenhaBanco
