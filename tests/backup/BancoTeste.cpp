/*
 * Gives the tests throwaway Firebird databases and a way to compare them. cria makes an empty
 * database through the client library, criaComDados adds the schema and a few known rows through
 * the isql-fb program, and linhas dumps the user tables as text, so that two databases can be
 * compared as strings. Mensagens records the application's messages while it lives. Failures are
 * reported with the Qt Test macros, which leave only the function they stand in, so the caller
 * goes on.
 */
#include "BancoTeste.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <QtTest>
#include <ibase.h>

namespace BancoTeste {

namespace {

QString textoStatus(const ISC_STATUS* status)
{
    QStringList partes;
    const ISC_STATUS* p = status;
    char buffer[1024];
    // Each call writes one message and moves p to the next; 0 means the status vector is used up.
    // The loop works on p because fb_interpret changes the pointer it is given.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        partes << QString::fromUtf8(buffer);
    return partes.join(QLatin1Char('\n'));
}

QString aspas(QString texto)
{
    // Within an SQL literal a quote is written twice: d'agua becomes d''agua. Without this a path
    // or password with a quote would end the literal early.
    return texto.replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace

void cria(const QString& banco, const QString& senha)
{
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PASSWORD '%2' PAGE_SIZE 4096 "
                                          "DEFAULT CHARACTER SET ISO8859_1")
                               .arg(aspas(banco), aspas(senha))
                               .toUtf8();
    ISC_STATUS_ARRAY status;
    // Both handles must start at 0, as there is no connection or transaction yet; the statement
    // itself fills in the database handle.
    isc_db_handle handle = 0;
    isc_tr_handle transacao = 0;
    if (isc_dsql_execute_immediate(status, &handle, &transacao, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        QFAIL(qPrintable(QStringLiteral("CREATE DATABASE %1: %2").arg(banco, textoStatus(status))));
    // Creating a database leaves this process attached to it, so it is detached before other
    // programs use the file.
    isc_detach_database(status, &handle);
}

QString isql(const QString& banco, const QString& script, const QString& senha)
{
    QTemporaryFile arquivo;
    arquivo.open();
    arquivo.write(script.toUtf8());
    // The script must be on disk before isql-fb opens the file by name; text still in the buffer
    // would be missing from the run.
    arquivo.flush();
    QStringList argumentos{QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-i"),
                           arquivo.fileName()};
    // With an empty password no user is passed either, and isql-fb falls back on its own way of
    // logging in.
    if (!senha.isEmpty())
        argumentos << QStringLiteral("-user") << QStringLiteral("SYSDBA") << QStringLiteral("-password") << senha;
    argumentos << banco;
    QProcess p;
    // Errors are merged into the normal output, so callers find them in the returned text; the
    // exit code is not looked at.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"), argumentos);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAll());
}

void criaComDados(const QString& banco, const QString& senha)
{
    cria(banco, senha);
    QFile schema(QStringLiteral(BACKUP_SCHEMA_SQL));
    QVERIFY2(schema.open(QIODevice::ReadOnly), BACKUP_SCHEMA_SQL);
    const QString textoSchema = QString::fromUtf8(schema.readAll());
    if (!textoSchema.trimmed().isEmpty()) {
        const QString saida = isql(banco, textoSchema, senha);
        // A schema script may print harmless text, so only the wording isql-fb uses for a failed
        // statement counts as an error.
        QVERIFY2(!saida.contains(QLatin1String("Statement failed")), qPrintable(saida));
    }
    const QString saida = isql(banco,
                               QStringLiteral("CREATE TABLE BKP_TESTE (ID INTEGER NOT NULL PRIMARY KEY, "
                                              "NOME VARCHAR(40), VALOR DOUBLE PRECISION, QUANDO TIMESTAMP);\n"
                                              "INSERT INTO BKP_TESTE VALUES (1, 'Oficina São João', 10.5, "
                                              "'2026-03-20 10:00:00');\n"
                                              "INSERT INTO BKP_TESTE VALUES (2, 'Peças & Serviços', -3.25, NULL);\n"
                                              "INSERT INTO BKP_TESTE VALUES (3, NULL, 0, '2026-12-21 23:59:59');\n"
                                              "COMMIT;\n"),
                               senha);
    // These statements print nothing when they succeed, so any output at all is a failure. The
    // rows hold accents, an ampersand, a negative number and NULLs, values a faulty copy could
    // easily change.
    QVERIFY2(saida.trimmed().isEmpty(), qPrintable(saida));
}

QString linhas(const QString& banco, const QString& senha)
{
    // System tables and views are left out, and the names come sorted, so the dump does not depend
    // on the order in which tables were created.
    const QString tabelas = isql(banco,
                                 QStringLiteral("SET HEADING OFF;\nSELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                                "ORDER BY 1;\n"),
                                 senha);
    // Makes isql-fb print the contents of every BLOB type instead of only its identifier, which
    // can differ between two equal databases.
    QString script = QStringLiteral("SET BLOB ALL;\n");
    for (const QString& tabela : tabelas.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString nome = tabela.trimmed();
        // The table name is the first column of each row, so ORDER BY 2 sorts by the table's own
        // first column: ID in the case of BKP_TESTE.
        if (!nome.isEmpty())
            script += QStringLiteral("SELECT '%1', T.* FROM %1 T ORDER BY 2;\n").arg(nome);
    }
    return isql(banco, script, senha);
}

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void escreve(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

Mensagens::Mensagens()
{
    // The responder keeps a pointer to this object, so the object must stay in place until its
    // destructor removes the responder.
    InstalaRespondedorMensagem([this](const QString& texto, TipoMensagem tipo) { vistas.append({texto, tipo}); });
}

Mensagens::~Mensagens()
{
    InstalaRespondedorMensagem({});
}

QStringList Mensagens::textos() const
{
    QStringList r;
    for (const auto& m : vistas)
        r << m.first;
    return r;
}

QStringList Mensagens::erros() const
{
    QStringList r;
    for (const auto& m : vistas)
        if (m.second == TipoMensagem::Erro)
            r << m.first;
    return r;
}

} // namespace BancoTeste
