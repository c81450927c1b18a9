#include "core/BDados.h"
#include "core/ConectaBanco.h"
#include "core/DataIni.h"
#include "core/Instalacao.h"
#include "core/LoginUsuario.h"
#include "core/Senhas.h"
#include "reports/TRelOrcamento.h"
#include "reports/TRelOrdemServico.h"
#include "support/PreviewTeste.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The first run: a database with its one administrator and its company row, and a DATA.INI the program
// connects with.
class tst_instalacao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void primeiraExecucao();
    void administradorRecusado_data();
    void administradorRecusado();
    void empresaRecusada_data();
    void empresaRecusada();
    void empresaRecusadaNomeiaOCaractere();

private:
    QTemporaryDir m_config;
};

void tst_instalacao::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_instalacao::primeiraExecucao()
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("BDDADOS.FDB"));
    CriaBancoComAdministrador(banco, QStringLiteral("segredo"), QStringLiteral("GERENTE"), QStringLiteral("ABC123"),
                              QStringLiteral("Auto Mecânica São João"));
    GravaDataIniInicial(pasta.path(), QStringLiteral("segredo"));

    const DataIni d = LeDataIni(pasta.filePath(QStringLiteral("DATA.INI")));
    QCOMPARE(d.banco, banco);
    QVERIFY(d.senhaGravada.startsWith(QLatin1String("corvane-sealed:1:")));
    QCOMPARE(d.senha, QStringLiteral("segredo"));

    // The program starts on it and the administrator can log in, seeing every entry.
    const QString anterior = QDir::currentPath();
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
    QCOMPARE(LocalizaLogin(usuarios, QStringLiteral("GERENTE"), QStringLiteral("ABC123")), 0);

    // The one company row is there, so the first estimate prints with its customer on the page.
    QCOMPARE(dados.Conexao.valor(QStringLiteral("select count(*) from EMPRESA")).toInt(), 1);
    QCOMPARE(dados.Conexao.valor(QStringLiteral("select NOME from EMPRESA")).toString(),
             QStringLiteral("Auto Mecânica São João"));
    for (const char* sql :
         {"insert into CLIENTES (CODIGO, NOME) values (1, 'PRIMEIRO CLIENTE')",
          "insert into VEICULOS (CHAVE, PLACA, CLIENTE) values (1, 'ABC1234', 1)",
          "insert into ORDESERV (NUMOS, CLIENTE, ID_VEICULO, VEICULO, FECHADO, FINALIZADO, TOTAL) values "
          "(1, 1, 1, 'ABC1234', 'N', 'N', 80)",
          "insert into ITENSERV (NUMOS, ORDEM, TIPO, DESCPRODUTO, QUANT, VALOR, TOTAL) values "
          "(1, 1, 'S', 'ALINHAMENTO', 1, 80, 80)"})
        dados.Conexao.executa(QLatin1String(sql)).finish();
    TDados* anteriores = Dados;
    Dados = &dados;
    PreviewTeste previas;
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
        const ReportPage pagina = impresso.pages.value(0);
        QVERIFY(pagina.itemsOf(PageItem::Picture).isEmpty());
        QVERIFY(pagina.findText(QStringLiteral("Auto Mecânica São João")));
        QVERIFY(pagina.findText(QStringLiteral("PRIMEIRO CLIENTE")));
        QVERIFY(pagina.findText(QStringLiteral("ALINHAMENTO")));
    }
    dados.Timer1.stop();
    dados.Conexao.fecha();
}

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
    QCOMPARE(ProblemaDoAdministrador(usuario, senha).isEmpty(), aceito);
}

void tst_instalacao::empresaRecusada_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("vazio") << "   " << false;
    QTest::newRow("101 caracteres") << QString(101, 'A') << false;
    QTest::newRow("fora do Latin-1") << QString::fromUtf8("OFICINA \u2605") << false;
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
    QCOMPARE(ProblemaDaEmpresa(QString::fromUtf8("OFICINA \U0001F697 SUL")),
             QString::fromUtf8("O nome da empresa tem o caractere \"\U0001F697\", que o banco de dados não guarda."));
}

QTEST_MAIN(tst_instalacao)
#include "tst_instalacao.moc"
