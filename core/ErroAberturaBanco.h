#pragma once

#include "platform/data/Conexao.h"

#include <ibase.h>

// Why the engine could not open or create a database, told apart as far as the one installing a workstation
// can act on it: start the server or open its port, type the server's password, give the server a folder it
// may write, or name another file.
class ErroAberturaBanco : public ErroBanco
{
public:
    enum class Motivo {
        Outro,
        SemResposta,   // the server did not answer: not running, a wrong name, the port closed
        SenhaRecusada, // the user name and password were not accepted
        NaoExiste,     // there is no file under that name
        SemAcesso,     // the file is there but the engine may not open it
        NaoEBanco,     // the file is not a database
        NaoCriado,     // the engine may not create a file there: the folder is missing or closed to it
        JaExiste,      // a file of that name is there already
    };

    ErroAberturaBanco(Motivo motivo, const QString& texto, const QString& causa, int codigo);

    // From the client library's status after a failed attach or CREATE DATABASE.
    static ErroAberturaBanco deStatus(const ISC_STATUS* status);

    Motivo motivo() const { return m_motivo; }
    // The system's own words for a file error ("Permission denied"), empty when the engine gave none.
    const QString& causa() const { return m_causa; }

private:
    Motivo m_motivo;
    QString m_causa;
};

// Opens the database as `usuario` and closes it again; throws ErroAberturaBanco when it cannot.
void TestaAberturaBanco(const QString& banco, const QString& usuario, const QString& senha);

// Drops a database (its file goes with it), through the engine that opens it; false when it could not.
bool ApagaBanco(const QString& banco, const QString& usuario, const QString& senha);
