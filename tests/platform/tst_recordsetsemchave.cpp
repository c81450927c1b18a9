#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QtTest>

// A table without a key: its rows are found by all their values, and two rows may hold the same ones.
class tst_recordsetsemchave : public QObject
{
    Q_OBJECT

    // Two equal lines and a third one.
    void criaTabela(TestDatabase& t)
    {
        t.exec("CREATE TABLE TLIVRE (DATA DATE, NOME VARCHAR(10), VALOR DOUBLE PRECISION)");
        t.conexao().esqueceMetadados();
        for (const char* nome : {"IGUAL", "IGUAL", "OUTRA"})
            t.exec("INSERT INTO TLIVRE (DATA, NOME, VALOR) VALUES ('2025-03-01', ?, 10)", {QString(nome)});
    }

    QStringList linhas(TestDatabase& t)
    {
        QStringList r;
        QSqlQuery q = t.conexao().executa("select NOME, VALOR from TLIVRE order by NOME, VALOR");
        while (q.next())
            r << QStringLiteral("%1 %2").arg(q.value(0).toString()).arg(q.value(1).toDouble());
        return r;
    }

private slots:
    // Which of the listed lines (0 and 1 are the equal ones) change and how; what the table holds afterwards.
    void umaLinhaDeDuasIguais_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QList<int>>("alvos");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("alterar uma") << "altera" << QList<int>{0} << QStringList{"IGUAL 10", "IGUAL 25", "OUTRA 10"};
        QTest::newRow("alterar as duas no mesmo apply")
            << "altera" << QList<int>{0, 1} << QStringList{"IGUAL 25", "IGUAL 25", "OUTRA 10"};
        QTest::newRow("excluir uma") << "exclui" << QList<int>{0} << QStringList{"IGUAL 10", "OUTRA 10"};
        QTest::newRow("excluir as duas no mesmo apply") << "exclui" << QList<int>{0, 1} << QStringList{"OUTRA 10"};
    }
    void umaLinhaDeDuasIguais()
    {
        QFETCH(QString, acao);
        QFETCH(QList<int>, alvos);
        QFETCH(QStringList, esperado);
        TestDatabase t;
        criaTabela(t);
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TLIVRE order by NOME");
        rs.open();
        // Deleting moves the rows up: the later target first.
        for (auto i = alvos.crbegin(); i != alvos.crend(); ++i) {
            rs.setRecNo(*i);
            if (acao == "altera")
                rs.setField("VALOR", 25.0);
            else
                rs.remove();
        }
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(linhas(t), esperado);
    }

    // Lines that another workstation deleted meanwhile: the change is refused, never written to another line.
    void linhaQueSumiuContinuaRecusada()
    {
        TestDatabase t;
        criaTabela(t);
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TLIVRE order by NOME");
        rs.open();
        t.exec("DELETE FROM TLIVRE WHERE NOME = 'IGUAL'");
        rs.setRecNo(0);
        rs.setField("VALOR", 25.0);
        QCOMPARE(rs.applyUpdates(0), 1);
        QCOMPARE(msgs.textos(), QStringList{"Este registro foi alterado ou excluído por outro usuário"});
        QCOMPARE(linhas(t), QStringList{"OUTRA 10"});
    }
};

QTEST_MAIN(tst_recordsetsemchave)
#include "tst_recordsetsemchave.moc"
