/*
 * Exercises the functions that write, rewrite and delete rows in the cash book (CAIXA) and the
 * accounts (CONTAS), plus the lookup of payment forms. A test fills a plain record, hands it over
 * with a connection, and reads the table back through the test database. Fields left unset matter
 * as much as those given, since they must end up NULL or unchanged. Several tests wrap the calls
 * in a transaction of their own, because the rows have to stand or fall with the caller's whole
 * action.
 */
#include "finance/Lancamentos.h"
#include "support/DinheiroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// The columns of one cash row as text, NULL shown as "-": what a writer left out must stay empty.
QString linhaCaixa(TestDatabase& t, int codigo)
{
    // The order fixes the layout of the expected strings in the tests below. Column names are put
    // into the SQL text because a parameter can stand only for a value; the code itself is bound.
    const QStringList colunas{"DESCRICAO", "DATA", "CREDITO", "DEBITO", "PAGAMENTO", "NUMSAIDA", "NUMENTRADA"};
    QStringList r;
    for (const QString& c : colunas) {
        const QVariant v = t.valor(QString("select %1 from CAIXA where CODIGO = ?").arg(c), {codigo});
        r << (v.isNull() ? QString("-") : v.toString());
    }
    return r.join('|');
}

} // namespace

// The one writer of the cash book's and the accounts' rows.
class tst_lancamentos : public QObject
{
    Q_OBJECT

private slots:
    void gravaCaixa_data()
    {
        QTest::addColumn<bool>("comTudo");
        QTest::addColumn<QString>("esperado");
        // Credit is given as zero and must be stored as 0, while the payment form and both
        // document numbers were never set and must show "-". Mixing the two up would change what
        // the row says.
        QTest::newRow("só o que a despesa grava") << false << "LUZ|2026-03-09|0|45.5|-|-|-";
        QTest::newRow("entrada de uma nota") << true << "LUZ|2026-03-09|0|45.5|1|120|NF 77";
    }
    void gravaCaixa()
    {
        QFETCH(bool, comTudo);
        QFETCH(QString, esperado);
        TestDatabase t;
        // An unrelated row with a high code, so that the returned key can be told apart from a row
        // that was already there.
        t.exec("INSERT INTO CAIXA (CODIGO, DESCRICAO) VALUES (500, 'OUTRA')");
        MensagensTeste msgs;
        LancamentoCaixa l;
        l.descricao = "LUZ";
        l.data = QDate(2026, 3, 9);
        // A default Currency is zero, but assigning it still counts as giving the field.
        l.credito = Currency();
        l.debito = Reais("45,50");
        if (comTudo) {
            l.pagamento = 1;
            l.numSaida = 120;
            l.numEntrada = QString("NF 77");
        }
        const int codigo = GravaCaixa(t.conexao(), l);
        QCOMPARE(msgs.quantas(), 0);
        // The key is the new row's own, whatever the generator or other rows hold.
        QCOMPARE(t.valor("select max(CODIGO) from CAIXA where DESCRICAO = 'LUZ'").toInt(), codigo);
        QCOMPARE(linhaCaixa(t, codigo), esperado);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 2);
    }

    // A given code rewrites that row: the columns given change, the others keep what they held; a row gone
    // meanwhile is written anew under a key of its own.
    void codigoDadoReescreveALinha()
    {
        TestDatabase t;
        t.exec("INSERT INTO CAIXA (CODIGO, DESCRICAO, DATA, DEBITO, NUMENTRADA) VALUES (40, 'N. FISCAL : 9', "
               "'2026-01-02', 10, '9')");
        LancamentoCaixa l;
        // Having a code turns the write into an update of row 40. The credit is not set and stays
        // NULL, and NUMENTRADA keeps its '9' although the record does not mention it.
        l.codigo = 40;
        l.descricao = "N. FISCAL : 9 FORNEC.: AUTOPECAS";
        l.data = QDate(2026, 1, 5);
        l.debito = Reais("250");
        QCOMPARE(GravaCaixa(t.conexao(), l), 40);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 1);
        QCOMPARE(linhaCaixa(t, 40), QString("N. FISCAL : 9 FORNEC.: AUTOPECAS|2026-01-05|-|250|-|-|9"));

        t.exec("DELETE FROM CAIXA");
        // The record still asks for code 40, which no longer exists. The write falls back to an
        // insert and returns the key to use from then on, so callers must take the returned value
        // and not the one they passed.
        const int novo = GravaCaixa(t.conexao(), l);
        QVERIFY(novo > 0);
        QCOMPARE(t.valor("select DEBITO from CAIXA where CODIGO = ?", {novo}).toDouble(), 250.0);
    }

    // One action's money rows stand together: a refused row, reported once, leaves nothing of the action.
    void recusaNoMeioNaoDeixaNada_data()
    {
        // The two triggers break the same sequence at different points. The first stops at the
        // account row, after one cash row. The second lets the cash row of 30 and the account row
        // through and stops at the cash row of 300, being above 100.
        QTest::addColumn<QString>("gatilho");
        QTest::newRow("conta recusada depois do caixa")
            << "CREATE TRIGGER RECUSA_CT FOR CONTAS BEFORE INSERT AS BEGIN EXCEPTION RECUSA; END";
        QTest::newRow("caixa recusado depois da conta")
            << "CREATE TRIGGER RECUSA_CX FOR CAIXA BEFORE INSERT AS BEGIN IF (NEW.CREDITO > 100) THEN "
               "EXCEPTION RECUSA; END";
    }
    void recusaNoMeioNaoDeixaNada()
    {
        QFETCH(QString, gatilho);
        TestDatabase t;
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA, CREDITO) VALUES ('ANTIGO', 120, 50)");
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        t.exec(gatilho);
        MensagensTeste msgs;
        LancamentoCaixa entrada;
        entrada.descricao = "O.S. : 120 CLIENTE : 7";
        entrada.data = QDate(2026, 3, 10);
        entrada.credito = Reais("30");
        entrada.numSaida = 120;
        LancamentoConta parcela;
        parcela.descricao = "O.S. : 120 CLIENTE : 7 Parcela N.: 2";
        parcela.data = QDate(2026, 4, 10);
        parcela.credito = Reais("30");
        parcela.tipo = "0";
        parcela.numSaida = 120;
        parcela.cliente = 7;
        // Copies the down payment's record and changes only the credit, to a value that trips the
        // second trigger.
        LancamentoCaixa resto = entrada;
        resto.credito = Reais("300");
        {
            // Never committed, so leaving the block rolls everything back, including the deletion
            // of 'ANTIGO'. The checks sit outside the block because they need the state after
            // that.
            Transacao tr(t.conexao());
            ExcluiLancamentosDoDocumento(t.conexao(), DocumentoFinanceiro::ordemServico(120));
            GravaCaixa(t.conexao(), entrada);
            // Both calls share one check because the case decides which of them throws; when the
            // first does, the second is not reached.
            QVERIFY_THROWS_EXCEPTION(GravacaoRecusada, {
                GravaConta(t.conexao(), parcela);
                GravaCaixa(t.conexao(), resto);
            });
        }
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(msgs.ultima().contains("recusado"));
        QCOMPARE(t.valor("select count(*) from CONTAS").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 1);
        QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(), QString("ANTIGO"));
    }

    void contaGravada()
    {
        TestDatabase t;
        LancamentoConta l;
        // Longer than the column on purpose: the writer keeps the first 50 characters instead of
        // letting the database refuse the row.
        l.descricao = "N. FISCAL : A-9 FORNECEDOR : 7 Parcela N.: 1 E UM TEXTO LONGO DEMAIS PARA A COLUNA";
        l.data = QDate(2026, 5, 1);
        l.credito = Currency();
        l.debito = Reais("99,99");
        l.tipo = "1";
        l.numEntrada = QString("A-9");
        l.fornecedor = 7;
        const int controle = GravaConta(t.conexao(), l);
        // The return value is the row's CONTROLE. No WHERE is needed here, as this is the table's
        // single row.
        QCOMPARE(t.valor("select CONTROLE from CONTAS").toInt(), controle);
        QCOMPARE(t.valor("select DESCRICAO from CONTAS").toString(), l.descricao.left(50));
        QCOMPARE(t.valor("select DEBITO from CONTAS").toDouble(), 99.99);
        QCOMPARE(t.valor("select FORNEC from CONTAS").toInt(), 7);
        QCOMPARE(t.valor("select NUMENTRADA from CONTAS").toString(), QString("A-9"));
        // A supplier's row leaves the client and the order number NULL, not zero.
        QVERIFY(t.valor("select CLIENTE from CONTAS").isNull());
        QVERIFY(t.valor("select NUMSAIDA from CONTAS").isNull());
    }

    // Rows written for a connection other than the data module's (another workstation's action) belong to that
    // connection's transaction: undone with it, and committed only with it.
    void gravaNaConexaoDada_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("transação desfeita") << false;
        QTest::newRow("transação confirmada") << true;
    }
    void gravaNaConexaoDada()
    {
        QFETCH(bool, confirma);
        TestDatabase t;
        Conexao outra;
        // A second connection to the same database, with transactions separate from those of the
        // connection that t reads through.
        outra.abre(t.parametros());
        {
            Transacao acao(outra);
            LancamentoCaixa caixa;
            caixa.descricao = "O.S. : 5";
            caixa.data = QDate(2026, 5, 1);
            caixa.credito = Reais("10");
            GravaCaixa(outra, caixa);
            LancamentoConta conta;
            conta.descricao = "O.S. : 5 Parcela N.: 2";
            conta.data = QDate(2026, 6, 1);
            conta.credito = Reais("10");
            conta.tipo = "0";
            GravaConta(outra, conta);
            // Read through the first connection, which must not see uncommitted rows. A writer
            // that used any connection but the one given would show up here as a count of 1.
            QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
            QCOMPARE(t.valor("select count(*) from CONTAS").toInt(), 0);
            // Without the commit the end of the block undoes both rows, so the final counts are
            // both 1 or both 0.
            if (confirma)
                acao.commit();
        }
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), confirma ? 1 : 0);
        QCOMPARE(t.valor("select count(*) from CONTAS").toInt(), confirma ? 1 : 0);
    }

    // An order's rows go by NUMSAIDA, an invoice's by NUMENTRADA as text; other documents' rows stay.
    void excluiOsDoDocumento()
    {
        TestDatabase t;
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA) VALUES ('OS 12', 12)");
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMENTRADA) VALUES ('NF 12', '12')");
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA) VALUES ('OS 13', 13)");
        t.exec("INSERT INTO CONTAS (DESCRICAO, NUMSAIDA) VALUES ('OS 12', 12)");
        t.exec("INSERT INTO CONTAS (DESCRICAO, NUMENTRADA) VALUES ('NF 12', '12')");
        ExcluiLancamentosDoDocumento(t.conexao(), DocumentoFinanceiro::ordemServico(12));
        QCOMPARE(
            t.valor("select list(DESCRICAO, ',') from (select DESCRICAO from CAIXA order by DESCRICAO)").toString(),
            QString("NF 12,OS 13"));
        QCOMPARE(t.valor("select DESCRICAO from CONTAS").toString(), QString("NF 12"));
        // Clears the invoice from the accounts only; its cash row has to remain, which the count
        // of 2 in CAIXA shows, until the separate cash deletion removes it.
        ExcluiContasDoDocumento(t.conexao(), DocumentoFinanceiro::notaFiscal("12"));
        QCOMPARE(t.valor("select count(*) from CONTAS").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 2);
        ExcluiCaixaDoDocumento(t.conexao(), DocumentoFinanceiro::notaFiscal("12"));
        QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(), QString("OS 13"));
    }

    void formaDePagamentoPelaDescricao()
    {
        TestDatabase t;
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (3, 'CARTAO 3X', 3, 0.35)");
        // The doubled quote is SQL's way of writing one apostrophe, so the stored description is
        // D'AVILA. JUROS is left out and stays without a value from this insert.
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'D''AVILA', 0)");
        const auto cartao = ProcuraFormaPagamento(t.conexao(), "CARTAO 3X");
        QVERIFY(cartao);
        QCOMPARE(cartao->codigo, 3);
        QVERIFY(cartao->parcelado());
        QCOMPARE(cartao->juros, 0.35);
        QCOMPARE(ProcuraFormaPagamento(t.conexao(), "D'AVILA")->codigo, 1);
        // The text is compared as a plain description, quotes included, so it matches no row and
        // the result is empty.
        QVERIFY(!ProcuraFormaPagamento(t.conexao(), "' or 1=1 --"));
        // The forms have codes 3 and 1 in this order, so the list does not follow the code.
        QCOMPARE(FormasPagamento(t.conexao()), (QStringList{"CARTAO 3X", "D'AVILA"}));
    }
};

// Supplies main() for this test program; the generated .moc must be included after the class,
// which is declared in this .cpp.
QTEST_MAIN(tst_lancamentos)
#include "tst_lancamentos.moc"
