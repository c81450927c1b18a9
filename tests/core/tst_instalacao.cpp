#include "core/BDados.h"
#include "core/ConectaBanco.h"
#include "core/DataIni.h"
#include "core/Instalacao.h"
#include "core/LoginUsuario.h"
#include "core/Senhas.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The first run: a database with its one administrator and a DATA.INI the program connects with.
class tst_instalacao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void primeiraExecucao();
    void administradorRecusado_data();
    void administradorRecusado();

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
    CriaBancoComAdministrador(banco, QStringLiteral("segredo"), QStringLiteral("GERENTE"), QStringLiteral("ABC123"));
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
    dados.Timer1.stop();
    dados.Conexao.fecha();
}

void tst_instalacao::administradorRecusado_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("nome vazio") << "  " << "ABC123" << false;
    QTest::newRow("nome de 21") << QString(21, 'A') << "ABC123" << false;
    QTest::newRow("senha de 2") << "ADMIN" << "AB" << false;
    QTest::newRow("senha de 11") << "ADMIN" << "ABCDEFGHIJK" << false;
    QTest::newRow("limites") << QString(20, 'A') << "ABC" << true;
}

void tst_instalacao::administradorRecusado()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(bool, aceito);
    QCOMPARE(ProblemaDoAdministrador(usuario, senha).isEmpty(), aceito);
}

QTEST_MAIN(tst_instalacao)
#include "tst_instalacao.moc"
