/*
 * Checks the purchase functions of stock/ControleCompra.h by running them on a test database and
 * reading back COMPRA and ITENCOMP with plain SQL. A purchase travels in two pieces: the header in
 * a CompraPecas, and the items in a RecordSet that AbreItensCompra opens and IncluiItemCompra
 * fills. GravaCompra stores both together. A new purchase is saved with true and an empty
 * RegistrosLidos; a change is saved with false and the RegistrosLidos that CarregaCompra filled,
 * so the load has to come first. Refusals are provoked with Firebird triggers, and the tests then
 * check that neither table kept part of the save.
 */
#include "EstoqueTeste.h"
#include "finance/ControleParcelamento.h"
#include "platform/data/RegistrosLidos.h"
#include "stock/ControleCompra.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QtTest>

using EstoqueTeste::Conta;

namespace {

// Order 321, the date and the discount of 5 are repeated as literals in gravaLocalizaEAltera; a
// change here has to be made there too.
CompraPecas compra(const QString& numero = "NF 000000000123", const QString& fornecedor = "AUTOPECAS LIMA")
{
    CompraPecas p;
    p.numero = numero;
    p.fornecedor = fornecedor;
    p.data = QDate(2025, 3, 12);
    p.numOs = 321;
    p.desconto = Reais("5");
    return p;
}

// Items of a purchase in the database: part code, quantity, price, total, by part code.
QStringList itensGravados(TestDatabase& t, const QString& numero)
{
    QStringList l;
    // Sorting by part code makes the list independent of the order in which items were typed. The
    // doubles lose their trailing zeros in arg, so a row reads "10 2 12.5 25" and not "12.50" or
    // "25.00".
    QSqlQuery q = t.conexao().executa(
        "select COD_PRODUTO, QUANTIDADE, PRECO, TOTAL from ITENCOMP where NUM_NOTA = ? order by COD_PRODUTO", {numero});
    while (q.next())
        l << QString("%1 %2 %3 %4")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toDouble())
                 .arg(q.value(2).toDouble())
                 .arg(q.value(3).toDouble());
    return l;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name, which runs once per row. Each test builds its own TestDatabase, so its
// counts do not depend on what another test stored.
class tst_controlecompra : public QObject
{
    Q_OBJECT

private slots:
    // Another workstation's part created between the insert and a read of the generator would give the item
    // that part's code; the key comes from the insert itself.
    void pecaNovaTemAChaveDoProprioInsert()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        // The trigger plays the other workstation: it moves the generator once more as soon as the
        // part is in. The row gets 12 and the generator then stands at 13, so a later read of it
        // would give the wrong code.
        t.exec("CREATE TRIGGER OUTRA_ESTACAO FOR PECAAVULSA AFTER INSERT AS DECLARE N INTEGER; BEGIN "
               "N = GEN_ID(GEN_PECAAVULSA_ID, 1); END");
        MensagensTeste msgs;
        const int codigo = CriaPecaAvulsa(t.conexao(), "BOMBA D'AGUA");
        QCOMPARE(codigo, 12);
        QCOMPARE(t.valor("select DESCRICAO from PECAAVULSA where CODIGO = ?", {codigo}).toString(),
                 QString("BOMBA D'AGUA"));
        // GEN_ID with a step of 0 reads the generator without moving it. The 13 proves the trigger
        // ran; without that, the check for 12 would pass for either way of getting the key.
        QCOMPARE(t.valor("select GEN_ID(GEN_PECAAVULSA_ID, 0) from RDB$DATABASE").toInt(), 13);
        QCOMPARE(msgs.quantas(), 0);
    }

    void pecaPorCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("existente") << "11"
                                   << "RETENTOR";
        // Blanks around the code must not hide part 10.
        QTest::newRow("com espaços") << " 10 "
                                     << "JUNTA DO CABECOTE";
        QTest::newRow("inexistente") << "99"
                                     << "";
        // Text that is not wholly a number has to find no part, rather than be cut down to 1 or
        // raise an error.
        QTest::newRow("não é número inteiro") << "1A"
                                              << "";
        QTest::newRow("em branco") << ""
                                   << "";
    }
    void pecaPorCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        // value_or turns a missing result into a null QString, which Qt compares as equal to the
        // empty text expected in the last three rows.
        QCOMPARE(DescricaoDaPeca(t.conexao(), codigo).value_or(QString()), descricao);
    }

    void novaCompraComecaSemItens()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        // This item is stored without a NUM_NOTA. Opening the set for a null number must not pick
        // it up, or a new purchase would start with an item nobody typed.
        t.exec("INSERT INTO ITENCOMP (COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES (11, 1, 10, 10)");
        RecordSet itens(&t.conexao());
        AbreItensCompra(itens, QString());
        QVERIFY(itens.isEmpty());
    }

    void totalDaCompra_data()
    {
        QTest::addColumn<Currency>("desconto");
        QTest::addColumn<Currency>("total");
        // Items 2 x 12.50 and 0.333 x 3: 25 + 0.999.
        QTest::newRow("sem desconto") << Currency() << Reais("25,999");
        // The third decimal has to survive: 25.999 - 5 is 20.999, not 21.00.
        QTest::newRow("com desconto") << Reais("5") << Reais("20,999");
        // The total is not held at zero: 25.999 - 30 gives -4.001.
        QTest::newRow("desconto maior que os itens") << Reais("30") << Reais("-4,001");
    }
    void totalDaCompra()
    {
        QFETCH(Currency, desconto);
        QFETCH(Currency, total);
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        RecordSet itens(&t.conexao());
        // Nothing is saved in this test; the total comes from the rows waiting in the set.
        AbreItensCompra(itens, QString());
        IncluiItemCompra(itens, QString(), {10, "JUNTA DO CABECOTE", Reais("2"), Reais("12,5")});
        IncluiItemCompra(itens, QString(), {11, "RETENTOR", Reais("0,333"), Reais("3")});
        QCOMPARE(TotalDaCompra(itens, desconto), total);
    }

    // A new purchase with a new part, found again, changed (an item out, an item in, the discount) and saved
    // again: the items by their keys, the total from the items, the number on every item.
    void gravaLocalizaEAltera()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        MensagensTeste msgs;
        RecordSet itens(&t.conexao());
        AbreItensCompra(itens, QString());
        // The part is created before its item because the item carries the code that the insert
        // returns.
        const int nova = CriaPecaAvulsa(t.conexao(), "BOMBA D'AGUA");
        IncluiItemCompra(itens, QString(), {nova, "BOMBA D'AGUA", Reais("1"), Reais("180")});
        IncluiItemCompra(itens, QString(), {10, "JUNTA DO CABECOTE", Reais("2"), Reais("12,5")});
        QCOMPARE(GravaCompra(t.conexao(), compra(), itens, true, RegistrosLidos()), ResultadoCompra::Gravada);
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select PAGO from COMPRA").toString(), QString("N"));
        // The header holds the supplier's name; the save has to find the code for it, 4 here.
        QCOMPARE(t.valor("select COD_FORNECEDOR from COMPRA").toInt(), 4);
        QCOMPARE(t.valor("select NUM_OS from COMPRA").toInt(), 321);
        QCOMPARE(t.valor("select DATA from COMPRA").toDate(), QDate(2025, 3, 12));
        QCOMPARE(t.valor("select DESCONTO from COMPRA").toDouble(), 5.0);
        // 1 x 180 + 2 x 12.50 = 205, less the discount of 5.
        QCOMPARE(t.valor("select TOTAL from COMPRA").toDouble(), 200.0);
        // The gasket was typed second but comes first, because itensGravados sorts by part code.
        // The parentheses around QStringList keep the macro from splitting its arguments at the
        // commas inside the braces.
        QCOMPARE(itensGravados(t, "NF 000000000123"), (QStringList{"10 2 12.5 25", QString("%1 1 180 180").arg(nova)}));
        // Kept to show, after the second save, that the untouched item is still the same row.
        const int chaveJunta = t.valor("select CHAVE from ITENCOMP where COD_PRODUTO = 10").toInt();

        // Filled by the load below and handed to the second save, which changes what was read
        // here.
        RegistrosLidos lida;
        const std::optional<CompraGravada> g = CarregaCompra(t.conexao(), "NF 000000000123", &lida);
        QVERIFY(g);
        QCOMPARE(g->compra.fornecedor, QString("AUTOPECAS LIMA"));
        QCOMPARE(g->compra.numOs, 321);
        QCOMPARE(g->compra.desconto, Reais("5"));
        QVERIFY(!g->pago);
        QVERIFY(!CarregaCompra(t.conexao(), "OUTRA"));

        RecordSet relidos(&t.conexao());
        AbreItensCompra(relidos, "NF 000000000123");
        QCOMPARE(relidos.recordCount(), 2);
        // remove() takes out the current row, so this makes sure that the pump goes and the gasket
        // stays.
        QCOMPARE(relidos.asString("DESCRICAO"), QString("BOMBA D'AGUA"));
        relidos.remove();
        IncluiItemCompra(relidos, "NF 000000000123", {11, "RETENTOR", Reais("4"), Reais("2,25")});
        // Starting from the loaded header sends the number, date and order back as they were read;
        // just the discount and the supplier differ.
        CompraPecas alterada = g->compra;
        alterada.desconto = Reais("1");
        alterada.fornecedor = "DISTRIBUIDORA SUL";
        QCOMPARE(GravaCompra(t.conexao(), alterada, relidos, false, lida), ResultadoCompra::Gravada);
        QCOMPARE(itensGravados(t, "NF 000000000123"), (QStringList{"10 2 12.5 25", "11 4 2.25 9"}));
        // The same key means the gasket's row was left in place, not deleted and inserted again.
        QCOMPARE(t.valor("select CHAVE from ITENCOMP where COD_PRODUTO = 10").toInt(), chaveJunta);
        // 2 x 12.50 + 4 x 2.25 = 34, less the new discount of 1.
        QCOMPARE(t.valor("select TOTAL from COMPRA").toDouble(), 33.0);
        QCOMPARE(t.valor("select COD_FORNECEDOR from COMPRA").toInt(), 5);
        // Still one header: the second save updated the row instead of adding another.
        QCOMPARE(Conta(t, "select count(*) from COMPRA"), 1);
    }

    void compraBaixadaContinuaBaixada()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        t.exec("INSERT INTO COMPRA (NUM_NOTA, DATA, COD_FORNECEDOR, NUM_OS, DESCONTO, TOTAL, PAGO, DATAPAG) "
               "VALUES ('77', '2025-03-01', 4, 9, 0, 10, 'S', '2025-03-05')");
        t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES ('77', 11, 1, 10, 10)");
        RegistrosLidos lida;
        const std::optional<CompraGravada> g = CarregaCompra(t.conexao(), "77", &lida);
        QVERIFY(g && g->pago);
        RecordSet itens(&t.conexao());
        AbreItensCompra(itens, "77");
        IncluiItemCompra(itens, "77", {10, "JUNTA DO CABECOTE", Reais("1"), Reais("5")});
        // The settled state sits in g->pago, beside g->compra, and only g->compra goes into the
        // save. PAGO and DATAPAG therefore have to survive in the database row itself.
        QCOMPARE(GravaCompra(t.conexao(), g->compra, itens, false, lida), ResultadoCompra::Gravada);
        QCOMPARE(t.valor("select PAGO from COMPRA").toString(), QString("S"));
        QCOMPARE(t.valor("select DATAPAG from COMPRA").toDate(), QDate(2025, 3, 5));
        // The stored item of 10 plus the new one of 5, with no discount.
        QCOMPARE(t.valor("select TOTAL from COMPRA").toDouble(), 15.0);
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<ResultadoCompra>("resultado");
        QTest::newRow("nova sob número existente") << "77"
                                                   << "AUTOPECAS LIMA" << ResultadoCompra::NumeroJaExiste;
        // One letter more than the registered name, so a near match must not be taken for the
        // supplier.
        QTest::newRow("fornecedor que não existe") << "78"
                                                   << "AUTOPECAS LIMAS" << ResultadoCompra::FornecedorDesconhecido;
        QTest::newRow("fornecedor em branco") << "78"
                                              << "" << ResultadoCompra::FornecedorDesconhecido;
    }
    void recusas()
    {
        QFETCH(QString, numero);
        QFETCH(QString, fornecedor);
        QFETCH(ResultadoCompra, resultado);
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        // Purchase 77 belongs to supplier 5, while the refused one names supplier 4. Had the save
        // overwritten the header, the COD_FORNECEDOR check below would show it.
        t.exec("INSERT INTO COMPRA (NUM_NOTA, COD_FORNECEDOR, NUM_OS, TOTAL, PAGO) VALUES ('77', 5, 9, 10, 'N')");
        t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES ('77', 11, 1, 10, 10)");
        RecordSet itens(&t.conexao());
        AbreItensCompra(itens, QString());
        IncluiItemCompra(itens, QString(), {10, "JUNTA DO CABECOTE", Reais("1"), Reais("5")});
        QCOMPARE(GravaCompra(t.conexao(), compra(numero, fornecedor), itens, true, RegistrosLidos()), resultado);
        QCOMPARE(Conta(t, "select count(*) from COMPRA"), 1);
        QCOMPARE(t.valor("select COD_FORNECEDOR from COMPRA").toInt(), 5);
        QCOMPARE(itensGravados(t, "77"), QStringList{"11 1 10 10"});
        // Counting without a number also catches an item stored under 78 or under no number at
        // all.
        QCOMPARE(Conta(t, "select count(*) from ITENCOMP"), 1);
        QCOMPARE(itens.changeCount(), 1); // the typed item waits for a corrected save
    }

    void itemRecusadoNaoDeixaCabecalho()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        t.exec("CREATE EXCEPTION RECUSA 'item recusado'");
        // The trigger refuses only part 11, the second item typed, so the save can already have
        // written the header and the first item when it fails. Both tables must still end up
        // empty.
        t.exec("CREATE TRIGGER RECUSA_ITEM FOR ITENCOMP BEFORE INSERT AS BEGIN "
               "IF (NEW.COD_PRODUTO = 11) THEN EXCEPTION RECUSA; END");
        MensagensTeste msgs;
        RecordSet itens(&t.conexao());
        AbreItensCompra(itens, QString());
        IncluiItemCompra(itens, QString(), {10, "JUNTA DO CABECOTE", Reais("1"), Reais("5")});
        IncluiItemCompra(itens, QString(), {11, "RETENTOR", Reais("1"), Reais("5")});
        QVERIFY_THROWS_EXCEPTION(GravacaoRecusada, GravaCompra(t.conexao(), compra(), itens, true, RegistrosLidos()));
        // One message for the whole failed save, and it carries the text of the database
        // exception.
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(msgs.ultima().contains("item recusado"));
        QCOMPARE(Conta(t, "select count(*) from COMPRA"), 0);
        QCOMPARE(Conta(t, "select count(*) from ITENCOMP"), 0);
    }

    // The commit refused after the items were applied: the set shows what is stored, never the lost save.
    void commitRecusadoReabreOsItens()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        t.exec("INSERT INTO COMPRA (NUM_NOTA, COD_FORNECEDOR, NUM_OS, TOTAL, PAGO) VALUES ('77', 4, 9, 10, 'N')");
        t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES ('77', 11, 1, 10, 10)");
        t.exec("CREATE EXCEPTION RECUSA_COMMIT 'recusado'");
        // A database trigger that fires at commit. It refuses only while an item of part 10
        // exists, so the setup and the load commit normally and the save below fails at its very
        // last step.
        t.exec("CREATE TRIGGER TRG_RECUSA ON TRANSACTION COMMIT AS BEGIN "
               "IF (EXISTS(SELECT 1 FROM ITENCOMP WHERE COD_PRODUTO = 10)) THEN EXCEPTION RECUSA_COMMIT; END");
        RegistrosLidos lida;
        const std::optional<CompraGravada> g = CarregaCompra(t.conexao(), "77", &lida);
        RecordSet itens(&t.conexao());
        AbreItensCompra(itens, "77");
        IncluiItemCompra(itens, "77", {10, "JUNTA DO CABECOTE", Reais("1"), Reais("5")});
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaCompra(t.conexao(), g->compra, itens, false, lida));
        QCOMPARE(itensGravados(t, "77"), QStringList{"11 1 10 10"});
        // In recusas the typed item stays pending; here the items had already been applied, so the
        // set goes back to the single stored row with nothing pending.
        QCOMPARE(itens.recordCount(), 1);
        QCOMPARE(itens.changeCount(), 0);
        QCOMPARE(itens.asInt("COD_PRODUTO"), 11);
    }

    void exclui()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        t.exec("INSERT INTO COMPRA (NUM_NOTA, COD_FORNECEDOR, TOTAL, PAGO) VALUES ('77', 4, 10, 'S')");
        // A second purchase with the same supplier and part shows that the deletion goes by
        // number.
        t.exec("INSERT INTO COMPRA (NUM_NOTA, COD_FORNECEDOR, TOTAL, PAGO) VALUES ('78', 4, 10, 'N')");
        t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES ('77', 11, 1, 10, 10)");
        t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES ('78', 11, 1, 10, 10)");
        // The cash entry covers a period of purchases and has to outlive a purchase deleted from
        // it.
        t.exec("INSERT INTO CAIXA (DESCRICAO, DEBITO) VALUES ('COMPRAS: 01/03/2025 A 05/03/2025', 10)");
        ExcluiCompra(t.conexao(), "77");
        QCOMPARE(Conta(t, "select count(*) from COMPRA where NUM_NOTA = '77'"), 0);
        QCOMPARE(Conta(t, "select count(*) from ITENCOMP where NUM_NOTA = '77'"), 0);
        QCOMPARE(Conta(t, "select count(*) from ITENCOMP where NUM_NOTA = '78'"), 1);
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), 1);
    }
};

// Supplies main() and the application object. The .moc include below is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_controlecompra)
#include "tst_controlecompra.moc"
