#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "UFrmBackup.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <ibase.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's installer in a process of its own, in `pasta`, answered by the environment as scripts do;
// its output, and whether it ended well.
bool instala(const QString& pasta, const QList<QPair<QString, QString>>& respostas, QString* saida)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"CORVANE_DATABASE", "CORVANE_DB_PASSWORD", "CORVANE_EMPRESA", "CORVANE_ADMIN_USER",
                          "CORVANE_ADMIN_PASSWORD"})
        ambiente.remove(QLatin1String(v));
    for (const auto& r : respostas)
        ambiente.insert(r.first, r.second);
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(CORVANE_INSTALA), {});
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        p.kill();
    *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The user's configuration folder, where the key that seals DATA.INI's password lives, for one test.
class ConfiguracaoDoUsuario
{
public:
    ConfiguracaoDoUsuario() : m_anterior(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_pasta.path().toUtf8());
    }
    ~ConfiguracaoDoUsuario() { qputenv("XDG_CONFIG_HOME", m_anterior); }

private:
    QTemporaryDir m_pasta;
    QByteArray m_anterior;
};

} // namespace

// Read and write for the owner alone, as the tool leaves a backup.
const QFile::Permissions soDono = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// Backup and restore through the Firebird server on localhost (CI starts it; see scripts/fbserver.sh).
class tst_servidor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void backupERestauracaoPeloServidor();
    void backupComoOutroUsuario_data();
    void backupComoOutroUsuario();
    void senhaRecusadaPeloServidor();
    void restauracaoRecusadaComBancoEmUsoNoServidor();
    void instalacaoEmbutidaVaiParaOServidor();

private:
    QString programa() const { return m_pasta->filePath("programa"); }
    QString bancoLocal() const { return m_pasta->filePath("dados.fdb"); }
    // Joins server and path with a colon. The path is resolved by the server, so these tests need
    // the server to see the same file system as they do.
    QString bancoNoServidor() const { return m_servidor + ':' + bancoLocal(); }
    void configura();
    // DATA.INI naming the database on the server, with the server's password.
    void escreveDataIni(const QString& arquivo) const;

    QString m_servidor;
    QString m_senha;
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<QTemporaryDir> m_trabalho;
    QString m_pastaAnterior;
};

// A skip here skips the whole class. The password may be empty; the tests that depend on one take
// that into account.
void tst_servidor::initTestCase()
{
    m_servidor = qEnvironmentVariable("CORVANE_TEST_SERVER");
    if (m_servidor.isEmpty())
        QSKIP("CORVANE_TEST_SERVER not set: no Firebird server for this test");
    m_senha = qEnvironmentVariable("CORVANE_TEST_SERVER_PASSWORD");
}

void tst_servidor::init()
{
    // The server runs as its own user: everything it reads or writes lives in a folder open to it.
    m_pasta = std::make_unique<QTemporaryDir>(qEnvironmentVariable("CORVANE_TEST_SERVER_DIR") + "/backup-XXXXXX");
    QVERIFY(m_pasta->isValid());
    QDir(m_pasta->path()).mkpath("programa");
    QDir(m_pasta->path()).mkpath("copias");
    const auto todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                       QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // QTemporaryDir creates its folder for the owner alone, which would shut out the server's
    // user.
    QFile::setPermissions(m_pasta->path(), todos);
    // The server itself writes the backup here, so this folder must be open as well. The folder
    // for copies is not opened, since the tool writes those.
    QFile::setPermissions(programa(), todos);
    m_trabalho = std::make_unique<QTemporaryDir>();
    m_pastaAnterior = QDir::currentPath();
    // DATA.INI is looked for in the working folder first. Moving to an empty one means that a test
    // has exactly the DATA.INI it writes there, or none.
    QDir::setCurrent(m_trabalho->path());
}

// Qt Test calls this after a failed test too. The process leaves the temporary folder before that
// folder is removed.
void tst_servidor::cleanup()
{
    QDir::setCurrent(m_pastaAnterior);
    m_trabalho.reset();
    m_pasta.reset();
}

// Stores only the database and the folder for copies. The automatic run and the deletion of old
// files stay unset, so a test sees just the actions it starts itself.
void tst_servidor::configura()
{
    const QString ini = QDir(programa()).filePath("Config.ini");
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", bancoNoServidor());
    ArquivoIni::grava(ini, "BACKUP_BANCO", "backup", m_pasta->filePath("copias"));
}

void tst_servidor::escreveDataIni(const QString& arquivo) const
{
    BancoTeste::escreve(arquivo, ("Database=" + bancoNoServidor() + "\nPassword=" + m_senha + "\n").toUtf8());
}

// Goes full circle: create a database, back it up, change it, restore the backup, and expect the
// rows to be as they were before the change.
void tst_servidor::backupERestauracaoPeloServidor()
{
    BancoTeste::criaComDados(bancoNoServidor(), m_senha);
    // A failed check inside a helper ends only the helper, so the caller has to ask whether the
    // test has already failed before it goes on.
    if (QTest::currentTestFailed())
        return;
    const QString original = BancoTeste::linhas(bancoNoServidor(), m_senha);
    // Makes sure that the reference text holds real, accented data; otherwise two empty results
    // would pass for a successful restore.
    QVERIFY2(original.contains("Oficina São João"), qPrintable(original));
    escreveDataIni(QDir(m_trabalho->path()).filePath("DATA.INI"));
    configura();

    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(programa());
    const QDateTime hoje(QDate(2026, 3, 20), QTime(9, 0));
    // Fixes the clock at Friday 20 March 2026, which makes the expected file name
    // BACKUP-20032026-SEX.fbk predictable.
    janela.defineRelogio([hoje] { return hoje; });
    janela.show();
    QTest::mouseClick(janela.findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    const QString log = janela.findChild<QPlainTextEdit*>("mmAvisos")->toPlainText();
    QVERIFY2(mensagens.vistas.isEmpty(), qPrintable(mensagens.textos().join('\n')));
    QVERIFY2(log.contains("gbak:"), qPrintable(log));
    // The log must not reveal the password. An empty password has to be let through, because any
    // text contains the empty string.
    QVERIFY(!log.contains(m_senha) || m_senha.isEmpty());
    const QString noPrograma = QDir(programa()).filePath("BACKUP-20032026-SEX.fbk");
    const QString naCopia = m_pasta->filePath("copias/BACKUP-20032026-SEX.fbk");
    QVERIFY(QFileInfo(noPrograma).size() > 0);
    QCOMPARE(BancoTeste::conteudo(naCopia), BancoTeste::conteudo(noPrograma));
    QVERIFY(!(QFile::permissions(naCopia) & (QFile::ReadOther | QFile::ReadGroup)));

    // The server wrote the file under its own user; it ends as the tool's own, for its owner only.
    QCOMPARE(QFileInfo(noPrograma).ownerId(), geteuid());
    QCOMPARE(QFileInfo(naCopia).ownerId(), geteuid());
    QCOMPARE(QFile::permissions(noPrograma), soDono);

    // The tool hands its own file to the server, which could not read it; the restore replaces the database
    // the backup came from, after a change made since.
    BancoTeste::isql(bancoNoServidor(), "INSERT INTO BKP_TESTE VALUES (4, 'Depois do backup', 1, NULL);\nCOMMIT;\n",
                     m_senha);
    janela.findChild<QTabWidget*>("pgcPaginas")->setCurrentIndex(1);
    // Replaces the file dialog with a fixed answer, the copy made above, so that nothing waits for
    // a user.
    janela.defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(naCopia); });
    QTest::mouseClick(janela.findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QCOMPARE(mensagens.textos(), QStringList{"Restauração realizada com sucesso...!"});
    // Row 4 was added after the backup, so this comparison holds only if the restore really
    // replaced the database. The former one must remain beside it as dados.old.
    QCOMPARE(BancoTeste::linhas(bancoNoServidor(), m_senha), original);
    QVERIFY(QFileInfo::exists(m_pasta->filePath("dados.old")));
}

void tst_servidor::backupComoOutroUsuario_data()
{
    QTest::addColumn<bool>("pastaDoUsuario");
    QTest::newRow("instalação do usuário") << true;
    QTest::newRow("instalação numa pasta que o usuário não controla") << false;
}

// The tool run by an ordinary user, the server writing as its own: the day's backup ends as the user's file for
// the user alone, or the log says that it could not.
void tst_servidor::backupComoOutroUsuario()
{
    QFETCH(bool, pastaDoUsuario);
    // Changing file owners and starting a program as another user both need root, so the test is
    // skipped for anyone else.
    if (geteuid() != 0)
        QSKIP("runs the tool as another user, which takes root");
    const passwd* outro = getpwnam("nobody");
    if (!outro || QStandardPaths::findExecutable("runuser").isEmpty())
        QSKIP("no user nobody or no runuser on this machine");
    BancoTeste::criaComDados(bancoNoServidor(), m_senha);
    if (QTest::currentTestFailed())
        return;

    // The server must write into the installation's folder; the user owns it, or (the second case) a sticky
    // folder of root's where the user may not replace the server's file.
    const QString instalacao = m_pasta->filePath("instalacao");
    const QString copias = m_pasta->filePath("copias-do-usuario");
    QDir().mkpath(instalacao);
    QDir().mkpath(copias);
    // Hands a path to the other user with the given mode. A failed check leaves only the lambda;
    // the test carries on but is already marked as failed.
    auto doUsuario = [&](const QString& caminho, mode_t modo) {
        QCOMPARE(chown(QFile::encodeName(caminho).constData(), outro->pw_uid, outro->pw_gid), 0);
        QCOMPARE(chmod(QFile::encodeName(caminho).constData(), modo), 0);
    };
    if (pastaDoUsuario)
        doUsuario(instalacao, 0777);
    else
        QCOMPARE(chmod(QFile::encodeName(instalacao).constData(), 01777), 0);
    // Mode 0700 keeps the server out of this folder, so the copy has to be written by the tool
    // itself.
    doUsuario(copias, 0700);
    const QString dataIni = QDir(instalacao).filePath("DATA.INI");
    escreveDataIni(dataIni);
    // The file was created by root. With mode 0600 the tool can read it only once the other user
    // owns it, and the same goes for Config.ini below.
    doUsuario(dataIni, 0600);
    const QString ini = QDir(instalacao).filePath("Config.ini");
    // Writes the same two keys as configura, which cannot be used because it targets the folder
    // given by programa().
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", bancoNoServidor());
    ArquivoIni::grava(ini, "BACKUP_BANCO", "backup", copias);
    doUsuario(ini, 0600);

    QProcess ferramenta;
    ferramenta.setWorkingDirectory(instalacao);
    // Joins error output to normal output, so the checks below find the log lines whichever stream
    // carries them.
    ferramenta.setProcessChannelMode(QProcess::MergedChannels);
    ferramenta.start("runuser", {"-u", "nobody", "--", BACKUP_EXECUTA});
    QVERIFY(ferramenta.waitForStarted());
    // Allows the tool two minutes before it is stopped.
    if (!ferramenta.waitForFinished(120000))
        ferramenta.kill();
    const QString saida = QString::fromUtf8(ferramenta.readAll());
    QVERIFY2(ferramenta.exitStatus() == QProcess::NormalExit && ferramenta.exitCode() == 0, qPrintable(saida));
    QVERIFY2(saida.contains("gbak:"), qPrintable(saida));

    // The separate program uses the real clock, so the name is found by pattern, and exactly one
    // backup must exist.
    const QStringList doDia = QDir(instalacao).entryList({"BACKUP-*.fbk"}, QDir::Files);
    QCOMPARE(doDia.size(), 1);
    const QString naInstalacao = QDir(instalacao).filePath(doDia.first());
    const QString naCopia = QDir(copias).filePath(doDia.first());
    QCOMPARE(QFileInfo(naCopia).ownerId(), uint(outro->pw_uid));
    QCOMPARE(QFile::permissions(naCopia), soDono);
    // This notice decides between the two cases. In the user's own folder it must be absent, the
    // file must end as the user's and no ".copia" file may remain; in the sticky folder it must
    // appear and the file keeps its other owner.
    const bool avisou = saida.contains("Não foi possível restringir o acesso ao arquivo de backup");
    if (pastaDoUsuario) {
        QVERIFY2(!avisou, qPrintable(saida));
        QCOMPARE(QFileInfo(naInstalacao).ownerId(), uint(outro->pw_uid));
        QCOMPARE(QFile::permissions(naInstalacao), soDono);
        QVERIFY(!QFileInfo::exists(naInstalacao + ".copia"));
    } else {
        QVERIFY2(avisou, qPrintable(saida));
        QVERIFY(QFileInfo(naInstalacao).ownerId() != uint(outro->pw_uid));
    }
    // Both cases must leave a full copy, even when the first file's access could not be
    // restricted.
    QCOMPARE(BancoTeste::conteudo(naCopia), BancoTeste::conteudo(naInstalacao));
}

// Without a DATA.INI the tool has no password to offer. The refusal must give one error box and a
// log that says where the password should have come from, and the run must not count as done.
void tst_servidor::senhaRecusadaPeloServidor()
{
    if (m_senha.isEmpty())
        QSKIP("the server takes an empty password");
    BancoTeste::criaComDados(bancoNoServidor(), m_senha);
    if (QTest::currentTestFailed())
        return;
    configura(); // no DATA.INI: an empty password
    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(programa());
    janela.show();
    QTest::mouseClick(janela.findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QCOMPARE(mensagens.erros().size(), 1);
    QCOMPARE(janela.findChild<QPlainTextEdit*>("mmAvisos")->toPlainText(),
             QStringLiteral("A senha do banco de dados não pôde ser lida da configuração (DATA.INI)."));
    QVERIFY(!janela.processado());
}

// A restore must be refused while someone is connected, leaving the database and its name
// untouched.
void tst_servidor::restauracaoRecusadaComBancoEmUsoNoServidor()
{
    const QString atual = bancoLocal();
    BancoTeste::criaComDados(m_servidor + ':' + atual, m_senha);
    if (QTest::currentTestFailed())
        return;
    const QString antes = BancoTeste::linhas(m_servidor + ':' + atual, m_senha);
    // Nothing is ever written at this path, so the expected answer "em uso" has to come before the
    // tool needs the backup's contents.
    const QString arquivo = m_pasta->filePath("copias/copia.fbk");
    BancoTeste::escreve(QDir(m_trabalho->path()).filePath("DATA.INI"), ("Password=" + m_senha + "\n").toUtf8());
    configura();

    // A workstation connected through the server.
    std::string dpb{char(isc_dpb_version1), char(isc_dpb_user_name), 6};
    // In the parameter block each item is a type byte, a length byte and the value. The 6 placed
    // just before is the length of this name.
    dpb += "SYSDBA";
    const QByteArray senha = m_senha.toUtf8();
    dpb += char(isc_dpb_password);
    // The length is a single byte and counts the UTF-8 bytes, not the characters, so the password
    // may take at most 255.
    dpb += char(senha.size());
    dpb += senha.toStdString();
    const QByteArray nome = (m_servidor + ':' + atual).toUtf8();
    ISC_STATUS_ARRAY status;
    // The Firebird client expects the handle to be zero before attaching and fills it on success,
    // which is what the check after the call relies on.
    isc_db_handle estacao = 0;
    // A length of zero tells the client that the database name ends with a NUL.
    isc_attach_database(status, 0, nome.constData(), &estacao, short(dpb.size()), dpb.data());
    QVERIFY(estacao != 0);

    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(programa());
    janela.show();
    janela.defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(arquivo); });
    QTest::mouseClick(janela.findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    // The connection has to last through the click, since it is what makes the restore fail. It is
    // closed before the checks, so a failed one does not leave it open.
    isc_detach_database(status, &estacao);
    QCOMPARE(mensagens.erros().size(), 1);
    QVERIFY2(mensagens.erros().first().contains("em uso"), qPrintable(mensagens.erros().first()));
    // A missing dados.old shows that the refusal came before the current database was moved aside.
    QVERIFY(!QFileInfo::exists(m_pasta->filePath("dados.old")));
    QCOMPARE(BancoTeste::linhas(m_servidor + ':' + atual, m_senha), antes);
}

// A workshop that began on one machine moves onto the server: the embedded installation's backup, restored
// through the tool into the server's folder, holds every row, and a workstation then joins it as it is.
void tst_servidor::instalacaoEmbutidaVaiParaOServidor()
{
    const ConfiguracaoDoUsuario configuracao;
    const QString embutida = m_pasta->filePath("embutida");
    QVERIFY(QDir().mkpath(embutida));
    const QString arquivoEmbutido = QDir(embutida).filePath("BDDADOS.FDB");
    QString saida;
    QVERIFY2(instala(embutida,
                     {{"CORVANE_DB_PASSWORD", ""},
                      {"CORVANE_EMPRESA", "Oficina São João"},
                      {"CORVANE_ADMIN_USER", "gerente"},
                      {"CORVANE_ADMIN_PASSWORD", "abc123"}},
                     &saida),
             qPrintable(saida));
    const QString inclusoes = BancoTeste::isql(
        arquivoEmbutido,
        "INSERT INTO CLIENTES (CODIGO, NOME) VALUES (1, 'JOSÉ DA CONCEIÇÃO');\n"
        "INSERT INTO VEICULOS (CHAVE, PLACA, CLIENTE) VALUES (1, 'ABC1234', 1);\n"
        "INSERT INTO ORDESERV (NUMOS, CLIENTE, ID_VEICULO, VEICULO, FECHADO, FINALIZADO, TOTAL) "
        "VALUES (1, 1, 1, 'ABC1234', 'S', 'S', 80.5);\n"
        "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, DESCPRODUTO, QUANT, VALOR, TOTAL) "
        "VALUES (1, 1, 'S', 'ALINHAMENTO', 1, 80.5, 80.5);\n"
        "INSERT INTO CAIXA (CODIGO, DESCRICAO, DATA, CREDITO) VALUES (1, 'O.S. 1', '2026-03-20', 80.5);\n"
        "COMMIT;\n");
    QVERIFY2(inclusoes.trimmed().isEmpty(), qPrintable(inclusoes));
    const QString antes = BancoTeste::linhas(arquivoEmbutido);
    QVERIFY2(antes.contains("JOSÉ DA CONCEIÇÃO") && antes.contains("Oficina São João"), qPrintable(antes));

    // The installation takes the server's password: the installer finds its database and writes DATA.INI alone.
    QVERIFY(QFile::rename(QDir(embutida).filePath("DATA.INI"), QDir(embutida).filePath("DATA.INI.embutido")));
    QVERIFY2(instala(embutida, {{"CORVANE_DB_PASSWORD", m_senha}}, &saida), qPrintable(saida));
    QVERIFY2(saida.contains("Banco existente mantido"), qPrintable(saida));

    // The day's backup of the embedded database, then "Caminho do Banco de Dados" typed as the server's database
    // and the backup restored into it.
    const QString ini = QDir(embutida).filePath("Config.ini");
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", arquivoEmbutido);
    ArquivoIni::grava(ini, "BACKUP_BANCO", "backup", m_pasta->filePath("copias"));
    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(embutida);
    const QDateTime hoje(QDate(2026, 3, 20), QTime(18, 0));
    janela.defineRelogio([hoje] { return hoje; });
    janela.show();
    QTest::mouseClick(janela.findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QVERIFY2(mensagens.vistas.isEmpty(), qPrintable(mensagens.textos().join('\n')));
    const QString copia = m_pasta->filePath("copias/BACKUP-20032026-SEX.fbk");
    QVERIFY(QFileInfo(copia).size() > 0);
    const QString noServidor = m_servidor + ':' + m_pasta->filePath("BDDADOS.FDB");
    janela.findChild<QTabWidget*>("pgcPaginas")->setCurrentIndex(2);
    janela.findChild<QLineEdit*>("txtCaminhoBanco")->setText(noServidor);
    janela.findChild<QTabWidget*>("pgcPaginas")->setCurrentIndex(1);
    janela.defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(copia); });
    QTest::mouseClick(janela.findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QCOMPARE(mensagens.textos(), QStringList{"Restauração realizada com sucesso...!"});
    QCOMPARE(BancoTeste::linhas(noServidor, m_senha), antes);

    // A workstation of the server joins the moved database without changing a row.
    QVERIFY2(instala(m_trabalho->path(), {{"CORVANE_DATABASE", noServidor}, {"CORVANE_DB_PASSWORD", m_senha}},
                     &saida),
             qPrintable(saida));
    QVERIFY2(saida.contains("Banco existente mantido"), qPrintable(saida));
    QVERIFY(BancoTeste::conteudo(QDir(m_trabalho->path()).filePath("DATA.INI"))
                .startsWith(("Database=" + noServidor + "\n").toUtf8()));
    QCOMPARE(BancoTeste::linhas(noServidor, m_senha), antes);
}

QTEST_MAIN(tst_servidor)
#include "tst_servidor.moc"
