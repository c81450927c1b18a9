#include "support/TestDatabase.h"

#include <QFile>
#include <QtTest>
#include <csignal>
#include <sys/types.h>

namespace {

QByteArray leProc(qint64 pid, const char* arquivo)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(arquivo)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 paiDe(qint64 pid)
{
    // "pid (comm) state ppid ...": the name may hold blanks, so count from its closing parenthesis.
    const QByteArray stat = leProc(pid, "stat");
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 1 ? campos.at(1).toLongLong() : 0;
}

// The server process that the suite's own guardian runs, as the guardian wrote it into the pid file; 0 when
// the file does not name such a process (a stale file, or a server someone else started).
qint64 servidorDaSuite(const QString& arquivoPid)
{
    QFile f(arquivoPid);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const qint64 pid = f.readAll().trimmed().toLongLong();
    if (pid <= 1 || leProc(pid, "comm").trimmed() != "firebird")
        return 0;
    const QList<QByteArray> guarda = leProc(paiDe(pid), "cmdline").split('\0');
    const int opcao = int(guarda.indexOf("-pidfile"));
    if (opcao < 0 || opcao + 1 >= guarda.size() || guarda.at(opcao + 1) != QFile::encodeName(arquivoPid))
        return 0;
    return pid;
}

} // namespace

// The keep-alive after the server went away and came back. The test stops the server process that the test
// suite's scripts started (its guardian starts it again), by its id, so ctest runs it alone, after the others.
class tst_servidor_reinicio : public QObject
{
    Q_OBJECT

private slots:
    void keepAliveReconectaDepoisDoReinicio()
    {
        if (!TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        const QString arquivoPid = qEnvironmentVariable("CORVANE_TEST_SERVER_PIDFILE");
        const qint64 servidor = arquivoPid.isEmpty() ? 0 : servidorDaSuite(arquivoPid);
        if (servidor == 0)
            QSKIP("the Firebird server was not started by this test suite (scripts/fbserver.sh): not stopping it");
        TestDatabase t(TestDatabase::Modo::Servidor);
        t.dados().Timer1.stop(); // the ticks are driven by hand

        QCOMPARE(::kill(pid_t(servidor), SIGKILL), 0);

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
        // The guardian wrote its new server into the file, for the next run.
        QTRY_VERIFY(servidorDaSuite(arquivoPid) != 0 && servidorDaSuite(arquivoPid) != servidor);
    }
};

QTEST_MAIN(tst_servidor_reinicio)
#include "tst_servidor_reinicio.moc"
