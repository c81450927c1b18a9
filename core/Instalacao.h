#pragma once

#include <QString>

// The first run of an installation (the tool corvane-instala): the embedded database with its first
// administrator and the workshop's company row, and DATA.INI pointing at it with the database password sealed.

// The number of access-controlled menu entries; the first administrator is given all of them.
constexpr int TotalEntradasComAcesso = 37;

// Why a first administrator's name or password cannot be used (empty text when they can). The name is kept in
// upper case (at most 20 characters), the password likewise, as the login's fields turn what is typed to upper
// case (3 to 10 characters).
QString ProblemaDoAdministrador(const QString& usuario, const QString& senha);

// Why a workshop's name cannot be stored (empty text when it can): 1 to 100 characters, all of them in the
// database's character set (Latin-1).
QString ProblemaDaEmpresa(const QString& nome);

// Creates the database file from the schema script and inserts the administrator (name and password already
// in upper case) with all access flags, and the one EMPRESA row with the workshop's name: the printouts draw
// their header from it and print nothing without it. A file left half made is removed. Throws on failure.
void CriaBancoComAdministrador(const QString& banco, const QString& senhaBanco, const QString& usuario,
                               const QString& senha, const QString& empresa);

// Writes DATA.INI in `pasta` for the database BDDADOS.FDB there. Throws on failure.
void GravaDataIniInicial(const QString& pasta, const QString& senhaBanco);
