#pragma once

#include <QString>

// The installation the tool works on: the folder of the DATA.INI it reads (the working directory when it holds
// one, as for the program, else the folder of the executable). The tool keeps its Config.ini there and has
// the engine write the day's backup there.
namespace Instalacao {

QString pasta(const QString& pastaTrabalho, const QString& pastaPrograma);

// The database that DATA.INI names ("Database="), empty when the file or the line is missing.
QString bancoDoDataIni(const QString& dataIni);

// The embedded engine's root that the build puts beside the executable (folder "firebird": its firebird.conf
// lets the program, this tool and isql-fb open one database at once). Used unless FIREBIRD is set already;
// to be called before anything reaches the client library.
void usaRaizFirebird(const QString& pastaPrograma);

} // namespace Instalacao
