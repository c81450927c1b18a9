#include "finance/TfrmReportConsultaCompra.h"
#include "finance/TfrmReportListagemBaixaCompra.h"
#include "platform/report/ReportPreview.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

const QDate Inicio(2025, 3, 1);
const QDate Fim(2025, 3, 31);

QStringList textosDa(const ReportPage& p, BandKind banda)
{
    QStringList r;
    for (const PageItem& i : p.items)
        if (i.kind == PageItem::Text && i.band == banda)
            r << i.text;
    return r;
}

void fornecedores(TestDatabase& t)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (1, 'ACME PECAS', 10)");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (2, 'BETA AUTO', 0)");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (3, 'SEM LUCRO')");
}

void compra(TestDatabase& t, const char* nota, const QDate& data, int fornecedor, const QVariant& pago, double total,
            double desconto = 0, int os = 0)
{
    t.exec("INSERT INTO COMPRA (NUM_NOTA, DATA, COD_FORNECEDOR, NUM_OS, DESCONTO, TOTAL, PAGO) VALUES (?, ?, ?, ?, ?, "
           "?, ?)",
           {QString(nota), data, fornecedor, os, desconto, total, pago});
}

void itemCompra(TestDatabase& t, const char* nota, int peca, double quant, double preco)
{
    t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES (?, ?, ?, ?, ?)",
           {QString(nota), peca, quant, preco, quant * preco});
}

const QVariant SemPago = QVariant(QMetaType(QMetaType::QString));

// March 2025. ACME: NF1 settled (two items), NF3 open with PAGO empty, NF4 of April; BETA: NF2 open on NF1's day,
// its item written between NF1's. NF5 has no items and NF6's part is gone: neither prints.
void comprasDeMarco(TestDatabase& t)
{
    fornecedores(t);
    t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (10, 'FILTRO DE OLEO')");
    t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (11, 'VELA')");
    compra(t, "NF1", QDate(2025, 3, 5), 1, "S", 35, 5, 120);
    compra(t, "NF2", QDate(2025, 3, 5), 2, "N", 10);
    compra(t, "NF3", QDate(2025, 3, 20), 1, SemPago, 20);
    compra(t, "NF4", QDate(2025, 4, 1), 1, "N", 99);
    compra(t, "NF5", QDate(2025, 3, 6), 1, "N", 50);
    compra(t, "NF6", QDate(2025, 3, 7), 1, "N", 60);
    itemCompra(t, "NF1", 10, 2, 10);
    itemCompra(t, "NF2", 10, 1, 10);
    itemCompra(t, "NF1", 11, 3, 5);
    itemCompra(t, "NF3", 11, 4, 5);
    itemCompra(t, "NF4", 11, 1, 99);
    itemCompra(t, "NF6", 99, 1, 60);
}

} // namespace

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
        const QStringList nf1{"Nº Nota : NF1", "Nº OS : 120", "Fornecedor : ACME PECAS", "Data : 05/03/2025",
                              "Situação : BAIXADO"};
        const QStringList nf2{"Nº Nota : NF2", "Nº OS : 0", "Fornecedor : BETA AUTO", "Data : 05/03/2025",
                              "Situação : EM ABERTO"};
        const QStringList nf3{"Nº Nota : NF3", "Nº OS : 0", "Fornecedor : ACME PECAS", "Data : 20/03/2025",
                              "Situação : EM ABERTO"};
        const QStringList pe1{"Desconto :", "5,00", "Total :", "5", "35,00"};
        const QStringList pe2{"Desconto :", "0,00", "Total :", "1", "10,00"};
        const QStringList pe3{"Desconto :", "0,00", "Total :", "4", "20,00"};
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
        const std::optional<int> codigo = fornecedor.isValid() ? std::optional<int>(fornecedor.toInt()) : std::nullopt;
        const ReportDocument d = TfrmReportConsultaCompra().Documento(Inicio, Fim, codigo);
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& p = d.pages[0];
        QStringList semTitulos = textosDa(p, BandKind::GroupHeader);
        for (const char* titulo : {"Item", "Produto/Serviço", "Quant.", "V. Unit.", "V. Total"})
            QCOMPARE(semTitulos.removeAll(QString::fromUtf8(titulo)), int(cabecalhos.size() / 5));
        QCOMPARE(semTitulos, cabecalhos);
        QCOMPARE(textosDa(p, BandKind::GroupFooter), rodapes);
        QCOMPARE(textosDa(p, BandKind::Summary), QStringList({"TOTAL GERAL :", totalGeral}));
        const QStringList linhas = textosDa(p, BandKind::Detail);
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
        bool mostrou = false;
        const ReportPreviewHandler anterior =
            setReportPreviewHandler([&](const ReportDocument&, const QString&) { mostrou = true; });
        TfrmReportConsultaCompra().ImprimeCompras(Inicio, Fim, 3);
        setReportPreviewHandler(anterior);
        QVERIFY(!mostrou);
        QCOMPARE(msgs.textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
    }

    // Every settled purchase of the supplier in the period, those settled earlier too, with the commission.
    void listagemDeBaixadas()
    {
        TestDatabase t;
        comprasDeMarco(t);
        compra(t, "NF7", QDate(2025, 3, 2), 1, "S", 65);
        const ReportDocument d = TfrmReportListagemBaixaCompra().Documento(Inicio, Fim, 1, "ACME PECAS", "S");
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& p = d.pages[0];
        QCOMPARE(textosDa(p, BandKind::Detail),
                 QStringList({"NF7", "02/03/2025", "0", "ACME PECAS", "0,00", "65,00", "NF1", "05/03/2025", "120",
                              "ACME PECAS", "5,00", "35,00"}));
        QCOMPARE(textosDa(p, BandKind::Summary),
                 QStringList({"Total de Compra :", "100,00", "Comissão :", "10,00", "Total a Pagar :", "90,00"}));
        for (const char* titulo : {"LISTAGEM DE COMPRAS BAIXADA", "ACME PECAS", "Período : 01/03/2025 até 31/03/2025",
                                   "N.° Nota", "Total da Nota"})
            QVERIFY2(p.findText(QString::fromUtf8(titulo)), titulo);
        QVERIFY(TfrmReportListagemBaixaCompra().Documento(Inicio, Fim, 2, "BETA AUTO", "S").isEmpty());
    }
};

QTEST_MAIN(tst_compras)
#include "tst_compras.moc"
