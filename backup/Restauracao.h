#pragma once

#include "ServicoFirebird.h"

#include <QString>
#include <stdexcept>

// A restore refused before the service ran; the database file in the folder is as it was.
class RestauracaoRecusada : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Restores a backup as the database `banco` (its file, through the engine that opens it). A database file
// already there is moved aside first, under its name with the last three characters replaced by "old", and
// put back when the restore fails. Refused (RestauracaoRecusada) while the database is in use or when that
// ".old" file already exists; a failure of the service is thrown as ErroFirebird.
void restauraBanco(const QString& arquivoBackup, const LocalBanco& banco, const Credenciais& credenciais,
                   const RecebeLinha& linha);
