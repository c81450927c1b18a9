/*
 * Runs ListingReport over small in-memory tables and reads the laid-out ReportDocument back: the
 * texts, bands, rectangles and alignment of its page items. bills() supplies rows already grouped
 * by customer and columns() the shared headings, so the expected sums can be worked out by hand. A
 * test adds its groups and summary before calling run(), which lays out the pages. Sums and labels
 * find their column by field name or by heading.
 */
#include "platform/report/ListingReport.h"

#include <QtTest>

namespace {

// Bills of two customers: ANA's 3 (credits 10 + 20,50 + 30), then BIA's `biaRows` of 1,25 each.
std::shared_ptr<ReportDataSource> bills(int biaRows = 2)
{
    auto rows = std::make_shared<TableDataSource>(QStringList{"NOME", "DATA", "DESCRICAO", "CREDITO", "DEBITO"});
    const double ana[] = {10, 20.5, 30};
    for (int i = 0; i < 3; ++i)
        rows->appendRow({"ANA", QDate(2026, 3, 1 + i), QStringLiteral("CONTA %1").arg(i + 1), ana[i], 0.0});
    // With the default two rows the credits come to 60,50 + 2,50 = 63,00 and the debits to 2 x
    // 0,50 = 1,00, the totals that the summary tests expect.
    for (int i = 0; i < biaRows; ++i)
        rows->appendRow({"BIA", QDate(2026, 3, 10), QStringLiteral("PARCELA %1").arg(i + 1), 1.25, 0.5});
    return rows;
}

void columns(ListingReport& r)
{
    r.setTitle("CONTAS");
    r.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    r.column("Data", "DATA", 20);
    r.column("Histórico", "DESCRICAO", 90);
    r.column("Receber", "CREDITO", 25).money();
    r.column("Pagar", "DEBITO", 25).money();
    // A fixed clock lets the date and time stamps be compared with literal text.
    r.setNow(QDateTime(QDate(2026, 4, 2), QTime(9, 30)));
}

// The order of page.items is kept, so comparing the result with a list checks the sequence of the
// texts as well.
QStringList textsOf(const ReportPage& page, BandKind band)
{
    QStringList out;
    for (const PageItem& i : page.items)
        if (i.kind == PageItem::Text && i.band == band)
            out << i.text;
    return out;
}

// The first match wins. The pointer aims into page.items, so it lasts no longer than the page
// does; null means that the band lacks the text.
const PageItem* itemOf(const ReportPage& page, BandKind band, const QString& text)
{
    for (const PageItem& i : page.items)
        if (i.kind == PageItem::Text && i.band == band && i.text == text)
            return &i;
    return nullptr;
}

} // namespace

class tst_listingreport : public QObject
{
    Q_OBJECT
private slots:
    // Long listings: the column heads on every page; the head where the printout asks for it.
    void longListingRepeatsColumnHeads_data()
    {
        QTest::addColumn<int>("head");
        QTest::newRow("cabeçalho só na primeira página") << int(ListingHead::FirstPage);
        QTest::newRow("cabeçalho em todas as páginas") << int(ListingHead::EveryPage);
    }
    void longListingRepeatsColumnHeads()
    {
        QFETCH(int, head);
        const bool everyPage = ListingHead(head) == ListingHead::EveryPage;
        ListingReport r("CONTAS", ListingHead(head));
        columns(r);
        // ANA's 3 rows and BIA's 120 must overflow one page. The check that follows keeps the loop
        // from passing on a single page, where both head settings look alike.
        const ReportDocument d = r.run(bills(120));
        QVERIFY(d.pageCount() >= 2);
        for (int p = 0; p < d.pageCount(); ++p) {
            const ReportPage& page = d.pages[p];
            QCOMPARE(textsOf(page, BandKind::ColumnHeader), QStringList({"Data", "Histórico", "Receber", "Pagar"}));
            // Comparing with this flag also demands that the head be absent from the later pages
            // in the first-page case.
            const bool withHead = p == 0 || everyPage;
            QCOMPARE(bool(page.findText("CONTAS")), withHead);
            QCOMPARE(bool(page.findText("Período 01/03/2026 até 31/03/2026")), withHead);
            QCOMPARE(bool(page.findText(QStringLiteral("Pagina : %1").arg(p + 1))), withHead);
            QCOMPARE(bool(page.findText("Data : 02/04/2026")), withHead);
            QCOMPARE(bool(page.findText("Hora : 09:30")), withHead);
            // The heads stand above the rows on every page.
            const PageItem* headsRow = itemOf(page, BandKind::ColumnHeader, "Receber");
            for (const PageItem& i : page.items)
                if (i.band == BandKind::Detail)
                    QVERIFY(i.rect.top() >= headsRow->rect.bottom());
        }
        // The last row on the last page shows that the page breaks lost nothing at the end of the
        // listing.
        QVERIFY(d.pages.last().findText("PARCELA 120"));
    }

    // Sums under their columns, a label before them, and any expression of the sums.
    void summarySumsUnderTheirColumns()
    {
        ListingReport r("CONTAS");
        columns(r);
        // Each summary() call starts another line of the foot. The expression is worked out over
        // the whole listing, 63,00 - 1,00 = 62,00, and printed with the format given beside it.
        r.summary()
            .label("Total das Contas :", "DESCRICAO")
            .value("DESCRICAO", "[SUM(CREDITO) - SUM(DEBITO)]", "R$ #,0.00")
            .sum("CREDITO")
            .sum("DEBITO");
        // Receber is the column's heading, not its field CREDITO. The expression [30] is a
        // constant, so this value does not depend on the rows.
        r.summary().label("Maior conta :").value("Receber", "[30]", "#,0.00");
        const ReportDocument d = r.run(bills());
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& page = d.pages[0];
        QCOMPARE(textsOf(page, BandKind::Summary),
                 QStringList({"Total das Contas :", "R$ 62,00", "63,00", "1,00", "Maior conta :", "30,00"}));
        const PageItem* receber = itemOf(page, BandKind::ColumnHeader, "Receber");
        const PageItem* soma = itemOf(page, BandKind::Summary, "63,00");
        // Equal right edges together with right alignment put the sum in line with the column
        // above it.
        QCOMPARE(soma->rect.right(), receber->rect.right());
        QCOMPARE(soma->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // A label before the values ends where the first of them begins; one in a column starts with it.
        const PageItem* maior = itemOf(page, BandKind::Summary, "Maior conta :");
        QCOMPARE(maior->rect.right(), receber->rect.left());
        QCOMPARE(maior->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(itemOf(page, BandKind::Summary, "Total das Contas :")->rect.left(),
                 itemOf(page, BandKind::ColumnHeader, "Histórico")->rect.left());
        QVERIFY(!page.itemsOf(PageItem::Line).isEmpty());
    }

    // A group head on each change of the field and a foot with that group's own sums.
    void groupsSumTheirOwnRows_data()
    {
        QTest::addColumn<bool>("columnHeads");
        QTest::newRow("cabeças das colunas no topo da página") << false;
        QTest::newRow("cabeças das colunas sob cada grupo") << true;
    }
    void groupsSumTheirOwnRows()
    {
        QFETCH(bool, columnHeads);
        ListingReport r("CONTAS", ListingHead::EveryPage);
        columns(r);
        // With columnHeads set, the headings are laid out inside the group's own band. They then
        // count as GroupHeader texts and the ColumnHeader band stays empty, as the checks below
        // expect.
        r.groupHeader("[NOME]", 6, columnHeads).text(0, 0, 100, 6, "Cliente : [NOME]").bold();
        // This sum starts afresh for each group, 60,50 for ANA and 2,50 for BIA, while the one in
        // the summary runs on to 63,00.
        r.groupFooter().label("Total do Cliente :").sum("CREDITO");
        r.summary().label("Total Geral :").sum("CREDITO", "R$ #,0.00");
        const ReportDocument d = r.run(bills());
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& page = d.pages[0];
        const QStringList heads = {"Data", "Histórico", "Receber", "Pagar"};
        QCOMPARE(textsOf(page, BandKind::GroupHeader),
                 columnHeads ? QStringList{"Cliente : ANA"} + heads + QStringList{"Cliente : BIA"} + heads
                             : QStringList({"Cliente : ANA", "Cliente : BIA"}));
        QCOMPARE(textsOf(page, BandKind::ColumnHeader), columnHeads ? QStringList() : heads);
        QCOMPARE(textsOf(page, BandKind::GroupFooter),
                 QStringList({"Total do Cliente :", "60,50", "Total do Cliente :", "2,50"}));
        QCOMPARE(textsOf(page, BandKind::Summary), QStringList({"Total Geral :", "R$ 63,00"}));
        // Each group's rows lie between its head and its foot.
        const PageItem* biaHead = itemOf(page, BandKind::GroupHeader, "Cliente : BIA");
        QVERIFY(itemOf(page, BandKind::GroupFooter, "60,50")->rect.bottom() <= biaHead->rect.top());
        // PARCELA 1 is BIA's first row, so its place shows that the head comes before the group's
        // rows.
        QVERIFY(page.findText("PARCELA 1")->rect.top() >= biaHead->rect.bottom());
    }

    void noRowsNoPage()
    {
        ListingReport r("CONTAS");
        columns(r);
        r.summary().label("Total :").sum("CREDITO");
        // The source has a field but no rows, and even a summary does not force a page. A null
        // source ends the same way.
        QVERIFY(r.run(std::make_shared<TableDataSource>(QStringList{"CREDITO"})).isEmpty());
        QVERIFY(r.run(nullptr).isEmpty());
    }

    // Letter paper: the head spans its wider page; money with the symbol and plain numbers as they are.
    void letterPaperAndNumberFormats()
    {
        ListingReport r("ITENS");
        r.page().paper = PaperSize::Letter;
        r.setTitle("MOVIMENTO");
        // The page number is left out of the mask, hence the later check that no Pagina : 1
        // appears.
        r.setStamp(StampDate | StampTime);
        r.column("Descrição", "DESCRICAO", 100);
        r.column("Valor", "VALOR", 40).currency();
        r.column("Quant.", "QUANT", 30).number();
        // A bracketed expression is worked out row by row: 1234,50 / 2,5 = 493,80.
        r.column("Unit.", "[VALOR / QUANT]", 25).money();
        // One sum names the field and the other the heading. Both take their column's format, so
        // 2,5 + 1 prints as 3,5 without padded decimals.
        r.summary().label("Total :").sum("VALOR").sum("Quant.");
        auto rows = std::make_shared<TableDataSource>(QStringList{"DESCRICAO", "VALOR", "QUANT"});
        rows->appendRow({"PECA", 1234.5, 2.5});
        rows->appendRow({"SERVICO", 10.0, 1.0});
        const ReportDocument d = r.run(rows);
        QCOMPARE(d.pageSize, QSizeF(215.9, 279.4));
        // The 215.9 of the paper less a margin of 10 on each side.
        QCOMPARE(r.width(), 195.9);
        const ReportPage& page = d.pages[0];
        QCOMPARE(textsOf(page, BandKind::Detail),
                 QStringList({"PECA", "R$ 1.234,50", "2,5", "493,80", "SERVICO", "R$ 10,00", "1", "10,00"}));
        QCOMPARE(textsOf(page, BandKind::Summary), QStringList({"Total :", "R$ 1.244,50", "3,5"}));
        QVERIFY(!page.findText("Pagina : 1"));
        // setNow() was not called, so the stamp is sought by part of its text. It must end at the
        // right margin, 10 + 195.9.
        QCOMPARE(page.findText("Data :", true)->rect.right(), 10 + 195.9);
    }
};

QTEST_MAIN(tst_listingreport)
#include "tst_listingreport.moc"
