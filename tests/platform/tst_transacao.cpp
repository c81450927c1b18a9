#include "platform/Caracteres.h"
#include "platform/data/Conexao.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The transactions of the program as the server sees them, and the server's errors in the user's words.
class tst_transacao : public QObject
{
    Q_OBJECT

    static QSqlRecord transacaoCorrente(Conexao& c)
    {
        return *c.linha("select MON$ISOLATION_MODE, MON$LOCK_TIMEOUT from MON$TRANSACTIONS "
                        "where MON$TRANSACTION_ID = CURRENT_TRANSACTION");
    }

    // Another workstation keeps row 1 of TESTE locked in a transaction of its own until the guard goes.
    static void criaTabela(TestDatabase& t)
    {
        t.exec("CREATE TABLE TESTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        t.exec("INSERT INTO TESTE VALUES (1, 'ORIGINAL')");
    }

private slots:
    void cleanup() { Conexao::defineEsperaPorBloqueio(Conexao::EsperaPadraoPorBloqueio); }

    // MON$ISOLATION_MODE 2 is read committed, record version.
    void leituraConfirmadaComEsperaCurta_data()
    {
        QTest::addColumn<bool>("daAcao");
        QTest::addColumn<int>("espera");
        QTest::newRow("transação de uma ação do usuário") << true << 5;
        QTest::newRow("instrução fora de uma ação") << false << 5;
        QTest::newRow("outra espera definida") << true << 2;
    }
    void leituraConfirmadaComEsperaCurta()
    {
        QFETCH(bool, daAcao);
        QFETCH(int, espera);
        Conexao::defineEsperaPorBloqueio(espera);
        TestDatabase t;
        std::optional<Transacao> acao;
        if (daAcao)
            acao.emplace(t.conexao());
        const QSqlRecord r = transacaoCorrente(t.conexao());
        QCOMPARE(r.value(0).toInt(), 2);
        QCOMPARE(r.value(1).toInt(), espera);
    }

    // The server refuses a text bound for an ISO-8859-1 column; the user is told which character it was.
    void caractereRecusadoPeloServidorENomeado_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QString>("mensagem");
        const QString fim = QString::fromUtf8(" não pode ser gravado. Troque-o por outro e grave de novo.");
        QTest::newRow("numa inclusão") << "INSERT INTO TESTE VALUES (2, ?)" << QVariantList{QString::fromUtf8("10€")}
                                       << QString::fromUtf8("O caractere \"€\" (U+20AC)") + fim;
        QTest::newRow("numa condição") << "DELETE FROM TESTE WHERE CODIGO = ? AND NOME = ?"
                                       << QVariantList{1, QString::fromUtf8("D’ÁVILA")}
                                       << QString::fromUtf8("O caractere \"’\" (U+2019)") + fim;
        QTest::newRow("no texto da instrução")
            << QString::fromUtf8("UPDATE TESTE SET NOME = '😀' WHERE CODIGO = ?") << QVariantList{1}
            << QString::fromUtf8("Um dos textos tem um caractere que") + fim;
    }
    void caractereRecusadoPeloServidorENomeado()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(QString, mensagem);
        TestDatabase t;
        criaTabela(t);
        try {
            t.conexao().executa(sql, valores);
            QFAIL("the statement was not refused");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.texto(), mensagem);
            QVERIFY(EhCaractereRecusado(e.texto()));
        }
        QCOMPARE(t.valor("select list(NOME) from TESTE").toString(), QString("ORIGINAL"));
    }

    void avisoDoFimDaTransacao()
    {
        TestDatabase t;
        QStringList ordem;
        t.conexao().aoTerminarTransacao([&] { ordem << "sem transação"; });
        {
            Transacao externa(t.conexao());
            {
                Transacao interna(t.conexao());
                t.conexao().aoTerminarTransacao([&] { ordem << "desfeita"; });
            }
            ordem << "interna acabou";
        }
        {
            Transacao outra(t.conexao());
            t.conexao().aoTerminarTransacao([&] { ordem << "confirmada"; });
            outra.commit();
        }
        QCOMPARE(ordem, (QStringList{"sem transação", "interna acabou", "desfeita", "confirmada"}));
    }

    // A row another workstation holds: the wait ends after a few seconds, as a changed row in the user's words,
    // for a statement of a user action and for one on its own.
    void registroPresoPorOutraEstacao_data()
    {
        QTest::addColumn<bool>("daAcao");
        QTest::newRow("dentro de uma ação") << true;
        QTest::newRow("instrução avulsa") << false;
    }
    void registroPresoPorOutraEstacao()
    {
        QFETCH(bool, daAcao);
        if (!TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        Conexao::defineEsperaPorBloqueio(1);
        TestDatabase t(TestDatabase::Modo::Servidor);
        criaTabela(t);
        auto outra = t.outraConexao();
        Transacao daOutra(*outra);
        outra->executa("UPDATE TESTE SET NOME = 'OUTRA' WHERE CODIGO = 1");

        std::optional<Transacao> acao;
        if (daAcao)
            acao.emplace(t.conexao());
        // Without the short wait the update below would wait for as long as the other workstation: fail instead.
        QCOMPARE(transacaoCorrente(t.conexao()).value(1).toInt(), 1);
        try {
            t.conexao().executa("UPDATE TESTE SET NOME = 'ESTA' WHERE CODIGO = 1");
            QFAIL("the locked row was written");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.texto(), TextoRegistroAlterado());
            QCOMPARE(e.codigo(), CodigoConflito);
        }
    }
};

QTEST_MAIN(tst_transacao)
#include "tst_transacao.moc"
