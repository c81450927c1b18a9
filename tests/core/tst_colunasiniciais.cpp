/*
 * Runs the start-up column additions twice on a test database from which three columns were
 * dropped. The first run must bring them back with their starting values. The second comes after
 * those values were changed and must leave them alone.
 */
#include "core/ColunasIniciais.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The start-up column additions on a database made before DESC_ITEM, CODBARRA and EXPORTA existed.
class tst_colunasiniciais : public QObject
{
    Q_OBJECT
private slots:
    void adicionaUmaVezSo();
};

void tst_colunasiniciais::adicionaUmaVezSo()
{
    TestDatabase t;
    // Both rows exist before the columns are dropped, so the additions have to fill rows that are
    // already there.
    t.exec(QStringLiteral("INSERT INTO ITENSERV (NUMOS, ORDEM) VALUES (1, 1)"));
    t.exec(QStringLiteral("INSERT INTO EMPRESA (NOME) VALUES ('OFICINA')"));
    t.exec(QStringLiteral("ALTER TABLE ITENSERV DROP DESC_ITEM"));
    t.exec(QStringLiteral("ALTER TABLE PRODUTOS DROP CODBARRA"));
    t.exec(QStringLiteral("ALTER TABLE EMPRESA DROP EXPORTA"));

    AdicionaColunasIniciais(t.dados());
    QCOMPARE(t.valor(QStringLiteral("SELECT DESC_ITEM FROM ITENSERV")).toDouble(), 0.0);
    // COUNT skips nulls, so 0 means no row received a value, and the statement can run only if the
    // column is back.
    QCOMPARE(t.valor(QStringLiteral("SELECT COUNT(CODBARRA) FROM PRODUTOS")).toInt(), 0);
    QCOMPARE(t.valor(QStringLiteral("SELECT EXPORTA FROM EMPRESA")).toString().trimmed(), QStringLiteral("S"));
    QVERIFY(ExportacaoClientesPedida(t.dados()));

    // The next start finds the columns: nothing of either group runs, the values stay.
    t.exec(QStringLiteral("UPDATE ITENSERV SET DESC_ITEM = 5"));
    t.exec(QStringLiteral("UPDATE EMPRESA SET EXPORTA = 'N'"));
    AdicionaColunasIniciais(t.dados());
    QCOMPARE(t.valor(QStringLiteral("SELECT DESC_ITEM FROM ITENSERV")).toDouble(), 5.0);
    QCOMPARE(t.valor(QStringLiteral("SELECT EXPORTA FROM EMPRESA")).toString().trimmed(), QStringLiteral("N"));
    QVERIFY(!ExportacaoClientesPedida(t.dados()));
}

QTEST_MAIN(tst_colunasiniciais)
#include "tst_colunasiniciais.moc"
