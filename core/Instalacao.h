#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The first run of an installation (the tool corvane-instala): the database, embedded or on a Firebird server,
// created with its first administrator and the workshop's company row, or joined as it is when another
// workstation made it; and DATA.INI pointing at it with the database password sealed.

// The number of access-controlled menu entries; the first administrator is given all of them.
constexpr int TotalEntradasComAcesso = 37;

// One thing the first run needs: the variable of the environment that scripts set, else a question on the
// terminal. `segredo`: what is typed is not shown; `opcional`: with neither, the answer is empty.
struct Pergunta
{
    const char* variavel;
    QString texto;
    bool segredo = false;
    bool opcional = false;
};
using Responde = std::function<QString(const Pergunta&)>;

// Why a first administrator's name or password cannot be used (empty text when they can). The name is kept in
// upper case (at most 20 characters), the password likewise, as the login's fields turn what is typed to upper
// case (3 to 10 characters).
QString ProblemaDoAdministrador(const QString& usuario, const QString& senha);

// Why a workshop's name cannot be stored (empty text when it can): 1 to 100 characters, all of them in the
// database's character set (Latin-1).
QString ProblemaDaEmpresa(const QString& nome);

// True for host:path (and host/port:path), which a Firebird server opens; a plain path is the embedded engine's.
bool BancoNoServidor(const QString& banco);

// The database an installation in `pasta` uses, from what was given for it (CORVANE_DATABASE): nothing gives
// BDDADOS.FDB in `pasta`; a plain path is taken from `pasta`; host:path is kept as given. The file must be a
// BDDADOS.FDB, the name the program looks for when it asks for the server's folder after a failed connection;
// throws std::runtime_error with the user's words when it is not.
QString BancoDaInstalacao(const QString& informado, const QString& pasta);

// What the database given is to the first run: not there yet (to be created), or a Corvane database (to be
// joined as it is). Throws ErroBanco with the user's words when the server does not answer, refuses the
// password or may not open the file, and when the file is not a Corvane database (it is left untouched).
enum class SituacaoBanco { Ausente, DoCorvane };
SituacaoBanco ExaminaBanco(const QString& banco, const QString& senhaBanco);

// Creates the database from the schema script and inserts the administrator (name and password already in
// upper case) with all access flags, and the one EMPRESA row with the workshop's name: the printouts draw their
// header from it and print nothing without it. Never replaces a file already there; a database it created and
// could not finish is dropped. Throws ErroBanco with the user's words on failure.
void CriaBancoComAdministrador(const QString& banco, const QString& senhaBanco, const QString& usuario,
                               const QString& senha, const QString& empresa);

// Writes DATA.INI in `pasta` for the database `banco` (a BDDADOS.FDB). Throws on failure.
void GravaDataIniInicial(const QString& pasta, const QString& banco, const QString& senhaBanco);

// The first run in `pasta`, which holds no DATA.INI yet: asks for the database (CORVANE_DATABASE) and its
// password (CORVANE_DB_PASSWORD, the server's SYSDBA password for host:path); creates the database when it is
// not there, asking for the workshop's name and the first administrator, or joins it without a question more
// and without changing a row; then writes DATA.INI. Returns the lines that tell the user what was done.
QStringList InstalaNaPasta(const QString& pasta, const Responde& responde);
