#include "platform/Caracteres.h"
#include "platform/data/Conexao.h"
#include "platform/data/RegistrosLidos.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Another workstation on a thread of its own: runs its statements in one transaction and commits them once the
// statement esperada of this workstation's attachment is running, that is waiting for the rows it holds.
class GravacaoEmCurso
{
public:
    GravacaoEmCurso(const Conexao::Parametros& p, const QStringList& sql, const QVariant& estacao,
                    const QString& esperada)
    {
        m_linha = std::thread([=] {
            try {
                Conexao outra;
                outra.abre(p);
                Conexao vigia;
                vigia.abre(p);
                outra.iniciaTransacao();
                for (const QString& s : sql)
                    outra.executa(s).finish();
                m_pronta = true;
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (std::chrono::steady_clock::now() < limite &&
                       vigia
                               .valor("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = ? and "
                                      "MON$STATE = 1 and cast(MON$SQL_TEXT as varchar(2000)) = ?",
                                      {estacao, esperada})
                               .toInt() == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                outra.confirmaTransacao();
            } catch (...) {
                m_falhou = true;
                m_pronta = true;
            }
        });
        while (!m_pronta)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~GravacaoEmCurso() { m_linha.join(); }
    bool falhou() const { return m_falhou; }

private:
    std::thread m_linha;
    std::atomic<bool> m_pronta{false};
    std::atomic<bool> m_falhou{false};
};

} // namespace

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

    // Another workstation changes or deletes the row and commits while this one's statement waits for it:
    // whatever statement meets it, the user is told in the workshop's words, never in the engine's.
    void linhaDeOutraEstacaoConfirmadaNaEspera_data()
    {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("aqui");
        const QString exclui = "DELETE FROM TESTE WHERE CODIGO = 1";
        const QString altera = "UPDATE TESTE SET NOME = 'OUTRA' WHERE CODIGO = 1";
        QTest::newRow("excluída, alterada aqui") << exclui << "UPDATE TESTE SET NOME = 'ESTA' WHERE CODIGO = 1";
        QTest::newRow("excluída, excluída aqui devolvendo a linha")
            << exclui << "DELETE FROM TESTE WHERE CODIGO = 1 RETURNING NOME";
        QTest::newRow("excluída, tabela sem chave")
            << "DELETE FROM SEMCHAVE WHERE NOME = 'ORIGINAL'" << "DELETE FROM SEMCHAVE WHERE NOME = 'ORIGINAL' ROWS 1";
        QTest::newRow("alterada, alterada aqui") << altera << "UPDATE TESTE SET NOME = 'ESTA' WHERE CODIGO = 1";
        QTest::newRow("alterada, excluída aqui") << altera << "DELETE FROM TESTE WHERE CODIGO = 1";
    }
    void linhaDeOutraEstacaoConfirmadaNaEspera()
    {
        QFETCH(QString, outra);
        QFETCH(QString, aqui);
        Conexao::defineEsperaPorBloqueio(60);
        TestDatabase t;
        criaTabela(t);
        t.exec("CREATE TABLE SEMCHAVE (NOME VARCHAR(20))");
        t.exec("INSERT INTO SEMCHAVE VALUES ('ORIGINAL')");
        const QVariant estacao = t.valor("select current_connection from rdb$database");
        Transacao acao(t.conexao());
        GravacaoEmCurso gravacao(t.parametros(), {outra}, estacao, aqui);
        QVERIFY(!gravacao.falhou());
        try {
            t.conexao().executa(aqui);
            QFAIL("the row of the other workstation was written over");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.texto(), TextoRegistroAlterado());
            QCOMPARE(e.codigo(), CodigoConflito);
        }
    }

    // A driver error without any text (a connection lost under the statement) still says something.
    void erroSemTextoDizAlgo()
    {
        QVERIFY(!Conexao::erroDe(QSqlError()).texto().trimmed().isEmpty());
        QVERIFY(!Conexao::erroDe(QSqlError(QString(), QString(), QSqlError::StatementError, "-902")).texto().isEmpty());
    }

    // A document read, then saved at another workstation while this one's save compares it: the comparison waits
    // for that save and finds the document changed, never the version read before it.
    void conferenciaEsperaAGravacaoEmCurso()
    {
        Conexao::defineEsperaPorBloqueio(60);
        TestDatabase t;
        criaTabela(t);
        RegistrosLidos lidos;
        const QString cabecalho = "select * from TESTE where CODIGO = ?";
        lidos.guarda(t.conexao(), cabecalho, {1});
        QCOMPARE(lidos.confere(t.conexao()), RegistrosLidos::Conferencia::Inalterados);
        const QVariant estacao = t.valor("select current_connection from rdb$database");
        Transacao acao(t.conexao());
        GravacaoEmCurso gravacao(t.parametros(), {"UPDATE TESTE SET NOME = 'OUTRA' WHERE CODIGO = 1"}, estacao,
                                 cabecalho + " WITH LOCK");
        QVERIFY(!gravacao.falhou());
        QCOMPARE(lidos.confere(t.conexao()), RegistrosLidos::Conferencia::Alterados);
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
