#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// isql-fb on the database as another process of this machine; its output, errors included.
QString isql(const QString& banco, const QString& script)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), banco});
    if (!p.waitForStarted())
        return QStringLiteral("isql-fb did not start");
    p.write(script.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        p.kill();
    return QString::fromUtf8(p.readAll());
}

void escreve(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

// The embedded installation's engine lets the program, the backup tool and isql-fb have one database open at
// once: an online backup while the program works on it.
class tst_bancocompartilhado : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("FIREBIRD"))
            QSKIP("ctest sets FIREBIRD to the installation's engine root; without it the engine is exclusive");
    }

    void backupEIsqlComOProgramaAberto()
    {
        TestDatabase t; // the program, holding the database open from here to the end
        const QString banco = t.parametros().banco;
        t.exec(QStringLiteral("INSERT INTO FORMPAGA (DESCRICAO, NUMPARCELA) VALUES (?, ?)"),
               {QStringLiteral("A VISTA"), 1});

        const QString lido = isql(banco, QStringLiteral("SELECT DESCRICAO FROM FORMPAGA;\n"));
        QVERIFY2(lido.contains(QLatin1String("A VISTA")), qPrintable(lido));

        // The backup tool in its automatic run, on an installation of the program's layout.
        QTemporaryDir instalacao;
        const QString copias = instalacao.filePath(QStringLiteral("copias"));
        QVERIFY(QDir().mkpath(copias));
        escreve(instalacao.filePath(QStringLiteral("DATA.INI")), ("Database=" + banco + "\nPassword=\n").toUtf8());
        escreve(instalacao.filePath(QStringLiteral("Config.ini")),
                ("[BACKUP_BANCO]\nservidor=" + banco + "\nbackup=" + copias + "\nautomatico=S\n").toUtf8());
        QProcess ferramenta;
        ferramenta.setWorkingDirectory(instalacao.path());
        ferramenta.setProcessChannelMode(QProcess::MergedChannels);
        ferramenta.start(QStringLiteral(CORVANE_BACKUP_EXE), {});
        QVERIFY(ferramenta.waitForStarted());
        // A failed automatic backup leaves the tool open with its error: it would never end by itself.
        if (!ferramenta.waitForFinished(120000))
            ferramenta.kill();
        QVERIFY2(ferramenta.exitStatus() == QProcess::NormalExit && ferramenta.exitCode() == 0,
                 ferramenta.readAll().constData());
        const QStringList feitos = QDir(copias).entryList({QStringLiteral("BACKUP-*.fbk")}, QDir::Files);
        QCOMPARE(feitos.size(), 1);

        // The program carries on meanwhile; the backup holds what was there when it ran.
        t.exec(QStringLiteral("INSERT INTO FORMPAGA (DESCRICAO, NUMPARCELA) VALUES (?, ?)"),
               {QStringLiteral("BOLETO"), 2});
        QCOMPARE(t.valor(QStringLiteral("SELECT COUNT(*) FROM FORMPAGA")).toInt(), 2);
        const QString restaurado = instalacao.filePath(QStringLiteral("restaurado.fdb"));
        QCOMPARE(QProcess::execute(QStringLiteral("gbak"),
                                   {QStringLiteral("-c"), QDir(copias).filePath(feitos.first()), restaurado}),
                 0);
        const QString noBackup = isql(restaurado, QStringLiteral("SELECT DESCRICAO FROM FORMPAGA;\n"));
        QVERIFY2(noBackup.contains(QLatin1String("A VISTA")) && !noBackup.contains(QLatin1String("BOLETO")),
                 qPrintable(noBackup));
    }
};

QTEST_MAIN(tst_bancocompartilhado)
#include "tst_bancocompartilhado.moc"
