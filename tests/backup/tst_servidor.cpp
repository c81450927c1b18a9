#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "UFrmBackup.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <ibase.h>
#include <unistd.h>

// Backup and restore through the Firebird server on localhost (CI starts it; see scripts/fbserver.sh).
class tst_servidor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void backupERestauracaoPeloServidor();
    void senhaRecusadaPeloServidor();
    void restauracaoRecusadaComBancoEmUsoNoServidor();

private:
    QString programa() const { return m_pasta->filePath("programa"); }
    QString bancoLocal() const { return m_pasta->filePath("dados.fdb"); }
    QString bancoNoServidor() const { return m_servidor + ':' + bancoLocal(); }
    void configura();

    QString m_servidor;
    QString m_senha;
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<QTemporaryDir> m_trabalho;
    QString m_pastaAnterior;
};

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
    QFile::setPermissions(m_pasta->path(), todos);
    QFile::setPermissions(programa(), todos);
    m_trabalho = std::make_unique<QTemporaryDir>();
    m_pastaAnterior = QDir::currentPath();
    QDir::setCurrent(m_trabalho->path());
}

void tst_servidor::cleanup()
{
    QDir::setCurrent(m_pastaAnterior);
    m_trabalho.reset();
    m_pasta.reset();
}

void tst_servidor::configura()
{
    const QString ini = QDir(programa()).filePath("Config.ini");
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", bancoNoServidor());
    ArquivoIni::grava(ini, "BACKUP_BANCO", "backup", m_pasta->filePath("copias"));
}

void tst_servidor::backupERestauracaoPeloServidor()
{
    BancoTeste::criaComDados(bancoNoServidor(), m_senha);
    if (QTest::currentTestFailed())
        return;
    const QString original = BancoTeste::linhas(bancoNoServidor(), m_senha);
    QVERIFY2(original.contains("Oficina São João"), qPrintable(original));
    BancoTeste::escreve(QDir(m_trabalho->path()).filePath("DATA.INI"),
                        ("Database=" + bancoNoServidor() + "\nPassword=" + m_senha + "\n").toUtf8());
    configura();

    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(programa());
    const QDateTime hoje(QDate(2026, 3, 20), QTime(9, 0));
    janela.defineRelogio([hoje] { return hoje; });
    janela.show();
    QTest::mouseClick(janela.findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    const QString log = janela.findChild<QPlainTextEdit*>("mmAvisos")->toPlainText();
    QVERIFY2(mensagens.vistas.isEmpty(), qPrintable(mensagens.textos().join('\n')));
    QVERIFY2(log.contains("gbak:"), qPrintable(log));
    QVERIFY(!log.contains(m_senha) || m_senha.isEmpty());
    const QString noPrograma = QDir(programa()).filePath("BACKUP-20032026-SEX.fbk");
    const QString naCopia = m_pasta->filePath("copias/BACKUP-20032026-SEX.fbk");
    QVERIFY(QFileInfo(noPrograma).size() > 0);
    QCOMPARE(BancoTeste::conteudo(naCopia), BancoTeste::conteudo(noPrograma));
    QVERIFY(!(QFile::permissions(naCopia) & (QFile::ReadOther | QFile::ReadGroup)));

    // The server wrote the file under its own user; it ends as the tool's own, for its owner only.
    QCOMPARE(QFileInfo(noPrograma).ownerId(), geteuid());
    QCOMPARE(QFileInfo(naCopia).ownerId(), geteuid());
    const auto soDono = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QCOMPARE(QFile::permissions(noPrograma), soDono);

    // The tool hands its own file to the server, which could not read it; the restore replaces the database
    // the backup came from, after a change made since.
    BancoTeste::isql(bancoNoServidor(), "INSERT INTO BKP_TESTE VALUES (4, 'Depois do backup', 1, NULL);\nCOMMIT;\n",
                     m_senha);
    janela.findChild<QTabWidget*>("pgcPaginas")->setCurrentIndex(1);
    janela.defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(naCopia); });
    QTest::mouseClick(janela.findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QCOMPARE(mensagens.textos(), QStringList{"Restauração realizada com sucesso...!"});
    QCOMPARE(BancoTeste::linhas(bancoNoServidor(), m_senha), original);
    QVERIFY(QFileInfo::exists(m_pasta->filePath("dados.old")));
}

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

void tst_servidor::restauracaoRecusadaComBancoEmUsoNoServidor()
{
    const QString atual = bancoLocal();
    BancoTeste::criaComDados(m_servidor + ':' + atual, m_senha);
    if (QTest::currentTestFailed())
        return;
    const QString antes = BancoTeste::linhas(m_servidor + ':' + atual, m_senha);
    const QString arquivo = m_pasta->filePath("copias/copia.fbk");
    BancoTeste::escreve(QDir(m_trabalho->path()).filePath("DATA.INI"), ("Password=" + m_senha + "\n").toUtf8());
    configura();

    // A workstation connected through the server.
    std::string dpb{char(isc_dpb_version1), char(isc_dpb_user_name), 6};
    dpb += "SYSDBA";
    const QByteArray senha = m_senha.toUtf8();
    dpb += char(isc_dpb_password);
    dpb += char(senha.size());
    dpb += senha.toStdString();
    const QByteArray nome = (m_servidor + ':' + atual).toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle estacao = 0;
    isc_attach_database(status, 0, nome.constData(), &estacao, short(dpb.size()), dpb.data());
    QVERIFY(estacao != 0);

    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(programa());
    janela.show();
    janela.defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(arquivo); });
    QTest::mouseClick(janela.findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    isc_detach_database(status, &estacao);
    QCOMPARE(mensagens.erros().size(), 1);
    QVERIFY2(mensagens.erros().first().contains("em uso"), qPrintable(mensagens.erros().first()));
    QVERIFY(!QFileInfo::exists(m_pasta->filePath("dados.old")));
    QCOMPARE(BancoTeste::linhas(m_servidor + ':' + atual, m_senha), antes);
}

QTEST_MAIN(tst_servidor)
#include "tst_servidor.moc"
