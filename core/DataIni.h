#pragma once

#include "platform/data/Conexao.h"

#include <QString>
#include <QStringList>

// DATA.INI: the connection parameters of the working directory, one Name=Value line each.
struct DataIni
{
    QStringList linhas;       // as read
    QString banco;            // Database=
    QString usuario;          // User_Name= (SYSDBA when absent)
    QString senhaGravada;     // Password= as it stands in the file (sealed or plain)
    QString senha;            // the password itself, when it could be opened
    bool senhaAberta = false; // false when a sealed value could not be opened
    QString erroSenha;        // why, then

    Conexao::Parametros parametros() const;
};

// The file's name in the working directory.
QString ArquivoDataIni();

// Reads the file (throws std::runtime_error when it exists but cannot be read).
DataIni LeDataIni(const QString& arquivo = ArquivoDataIni());

// The first line for a server folder: the folder as typed, then the file name joined with "/", or with "\"
// when the folder was typed as a Windows path.
QString LinhaDatabase(const QString& pasta);

// The 13 lines the program writes: the Database= line for the folder and the password sealed (a password
// that could not be opened is written back as it was found).
QStringList LinhasDataIni(const QString& pasta, const DataIni& atual);

// The file's own lines with its Password= value sealed, for a file found with the password in plain (empty
// when there is nothing to seal: no password, already sealed, or a sealed value that could not be opened).
QStringList LinhasComSenhaSelada(const DataIni& atual);

// Takes the group's and others' rights off the file; throws std::runtime_error naming the file when it cannot.
void DeixaSoParaODono(const QString& arquivo);

// Writes DATA.INI (owner-only rights); throws std::runtime_error naming the file when it cannot.
void GravaDataIni(const QStringList& linhas, const QString& arquivo = ArquivoDataIni());
