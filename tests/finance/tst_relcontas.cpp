/*
 * Tests the printouts of bills to receive, bills to pay and customers in debt, together with the
 * two dialogs that ask for their period and code. Before each test init builds a new database with
 * a fixed set of bills, and the expected totals are worked out from those amounts. Report tests
 * get a ReportDocument through documento and compare its texts, often band by band. Dialog tests
 * type into a shown window, press its print buttons and read the documents caught by PreviewTeste,
 * while the shared msgs records what the user was told.
 */
#include "finance/TConsultaContasPR.h"
#include "finance/TConsultaDebitos.h"
#include "finance/TRelContas.h"
#include "finance/TRelatDebitos.h"
#include "finance/TRelatFornecPagar.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/DateEdit.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

enum class Relatorio { Receber, ReceberAgrupado, Pagar, Debitos };

// An empty codigo asks for every customer or supplier. TRelatDebitos takes the code first and the
// dates after it, the other way round from the other two reports.
ReportDocument documento(Relatorio r, const QDate& inicio, const QDate& fim, const QString& codigo = QString())
{
    switch (r) {
    case Relatorio::Receber:
        return TRelContas().Documento(inicio, fim, codigo, false);
    case Relatorio::ReceberAgrupado:
        return TRelContas().Documento(inicio, fim, codigo, true);
    case Relatorio::Pagar:
        return TRelatFornecPagar().Documento(inicio, fim, codigo);
    case Relatorio::Debitos:
        // Leaves the switch for the return below it, so each path returns a document without a
        // default case.
        break;
    }
    return TRelatDebitos().Documento(codigo, inicio, fim);
}

// The texts of every page, in the order they print.
QStringList textos(const ReportDocument& d)
{
    // Pages are joined in order, so an indexOf comparison on the result tells which text prints
    // first, across pages too.
    QStringList t;
    for (const ReportPage& p : d.pages)
        t += p.texts();
    return t;
}

const QDate Marco1(2026, 3, 1);
const QDate Marco31(2026, 3, 31);

void periodoDeMarco(TConsultaPeriodo& w)
{
    w.dataInicial()->setDate(Marco1);
    w.dataFinal()->setDate(Marco31);
}

} // namespace

class tst_relcontas : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<MensagensTeste> msgs;

    // tipo is "0" for a bill to receive and "1" for one to pay. The nullable columns are
    // QVariants, and an empty {} stores NULL, as for a bill with no payment form or order number.
    void insereConta(const char* descricao, const char* data, double credito, double debito, const char* tipo,
                     const QVariant& cliente, const QVariant& fornecedor, const QVariant& pagamento,
                     const QVariant& numsaida = QVariant(), const QVariant& numentrada = QVariant())
    {
        t->exec("INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, DEBITO, TIPO, CLIENTE, FORNEC, PAGAMENTO, NUMSAIDA, "
                "NUMENTRADA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {descricao, QDate::fromString(data, Qt::ISODate), credito, debito, tipo, cliente, fornecedor, pagamento,
                 numsaida, numentrada});
    }

    // March 2026: receivables of ANA (1) and BRUNO (2) on the first and last days, payables to PECAS SA (1) and
    // TINTAS LTDA (2), one payable that was a receivable of BRUNO's; February and April outside.
    void contas()
    {
        t->exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (1, 'ANA')");
        t->exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (2, 'BRUNO')");
        t->exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (1, 'PECAS SA')");
        t->exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (2, 'TINTAS LTDA')");
        t->exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'DINHEIRO')");
        t->exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (2, 'BOLETO')");
        // March receivables have a CREDITO of 100 + 50 + 25.50 = 175.50; less the DEBITO of 5 on
        // ANA's second bill, that is 170.50. The tests below repeat these figures, so a change to
        // an amount here has to be carried into their expected texts.
        insereConta("PARCELA 1 ANA", "2026-03-01", 100, 0, "0", 1, {}, 1, 10);
        insereConta("PARCELA BRUNO", "2026-03-15", 50, 0, "0", 2, {}, {});
        insereConta("PARCELA 2 ANA", "2026-03-31", 25.5, 5, "0", 1, {}, 2, 11);
        // One day after the period, and the next line one day before it, with amounts large enough
        // to show in a total.
        insereConta("ABRIL", "2026-04-01", 999, 0, "0", 1, {}, 1);
        insereConta("FEVEREIRO", "2026-02-28", 777, 0, "0", 2, {}, 1);
        insereConta("NF PECAS", "2026-03-10", 0, 80, "1", {}, 1, 2, {}, "NF123");
        insereConta("TINTA", "2026-03-31", 0, 20, "1", {}, 2, {});
        // Has both a customer and a supplier, with TIPO "1". It belongs to PECAS SA in the
        // payables and stays out of the receivables, yet the debtors report still finds it under
        // BRUNO.
        insereConta("VIROU PAGAR", "2026-03-20", 0, 40, "1", 2, 1, 1);
    }

private slots:
    // Qt Test calls init before each test and each data row, so bills a test adds, such as the 240
    // in cabecalhoPorPagina, do not reach the next.
    void init()
    {
        t = std::make_unique<TestDatabase>();
        msgs = std::make_unique<MensagensTeste>();
        contas();
    }
    void cleanup()
    {
        // The reverse of the order in init: the message catcher, built second, goes before the
        // database.
        msgs.reset();
        t.reset();
    }

    void receberSimples()
    {
        const ReportDocument d = documento(Relatorio::Receber, Marco1, Marco31);
        QCOMPARE(d.pageCount(), 1);
        const QStringList tx = textos(d);
        for (const char* esperado :
             {"Quorvel", "Relatório de Contas a Receber", "Período 01/03/2026 até 31/03/2026", "Data",
              "Histórico da conta", "Receber", "Pagar", "Forma de Pag.", "O. S.", "PARCELA 1 ANA", "PARCELA BRUNO",
              "PARCELA 2 ANA", "01/03/2026", "31/03/2026", "DINHEIRO", "BOLETO", "10", "11", "Pagina : 1"})
            QVERIFY2(tx.contains(QString::fromUtf8(esperado)), esperado);
        for (const char* fora : {"ABRIL", "FEVEREIRO", "NF PECAS", "TINTA", "VIROU PAGAR"})
            QVERIFY2(!tx.contains(QString::fromUtf8(fora)), fora);
        // Due date order; the balance is what is to be received less what the bills owe back.
        QVERIFY(tx.indexOf("PARCELA 1 ANA") < tx.indexOf("PARCELA BRUNO"));
        QVERIFY(tx.indexOf("PARCELA BRUNO") < tx.indexOf("PARCELA 2 ANA"));
        // 175,50 to receive less 5,00 owed back gives 170,50; the balance is listed first.
        QCOMPARE(daFaixa(d, BandKind::Summary), (QStringList{"Total das Contas :", "R$ 170,50", "175,50", "5,00"}));
    }

    void receberAgrupadoPorCliente_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("cabecas");
        QTest::addColumn<QStringList>("pes");
        QTest::addColumn<QStringList>("resumo");
        // ANA has 100 + 25.50 and BRUNO 50. The 5.00 of DEBITO is not deducted in the grouped
        // form, so its total is 175,50 and not 170,50.
        QTest::newRow("todos os clientes") << QString() << QStringList{"Cliente : ANA", "Cliente : BRUNO"}
                                           << QStringList{"Total do Cliente :", "125,50", "Total do Cliente :", "50,00"}
                                           << QStringList{"Total das Contas :", "175,50"};
        QTest::newRow("um cliente, um grupo")
            << "2" << QStringList{"Cliente : BRUNO"} << QStringList{"Total do Cliente :", "50,00"}
            << QStringList{"Total das Contas :", "50,00"};
    }
    void receberAgrupadoPorCliente()
    {
        QFETCH(QString, cliente);
        QFETCH(QStringList, cabecas);
        QFETCH(QStringList, pes);
        QFETCH(QStringList, resumo);
        const ReportDocument d = documento(Relatorio::ReceberAgrupado, Marco1, Marco31, cliente);
        QStringList grupos;
        // The group header band carries the column heads as well, so the customers' lines are
        // picked out by their prefix.
        for (const QString& s : daFaixa(d, BandKind::GroupHeader))
            if (s.startsWith("Cliente : "))
                grupos << s;
        QCOMPARE(grupos, cabecas);
        // The column heads stand under each customer's head, not over the page.
        QCOMPARE(daFaixa(d, BandKind::GroupHeader).count("Valor"), cabecas.size());
        QVERIFY(daFaixa(d, BandKind::ColumnHeader).isEmpty());
        QCOMPARE(daFaixa(d, BandKind::GroupFooter), pes);
        QCOMPARE(daFaixa(d, BandKind::Summary), resumo);
        const QStringList tx = textos(d);
        QVERIFY(tx.contains("Quorvel"));
        QVERIFY(!tx.contains("VIROU PAGAR"));
        if (cliente.isEmpty()) // ANA's two bills under her head, by date
            QVERIFY(tx.indexOf("PARCELA 1 ANA") < tx.indexOf("PARCELA 2 ANA") &&
                    tx.indexOf("PARCELA 2 ANA") < tx.indexOf("Cliente : BRUNO"));
        else
            QVERIFY(!tx.contains("PARCELA 1 ANA"));
    }

    void pagar_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("total");
        // 80 + 40 from PECAS SA and 20 from TINTAS LTDA make 140,00; the 40 is the bill that also
        // has a customer.
        QTest::newRow("todos os fornecedores")
            << QString() << QStringList{"PECAS SA", "PECAS SA", "TINTAS LTDA"} << "140,00";
        QTest::newRow("um fornecedor") << "2" << QStringList{"TINTAS LTDA"} << "20,00";
    }
    void pagar()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QStringList, nomes);
        QFETCH(QString, total);
        const ReportDocument d = documento(Relatorio::Pagar, Marco1, Marco31, fornecedor);
        const QStringList tx = textos(d);
        for (const char* esperado : {"Quorvel", "Relatório de Contas a Pagar", "Nome do Fornecedor", "N.Fiscal",
                                     "Valor", "Forma de Pagamento"})
            QVERIFY2(tx.contains(QString::fromUtf8(esperado)), esperado);
        QStringList achados;
        // Customers' names are collected too, so a row that printed BRUNO in place of PECAS SA
        // would change the list and fail.
        for (const QString& s : daFaixa(d, BandKind::Detail))
            if (s == "PECAS SA" || s == "TINTAS LTDA" || s == "ANA" || s == "BRUNO")
                achados << s;
        QCOMPARE(achados, nomes);
        // This invoice number is on a bill of supplier 1, so it must be absent when supplier 2
        // alone is asked for.
        QCOMPARE(tx.contains("NF123"), fornecedor.isEmpty());
        QCOMPARE(daFaixa(d, BandKind::Summary), (QStringList{"Total a Pagar :", total}));
    }

    // Every bill due in the period, payables included (no customer's name, nothing to receive), unless one
    // customer is asked for.
    void debitos_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("total");
        // Three receivables and three payables are due in March. The payables have a CREDITO of
        // zero, so six rows still total 175,50.
        QTest::newRow("todos") << QString() << 6 << "175,50";
        // PARCELA BRUNO with 50 to receive and VIROU PAGAR with 0.
        QTest::newRow("um cliente, com a conta que virou a pagar") << "2" << 2 << "50,00";
    }
    void debitos()
    {
        QFETCH(QString, cliente);
        QFETCH(int, linhas);
        QFETCH(QString, total);
        const ReportDocument d = documento(Relatorio::Debitos, Marco1, Marco31, cliente);
        const QStringList tx = textos(d);
        for (const char* esperado : {"RELATORIO DE CLIENTES EM DEBITO", "Período 01/03/2026 até 31/03/2026",
                                     "Nome do Cliente", "Data", "Valor", "O. S.", "Forma de Pagamento"})
            QVERIFY2(tx.contains(QString::fromUtf8(esperado)), esperado);
        QVERIFY(!tx.contains("Quorvel"));
        // Counts rows by their dates, one to a row. Reading the detail band alone keeps the period
        // in the heading out of the count, and each true adds 1.
        int datas = 0;
        for (const QString& s : daFaixa(d, BandKind::Detail))
            datas += s.endsWith("/03/2026");
        QCOMPARE(datas, linhas);
        QCOMPARE(daFaixa(d, BandKind::Summary), (QStringList{"Total a Receber :", total}));
    }

    // A period or a code that finds nothing prints nothing: the window then says so.
    void nadaEncontrado_data()
    {
        QTest::addColumn<int>("relatorio");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QString>("codigo");
        const QDate jan1(2026, 1, 1), jan31(2026, 1, 31);
        // Writing std::pair out once fixes the type of the list; the other entries are converted
        // to it. The report travels as an int in the table and is cast back in nadaEncontrado.
        for (auto [nome, r] : {std::pair{"receber", Relatorio::Receber},
                               {"agrupado", Relatorio::ReceberAgrupado},
                               {"pagar", Relatorio::Pagar},
                               {"débitos", Relatorio::Debitos}}) {
            const QByteArray n(nome);
            QTest::newRow(n + ": período sem contas") << int(r) << jan1 << jan31 << QString();
            // Dates in reverse order find nothing; they are not swapped, or March would print.
            QTest::newRow(n + ": início depois do fim") << int(r) << Marco31 << Marco1 << QString();
            QTest::newRow(n + ": código que não existe") << int(r) << Marco1 << Marco31 << "99";
            // Must not be read as 1, which is a real customer and a real supplier.
            QTest::newRow(n + ": código que não é número") << int(r) << Marco1 << Marco31 << "1A";
        }
    }
    void nadaEncontrado()
    {
        QFETCH(int, relatorio);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QString, codigo);
        // Documento stays silent and returns an empty document. The message for the user comes
        // with the Imprime methods, as imprimeMostraAPrevia shows.
        QVERIFY(documento(Relatorio(relatorio), inicio, fim, codigo).isEmpty());
        QCOMPARE(msgs->quantas(), 0);
    }

    // The receivables keep their head on every sheet; the payables and the debtors print it once.
    void cabecalhoPorPagina_data()
    {
        QTest::addColumn<int>("relatorio");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("emTodas");
        QTest::newRow("receber") << int(Relatorio::Receber) << "Relatório de Contas a Receber" << true;
        QTest::newRow("receber agrupado") << int(Relatorio::ReceberAgrupado) << "Relatório de Contas a Receber" << true;
        QTest::newRow("pagar") << int(Relatorio::Pagar) << "Relatório de Contas a Pagar" << false;
        QTest::newRow("débitos") << int(Relatorio::Debitos) << "RELATORIO DE CLIENTES EM DEBITO" << false;
    }
    void cabecalhoPorPagina()
    {
        QFETCH(int, relatorio);
        QFETCH(QString, titulo);
        QFETCH(bool, emTodas);
        // Adds to both sides, so whichever report is asked for has at least 120 rows and runs past
        // the first page.
        for (int i = 0; i < 120; ++i) {
            insereConta("RECEBER", "2026-03-05", 1, 0, "0", 1, {}, 1);
            insereConta("PAGAR", "2026-03-06", 0, 1, "1", {}, 1, 1);
        }
        const ReportDocument d = documento(Relatorio(relatorio), Marco1, Marco31);
        QVERIFY(d.pageCount() > 1);
        QVERIFY(d.pages[0].findText(titulo));
        // Checked in both directions: where emTodas is false, finding the title on the second page
        // is the failure. The page number goes with the title.
        QCOMPARE(bool(d.pages[1].findText(titulo)), emTodas);
        QCOMPARE(bool(d.pages[1].findText("Pagina : 2")), emTodas);
    }

    void imprimeMostraAPrevia()
    {
        PreviewTeste previa;
        TRelContas().ImprimeContasReceber(Marco1, Marco31, QString(), true);
        TRelatFornecPagar().ImprimeContasPagar(Marco1, Marco31, QString());
        TRelatDebitos().ImprimeDebitos(QString(), Marco1, Marco31);
        QCOMPARE(previa.titulos, (QStringList{"Relatório de Contas a Receber", "Relatório de Contas a Pagar",
                                              "Relatório de Clientes em Débito"}));
        // No customer has the code 7. The count stays at the three previews above, and the message
        // takes the place of a fourth.
        TRelatDebitos().ImprimeDebitos("7", Marco1, Marco31);
        QCOMPARE(previa.documentos.size(), 3);
        QCOMPARE(msgs->textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
    }

    // The dialogs

    void consultaDeContas()
    {
        PreviewTeste previa;
        TConsultaContasPR w;
        CadastroTeste::mostra(w);
        QCOMPARE(w.windowTitle(), QString("Consulta de Contas a Pagar e Receber"));
        // Both dates start at the test's own day, so the period has to be set before March can be
        // printed.
        QCOMPARE(w.dataInicial()->date(), DiaDoTeste());
        QCOMPARE(w.dataFinal()->date(), DiaDoTeste());
        QCOMPARE(w.PageControl1->tabText(w.PageControl1->currentIndex()), QString("Conta a Receber"));
        periodoDeMarco(w);
        // Leaving the box is what looks up the name, so the code is typed and the focus then moved
        // on.
        CadastroTeste::digitaESai(w.findChild<CodeEdit*>("cmbedtCodigoCliente"), "2");
        QCOMPARE(w.findChild<QLineEdit*>("edtNomeCliente")->text(), QString("BRUNO"));
        w.chckbxAgrupaCliente->setChecked(true);
        w.BitBtn2->click();
        QCOMPARE(previa.titulos, QStringList{"Relatório de Contas a Receber"});
        QStringList tx = textos(previa.documentos.last());
        QVERIFY(tx.contains("Cliente : BRUNO"));
        QVERIFY(!tx.contains("Cliente : ANA"));

        // The supplier's box is on the second tab, and a widget on a hidden tab cannot take the
        // focus.
        w.PageControl1->setCurrentIndex(1);
        CadastroTeste::digitaESai(w.findChild<CodeEdit*>("cmbedtCodigoFornecedor"), "2");
        QCOMPARE(w.findChild<QLineEdit*>("edtNomeFornecedor")->text(), QString("TINTAS LTDA"));
        w.BitBtn3->click();
        QCOMPARE(previa.titulos.last(), QString("Relatório de Contas a Pagar"));
        tx = textos(previa.documentos.last());
        QVERIFY(tx.contains("TINTAS LTDA"));
        QVERIFY(!tx.contains("PECAS SA"));
        QCOMPARE(msgs->quantas(), 0);
    }

    void consultaDeDebitos()
    {
        PreviewTeste previa;
        TConsultaDebitos w;
        CadastroTeste::mostra(w);
        QCOMPARE(w.windowTitle(), QString("Consulta de Clientes em Débito"));
        periodoDeMarco(w);
        CadastroTeste::digitaESai(w.findChild<CodeEdit*>("cmbedtCodigoCliente"), "1");
        QCOMPARE(w.findChild<QLineEdit*>("edtNomeCliente")->text(), QString("ANA"));
        w.findChild<QPushButton*>("BitBtn1")->click();
        QCOMPARE(previa.titulos, QStringList{"Relatório de Clientes em Débito"});
        // Two bills of ANA's fall in March; the April one is outside.
        QCOMPARE(daFaixa(previa.documentos[0], BandKind::Detail).count("ANA"), 2);
        // Leaving the box emptied clears the name in silence, and every bill of the period prints.
        auto* codigo = w.findChild<CodeEdit*>("cmbedtCodigoCliente");
        codigo->setFocus();
        codigo->selectAll();
        QTest::keyClick(codigo, Qt::Key_Delete);
        // Tab moves the focus out, which is when the emptied code is acted on.
        QTest::keyClick(codigo, Qt::Key_Tab);
        QVERIFY(w.findChild<QLineEdit*>("edtNomeCliente")->text().isEmpty());
        w.findChild<QPushButton*>("BitBtn1")->click();
        QCOMPARE(daFaixa(previa.documentos[1], BandKind::Summary), (QStringList{"Total a Receber :", "175,50"}));
        QCOMPARE(msgs->quantas(), 0);
    }

    // A code nobody has is told, stays in its box for the user to correct, and is still passed on: the
    // printout then finds nothing.
    void codigoDesconhecido_data()
    {
        // janela is 0 for the receivables tab, 1 for the payables tab and 2 for the debtors
        // window.
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        const QString cliente = QStringLiteral("Cliente não encontrado! Informe corretamente.");
        const QString fornecedor = QStringLiteral("Fornecedor não encontrado! Informe corretamente.");
        for (const char* codigo : {"99", "1A"}) {
            const QByteArray c(codigo);
            QTest::newRow("contas a receber, " + c) << 0 << codigo << cliente;
            QTest::newRow("contas a pagar, " + c) << 1 << codigo << fornecedor;
            QTest::newRow("clientes em débito, " + c) << 2 << codigo << cliente;
        }
    }
    void codigoDesconhecido()
    {
        QFETCH(int, janela);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        PreviewTeste previa;
        // Held through the common base, which has the two dates that periodoDeMarco sets.
        std::unique_ptr<TConsultaPeriodo> w;
        if (janela == 2)
            w = std::make_unique<TConsultaDebitos>();
        else
            w = std::make_unique<TConsultaContasPR>();
        CadastroTeste::mostra(*w);
        periodoDeMarco(*w);
        // Null for the debtors window, so contas is used below just where janela is 0 or 1.
        auto* contas = qobject_cast<TConsultaContasPR*>(w.get());
        if (janela == 1)
            contas->PageControl1->setCurrentIndex(1);
        auto* caixa = w->findChild<CodeEdit*>(janela == 1 ? "cmbedtCodigoFornecedor" : "cmbedtCodigoCliente");
        CadastroTeste::digitaESai(caixa, codigo);
        CadastroTeste::assenta();
        QCOMPARE(msgs->textos(), QStringList{mensagem});
        // Both the text and the focus are checked, so the user can correct the code at once.
        QCOMPARE(caixa->text(), codigo);
        QCOMPARE(QApplication::focusWidget(), caixa);
        if (janela == 0)
            contas->BitBtn2->click();
        else if (janela == 1)
            contas->BitBtn3->click();
        else
            w->findChild<QPushButton*>("BitBtn1")->click();
        // Reads the last message, because the one about the code came first and is still in the
        // list.
        QCOMPARE(msgs->ultima(), QString("Nada encontrado para ser impresso! Tecle <ENTER>."));
        QVERIFY(previa.documentos.isEmpty());
    }
};

QTEST_MAIN(tst_relcontas)
#include "tst_relcontas.moc"
