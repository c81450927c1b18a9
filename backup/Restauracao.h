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

// Restores a backup as BDDADOS.FDB (".fbk") or BDDADOS.GDB in `pasta`, through the engine that `local`
// names. A database file already there is moved aside as BDDADOS.old first, and put back when the restore
// fails. Refused (RestauracaoRecusada) while the database is in use or when BDDADOS.old already exists;
// a failure of the service is thrown as ErroFirebird. Returns the restored file.
QString restauraBanco(const QString& arquivoBackup, const QString& pasta, const LocalBanco& local,
                      const Credenciais& credenciais, const RecebeLinha& linha);
