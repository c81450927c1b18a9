#include "platform/data/IdasAoServidor.h"
#include "support/Medicao.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QtTest>

// The round trips the program counts, the same with the embedded engine as through a server, and the statements
// it keeps prepared for the next query of the same text.
class tst_idasaoservidor : public QObject
{
    Q_OBJECT

    static void criaTabela(TestDatabase& t)
    {
        t.exec("CREATE TABLE TESTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), OBS BLOB SUB_TYPE TEXT)");
        t.exec("INSERT INTO TESTE VALUES (1, 'UM', 'OBSERVACAO')");
        t.exec("INSERT INTO TESTE VALUES (2, 'DOIS', NULL)");
    }

    static void modos()
    {
        QTest::addColumn<bool>("servidor");
        QTest::newRow("embutido") << false;
        QTest::newRow("servidor") << true;
    }

    static std::unique_ptr<TestDatabase> banco(bool servidor)
    {
        if (servidor && !TestDatabase::servidorDisponivel())
            return nullptr;
        return std::make_unique<TestDatabase>(servidor ? TestDatabase::Modo::Servidor : TestDatabase::Modo::Embutido);
    }

private slots:
    // What each call costs is what it sends: a select's rows come with its execute, the statement's type with
    // its prepare, a written blob's segments with its close.
    void cadaChamadaContaOQueEnvia_data() { modos(); }
    void cadaChamadaContaOQueEnvia()
    {
        QFETCH(bool, servidor);
        auto t = banco(servidor);
        if (!t)
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        criaTabela(*t);
        Conexao& c = t->conexao();
        auto leTudo = [&] {
            QSqlQuery q = c.executa("select CODIGO, NOME from TESTE order by CODIGO");
            int n = 0;
            while (ProximaLinha(q))
                ++n;
            QCOMPARE(n, 2);
        };
        // The first time a text is prepared; an autocommitted read starts and ends its own transaction.
        IdasAoServidor::Contagem i = IdasDe(leTudo);
        QCOMPARE(i.de(IdasAoServidor::Tipo::Preparo), 1u);
        QCOMPARE(i.de(IdasAoServidor::Tipo::Execucao), 1u);
        QCOMPARE(i.de(IdasAoServidor::Tipo::Transacao), 2u);
        QCOMPARE(IdasDe(leTudo).total(), 3u);

        Transacao tr(c);
        QCOMPARE(IdasDe(leTudo).total(), 1u);
        // An update and the rows it changed; a text into a blob, created and closed.
        c.executa("update TESTE set NOME = ? where CODIGO = ?", {QString("UNO"), 1}).finish();
        i = IdasDe([&] {
            QCOMPARE(c.executa("update TESTE set NOME = ? where CODIGO = ?", {QString("UM"), 1}).numRowsAffected(), 1);
        });
        QCOMPARE(i.total(), 2u);
        QCOMPARE(i.de(IdasAoServidor::Tipo::Consulta), 1u);
        c.executa("update TESTE set OBS = ? where CODIGO = ?", {QString("A"), 2}).finish();
        i = IdasDe([&] { c.executa("update TESTE set OBS = ? where CODIGO = ?", {QString("B"), 2}).finish(); });
        QCOMPARE(i.de(IdasAoServidor::Tipo::Blob), 2u);
        QCOMPARE(i.total(), 3u);
        // A blob read: opened and its first segments.
        c.valor("select OBS from TESTE where CODIGO = ?", {1});
        i = IdasDe([&] {
            QCOMPARE(c.valor("select OBS from TESTE where CODIGO = ?", {1}).toString(), QString("OBSERVACAO"));
        });
        QCOMPARE(i.de(IdasAoServidor::Tipo::Blob), 2u);
        QCOMPARE(i.total(), 3u);
        QCOMPARE(IdasDe([&] { tr.commit(); }).total(), 1u);
    }

    // A statement is prepared once per connection, and every query of its text gets its own values and rows,
    // also two of them open at once.
    void instrucaoPreparadaUmaVez()
    {
        TestDatabase t;
        criaTabela(t);
        Conexao& c = t.conexao();
        const QString sql = "select NOME from TESTE where CODIGO = ?";
        QCOMPARE(c.valor(sql, {1}).toString(), QString("UM"));
        const IdasAoServidor::Contagem i = IdasDe([&] { QCOMPARE(c.valor(sql, {2}).toString(), QString("DOIS")); });
        QCOMPARE(i.de(IdasAoServidor::Tipo::Preparo), 0u);

        const QString todos = "select CODIGO from TESTE order by CODIGO";
        QStringList lidos;
        QSqlQuery fora = c.executa(todos);
        while (ProximaLinha(fora)) {
            QSqlQuery dentro = c.executa(todos);
            int n = 0;
            while (ProximaLinha(dentro))
                ++n;
            lidos << QString("%1:%2").arg(fora.value(0).toInt()).arg(n);
        }
        QCOMPARE(lidos, QStringList({"1:2", "2:2"}));
    }

    // A change of the database's structure finds no statement of the connection in its way, and the statements
    // after it see the new structure: a new column, a new trigger, a table dropped.
    void estruturaMudaDepoisDeInstrucoesGuardadas()
    {
        TestDatabase t;
        criaTabela(t);
        Conexao& c = t.conexao();
        QCOMPARE(c.linha("select * from TESTE where CODIGO = ?", {1})->count(), 3);
        c.executa("insert into TESTE (CODIGO, NOME) values (?, ?)", {3, QString("TRES")}).finish();
        t.exec("ALTER TABLE TESTE ADD EXTRA INTEGER");
        QCOMPARE(c.linha("select * from TESTE where CODIGO = ?", {1})->count(), 4);
        t.exec("CREATE EXCEPTION RECUSA 'recusada'");
        t.exec("CREATE TRIGGER TESTE_BI FOR TESTE BEFORE INSERT AS BEGIN EXCEPTION RECUSA; END");
        QVERIFY_THROWS_EXCEPTION(ErroBanco,
                                 c.executa("insert into TESTE (CODIGO, NOME) values (?, ?)", {4, QString("QUATRO")}));
        t.exec("DROP TRIGGER TESTE_BI");
        t.exec("DROP TABLE TESTE");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, c.valor("select NOME from TESTE where CODIGO = ?", {1}));
    }

    // A connection opened again prepares its statements anew.
    void conexaoReabertaPreparaDeNovo()
    {
        TestDatabase t;
        criaTabela(t);
        Conexao& c = t.conexao();
        const QString sql = "select NOME from TESTE where CODIGO = ?";
        QCOMPARE(c.valor(sql, {1}).toString(), QString("UM"));
        QVERIFY(c.reabre());
        const IdasAoServidor::Contagem i = IdasDe([&] { QCOMPARE(c.valor(sql, {2}).toString(), QString("DOIS")); });
        QCOMPARE(i.de(IdasAoServidor::Tipo::Preparo), 1u);
    }
};

QTEST_MAIN(tst_idasaoservidor)
#include "tst_idasaoservidor.moc"
