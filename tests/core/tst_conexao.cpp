/*
 * Runs the start-up connection on real files in a fresh working folder, because DATA.INI and
 * caminho.txt are found by relative name. ConectaBanco counts in the caller's variable: after a
 * failed attempt the prompt asks for the server's folder, the answer is written to DATA.INI and
 * the next attempt uses it. A password in clear text is sealed when the file is rewritten, with a
 * key that depends on XDG_CONFIG_HOME. That variable is set once for the whole run, while the
 * current folder changes with each test.
 */
#include "core/ConectaBanco.h"
#include "core/DataIni.h"
#include "core/SenhaSelada.h"
#include "core/Sistema.h"
#include "support/DialogosTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <sys/stat.h>

// The start-up connection: DATA.INI, the path prompt with caminho.txt, the rewrite and the error dialog.
class tst_conexao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void semDataIniSoOErro();
    void segundaTentativaConecta_data();
    void segundaTentativaConecta();
    void tresRespostasErradas();
    void arquivosQueFalham_data();
    void arquivosQueFalham();
    void senhaEmClaroConectadaESelada_data();
    void senhaEmClaroConectadaESelada();
    void senhaSeladaQueNaoAbreENomeada_data();
    void senhaSeladaQueNaoAbreENomeada();

private:
    // Lives as long as the test object, so a password sealed while a data row is built can still
    // be opened in the test itself. m_trabalho, in contrast, is replaced for each test.
    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_trabalho;
    QString m_anterior;
};

namespace {

// The file is closed when f goes out of scope, so the text is on disk before the caller goes on.
// The last line gets a newline too.
void grava(const QString& arquivo, const QStringList& linhas)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((linhas.join('\n') + '\n').toUtf8());
}

// A file that cannot be opened gives the same empty list as an empty file, so check the size or
// use value() before relying on an index. Empty lines are dropped.
QStringList le(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Gives the permission bits without the file type, or -1 if the file cannot be examined, which
// equals no real mode. The expected 0600 means reading and writing for the owner alone.
int modo(const QString& arquivo)
{
    struct stat st {};
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Answers the path prompt by choosing a line of caminho.txt or typing, and records the prompt's text.
DialogosTeste::Resposta respondeCaminho(QStringList* prompts, const QString& texto)
{
    // prompts is held as a pointer, so the caller's list must live until the last prompt is
    // answered. The label is read before the click, which ends the dialog.
    return [prompts, texto](QWidget* d) {
        QCOMPARE(d->objectName(), QStringLiteral("InputCombo"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Falha na conexão com o banco de dados"));
        prompts->append(d->findChild<QLabel*>()->text());
        DialogosTeste::preencheEClica(QStringLiteral("cbValor"), texto, QStringLiteral("btnOK"))(d);
    };
}

} // namespace

// QtTest runs this before any data function, and those already call SelaSenha, so the folder for
// the key has to be in place by now.
void tst_conexao::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_conexao::init()
{
    m_anterior = QDir::currentPath();
    m_trabalho = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(m_trabalho->path());
}

void tst_conexao::cleanup()
{
    // The process leaves the temporary folder before it is deleted, otherwise its current folder
    // would no longer exist.
    QDir::setCurrent(m_anterior);
    m_trabalho.reset();
}

void tst_conexao::semDataIniSoOErro()
{
    grava(QStringLiteral("Config.ini"), {"[CONFIGURACAO]", "telefone_suporte=(11) 5555-0100"});
    DefineArquivoConfig(QDir::current().filePath(QStringLiteral("Config.ini")));
    TDados dados;
    // No TestDatabase is built here, so a bare TDados is put into the global pointer for the main
    // window. It is a local object, hence the pointer is cleared at the end.
    Dados = &dados;
    MensagensTeste msgs;
    DialogosTeste dialogos;
    TFormPrincipal principal;
    // The error has already been shown while the main window was being constructed, so the
    // settings file, needed for the telephone number in the text, can be released.
    DefineArquivoConfig(QString());
    QVERIFY(principal.Encerrado());
    QCOMPARE(msgs.quantas(), 1);
    QCOMPARE(msgs.mostradas().first().titulo, QStringLiteral("Erro"));
    QCOMPARE(msgs.mostradas().first().botoes, int(btOK));
    QCOMPARE(msgs.ultima(), QStringLiteral("Ocorreu um erro na abertura do banco de dados, entre em contato com a "
                                           "VarnelSoftware. (11) 5555-0100"));
    QCOMPARE(dialogos.vistos(), 0); // no prompt, no login
    QVERIFY(!dados.Conexao.aberta());
    Dados = nullptr;
}

void tst_conexao::segundaTentativaConecta_data()
{
    QTest::addColumn<QStringList>("dataIni");
    QTest::newRow("caminho errado, senha em claro")
        << QStringList{"Database=/nao/existe/BDDADOS.FDB", "Password=plovintra", "User_Name=SYSDBA"};
    QTest::newRow("sem linha Database") << QStringList{"Password=plovintra", "User_Name=SYSDBA"};
    // The carriage returns must not end up in the path or the password. This row also has no
    // User_Name, yet the rewritten file must name SYSDBA.
    QTest::newRow("linhas do windows") << QStringList{"Database=/nao/existe/BDDADOS.FDB\r", "Password=plovintra\r"};
}

void tst_conexao::segundaTentativaConecta()
{
    QFETCH(QStringList, dataIni);
    TestDatabase t;
    // The test database comes with its connection open. It is closed so that an open one
    // afterwards is the work of ConectaBanco.
    t.conexao().fecha();
    grava(QStringLiteral("DATA.INI"), dataIni);
    grava(QStringLiteral("caminho.txt"), {"/outro/lugar", t.pasta()});

    QStringList prompts;
    DialogosTeste dialogos;
    dialogos.responde(respondeCaminho(&prompts, t.pasta()));
    int tentativas = 1;
    QVERIFY(ConectaBanco(t.dados(), tentativas));
    QVERIFY(t.conexao().aberta());
    // Attempt 1 fails and raises the counter, the prompt numbered 1 supplies the folder, and
    // attempt 2 connects, so the count ends at 2.
    QCOMPARE(tentativas, 2);
    QCOMPARE(prompts, QStringList{QStringLiteral("Informe o caminho do SERVIDOR 1.ª Tentativa")});

    const QStringList linhas = le(QStringLiteral("DATA.INI"));
    // The rewrite after a prompt yields the full set of entries however few the old file had: the
    // path, five settings, the password and six more, 1 + 5 + 1 + 6 = 13.
    QCOMPARE(linhas.size(), 13);
    // The answer is a folder; the name of the database file is appended to it.
    QCOMPARE(linhas.at(0), QStringLiteral("Database=") + t.pasta() + QStringLiteral("/BDDADOS.FDB"));
    QCOMPARE(linhas.mid(1, 5), (QStringList{"BlobSize=-1", "CommitRetain=False", "DriverName=Interbase",
                                            "ErrorResourceFile=", "LocaleCode=0000"}));
    QVERIFY(linhas.at(6).startsWith(QLatin1String("Password=corvane-sealed:1:")));
    // "Password=" has nine characters, so mid(9) leaves the sealed value with its prefix, the form
    // AbreSenha is given.
    QCOMPARE(AbreSenha(linhas.at(6).mid(9)), QStringLiteral("plovintra"));
    QCOMPARE(linhas.mid(7), (QStringList{"RoleName=RoleName", "ServerCharSet=ISO8859_1", "SQLDialect=3",
                                         "Interbase TransIsolation=ReadCommited", "User_Name=SYSDBA",
                                         "WaitOnLocks=True"}));
    QCOMPARE(modo(QStringLiteral("DATA.INI")), 0600);
    QCOMPARE(LeDataIni().senha, QStringLiteral("plovintra"));
}

void tst_conexao::tresRespostasErradas()
{
    TestDatabase t;
    t.conexao().fecha();
    grava(QStringLiteral("DATA.INI"), {"Database=/nao/existe/BDDADOS.FDB", "Password=segredo"});

    MensagensTeste msgs;
    QStringList prompts;
    DialogosTeste dialogos;
    dialogos.responde(respondeCaminho(&prompts, QStringLiteral("/errado/1")));
    dialogos.responde(respondeCaminho(&prompts, QStringLiteral("/errado/2")));
    dialogos.responde(respondeCaminho(&prompts, QString::fromUtf8("/certo/da/próxima")));
    TFormPrincipal principal;
    QVERIFY(principal.Encerrado());
    // Three failures take the counter to 4, and no fourth prompt follows: the three queued answers
    // suffice, as semResposta() shows.
    QCOMPARE(principal.TentativasConexao, 4);
    QCOMPARE(prompts, (QStringList{QStringLiteral("Informe o caminho do SERVIDOR 1.ª Tentativa"),
                                   QStringLiteral("Informe o caminho do SERVIDOR 2.ª Tentativa"),
                                   QStringLiteral("Informe o caminho do SERVIDOR 3.ª Tentativa")}));
    QCOMPARE(dialogos.semResposta(), 0);
    QCOMPARE(msgs.quantas(), 1);
    QCOMPARE(msgs.mostradas().first().titulo, QStringLiteral("Erro"));
    // The third answer is kept for the next start.
    QCOMPARE(le(QStringLiteral("DATA.INI")).value(0), QString::fromUtf8("Database=/certo/da/próxima/BDDADOS.FDB"));
    QCOMPARE(LeDataIni().senha, QStringLiteral("segredo"));
}

void tst_conexao::arquivosQueFalham_data()
{
    // A folder where the file should be makes it fail even for root.
    QTest::addColumn<QString>("pastaNoLugar");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("prompts");
    // The rewrite goes through DATA.INI.tmp, so a folder of that name stops it and DATA.INI keeps
    // its content. Writing comes after the answer, which gives three prompts here, whereas an
    // unreadable caminho.txt fails before the prompt can be shown, which gives none.
    QTest::newRow("DATA.INI não pode ser regravado") << "DATA.INI.tmp" << "Não foi possível gravar DATA.INI" << 3;
    QTest::newRow("caminho.txt ilegível") << "caminho.txt" << "Não foi possível ler o arquivo caminho.txt" << 0;
}

void tst_conexao::arquivosQueFalham()
{
    QFETCH(QString, pastaNoLugar);
    QFETCH(QString, mensagem);
    QFETCH(int, prompts);
    TestDatabase t;
    t.conexao().fecha();
    const QStringList original{"Database=/nao/existe/BDDADOS.FDB", "Password=segredo"};
    grava(QStringLiteral("DATA.INI"), original);
    // Others may read the file at first, so finding 0600 at the end proves that the mode was
    // changed even though the content was not.
    QFile::setPermissions(QStringLiteral("DATA.INI"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QVERIFY(QDir().mkdir(pastaNoLugar));

    MensagensTeste msgs;
    QStringList vistos;
    DialogosTeste dialogos;
    // Three answers are queued for both rows; the row with the unreadable caminho.txt uses none of
    // them.
    for (int i = 0; i < 3; ++i)
        dialogos.responde(respondeCaminho(&vistos, t.pasta()));
    int tentativas = 1;
    QVERIFY(!ConectaBanco(t.dados(), tentativas));
    QCOMPARE(tentativas, 4);
    QCOMPARE(vistos.size(), prompts);
    QCOMPARE(msgs.quantas(), 3); // each failed attempt says why
    for (const QString& texto : msgs.textos())
        QVERIFY2(texto.startsWith(mensagem), qPrintable(texto));
    QCOMPARE(le(QStringLiteral("DATA.INI")), original);
    // Not written, never connected: its password is still the owner's alone.
    QCOMPARE(modo(QStringLiteral("DATA.INI")), 0600);
}

void tst_conexao::senhaEmClaroConectadaESelada_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("pastaNoLugar");
    QTest::addColumn<bool>("selada");
    QTest::addColumn<int>("mensagens");
    QTest::newRow("em claro: regravada selada") << "plovintra" << "" << true << 0;
    QTest::newRow("já selada: arquivo intocado") << SelaSenha("plovintra") << "" << false << 0;
    QTest::newRow("sem senha: nada a selar") << "" << "" << false << 0;
    // Failing to seal does not prevent the connection: the file keeps its lines and one message
    // tells the user.
    QTest::newRow("não pode ser regravado: conecta e avisa") << "plovintra" << "DATA.INI.tmp" << false << 1;
}

void tst_conexao::senhaEmClaroConectadaESelada()
{
    QFETCH(QString, senha);
    QFETCH(QString, pastaNoLugar);
    QFETCH(bool, selada);
    QFETCH(int, mensagens);
    TestDatabase t;
    t.conexao().fecha();
    const QStringList original{"Database=" + t.pasta() + "/BDDADOS.FDB", "Password=" + senha, "User_Name=SYSDBA"};
    grava(QStringLiteral("DATA.INI"), original);
    QFile::setPermissions(QStringLiteral("DATA.INI"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    if (!pastaNoLugar.isEmpty())
        QVERIFY(QDir().mkdir(pastaNoLugar));

    MensagensTeste msgs;
    DialogosTeste dialogos;
    int tentativas = 1;
    QVERIFY(ConectaBanco(t.dados(), tentativas));
    QCOMPARE(dialogos.vistos(), 0);
    QCOMPARE(msgs.quantas(), mensagens);
    const QStringList linhas = le(QStringLiteral("DATA.INI"));
    if (!selada) {
        QCOMPARE(linhas, original);
        // The mode is compared just for the rows without a message, not for the one whose rewrite
        // is blocked.
        if (mensagens == 0)
            QCOMPARE(modo(QStringLiteral("DATA.INI")), 0600); // only its owner may read it all the same
        return;
    }
    // The file's own lines, the password sealed, and only its owner may read it.
    QCOMPARE(linhas.size(), 3);
    // Sealing alone keeps the three lines and their order, unlike the rewrite after a prompt,
    // which yields 13.
    QCOMPARE(linhas.at(0), original.at(0));
    QVERIFY(linhas.at(1).startsWith(QLatin1String("Password=corvane-sealed:1:")));
    QCOMPARE(linhas.at(2), original.at(2));
    QCOMPARE(modo(QStringLiteral("DATA.INI")), 0600);
    QCOMPARE(LeDataIni().senha, QStringLiteral("plovintra"));
}

void tst_conexao::senhaSeladaQueNaoAbreENomeada_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("motivo");
    // Sealed for another user (or machine): its key is not this one.
    QTemporaryDir outraConfiguracao;
    // The value is sealed while the variable points to another folder, and the variable is put
    // back before the test tries to open it. That folder vanishes when this function returns, but
    // the sealed text stays in the row.
    qputenv("XDG_CONFIG_HOME", outraConfiguracao.path().toUtf8());
    const QString deOutraChave = SelaSenha(QStringLiteral("segredo"));
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    QTest::newRow("de outra chave") << deOutraChave << "A senha do banco em DATA.INI não confere com a chave";
    QTest::newRow("danificada") << "corvane-sealed:1:AAAA"
                                << "A senha do banco em DATA.INI está danificada.";
}

// The database is where DATA.INI says, but the password cannot be opened: the reason is said before the prompt
// for the server's folder, which cannot mend it.
void tst_conexao::senhaSeladaQueNaoAbreENomeada()
{
    QFETCH(QString, senha);
    QFETCH(QString, motivo);
    TestDatabase t;
    t.conexao().fecha();
    const QStringList original{"Database=" + t.pasta() + "/BDDADOS.FDB", "Password=" + senha};
    grava(QStringLiteral("DATA.INI"), original);

    MensagensTeste msgs;
    QList<QStringList> ditosAntesDoPrompt;
    DialogosTeste dialogos;
    // The messages are copied at the moment the prompt opens, because a look at msgs afterwards
    // could not tell which came first. The prompt is then closed without an answer.
    dialogos.responde([&](QWidget* d) {
        ditosAntesDoPrompt << msgs.textos();
        d->close();
    });
    // Starting at 3 leaves one attempt, so exactly one prompt is expected.
    int tentativas = 3;
    QVERIFY(!ConectaBanco(t.dados(), tentativas));
    QCOMPARE(ditosAntesDoPrompt.size(), 1);
    QCOMPARE(ditosAntesDoPrompt.first().size(), 1);
    QVERIFY2(ditosAntesDoPrompt.first().first().startsWith(motivo), qPrintable(ditosAntesDoPrompt.first().first()));
    QCOMPARE(int(msgs.mostradas().first().tipo), int(TipoMensagem::Erro));
    // The sealed value is written back as it was found.
    QCOMPARE(le(QStringLiteral("DATA.INI")).value(6), "Password=" + senha);
}

QTEST_MAIN(tst_conexao)
#include "tst_conexao.moc"
