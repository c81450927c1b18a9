#include "core/DataIni.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreve(const QString& arquivo, const QByteArray& texto)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

// Whether the process has a handler of its own for SIGTERM: the program's are put in at the start of its main,
// so from then on a signal no longer ends it by the default action.
bool trataSigterm(qint64 pid)
{
    const QByteArray status = conteudo(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QByteArray& linha : status.split('\n')) {
        if (!linha.startsWith("SigCgt:"))
            continue;
        bool ok = false;
        const qulonglong capturados = linha.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (capturados & (1ULL << (SIGTERM - 1)));
    }
    return false;
}

// A program of the installation, started as the user would in a folder of its own, offscreen.
struct Programa
{
    QProcess processo;

    Programa(const QString& executavel, const QString& pasta, const QString& configuracao)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracao);
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(pasta);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(executavel, {});
    }
    ~Programa()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(30000);
        }
    }

    // Started, and past the point where the signals are its own to handle.
    void esperaTratarSinais()
    {
        QVERIFY(processo.waitForStarted(60000));
        QTRY_VERIFY_WITH_TIMEOUT(trataSigterm(processo.processId()), 60000);
    }

    // Sent to this process alone; it must be gone with status 0 well before the timeout.
    void encerraCom(int sinal)
    {
        QVERIFY(::kill(pid_t(processo.processId()), sinal) == 0);
        QVERIFY2(processo.waitForFinished(60000), "the program did not end");
        const QByteArray saida = processo.readAll();
        QVERIFY2(processo.exitStatus() == QProcess::NormalExit, saida.constData());
        QVERIFY2(processo.exitCode() == 0, saida.constData());
        // The engine was not shut down under the program, which would have gone on without its database.
        QVERIFY2(!saida.contains("database not open"), saida.constData());
    }
};

} // namespace

// A desktop that logs out or shuts down sends SIGTERM; Ctrl+C in a terminal SIGINT, a terminal that closes
// SIGHUP. The program and the backup tool, each waiting for its user, end within seconds with status 0 and
// leave their database and files as whole as they were.
class tst_encerramento : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }

    void programaTerminaLimpo_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<bool>("conecta");
        QTest::newRow("no login, SIGTERM") << int(SIGTERM) << true;
        QTest::newRow("no login, SIGINT") << int(SIGINT) << true;
        QTest::newRow("no login, SIGHUP") << int(SIGHUP) << true;
        // Closed by the end, the prompt gives no answer: DATA.INI is not rewritten with an empty folder.
        QTest::newRow("na pergunta do servidor, SIGTERM") << int(SIGTERM) << false;
    }
    void programaTerminaLimpo()
    {
        QFETCH(int, sinal);
        QFETCH(bool, conecta);
        TestDatabase t;
        t.exec("INSERT INTO EMPRESA (NOME) VALUES ('OFICINA')");
        QTemporaryDir pasta;
        const QString dataIni = pasta.filePath(QStringLiteral("DATA.INI"));
        const QString banco = conecta ? t.parametros().banco : QStringLiteral("/nao/existe/BDDADOS.FDB");
        // In plain: once connected the program writes it back sealed, which shows that it got that far.
        escreve(dataIni, ("Database=" + banco + "\nPassword=segredo\n").toUtf8());
        const QByteArray antes = conteudo(dataIni);

        Programa corvane(QStringLiteral(CORVANE_EXE), pasta.path(), m_config.path());
        corvane.esperaTratarSinais();
        if (conecta)
            QTRY_VERIFY_WITH_TIMEOUT(conteudo(dataIni).contains("corvane-sealed:1:"), 60000);
        corvane.encerraCom(sinal);

        if (conecta)
            QCOMPARE(LeDataIni(dataIni).senha, QStringLiteral("segredo"));
        else
            QCOMPARE(conteudo(dataIni), antes);
        QCOMPARE(t.valor("select count(*) from EMPRESA").toInt(), 1);
        QCOMPARE(t.valor("select count(*) from ORDESERV").toInt(), 0);
    }

    void ferramentaDeBackupTerminaLimpa_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<bool>("automatico");
        QTest::newRow("parada, SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("parada, SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("durante o backup automático, SIGTERM") << int(SIGTERM) << true;
    }
    void ferramentaDeBackupTerminaLimpa()
    {
        QFETCH(int, sinal);
        QFETCH(bool, automatico);
        TestDatabase t;
        // Enough rows for the backup to take a while, so that the signal most often comes in the middle.
        if (automatico)
            t.exec("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 150000) DO BEGIN "
                   "INSERT INTO CLIENTES (CODIGO, NOME, ENDERECO) VALUES (:I, 'CLIENTE ' || :I, "
                   "LPAD('', 90, 'RUA ')); I = I + 1; END END");
        const QString banco = t.parametros().banco;
        QTemporaryDir instalacao;
        const QString copias = instalacao.filePath(QStringLiteral("copias"));
        QVERIFY(QDir().mkpath(copias));
        escreve(instalacao.filePath(QStringLiteral("DATA.INI")), ("Database=" + banco + "\nPassword=\n").toUtf8());
        const QString config = instalacao.filePath(QStringLiteral("Config.ini"));
        escreve(config, ("[BACKUP_BANCO]\nservidor=" + banco + "\nbackup=" + copias +
                         "\nautomatico=" + (automatico ? "S" : "N") + "\n")
                            .toUtf8());
        const QByteArray configAntes = conteudo(config);
        const QStringList backups{QStringLiteral("BACKUP-*.fbk")};

        Programa ferramenta(QStringLiteral(CORVANE_BACKUP_EXE), instalacao.path(), m_config.path());
        ferramenta.esperaTratarSinais();
        // The engine has begun the day's backup in the installation's folder.
        if (automatico)
            QTRY_VERIFY_WITH_TIMEOUT(!QDir(instalacao.path()).entryList(backups, QDir::Files).isEmpty(), 60000);
        ferramenta.encerraCom(sinal);

        // The settings are not written on the way out.
        QCOMPARE(conteudo(config), configAntes);
        // A backup stopped in the middle leaves no file behind, in the installation or in the backup folder;
        // one that ended first is whole and restores.
        QStringList deixados;
        for (const QString& pasta : {instalacao.path(), copias})
            for (const QString& nome : QDir(pasta).entryList(backups, QDir::Files))
                deixados << QDir(pasta).filePath(nome);
        for (const QString& arquivo : std::as_const(deixados)) {
            const QString restaurado = instalacao.filePath(QStringLiteral("restaurado.fdb"));
            QFile::remove(restaurado);
            QCOMPARE(QProcess::execute(QStringLiteral("gbak"), {QStringLiteral("-c"), arquivo, restaurado}), 0);
        }
        if (!automatico)
            QVERIFY(deixados.isEmpty());
    }
};

QTEST_MAIN(tst_encerramento)
#include "tst_encerramento.moc"
