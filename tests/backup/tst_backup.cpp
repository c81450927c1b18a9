/*
 * Runs the backup window and the Firebird service against real databases in a temporary folder
 * tree, and judges them by the files, rows, log lines and messages they leave. The tests share one
 * pattern: create a database, write Config.ini, open the window, press a button and then look at
 * the results. Config.ini has to be written before the window is opened. Clock, file choice and
 * file creation dates are injected, so the results don't depend on the day or on a file dialog.
 * Two kinds of second user, an attachment of this process and an isql-fb process, stand in for
 * other programs holding the database.
 */
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "Instalacao.h"
#include "ServicoFirebird.h"
#include "UFrmBackup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <arpa/inet.h>
#include <ibase.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The name the tool gives the day's backup under the fixed clock: day, month and year run
// together, then the weekday, TER for Tuesday. It has to change together with dezesseteDeMarco().
const QString nomeDoDia = QStringLiteral("BACKUP-17032026-TER.fbk");

// The window's clock in these tests. With the real date the expected file name and the five-day
// limit of the cleanup would move from one run to the next.
QDateTime dezesseteDeMarco()
{
    return QDateTime(QDate(2026, 3, 17), QTime(10, 0));
}

// One embedded attachment held open, as a workstation would.
class Conexao
{
public:
    // A failed attach raises nothing: the handle is left at 0, so a test has to ask aberta()
    // before it relies on the connection.
    explicit Conexao(const QString& banco)
    {
        const QByteArray nome = banco.toUtf8();
        // The version byte, then one entry made of tag, length and text. The 6 must match the
        // letters that follow it. There is no terminating zero, so sizeof gives exactly the 9
        // bytes to send.
        const char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A'};
        ISC_STATUS_ARRAY status;
        // A name length of 0 tells the client library that the name ends at its zero byte.
        isc_attach_database(status, 0, nome.constData(), &m_handle, sizeof dpb, dpb);
        // The status vector reports an error when it starts with 1 and a code other than zero
        // follows.
        if (status[0] == 1 && status[1])
            m_handle = 0;
    }
    // The attachment lasts as long as the object, so the scope it is declared in decides how long
    // the database counts as in use.
    ~Conexao()
    {
        ISC_STATUS_ARRAY status;
        if (m_handle)
            isc_detach_database(status, &m_handle);
    }
    bool aberta() const { return m_handle != 0; }

private:
    isc_db_handle m_handle = 0;
};

// isql-fb holding the database open, as another program of this machine: with the installation's engine
// (FIREBIRD as the tests run), which shares it, or with the system's, which keeps it for itself.
void abreComIsql(QProcess& isql, const QString& banco, bool modoDaInstalacao)
{
    // Starts from the test's own environment, so that the two modes differ in the FIREBIRD
    // variable alone.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!modoDaInstalacao)
        ambiente.remove(QStringLiteral("FIREBIRD"));
    isql.setProcessEnvironment(ambiente);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // The path goes as an argument of its own, with no shell between, so blanks in it need no
    // quoting.
    isql.start("isql-fb", {"-q", banco});
    // A failed check here leaves this helper but not the test that called it, so callers look at
    // QTest::currentTestFailed() afterwards.
    QVERIFY(isql.waitForStarted());
    // Standard input stays open after this statement, which keeps isql waiting with the database
    // attached. The caller ends it with closeWriteChannel() and waitForFinished().
    isql.write("SELECT 1 FROM RDB$DATABASE;\n");
    // isql holds its output back while it reads a pipe: wait until it has the file open.
    auto abriu = [&] {
        // Linux lists a process's open files here as links to their real paths. The comparison is
        // by text, so the database path must be absolute and free of symbolic links.
        const QString fds = QStringLiteral("/proc/%1/fd").arg(isql.processId());
        for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == banco)
                return true;
        return false;
    };
    // The process may need a while to load its engine, so the check is repeated for up to 20
    // seconds while events go on being handled.
    QTRY_VERIFY_WITH_TIMEOUT(abriu(), 20000);
}

// A port of this machine on which nothing listens: taken from the system, then let go.
int portaSemServidor()
{
    // The socket is bound but never put to listen, so nobody can connect to it even while it
    // exists.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // The braces zero the whole structure, the port included. Binding to port 0 makes the system
    // pick a free one.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // bind() doesn't tell which port was chosen, so getsockname() reads it back into the same
    // structure.
    const bool ok = bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0 &&
                    getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0;
    close(s);
    // The port comes in network byte order and is turned round for use in a connection string.
    // Port 1 is the fallback when no socket could be bound.
    return ok ? ntohs(endereco.sin_port) : 1;
}

// How many lines the log held each time it was drawn.
class LinhasPintadas : public QObject
{
public:
    // A scrolling widget gets its paint events on its viewport, so a filter on the text edit
    // itself would not see them.
    explicit LinhasPintadas(QPlainTextEdit* log) : m_log(log) { log->viewport()->installEventFilter(this); }
    QList<int> linhas;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // The filter runs before the widget paints, so the count is the number of lines this paint
        // is about to show.
        if (evento->type() == QEvent::Paint)
            linhas << m_log->document()->blockCount();
        // False passes the event on; returning true would swallow the paint and leave the log
        // undrawn.
        return false;
    }

private:
    QPlainTextEdit* m_log;
};

// The lines as the user reads them, without the one that names the file the engine writes.
QStringList semONomeDoArquivo(QStringList linhas)
{
    // The two runs being compared write to different files, so these lines differ even when all
    // else is equal. The list was passed by value, so the caller's stays whole.
    linhas.removeIf([](const QString& l) {
        return l.startsWith(QLatin1String("gbak:creating file ")) ||
               l.startsWith(QLatin1String("gbak:created database "));
    });
    return linhas;
}

} // namespace

// QtTest runs the private slots as tests, with init() and cleanup() around each data row, and
// takes the rows from the slot of the same name ending in _data. The helpers further down are not
// slots, so they are not run as tests.
class tst_backup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void backupERestauracaoLinhaPorLinha();
    void segundoBackupDoDia();
    void limpezaDepoisDoBackup();
    void backupComFalhaDoServico();
    void backupQueFalhaDizOQueHouve_data();
    void backupQueFalhaDizOQueHouve();
    void backupComOutroProgramaNoBanco_data();
    void backupComOutroProgramaNoBanco();
    void credenciaisLongasDemais_data();
    void credenciaisLongasDemais();
    void copiaParaPastaDeBackupQueFalha();
    void restauracaoRecusadaComBancoEOldExistentes();
    void restauracaoQueFalhaDevolveOBancoAntigo_data();
    void restauracaoQueFalhaDevolveOBancoAntigo();
    void restauracaoRecusadaComBancoEmUso();
    void restauracaoRecusadaComBancoAbertoPorOutroProcesso();
    void restauracaoNoBancoDaInstalacao_data();
    void restauracaoNoBancoDaInstalacao();
    void dialogoDeRestauracao();
    void automaticoFechaSozinho();
    void automaticoComErroFicaAberto();
    void automaticoSemPastaDeBackupFicaAberto();
    void automaticoNaoRodaDuranteAcaoManual();
    void escDesligaOAutomatico();

private:
    // Stands for the installation's folder: Config.ini lies here and the backup is first written
    // here. Like the two paths below, it needs m_raiz, which exists between init() and cleanup()
    // and not while a _data slot runs.
    QString programa() const { return m_raiz->filePath("programa"); }
    // The configured backup folder, which receives the second copy of the backup.
    QString copias() const { return m_raiz->filePath("copias"); }
    QString banco() const { return m_raiz->filePath("dados/BANCO.FDB"); }
    void configura(const QString& servidor, const QString& backup, const QString& automatico = "N");
    std::unique_ptr<TFrmBackup> abreJanela();
    QString log(TFrmBackup& janela, const char* nome = "mmAvisos");
    void fazBackupDireto(const QString& arquivo);

    // Held by pointer so that each test gets a new tree and cleanup() can delete it at a moment of
    // its choosing.
    std::unique_ptr<QTemporaryDir> m_raiz;
    // Collects the messages the tool would show, so that tests can count and compare them.
    std::unique_ptr<BancoTeste::Mensagens> m_mensagens;
    QString m_pastaAnterior;
};

// Gives each test, and each data row, folders of its own, so a backup or .old file left by one
// can't change the outcome of the next.
void tst_backup::init()
{
    m_raiz = std::make_unique<QTemporaryDir>();
    for (const char* pasta : {"programa", "copias", "dados", "trabalho"})
        QDir(m_raiz->path()).mkpath(pasta);
    // No DATA.INI where the tool looks: the embedded engine does not check the password.
    m_pastaAnterior = QDir::currentPath();
    QDir::setCurrent(m_raiz->filePath("trabalho"));
    m_mensagens = std::make_unique<BancoTeste::Mensagens>();
}

// Runs after a failed test too. The working directory is put back before the tree is deleted, as
// it lies inside that tree.
void tst_backup::cleanup()
{
    m_mensagens.reset();
    QDir::setCurrent(m_pastaAnterior);
    m_raiz.reset();
}

// The file starts with a section that has nothing to do with the backup, as an installation's
// would, and the three settings are added to it. Further keys are added by the tests after this
// call and before abreJanela().
void tst_backup::configura(const QString& servidor, const QString& backup, const QString& automatico)
{
    const QString ini = QDir(programa()).filePath("Config.ini");
    BancoTeste::escreve(ini, "[CONFIGURACAO]\npesquisa_parte=S\n");
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", servidor);
    ArquivoIni::grava(ini, "BACKUP_BANCO", "backup", backup);
    ArquivoIni::grava(ini, "BACKUP_BANCO", "automatico", automatico);
}

// The clock is set before the window is shown, so an automatic run that starts from there already
// sees the fixed date. The window is destroyed with the returned pointer.
std::unique_ptr<TFrmBackup> tst_backup::abreJanela()
{
    auto janela = std::make_unique<TFrmBackup>(programa());
    janela->defineRelogio(dezesseteDeMarco);
    janela->show();
    return janela;
}

// The name is the widget's object name: mmAvisos for the backup's log, mmAvisoRestaura for the
// restore's. A name that no widget bears would give a null pointer here.
QString tst_backup::log(TFrmBackup& janela, const char* nome)
{
    return janela.findChild<QPlainTextEdit*>(nome)->toPlainText();
}

// Makes a backup without the window, for tests about restoring. The service's lines are dropped,
// and a failure leaves as an ErroFirebird exception.
void tst_backup::fazBackupDireto(const QString& arquivo)
{
    ServicoFirebird(LocalBanco::de(banco()), Credenciais()).backup(banco(), arquivo, [](const QString&) {});
}

// The full round trip: a backup compared with the service's own output, a change to the data, then
// a restore that must bring back the earlier rows and keep the changed database aside.
void tst_backup::backupERestauracaoLinhaPorLinha()
{
    BancoTeste::criaComDados(banco());
    // A check that fails inside a helper doesn't stop the test, so it is asked for here before
    // going on with a database that may not exist.
    if (QTest::currentTestFailed())
        return;
    const QString original = BancoTeste::linhas(banco());
    QVERIFY2(original.contains("Oficina São João"), qPrintable(original));
    configura(banco(), copias());

    // The service's own lines for this database, to compare the window's log with.
    QStringList doServico;
    // This run writes outside the two folders checked below, so it can't be taken for the window's
    // backup.
    ServicoFirebird(LocalBanco::de(banco()), Credenciais())
        .backup(banco(), m_raiz->filePath("direto.fbk"), [&](const QString& l) { doServico << l; });

    auto janela = abreJanela();
    // The log is drawn while the server's lines arrive, not once at the end; it shows them all, in order,
    // however they were gathered for drawing.
    LinhasPintadas pintadas(janela->findChild<QPlainTextEdit*>("mmAvisos"));
    // The click returns when the backup has ended, so the log and the files can be checked
    // straight away.
    QTest::mouseClick(janela->findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QVERIFY2(m_mensagens->vistas.isEmpty(), qPrintable(m_mensagens->textos().join('\n')));
    QCOMPARE(semONomeDoArquivo(log(*janela).split('\n')), semONomeDoArquivo(doServico));
    // Looks for a paint that saw fewer lines than the service sent in the direct run. With 50
    // lines, a paint at 12 counts and one at 50 does not. On failure the number of paints is
    // printed.
    QVERIFY2(std::any_of(pintadas.linhas.cbegin(), pintadas.linhas.cend(),
                         [&](int n) { return n > 0 && n < doServico.size(); }),
             qPrintable(QString::number(pintadas.linhas.size())));
    const QString noPrograma = QDir(programa()).filePath(nomeDoDia);
    const QString naCopia = QDir(copias()).filePath(nomeDoDia);
    QVERIFY(QFileInfo(noPrograma).size() > 0);
    QCOMPARE(BancoTeste::conteudo(naCopia), BancoTeste::conteudo(noPrograma));
    // On Unix, Qt reports the owner's rights twice, as Owner and, when the current user owns the
    // file, as User. Comparing for equality also excludes any right for group or others, which
    // amounts to mode 0600.
    const auto soDono = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QCOMPARE(QFile::permissions(noPrograma), soDono);
    QCOMPARE(QFile::permissions(naCopia), soDono);
    QVERIFY(janela->processado());
    // The bar has to end at its final value, not merely have moved.
    QCOMPARE(janela->findChild<QProgressBar*>("BarraProgresso")->value(), 1000);

    // A day's work after the backup, then the restore: the database the backup came from is the one replaced.
    BancoTeste::isql(banco(), "INSERT INTO BKP_TESTE VALUES (4, 'Depois do backup', 1, NULL);\nCOMMIT;\n");
    // Kept to recognise the replaced database later: it must turn up as BANCO.old with row 4 still
    // in it.
    const QString depois = BancoTeste::linhas(banco());
    QVERIFY(depois != original);
    janela->findChild<QTabWidget*>("pgcPaginas")->setCurrentIndex(1);
    // Takes the place of the file dialog. A path means a file was chosen; an empty optional means
    // the dialog was cancelled.
    janela->defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(naCopia); });
    QTest::mouseClick(janela->findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList{"Restauração realizada com sucesso...!"});
    QVERIFY(!log(*janela, "mmAvisoRestaura").isEmpty());
    QCOMPARE(BancoTeste::linhas(banco()), original);
    QCOMPARE(BancoTeste::linhas(m_raiz->filePath("dados/BANCO.old")), depois);
    // With a database set in Config.ini, the restore must not create one under the default name in
    // the program's folder.
    QVERIFY(!QFileInfo::exists(QDir(programa()).filePath("BDDADOS.FDB")));

    // After a restore a backup waits until the settings page has been seen.
    janela->findChild<QTabWidget*>("pgcPaginas")->setCurrentIndex(0);
    QTest::mouseClick(janela->findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QCOMPARE(log(*janela), QStringLiteral("Banco de dados não encontrado! Verifique as configurações."));
}

// Two rules for a second backup on one day: it waits until the settings page has been visited, and
// it leaves the copy already in the backup folder as it is.
void tst_backup::segundoBackupDoDia()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    configura(banco(), copias());
    const QString naCopia = QDir(copias()).filePath(nomeDoDia);
    const QString noPrograma = QDir(programa()).filePath(nomeDoDia);
    auto janela = abreJanela();
    auto* btnBackup = janela->findChild<QPushButton*>("btnBackup");
    QTest::mouseClick(btnBackup, Qt::LeftButton);
    QVERIFY(QFileInfo::exists(naCopia));
    // Replaces the first copy by a known text, so that any overwriting by the second backup shows.
    BancoTeste::escreve(naCopia, "primeiro do dia");

    // Pressed again with no visit to the settings page in between, the button gives the message
    // about the database not being found and makes no backup.
    QTest::mouseClick(btnBackup, Qt::LeftButton);
    QCOMPARE(log(*janela), QStringLiteral("Banco de dados não encontrado! Verifique as configurações."));

    auto* paginas = janela->findChild<QTabWidget*>("pgcPaginas");
    // Page 2 is the settings page. Going there and back is what allows the next backup.
    paginas->setCurrentIndex(2);
    paginas->setCurrentIndex(0);
    // Without this, the first backup's file would satisfy the size check below even if the second
    // had written nothing.
    QFile::remove(noPrograma);
    QTest::mouseClick(btnBackup, Qt::LeftButton);
    QVERIFY(log(*janela).contains("gbak:"));
    QVERIFY(!log(*janela).contains("erro"));
    QVERIFY(QFileInfo(noPrograma).size() > 100);
    QCOMPARE(BancoTeste::conteudo(naCopia), QByteArray("primeiro do dia"));
    QVERIFY(m_mensagens->vistas.isEmpty());
}

// Cleanup after a backup goes by extension and age together. The file names cover both extensions,
// a name in capitals, a file that is too recent and an old one of another type.
void tst_backup::limpezaDepoisDoBackup()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    configura(banco(), copias());
    const QString ini = QDir(programa()).filePath("Config.ini");
    ArquivoIni::grava(ini, "BACKUP_BANCO", "apaga_bkp", "S");
    ArquivoIni::grava(ini, "BACKUP_BANCO", "dias_apaga_bkp", "5");
    for (const char* nome : {"velho.fbk", "VELHO.GBK", "recente.fbk", "velho.txt"})
        BancoTeste::escreve(QDir(copias()).filePath(nome), "x");
    auto janela = abreJanela();
    // On 17/03: 11/03 at 23:59 is older than five days, 12/03 at 00:00 is not.
    janela->defineDataCriacao([](const QString& arquivo) -> std::optional<QDateTime> {
        const QString nome = QFileInfo(arquivo).fileName();
        if (nome.startsWith("velho", Qt::CaseInsensitive))
            return QDateTime(QDate(2026, 3, 11), QTime(23, 59));
        if (nome == "recente.fbk")
            return QDateTime(QDate(2026, 3, 12), QTime(0, 0));
        // The new backup itself gets no date here, and it must still be in the folder at the end:
        // a file whose date is unknown is not deleted.
        return std::nullopt;
    });
    QTest::mouseClick(janela->findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QVERIFY(m_mensagens->vistas.isEmpty());
    // velho.fbk and VELHO.GBK are gone, while velho.txt stays although it is just as old. Sorting
    // puts capitals first, hence the order of the expected list.
    QStringList ficaram = QDir(copias()).entryList(QDir::Files);
    ficaram.sort();
    QCOMPARE(ficaram, QStringList({nomeDoDia, "recente.fbk", "velho.txt"}));
}

// After a failed backup nothing that follows a good one may happen: no copy, no XML step, no
// replaced file.
void tst_backup::backupComFalhaDoServico()
{
    // A file that is not a database: the service fails after it started.
    BancoTeste::escreve(banco(), "isto não é um banco de dados");
    configura(banco(), copias());
    const QString ini = QDir(programa()).filePath("Config.ini");
    // Sets up the XML step with an existing source folder, so that its absence below comes from
    // the failed backup and not from missing settings.
    QDir(m_raiz->path()).mkpath("xml");
    ArquivoIni::grava(ini, "BACKUP_XML_SAIDA", "caminho", m_raiz->filePath("xml"));
    ArquivoIni::grava(ini, "BACKUP_XML_SAIDA", "salvar", copias());
    // An earlier backup of the day in the program's folder outlives the failed one.
    const QString daManha = QDir(programa()).filePath(nomeDoDia);
    BancoTeste::escreve(daManha, "backup da manhã");
    auto janela = abreJanela();
    QTest::mouseClick(janela->findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QCOMPARE(m_mensagens->erros().size(), 1);
    QVERIFY(!janela->processado());
    QCOMPARE(BancoTeste::conteudo(daManha), QByteArray("backup da manhã"));
    // The pattern would also catch a partly written file left under a similar name.
    QCOMPARE(QDir(programa()).entryList({"BACKUP-*"}, QDir::Files), QStringList{nomeDoDia});
    QVERIFY(!QFileInfo::exists(QDir(copias()).filePath(nomeDoDia)));
    QVERIFY(!QFileInfo::exists(QDir(copias()).filePath("xml")));
    QVERIFY(!log(*janela).contains("XML Saída"));
}

void tst_backup::backupQueFalhaDizOQueHouve_data()
{
    QTest::addColumn<bool>("semServidor");
    QTest::addColumn<QString>("causa");
    QTest::newRow("pasta da instalação que não existe")
        << false
        << "Não foi possível gravar o backup na pasta \"%1\": a pasta não existe ou o banco de dados não "
           "tem permissão de gravar nela.";
    // The text has no %1, so the replacement made in the test leaves it as it is. The row above
    // keeps the placeholder because the temporary folder doesn't exist yet when the rows are
    // built.
    QTest::newRow("servidor que não responde")
        << true
        << "O servidor do banco de dados não respondeu: verifique se ele está ligado e se este computador o "
           "alcança pela rede.";
}

// What happened and what was kept, in Portuguese, the engine's own text below.
void tst_backup::backupQueFalhaDizOQueHouve()
{
    QFETCH(bool, semServidor);
    QFETCH(QString, causa);
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    // The first form is a network address, server/port:path, and goes to a port where nobody
    // listens. The plain path is opened on this machine.
    configura(semServidor ? QStringLiteral("localhost/%1:%2").arg(portaSemServidor()).arg(banco()) : banco(), copias());
    auto janela = abreJanela();
    // Done after the window is open, since Config.ini lies in this very folder.
    if (!semServidor)
        QVERIFY(QDir(programa()).removeRecursively());
    QTest::mouseClick(janela->findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QCOMPARE(m_mensagens->erros().size(), 1);
    // The message has two parts divided by a blank line: the explanation, then the engine's text.
    // The second has no fixed wording, so it is just required not to be empty.
    const QStringList partes = m_mensagens->erros().first().split("\n\n");
    QCOMPARE(partes.first(), QString(causa).replace("%1", programa()) +
                                 " Nenhum backup novo foi gravado e o banco de dados não foi alterado.");
    QVERIFY2(partes.size() == 2 && !partes[1].isEmpty(), qPrintable(partes.join('|')));
    QVERIFY(!janela->processado());
    QVERIFY(!QFileInfo::exists(QDir(copias()).filePath(nomeDoDia)));
}

void tst_backup::backupComOutroProgramaNoBanco_data()
{
    QTest::addColumn<bool>("modoDaInstalacao");
    QTest::newRow("isql com o motor da instalação") << true;
    QTest::newRow("isql com o motor exclusivo do sistema") << false;
}

// A backup while another program of this machine has the database open: done when that program shares it,
// otherwise told in Portuguese that the system must be closed here first.
void tst_backup::backupComOutroProgramaNoBanco()
{
    QFETCH(bool, modoDaInstalacao);
    // Without the variable both rows would start the same exclusive engine, and the row that
    // expects sharing could not pass.
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        QSKIP("ctest sets FIREBIRD to the installation's engine root; without it every engine is exclusive");
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    configura(banco(), copias());
    QProcess outro;
    abreComIsql(outro, banco(), modoDaInstalacao);
    if (QTest::currentTestFailed())
        return;
    auto janela = abreJanela();
    QTest::mouseClick(janela->findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    // Ends isql before any check, because a failed check returns at once and would leave it
    // running with the database open.
    outro.closeWriteChannel();
    outro.waitForFinished();
    // With a shared engine the backup goes through and no message is shown. With an exclusive one
    // there is exactly one error and no copy.
    if (modoDaInstalacao) {
        QVERIFY2(m_mensagens->vistas.isEmpty(), qPrintable(m_mensagens->textos().join('\n')));
        QVERIFY(janela->processado());
        QVERIFY(QFileInfo(QDir(copias()).filePath(nomeDoDia)).size() > 0);
    } else {
        QCOMPARE(m_mensagens->erros(),
                 QStringList{"O banco de dados está aberto com exclusividade por outro programa deste computador! "
                             "Feche o sistema neste computador e tente novamente."});
        QVERIFY(!janela->processado());
        QVERIFY(!QFileInfo::exists(QDir(copias()).filePath(nomeDoDia)));
    }
}

// The lengths stand on either side of the limit: 255 is the largest number one byte holds, 256 the
// first that doesn't fit. User name and password are tried separately.
void tst_backup::credenciaisLongasDemais_data()
{
    QTest::addColumn<int>("usuario");
    QTest::addColumn<int>("senha");
    QTest::addColumn<bool>("recusa");
    QTest::newRow("senha de 255 bytes") << 6 << 255 << false;
    QTest::newRow("senha de 256 bytes") << 6 << 256 << true;
    QTest::newRow("usuario de 256 bytes") << 256 << 3 << true;
}

// A length that does not fit the service's one-byte field must not be cut into a shorter password followed by
// the rest read as further parameters.
void tst_backup::credenciaisLongasDemais()
{
    QFETCH(int, usuario);
    QFETCH(int, senha);
    QFETCH(bool, recusa);
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    Credenciais c;
    // Pads the name to the wanted length: 6 leaves SYSDBA as it is, 256 adds 250 letters A.
    c.usuario = QStringLiteral("SYSDBA").leftJustified(usuario, QLatin1Char('A'));
    // Two bytes a character: the limit is on the bytes sent, not on the characters.
    c.senha = QString(senha / 2, QChar(0xe7)) + QString(senha % 2, QLatin1Char('x'));
    const QString arquivo = m_raiz->filePath("copia.fbk");
    try {
        ServicoFirebird(LocalBanco::de(banco()), c).backup(banco(), arquivo, [](const QString&) {});
        // Reached when backup() threw nothing, which is right for the 255-byte row alone. The
        // embedded engine doesn't check the password, so a made-up one works.
        QVERIFY(!recusa);
        QVERIFY(QFileInfo(arquivo).size() > 0);
    } catch (const ErroFirebird& e) {
        QVERIFY2(recusa, qPrintable(e.texto()));
        QVERIFY2(e.texto().contains("255 bytes"), qPrintable(e.texto()));
        // The refusal has to come before the service starts, so not even an empty file may be
        // there.
        QVERIFY(!QFileInfo::exists(arquivo));
    }
    // The check for other connections sends credentials as well and must refuse a 300-byte
    // password in the same way, whatever the row.
    QVERIFY_THROWS_EXCEPTION(ErroFirebird, outrasConexoes(banco(), Credenciais{c.usuario, QString(300, 'x'), true}));
}

// A copy that fails is not a failed backup: it is told in the log without a message, and the file
// in the program's folder remains.
void tst_backup::copiaParaPastaDeBackupQueFalha()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    configura(banco(), m_raiz->filePath("pasta-que-nao-existe"));
    auto janela = abreJanela();
    QTest::mouseClick(janela->findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QVERIFY(m_mensagens->vistas.isEmpty());
    QVERIFY2(log(*janela).contains("Houve um erro na cópia do backup para a pasta"), qPrintable(log(*janela)));
    QVERIFY(QFileInfo::exists(QDir(programa()).filePath(nomeDoDia)));
}

// The restore needs the .old name for the database it replaces. When that name is taken it must
// refuse, as going on would cost the older file.
void tst_backup::restauracaoRecusadaComBancoEOldExistentes()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    const QString arquivo = m_raiz->filePath("copia.fbk");
    fazBackupDireto(arquivo);
    const QString atual = banco();
    const QString antigo = m_raiz->filePath("dados/BANCO.old");
    BancoTeste::escreve(antigo, "banco de ontem");
    // Whole bytes can be compared here, since a refusal for this reason has to leave the database
    // file untouched.
    const QByteArray antesAtual = BancoTeste::conteudo(atual);

    configura(banco(), copias());
    auto janela = abreJanela();
    janela->defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(arquivo); });
    QTest::mouseClick(janela->findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QCOMPARE(m_mensagens->erros().size(), 1);
    QVERIFY(!m_mensagens->textos().contains("Restauração realizada com sucesso...!"));
    QCOMPARE(BancoTeste::conteudo(atual), antesAtual);
    QCOMPARE(BancoTeste::conteudo(antigo), QByteArray("banco de ontem"));
    QVERIFY(!janela->processado());
}

// Two kinds of bad file with a message each: one that begins as a real backup and breaks off, and
// one that was never a backup.
void tst_backup::restauracaoQueFalhaDevolveOBancoAntigo_data()
{
    QTest::addColumn<bool>("cortado");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("backup cortado ao meio")
        << true << "O arquivo de backup está danificado ou incompleto. O banco de dados não foi alterado.";
    QTest::newRow("arquivo que não é um backup")
        << false << "O arquivo escolhido não é um backup do banco de dados. O banco de dados não foi alterado.";
}

// The user is told in Portuguese what happened and that the database is as it was, the engine's own text below.
void tst_backup::restauracaoQueFalhaDevolveOBancoAntigo()
{
    QFETCH(bool, cortado);
    QFETCH(QString, mensagem);
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    const QString atual = banco();
    const QString estragado = m_raiz->filePath("estragado.fbk");
    if (cortado) {
        fazBackupDireto(estragado);
        QFile arquivo(estragado);
        // Half of a real backup keeps a valid beginning, so the restore starts and fails on the
        // way, after the old database was set aside.
        QVERIFY(arquivo.resize(arquivo.size() / 2));
    } else {
        BancoTeste::escreve(estragado, QByteArray(4096, 'x'));
    }
    // The check for other connections opens the database, which touches its header: compare the rows.
    const QString antes = BancoTeste::linhas(atual);
    // What the service says of this file, for the log.
    QStringList doServico;
    const QString direto = m_raiz->filePath("direto.fdb");
    // Restores the same file straight through the service, to another database, and keeps the
    // lines sent before the exception. They are the measure for the window's log.
    QVERIFY_THROWS_EXCEPTION(ErroFirebird, ServicoFirebird(LocalBanco::de(direto), Credenciais())
                                               .restaura(estragado, direto, [&](const QString& l) { doServico << l; }));
    // Removes what the failed restore may have left under that name.
    QFile::remove(direto);

    configura(banco(), copias());
    auto janela = abreJanela();
    janela->defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(estragado); });
    // Every line of the service is in the log by the time the message comes.
    QStringList logNaMensagem;
    // Takes over from the recorder set up in init() but still feeds its list, so erros() and
    // textos() go on working. It also copies the log at the moment the message appears.
    InstalaRespondedorMensagem([&](const QString& texto, TipoMensagem tipo) {
        m_mensagens->vistas.append({texto, tipo});
        const QString linhas = log(*janela, "mmAvisoRestaura");
        // Splitting an empty text gives a list with one empty line, which would not equal an empty
        // list of service lines.
        logNaMensagem = linhas.isEmpty() ? QStringList() : linhas.split('\n');
    });
    QTest::mouseClick(janela->findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QCOMPARE(m_mensagens->erros().size(), 1);
    const QStringList partes = m_mensagens->erros().first().split("\n\n");
    QCOMPARE(partes.first(), mensagem);
    QVERIFY2(partes.size() == 2 && partes[1].contains("Exiting before completion"), qPrintable(partes.join('|')));
    QVERIFY(!m_mensagens->textos().contains("Restauração realizada com sucesso...!"));
    QCOMPARE(BancoTeste::linhas(atual), antes);
    // The database set aside must have got its own name back, not been copied, so no .old file
    // remains.
    QVERIFY(!QFileInfo::exists(m_raiz->filePath("dados/BANCO.old")));
    QVERIFY(!janela->processado());
    QCOMPARE(semONomeDoArquivo(logNaMensagem), semONomeDoArquivo(doServico));
}

// A connection from this same process is enough for the restore to be refused, before anything is
// renamed.
void tst_backup::restauracaoRecusadaComBancoEmUso()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    const QString arquivo = m_raiz->filePath("copia.fbk");
    fazBackupDireto(arquivo);
    const QString atual = banco();
    const QString antes = BancoTeste::linhas(atual);

    configura(banco(), copias());
    auto janela = abreJanela();
    janela->defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(arquivo); });
    {
        // The inner block closes the connection before the rows are read again below.
        Conexao estacao(atual);
        // Without a real attachment the refusal would have nothing to react to, and the test would
        // say nothing.
        QVERIFY(estacao.aberta());
        QTest::mouseClick(janela->findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    }
    QCOMPARE(m_mensagens->erros().size(), 1);
    QVERIFY2(m_mensagens->erros().first().contains("em uso"), qPrintable(m_mensagens->erros().first()));
    QCOMPARE(BancoTeste::linhas(atual), antes);
    QVERIFY(!QFileInfo::exists(m_raiz->filePath("dados/BANCO.old")));
}

void tst_backup::restauracaoRecusadaComBancoAbertoPorOutroProcesso()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    const QString arquivo = m_raiz->filePath("copia.fbk");
    fazBackupDireto(arquivo);
    const QString atual = banco();
    const QString antes = BancoTeste::linhas(atual);

    // Another program's embedded engine holds the file.
    QProcess outro;
    // Uses the engine that shares the file, so the restore has to find the other process among the
    // connections instead of failing to open the database.
    abreComIsql(outro, atual, true);
    if (QTest::currentTestFailed())
        return;

    configura(banco(), copias());
    auto janela = abreJanela();
    janela->defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(arquivo); });
    QTest::mouseClick(janela->findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    outro.closeWriteChannel();
    outro.waitForFinished();
    QCOMPARE(m_mensagens->erros().size(), 1);
    QVERIFY2(m_mensagens->erros().first().contains("em uso"), qPrintable(m_mensagens->erros().first()));
    QCOMPARE(BancoTeste::linhas(atual), antes);
    QVERIFY(!QFileInfo::exists(m_raiz->filePath("dados/BANCO.old")));
}

// The three sources of the database to be restored, in order of precedence: the backup's settings,
// DATA.INI, and the default file in the folder the tool is given.
void tst_backup::restauracaoNoBancoDaInstalacao_data()
{
    QTest::addColumn<bool>("naConfiguracao");
    QTest::addColumn<bool>("comDataIni");
    QTest::newRow("banco da configuração do backup") << true << true;
    QTest::newRow("banco do DATA.INI com a configuração vazia") << false << true;
    QTest::newRow("sem nenhum dos dois, na pasta da instalação") << false << false;
}

// The program's layout (scripts/run.sh): DATA.INI and BDDADOS.FDB in the installation's folder, the tool
// started there with its executable elsewhere. The restore replaces the database the program uses.
void tst_backup::restauracaoNoBancoDaInstalacao()
{
    QFETCH(bool, naConfiguracao);
    QFETCH(bool, comDataIni);
    const QString run = m_raiz->filePath("run");
    QDir().mkpath(run);
    // Takes the place of the folder set in init(), because the tool looks for DATA.INI in the
    // working directory.
    QDir::setCurrent(run);
    const QString bancoDoSistema = QDir(run).filePath("BDDADOS.FDB");
    BancoTeste::criaComDados(bancoDoSistema);
    if (QTest::currentTestFailed())
        return;
    const QString original = BancoTeste::linhas(bancoDoSistema);
    const QString arquivo = m_raiz->filePath("copia.fbk");
    ServicoFirebird(LocalBanco::de(bancoDoSistema), Credenciais()).backup(bancoDoSistema, arquivo, [](const QString&) {
    });
    BancoTeste::isql(bancoDoSistema, "INSERT INTO BKP_TESTE VALUES (4, 'Depois do backup', 1, NULL);\nCOMMIT;\n");
    const QString depois = BancoTeste::linhas(bancoDoSistema);
    if (comDataIni)
        BancoTeste::escreve(QDir(run).filePath("DATA.INI"), ("Database=" + bancoDoSistema +
                                                             "\nBlobSize=-1\nCommitRetain=False\nDriverName=Interbase\n"
                                                             "Password=\nUser_Name=SYSDBA\n")
                                                                .toUtf8());
    const QString pasta = Instalacao::pasta(QDir::currentPath(), programa());
    // DATA.INI decides the folder: with it the working directory is the installation, without it
    // the executable's folder is, played here by programa().
    QCOMPARE(pasta, comDataIni ? run : programa());
    if (naConfiguracao)
        ArquivoIni::grava(QDir(pasta).filePath("Config.ini"), "BACKUP_BANCO", "servidor", bancoDoSistema);

    {
        // Built directly, as abreJanela() would pass programa() and not the folder just worked
        // out.
        TFrmBackup janela(pasta);
        janela.show();
        janela.findChild<QTabWidget*>("pgcPaginas")->setCurrentIndex(1);
        janela.defineEscolhaBackup([&](QWidget*) { return std::optional<QString>(arquivo); });
        QTest::mouseClick(janela.findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
        QCOMPARE(m_mensagens->textos(), QStringList{"Restauração realizada com sucesso...!"});
        // Closing comes before the checks on Config.ini. In the row with DATA.INI and no settings
        // the test never writes that file, so the tool itself must have created it.
        janela.close();
    }
    if (comDataIni) {
        QCOMPARE(BancoTeste::linhas(bancoDoSistema), original);
        QCOMPARE(BancoTeste::linhas(QDir(run).filePath("BDDADOS.old")), depois);
        QVERIFY(!QFileInfo::exists(QDir(programa()).filePath("BDDADOS.FDB")));
        // The tool's settings stay with the installation, not beside its executable.
        QVERIFY(QFileInfo::exists(QDir(run).filePath("Config.ini")));
        QVERIFY(!QFileInfo::exists(QDir(programa()).filePath("Config.ini")));
    } else {
        // Without DATA.INI the database in the working directory is not the tool's: it keeps its
        // later row, and the restored one appears in the executable's folder.
        QCOMPARE(BancoTeste::linhas(bancoDoSistema), depois);
        QCOMPARE(BancoTeste::linhas(QDir(programa()).filePath("BDDADOS.FDB")), original);
    }
}

// Cancelling and confirming an empty name are different answers: the first ends without a word,
// the second is told as a backup not found.
void tst_backup::dialogoDeRestauracao()
{
    configura(banco(), copias());
    auto janela = abreJanela();
    janela->defineEscolhaBackup([](QWidget*) { return std::optional<QString>(); });
    QTest::mouseClick(janela->findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QVERIFY(m_mensagens->vistas.isEmpty());
    QCOMPARE(log(*janela, "mmAvisoRestaura"), QString());

    janela->defineEscolhaBackup([](QWidget*) { return std::optional<QString>(QString("")); });
    QTest::mouseClick(janela->findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList{"Backup não encontrado! Tecle <ENTER>."});
}

// With automatico=S the window makes the backup and closes with no click, and the run leaves
// Config.ini byte for byte as it was.
void tst_backup::automaticoFechaSozinho()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    configura(banco(), copias(), "S");
    const QString ini = QDir(programa()).filePath("Config.ini");
    {
        // The file as the tool writes it back, so that an unchanged file is the same bytes.
        TFrmBackup primeira(programa());
        primeira.defineRelogio(dezesseteDeMarco);
        primeira.show();
        // The run starts from a timer, so the test has to keep handling events until the window
        // hides, for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!primeira.isVisible(), 30000);
    }
    const QByteArray antes = BancoTeste::conteudo(ini);
    // The first run left its copy here, which would hide a second run that made none.
    QFile::remove(QDir(copias()).filePath(nomeDoDia));
    auto janela = abreJanela();
    QVERIFY(janela->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!janela->isVisible(), 30000);
    QVERIFY(m_mensagens->vistas.isEmpty());
    QVERIFY(QFileInfo::exists(QDir(copias()).filePath(nomeDoDia)));
    QCOMPARE(BancoTeste::conteudo(ini), antes);
    // The setting survives the run, so the next start is automatic too.
    QVERIFY(antes.contains("automatico=S"));
}

// An error in the automatic run must stay in sight: one message, the window open on the backup
// page and the timer stopped.
void tst_backup::automaticoComErroFicaAberto()
{
    BancoTeste::escreve(banco(), "isto não é um banco de dados");
    configura(banco(), copias(), "S");
    auto janela = abreJanela();
    QTRY_COMPARE_WITH_TIMEOUT(m_mensagens->erros().size(), 1, 30000);
    QVERIFY(!janela->findChild<QTimer*>("Timer2")->isActive()); // one run: no second try comes later
    QVERIFY(janela->isVisible());
    QCOMPARE(m_mensagens->vistas.size(), 1);
    QCOMPARE(janela->findChild<QTabWidget*>("pgcPaginas")->currentIndex(), 0);
}

// With no backup folder set, the automatic run does nothing, not even a log line, and leaves the
// window open for the user to fill in the settings.
void tst_backup::automaticoSemPastaDeBackupFicaAberto()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    configura(banco(), "", "S");
    auto janela = abreJanela();
    QTRY_VERIFY(!janela->findChild<QTimer*>("Timer2")->isActive()); // the automatic run's tick has come
    QVERIFY(janela->isVisible());
    QCOMPARE(log(*janela), QString());
    janela->close();
    // Closing the window in the normal way keeps the automatic setting, unlike leaving with Esc,
    // which the last test covers.
    QCOMPARE(ArquivoIni::le(QDir(programa()).filePath("Config.ini"), "BACKUP_BANCO", "automatico"),
             QStringLiteral("S"));
}

void tst_backup::automaticoNaoRodaDuranteAcaoManual()
{
    BancoTeste::criaComDados(banco());
    if (QTest::currentTestFailed())
        return;
    configura(banco(), copias(), "S");
    auto janela = abreJanela();
    // The user opens the restore's file dialog at once, before the timer's second is up: however long the
    // choice takes, the tick must not come under the dialog nor after it.
    auto* timer = janela->findChild<QTimer*>("Timer2");
    // Starts as true so that the test also fails if the choice function is never called.
    bool tickPendenteNoDialogo = true;
    janela->defineEscolhaBackup([&](QWidget*) {
        tickPendenteNoDialogo = timer->isActive();
        return std::optional<QString>();
    });
    // The tick must still be pending before the click, or its absence afterwards would prove
    // nothing.
    QVERIFY(timer->isActive());
    QTest::mouseClick(janela->findChild<QPushButton*>("btnRestaurar"), Qt::LeftButton);
    QVERIFY(!tickPendenteNoDialogo);
    QVERIFY(!timer->isActive());
    QVERIFY(janela->isVisible());
    QCOMPARE(log(*janela), QString());
    QVERIFY(!QFileInfo::exists(QDir(copias()).filePath(nomeDoDia)));
    QVERIFY(m_mensagens->vistas.isEmpty());
}

// Esc is the way out of the automatic mode: it tells the user to open the tool again, closes the
// window and writes N to Config.ini.
void tst_backup::escDesligaOAutomatico()
{
    configura("", "", "S");
    auto janela = abreJanela();
    janela->findChild<QTabWidget*>("pgcPaginas")->setCurrentIndex(2);
    auto* local = janela->findChild<QLineEdit*>("txtLocal1");
    // The key goes to an edit field on the settings page, so it has to take effect while typing
    // there, not just with the focus on the window itself.
    QTest::keyClick(local, Qt::Key_Escape);
    QCOMPARE(m_mensagens->textos(), QStringList{"Acesse novamente o gerenciador de backup."});
    QVERIFY(!janela->isVisible());
    QCOMPARE(ArquivoIni::le(QDir(programa()).filePath("Config.ini"), "BACKUP_BANCO", "automatico"),
             QStringLiteral("N"));
}

// Supplies main() and, with the Widgets module in the build, the QApplication the windows need.
// The .moc file is included at the end because the Q_OBJECT class is declared in this source and
// not in a header.
QTEST_MAIN(tst_backup)
#include "tst_backup.moc"
