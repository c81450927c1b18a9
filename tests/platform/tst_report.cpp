/*
 * Builds small reports in code, runs them into a ReportDocument and checks the pages that come
 * out: which texts they hold, in which order, and where the items lie in millimetres. Most tests
 * add bands to a Report, attach rows with setData, call run and read the PageItems; the expected
 * positions are written as sums of margins and band heights. The tests share no state, and slots
 * ending in _data feed rows to the slot of the same name. A few go past the document: to
 * reportFormatValue and reportQFont directly, to a written PDF, to database sources and to the
 * preview window.
 */
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"
#include "ReportExample.h"
#include "platform/data/RecordSet.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The pointers lead into page.items, so they hold only while the page lives and its list is
// unchanged. The order of page.items is kept, and the callers rely on it to check the printing
// order.
QVector<const PageItem*> textsOfBand(const ReportPage& page, BandKind band)
{
    QVector<const PageItem*> out;
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Text && item.band == band)
            out.append(&item);
    return out;
}

// Leaving out one band lets the caller measure the body against the page footer, which would
// otherwise be the lowest item itself. QRectF::bottom is top plus height, without the one-unit
// offset of the integer QRect. A page with no other items gives 0.
double lowestEdge(const ReportPage& page, BandKind except)
{
    double bottom = 0;
    for (const PageItem& item : page.items)
        if (item.band != except)
            bottom = qMax(bottom, item.rect.bottom());
    return bottom;
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test has to be declared here to run
// at all. A slot named like another plus _data runs before it and supplies its rows; QFETCH reads
// them by column name and type.
class tst_report : public QObject
{
    Q_OBJECT
private slots:
    void longListBreaksPagesAndRepeatsHeader();
    void groupsPrintOnFieldChangeWithTheirSums();
    void nestedGroupsCloseInnermostFirst();
    void summarySumsAndArithmetic();
    void expressions_data();
    void expressions();
    void formats_data();
    void formats();
    void fieldsOutsideDetailReadTheCurrentRow();
    void stretchingTextGrowsItsBand();
    void longTextFitsItsBox_data();
    void longTextFitsItsBox();
    void bandThatDoesNotFitMovesToNextPage();
    void headingKeepsItsFirstRow_data();
    void headingKeepsItsFirstRow();
    void memoTallerThanAPageGoesOn();
    void headerAndFooterOfDetailPrintWithoutRows();
    void missingPictureDrawsNothing();
    void letterPaperAndMargins();
    void variablesAndDate();
    void layoutFontsDrawInFontsOfTheSameWidths_data();
    void layoutFontsDrawInFontsOfTheSameWidths();
    void pdfHoldsTheText();
    void queryAndRecordSetSources();
    void previewIsMaximisedAndFitsTheWidth();
};

void tst_report::longListBreaksPagesAndRepeatsHeader()
{
    // With 1000 rows to an order, the 100 items stay in one group, so the page breaks here come
    // from the length of the list and not from a change of order.
    const ReportDocument doc = orderListing(100, 1000).run();
    QVERIFY(doc.pageCount() >= 2);
    const ReportPage& second = doc.pages[1];
    QVERIFY(second.findText("LISTAGEM DE ITENS"));
    QVERIFY(second.findText("Pagina : 2"));
    QVERIFY(second.findText("Descrição"));
    // The text carries the total number of pages, which is known only when the last page has been
    // laid out, so this also checks that earlier pages get the final count.
    const PageItem* footer = second.findText(QStringLiteral("2 de %1").arg(doc.pageCount()));
    QVERIFY(footer);
    // Sheet height 297, less the 10 mm margin and the 8 mm footer band, gives 279 for the top of
    // the band; the text lies 2 mm inside it, at 281.
    QCOMPARE(footer->rect.top(), 297 - 10 - 8 + 2.0); // the page footer sits on the bottom margin
    QCOMPARE(doc.pages[0].findText("LISTAGEM DE ITENS")->rect.top(), 10.0);
    QCOMPARE(second.findText("LISTAGEM DE ITENS")->rect.top(), 10.0);

    // The first row of page 2 follows the headers; no row crosses into the page footer.
    const QVector<const PageItem*> rows = textsOfBand(second, BandKind::Detail);
    QVERIFY(!rows.isEmpty());
    // Top margin 10, page header 12 and column header 6 put the row at 28. The order is still open
    // from page 1, and its group header takes no room here: a repeated one would push the row
    // further down.
    QCOMPARE(rows.first()->rect.top(), 10.0 + 12 + 6);
    const double footerTop = 297 - 10 - 8;
    // The small tolerance absorbs rounding in the summed band heights, so a row that ends exactly
    // on 279 still passes.
    for (const ReportPage& page : doc.pages)
        QVERIFY(lowestEdge(page, BandKind::PageFooter) <= footerTop + 1e-6);

    // Every row is printed once, in order, across the pages.
    QStringList printed;
    // A row prints several texts in the detail band; the prefix picks out the description, which
    // gives one entry per row.
    for (const ReportPage& page : doc.pages)
        for (const PageItem* item : textsOfBand(page, BandKind::Detail))
            if (item->text.startsWith(QLatin1String("Item")))
                printed.append(item->text);
    QCOMPARE(printed.size(), 100);
    QCOMPARE(printed.first(), QStringLiteral("Item 1"));
    QCOMPARE(printed.last(), QStringLiteral("Item 100"));
}

void tst_report::groupsPrintOnFieldChangeWithTheirSums()
{
    // Five rows at two per order make groups of 2, 2 and 1. The last group is closed by the end of
    // the data and not by a change of the field, which is a path of its own.
    const ReportDocument doc = orderListing(5, 2).run();
    QCOMPARE(doc.pageCount(), 1);
    QStringList seq;
    // Flattens the page into one list, so the order of headers, rows and footers is compared
    // together with their texts. The footer's fixed label is skipped, and the prefix tells a sum
    // from a row value with the same text.
    for (const PageItem& item : doc.pages[0].items) {
        if (item.band == BandKind::GroupHeader || item.band == BandKind::Detail)
            seq.append(item.text);
        else if (item.band == BandKind::GroupFooter && item.text != QLatin1String("Total da O.S."))
            seq.append(QStringLiteral("soma ") + item.text);
    }
    // Each sum starts again with its group: 1,50 + 1,50 = 3,00 twice, then 1,50 for the single row
    // left over.
    const QStringList expected = {
        "Nº O.S. 00000100", "Item 1", "1,50", "1,50", "Item 2", "1,50", "1,50", "soma 3,00",
        "Nº O.S. 00000101", "Item 3", "1,50", "1,50", "Item 4", "1,50", "1,50", "soma 3,00",
        "Nº O.S. 00000102", "Item 5", "1,50", "1,50", "soma 1,50",
    };
    QCOMPARE(seq, expected);
}

void tst_report::nestedGroupsCloseInnermostFirst()
{
    Report r;
    // The group expression is given with brackets here and without them on the next line; both
    // forms have to work.
    r.groupHeader("[CLIENTE]", 5).text(0, 0, 50, 5, "cliente [CLIENTE]");
    r.groupHeader("NUMOS", 5).text(0, 0, 50, 5, "os [NUMOS]");
    r.band(BandKind::Detail, 5, "D").text(0, 0, 50, 5, "[V]");
    // Footers pair with headers from the inside out: this first one closes the NUMOS group,
    // declared last, and the next closes the CLIENTE group. Swapping the two lines would swap the
    // levels they sum.
    r.band(BandKind::GroupFooter, 5).text(0, 0, 50, 5, "soma os [NUMOS]: [SUM(V)]");
    r.band(BandKind::GroupFooter, 5).text(0, 0, 50, 5, "soma cliente [CLIENTE]: [SUM(V)]");
    r.band(BandKind::Summary, 5).text(0, 0, 50, 5, "geral [SUM(V)]");
    // A new customer with the same order number still starts a new order group.
    const QList<QList<int>> rows = {{1, 10, 1}, {1, 10, 2}, {1, 11, 4}, {2, 11, 8}, {2, 12, 16}};
    // The values of V are powers of two, so a sum tells exactly which rows went into it: 7 is 1 +
    // 2 + 4, and 24 is 8 + 16.
    QVector<QVariantMap> data;
    for (const QList<int>& row : rows)
        data.append({{"CLIENTE", row[0]}, {"NUMOS", row[1]}, {"V", row[2]}});
    r.setData("D", data);
    const ReportDocument doc = r.run();
    // A footer prints after the change has been noticed, yet its fields still show the row that
    // ended the group: "soma os 11: 4" appears before "cliente 2". SUM has the scope of its band,
    // so the same expression gives 3 for an order, 7 for a customer and 31 for the whole report.
    QCOMPARE(doc.pages[0].texts(),
             (QStringList{"cliente 1", "os 10", "1", "2", "soma os 10: 3", "os 11", "4", "soma os 11: 4",
                          "soma cliente 1: 7", "cliente 2", "os 11", "8", "soma os 11: 8", "os 12", "16",
                          "soma os 12: 16", "soma cliente 2: 24", "geral 31"}));
}

void tst_report::summarySumsAndArithmetic()
{
    const ReportDocument doc = orderListing(7, 3).run();
    const ReportPage& last = doc.pages.last();
    // Seven items at 1,50 each, summed over all the orders and not just the last one.
    QVERIFY(last.findText("R$ 10,50"));
    // Credits 3 x 10,00, debits 4 x 3,25: 30,00 - 13,00.
    QVERIFY(last.findText("17,00"));

    // A sum in money arithmetic: 0,1 added ten times is exactly 1.
    Report r;
    // Added up as doubles, ten times 0.1 stops about 1.1e-16 short of 1. The large factor in the
    // summary text turns that difference into a visible figure, where decimal arithmetic leaves a
    // plain 0.
    QVector<QVariantMap> rows(10, QVariantMap{{"V", 0.1}});
    // The detail band has no texts; it is there so that the rows are walked and summed, and the
    // summary's text stays the only one on the page.
    r.band(BandKind::Detail, 5, "D");
    r.band(BandKind::Summary, 5).text(0, 0, 50, 5, "[(SUM(V) - 1) * 10000000000000000]");
    r.setData("D", rows);
    QCOMPARE(r.run().pages[0].texts(), QStringList{"0"});
}

void tst_report::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Multiplication and division bind tighter than plus and minus: 2 + 12 - 2 / 2 = 13.
    QTest::newRow("precedência") << "[2 + 3 * 4 - (1 + 1) / 2]" << "13";
    // A field may be written with its data source or without it, even within one expression: 2,5 *
    // 5 = 12,5.
    QTest::newRow("campo vezes campo") << "[P.PRECO * ESTOQUE]" << "12,5";
    QTest::newRow("menos unário") << "[-PRECO]" << "-2,5";
    // The result is empty, neither an error text nor a zero that could be taken for a real amount.
    QTest::newRow("divisão por zero não imprime") << "[PRECO / 0]" << "";
    QTest::newRow("texto mais texto") << "['R$ ' + NOME]" << "R$ PARAFUSO";
    QTest::newRow("marcador abaixo do mínimo") << "[IIF(ESTOQUE < MINIMO, '*', '')]" << "*";
    QTest::newRow("valor do estoque só se positivo") << "[IIF(ESTOQUE > 0, PRECO * ESTOQUE, 0)]" << "12,5";
    QTest::newRow("igualdade de textos") << "[IIF(NOME = 'PARAFUSO', 'sim', 'não')]" << "sim";
    QTest::newRow("diferente") << "[IIF(ESTOQUE <> 5, 'sim', 'não')]" << "não";
    // Two bracketed expressions side by side are worked out separately and their texts joined: 5
    // <= 5 gives 1 and 5 >= 6 gives 0, hence "10", which is not a number ten.
    QTest::newRow("menor ou igual") << "[IIF(ESTOQUE <= 5, 1, 0)][IIF(ESTOQUE >= 6, 1, 0)]" << "10";
    // In a detail band the sum covers the rows printed so far; with the single row of this test
    // that is its own 5.
    QTest::newRow("soma condicional") << "[SUM(IIF(ESTOQUE > 0, ESTOQUE, 0))]" << "5";
    // A null counts as zero inside arithmetic, while a null value formatted by itself prints
    // nothing, as the format rows below show.
    QTest::newRow("campo nulo conta zero") << "[VAZIO + 1]" << "1";
    // Blank brackets and a bracket that is never closed are ordinary text and print as written.
    QTest::newRow("colchete sem expressão fica") << "a [ ] b [x" << "a [ ] b [x";
}

void tst_report::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Report r;
    // The frame gives the box something to draw even when its text comes out empty, as in the
    // division by zero; the checks below need exactly one item in every case.
    r.band(BandKind::Detail, 5, "P").text(0, 0, 100, 5, text).frame();
    // One row serves all the expressions. Its stock of 5 lies below the minimum of 8, and VAZIO is
    // present but null, which is a different case from a name that does not exist.
    r.setData("P", QVector<QVariantMap>{
                       {{"NOME", "PARAFUSO"}, {"PRECO", 2.5}, {"ESTOQUE", 5}, {"MINIMO", 8}, {"VAZIO", QVariant()}}});
    const ReportDocument doc = r.run();
    QCOMPARE(doc.pages[0].items.size(), 1);
    QCOMPARE(doc.pages[0].items[0].text, expected);
}

void tst_report::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The mask is written with a comma for thousands and a point for decimals, and the result uses
    // the Brazilian signs, the other way round.
    QTest::newRow("milhares e centavos") << QVariant(1234567.891) << "#,0.00" << "1.234.567,89";
    QTest::newRow("reais") << QVariant(1234.5) << "R$ #,0.00" << "R$ 1.234,50";
    // The minus goes in front of the whole result, before the currency sign, and not between the
    // sign and the digits.
    QTest::newRow("reais negativos") << QVariant(-12.5) << "R$ #,0.00" << "-R$ 12,50";
    QTest::newRow("zeros à esquerda") << QVariant(42) << "00000000" << "00000042";
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2,67. Getting 2,68 takes rounding on the decimal digits.
    QTest::newRow("meio centavo arredonda para longe do zero") << QVariant(2.675) << "#,0.00" << "2,68";
    // -0.125 is exact in binary, so this is a true tie: away from zero gives -0,13, where rounding
    // to the even digit would give -0,12.
    QTest::newRow("meio centavo negativo") << QVariant(-0.125) << "#,0.00" << "-0,13";
    // The sign has to be decided after rounding: -0.001 becomes zero at two places and must not
    // print as -0,00.
    QTest::newRow("zero negativo sem sinal") << QVariant(-0.001) << "#,0.00" << "0,00";
    QTest::newRow("sem milhares") << QVariant(1234.5) << "#0.00" << "1234,50";
    QTest::newRow("espaço na máscara") << QVariant(1234.5) << "# ,0.00" << "1.234,50";
    QTest::newRow("três casas") << QVariant(0.5) << "#,0.000" << "0,500";
    // A # after the point is an optional place, so 1.5 prints one decimal and no padding zero.
    QTest::newRow("casas opcionais") << QVariant(1.5) << "#,0.##" << "1,5";
    QTest::newRow("data") << QVariant(QDate(2026, 1, 2)) << "dd/MM/yyyy" << "02/01/2026";
    QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(8, 30))) << "dd/MM/yyyy HH:mm"
                                 << "02/01/2026 08:30";
    // Without a format the time prints only when it is not midnight, so a date kept in a
    // date-and-time column looks like a date. The next row, with a time, prints it down to the
    // seconds.
    QTest::newRow("data sem formato") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))) << "" << "02/01/2026";
    QTest::newRow("data e hora sem formato") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(8, 30, 5))) << ""
                                           << "02/01/2026 08:30:05";
    // Without a mask there is no thousands point and no fixed number of places.
    QTest::newRow("número sem formato") << QVariant(1234.25) << "" << "1234,25";
    QTest::newRow("inteiro sem formato") << QVariant(7) << "" << "7";
    QTest::newRow("nulo") << QVariant() << "#,0.00" << "";
    // A numeric mask leaves text that is no number as it is, so one mask can serve a box that
    // mixes words and values.
    QTest::newRow("texto com formato numérico") << QVariant("ABC") << "#,0.00" << "ABC";
    // A value holding only the punctuation and blanks of an input mask counts as empty. The next
    // two rows do the same with brackets and with underscores; a single digit would be enough to
    // keep the text.
    QTest::newRow("CNPJ em branco") << QVariant("  .   .   /    -  ") << "" << "";
    QTest::newRow("telefone em branco") << QVariant("(  )    -    ") << "" << "";
    QTest::newRow("CEP em branco") << QVariant("_____-___") << "" << "";
    QTest::newRow("CNPJ preenchido") << QVariant("12.345.678/0001-90") << "" << "12.345.678/0001-90";
    // The bytes E7 and E3 are not valid UTF-8 in this place, so the text comes out right only when
    // the array is read as Latin-1.
    QTest::newRow("texto latino-1 do banco") << QVariant(QByteArray("Observa\xe7\xe3o")) << "" << "Observação";
}

void tst_report::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(reportFormatValue(value, format), expected);
}

void tst_report::fieldsOutsideDetailReadTheCurrentRow()
{
    // A page header shows the row being printed; before the rows, the first; the summary, the last.
    Report r;
    r.band(BandKind::PageHeader, 10).text(0, 0, 100, 5, "Primeiro: [ITENS.DESCRICAO]");
    r.band(BandKind::Detail, 5, "ITENS").text(0, 0, 100, 5, "[DESCRICAO]");
    r.band(BandKind::Summary, 5).text(0, 0, 100, 5, "Último: [ITENS.DESCRICAO]");
    r.setData("ITENS", orderItems(3, 10));
    const ReportDocument doc = r.run();
    const ReportPage& page = doc.pages[0];
    QCOMPARE(page.texts(), (QStringList{"Primeiro: Item 1", "Item 1", "Item 2", "Item 3", "Último: Item 3"}));

    // An unqualified field outside the detail bands reads the first data source that has rows.
    Report two;
    two.band(BandKind::PageHeader, 10).text(0, 0, 100, 5, "Cliente: [NOME]");
    // This source is registered first and has the column NOME but no rows. Taking the first source
    // by order alone would print an empty name.
    two.setData("VAZIO", std::make_shared<TableDataSource>(QStringList{"NOME"}));
    two.setData("CHEIO", QVector<QVariantMap>{{{"NOME", "JOSÉ"}}});
    QCOMPARE(two.run().pages[0].texts(), QStringList{"Cliente: JOSÉ"});
}

void tst_report::stretchingTextGrowsItsBand()
{
    Report r;
    // Eighty words cannot fit on one line of 60 mm, so the box must wrap and grow whatever the
    // exact font metrics are.
    const QString longText = QString("palavra ").repeated(80).trimmed();
    r.band(BandKind::Detail, 5, "D").text(0, 0, 60, 5, "[OBS]").stretch().frame();
    r.band(BandKind::Summary, 5).text(0, 0, 60, 5, "depois");
    r.setData("D", QVector<QVariantMap>{{{"OBS", longText}}, {{"OBS", "curto"}}});
    const ReportDocument doc = r.run();
    const ReportPage& page = doc.pages[0];
    const PageItem* memo = page.findText(longText);
    QVERIFY(memo);
    QVERIFY(memo->wordWrap);
    // The exact height depends on the fonts of the machine, so the test asks only for clearly more
    // than the 5 mm declared.
    QVERIFY2(memo->rect.height() > 20, qPrintable(QString::number(memo->rect.height())));
    const PageItem* next = page.findText("curto");
    // The row below starts where the grown text ends, and its own height is back to 5 mm: the
    // growth belongs to one printed row and does not change the layout for the following ones.
    QCOMPARE(next->rect.top(), memo->rect.bottom());
    QCOMPARE(next->rect.height(), 5.0);
    QCOMPARE(page.findText("depois")->rect.top(), next->rect.bottom());
}

void tst_report::longTextFitsItsBox_data()
{
    QTest::addColumn<QString>("text");
    // A factor and not a width in millimetres, so the cases keep their meaning whatever font the
    // machine draws with. At 0.45 one line would need less than half the size, so two lines at a
    // milder reduction are expected.
    QTest::addColumn<double>("room"); // the box's inner width against the text's width in its own size
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("whole");
    const QString name = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA");
    QTest::newRow("cabe: no seu tamanho") << name << 1.2 << false << true;
    QTest::newRow("pouco maior: menor, numa linha") << name << 0.95 << false << true;
    QTest::newRow("bem maior: menor, em duas linhas") << name << 0.45 << true << true;
    QTest::newRow("nem no menor tamanho: até a última palavra inteira")
        << QString(name + " ").repeated(5).trimmed() << 0.05 << true << false;
}

// The box does not stretch, so the text has to give way: first a smaller size on one line, then
// two lines, and at the smallest size a cut between words. The test measures the text itself,
// sizes the box from that, and then measures the printed item again to prove that it fits.
void tst_report::longTextFitsItsBox()
{
    QFETCH(QString, text);
    QFETCH(double, room);
    QFETCH(bool, wraps);
    QFETCH(bool, whole);
    // The image is never drawn on; it only lends its resolution to the font metrics. 720 dots per
    // inch make ten per point, fine enough that rounding to whole dots hardly matters. Dots per
    // metre are dots per inch divided by 0.0254.
    QImage device(4, 4, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(720 / 0.0254));
    device.setDotsPerMeterY(qRound(720 / 0.0254));
    ReportFont own;
    // Dots become millimetres by 25.4 / 720, then the factor is applied and 1 mm added for the
    // space the box keeps at its sides. A text 80 mm wide with room 0.45 gets a box of 80 * 0.45 +
    // 1 = 37 mm, of which 36 are for the text.
    const double width = QFontMetricsF(reportQFont(own), &device).horizontalAdvance(text) * 25.4 / 720 * room + 1;
    Report r;
    r.band(BandKind::ReportTitle, 5).text(0, 0, width, 5, text).frame();
    const ReportDocument doc = r.run();
    const QVector<const PageItem*> items = doc.pages[0].itemsOf(PageItem::Text);
    QCOMPARE(items.size(), 1);
    const PageItem& item = *items[0];
    QCOMPARE(item.rect, QRectF(10, 10, width, 5)); // the box keeps its place and size
    QCOMPARE(item.wordWrap, wraps);
    // A text that fits must keep its size untouched; the other cases must shrink, but not below 5
    // points.
    if (room >= 1)
        QCOMPARE(item.font.pointSize, own.pointSize);
    else
        QVERIFY(item.font.pointSize < own.pointSize && item.font.pointSize >= 5);
    const QFontMetricsF fm(reportQFont(item.font), &device);
    const double inner = (width - 1) * 720 / 25.4;
    // The height of 1e7 is as good as endless, so the width alone decides where lines break and
    // the height used is the real need of the text.
    const QRectF used = fm.boundingRect(QRectF(0, 0, inner, 1e7), wraps ? Qt::TextWordWrap : 0, item.text);
    QVERIFY(used.width() <= inner);
    // The box is 5 mm high; the half millimetre on top is a tolerance for the line spacing that
    // the metrics count in.
    QVERIFY(used.height() * 25.4 / 720 <= 5.5);
    if (whole) {
        QCOMPARE(item.text, text);
    } else {
        // The cut text must be a proper beginning of the original: not empty, nothing added at its
        // end, and shorter.
        QVERIFY(!item.text.isEmpty() && text.startsWith(item.text) && item.text.size() < text.size());
        QCOMPARE(text.at(item.text.size()), QLatin1Char(' ')); // ends between words, never in one
    }
}

void tst_report::bandThatDoesNotFitMovesToNextPage()
{
    // Body from 10 to 287 mm: 27 rows of 10 mm leave 7 mm, too little for the 20 mm summary.
    Report r;
    // The rows fill 10 to 280 mm. The summary is not split over the 7 mm left but moves as a
    // whole, and with no page header it starts at the top margin of page 2.
    r.band(BandKind::Detail, 10, "D").text(0, 0, 50, 10, "[N]");
    r.band(BandKind::Summary, 20).text(0, 0, 50, 10, "fim");
    QVector<QVariantMap> rows;
    for (int i = 0; i < 27; ++i)
        rows.append({{"N", i}});
    r.setData("D", rows);
    const ReportDocument doc = r.run();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages[0].texts().size(), 27);
    QCOMPARE(doc.pages[1].texts(), QStringList{"fim"});
    QCOMPARE(doc.pages[1].findText("fim")->rect.top(), 10.0);
}

void tst_report::headingKeepsItsFirstRow_data()
{
    QTest::addColumn<bool>("grupo");
    QTest::newRow("cabeçalho de dados") << false;
    QTest::newRow("cabeçalho de grupo") << true;
}

// A heading alone at the foot of a page says nothing, so the break has to look ahead: 6 mm would
// fit in the 7 left, but 6 + 5 = 11 would not, and both move together.
void tst_report::headingKeepsItsFirstRow()
{
    // Body from 10 to 287 mm: 27 rows of 10 mm of A leave 7 mm, room for B's 6 mm heading but not its row.
    QFETCH(bool, grupo);
    Report r;
    r.band(BandKind::Detail, 10, "A").text(0, 0, 50, 10, "[N]");
    // The two kinds of heading take separate branches here but must behave alike, so the rest of
    // the test is shared and only the expected text differs.
    if (grupo)
        r.groupHeader("[B.G]", 6).text(0, 0, 50, 6, "Grupo [B.G]");
    else
        r.band(BandKind::DetailHeader, 6, "B").text(0, 0, 50, 6, "Cabeçalho B");
    // The order of the calls matters: the heading stands between the two detail bands and so
    // belongs to B, which prints after all the rows of A.
    r.band(BandKind::Detail, 5, "B").text(0, 0, 50, 5, "[B.N]");
    QVector<QVariantMap> a, b;
    for (int i = 0; i < 27; ++i)
        a.append({{"N", i}});
    b.append({{"N", "linha de B"}, {"G", 1}});
    r.setData("A", a);
    r.setData("B", b);
    const ReportDocument doc = r.run();
    QCOMPARE(doc.pageCount(), 2);
    // All 27 rows of A and nothing more: the heading neither stays behind nor pushes a row of A to
    // the next page.
    QCOMPARE(doc.pages[0].texts().size(), 27);
    const QString heading = grupo ? "Grupo 1" : "Cabeçalho B";
    QCOMPARE(doc.pages[1].texts(), (QStringList{heading, "linha de B"}));
    QCOMPARE(doc.pages[1].findText(heading)->rect.top(), 10.0);
}

// A stretched row that is taller than the whole body cannot be helped by moving it to a new page,
// so its text has to be divided between lines and carried on. Numbered lines show any that are
// lost, doubled or out of order.
void tst_report::memoTallerThanAPageGoesOn()
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines.append(QStringLiteral("linha %1").arg(i));
    Report r;
    r.band(BandKind::PageHeader, 10).text(0, 0, 50, 5, "Pg.: [PAGE]");
    r.band(BandKind::Detail, 5, "D").text(0, 0, 20, 5, "[N]").text(30, 0, 100, 5, "[OBS]").stretch();
    r.band(BandKind::Summary, 5).text(0, 0, 50, 5, "fim");
    r.band(BandKind::PageFooter, 5).text(0, 0, 50, 5, "rodapé");
    r.setData("D", QVector<QVariantMap>{{{"N", 1}, {"OBS", lines.join('\n')}}, {{"N", 2}, {"OBS", "curta"}}});
    const ReportDocument doc = r.run();
    QVERIFY(doc.pageCount() >= 3);
    QStringList printed;
    for (int p = 0; p < doc.pageCount(); ++p) {
        QVERIFY(doc.pages[p].findText(QStringLiteral("Pg.: %1").arg(p + 1)));
        QVERIFY(doc.pages[p].findText("rodapé"));
        for (const PageItem& item : doc.pages[p].items) {
            if (item.band == BandKind::Detail && item.text.startsWith("linha")) {
                // Each part is split back into lines. A line break left over at the end of a part
                // would show up as an empty entry and fail the comparison below.
                printed += item.text.split('\n');
                // The 5 mm page footer above the 10 mm margin leaves 282 as the limit for a part
                // of the memo.
                QVERIFY(item.rect.bottom() <= 297 - 10 - 5 + 1e-6);
            }
        }
    }
    QCOMPARE(printed, lines); // every line once, in order, none lost at a page end
    // The row's other fields print once, with its first part; the next row follows the last part.
    int ones = 0;
    // The count compares whole texts, so "Pg.: 1" and "linha 1" do not add to it; only the row's
    // own N field does.
    for (const ReportPage& page : doc.pages)
        ones += page.texts().count("1");
    QCOMPARE(ones, 1);
    const ReportPage& last = doc.pages.last();
    QVERIFY(last.findText("curta"));
    QVERIFY(last.findText("fim"));
}

// A heading and a subtotal belong to the detail band they stand next to, and they print even when
// its source is empty, so a section without rows is still shown with a total of zero.
void tst_report::headerAndFooterOfDetailPrintWithoutRows()
{
    Report r;
    r.band(BandKind::DetailHeader, 5).text(0, 0, 50, 5, "Descrição dos Serviços");
    r.band(BandKind::Detail, 5, "SERV").text(0, 0, 50, 5, "[DESCPRODUTO]");
    // TOTAL exists in both sources, and without a prefix it is read from the detail this footer
    // follows: 80,00 + 40,50 = 120,50. The format applies to the bracketed value and leaves the
    // label alone.
    r.band(BandKind::DetailFooter, 5).text(0, 0, 50, 5, "Subtotal : [SUM(TOTAL)]").format("#,0.00");
    r.band(BandKind::DetailHeader, 5).text(0, 0, 50, 5, "Descrição das Peças");
    r.band(BandKind::Detail, 5, "PECAS").text(0, 0, 50, 5, "[DESCPRODUTO]");
    r.band(BandKind::DetailFooter, 5).text(0, 0, 50, 5, "Subtotal : [SUM(TOTAL)]").format("#,0.00");
    r.setData("SERV", QVector<QVariantMap>{{{"DESCPRODUTO", "Alinhamento"}, {"TOTAL", 80.0}},
                                           {{"DESCPRODUTO", "Balanceamento"}, {"TOTAL", 40.5}}});
    // The source has its columns but no rows, so the sum is 0,00 and not blank.
    r.setData("PECAS", std::make_shared<TableDataSource>(QStringList{"DESCPRODUTO", "TOTAL"}));
    QCOMPARE(r.run().pages[0].texts(), (QStringList{"Descrição dos Serviços", "Alinhamento", "Balanceamento",
                                                     "Subtotal : 120,50", "Descrição das Peças", "Subtotal : 0,00"}));
}

void tst_report::missingPictureDrawsNothing()
{
    // The folder and the picture in it are deleted when dir goes out of scope, so it has to
    // outlive the run.
    QTemporaryDir dir;
    const QString present = dir.filePath("logo.png");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(present));

    Report r;
    // Three pictures stand for three cases: a path taken from a field, a file that does not exist
    // and an empty name. Only the first may leave an item, and the text after them shows that the
    // others do not stop the band.
    r.band(BandKind::PageHeader, 20)
        .picture(0, 0, 40, 20, "[D.FIGURA]")
        .picture(50, 0, 40, 20, dir.filePath("nao-existe.bmp"))
        .picture(100, 0, 40, 20, "")
        .text(150, 0, 40, 5, "cabeçalho");
    r.setData("D", QVector<QVariantMap>{{{"FIGURA", present}}});
    const ReportDocument doc = r.run();
    const ReportPage& page = doc.pages[0];
    const QVector<const PageItem*> pictures = page.itemsOf(PageItem::Picture);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures[0]->source, present);
    QCOMPARE(pictures[0]->rect, QRectF(10, 10, 40, 20));
    QVERIFY(page.findText("cabeçalho"));
}

void tst_report::letterPaperAndMargins()
{
    Report r;
    r.page().paper = PaperSize::Letter;
    r.page().marginLeft = 7;
    r.page().marginTop = 15;
    r.band(BandKind::PageHeader, 5).text(0, 0, 50, 5, "topo").line(0, 5, 100, 5);
    const ReportDocument doc = r.run();
    // Letter is 8.5 by 11 inches, which is 215.9 by 279.4 mm.
    QCOMPARE(doc.pageSize, QSizeF(215.9, 279.4));
    QCOMPARE(doc.pages[0].findText("topo")->rect.topLeft(), QPointF(7, 15));
    // The line is given by its two end points, both relative to the band. With margins of 7 and
    // 15, (0, 5) becomes (7, 20) and (100, 5) becomes (107, 20).
    QCOMPARE(doc.pages[0].itemsOf(PageItem::Line)[0]->line(), QLineF(7, 20, 107, 20));
}

void tst_report::variablesAndDate()
{
    Report r;
    r.band(BandKind::ReportTitle, 20)
        .text(0, 0, 60, 5, "Data : [DATE]")
        .text(0, 5, 60, 5, "Hora : [TIME]")
        .text(0, 10, 60, 5, "[PARCELAS]").stretch()
        .text(0, 15, 60, 5, "[desconhecido] [1 +]");
    // The name differs in case from [PARCELAS] in the layout and must still be found. The line
    // break in the value is kept, so one variable prints a whole list.
    r.setVariable("Parcelas", "1ª 10/04/2026 R$ 50,00\n2ª 10/05/2026 R$ 50,00");
    // A fixed moment makes the expected texts independent of the clock. The seconds are set to
    // show that [TIME] prints hours and minutes only.
    r.setNow(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 30)));
    const ReportDocument doc = r.run();
    const ReportPage& page = doc.pages[0];
    QVERIFY(page.findText("Data : 07/03/2026"));
    QVERIFY(page.findText("Hora : 14:05"));
    QVERIFY(page.findText("1ª 10/04/2026 R$ 50,00\n2ª 10/05/2026 R$ 50,00"));
    // An unknown name prints nothing; text that is no expression stays as written.
    QVERIFY(page.findText(" [1 +]"));

    // Without a moment of its own, a report prints the program's day and time.
    const RelogioFixo relogio;
    // A null QDateTime takes back the moment set above; the same report is then run a second time
    // with its bands and variable unchanged.
    r.setNow(QDateTime());
    const ReportPage agora = r.run().pages[0];
    QVERIFY(agora.findText("Data : " + DiaDoTeste().toString("dd/MM/yyyy")));
    QVERIFY(agora.findText("Hora : " + MomentoDoTeste().time().toString("HH:mm")));
}

void tst_report::layoutFontsDrawInFontsOfTheSameWidths_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnIn");
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Courier New spelt in lower case") << "courier new"
                                                     << "Liberation Mono";
    // An empty expectation means that the substitute is left open: the test then asks only that
    // some font with real widths is found.
    QTest::newRow("a font nobody has still prints") << "Fonte Que Nao Existe" << QString();
}

void tst_report::layoutFontsDrawInFontsOfTheSameWidths()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnIn);
    ReportFont font;
    font.family = family;
    const QFont qfont = reportQFont(font);
    // QFont::family would just repeat the name asked for; QFontInfo tells which font was really
    // matched. The Liberation fonts therefore have to be installed where the test runs.
    if (!drawnIn.isEmpty())
        QCOMPARE(QFontInfo(qfont).family(), drawnIn);
    QVERIFY(!QFontInfo(qfont).family().isEmpty());
    QVERIFY(QFontMetricsF(qfont).horizontalAdvance("Identidade :") > 0);
}

void tst_report::pdfHoldsTheText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("listagem.pdf");
    Report r = orderListing(60, 20);
    QString error;
    QVERIFY2(r.writePdf(path, &error), qPrintable(error));
    QProcess text;
    // The file is read back by a separate program, which must be on the PATH; if it cannot start,
    // waitForFinished returns false and the test fails. The option -layout keeps the texts of a
    // row together, and the final "-" sends the result to standard output.
    text.start("pdftotext", {"-layout", path, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(out.contains("LISTAGEM DE ITENS"), qPrintable(out.left(400)));
    QVERIFY(out.contains("Nº O.S. 00000101"));
    // Sixty items at 1,50 each give 90,00, which shows that the summary reached the file too.
    QVERIFY(out.contains("R$ 90,00"));
    QVERIFY(out.contains("Pagina : 2"));

    // The folder does not exist, so writing must return false and name the file in the message
    // instead of passing silently.
    QVERIFY(!r.writePdf(dir.filePath("sem-pasta/x.pdf"), &error));
    QVERIFY(error.contains("x.pdf"));
}

void tst_report::queryAndRecordSetSources()
{
    TestDatabase db;
    db.exec("insert into FORMPAGA (CODIGO, DESCRICAO, JUROS) values (1, 'DINHEIRO', 0)");
    db.exec("insert into FORMPAGA (CODIGO, DESCRICAO, JUROS) values (2, 'CARTÃO', 2.5)");
    // The explicit order matters, as SQL promises none without it and the expected texts are
    // compared in sequence.
    const QString sql = "select CODIGO, DESCRICAO, JUROS from FORMPAGA order by CODIGO";

    Report r;
    // The field is asked for in lower case and must match the column DESCRICAO. The numeric format
    // applies to both brackets, but passes the description through as text.
    r.band(BandKind::Detail, 5, "F").text(0, 0, 50, 5, "[F.descricao] [JUROS]").format("#,0.00");
    r.band(BandKind::Summary, 5).text(0, 0, 50, 5, "[SUM(F.JUROS)]").format("#,0.00");
    const QStringList expected = {"DINHEIRO 0,00", "CARTÃO 2,50", "2,50"};

    QSqlQuery q = db.conexao().executa(sql);
    r.setData("F", std::make_shared<SqlQueryDataSource>(q));
    QCOMPARE(r.run().pages[0].texts(), expected);

    // One report is run against both kinds of source, the second replacing the first under the
    // name F, and must print the same. The record set is opened first and handed over by its
    // address, so it has to outlive the run.
    RecordSet records(&db.conexao());
    records.setCommandText(sql);
    records.open();
    r.setData("F", std::make_shared<RecordSetDataSource>(&records));
    QCOMPARE(r.run().pages[0].texts(), expected);
}

void tst_report::previewIsMaximisedAndFitsTheWidth()
{
    // Looked at once the preview is up; closed whatever was found, so that a failure cannot hang the test.
    QString title;
    bool maximised = false;
    int zoomMode = -1;
    int pages = 0;
    bool pdfAction = false;
    bool atTop = false;
    bool settled = false;
    QSize normalSize, screenSize;
    // The preview blocks in its own event loop until it is closed, so the checks cannot follow the
    // call; a timer that fires inside that loop has to make them. It only fills the variables
    // above, and they are verified after the preview has returned.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        // No modal window is up yet, so this tick does nothing and the next one looks again.
        if (!dialog)
            return;
        // The waits below process events, so a timer still running would enter this function a
        // second time while the first is at work.
        poll.stop();
        // What the user sees once the window has settled: maximised, its pages laid out and fitted, the first
        // page seen from its top (a view left part way down never gets there, and the wait gives up).
        settled = QTest::qWaitFor([&] {
            const auto* view = dialog->findChild<QPrintPreviewWidget*>();
            const auto* grafico = dialog->findChild<QGraphicsView*>();
            if (!(dialog->windowState() & Qt::WindowMaximized) || !view || view->pageCount() == 0 || !grafico)
                return false;
            // Before the pages are laid out, the scroll bar's minimum, value and maximum can all
            // be zero, and "at the top" would be true by accident. A maximum above zero shows that
            // there is something to scroll.
            const QScrollBar* barra = grafico->verticalScrollBar();
            return barra->maximum() > 0 && barra->value() == barra->minimum();
        });
        title = dialog->windowTitle();
        maximised = dialog->windowState() & Qt::WindowMaximized;
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) {
            zoomMode = view->zoomMode();
            pages = view->pageCount();
        }
        pdfAction = dialog->findChild<QAction*>("salvarPdfAction");
        if (auto* view = dialog->findChild<QGraphicsView*>())
            atTop = view->verticalScrollBar()->value() == view->verticalScrollBar()->minimum();
        // Setting CORVANE_GRAB to a file path saves a picture of the window as the test saw it;
        // the checks do not depend on it.
        if (!qEnvironmentVariableIsEmpty("CORVANE_GRAB"))
            dialog->grab().save(qEnvironmentVariable("CORVANE_GRAB"));
        // Where nothing honours the maximised state (an X server without a window manager) the window stays
        // at its normal geometry: that is the screen's available area too, not the size of its layout.
        screenSize = QGuiApplication::primaryScreen()->availableGeometry().size().expandedTo(dialog->minimumSizeHint());
        // This changes what was recorded above, so it has to come last, after the maximised state,
        // the zoom and the scroll position have been read.
        dialog->setWindowState(Qt::WindowNoState);
        (void)QTest::qWaitFor([&] { return dialog->geometry().size() == screenSize; }); // compared below
        normalSize = dialog->geometry().size();
        // Ends the modal loop, which lets the preview call below return.
        dialog->reject();
    });
    // Has to start before the preview, which does not return until the window is closed.
    poll.start();
    orderListing(100, 30).preview("Listagem");
    QVERIFY(settled);
    QCOMPARE(title, QStringLiteral("Listagem"));
    QVERIFY(maximised);
    QCOMPARE(zoomMode, int(QPrintPreviewWidget::FitToWidth));
    // A second, equal report is run only to be counted, so the expected number follows the layout
    // and the fonts of the machine.
    QCOMPARE(pages, orderListing(100, 30).run().pageCount());
    QVERIFY(pdfAction);
    QVERIFY(atTop); // the first page is seen from its top
    // The expected size is the screen's available area, raised to the window's minimum size hint
    // where the screen is smaller than that.
    QCOMPARE(normalSize, screenSize);
}

// Defines main with the application object that fonts and windows need. The class is declared in a
// .cpp file, so its moc output has to be included here.
QTEST_MAIN(tst_report)
#include "tst_report.moc"
