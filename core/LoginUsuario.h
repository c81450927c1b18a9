#pragma once

#include <QString>
#include <QVector>

class RecordSet;
class Conexao;

// A row of USUARIOS as the login and the supervisor prompt read it.
struct UsuarioCadastrado
{
    QString usuario;
    QString senha; // stored form
    QString administra;
    QString acesso;
};

// Opens "Select * from USUARIOS" on the chain and reads its rows in the order they come.
QVector<UsuarioCadastrado> LeUsuarios(RecordSet& cadeia);

// Passwords shorter than this are refused before any user is consulted.
constexpr int TamanhoMinimoSenha = 3;
// The password fields take at most this many characters.
constexpr int TamanhoMaximoSenha = 10;

// The first row with exactly this name whose stored password the typed one matches; -1 when none.
int LocalizaLogin(const QVector<UsuarioCadastrado>& usuarios, const QString& nome, const QString& senha);

// The supervisor level of a typed password: 1 when it is an administrator's, 2 another user's, 0 nobody's. The
// first user in row order whose password it is decides; the hashes are checked on `linhas` threads (0: one
// per processor, up to a limit).
int NivelDaSenha(const QVector<UsuarioCadastrado>& usuarios, const QString& senha, int linhas = 0);

// Logs the user in: the session's fields, NivelAcesso := 0, and a password still kept in plain or hashed at an
// older cost replaced by today's hash (the UPDATE names the old value, so a password changed meanwhile
// elsewhere is left alone).
void EfetuaLogin(const UsuarioCadastrado& u, const QString& senhaDigitada, Conexao& conexao);
