/*
 * Runs the installer end to end with scripted answers and checks what it leaves behind: the
 * DATA.INI, the database rows and, on a refusal, the absence of changes. Each installing test
 * hands InstalaNaPasta a folder and a responder built from a table of answers, then reads the
 * result back through LeDataIni and a fresh connection. Tests that need a Firebird server take its
 * address, password and a shared folder from CORVANE_TEST_SERVER, CORVANE_TEST_SERVER_PASSWORD and
 * CORVANE_TEST_SERVER_DIR, and are skipped when the first is empty. That folder must have the same
 * path for the server and for this process, because the tests also look at the files directly.
 */
#include "core/BDados.h"
#include "core/ConectaBanco.h"
#include "core/CriaBanco.h"
#include "core/DataIni.h"
#include "core/Instalacao.h"
#include "core/LoginUsuario.h"
#include "core/Senhas.h"
#include "reports/TRelOrcamento.h"
#include "reports/TRelOrdemServico.h"
#include "support/PreviewTeste.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// The answers a script would set; a question with no answer here fails the installation, so a test also
// proves what was not asked.
Responde respostas(const QHash<QString, QString>& dadas)
{
    // The table is captured by value, since the responder outlives the temporary hash it is built
    // from.
    return [dadas](const Pergunta& p) {
        const QString variavel = QLatin1String(p.variavel);
        // Presence of the key is tested, not its text, so an empty answer counts as an answer. The
        // exception type matters: bancoRecusado catches logic_error apart from the installer's
        // refusals.
        if (!dadas.contains(variavel))
            throw std::logic_error(QStringLiteral("perguntou %1").arg(variavel).toStdString());
        return dadas.value(variavel);
    };
}

// The five answers for creating a database; joining an existing one takes only the first two. User
// and password are in lower case on purpose: primeiraExecucao expects GERENTE in the table and
// logs in with ABC123.
QHash<QString, QString> novaInstalacao(const QString& banco, const QString& senhaBanco)
{
    return {{QStringLiteral("CORVANE_DATABASE"), banco},
            {QStringLiteral("CORVANE_DB_PASSWORD"), senhaBanco},
            {QStringLiteral("CORVANE_EMPRESA"), QStringLiteral("Auto Mecânica São João")},
            {QStringLiteral("CORVANE_ADMIN_USER"), QStringLiteral("gerente")},
            {QStringLiteral("CORVANE_ADMIN_PASSWORD"), QStringLiteral("abc123")}};
}

// A folder of the test server's, which the server (running as its own user) may write.
std::unique_ptr<QTemporaryDir> pastaNoServidor()
{
    // The folder is deleted with the returned object, so the caller must hold the pointer for as
    // long as the database is in use. Call it only after checking that a server is configured, as
    // the path is built from the environment.
    auto pasta = std::make_unique<QTemporaryDir>(qEnvironmentVariable("CORVANE_TEST_SERVER_DIR") +
                                                 QStringLiteral("/instala-XXXXXX"));
    // QTemporaryDir makes a folder that only its owner can enter, which would shut out a server
    // running as another user.
    QFile::setPermissions(pasta->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther);
    return pasta;
}

// Gives the host:path form, for example host:/dir/BDDADOS.FDB.
QString noServidor(const QString& arquivo)
{
    return qEnvironmentVariable("CORVANE_TEST_SERVER") + QLatin1Char(':') + arquivo;
}

QString senhaDoServidor()
{
    return qEnvironmentVariable("CORVANE_TEST_SERVER_PASSWORD");
}

// A file that is missing or can't be opened reads as empty, the same as a file of zero bytes.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The first run: a database with its one administrator and its company row, and a DATA.INI the program
// connects with.
class tst_instalacao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void primeiraExecucao();
    // Qt Test calls the slot with the _data suffix first, then runs its namesake once for each
    // row.
    void administradorRecusado_data();
    void administradorRecusado();
    void empresaRecusada_data();
    void empresaRecusada();
    void empresaRecusadaNomeiaOCaractere();
    void servidorCriaEOutraEstacaoEntra();
    void bancoRecusado_data();
    void bancoRecusado();

private:
    // A member, so that the settings folder lasts until the last test has run.
    QTemporaryDir m_config;
};

void tst_instalacao::initTestCase()
{
    // Set before any installation or connection, so that settings kept under the XDG folder go to
    // the temporary one and not to the user's own.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_instalacao::primeiraExecucao()
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("BDDADOS.FDB"));
    // Enter at the database's question: the embedded one in the working folder.
    InstalaNaPasta(pasta.path(), respostas(novaInstalacao(QString(), QStringLiteral("segredo"))));

    const DataIni d = LeDataIni(pasta.filePath(QStringLiteral("DATA.INI")));
    QCOMPARE(d.banco, banco);
    // LeDataIni gives both forms: senhaGravada as it stands in the file, sealed, and senha opened
    // again for connecting.
    QVERIFY(d.senhaGravada.startsWith(QLatin1String("corvane-sealed:1:")));
    QCOMPARE(d.senha, QStringLiteral("segredo"));

    // The program starts on it and the administrator can log in, seeing every entry.
    const QString anterior = QDir::currentPath();
    // ConectaBanco is given no folder, so the working folder must be the installed one during the
    // call. It is put back before the QVERIFY, because a failed check returns at once and would
    // leave later tests in a deleted folder.
    QDir::setCurrent(pasta.path());
    TDados dados;
    int tentativas = 1;
    const bool conectou = ConectaBanco(dados, tentativas);
    QDir::setCurrent(anterior);
    QVERIFY(conectou);
    const QVector<UsuarioCadastrado> usuarios = LeUsuarios(dados.Apoio);
    QCOMPARE(usuarios.size(), 1);
    QCOMPARE(usuarios[0].usuario, QStringLiteral("GERENTE"));
    QCOMPARE(usuarios[0].administra, QStringLiteral("S"));
    QCOMPARE(usuarios[0].acesso, QString(37, QLatin1Char('S')));
    QVERIFY(!SenhaEmClaro(usuarios[0].senha));
    // The result is the user's position in the list, so 0 is the first and only user.
    QCOMPARE(LocalizaLogin(usuarios, QStringLiteral("GERENTE"), QStringLiteral("ABC123")), 0);

    // The one company row is there, so the first estimate prints with its customer on the page.
    QCOMPARE(dados.Conexao.valor(QStringLiteral("select count(*) from EMPRESA")).toInt(), 1);
    QCOMPARE(dados.Conexao.valor(QStringLiteral("select NOME from EMPRESA")).toString(),
             QStringLiteral("Auto Mecânica São João"));
    // Rows go in from the customer down to the item, each naming keys inserted before it: vehicle
    // 1 belongs to customer 1, and order 1 names both.
    for (const char* sql :
         {"insert into CLIENTES (CODIGO, NOME) values (1, 'PRIMEIRO CLIENTE')",
          "insert into VEICULOS (CHAVE, PLACA, CLIENTE) values (1, 'ABC1234', 1)",
          "insert into ORDESERV (NUMOS, CLIENTE, ID_VEICULO, VEICULO, FECHADO, FINALIZADO, TOTAL) values "
          "(1, 1, 1, 'ABC1234', 'N', 'N', 80)",
          "insert into ITENSERV (NUMOS, ORDEM, TIPO, DESCPRODUTO, QUANT, VALOR, TOTAL) values "
          "(1, 1, 'S', 'ALINHAMENTO', 1, 80, 80)"})
        dados.Conexao.executa(QLatin1String(sql)).finish();
    // The reports receive only an order number, so the global data module is pointed at this
    // test's one while they print. It is restored before any check can return, or it would be left
    // pointing at a destroyed local.
    TDados* anteriores = Dados;
    Dados = &dados;
    PreviewTeste previas;
    // A reference, taken before printing and read afterwards, when it holds one document for each
    // report.
    const QVector<ReportDocument>& impressos = previas.documentos;
    TRelOrcamento orcamento;
    orcamento.pastaLayouts = QStringLiteral(CORVANE_SOURCE_DIR "/reports");
    TRelOrdemServico ordem;
    ordem.pastaLayouts = orcamento.pastaLayouts;
    ordem.administrador = true;
    const bool imprimiu = orcamento.ImprimeOrcamento(1) && ordem.ImprimeOrdemServico(1);
    Dados = anteriores;
    QVERIFY(imprimiu);
    QCOMPARE(impressos.size(), 2);
    // No header picture is chosen yet: the workshop's name heads the estimate and the order in its place.
    for (const ReportDocument& impresso : impressos) {
        // value(0) yields a blank page if the document has none, so the text checks fail instead
        // of reading out of range.
        const ReportPage pagina = impresso.pages.value(0);
        QVERIFY(pagina.itemsOf(PageItem::Picture).isEmpty());
        QVERIFY(pagina.findText(QStringLiteral("Auto Mecânica São João")));
        QVERIFY(pagina.findText(QStringLiteral("PRIMEIRO CLIENTE")));
        QVERIFY(pagina.findText(QStringLiteral("ALINHAMENTO")));
    }
    // The timer stops before the connection closes, so that no tick can find it closed.
    dados.Timer1.stop();
    dados.Conexao.fecha();
}

// Values on either side of the limits: a name of 20 passes and 21 fails, a password of 3 passes
// while 2 and 11 fail. A name of blanks counts as empty.
void tst_instalacao::administradorRecusado_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("nome vazio") << "  "
                                << "ABC123" << false;
    QTest::newRow("nome de 21") << QString(21, 'A') << "ABC123" << false;
    QTest::newRow("senha de 2") << "ADMIN"
                                << "AB" << false;
    QTest::newRow("senha de 11") << "ADMIN"
                                 << "ABCDEFGHIJK" << false;
    QTest::newRow("limites") << QString(20, 'A') << "ABC" << true;
}

void tst_instalacao::administradorRecusado()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(bool, aceito);
    // The function returns the problem as text, so an empty result means accepted.
    QCOMPARE(ProblemaDoAdministrador(usuario, senha).isEmpty(), aceito);
}

void tst_instalacao::empresaRecusada_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("vazio") << "   " << false;
    QTest::newRow("101 caracteres") << QString(101, 'A') << false;
    QTest::newRow("fora do Latin-1") << QString::fromUtf8("OFICINA \u2605") << false;
    // The limit counts characters, not bytes: 18 characters are padded with 82 X to make 100,
    // which would be 103 bytes in UTF-8 because of the three accented letters.
    QTest::newRow("100 com acentos") << QString::fromUtf8("Mecânica São João ").leftJustified(100, 'X') << true;
}

void tst_instalacao::empresaRecusada()
{
    QFETCH(QString, nome);
    QFETCH(bool, aceito);
    QCOMPARE(ProblemaDaEmpresa(nome).isEmpty(), aceito);
}

// A character beyond the BMP is named whole, not by half of its pair.
void tst_instalacao::empresaRecusadaNomeiaOCaractere()
{
    QCOMPARE(ProblemaDaEmpresa(QString::fromUtf8("OFICINA \u2605")),
             QString::fromUtf8("O nome da empresa tem o caractere \"\u2605\", que o banco de dados não guarda."));
    // In a QString this character takes two units, D83D and DE97, and quoting only the first would
    // give broken text. The word after it shows that the message quotes the character alone, not
    // the rest of the name.
    QCOMPARE(ProblemaDaEmpresa(QString::fromUtf8("OFICINA \U0001F697 SUL")),
             QString::fromUtf8("O nome da empresa tem o caractere \"\U0001F697\", que o banco de dados não guarda."));
}

// The first workstation creates the database on the server; the next one joins it without a question about the
// workshop and without changing a row, and reads what the first one stored.
void tst_instalacao::servidorCriaEOutraEstacaoEntra()
{
    if (qEnvironmentVariableIsEmpty("CORVANE_TEST_SERVER"))
        QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
    const auto noServidorPasta = pastaNoServidor();
    const QString banco = noServidor(noServidorPasta->filePath(QStringLiteral("BDDADOS.FDB")));
    QTemporaryDir balcao;
    QTemporaryDir escritorio;

    // The first line returned tells which path was taken, created or kept; the checks on it tell
    // the two stations apart.
    const QStringList criado = InstalaNaPasta(balcao.path(), respostas(novaInstalacao(banco, senhaDoServidor())));
    QVERIFY2(criado.value(0).startsWith(QLatin1String("Banco criado: ")), qPrintable(criado.join('\n')));
    const DataIni doBalcao = LeDataIni(QDir(balcao.path()).filePath(QStringLiteral("DATA.INI")));
    QCOMPARE(doBalcao.banco, banco);
    QCOMPARE(doBalcao.senha, senhaDoServidor());
    QVERIFY(doBalcao.senhaGravada.startsWith(QLatin1String("corvane-sealed:1:")));
    // This connection stays open while the second station installs, so joining has to work with
    // the database in use.
    Conexao primeira;
    primeira.abre(doBalcao.parametros());
    primeira.executa(QStringLiteral("INSERT INTO CLIENTES (NOME) VALUES (?)"), {QStringLiteral("JOSÉ DO BALCÃO")})
        .finish();

    // Only the address and the password are supplied: a question about the company or the
    // administrator would throw from respostas.
    const QStringList entrou =
        InstalaNaPasta(escritorio.path(), respostas({{QStringLiteral("CORVANE_DATABASE"), banco},
                                                     {QStringLiteral("CORVANE_DB_PASSWORD"), senhaDoServidor()}}));
    QVERIFY2(entrou.value(0).startsWith(QLatin1String("Banco existente mantido")), qPrintable(entrou.join('\n')));
    const DataIni doEscritorio = LeDataIni(QDir(escritorio.path()).filePath(QStringLiteral("DATA.INI")));
    QCOMPARE(doEscritorio.linhas.first(), doBalcao.linhas.first());
    Conexao segunda;
    segunda.abre(doEscritorio.parametros());
    // Whole lists are compared, so an added row fails the test just as a changed one does.
    QCOMPARE(segunda.textos(QStringLiteral("SELECT NOME FROM CLIENTES")),
             QStringList{QStringLiteral("JOSÉ DO BALCÃO")});
    QCOMPARE(segunda.textos(QStringLiteral("SELECT USUARIO FROM USUARIOS")), QStringList{QStringLiteral("GERENTE")});
    QCOMPARE(segunda.textos(QStringLiteral("SELECT NOME FROM EMPRESA")),
             QStringList{QStringLiteral("Auto Mecânica São João")});
    segunda.fecha();
    primeira.fecha();
}

// What lies at the database path before the installation: nothing, a file of filler bytes, or a
// valid database without tables.
enum class Preparo { Nada, ArquivoQualquer, BancoDeOutro };
// Lets the enum travel through the test table; it must come before the first addColumn or QFETCH
// that uses it.
Q_DECLARE_METATYPE(Preparo)

void tst_instalacao::bancoRecusado_data()
{
    // True when the row needs the real test server. Rows with a host in the address may still be
    // false, when the refusal is expected without one.
    QTest::addColumn<bool>("servidor");
    QTest::addColumn<QString>("banco"); // in a folder of the server's: %1; "" for the embedded default
    QTest::addColumn<Preparo>("preparo");
    QTest::addColumn<bool>("senhaCerta");
    QTest::addColumn<QString>("aviso");
    const QString naoECorvane = QStringLiteral("não é um banco de dados do Corvane: nada foi alterado nele.");
    QTest::newRow("arquivo que não é um banco, no servidor")
        << true << "%1/BDDADOS.FDB" << Preparo::ArquivoQualquer << true << naoECorvane;
    QTest::newRow("banco do Firebird sem as tabelas do Corvane")
        << true << "%1/BDDADOS.FDB" << Preparo::BancoDeOutro << true << naoECorvane;
    QTest::newRow("arquivo que não é um banco, embutido")
        << false << "" << Preparo::ArquivoQualquer << true << naoECorvane;
    QTest::newRow("senha do servidor errada")
        << true << "%1/BDDADOS.FDB" << Preparo::Nada << false << "recusou a senha do SYSDBA";
    QTest::newRow("pasta que não existe no servidor")
        << true << "%1/falta/BDDADOS.FDB" << Preparo::Nada << true << "não pode criar o banco de dados na pasta";
    // The prefixes fechada/ and trancada/ are markers: bancoRecusado turns them into folders of
    // the station's temporary directory.
    QTest::newRow("pasta em que o servidor não pode gravar")
        << true << "fechada/BDDADOS.FDB" << Preparo::Nada << true << "não pode criar o banco de dados na pasta";
    QTest::newRow("pasta em que o servidor não pode entrar")
        << true << "trancada/BDDADOS.FDB" << Preparo::Nada << true << "não consegue abrir o arquivo";
    // Firebird reads host/port before the colon, so this asks for port 1, where no server is
    // expected to answer.
    QTest::newRow("servidor que não responde")
        << false << "localhost/1:/tmp/BDDADOS.FDB" << Preparo::Nada << true << "O servidor localhost/1 não respondeu";
    QTest::newRow("arquivo com outro nome")
        << false << "servidor:/var/lib/firebird/3.0/data/OFICINA.FDB" << Preparo::Nada << true
        << "não serve: o banco de dados deve ser o arquivo BDDADOS.FDB de uma pasta";
}

// Each refusal says what to do and leaves no DATA.INI behind, nor a change in the file that was there.
void tst_instalacao::bancoRecusado()
{
    QFETCH(bool, servidor);
    QFETCH(QString, banco);
    QFETCH(Preparo, preparo);
    QFETCH(bool, senhaCerta);
    QFETCH(QString, aviso);
    if (servidor && qEnvironmentVariableIsEmpty("CORVANE_TEST_SERVER"))
        QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
    QTemporaryDir estacao;
    // Null in rows without a server; only the branch for server rows dereferences it.
    const auto pasta = servidor ? pastaNoServidor() : nullptr;
    // Folders of ours that the server, running as its own user, may enter but not write, or not even enter.
    const auto paraTodos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::ExeOther;
    // The parent must be open to others too, or the server would be stopped here and the fechada
    // row would meet the wrong refusal.
    QFile::setPermissions(estacao.path(), paraTodos);
    QDir().mkpath(estacao.filePath(QStringLiteral("fechada")));
    QFile::setPermissions(estacao.filePath(QStringLiteral("fechada")), paraTodos);
    QDir().mkpath(estacao.filePath(QStringLiteral("trancada")));
    QFile::setPermissions(estacao.filePath(QStringLiteral("trancada")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Marker rows resolve under the station's folder, other server rows get the shared folder in
    // place of %1, and the rest keep their text, including the empty one that selects the embedded
    // database.
    if (banco.startsWith(QLatin1String("fechada/")) || banco.startsWith(QLatin1String("trancada/")))
        banco = noServidor(estacao.filePath(banco));
    else if (servidor)
        banco = noServidor(banco.arg(pasta->path()));
    // The plain path of the same file, for looking at it directly: localhost/1:/tmp/BDDADOS.FDB
    // becomes /tmp/BDDADOS.FDB.
    const QString arquivo = banco.isEmpty() ? estacao.filePath(QStringLiteral("BDDADOS.FDB"))
                                            : banco.mid(banco.indexOf(QLatin1Char(':')) + 1);
    const QString senha = senhaCerta ? senhaDoServidor() : QStringLiteral("nao-") + senhaDoServidor();
    if (preparo == Preparo::ArquivoQualquer) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20000, 'x'));
        f.close();
        // Readable by the server's user, so that the refusal comes from the contents and not from
        // a file it can't open.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    } else if (preparo == Preparo::BancoDeOutro) {
        CriaArquivoBanco(banco, QStringLiteral("SYSDBA"), senha);
    }
    const QByteArray antes = conteudo(arquivo);

    try {
        InstalaNaPasta(estacao.path(), respostas(novaInstalacao(banco, senha)));
        QFAIL("installed");
    } catch (const std::logic_error& e) {
        QFAIL(e.what());
    } catch (const std::exception& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(aviso), e.what());
    }
    QVERIFY(!QFileInfo::exists(estacao.filePath(QStringLiteral("DATA.INI"))));
    if (preparo == Preparo::ArquivoQualquer)
        QCOMPARE(conteudo(arquivo), antes);
    if (preparo == Preparo::BancoDeOutro) {
        Conexao c;
        c.abre({banco, QStringLiteral("SYSDBA"), senha});
        // Counts relations that aren't Firebird's own, taking a null flag as 0. None may exist,
        // since the installation must not have started creating its tables in another program's
        // database.
        QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
                     .toInt(),
                 0);
        c.fecha();
    }
    // Limited to server rows, whose path lies in a folder made for this run; the path of the other
    // rows could hold a file unrelated to the test.
    if (preparo == Preparo::Nada && servidor)
        QVERIFY(!QFileInfo::exists(arquivo));
}

QTEST_MAIN(tst_instalacao)
#include "tst_instalacao.moc"
