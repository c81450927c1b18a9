#pragma once

#include <QString>

// The embedded engine's root of this installation: the folder "firebird" that the build puts beside the
// executable (its firebird.conf lets several processes of this machine open one database at once). Used
// unless FIREBIRD is set already; to be called before anything opens a database.
void UsaRaizFirebirdDaInstalacao(const QString& pastaPrograma);
