/*
 * Tests the rules that need neither a window nor a database server: how backup and restored files
 * are named, how a configured database string splits into server and path, and which old backups
 * are deleted. Most are tables of rows fed to one short check each. The deletion tests create real
 * files but hand apagaBackupsAntigos both the current time and a function that supplies creation
 * dates, so the outcome depends on neither the clock nor the file system.
 */
#include "ArquivosBackup.h"
#include "BancoTeste.h"
#include "NomesBackup.h"
#include "ServicoFirebird.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class tst_nomes : public QObject
{
    Q_OBJECT
private slots:
    void nomeDoBackup_data();
    void nomeDoBackup();
    void bancoRestaurado_data();
    void bancoRestaurado();
    void ultimosCaracteres();
    void localDoBanco_data();
    void localDoBanco();
    void limpeza_data();
    void limpeza();
    void limpezaSemBackups();
};

// The name is made of the day as two digits each for day and month and four for the year, the
// weekday's abbreviation, and an extension chosen from the database's name.
void tst_nomes::nomeDoBackup_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("nome");
    // 15 to 21 March 2026 run from Sunday to Saturday.
    QTest::newRow("domingo") << QDate(2026, 3, 15) << "/d/BDDADOS.FDB"
                             << "BACKUP-15032026-DOM.fbk";
    QTest::newRow("segunda") << QDate(2026, 3, 16) << "/d/BDDADOS.FDB"
                             << "BACKUP-16032026-SEG.fbk";
    QTest::newRow("terça") << QDate(2026, 3, 17) << "/d/BDDADOS.FDB"
                           << "BACKUP-17032026-TER.fbk";
    QTest::newRow("quarta") << QDate(2026, 3, 18) << "/d/BDDADOS.FDB"
                            << "BACKUP-18032026-QUA.fbk";
    QTest::newRow("quinta") << QDate(2026, 3, 19) << "/d/BDDADOS.FDB"
                            << "BACKUP-19032026-QUI.fbk";
    QTest::newRow("sexta") << QDate(2026, 3, 20) << "/d/BDDADOS.FDB"
                           << "BACKUP-20032026-SEX.fbk";
    QTest::newRow("sábado") << QDate(2026, 3, 21) << "/d/BDDADOS.FDB"
                            << "BACKUP-21032026-SAB.fbk";
    // One-digit days and months are padded with zeros: 5 January 2027, a Tuesday, gives
    // 05012027-TER.
    QTest::newRow("dia e mês de um dígito") << QDate(2027, 1, 5) << "/d/x.FDB"
                                            << "BACKUP-05012027-TER.fbk";
    QTest::newRow(".fdb minúsculo") << QDate(2026, 3, 17) << "/d/bddados.fdb"
                                    << "BACKUP-17032026-TER.fbk";
    // The ending counts even without a dot before it: the last three letters are FDB, so the
    // backup is an .fbk.
    QTest::newRow("xFDB sem ponto") << QDate(2026, 3, 17) << "/d/bancoxFDB"
                                    << "BACKUP-17032026-TER.fbk";
    QTest::newRow("servidor") << QDate(2026, 3, 17) << "localhost:/d/BDDADOS.FDB"
                              << "BACKUP-17032026-TER.fbk";
    // Whatever does not end in fdb gets .gbk, in either case, including the .ib of the last row.
    QTest::newRow(".gdb") << QDate(2026, 3, 17) << "/d/antigo.gdb"
                          << "BACKUP-17032026-TER.gbk";
    QTest::newRow(".GDB") << QDate(2026, 3, 17) << "/d/ANTIGO.GDB"
                          << "BACKUP-17032026-TER.gbk";
    QTest::newRow(".ib") << QDate(2026, 3, 17) << "/d/outro.ib"
                         << "BACKUP-17032026-TER.gbk";
}

void tst_nomes::nomeDoBackup()
{
    QFETCH(QDate, dia);
    QFETCH(QString, banco);
    QFETCH(QString, nome);
    QCOMPARE(nomeArquivoBackup(dia, banco), nome);
}

// The reverse choice: .fbk in any mix of case restores to an FDB file, and any other name tested
// here, even .bak, restores to a GDB file. The base name is fixed and owes nothing to the backup's
// own.
void tst_nomes::bancoRestaurado_data()
{
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("banco");
    QTest::newRow(".fbk") << "/b/BACKUP-17032026-TER.fbk"
                          << "BDDADOS.FDB";
    QTest::newRow(".FBK") << "/b/X.FBK"
                          << "BDDADOS.FDB";
    QTest::newRow(".Fbk") << "/b/X.Fbk"
                          << "BDDADOS.FDB";
    QTest::newRow(".gbk") << "/b/X.gbk"
                          << "BDDADOS.GDB";
    QTest::newRow(".GBK") << "/b/X.GBK"
                          << "BDDADOS.GDB";
    QTest::newRow("outro nome") << "/b/copia.bak"
                                << "BDDADOS.GDB";
}

void tst_nomes::bancoRestaurado()
{
    QFETCH(QString, backup);
    QFETCH(QString, banco);
    QCOMPARE(nomeBancoRestaurado(backup), banco);
    // The name for the replaced database swaps the extension for .old, so the FDB and GDB forms
    // both end up as the same BDDADOS.old.
    QCOMPARE(nomeAntigo(QStringLiteral("/p/") + banco), QStringLiteral("/p/BDDADOS.old"));
}

// Asking for more characters than the text has returns all of it. The weekday comes from a text in
// day/month/year order, and a text that is no date gives an empty result instead of an error.
void tst_nomes::ultimosCaracteres()
{
    QCOMPARE(UltimosCaracteres(3, QStringLiteral("BDDADOS.FDB")), QStringLiteral("FDB"));
    QCOMPARE(UltimosCaracteres(3, QStringLiteral("ab")), QStringLiteral("ab"));
    QCOMPARE(DiaDaSemana(QStringLiteral("20/03/2026")), QStringLiteral("SEX"));
    QCOMPARE(DiaDaSemana(QStringLiteral("não é data")), QString());
}

// Separates a bare path, which is opened by the embedded engine through "service_mgr", from a
// server followed by a colon and a path. The server part, with its port if there is one, goes in
// front of the service manager's name.
void tst_nomes::localDoBanco_data()
{
    QTest::addColumn<QString>("configurado");
    QTest::addColumn<QString>("serviceManager");
    QTest::addColumn<QString>("caminho");
    QTest::newRow("caminho: motor embutido") << "/dados/BDDADOS.FDB"
                                             << "service_mgr"
                                             << "/dados/BDDADOS.FDB";
    // A colon alone does not make a server: here it is part of a file name, and the whole text
    // must remain the path.
    QTest::newRow("caminho com dois-pontos") << "/dados/a:b.fdb"
                                             << "service_mgr"
                                             << "/dados/a:b.fdb";
    QTest::newRow("relativo") << "./BDDADOS.FDB"
                              << "service_mgr"
                              << "./BDDADOS.FDB";
    QTest::newRow("servidor") << "localhost:/dados/BDDADOS.FDB"
                              << "localhost:service_mgr"
                              << "/dados/BDDADOS.FDB";
    QTest::newRow("servidor e porta") << "localhost/3051:/d/x.fdb"
                                      << "localhost/3051:service_mgr"
                                      << "/d/x.fdb";
}

void tst_nomes::localDoBanco()
{
    QFETCH(QString, configurado);
    const LocalBanco local = LocalBanco::de(configurado);
    QTEST(local.nomeServiceManager(), "serviceManager");
    QTEST(local.caminho, "caminho");
    // Putting the parts together again must give exactly the configured text, for local and server
    // forms alike.
    QCOMPARE(local.nomeConexao(), configurado);
}

// The rows are judged against 20 March 2026 at 15:30, set in limpeza. Age runs up to the start of
// that day, not to 15:30, and a file goes only when its age is greater than the limit.
void tst_nomes::limpeza_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QDateTime>("criado");
    QTest::addColumn<bool>("apagado");
    const QDateTime dia14 = QDateTime(QDate(2026, 3, 14), QTime(23, 59));
    const QDateTime dia15 = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    // From 14 March 23:59 to 20 March 00:00 is 5 days and 1 minute, about 5.0007, which is just
    // over 5. From 15 March 00:00 it is exactly 5, so the next row's file stays.
    QTest::newRow("idade 5,0007 com 5 dias: vai") << 5 << "a.fbk" << dia14 << true;
    QTest::newRow("idade 5,0 com 5 dias: fica") << 5 << "a.fbk" << dia15 << false;
    QTest::newRow(".gbk como .fbk") << 5 << "a.gbk" << dia14 << true;
    QTest::newRow("extensão maiúscula") << 5 << "A.FBK" << dia14 << true;
    QTest::newRow("outro arquivo nunca") << 5 << "a.fdb" << dia14 << false;
    // From 12 March 10:00 to midnight of the 20th is 7 days and 14 hours, more than 7.
    QTest::newRow("7 dias, oito dias atrás às 10h: vai")
        << 7 << "a.fbk" << QDateTime(QDate(2026, 3, 12), QTime(10, 0)) << true;
    // Here it is 6 days and 14 hours, so the file stays. Counting up to 15:30 would give over 7
    // days and delete it.
    QTest::newRow("7 dias, sete dias atrás: fica")
        << 7 << "a.fbk" << QDateTime(QDate(2026, 3, 13), QTime(10, 0)) << false;
    // An invalid date becomes "no date" in limpeza's source function, and a file of unknown age
    // must be kept.
    QTest::newRow("data de criação ilegível: fica") << 5 << "a.fbk" << QDateTime() << false;
}

void tst_nomes::limpeza()
{
    QFETCH(int, dias);
    QFETCH(QString, arquivo);
    QFETCH(QDateTime, criado);
    QFETCH(bool, apagado);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(arquivo);
    BancoTeste::escreve(caminho, "backup");
    // Stands in for the real lookup of creation dates. It answers only for the row's own file and
    // only with a valid date. The return type is spelled out because the two returns have
    // different types, which a lambda cannot deduce.
    auto fonte = [&](const QString& nome) -> std::optional<QDateTime> {
        if (QFileInfo(nome).fileName() == arquivo && criado.isValid())
            return criado;
        return std::nullopt;
    };
    const QDateTime agora(QDate(2026, 3, 20), QTime(15, 30));
    apagaBackupsAntigos(pasta.path(), dias, agora, fonte);
    QCOMPARE(!QFileInfo::exists(caminho), apagado);
}

// The source calls every file more than twenty years old, so the XML file can survive only because
// of its extension. The result must be empty, as nothing was deleted.
void tst_nomes::limpezaSemBackups()
{
    QTemporaryDir pasta;
    BancoTeste::escreve(pasta.filePath("nota.xml"), "x");
    const auto antigo = [](const QString&) -> std::optional<QDateTime> {
        return QDateTime(QDate(2000, 1, 1), QTime());
    };
    QVERIFY(apagaBackupsAntigos(pasta.path(), 5, QDateTime(QDate(2026, 3, 20), QTime(15, 30)), antigo).isEmpty());
    QVERIFY(QFileInfo::exists(pasta.filePath("nota.xml")));
}

// No widget is created in these tests, so a core application without a graphical display is
// enough.
QTEST_GUILESS_MAIN(tst_nomes)
#include "tst_nomes.moc"
