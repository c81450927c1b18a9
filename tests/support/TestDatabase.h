#pragma once

#include "core/BDados.h"
#include "support/RelogioFixo.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh database made from db/schema.sql for one test case, with the data module `Dados` connected to it and
// the master-data windows registered, as at the program's start.
// Embedded: a copy of a per-process template file in a temporary folder (fast). Server: created on the
// Firebird server on localhost when CORVANE_TEST_SERVER is set. While it lives the program's clock stands at
// MomentoDoTeste() and Config.ini is read and written in its temporary folder, never beside the test binaries;
// the user's configuration (Qt's settings, such as a file dialog's history, and the configuration home of a test
// that sets none) is kept in that folder too, never in the real user's ~/.config.
class TestDatabase
{
public:
    enum class Modo { Embutido, Servidor };
    explicit TestDatabase(Modo modo = Modo::Embutido);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    static bool servidorDisponivel();

    TDados& dados() { return *m_dados; }
    Conexao& conexao() { return m_dados->Conexao; }
    QSqlDatabase database() { return m_dados->Conexao.database(); }
    const Conexao::Parametros& parametros() const { return m_param; }
    QString pasta() const { return m_pasta.path(); }

    // Runs a statement; fails the test (throws) on error.
    void exec(const QString& sql, const QVariantList& valores = {});
    QVariant valor(const QString& sql, const QVariantList& valores = {});
    // Every row of the statement, its values joined by "|": what a table holds, to compare before and after.
    QStringList linhas(const QString& sql, const QVariantList& valores = {});

    // Another connection to the same database (a second workstation: needs the server).
    std::unique_ptr<Conexao> outraConexao() const;

private:
    RelogioFixo m_relogio;
    QTemporaryDir m_pasta;
    Conexao::Parametros m_param;
    std::unique_ptr<TDados> m_dados;
    TDados* m_anterior = nullptr;
    QString m_configAnterior;
    bool m_xdgDefinido = false;
};
