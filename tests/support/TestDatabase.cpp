/*
 * Gives each test case its own Firebird database, with the global Dados pointing at a data module
 * connected to it. The constructor either copies a template file or creates a database on the
 * server, redirects the configuration, then connects and publishes the module. The destructor
 * undoes this, putting back the pointer and configuration path it saved, so objects whose
 * lifetimes overlap must end in reverse order of creation.
 */
#include "support/TestDatabase.h"

#include "core/CriaBanco.h"
#include "core/SessaoUsuario.h"
#include "masterdata/Cadastros.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <stdexcept>

namespace {

QString scriptEsquema()
{
    const QByteArray env = qgetenv("CORVANE_SCHEMA");
    // An unset or empty variable falls back to the schema in the source tree.
    return env.isEmpty() ? QStringLiteral(CORVANE_SOURCE_DIR "/db/schema.sql") : QString::fromLocal8Bit(env);
}

// The template is made once per test process and copied for each case.
QString modelo()
{
    static QTemporaryDir pasta;
    static QString arquivo;
    // The path is empty only on the first call, so the schema script runs once and later cases pay
    // just for a file copy.
    if (arquivo.isEmpty()) {
        arquivo = pasta.filePath(QStringLiteral("MODELO.FDB"));
        CriaBancoDados(arquivo, QStringLiteral("SYSDBA"), QString(), scriptEsquema());
    }
    return arquivo;
}

// Where Qt's settings of the user go between two test databases: never the real user's folder.
QString configuracaoDoProcesso()
{
    static QTemporaryDir pasta;
    return pasta.path();
}

void defineConfiguracaoDoUsuario(const QString& pasta)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta);
}

} // namespace

bool TestDatabase::servidorDisponivel()
{
    // A variable that is set but empty counts as no server.
    return !qEnvironmentVariableIsEmpty("CORVANE_TEST_SERVER");
}

TestDatabase::TestDatabase(Modo modo)
{
    if (modo == Modo::Embutido) {
        m_param.banco = m_pasta.filePath(QStringLiteral("BDDADOS.FDB"));
        if (!QFile::copy(modelo(), m_param.banco))
            throw std::runtime_error("could not copy the template database");
        QFile::setPermissions(m_param.banco, QFile::ReadOwner | QFile::WriteOwner);
    } else {
        if (!servidorDisponivel())
            throw std::runtime_error("CORVANE_TEST_SERVER is not set");
        const QString dir = qEnvironmentVariable("CORVANE_TEST_SERVER_DIR", QStringLiteral("/tmp"));
        // With the server set to localhost and no directory given, this yields
        // localhost:/tmp/<uuid>.fdb; the random name keeps cases from colliding.
        m_param.banco = qEnvironmentVariable("CORVANE_TEST_SERVER") + QLatin1Char(':') + dir + QLatin1Char('/') +
                        QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb");
        m_param.senha = qEnvironmentVariable("CORVANE_TEST_SERVER_PASSWORD");
        CriaBancoDados(m_param.banco, m_param.usuario, m_param.senha, scriptEsquema());
    }
    m_configAnterior = DefineArquivoConfig(m_pasta.filePath(QStringLiteral("Config.ini")));
    const QString configuracao = m_pasta.filePath(QStringLiteral("config"));
    QDir().mkpath(configuracao);
    defineConfiguracaoDoUsuario(configuracao);
    // A test that chose a configuration home of its own (for the database key) keeps it.
    m_xdgDefinido = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    if (!m_xdgDefinido)
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao));
    m_anterior = Dados;
    m_dados = std::make_unique<TDados>();
    m_dados->Conecta(m_param);
    // Set only after Conecta returns, so a connection that throws leaves the global on the
    // previous module.
    Dados = m_dados.get();
    // As at the program's start: the search lists and the lookup dialog open the master-data windows.
    RegistraCadastros();
}

TestDatabase::~TestDatabase()
{
    m_dados->Timer1.stop();
    m_dados->Conexao.fecha();
    // The global leaves this module before it is destroyed, so it never points at a freed object.
    Dados = m_anterior;
    m_dados.reset();
    DefineArquivoConfig(m_configAnterior);
    defineConfiguracaoDoUsuario(configuracaoDoProcesso());
    if (!m_xdgDefinido)
        qunsetenv("XDG_CONFIG_HOME");
    // An embedded path starts with a slash and goes with the temporary folder. For
    // localhost:/tmp/x.fdb, the text after the first colon, /tmp/x.fdb, is removed as a local
    // file.
    if (!m_param.banco.startsWith('/')) // a server database: its file is in the shared test folder
        QFile::remove(m_param.banco.mid(m_param.banco.indexOf(':') + 1));
}

void TestDatabase::exec(const QString& sql, const QVariantList& valores)
{
    conexao().executa(sql, valores).finish();
}

QVariant TestDatabase::valor(const QString& sql, const QVariantList& valores)
{
    return conexao().valor(sql, valores);
}

QStringList TestDatabase::linhas(const QString& sql, const QVariantList& valores)
{
    QStringList r;
    QSqlQuery q = conexao().executa(sql, valores);
    while (ProximaLinha(q)) {
        QStringList campos;
        for (int i = 0; i < q.record().count(); ++i)
            campos << q.value(i).toString();
        // A row of 1, null and A becomes 1||A, so null and empty text compare as equal.
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

std::unique_ptr<Conexao> TestDatabase::outraConexao() const
{
    auto c = std::make_unique<Conexao>();
    c->abre(m_param);
    return c;
}
