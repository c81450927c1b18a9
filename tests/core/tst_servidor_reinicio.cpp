#include "support/TestDatabase.h"

#include <QtTest>

// The keep-alive after the server went away and came back. The test stops the server process (its guardian
// starts it again), so ctest runs it alone, after the others.
class tst_servidor_reinicio : public QObject
{
    Q_OBJECT

private slots:
    void keepAliveReconectaDepoisDoReinicio()
    {
        if (!TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        TestDatabase t(TestDatabase::Modo::Servidor);
        t.dados().Timer1.stop(); // the ticks are driven by hand

        QCOMPARE(QProcess::execute("pkill", {"-KILL", "-x", "firebird"}), 0);

        bool caiu = false;
        try {
            t.conexao().executa("select 1 from rdb$database").finish();
        } catch (const ErroBanco&) {
            caiu = true;
        }
        QVERIFY2(caiu, "the connection should have been lost with the server");

        // Tick until the guardian has the server back; each tick tries one reconnection, silently.
        bool voltou = false;
        for (int i = 0; i < 60 && !voltou; ++i) {
            t.dados().Timer1Timer();
            try {
                voltou = t.conexao().valor("select 1 from rdb$database").toInt() == 1;
            } catch (const ErroBanco&) {
                QTest::qWait(500);
            }
        }
        QVERIFY2(voltou, "the keep-alive did not reconnect");
    }
};

QTEST_MAIN(tst_servidor_reinicio)
#include "tst_servidor_reinicio.moc"
