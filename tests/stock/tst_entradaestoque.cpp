/*
 * Checks the stock entry functions of stock/EntradaEstoque.h: totals, the suggested sale price,
 * saving in cash, loading, deleting and the hand-over to instalments. The header travels in a
 * NotaEntrada and the lines in a RecordSet; GravaEntradaAVista turns them into one NOTAFISC row,
 * its ITENNTFI lines and one CAIXA row. CAIXA and CONTAS are tied to an invoice through
 * NUMENTRADA, so the tests follow all four tables by number. After a refused save or deletion they
 * check that the rows stored before are still there unchanged.
 */
#include "EstoqueTeste.h"
#include "finance/ControleParcelamento.h"
#include "platform/data/RegistrosLidos.h"
#include "stock/EntradaEstoque.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QtTest>

using EstoqueTeste::Conta;

namespace {

// Supplier 7 and the name go together: NOTAFISC is checked for the code, while the cash row's
// description is expected to show the name.
NotaEntrada nota(const QString& numero = "NF-0000123", const QString& pagamento = "DINHEIRO")
{
    NotaEntrada n;
    n.nota = numero;
    n.fornecedor = 7;
    n.nomeFornecedor = "AUTOPECAS LIMA";
    n.data = QDate(2025, 3, 10);
    n.pagamento = pagamento;
    return n;
}

// The lines 10.00 x 2, 5.50 x 4 and 100.00 x 0.5.
void tresLinhas(RecordSet& itens, const QString& numero)
{
    // The last three values are quantity, cost and sale price. The line totals are 20, 22 and 50,
    // which make the 92 expected in several tests; the sale price has no part in them.
    IncluiItemEntrada(itens, numero, {1, "FILTRO DE OLEO", Reais("2"), Reais("10"), Reais("14")});
    IncluiItemEntrada(itens, numero, {2, "PASTILHA DE FREIO", Reais("4"), Reais("5,5"), Reais("8")});
    IncluiItemEntrada(itens, numero, {3, "AMORTECEDOR", Reais("0,5"), Reais("100"), Reais("150")});
}

// An entry of those three lines stored in cash.
void gravaTresLinhas(TestDatabase& t, const QString& numero)
{
    RecordSet itens(&t.conexao());
    // Opened for a null number to start with an empty set; the lines then receive the real number
    // one by one.
    AbreItensEntrada(itens, QString());
    tresLinhas(itens, numero);
    GravaEntradaAVista(t.conexao(), nota(numero), itens, RegistrosLidos());
}

} // namespace

// Tests that touch the database build their own TestDatabase, so counts without a where clause see
// just the rows made in that test.
class tst_entradaestoque : public QObject
{
    Q_OBJECT

private slots:
    void totalDasLinhas()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        RecordSet itens(&t.conexao());
        AbreItensEntrada(itens, QString());
        QVERIFY(itens.isEmpty());
        tresLinhas(itens, "1");
        QCOMPARE(TotalDosItens(itens), Reais("92"));
        itens.first();
        QVERIFY(itens.locateExact("PRODUTO", 2));
        // Takes out the brake pads, the row just located: 92 - 22 = 70.
        itens.remove();
        QCOMPARE(TotalDosItens(itens), Reais("70"));
    }

    void precoSugerido_data()
    {
        QTest::addColumn<Currency>("custo");
        QTest::addColumn<Currency>("margem");
        QTest::addColumn<bool>("sugere");
        QTest::addColumn<Currency>("venda");
        // The margin is a percentage put on top of the cost: 50 x 1.40 = 70.
        QTest::newRow("margem de 40 sobre 50") << Reais("50") << Reais("40") << true << Reais("70");
        // 33.33 x 1.125 = 37.49625, exactly halfway between two values of four decimals. The tie
        // goes to the even digit, 37.4962, where rounding half up would give 37.4963.
        QTest::newRow("empate na quarta casa vai ao par")
            << Reais("33,33") << Reais("12,5") << true << Reais("37,4962");
        // With a margin of zero there is no suggestion at all, rather than one equal to the cost,
        // so a price already typed is not replaced.
        QTest::newRow("margem zero mantém o digitado") << Reais("50") << Reais("0") << false << Currency();
        QTest::newRow("custo zero mantém o digitado") << Reais("0") << Reais("40") << false << Currency();
    }
    void precoSugerido()
    {
        QFETCH(Currency, custo);
        QFETCH(Currency, margem);
        QFETCH(bool, sugere);
        QFETCH(Currency, venda);
        const std::optional<Currency> p = PrecoSugerido(custo, margem);
        QCOMPARE(bool(p), sugere);
        // QCOMPARE leaves the slot on a mismatch, so *p is reached only when a suggestion exists.
        if (sugere)
            QCOMPARE(*p, venda);
    }

    // Saved, found again with its lines, one line taken out and saved again: the same header row, the
    // remaining lines, the cash row rewritten with the new total.
    void gravaAVistaELocalizaEAltera()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        MensagensTeste msgs;
        RecordSet itens(&t.conexao());
        AbreItensEntrada(itens, QString());
        tresLinhas(itens, "NF-0000123");
        // The RegistrosLidos is empty because nothing has been read yet; the second save gets the
        // one filled by CarregaEntrada.
        GravaEntradaAVista(t.conexao(), nota(), itens, RegistrosLidos());
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select TOTAL from NOTAFISC where NOTA = 'NF-0000123' and FORNECEDOR = 7").toDouble(), 92.0);
        // The cash save marks the invoice with 1; the invoice in instalments in
        // deParceladoParaAVista starts with 2.
        QCOMPARE(t.valor("select FORMAPAG from NOTAFISC").toInt(), 1);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI where NOTA = 'NF-0000123'"), 3);
        QCOMPARE(t.valor("select PRECOVENDA from ITENNTFI where PRODUTO = 1").toDouble(), 14.0);
        // 0.5 x 100: a fractional quantity is totalled per line.
        QCOMPARE(t.valor("select TOTAL from ITENNTFI where PRODUTO = 3").toDouble(), 50.0);
        QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(),
                 QString("N. FISCAL : NF-0000123 FORNEC.: AUTOPECAS LIMA"));
        QCOMPARE(t.valor("select DEBITO from CAIXA").toDouble(), 92.0);
        QCOMPARE(t.valor("select DATA from CAIXA").toDate(), QDate(2025, 3, 10));
        // Remembered so that the second save can be shown to rewrite this row and not replace it
        // by a new one.
        const int caixa = t.valor("select CODIGO from CAIXA").toInt();

        RegistrosLidos lida;
        const std::optional<NotaEntrada> achada = CarregaEntrada(t.conexao(), "NF-0000123", &lida);
        QVERIFY(achada);
        QCOMPARE(achada->fornecedor, 7);
        QCOMPARE(achada->nomeFornecedor, QString("AUTOPECAS LIMA"));
        QCOMPARE(achada->data, QDate(2025, 3, 10));
        QCOMPARE(achada->pagamento, QString("DINHEIRO"));
        // An unknown number gives no value instead of an empty invoice.
        QVERIFY(!CarregaEntrada(t.conexao(), "NF-999"));

        RecordSet relidos(&t.conexao());
        AbreItensEntrada(relidos, "NF-0000123");
        QCOMPARE(relidos.recordCount(), 3);
        QCOMPARE(relidos.asString("DESCRICAO"), QString("AMORTECEDOR")); // by description
        // The set is sorted by description, so the line is searched by part and not taken by
        // position.
        QVERIFY(relidos.locateExact("PRODUTO", 2));
        relidos.remove();
        GravaEntradaAVista(t.conexao(), *achada, relidos, lida);
        QCOMPARE(Conta(t, "select count(*) from NOTAFISC"), 1);
        // 92 less the 22 of the removed line. The cash row must follow to the same amount, or cash
        // and invoice would disagree.
        QCOMPARE(t.valor("select TOTAL from NOTAFISC").toDouble(), 70.0);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI"), 2);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI where PRODUTO = 2"), 0);
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), 1);
        QCOMPARE(t.valor("select CODIGO from CAIXA").toInt(), caixa);
        QCOMPARE(t.valor("select DEBITO from CAIXA").toDouble(), 70.0);
    }

    // From instalments back to cash: the former down payment becomes the cash row with the whole total and the
    // payables of the number go; another invoice's money rows stay.
    void deParceladoParaAVista()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        // An invoice of 90 in instalments: 30 already in cash as down payment, and a payable of 30
        // with the same number.
        t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL, FORMAPAG) VALUES ('55', 7, '2025-03-01', 90, 2)");
        t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, TOTAL) VALUES ('55', 1, 9, 10, 90)");
        // The fixed code 40 lets the test see that the save reuses this row.
        t.exec("INSERT INTO CAIXA (CODIGO, DESCRICAO, DATA, DEBITO, NUMENTRADA, PAGAMENTO) "
               "VALUES (40, 'N. FISCAL : 55 FORNEC : 7', '2025-03-01', 30, '55', 2)");
        t.exec("INSERT INTO CONTAS (DESCRICAO, DATA, DEBITO, TIPO, NUMENTRADA, FORNEC) "
               "VALUES ('N. FISCAL : 55 FORNECEDOR : 7 Parcela N.: 2', '2025-03-31', 30, '1', '55', 7)");
        // Same supplier, other invoice: the payables have to be removed by number, not by
        // supplier.
        t.exec("INSERT INTO CONTAS (DESCRICAO, DATA, DEBITO, TIPO, NUMENTRADA, FORNEC) "
               "VALUES ('OUTRA', '2025-03-31', 10, '1', '56', 7)");
        RecordSet itens(&t.conexao());
        AbreItensEntrada(itens, "55");
        // The invoice was put in by SQL and not loaded, so the save receives an empty
        // RegistrosLidos and is still expected to update the existing rows.
        GravaEntradaAVista(t.conexao(), nota("55"), itens, RegistrosLidos());
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), 1);
        QCOMPARE(t.valor("select CODIGO from CAIXA").toInt(), 40);
        // The whole 9 x 10 replaces the down payment of 30 and is not added to it.
        QCOMPARE(t.valor("select DEBITO from CAIXA").toDouble(), 90.0);
        QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(), QString("N. FISCAL : 55 FORNEC.: AUTOPECAS LIMA"));
        QCOMPARE(t.valor("select FORMAPAG from NOTAFISC").toInt(), 1);
        QCOMPARE(Conta(t, "select count(*) from CONTAS where NUMENTRADA = '55'"), 0);
        QCOMPARE(Conta(t, "select count(*) from CONTAS where NUMENTRADA = '56'"), 1);
    }

    // A line the database refuses: nothing of the save stands, the earlier lines and cash row included.
    void linhaRecusadaNaoDeixaNada()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL, FORMAPAG) VALUES ('55', 7, '2025-03-01', 20, 1)");
        t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, TOTAL) VALUES ('55', 1, 2, 10, 20)");
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, DEBITO, NUMENTRADA) VALUES ('N. FISCAL : 55', '2025-03-01', 20, "
               "'55')");
        t.exec("INSERT INTO CONTAS (DESCRICAO, DEBITO, TIPO, NUMENTRADA) VALUES ('PARCELA', 5, '1', '55')");
        t.exec("CREATE EXCEPTION RECUSA 'linha recusada'");
        // Only part 3 is refused, the last line typed, so the failure can come after other writes
        // of the same save.
        t.exec("CREATE TRIGGER RECUSA_LINHA FOR ITENNTFI BEFORE INSERT AS BEGIN "
               "IF (NEW.PRODUTO = 3) THEN EXCEPTION RECUSA; END");
        MensagensTeste msgs;
        RecordSet itens(&t.conexao());
        // The set starts with the stored line and takes the three typed ones, hence the 4 rows
        // expected at the end.
        AbreItensEntrada(itens, "55");
        tresLinhas(itens, "55");
        QVERIFY_THROWS_EXCEPTION(GravacaoRecusada, GravaEntradaAVista(t.conexao(), nota("55"), itens, RegistrosLidos()));
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(msgs.ultima().contains("linha recusada"));
        // Still the old total, not the 112 that the four lines add up to.
        QCOMPARE(t.valor("select TOTAL from NOTAFISC").toDouble(), 20.0);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI"), 1);
        QCOMPARE(t.valor("select DEBITO from CAIXA").toDouble(), 20.0);
        // A cash save removes the payables of its number, as deParceladoParaAVista shows; here
        // that removal has to be undone with the rest.
        QCOMPARE(Conta(t, "select count(*) from CONTAS"), 1);
        QCOMPARE(itens.recordCount(), 4); // the window's lines stay as typed, for another try
    }

    void notaDeOutroFornecedor()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR) VALUES ('55', 7)");
        // The invoice's own supplier is no conflict. The answer is true only when the number
        // exists under another supplier, so the unknown number 56 gives false as well.
        QVERIFY(!NotaDeOutroFornecedor(t.conexao(), "55", 7));
        QVERIFY(NotaDeOutroFornecedor(t.conexao(), "55", 8));
        QVERIFY(!NotaDeOutroFornecedor(t.conexao(), "56", 8));
    }

    void exclui()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        gravaTresLinhas(t, "55");
        // Inserted after the save, because a cash save clears the payables of its number and would
        // take this row with it.
        t.exec("INSERT INTO CONTAS (DESCRICAO, DEBITO, TIPO, NUMENTRADA) VALUES ('PARCELA', 5, '1', '55')");
        // The same lines under another number; they have to remain after 55 is deleted.
        gravaTresLinhas(t, "56");
        ExcluiEntrada(t.conexao(), "55", 7);
        QCOMPARE(Conta(t, "select count(*) from NOTAFISC where NOTA = '55'"), 0);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI where NOTA = '55'"), 0);
        QCOMPARE(Conta(t, "select count(*) from CAIXA where NUMENTRADA = '55'"), 0);
        QCOMPARE(Conta(t, "select count(*) from CONTAS where NUMENTRADA = '55'"), 0);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI where NOTA = '56'"), 3);
        QCOMPARE(Conta(t, "select count(*) from CAIXA where NUMENTRADA = '56'"), 1);
    }

    void exclusaoRecusadaNaoDeixaNada()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        gravaTresLinhas(t, "55");
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        // Created once the entry is stored. It refuses the deletion of lines, whatever the part,
        // so header and cash row must come back if they went first.
        t.exec("CREATE TRIGGER RECUSA_LINHA FOR ITENNTFI BEFORE DELETE AS BEGIN EXCEPTION RECUSA; END");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, ExcluiEntrada(t.conexao(), "55", 7));
        QCOMPARE(Conta(t, "select count(*) from NOTAFISC"), 1);
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), 1);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI"), 3);
    }

    void parcelamento()
    {
        NotaEntrada n = nota("55", "BOLETO 3X");
        // Builds the data for the instalments without touching a database; the supplier's code and
        // name travel in the client fields.
        const DadosParcelamento d = ParcelamentoDaEntrada(n, Reais("92"), 3, 1.23456);
        QCOMPARE(d.Origem, QString("FECHAMENTO"));
        QCOMPARE(d.Tipo, QString("ENTRADA"));
        QCOMPARE(d.NumParcelas, 3);
        QCOMPARE(d.CodCliente, 7);
        QCOMPARE(d.NomeCliente, QString("AUTOPECAS LIMA"));
        QCOMPARE(d.ValorTotal, Reais("92"));
        QCOMPARE(d.FormaPagamento, QString("BOLETO 3X"));
        QCOMPARE(d.DataLancamento.date(), QDate(2025, 3, 10));
        QCOMPARE(d.NumeroDocumento, QString("55"));
        // The factor is rounded to four decimals: 1.23456 becomes 1.2346.
        QCOMPARE(d.Fator, 1.2346);
    }
};

// Supplies main() for the test class; the .moc include below brings in the meta-object code of a
// class declared in a .cpp file.
QTEST_MAIN(tst_entradaestoque)
#include "tst_entradaestoque.moc"
