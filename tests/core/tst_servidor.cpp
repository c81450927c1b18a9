/*
 * Two connections to one Firebird server change the same row, and the later writer must be refused
 * with a message while the first writer's value stays. Both tests build the table TESTE on the
 * TestDatabase's own connection, use a second connection as the other workstation and collect the
 * messages in MensagensTeste. The first clashes through plain edits, the second from inside an
 * open transaction, where the message has to wait. init() skips each of them when no server is
 * configured.
 */
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QtTest>

// Two workstations on one database through the Firebird server on localhost.
class tst_servidor : public QObject
{
    Q_OBJECT

    static void criaTabela(TestDatabase& t)
    {
        t.exec("CREATE TABLE TESTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), VALOR DOUBLE PRECISION)");
        t.exec("INSERT INTO TESTE VALUES (1, 'ORIGINAL', 10)");
        // TESTE was created after the connection opened, so the metadata it remembers is dropped
        // before a RecordSet relies on it.
        t.conexao().esqueceMetadados();
    }

private slots:
    void init()
    {
        if (!TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
    }

    void segundaEdicaoDoMesmoRegistroERecusada()
    {
        TestDatabase t(TestDatabase::Modo::Servidor);
        criaTabela(t);
        MensagensTeste msgs;
        auto outra = t.outraConexao();

        RecordSet primeira(&t.conexao());
        t.dados().Prepara(primeira);
        RecordSet segunda(outra.get());
        t.dados().Prepara(segunda);
        primeira.setCommandText("select * from TESTE where CODIGO = ?", {1});
        segunda.setCommandText("select * from TESTE where CODIGO = ?", {1});
        // Both read NOME = 'ORIGINAL' before either writes, so the second holds a stale row once
        // the first has applied.
        primeira.open();
        segunda.open();

        primeira.setField("NOME", "PRIMEIRA");
        QVERIFY(primeira.post());
        QCOMPARE(primeira.applyUpdates(0), 0);

        segunda.setField("NOME", "SEGUNDA");
        QVERIFY(segunda.post());
        QCOMPARE(segunda.applyUpdates(0), 1);
        QCOMPARE(msgs.textos(), QStringList{QString::fromUtf8("Este registro foi alterado ou excluído por outro usuário")});
        QVERIFY(t.dados().FechaAposErro);
        QCOMPARE(t.valor("select NOME from TESTE where CODIGO = 1").toString(), QString("PRIMEIRA"));
    }

    void conflitoDentroDeUmaTransacaoTemAMesmaMensagem()
    {
        TestDatabase t(TestDatabase::Modo::Servidor);
        criaTabela(t);
        MensagensTeste msgs;
        auto outra = t.outraConexao();
        RecordSet segunda(outra.get());
        t.dados().Prepara(segunda);
        segunda.setCommandText("select * from TESTE");
        segunda.open();

        {
            Transacao tr(*outra);
            // A statement runs first, so the transaction is already under way when row 1 changes
            // beneath it.
            outra->executa("select count(*) from TESTE").finish();
            t.exec("UPDATE TESTE SET VALOR = 20 WHERE CODIGO = 1");
            segunda.setField("NOME", "SEGUNDA");
            QCOMPARE(segunda.applyUpdates(0), 1);
            QCOMPARE(msgs.quantas(), 0); // told once the transaction no longer holds its rows
        }
        QCOMPARE(msgs.ultima(), QString::fromUtf8("Este registro foi alterado ou excluído por outro usuário"));
    }
};

QTEST_MAIN(tst_servidor)
#include "tst_servidor.moc"
