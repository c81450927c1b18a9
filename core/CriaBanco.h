#pragma once

#include <QString>

// Creates a database file (dialect 3, ISO8859_1, page size 4096) and runs the schema script in it.
// A plain path is created by the embedded engine; host:path by that server. Throws ErroBanco.
void CriaBancoDados(const QString& banco, const QString& usuario, const QString& senha,
                    const QString& arquivoScript);

// Only the CREATE DATABASE step; it never replaces a file already there. Throws ErroAberturaBanco.
void CriaArquivoBanco(const QString& banco, const QString& usuario, const QString& senha);

// Runs an isql script (statements split as isql would) on an open connection, each statement committed.
class Conexao;
void ExecutaScript(Conexao& c, const QString& arquivoScript);

// The schema script that ships with the program, compiled into it.
QString ScriptDoEsquema();
