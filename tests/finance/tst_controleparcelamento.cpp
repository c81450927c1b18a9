/*
 * Checks an instalment plan at two levels: the plan object alone, and the modal window that a user
 * drives. The plan tests start a plan with a fixed "today", choose whether there is a down
 * payment, accept or alter the suggested instalments, then look at the suggestions, the text or
 * the rows written. The window tests queue a lambda before opening the window, because the opening
 * call blocks until the window closes; the lambda presses the buttons and leaves what it saw in
 * locals for checks afterwards. Tests that touch the database build their own and seed it with
 * older money rows, to show which are replaced and which stay.
 */
#include "finance/ControleParcelamento.h"
#include "finance/TfrmControleParcelamento.h"
#include "support/DinheiroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"
#include "support/TransacaoNasMensagens.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// The launch date, 10 March, differs on purpose from the 15 March that the plan tests pass as
// today, so a result shows which of the two dates it came from. Document 120 and client 7 reappear
// in the expected descriptions and queries.
DadosParcelamento plano(int parcelas, const char* total, double fator = 0)
{
    DadosParcelamento d;
    d.Origem = QStringLiteral("FECHAMENTO");
    d.Tipo = QStringLiteral("SAIDA");
    d.NumParcelas = parcelas;
    d.CodCliente = 7;
    d.NomeCliente = QStringLiteral("JOÃO DA SILVA");
    d.ValorTotal = Reais(total);
    d.FormaPagamento = QStringLiteral("CARTAO 3X");
    d.DataLancamento = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    d.NumeroDocumento = QStringLiteral("120");
    d.Fator = fator;
    return d;
}

// Adds the instalments the plan suggests, as a user pressing "Adicionar" would.
void aceitaSugestoes(PlanoParcelamento& p, int quantas)
{
    // Date and value are asked for anew on each turn, since both move after an instalment goes in.
    // A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test
    // carries on.
    for (int i = 0; i < quantas; ++i)
        QVERIFY(p.adiciona(p.dataPagamento(), p.valorSugerido(), QStringLiteral("CARTAO 3X")));
}

// Meant for counts; a value that does not convert to a number reads as 0.
int conta(TestDatabase& t, const QString& sql, const QVariantList& v = {})
{
    return t.valor(sql, v).toInt();
}

} // namespace

class tst_controleparcelamento : public QObject
{
    Q_OBJECT

    void dadosDeBase(TestDatabase& t)
    {
        // Instalments carry the payment form by description, and the written rows must hold its
        // code: 'CARTAO 3X' has to become 5 and 'BOLETO' 6 in PAGAMENTO.
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (5, 'CARTAO 3X', 3, 0)");
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (6, 'BOLETO', 2, 0)");
        // The order's money rows of an earlier closing, and another order's that must stay.
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, NUMSAIDA) VALUES ('ANTIGO', '2026-01-01', 50, 120)");
        t.exec("INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, TIPO, NUMSAIDA) VALUES ('ANTIGA', '2026-01-01', 9, '0', "
               "120)");
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, NUMSAIDA) VALUES ('OUTRA OS', '2026-01-01', 70, 121)");
    }

private slots:
    // Each suggestion is what remains divided by the instalments still to come: 300 / 3 = 100,
    // then after a 50 it is 250 / 2 = 125, and the last takes the remaining 125, so the sum closes
    // at exactly 300.
    void sugestoesSemEntrada()
    {
        PlanoParcelamento p;
        const QDate hoje(2026, 3, 15);
        p.inicia(plano(3, "300"), hoje);
        // Without a down payment the first date moves 30 days on from today, so this call must
        // come before the date is read.
        p.defineEntrada(false);
        QCOMPARE(p.dataPagamento(), hoje.addDays(30));
        QCOMPARE(p.valorSugerido(), std::optional<Currency>(Reais("100")));

        QVERIFY(p.adiciona(p.dataPagamento(), Reais("50"), "CARTAO 3X"));
        QCOMPARE(p.dataPagamento(), hoje.addDays(60));
        QCOMPARE(p.valorSugerido(), std::optional<Currency>(Reais("125")));
        // Five days late puts this instalment on day 65; the next suggestion is therefore day 95,
        // not the 90 that counting from the start would give.
        QVERIFY(p.adiciona(p.dataPagamento().addDays(5), p.valorSugerido(), "CARTAO 3X"));
        QCOMPARE(p.dataPagamento(), hoje.addDays(95)); // from the last instalment's own date
        QCOMPARE(p.valorSugerido(), std::optional<Currency>(Reais("125")));
        QVERIFY(p.adiciona(p.dataPagamento(), p.valorSugerido(), "CARTAO 3X"));
        QVERIFY(!p.valorSugerido()); // all in: the value edit empties

        QString msg;
        // The limit is on the number of instalments, and the refusal must leave both count and sum
        // untouched, as the last two checks confirm.
        QVERIFY(!p.adiciona(p.dataPagamento(), Reais("1"), "CARTAO 3X", &msg));
        QCOMPARE(msg, QString("As 3 parcelas já foram incluidas! Tecle <ENTER>."));
        QCOMPARE(p.parcelasIncluidas(), 3);
        QCOMPARE(p.soma(), Reais("300"));
    }

    // A factor other than zero replaces the division of the remainder: 1000 x 0.35 = 350 for each
    // of the three. The sum reaches 1050, above the total of 1000, so nothing may assume that the
    // instalments add up to ValorTotal.
    void fatorSugereSempreOMesmoValor()
    {
        PlanoParcelamento p;
        p.inicia(plano(3, "1000", 0.35), QDate(2026, 3, 15));
        p.defineEntrada(true);
        QCOMPARE(p.dataPagamento(), QDate(2026, 3, 15)); // with a down payment the date stays
        aceitaSugestoes(p, 3);
        for (const Parcela& x : p.parcelas())
            QCOMPARE(x.Valor, Reais("350"));
        QCOMPARE(p.soma(), Reais("1050"));
    }

    // Clearing a plan that has instalments restarts from the launch date instead of today, and
    // keeps the down payment choice: with one the date is 10 March itself, without one it is 30
    // days later, 9 April.
    void limparVoltaADataDoLancamento()
    {
        PlanoParcelamento p;
        p.inicia(plano(3, "300"), QDate(2026, 3, 15));
        p.defineEntrada(true);
        aceitaSugestoes(p, 2);
        p.limpa();
        QCOMPARE(p.parcelasIncluidas(), 0);
        QCOMPARE(p.dataPagamento(), QDate(2026, 3, 10));
        // The removed instalments no longer count, so the suggestion is back to 300 / 3.
        QCOMPARE(p.valorSugerido(), std::optional<Currency>(Reais("100")));

        p.inicia(plano(3, "300"), QDate(2026, 3, 15));
        p.defineEntrada(false);
        aceitaSugestoes(p, 1);
        p.limpa();
        QCOMPARE(p.dataPagamento(), QDate(2026, 4, 9));
        // An empty plan keeps its date.
        p.inicia(plano(3, "300"), QDate(2026, 3, 15));
        p.limpa();
        QCOMPARE(p.dataPagamento(), QDate(2026, 3, 15));
    }

    // 2500.50 in two halves gives 1250.25, printed with a decimal comma and no thousands
    // separator. Dates run 30 days apart, not by calendar month, yet 15 March leads to 14 April
    // and 14 May. The last line has no line break after it.
    void textoDoPlano()
    {
        PlanoParcelamento p;
        p.inicia(plano(2, "2500.5"), QDate(2026, 3, 15));
        p.defineEntrada(false);
        aceitaSugestoes(p, 2);
        QCOMPARE(p.texto(), QString("Relação das Parcelas\n"
                                    "1.ª   Data : 14/04/2026  Valor R$ : 1250,25\n"
                                    "2.ª   Data : 14/05/2026  Valor R$ : 1250,25"));
    }

    // The two counts add up to the three instalments in both cases; the down payment only decides
    // whether the first one goes to CAIXA or to CONTAS.
    void gravaFechamento_data()
    {
        QTest::addColumn<bool>("comEntrada");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<int>("contas");
        QTest::newRow("com entrada: a primeira no caixa") << true << 1 << 2;
        QTest::newRow("sem entrada: todas a receber") << false << 0 << 3;
    }
    // Writing replaces the document's earlier rows in both tables, so the counts for 120 hold new
    // rows only, while order 121 keeps its own.
    void gravaFechamento()
    {
        QFETCH(bool, comEntrada);
        QFETCH(int, caixa);
        QFETCH(int, contas);
        TestDatabase t;
        dadosDeBase(t);
        PlanoParcelamento p;
        p.inicia(plano(3, "300"), QDate(2026, 3, 15));
        p.defineEntrada(comEntrada);
        aceitaSugestoes(p, 3);
        p.grava(t.conexao());

        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 120"), caixa);
        QCOMPARE(conta(t, "select count(*) from CONTAS where NUMSAIDA = 120"), contas);
        QCOMPARE(conta(t, "select count(*) from CAIXA where DESCRICAO = 'ANTIGO'"), 0);
        QCOMPARE(conta(t, "select count(*) from CONTAS where DESCRICAO = 'ANTIGA'"), 0);
        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 121"), 1);
        // Receivables store an explicit zero in DEBITO, so the comparison works; the cash row
        // further down leaves that column NULL instead.
        QCOMPARE(conta(t, "select count(*) from CONTAS where TIPO = '0' and CLIENTE = 7 and DEBITO = 0 "
                          "and PAGAMENTO = 5 and CREDITO = 100"),
                 contas);
        if (comEntrada) {
            QCOMPARE(t.valor("select DESCRICAO from CAIXA where NUMSAIDA = 120").toString(),
                     QString("O.S. : 120 CLIENTE : 7"));
            // The cash row takes the instalment's date, 15 March, not the plan's launch date of 10
            // March.
            QCOMPARE(t.valor("select DATA from CAIXA where NUMSAIDA = 120").toDate(), QDate(2026, 3, 15));
            QCOMPARE(t.valor("select CREDITO from CAIXA where NUMSAIDA = 120").toDouble(), 100.0);
            QVERIFY(t.valor("select DEBITO from CAIXA where NUMSAIDA = 120").isNull());
            // The numbering follows the plan and not the table: the first instalment went to the
            // cash book, so the accounts start at number 2. The inner query sorts by date because
            // list() by itself promises no order.
            QCOMPARE(t.valor("select list(DESCRICAO, '|') from (select DESCRICAO from CONTAS where NUMSAIDA = 120 "
                             "order by DATA)")
                         .toString(),
                     QString("O.S. : 120 CLIENTE : 7 Parcela N.: 2|O.S. : 120 CLIENTE : 7 Parcela N.: 3"));
        }
    }

    // A supplier's note is matched by NUMENTRADA as text, so letters and slashes in its number
    // must survive. Money goes out here: 80 / 2 = 40 lands in DEBITO, with TIPO '1' and the code 3
    // in FORNEC rather than CLIENTE.
    void entradaDeFornecedorComNotaQueNaoENumero()
    {
        TestDatabase t;
        dadosDeBase(t);
        // Shares the note's number, so it belongs to the rows that the new plan has to replace.
        t.exec("INSERT INTO CONTAS (DESCRICAO, TIPO, NUMENTRADA, DEBITO) VALUES ('VELHA', '1', 'NF-0001/A', 5)");
        DadosParcelamento d = plano(2, "80");
        d.Tipo = QStringLiteral("ENTRADA");
        d.NumeroDocumento = QStringLiteral("NF-0001/A");
        d.CodCliente = 3;
        d.FormaPagamento = QStringLiteral("SEM CADASTRO");
        PlanoParcelamento p;
        p.inicia(d, QDate(2026, 3, 15));
        p.defineEntrada(true);
        // The form is looked up for each instalment, not once for the plan: this one has no entry
        // in FORMPAGA and gets a NULL PAGAMENTO, while the next gets code 6.
        QVERIFY(p.adiciona(p.dataPagamento(), p.valorSugerido(), "SEM CADASTRO"));
        QVERIFY(p.adiciona(p.dataPagamento(), p.valorSugerido(), "BOLETO"));
        p.grava(t.conexao());
        QCOMPARE(t.valor("select DESCRICAO from CAIXA where NUMENTRADA = 'NF-0001/A'").toString(),
                 QString("N. FISCAL : NF-0001/A FORNEC : 3"));
        QCOMPARE(t.valor("select DEBITO from CAIXA where NUMENTRADA = 'NF-0001/A'").toDouble(), 40.0);
        QVERIFY(t.valor("select PAGAMENTO from CAIXA where NUMENTRADA = 'NF-0001/A'").isNull());
        QCOMPARE(t.valor("select DESCRICAO from CONTAS where NUMENTRADA = 'NF-0001/A'").toString(),
                 QString("N. FISCAL : NF-0001/A FORNECEDOR : 3 Parcela N.: 2"));
        QCOMPARE(conta(t, "select count(*) from CONTAS where NUMENTRADA = 'NF-0001/A' and TIPO = '1' and FORNEC = 3 "
                          "and CREDITO = 0 and DEBITO = 40 and PAGAMENTO = 6"),
                 1);
    }

    void falhaNoMeioDeixaOBancoComoEstava()
    {
        TestDatabase t;
        dadosDeBase(t);
        t.exec("CREATE EXCEPTION RECUSA 'parcela recusada'");
        // Only the third instalment is refused, so the failure comes with the old rows already
        // deleted and the cash row written; that is the state the rollback has to undo.
        t.exec("CREATE TRIGGER CONTAS_RECUSA FOR CONTAS BEFORE INSERT AS BEGIN "
               "IF (NEW.DESCRICAO LIKE '%N.: 3') THEN EXCEPTION RECUSA; END");
        MensagensTeste msgs;
        // Must exist before the write, since it notes which messages appear while a transaction is
        // still open.
        TransacaoNasMensagens vigia(t.conexao(), t.parametros());
        PlanoParcelamento p;
        p.inicia(plano(3, "300"), QDate(2026, 3, 15));
        p.defineEntrada(true);
        aceitaSugestoes(p, 3);
        QVERIFY_THROWS_EXCEPTION(GravacaoRecusada, p.grava(t.conexao()));
        QCOMPARE(msgs.quantas(), 1); // the data module's message
        // Shown once the plan's rows were rolled back, so that no other workstation waited on them meanwhile.
        QCOMPARE(vigia.comTransacaoAberta(), QStringList());
        // list() joins the descriptions of all matching rows, so a lone 'ANTIGO' proves two things
        // at once: the deleted row is back and no new one stayed.
        QCOMPARE(t.valor("select list(DESCRICAO) from CAIXA where NUMSAIDA = 120").toString(), QString("ANTIGO"));
        QCOMPARE(t.valor("select list(DESCRICAO) from CONTAS where NUMSAIDA = 120").toString(), QString("ANTIGA"));
        QVERIFY(!t.conexao().emTransacao());
    }

    // The real window: the question once, the grid, "Salvar" writing and handing the plan back.
    void janelaSalva()
    {
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        // Answers yes to the down payment question, which is why one row is expected in CAIXA and
        // two in CONTAS.
        msgs.responde(btSim);
        // Starting at -1, a value no count can have, makes the later checks fail if the lambda
        // never ran or stopped early.
        int perguntas = -1;
        int linhas = -1;
        // The timer cannot fire until an event loop runs, and the next one is the window's own, so
        // the lambda finds it as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* frm = qobject_cast<TfrmControleParcelamento*>(QApplication::activeModalWidget());
            QVERIFY(frm);
            auto* adicionar = frm->findChild<QPushButton*>("btbtnAdicionar");
            for (int i = 0; i < 4; ++i)
                adicionar->click(); // the fourth is refused with its message
            perguntas = int(msgs.textos().count("Parcelamento com entrada ?"));
            linhas = frm->findChild<QTableWidget*>("dbgrdDados")->rowCount();
            QVERIFY(frm->findChild<QLineEdit*>("crrncedtValorParcela")->text().isEmpty());
            // A picture of the window is saved only when this environment variable names a folder;
            // the test's result does not depend on it.
            const QString png = qEnvironmentVariable("CORVANE_PNG_DIR");
            if (!png.isEmpty())
                frm->grab().save(png + "/TfrmControleParcelamento.png");
            frm->findChild<QPushButton*>("btbtnSalvar")->click();
        });
        ResultadoParcelamento r;
        QVERIFY(AbreControleParcelamento(nullptr, plano(3, "300"), r));
        QCOMPARE(perguntas, 1);
        QCOMPARE(linhas, 3);
        QCOMPARE(msgs.ultima(), QString("As 3 parcelas já foram incluidas! Tecle <ENTER>."));
        QCOMPARE(r.SomaParcelas, Reais("300"));
        // With a down payment the first instalment is dated on the day of the test, without the 30
        // days.
        QVERIFY(r.TextoPlano.startsWith("Relação das Parcelas\n1.ª   Data : " + DiaDoTeste().toString("dd/MM/yyyy")));
        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 120"), 1);
        QCOMPARE(conta(t, "select count(*) from CONTAS where NUMSAIDA = 120"), 2);
    }

    // When the caller's own write throws, the window reports it, stays open and is not marked as
    // saved. The caller gets false, its text keeps the previous content, and the document's old
    // money rows survive.
    void janelaFalhaFicaAbertaESemSalvo()
    {
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        bool abertaDepois = false;
        QTimer::singleShot(0, [&] {
            auto* frm = qobject_cast<TfrmControleParcelamento*>(QApplication::activeModalWidget());
            QVERIFY(frm);
            frm->findChild<QPushButton*>("btbtnSalvar")->click(); // empty grid: nothing happens
            frm->findChild<QPushButton*>("btbtnAdicionar")->click();
            frm->findChild<QPushButton*>("btbtnSalvar")->click(); // the caller's write refuses
            // Read before "Fechar" is pressed, as afterwards the window is hidden whatever the
            // save did.
            abertaDepois = frm->isVisible() && !frm->Salvo;
            // Ends the modal loop; without this click the opening call would not return and the
            // test would hang.
            frm->findChild<QPushButton*>("btbtnFechar")->click();
        });
        DadosParcelamento d = plano(3, "300");
        d.GravaDocumento = [](Currency) { throw ErroBanco("pedido recusado"); };
        QString texto = "anterior";
        QVERIFY(!AbreControleParcelamento(nullptr, d, texto));
        QVERIFY(abertaDepois);
        QCOMPARE(texto, QString("anterior"));
        QVERIFY(msgs.textos().contains("pedido recusado"));
        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 120"), 1); // the old row stays
        QCOMPARE(conta(t, "select count(*) from CONTAS where NUMSAIDA = 120"), 1);
    }

    // Typing a value and pressing Enter twice adds it: the first Enter leads to "Adicionar", the second presses it.
    void enterNoValorEDepoisEmAdicionar()
    {
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        int linhas = -1;
        bool focoEmAdicionar = false;
        QString valor;
        QTimer::singleShot(0, [&] {
            auto* frm = qobject_cast<TfrmControleParcelamento*>(QApplication::activeModalWidget());
            if (!frm)
                return;
            frm->activateWindow();
            // Keyboard focus exists only in an active window, so the outcome of this wait is
            // joined to the focus check below instead of being ignored.
            const bool ativa = QTest::qWaitForWindowActive(frm);
            auto* edit = frm->findChild<QLineEdit*>("crrncedtValorParcela");
            edit->setFocus();
            // Differs from the suggested 100, so the grid text shows that the typed value was the
            // one added.
            edit->setText("50,00");
            QTest::keyClick(edit, Qt::Key_Return);
            auto* adicionar = frm->findChild<QPushButton*>("btbtnAdicionar");
            focoEmAdicionar = ativa && adicionar->hasFocus();
            QTest::keyClick(adicionar, Qt::Key_Return);
            auto* grade = frm->findChild<QTableWidget*>("dbgrdDados");
            linhas = grade->rowCount();
            // An empty grid has no item to read; the guard lets the row count report the failure
            // instead of a null pointer crashing the run.
            if (linhas > 0)
                valor = grade->item(0, 3)->text();
            frm->findChild<QPushButton*>("btbtnFechar")->click();
        });
        QString texto;
        QVERIFY(!AbreControleParcelamento(nullptr, plano(3, "300"), texto));
        QVERIFY(focoEmAdicionar);
        QCOMPARE(linhas, 1);
        QCOMPARE(valor, QString("50,00"));
    }

    // Text that is not a number is refused with a message and adds no row; it is neither read as
    // zero nor replaced by the suggested 100.
    void valorComLetrasRecusado()
    {
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        int linhas = -1;
        QTimer::singleShot(0, [&] {
            auto* frm = qobject_cast<TfrmControleParcelamento*>(QApplication::activeModalWidget());
            QVERIFY(frm);
            frm->findChild<QLineEdit*>("crrncedtValorParcela")->setText("cem");
            frm->findChild<QPushButton*>("btbtnAdicionar")->click();
            linhas = frm->findChild<QTableWidget*>("dbgrdDados")->rowCount();
            frm->findChild<QPushButton*>("btbtnFechar")->click();
        });
        QString texto;
        QVERIFY(!AbreControleParcelamento(nullptr, plano(3, "300"), texto));
        QCOMPARE(linhas, 0);
        QCOMPARE(msgs.ultima(), QString("Valor da parcela inválido! Tecle <ENTER>."));
    }

    // For these two origins "Salvar" succeeds and returns the text but leaves the money tables
    // alone.
    void origemDoEditorSoDevolveOTexto_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::newRow("OS") << "OS";
        QTest::newRow("ORCAMENTO") << "ORCAMENTO";
    }
    void origemDoEditorSoDevolveOTexto()
    {
        QFETCH(QString, origem);
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        QTimer::singleShot(0, [&] {
            auto* frm = qobject_cast<TfrmControleParcelamento*>(QApplication::activeModalWidget());
            QVERIFY(frm);
            frm->findChild<QPushButton*>("btbtnAdicionar")->click();
            // One instalment out of three is enough to save; the plan need not be complete.
            frm->findChild<QPushButton*>("btbtnSalvar")->click();
        });
        DadosParcelamento d = plano(3, "300");
        d.Origem = origem;
        d.NumeroDocumento = QStringLiteral("ORC-9"); // need not be a number: nothing is matched by it
        QString texto;
        QVERIFY(AbreControleParcelamento(nullptr, d, texto));
        QVERIFY(texto.startsWith("Relação das Parcelas\n1.ª"));
        // Counts whole tables, without a document filter, so a row written under any key would
        // show: two cash rows and one account row are just what dadosDeBase inserted.
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 2);
        QCOMPARE(conta(t, "select count(*) from CONTAS"), 1);
    }
};

// Generates main() with the application object that the windows need. The .moc include has to
// follow because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_controleparcelamento)
#include "tst_controleparcelamento.moc"
