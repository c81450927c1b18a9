/*
 * Checks the stock reports and windows against small fixed data sets, down to the printed texts,
 * the messages shown and the stocks left in the database. Each test builds its own TestDatabase,
 * fills it through one of the fixtures below or its own inserts, then either asks a report for its
 * document or drives a window by the names of its controls. Documents are read back by band and by
 * position on the page. Where a window may ask or print, the message, lookup and preview helpers
 * are built before it, and an answer is queued before the click or key that needs it. Expected
 * values are worked out from the fixture rows, so changing a row changes several tests.
 */
#include "EstoqueTeste.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "stock/TConsultaEntrada.h"
#include "stock/TConsultaEstoque.h"
#include "stock/TConsultaProdutoX.h"
#include "stock/TRelatEntradas.h"
#include "stock/TRelatEstoque.h"
#include "stock/TfrmZeraEstoque.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Five products: above the minimum, at zero under a minimum of 2, below zero, exactly at the minimum with a
// value that ends in a tie, and one whose stock, minimum and price were never filled in.
void produtos(TestDatabase& t)
{
    // Stock 3 over a minimum of 1 makes this the one product that the "Positivo" selection lists.
    t.exec(
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO) VALUES (1, 'ALTERNADOR', 100, 3, 1)");
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO) VALUES (2, 'BATERIA', 50.5, 0, 2)");
    // The price of 10 would give a stock value of -20, which the report is expected to print as
    // 0,00 and leave out of the totals.
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO) VALUES (3, 'CORREIA', 10, -2, 0)");
    // 2.5 x 7.25 is 18.125, which binary floating point holds exactly, so rounding it to two
    // places is a real tie.
    t.exec(
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO) VALUES (4, 'FILTRO', 7.25, 2.5, 2.5)");
    // The columns left out stay NULL, which the tests tell apart from 0 both in the printed line
    // and after the stocks are reset.
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (5, 'VELA')");
}

// The texts of the detail line that holds `texto`, left to right.
QStringList linhaDe(const ReportPage& p, const QString& texto)
{
    // If the text occurs more than once among the detail items, the last one on the page wins, so
    // callers pass a text that is unique there.
    const PageItem* achado = nullptr;
    for (const PageItem& i : p.items)
        if (i.band == BandKind::Detail && i.text == texto)
            achado = &i;
    // An empty list makes the caller's comparison fail with a readable difference instead of
    // reading through a null pointer.
    if (!achado)
        return {};
    // These pointers point into the page's own items, so the page must outlive them; the texts are
    // copied out before returning.
    QVector<const PageItem*> linha;
    for (const PageItem& i : p.items)
        if (i.band == BandKind::Detail && qFuzzyCompare(i.rect.top() + 1, achado->rect.top() + 1))
            linha.append(&i);
    // The comparisons expect column order, which is taken from the left edges and not from the
    // order in which the items were put on the page.
    std::sort(linha.begin(), linha.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
    QStringList textos;
    for (const PageItem* i : linha)
        textos << i->text;
    return textos;
}

// The description column is recognised only by its left edge, strictly between 25 and 40. Moving
// that column in the report layout, or putting another one in that range, changes what this
// returns. Pages are read in order, so the names come out as printed.
QStringList descricoesListadas(const ReportDocument& d)
{
    QStringList nomes;
    for (const ReportPage& p : d.pages)
        for (const PageItem& i : p.items)
            if (i.band == BandKind::Detail && i.rect.left() > 25 && i.rect.left() < 40)
                nomes << i.text;
    return nomes;
}

// Two invoices of March with their items, one of March without items and one of April.
void entradas(TestDatabase& t)
{
    // The items below refer to products 1 to 4 by code, and the report prints their descriptions.
    produtos(t);
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (1, 'AUTOPECAS LIMA')");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (2, 'DISTRIBUIDORA SUL')");
    // The total agrees with the items below: 2 x 10 + 4 x 5.5 = 42.
    t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL) VALUES ('100', 1, '2025-03-10', 42)");
    t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL) VALUES ('200', 2, '2025-03-10', 30)");
    // No item refers to this invoice; it is also the only one dated 11 or 12 March, which gives a
    // period that has an invoice but nothing to print.
    t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL) VALUES ('300', 1, '2025-03-12', 50)");
    t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL) VALUES ('400', 1, '2025-04-01', 9)");
    // Saved in turns, so that the items of one invoice are not next to each other in the table.
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, TOTAL) VALUES ('100', 1, 2, 10, 20)");
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, TOTAL) VALUES ('200', 3, 3, 10, 30)");
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, TOTAL) VALUES ('100', 2, 4, 5.5, 22)");
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, TOTAL) VALUES ('400', 4, 1, 9, 9)");
}

// Product 1 sold in finalised orders 500 and 502, as a service item too; an open order 501; a loose part.
// Bought through invoices 100 and 101.
void movimentoDoProduto(TestDatabase& t)
{
    // This fixture stands alone: it inserts its own product 1, as produtos() does, so the two are
    // not meant for the same database.
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (1, 'OLEO 5W30')");
    t.exec("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, FINALIZADO) VALUES (500, '2025-03-02 10:00:00', 'S')");
    t.exec("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, FINALIZADO) VALUES (501, '2025-03-03 10:00:00', 'N')");
    t.exec("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, FINALIZADO) VALUES (502, '2025-03-04 10:00:00', 'S')");
    t.exec("INSERT INTO ITENSERV (NUMOS, TIPO, PRODUTO, QUANT, VALOR) VALUES (500, 'P', 1, 2, 45)");
    // Same order and same code as the product item above, but of kind 'S'; counting it would raise
    // the sales from 2.5 to 3.5.
    t.exec("INSERT INTO ITENSERV (NUMOS, TIPO, PRODUTO, QUANT, VALOR) VALUES (500, 'S', 1, 1, 120)");
    t.exec("INSERT INTO ITENSERV (NUMOS, TIPO, PRODUTO, QUANT, VALOR) VALUES (500, 'A', 0, 3, 10)");
    // The 9 units belong to the order that is not finalised, so neither they nor order 501 may
    // show up among the sales.
    t.exec("INSERT INTO ITENSERV (NUMOS, TIPO, PRODUTO, QUANT, VALOR) VALUES (501, 'P', 1, 9, 45)");
    // TIPO is left out and stays NULL; this item still counts, giving 2 + 0.5 = 2.5 sold.
    t.exec("INSERT INTO ITENSERV (NUMOS, PRODUTO, QUANT, VALOR) VALUES (502, 1, 0.5, 46)");
    t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA) VALUES ('100', 1, '2025-02-01')");
    t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA) VALUES ('101', 1, '2025-02-20')");
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT) VALUES ('100', 1, 3, 30)");
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT) VALUES ('101', 1, 1.5, 31)");
    // Product 2 on an invoice that also holds product 1: its 7 units must stay out of the
    // purchases, which are 3 + 1.5 = 4.5.
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT) VALUES ('101', 2, 7, 5)");
}

// Walks the record set itself and leaves it past the last record, so anything about its current
// position has to be checked before calling this.
QStringList coluna(RecordSet& rs, const char* campo)
{
    QStringList l;
    for (rs.first(); !rs.eof(); rs.next())
        l << rs.asString(QString::fromLatin1(campo));
    return l;
}

QVector<double> estoques(TestDatabase& t)
{
    QVector<double> e;
    QSqlQuery q = t.conexao().executa("select ESTOQUE from PRODUTOS order by CODIGO");
    while (q.next())
        e << (q.value(0).isNull() ? -999 : q.value(0).toDouble());
    return e;
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls its partner once per row, so every row
// starts from a fresh database.
class tst_consultasestoque : public QObject
{
    Q_OBJECT

private slots:
    // An empty "tipo" means that the heading is not checked, and an empty "listados" that only the
    // absence of products is.
    void selecoes_data()
    {
        QTest::addColumn<QString>("selecao");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QStringList>("listados");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("valor");
        // Only stocks above 0 count, each at its price: 3 x 100 + 2.5 x 7.25.
        QTest::newRow("tudo, com estoque zero, negativo e vazio fora dos totais")
            << "Tudo"
            << "" << QStringList{"ALTERNADOR", "BATERIA", "CORREIA", "FILTRO", "VELA"} << "Todos os Produtos"
            << "5,5"
            << "R$ 318,125";
        // BATERIA has 0 against 2, CORREIA -2 against 0 and FILTRO 2.5 against 2.5; VELA, with
        // both empty, is listed too. Only FILTRO has stock above 0, so the totals are its own: 2.5
        // x 7.25 = 18.125.
        QTest::newRow("negativo: até o mínimo, o igual ao mínimo incluído")
            << "Negativo"
            << "" << QStringList{"BATERIA", "CORREIA", "FILTRO", "VELA"} << "Estoque negativo"
            << "2,5"
            << "R$ 18,125";
        // Only 3 against 1 is above the minimum; FILTRO equals its minimum and so falls on the
        // other side.
        QTest::newRow("positivo: acima do mínimo") << "Positivo"
                                                   << "" << QStringList{"ALTERNADOR"} << "Estoque positivo"
                                                   << "3"
                                                   << "R$ 300";
        QTest::newRow("um produto pela descrição") << "Produto"
                                                   << "FILTRO" << QStringList{"FILTRO"} << ""
                                                   << "2,5"
                                                   << "R$ 18,125";
        // The last three columns are not looked at here, because the test ends once the list is
        // found empty.
        QTest::newRow("produto em branco não acha nada") << "Produto"
                                                         << "" << QStringList{} << ""
                                                         << ""
                                                         << "";
    }
    void selecoes()
    {
        QFETCH(QString, selecao);
        QFETCH(QString, descricao);
        QFETCH(QStringList, listados);
        QFETCH(QString, tipo);
        QFETCH(QString, quantidade);
        QFETCH(QString, valor);
        TestDatabase t;
        produtos(t);
        const ReportDocument d = TRelatEstoque().Documento(selecao, descricao);
        QCOMPARE(descricoesListadas(d), listados);
        // Also guards pages[0] below: a listed product proves that there is at least one page.
        if (listados.isEmpty())
            return;
        const ReportPage& p = d.pages[0];
        QVERIFY(p.findText("RELATORIO DE ESTOQUE DE PRODUTOS"));
        if (!tipo.isEmpty())
            QVERIFY(p.findText(tipo));
        // The summary prints the value unrounded, 318,125 for the first row, while the detail
        // lines round to two places.
        const QStringList resumo = daFaixa(d, BandKind::Summary);
        QCOMPARE(resumo, (QStringList{"Quantidade Total :", quantidade, "Valor Total :", valor}));
    }

    void linhasComValorEMarcador()
    {
        TestDatabase t;
        produtos(t);
        const ReportDocument d = TRelatEstoque().Documento("Tudo", QString());
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& p = d.pages[0];
        // Code, description, price, stock, stock value, and "*" below the minimum (empty cells print nothing).
        QCOMPARE(linhaDe(p, "ALTERNADOR"), (QStringList{"1", "ALTERNADOR", "100,00", "3", "300,00"}));
        // Zero stock still prints its cells, and 0 is below the minimum of 2, so the mark appears.
        QCOMPARE(linhaDe(p, "BATERIA"), (QStringList{"2", "BATERIA", "50,50", "0", "0,00", "*"}));
        QCOMPARE(linhaDe(p, "CORREIA"), (QStringList{"3", "CORREIA", "10,00", "-2", "0,00", "*"}));
        // 18.125 goes up to 18,13. There is no "*" because the mark needs a stock strictly below
        // the minimum, although the "Negativo" selection does list this product.
        QCOMPARE(linhaDe(p, "FILTRO"), (QStringList{"4", "FILTRO", "7,25", "2,5", "18,13"}));
        // The empty price prints as 0,00, whereas the empty stock leaves both the stock and the
        // value cell out, and there is no mark.
        QCOMPARE(linhaDe(p, "VELA"), (QStringList{"5", "VELA", "0,00"}));
    }

    void tituloSoNaPrimeiraPagina()
    {
        TestDatabase t;
        {
            // All 120 inserts share one transaction, committed and out of scope before the report
            // reads the table.
            Transacao tr(t.conexao());
            // Zero-padded numbers keep the names in the same order as the codes, from PRODUTO 000
            // with code 1 to PRODUTO 119 with code 120.
            for (int i = 0; i < 120; ++i)
                t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE) VALUES (?, ?, 1, 1)",
                       {i + 1, QString("PRODUTO %1").arg(i, 3, 10, QChar('0'))});
            tr.commit();
        }
        const ReportDocument d = TRelatEstoque().Documento("Tudo", QString());
        // QVERIFY leaves the test on failure, so pages[1] below is read only if it exists.
        QVERIFY(d.pageCount() > 1);
        QVERIFY(d.pages[0].findText("RELATORIO DE ESTOQUE DE PRODUTOS"));
        QVERIFY(!d.pages[1].findText("RELATORIO DE ESTOQUE DE PRODUTOS"));
        QVERIFY(d.pages[1].findText("Descrição do Produto")); // the column heads go on
        // Text 1 of the summary is the quantity, 120 products x 1; it covers the whole document
        // and not just the last page.
        QCOMPARE(daFaixa(d, BandKind::Summary).value(1), QString("120"));
    }

    void janelaDeEstoque()
    {
        TestDatabase t;
        produtos(t);
        MensagensTeste msgs;
        PreviewTeste preview;
        TConsultaEstoque w;
        w.show();
        auto* produto = w.findChild<QComboBox*>("produto");
        // Five products and the blank entry.
        QCOMPARE(produto->count(), 6);
        QCOMPARE(produto->currentText(), QString()); // the blank entry first
        QCOMPARE(produto->itemText(1), QString("ALTERNADOR"));
        QVERIFY(w.findChild<QRadioButton*>("rbTudo")->isChecked());

        // With the blank entry chosen the window answers with a message and no preview; the count
        // of 1 after the next click confirms that.
        w.findChild<QPushButton*>("btnConfirmaProduto")->click();
        QCOMPARE(msgs.textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
        produto->setCurrentText("CORREIA");
        w.findChild<QPushButton*>("btnConfirmaProduto")->click();
        QCOMPARE(preview.documentos.size(), 1);
        QCOMPARE(descricoesListadas(preview.documentos[0]), QStringList{"CORREIA"});

        w.findChild<QRadioButton*>("rbPositivo")->setChecked(true);
        // CORREIA is still chosen in the box, so listing ALTERNADOR shows that this button goes by
        // the radio buttons alone.
        w.findChild<QPushButton*>("btnConfirmaTodos")->click();
        QCOMPARE(preview.documentos.size(), 2);
        QCOMPARE(descricoesListadas(preview.documentos[1]), QStringList{"ALTERNADOR"});
        // Still the one message from the blank attempt; neither of the two prints added another.
        QCOMPARE(msgs.quantas(), 1);
    }

    void entradasDoPeriodo()
    {
        TestDatabase t;
        entradas(t);
        MensagensTeste msgs;
        PreviewTeste preview;
        TConsultaEntrada w;
        w.show();
        // The window opens with the day of the test as its start date, so both dates are set
        // explicitly to reach the fixture's invoices.
        QCOMPARE(w.findChild<DateEdit*>("dataini")->date(), DiaDoTeste());
        QCOMPARE(w.findChild<QPushButton*>("btnImprimir")->text(), QString("|mprimir"));
        w.findChild<DateEdit*>("dataini")->setDate(QDate(2025, 3, 1));
        w.findChild<DateEdit*>("datafim")->setDate(QDate(2025, 3, 31));
        w.findChild<QPushButton*>("btnImprimir")->click();
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(preview.documentos.size(), 1);
        const ReportDocument& d = preview.documentos[0];
        const ReportPage& p = d.pages[0];
        QVERIFY(p.findText("ENTRADAS DE ESTOQUE"));
        QVERIFY(p.findText("Período 01/03/2025 até 31/03/2025"));
        for (const char* titulo : {"Nota Fiscal", "Fornecedor", "Valor Total"})
            QVERIFY2(daFaixa(d, BandKind::ReportTitle).contains(QString::fromUtf8(titulo)), titulo);
        // Each invoice once, with its items under it, whatever order they were saved in; the invoice without
        // items and the one of April are not there.
        QCOMPARE(daFaixa(d, BandKind::GroupHeader),
                 (QStringList{"100", "AUTOPECAS LIMA", "10/03/2025", "42,00", "Código", "Descrição", "Preço Unit.",
                              "Quant.", "Total", "200", "DISTRIBUIDORA SUL", "10/03/2025", "30,00", "Código",
                              "Descrição", "Preço Unit.", "Quant.", "Total"}));
        // The second item of invoice 100 was saved after the item of invoice 200, yet it prints
        // before it, under its own header.
        QCOMPARE(daFaixa(d, BandKind::Detail),
                 (QStringList{"1", "ALTERNADOR", "10,00", "2", "20,00", "2", "BATERIA", "5,50", "4", "22,00", "3",
                              "CORREIA", "10,00", "3", "30,00"}));

        // Only invoice 300 falls within these two days, and without items it counts as nothing
        // found.
        w.findChild<DateEdit*>("dataini")->setDate(QDate(2025, 3, 11));
        w.findChild<DateEdit*>("datafim")->setDate(QDate(2025, 3, 12));
        w.findChild<QPushButton*>("btnImprimir")->click();
        QCOMPARE(msgs.textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
    }

    void entradasDeMesmoNumeroDeDoisFornecedores()
    {
        TestDatabase t;
        entradas(t);
        // Items carry the invoice number but no supplier, so the two items saved for '100' match
        // this invoice as well as the first one.
        t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL) VALUES ('100', 2, '2025-03-10', 42)");
        const ReportDocument d = TRelatEntradas().Documento(QDate(2025, 3, 10), QDate(2025, 3, 10));
        // The column heads repeat in every group header, so "Código" counts the groups: 100 of
        // supplier 1, 100 of supplier 2 and 200.
        const QStringList cabecalhos = daFaixa(d, BandKind::GroupHeader);
        // The items of invoice 100 are listed under each supplier's invoice of that number.
        QCOMPARE(cabecalhos.count("Código"), 3);
        QCOMPARE(cabecalhos.count("100"), 2);
        QCOMPARE(daFaixa(d, BandKind::Detail).count("ALTERNADOR"), 2);
    }

    // "opcao" is the name of the radio button to check, empty for none; "depois" holds the stocks
    // in order of product code; "mensagens" must match in full and in order.
    void zeragem_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QVector<double>>("depois");
        QTest::addColumn<QStringList>("mensagens");
        const QString pergunta = "Tem certeza que deseja alterar o estoque de produtos?";
        const QString sucesso = "Estoque atualizado com sucesso! Tecle <ENTER>.";
        // Stocks 3, 0, -2, 2.5 and an empty one (-999 here), as the products fixture has them.
        QTest::newRow("negativo") << "rbNegativo" << int(btSim) << QVector<double>{3, 0, 0, 2.5, -999}
                                  << QStringList{pergunta, sucesso};
        // 3 and 2.5 go to 0, while -2 and the empty stock stay as they were.
        QTest::newRow("positivo") << "rbPositivo" << int(btSim) << QVector<double>{0, 0, -2, 0, -999}
                                  << QStringList{pergunta, sucesso};
        // Here the empty stock becomes a real 0, which the -999 makes visible.
        QTest::newRow("todos, o vazio também")
            << "rbTodos" << int(btSim) << QVector<double>{0, 0, 0, 0, 0} << QStringList{pergunta, sucesso};
        QTest::newRow("resposta não") << "rbTodos" << int(btNao) << QVector<double>{3, 0, -2, 2.5, -999}
                                      << QStringList{pergunta};
        // The queued yes is never asked for: the notice is the only message, and the stocks stay
        // as they were.
        QTest::newRow("sem opção: nenhuma pergunta")
            << "" << int(btSim) << QVector<double>{3, 0, -2, 2.5, -999}
            << QStringList{"Selecione uma das opções acima para alterar o estoque de produtos."};
    }
    void zeragem()
    {
        QFETCH(QString, opcao);
        QFETCH(int, resposta);
        QFETCH(QVector<double>, depois);
        QFETCH(QStringList, mensagens);
        TestDatabase t;
        produtos(t);
        MensagensTeste msgs;
        // The question comes up while the click is being handled, so its answer has to be waiting
        // beforehand.
        msgs.responde(resposta);
        TfrmZeraEstoque w;
        w.show();
        // Nothing is checked when the window opens; the row without an option depends on this.
        for (const char* r : {"rbNegativo", "rbPositivo", "rbTodos"})
            QVERIFY(!w.findChild<QRadioButton*>(r)->isChecked());
        if (!opcao.isEmpty())
            w.findChild<QRadioButton*>(opcao)->setChecked(true);
        w.findChild<QPushButton*>("btnExecutar")->click();
        QCOMPARE(msgs.textos(), mensagens);
        QCOMPARE(estoques(t), depois);
        QVERIFY(w.isVisible()); // ready for another run
    }

    void zeragemRecusadaNaoDizSucesso()
    {
        TestDatabase t;
        produtos(t);
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        // Refuses the update of product 4 only, so products 1 to 3 could already have been changed
        // when the error comes up.
        t.exec("CREATE TRIGGER RECUSA_PRODUTO FOR PRODUTOS BEFORE UPDATE AS BEGIN "
               "IF (NEW.CODIGO = 4) THEN EXCEPTION RECUSA; END");
        MensagensTeste msgs;
        msgs.responde(btSim);
        TfrmZeraEstoque w;
        w.show();
        w.findChild<QRadioButton*>("rbTodos")->setChecked(true);
        w.findChild<QPushButton*>("btnExecutar")->click();
        // The question and then the database's error, which takes the place of the success
        // message.
        QCOMPARE(msgs.quantas(), 2);
        QVERIFY(msgs.ultima().contains("recusado"));
        QCOMPARE(estoques(t), (QVector<double>{3, 0, -2, 2.5, -999})); // none changed, not even the first ones
    }

    // Code 1 is also what a service item carries: only product items count as its sales, and items saved
    // without a kind count by their code. Open orders sell nothing yet.
    void consultaDeProduto()
    {
        TestDatabase t;
        movimentoDoProduto(t);
        MensagensTeste msgs;
        TConsultaProdutoX w;
        CadastroTeste::mostra(w);
        auto* codigo = w.findChild<CodeEdit*>("edtCodigoProduto");
        codigo->setFocus();
        QTest::keyClicks(codigo, "1");
        // Return looks up the typed code and fills in the name, which the next check reads.
        QTest::keyClick(codigo, Qt::Key_Return);
        QCOMPARE(w.findChild<QLineEdit*>("edtNomeProduto")->text(), QString("OLEO 5W30"));
        w.findChild<QPushButton*>("btnVisualizar")->click();
        QCOMPARE(msgs.quantas(), 0);
        // Must come before coluna(), which moves the cursor: the window is expected to leave the
        // sales on the first record.
        QCOMPARE(w.Vendas.recNo(), 0);
        QCOMPARE(coluna(w.Vendas, "NUMOS"), (QStringList{"502", "500"}));
        // 2 from order 500 and 0.5 from order 502; the service item, the loose part and the open
        // order add nothing.
        QCOMPARE(w.findChild<CurrencyEdit*>("qtdVenda")->value(), Reais("2,5"));
        QCOMPARE(w.findChild<CurrencyEdit*>("qtdVenda")->text(), QString("2,500"));
        // Later invoice first, like the orders above.
        QCOMPARE(coluna(w.Compras, "NOTA"), (QStringList{"101", "100"}));
        QCOMPARE(w.findChild<CurrencyEdit*>("qtdCompra")->value(), Reais("4,5"));
    }

    void codigoDaConsultaDeProduto()
    {
        TestDatabase t;
        movimentoDoProduto(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        TConsultaProdutoX w;
        CadastroTeste::mostra(w);
        auto* codigo = w.findChild<CodeEdit*>("edtCodigoProduto");
        auto* nome = w.findChild<QLineEdit*>("edtNomeProduto");
        // Enter in the empty box opens the lookup; the choice fills both boxes and the focus stays on the code.
        QString titulo;
        // The title is written through the pointer when the lookup opens, so it can be checked
        // only after the Return key below.
        dialogos.responde(DialogosTeste::escolhe("1", &titulo));
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Return);
        QVERIFY2(titulo.contains("Produtos"), qPrintable(titulo));
        QCOMPARE(codigo->text(), QString("1"));
        QCOMPARE(nome->text(), QString("OLEO 5W30"));
        // Makes the window active again after the lookup, before its focus is checked.
        CadastroTeste::mostra(w);
        QCOMPARE(w.focusWidget(), codigo);
        // "99" is a code that no product has; "1A" begins with the existing code 1 and must not be
        // taken for it.
        for (const char* errado : {"99", "1A"}) {
            // Without this the second round would also find the message of the first.
            msgs.limpa();
            codigo->setFocus();
            // Typing replaces the selected text; otherwise the new characters would be added to
            // the code already there.
            codigo->selectAll();
            QTest::keyClicks(codigo, errado);
            // The old name goes as soon as the code is edited, before Return, so the box never
            // shows a name that belongs to another code.
            QVERIFY(nome->text().isEmpty());
            QTest::keyClick(codigo, Qt::Key_Return);
            QCOMPARE(msgs.textos(), QStringList{"Produto não encontrado! Tecle <ENTER>."});
            QCOMPARE(w.focusWidget(), codigo);
            w.findChild<QPushButton*>("btnVisualizar")->click(); // nothing without a product
            QVERIFY(!w.Vendas.active());
        }
    }
};

// The class is declared in this source file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(tst_consultasestoque)
#include "tst_consultasestoque.moc"
