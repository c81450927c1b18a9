/*
 * Drives the purchase reports and the windows for settling and querying purchases against a test
 * database, then checks printed texts, messages and stored rows. Fixtures write suppliers,
 * purchases and items with plain inserts; the tests build a document directly or work a window by
 * keys and clicks. Each test makes its own TestDatabase first, so data never carries over from one
 * data row to the next and windows declared later are destroyed before it. Answers to questions
 * are queued in MensagensTeste before the click that asks them, and PreviewTeste holds the
 * documents that were printed.
 */
#include "core/Janelas.h"
#include "finance/TfrmConsultaCompra.h"
#include "finance/TfrmControleBaixaCompra.h"
#include "finance/TfrmReportConsultaCompra.h"
#include "finance/TfrmReportListagemBaixaCompra.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "support/AberturaTeste.h"
#include "support/CadastroTeste.h"
#include "support/JanelasCoreTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using JanelasCoreTeste::filho;

namespace {

// The period used by nearly all the tests. The fixtures' purchases of 1 April fall one day past
// Fim, so they show that the upper limit is applied.
const QDate Inicio(2025, 3, 1);
const QDate Fim(2025, 3, 31);

// Collects the texts of one band in the order the page holds its items. Callers compare whole
// lists, so a text that is extra, lacking or out of order fails the test.
QStringList textosDa(const ReportPage& p, BandKind banda)
{
    QStringList r;
    for (const PageItem& i : p.items)
        if (i.kind == PageItem::Text && i.band == banda)
            r << i.text;
    return r;
}

// Supplier 3 has LUCRO left NULL and gets no purchases from the fixtures, which is what
// consultaSemCompras relies on. Supplier 2 has an explicit zero instead.
void fornecedores(TestDatabase& t)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (1, 'ACME PECAS', 10)");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (2, 'BETA AUTO', 0)");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (3, 'SEM LUCRO')");
}

// The parameters don't follow the column order: pago and total come first because every caller
// gives them, while desconto and os default to zero. The bound list below restores the order of
// the columns, so a change to either must keep the two in step. pago is a QVariant so that it can
// also be null.
void compra(TestDatabase& t, const char* nota, const QDate& data, int fornecedor, const QVariant& pago, double total,
            double desconto = 0, int os = 0)
{
    t.exec("INSERT INTO COMPRA (NUM_NOTA, DATA, COD_FORNECEDOR, NUM_OS, DESCONTO, TOTAL, PAGO) VALUES (?, ?, ?, ?, ?, "
           "?, ?)",
           {QString(nota), data, fornecedor, os, desconto, total, pago});
}

// TOTAL is worked out here as quant * preco, so 3 at 5 stores 15. Nothing ties the items to the
// purchase's own TOTAL; a fixture has to choose numbers that agree.
void itemCompra(TestDatabase& t, const char* nota, int peca, double quant, double preco)
{
    t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES (?, ?, ?, ?, ?)",
           {QString(nota), peca, quant, preco, quant * preco});
}

// A null variant that still has the string type, for purchases whose PAGO holds neither 'S' nor
// 'N'. An empty string would be a different value to the database.
const QVariant SemPago = QVariant(QMetaType(QMetaType::QString));

// March 2025. ACME: NF1 settled (two items), NF3 open with PAGO empty, NF4 of April; BETA: NF2 open on NF1's day,
// its item written between NF1's. NF5 has no items and NF6's part is gone: neither prints.
void comprasDeMarco(TestDatabase& t)
{
    fornecedores(t);
    t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (10, 'FILTRO DE OLEO')");
    t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (11, 'VELA')");
    // The items agree with the total: 2 x 10 + 3 x 5 = 35. This is the one purchase here with a
    // discount and a service order number, so a report that mixed up those columns would show it.
    compra(t, "NF1", QDate(2025, 3, 5), 1, "S", 35, 5, 120);
    compra(t, "NF2", QDate(2025, 3, 5), 2, "N", 10);
    compra(t, "NF3", QDate(2025, 3, 20), 1, SemPago, 20);
    compra(t, "NF4", QDate(2025, 4, 1), 1, "N", 99);
    compra(t, "NF5", QDate(2025, 3, 6), 1, "N", 50);
    compra(t, "NF6", QDate(2025, 3, 7), 1, "N", 60);
    itemCompra(t, "NF1", 10, 2, 10);
    itemCompra(t, "NF2", 10, 1, 10);
    // Written after NF2's item on purpose: both purchases share a date, so a report that grouped
    // rows merely as they were inserted would split NF1 into two groups.
    itemCompra(t, "NF1", 11, 3, 5);
    itemCompra(t, "NF3", 11, 4, 5);
    itemCompra(t, "NF4", 11, 1, 99);
    // Product 99 has no row in PECAAVULSA, so this purchase has an item but no description to go
    // with it.
    itemCompra(t, "NF6", 99, 1, 60);
}

// 65 characters long. After the 42 characters that the money rows put before the name, it overruns
// both the 70 kept in CAIXA and the 50 kept in CONTAS.
const QString LongoDemais = QStringLiteral("BETA AUTO PECAS E ACESSORIOS PARA VEICULOS NACIONAIS E IMPORTADOS");

// To settle in March 2025. ACME (10%): A1 100,00 and A2 50,55 open, A3 with PAGO empty, A4 settled earlier, A5 of
// April. BETA (no commission, a name too long for the money rows): B1 80,00.
void comprasEmAberto(TestDatabase& t)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (1, 'ACME PECAS', 10)");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (2, ?, 0)", {LongoDemais});
    compra(t, "A1", QDate(2025, 3, 3), 1, "N", 100);
    compra(t, "A2", QDate(2025, 3, 9), 1, "N", 50.55, 2, 31);
    // The cents matter: 10% of 50.55 is 5.055, which has a third decimal place, so rounding to
    // cents anywhere on the way to the money rows would show.
    compra(t, "A3", QDate(2025, 3, 10), 1, SemPago, 30);
    compra(t, "A4", QDate(2025, 3, 2), 1, "S", 70);
    compra(t, "A5", QDate(2025, 4, 1), 1, "N", 999);
    compra(t, "B1", QDate(2025, 3, 15), 2, "N", 80);
}

// Wraps the settlement window, with its period and payment date already filled in, and offers the
// clerk's steps as methods. lista() has to come before marca(), since there are no rows to click
// until the purchases are listed.
struct JanelaBaixa
{
    TfrmControleBaixaCompra w;
    // The window is shown first because the tests depend on keyboard focus and on the grid's
    // geometry. The payment date, 28 March, differs from both limits of the period, so the money
    // rows can be seen to take this date and not one of those.
    JanelaBaixa()
    {
        CadastroTeste::mostra(w);
        w.dataInicial()->setDate(Inicio);
        w.dataFinal()->setDate(Fim);
        filho<DateEdit>(w, "dttmpckDataPag")->setDate(QDate(2025, 3, 28));
    }
    CodeEdit* codigo() { return filho<CodeEdit>(w, "cmbedtCodigoFornecedor"); }
    // Types the code and leaves the box, as the clerk does, then lists.
    void lista(const QString& fornecedor)
    {
        codigo()->setFocus();
        // An empty code sends no keys, so lista("") just passes through the box.
        QTest::keyClicks(codigo(), fornecedor);
        // Tab is what makes the box lose focus. The click() below doesn't move focus by itself, so
        // without this key the code would never be left before listing.
        QTest::keyClick(codigo(), Qt::Key_Tab);
        filho<QPushButton>(w, "btbtnVisualizar")->click();
    }
    // Clicks column 6, the mark, of the given zero-based row. A second click on the same row takes
    // the mark off again.
    void marca(int linha)
    {
        QTableView* g = filho<QTableView>(w, "dbgrdCompras");
        // visualRect answers in viewport coordinates, so the click must go to the viewport and not
        // to the table view itself.
        const QRect r = g->visualRect(g->model()->index(linha, 6));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    double total(const char* nome) { return filho<CurrencyEdit>(w, nome)->value().toDouble(); }
    // Reads the window's dataset instead of the grid, in dataset order. Call it only after a
    // listing has opened the dataset.
    QStringList listadas()
    {
        QStringList r;
        for (int i = 0; i < w.clntdtstDados.recordCount(); ++i)
            r << w.clntdtstDados.value(i, w.clntdtstDados.fieldIndex("NUM_NOTA")).toString();
        return r;
    }
};

// The numbers of all settled purchases, whatever their supplier or period, sorted so that they can
// be compared as a list. With comprasEmAberto, A4 is always among them.
QStringList pagas(TestDatabase& t)
{
    QStringList r;
    QSqlQuery q = t.conexao().executa("select NUM_NOTA from COMPRA where PAGO = 'S' order by NUM_NOTA");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace

// Each private slot is a test, except those ending in _data, which supply the rows for the slot of
// the same name without the suffix.
class tst_compras : public QObject
{
    Q_OBJECT

private slots:
    // One group per purchase with its situation, its items, its discount and its sums; the grand total of the
    // items. Without a supplier, every supplier's purchases.
    void consultaDeCompras_data()
    {
        QTest::addColumn<QVariant>("fornecedor");
        QTest::addColumn<QStringList>("cabecalhos");
        QTest::addColumn<QStringList>("rodapes");
        QTest::addColumn<QString>("totalGeral");
        // Five texts for each purchase, a number consultaDeCompras relies on to work out how many
        // groups to expect.
        const QStringList nf1{"Nº Nota : NF1", "Nº OS : 120", "Fornecedor : ACME PECAS", "Data : 05/03/2025",
                              "Situação : BAIXADO"};
        const QStringList nf2{"Nº Nota : NF2", "Nº OS : 0", "Fornecedor : BETA AUTO", "Data : 05/03/2025",
                              "Situação : EM ABERTO"};
        // PAGO is null in NF3, and it must still print as open.
        const QStringList nf3{"Nº Nota : NF3", "Nº OS : 0", "Fornecedor : ACME PECAS", "Data : 20/03/2025",
                              "Situação : EM ABERTO"};
        // The "5" before the total is the sum of the quantities, 2 + 3, while "5,00" is the
        // discount. The total of 35,00 is that of the items, with the discount not taken off.
        const QStringList pe1{"Desconto :", "5,00", "Total :", "5", "35,00"};
        const QStringList pe2{"Desconto :", "0,00", "Total :", "1", "10,00"};
        const QStringList pe3{"Desconto :", "0,00", "Total :", "4", "20,00"};
        // 35 + 10 + 20 = 65; without BETA's NF2 it is 55. NF4 to NF6 would add 99, 50 and 60 if
        // they got in.
        QTest::newRow("todos os fornecedores") << QVariant() << nf1 + nf2 + nf3 << pe1 + pe2 + pe3 << "65,00";
        QTest::newRow("um fornecedor") << QVariant(1) << nf1 + nf3 << pe1 + pe3 << "55,00";
    }
    void consultaDeCompras()
    {
        QFETCH(QVariant, fornecedor);
        QFETCH(QStringList, cabecalhos);
        QFETCH(QStringList, rodapes);
        QFETCH(QString, totalGeral);
        TestDatabase t;
        comprasDeMarco(t);
        // An invalid variant stands for "no supplier chosen" and becomes nullopt, which asks for
        // all suppliers.
        const std::optional<int> codigo = fornecedor.isValid() ? std::optional<int>(fornecedor.toInt()) : std::nullopt;
        const ReportDocument d = TfrmReportConsultaCompra().Documento(Inicio, Fim, codigo);
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& p = d.pages[0];
        QStringList semTitulos = textosDa(p, BandKind::GroupHeader);
        // The column titles are repeated in every group header. removeAll takes them out and
        // returns how many there were, which must be one per group: 15 expected texts / 5 = 3
        // groups. What remains is compared with cabecalhos.
        for (const char* titulo : {"Item", "Produto/Serviço", "Quant.", "V. Unit.", "V. Total"})
            QCOMPARE(semTitulos.removeAll(QString::fromUtf8(titulo)), int(cabecalhos.size() / 5));
        QCOMPARE(semTitulos, cabecalhos);
        QCOMPARE(textosDa(p, BandKind::GroupFooter), rodapes);
        QCOMPARE(textosDa(p, BandKind::Summary), QStringList({"TOTAL GERAL :", totalGeral}));
        const QStringList linhas = textosDa(p, BandKind::Detail);
        // NF1's second item is 3 x 5,00 = 15,00, so a product's description, unit price and line
        // total are all looked for.
        for (const char* esperado : {"FILTRO DE OLEO", "VELA", "15,00", "5,00"})
            QVERIFY2(linhas.contains(QString::fromUtf8(esperado)), esperado);
        for (const char* titulo : {"CONSULTA DE COMPRAS", "Período : 01/03/2025 até 31/03/2025", "Pagina : 1"})
            QVERIFY2(p.findText(QString::fromUtf8(titulo)), titulo);
    }

    void consultaSemCompras()
    {
        TestDatabase t;
        comprasDeMarco(t);
        MensagensTeste msgs;
        PreviewTeste preview;
        // Supplier 3 exists but has no purchases, so the report must give the message and open no
        // preview.
        TfrmReportConsultaCompra().ImprimeCompras(Inicio, Fim, 3);
        QVERIFY(preview.documentos.isEmpty());
        QCOMPARE(msgs.textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
    }

    // Every settled purchase of the supplier in the period, those settled earlier too, with the commission.
    void listagemDeBaixadas()
    {
        TestDatabase t;
        comprasDeMarco(t);
        // Inserted last and with the highest number, but dated before NF1. It is expected first,
        // so the order is neither that of insertion nor that of the note number.
        compra(t, "NF7", QDate(2025, 3, 2), 1, "S", 65);
        const ReportDocument d = TfrmReportListagemBaixaCompra().Documento(Inicio, Fim, 1, "ACME PECAS", "S");
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& p = d.pages[0];
        QCOMPARE(textosDa(p, BandKind::Detail),
                 QStringList({"NF7", "02/03/2025", "0", "ACME PECAS", "0,00", "65,00", "NF1", "05/03/2025", "120",
                              "ACME PECAS", "5,00", "35,00"}));
        // 65 + 35 = 100, 10% commission is 10 and 90 is left to pay. NF1's discount of 5 is
        // printed in its row but doesn't lower the sum.
        QCOMPARE(textosDa(p, BandKind::Summary),
                 QStringList({"Total de Compra :", "100,00", "Comissão :", "10,00", "Total a Pagar :", "90,00"}));
        for (const char* titulo : {"LISTAGEM DE COMPRAS BAIXADA", "ACME PECAS", "Período : 01/03/2025 até 31/03/2025",
                                   "N.° Nota", "Total da Nota"})
            QVERIFY2(p.findText(QString::fromUtf8(titulo)), titulo);
        // BETA's only purchase in the period is still open, so asking for settled ones gives an
        // empty document.
        QVERIFY(TfrmReportListagemBaixaCompra().Documento(Inicio, Fim, 2, "BETA AUTO", "S").isEmpty());
    }

    // The purchases listed and their totals; then what the marks settle: the flags, the commission to the cash
    // book and the rest owed to the supplier, with the printout offered only when something was marked.
    void baixa_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QStringList>("listadas");
        QTest::addColumn<double>("valorListado");
        QTest::addColumn<QList<int>>("marcas");
        QTest::addColumn<QStringList>("pagas");
        QTest::addColumn<QVariant>("credito"); // of the cash row; none: no money rows
        QTest::addColumn<double>("debito");    // of the payable
        const QStringList acme{"A1", "A2"};
        // 100 + 50.55 = 150.55 is listed; 10% is 15.055 and the rest 135.495. A3, with PAGO null,
        // is neither listed nor settled, and A4 appears among the paid because it was settled
        // beforehand.
        QTest::newRow("todas") << "1" << acme << 150.55 << QList<int>{0, 1} << QStringList{"A1", "A2", "A4"}
                               << QVariant(15.055) << 135.495;
        QTest::newRow("só algumas: o que se paga segue as marcas")
            << "1" << acme << 150.55 << QList<int>{1} << QStringList{"A2", "A4"} << QVariant(5.055) << 45.495;
        // Marking row 0 twice leaves nothing marked. The boxes must then read zero and not return
        // to the totals of the whole listing.
        QTest::newRow("marcada e desmarcada")
            << "1" << acme << 150.55 << QList<int>{0, 0} << QStringList{"A4"} << QVariant() << 0.0;
        QTest::newRow("nenhuma") << "1" << acme << 150.55 << QList<int>{} << QStringList{"A4"} << QVariant() << 0.0;
        // Zero is a valid variant, unlike QVariant() above: with no commission, the cash row is
        // still written with a credit of 0 and the payable gets the full 80.
        QTest::newRow("fornecedor sem comissão")
            << "2" << QStringList{"B1"} << 80.0 << QList<int>{0} << QStringList{"A4", "B1"} << QVariant(0.0) << 80.0;
    }
    void baixa()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QStringList, listadas);
        QFETCH(double, valorListado);
        QFETCH(QList<int>, marcas);
        QFETCH(QStringList, pagas);
        QFETCH(QVariant, credito);
        QFETCH(double, debito);
        TestDatabase t;
        comprasEmAberto(t);
        MensagensTeste msgs;
        // The answers are used in the order asked: yes to settling, no to printing. When nothing
        // is marked, the second question isn't asked and its answer stays unused.
        msgs.responde(btSim);
        msgs.responde(btNao);
        JanelaBaixa j;
        QVERIFY(!filho<QPushButton>(j.w, "btbtnGravar")->isEnabled());
        j.lista(fornecedor);
        QCOMPARE(j.listadas(), listadas);
        QCOMPARE(j.total("crrncedtValorTotal"), valorListado);
        QVERIFY(filho<QPushButton>(j.w, "btbtnGravar")->isEnabled());
        for (int linha : marcas)
            j.marca(linha);
        // With no click there is nothing for the boxes to follow, so they are checked only in the
        // rows that mark something.
        if (!marcas.isEmpty()) {
            // The boxes follow the marks.
            QCOMPARE(j.total("crrncedtTotalComissao"), credito.isValid() ? credito.toDouble() : 0.0);
            QCOMPARE(j.total("crrncedtTotalPagar"), debito);
        }
        filho<QPushButton>(j.w, "btbtnGravar")->click();
        QStringList perguntas{"Confirma a baixa destas compras ?"};
        // A4 is in every expected list, so more than one entry means that this settlement added at
        // least one purchase.
        const bool algumaMarcada = pagas.size() > 1;
        if (algumaMarcada)
            perguntas << "Deseja imprimir a relação de compras ?";
        QCOMPARE(msgs.textos(), perguntas);
        // The local variable pagas hides the function of the same name, so the call needs the
        // leading ::.
        QCOMPARE(::pagas(t), pagas);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), credito.isValid() ? 1 : 0);
        QCOMPARE(t.valor("select count(*) from CONTAS").toInt(), credito.isValid() ? 1 : 0);
        if (credito.isValid()) {
            const QString texto = "COMPRAS: 01/03/2025 A 31/03/2025 FORNEC.: " +
                                  (fornecedor == "1" ? QStringLiteral("ACME PECAS") : LongoDemais);
            QCOMPARE(t.valor("select CREDITO from CAIXA").toDouble(), credito.toDouble());
            QVERIFY(t.valor("select DEBITO from CAIXA").isNull());
            QCOMPARE(t.valor("select DATA from CAIXA").toDate(), QDate(2025, 3, 28));
            // The text before the name takes 42 characters. "ACME PECAS" makes 52, which fits the
            // 70 here but is cut to "ACME PEC" by the 50 of CONTAS; the long name is cut in both.
            QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(), texto.left(70));
            // The two rows share the listed money between them: the commission goes to CAIXA as
            // credit, the rest to CONTAS as debit. For all of ACME, 15.055 + 135.495 = 150.55.
            QCOMPARE(t.valor("select DEBITO from CONTAS").toDouble(), debito);
            QCOMPARE(t.valor("select CREDITO from CONTAS").toDouble(), 0.0);
            QCOMPARE(t.valor("select TIPO from CONTAS").toString(), QString("1"));
            QCOMPARE(t.valor("select FORNEC from CONTAS").toInt(), fornecedor.toInt());
            QCOMPARE(t.valor("select DATA from CONTAS").toDate(), QDate(2025, 3, 28));
            QCOMPARE(t.valor("select DESCRICAO from CONTAS").toString(), texto.left(50));
            QVERIFY(t.valor("select NUMENTRADA from CONTAS").isNull());
        }
        // Back to an empty window.
        QVERIFY(!j.w.clntdtstDados.active());
        QVERIFY(!filho<QPushButton>(j.w, "btbtnGravar")->isEnabled());
        QVERIFY(!filho<QTableView>(j.w, "dbgrdCompras")->isEnabled());
        QCOMPARE(j.total("crrncedtValorTotal"), 0.0);
    }

    // The printout offered after the settlement shows the supplier's purchases settled earlier too.
    void impressaoAposABaixa()
    {
        TestDatabase t;
        comprasEmAberto(t);
        MensagensTeste msgs;
        msgs.responde(btSim);
        msgs.responde(btSim);
        PreviewTeste preview;
        JanelaBaixa j;
        j.lista("1");
        j.marca(0);
        filho<QPushButton>(j.w, "btbtnGravar")->click();
        QCOMPARE(msgs.quantas(), 2);
        QCOMPARE(preview.documentos.size(), 1);
        const QStringList textos = preview.documentos[0].pages[0].texts();
        QVERIFY(textos.contains("A1"));
        QVERIFY(textos.contains("A4"));
        // A2 was listed but not marked, so it is still open and must stay off the printout.
        QVERIFY(!textos.contains("A2"));
    }

    // "Não" to the question settles nothing and keeps the listing with its marks.
    void baixaNaoConfirmada()
    {
        TestDatabase t;
        comprasEmAberto(t);
        MensagensTeste msgs;
        // No answer is queued in this test; it relies on an unanswered question counting as a
        // refusal.
        JanelaBaixa j;
        j.lista("1");
        j.marca(0);
        filho<QPushButton>(j.w, "btbtnGravar")->click();
        QCOMPARE(msgs.textos(), QStringList{"Confirma a baixa destas compras ?"});
        QCOMPARE(pagas(t), QStringList{"A4"});
        QCOMPARE(j.w.clntdtstDados.recordCount(), 2);
        // The total box follows the marks as well: it showed 150.55 after listing and holds A1's
        // 100 once row 0 is marked.
        QCOMPARE(j.total("crrncedtValorTotal"), 100.0);
    }

    // The clerk's path: dates, code, Enter from box to box and on "Visualizar".
    void pelaTeclado()
    {
        TestDatabase t;
        comprasEmAberto(t);
        MensagensTeste msgs;
        JanelaBaixa j;
        j.w.dataInicial()->setFocus();
        j.w.dataInicial()->selectAll();
        QTest::keyClicks(j.w.dataInicial(), "01032025");
        // Keys go to whatever widget has the focus at that moment, so each Enter really depends on
        // the previous one having moved it. Sending them to fixed widgets would hide a broken tab
        // order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.w.dataFinal());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.codigo());
        QTest::keyClicks(j.codigo(), "1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), filho<QPushButton>(j.w, "btbtnVisualizar"));
        // Here Enter has to press the button, as no click() follows; the listing checked next can
        // come only from this key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(j.listadas(), QStringList({"A1", "A2"}));
        QCOMPARE(msgs.quantas(), 0);
    }

    // A purchase settled, changed or moved to another supplier elsewhere after it was listed, by another window
    // or by another workstation that commits between this one's listing and "Gravar": the money rows would take
    // the total listed, so nothing of this settlement is stored.
    void compraJaBaixada_data()
    {
        QTest::addColumn<bool>("outraEstacao");
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QStringList>("pagasDepois");
        const QString baixa = "UPDATE COMPRA SET PAGO = 'S' WHERE NUM_NOTA = 'A2' AND PAGO <> 'S'";
        QTest::newRow("baixada nesta estação") << false << baixa << QStringList{"A2", "A4"};
        QTest::newRow("baixada em outra estação") << true << baixa << QStringList{"A2", "A4"};
        // PAGO is untouched in this row and the next, so checking the flag alone at settlement
        // wouldn't notice the change.
        QTest::newRow("total mudado em outra estação")
            << true << "UPDATE COMPRA SET TOTAL = 60 WHERE NUM_NOTA = 'A2'" << QStringList{"A4"};
        QTest::newRow("fornecedor mudado em outra estação")
            << true << "UPDATE COMPRA SET COD_FORNECEDOR = 2 WHERE NUM_NOTA = 'A2'" << QStringList{"A4"};
    }
    void compraJaBaixada()
    {
        QFETCH(bool, outraEstacao);
        QFETCH(QString, outra);
        QFETCH(QStringList, pagasDepois);
        TestDatabase t;
        comprasEmAberto(t);
        MensagensTeste msgs;
        msgs.responde(btSim);
        JanelaBaixa j;
        j.lista("1");
        j.marca(0);
        j.marca(1);
        // Runs after the marks and before "Gravar", the moment at which the window still holds the
        // old values. The other workstation is a second connection, and finish() ends its
        // statement so that nothing stays open there.
        if (outraEstacao)
            t.outraConexao()->executa(outra).finish();
        else
            t.exec(outra);
        filho<QPushButton>(j.w, "btbtnGravar")->click();
        // The confirmation and then the refusal. A1 was marked too and hadn't changed, yet it
        // doesn't appear in any pagasDepois: one stale purchase stops the whole settlement.
        QCOMPARE(msgs.quantas(), 2);
        QCOMPARE(msgs.ultima(), QString::fromUtf8("Este registro foi alterado ou excluído por outro usuário"));
        QCOMPARE(pagas(t), pagasDepois);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from CONTAS").toInt(), 0);
    }

    // A money row the database refuses undoes the flags too.
    void lancamentoRecusadoDesfazABaixa()
    {
        TestDatabase t;
        comprasEmAberto(t);
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        // Only CONTAS refuses the insert. CAIXA must end up empty as well, which shows that the
        // flags and both money rows stand or fall together.
        t.exec("CREATE TRIGGER RECUSA_CT FOR CONTAS BEFORE INSERT AS BEGIN EXCEPTION RECUSA; END");
        MensagensTeste msgs;
        msgs.responde(btSim);
        JanelaBaixa j;
        j.lista("1");
        j.marca(0);
        filho<QPushButton>(j.w, "btbtnGravar")->click();
        QCOMPARE(msgs.quantas(), 2);
        QVERIFY(msgs.ultima().contains("Erro inesperado"));
        QCOMPARE(pagas(t), QStringList{"A4"});
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
    }

    // The last column is the number of purchases listed, and codigoDoFornecedor also takes zero
    // there to mean that no supplier was found.
    void codigoDoFornecedor_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("listadas");
        const QStringList naoEncontrado{"Fornecedor não encontrado! Informe corretamente."};
        QTest::newRow("sem código não faz nada") << "" << QStringList() << 0;
        QTest::newRow("código que não é número") << "AB" << naoEncontrado << 0;
        QTest::newRow("código desconhecido") << "9" << naoEncontrado << 0;
        QTest::newRow("fornecedor conhecido") << "1" << QStringList() << 2;
    }
    void codigoDoFornecedor()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, mensagens);
        QFETCH(int, listadas);
        TestDatabase t;
        comprasEmAberto(t);
        MensagensTeste msgs;
        JanelaBaixa j;
        j.lista(codigo);
        // lista() both leaves the box and clicks the button, but a wrong code may give its message
        // only once.
        QCOMPARE(msgs.textos(), mensagens);
        // The dataset is opened only by a successful listing, so its state is tested before its
        // records are counted.
        QCOMPARE(j.w.clntdtstDados.active() ? j.w.clntdtstDados.recordCount() : 0, listadas);
        // After a refused code the focus must be back in the code box, ready for another try,
        // although Tab had moved on.
        if (!mensagens.isEmpty())
            QCOMPARE(QApplication::focusWidget(), j.codigo());
        QCOMPARE(filho<QLineEdit>(j.w, "edtNomeFornecedor")->text(), listadas ? QString("ACME PECAS") : QString());
        QCOMPARE(j.w.PercentualComissao(), Currency(listadas ? 10 : 0));
    }

    // "Imprimir" of the purchases query: without a code every supplier, with one only that supplier's.
    void consultaPelaJanela_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("acme");
        QTest::addColumn<bool>("beta");
        QTest::newRow("todos os fornecedores") << "" << true << true;
        QTest::newRow("um fornecedor") << "2" << false << true;
    }
    void consultaPelaJanela()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, acme);
        QFETCH(bool, beta);
        TestDatabase t;
        comprasDeMarco(t);
        MensagensTeste msgs;
        PreviewTeste preview;
        TfrmConsultaCompra w;
        w.show();
        // The window opens on the test's fixed day, so the period has to be set by hand before
        // printing March.
        QCOMPARE(w.dataInicial()->date(), DiaDoTeste());
        w.dataInicial()->setDate(Inicio);
        w.dataFinal()->setDate(Fim);
        auto* campo = filho<CodeEdit>(w, "cmbedtCodigoCliente");
        campo->setFocus();
        QTest::keyClicks(campo, codigo);
        // As in JanelaBaixa::lista, Tab makes the box lose focus before the button is clicked;
        // with an empty code it is the only key sent.
        QTest::keyClick(campo, Qt::Key_Tab);
        filho<QPushButton>(w, "btbtnImprimir")->click();
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(preview.documentos.size(), 1);
        const ReportPage& p = preview.documentos[0].pages[0];
        QCOMPARE(bool(p.findText("Fornecedor : ACME PECAS")), acme);
        QCOMPARE(bool(p.findText("Fornecedor : BETA AUTO")), beta);
    }

    // The main window opens the three windows for any user.
    void entradasDaJanelaPrincipal_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("Baixar Compras") << "TfrmControleBaixaCompra";
        QTest::newRow("Consulta de Compras") << "TfrmConsultaCompra";
        QTest::newRow("Movimentação Financeira") << "TfrmMovimentacaoFinanceira";
    }
    void entradasDaJanelaPrincipal()
    {
        QFETCH(QString, janela);
        TestDatabase t;
        MensagensTeste msgs;
        // The windows are registered before one is asked for by its class name. The name returned
        // must be the one requested, with no message shown on the way.
        RegistraJanelasDoSistema();
        QCOMPARE(JanelaAberta(janela, false), janela);
        QCOMPARE(msgs.quantas(), 0);
    }
};

// Supplies main() and the application object. The .moc include must stay at the end, since the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_compras)
#include "tst_compras.moc"
