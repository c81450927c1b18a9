#pragma once

#include <QString>

// The signed-in user made an administrator or not.
void DefineAdministrador(bool administrador);

// Opens a registered window by the name the main window opens it with, as a user with or without the
// administrator flag, and gives the class of the modal window that came up (closed at once), or an empty text
// when none did. The flag is "N" again afterwards.
QString JanelaAberta(const QString& nome, bool administrador);
