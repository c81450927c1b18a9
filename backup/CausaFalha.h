#pragma once

#include "ServicoFirebird.h"

#include <QString>

// What went wrong in a backup or a restore, in the terms the workshop can act on. Read from the engine's
// codes, not from its English text.
enum class CausaFalha {
    BackupDanificado,    // the backup file ends early or its contents are broken
    NaoEBackup,          // the file chosen is not a backup at all
    DiscoCheio,          // no space left where the engine writes
    PastaSemGravacao,    // the engine may not create its file in that folder (or the folder is missing)
    ServidorNaoResponde, // the database server cannot be reached
    SenhaRecusada,       // the server refused the administrator's user name or password
    Outra
};

CausaFalha causaDaFalha(const ErroFirebird& erro);

enum class Operacao { Backup, Restauracao };

// The message of a failed backup or restore: what happened, then `oQueFicou` (what was kept), then the
// engine's own text as the detail. `pasta` is the folder the engine writes in: the installation's for a
// backup, the database's for a restore.
QString mensagemDeFalha(const ErroFirebird& erro, Operacao operacao, const QString& pasta, const QString& oQueFicou);
