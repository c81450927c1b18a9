#pragma once

#include "MensagemBackup.h"

#include <QList>
#include <QPair>
#include <QString>

// Test databases and helpers of the backup tool's tests.
namespace BancoTeste {

// Creates an empty database (dialect 3, ISO8859_1) through the client library; `banco` is a path for the
// embedded engine or "host:path" for a server.
void cria(const QString& banco, const QString& senha = QString());

// Runs a script with isql-fb against the database; returns its output (errors included).
QString isql(const QString& banco, const QString& script, const QString& senha = QString());

// A database from the project's schema script plus a small table of our own, so that there are always
// rows to compare.
void criaComDados(const QString& banco, const QString& senha = QString());

// Every row of every user table, in key order, as isql prints them.
QString linhas(const QString& banco, const QString& senha = QString());

QByteArray conteudo(const QString& arquivo);
void escreve(const QString& arquivo, const QByteArray& conteudo);

// Records every message box and answers it.
struct Mensagens
{
    QList<QPair<QString, TipoMensagem>> vistas;
    Mensagens();
    ~Mensagens();
    QStringList textos() const;
    QStringList erros() const;
};

} // namespace BancoTeste
