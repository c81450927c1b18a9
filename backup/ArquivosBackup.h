#pragma once

#include "NomesBackup.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

class ErroCopia : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Deletes the ".fbk" and ".gbk" files of the folder (any case) created strictly more than `dias` days before
// today at 00:00. A file whose creation time cannot be read counts as created today. Returns what went.
QStringList apagaBackupsAntigos(const QString& pasta, int dias, const QDateTime& agora,
                                const FonteDataCriacao& dataCriacao);

enum class ResultadoCopia { Copiado, JaExistia };

// Copies a backup file to a name that must not exist yet, readable by its owner only (it holds customer data
// and password hashes). A name already there stays as it is. Throws ErroCopia on any other failure.
ResultadoCopia copiaBackup(const QString& origem, const QString& destino);

// Copies the backup file into the backup folder while the service is still writing it, so that the copy
// costs little more than the backup itself. The copy is built under no name and linked to its name only
// when complete, so a half-made copy never looks like the day's backup; a name already there stays.
class CopiaDuranteBackup
{
public:
    // With `acompanhar` false everything is copied by conclui().
    CopiaDuranteBackup(const QString& origem, const QString& destino, bool acompanhar);
    ~CopiaDuranteBackup();
    CopiaDuranteBackup(const CopiaDuranteBackup&) = delete;
    CopiaDuranteBackup& operator=(const CopiaDuranteBackup&) = delete;

    void avanca() noexcept;   // copies what the service has written so far
    ResultadoCopia conclui(); // after the service ended; throws ErroCopia

private:
    QString m_origem;
    QString m_destino;
    bool m_jaExistia = false;
    int m_de = -1;
    int m_para = -1;
    long long m_copiados = 0;
    int m_erro = 0;
};

// Leaves a file readable and writable by this process's user only: its rights are narrowed, or, when another
// user (a server) owns it, it is replaced by a copy of our own. Throws ErroCopia when neither can be done.
void restringeAoDono(const QString& arquivo);

// Copies the folder `origem`, with everything under it, into `destino` as a subfolder of the same name,
// replacing files already there. Symbolic links are followed only to files inside the source tree.
// Throws ErroCopia on the first failure.
void copiaPasta(const QString& origem, const QString& destino);
