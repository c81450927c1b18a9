/*
 * Takes report layouts to XML and back and checks both what survives and how a file that can't be
 * used is reported. The round trip is judged by print: describe() flattens the printed pages to
 * text, and the original and the reloaded layout must give the same text. The load tests work in a
 * temporary folder and look at status, error message and layout together. The reader is pinned
 * from two sides: it skips elements and attributes it doesn't know, yet refuses a file whose
 * version is absent or whose number is malformed.
 */
#include "ReportExample.h"
#include "platform/report/LayoutFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Everything a layout can hold, once.
Report fullLayout()
{
    Report r = orderListing(50, 7);
    r.page().paper = PaperSize::Letter;
    // numbersAreWrittenInTheCLocale() looks for this 7.5 and the font's 8.5 in the XML, so both
    // must stay fractions.
    r.page().marginLeft = 7.5;
    r.band(BandKind::ReportTitle, 25)
        .picture(0, 0, 40, 20, "[ITENS.FIGURA]")
        .rect(45, 0, 100, 20, 0.4)
        .text(50, 2, 90, 16, "Observação:\n  [ITENS.DESCRICAO]")
        .stretch()
        .frame(FrameLeft | FrameBottom, 0.3)
        .italic()
        .underline()
        .font("Courier", 8.5)
        .align(Qt::AlignRight | Qt::AlignTop);
    // Title first, as a layout file may list it anywhere.
    r.layout().bands.move(r.layout().bands.size() - 1, 0);
    return r;
}

void writeFile(const QString& path, const QByteArray& content)
{
    // The file is closed when f goes out of scope, so the content is on disk before the caller
    // loads it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Writes one line per printed item, led by its page index. The round trip compares this text
// alone, so an item property left out here could be lost on saving without a test failing.
QString describe(const ReportDocument& doc)
{
    QString out;
    QTextStream s(&out);
    s << doc.pageSize.width() << "x" << doc.pageSize.height() << "\n";
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const PageItem& i : doc.pages[p].items)
            s << p << " " << i.kind << " " << i.rect.x() << "," << i.rect.y() << "," << i.rect.width() << ","
              << i.rect.height() << " " << i.text << " " << i.font.family << i.font.pointSize << i.font.bold
              << i.font.italic << i.font.underline << " " << int(i.alignment) << i.wordWrap << i.frame << " "
              << i.lineWidth << " " << i.source << "\n";
    return out;
}

} // namespace

class tst_reportlayout : public QObject
{
    Q_OBJECT
private slots:
    void roundTripPrintsTheSamePages();
    void numbersAreWrittenInTheCLocale();
    void unknownElementsAreSkipped();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
    void missingFileIsNotAnError();
    void failedSaveIsReported();
};

void tst_reportlayout::roundTripPrintsTheSamePages()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("RelOrdemServico.fr3");
    Report original = fullLayout();
    QString error;
    QVERIFY2(LayoutFile::save(original.layout(), path, &error), qPrintable(error));

    const LayoutLoadResult loaded = LayoutFile::load(path);
    QCOMPARE(loaded.status, LayoutLoadResult::Loaded);
    QVERIFY(loaded.error.isEmpty());
    Report copy = original;
    // The copy differs from the original in its layout alone, so a difference in print comes from
    // saving or loading.
    copy.setLayout(loaded.layout);
    const QString before = describe(original.run());
    QCOMPARE(describe(copy.run()), before);
    // Shows that the font settings reached the page: size 8.5, then bold 0, italic 1, underline 1.
    QVERIFY(before.contains("Courier8.5011"));
    // Saving what was loaded gives the same file.
    QCOMPARE(LayoutFile::toXml(loaded.layout), LayoutFile::toXml(original.layout()));
}

void tst_reportlayout::numbersAreWrittenInTheCLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QByteArray xml = LayoutFile::toXml(fullLayout().layout());
    // The locale goes back before the checks, because a failing QVERIFY returns at once and would
    // leave it set for the next tests.
    QLocale::setDefault(saved);
    QVERIFY(xml.contains("left=\"7.5\""));
    QVERIFY(xml.contains("size=\"8.5\""));
    QVERIFY(xml.contains("<report version=\"1\">"));
}

void tst_reportlayout::unknownElementsAreSkipped()
{
    const QByteArray xml =
        "<?xml version=\"1.0\"?>\n"
        "<report version=\"2\" newer=\"x\">\n"
        "  <page paper=\"A4\" left=\"12\"/>\n"
        "  <styles><style name=\"a\"><font/></style></styles>\n"
        "  <band kind=\"crossTab\" height=\"9\"><text x=\"0\">no</text></band>\n"
        "  <band kind=\"detail\" height=\"6\" data=\"ITENS\" shiftMode=\"always\">\n"
        "    <barcode x=\"0\" y=\"0\"/>\n"
        "    <text x=\"1\" y=\"0\" width=\"50\" height=\"5\" gradient=\"1\">[DESCRICAO]<b>?</b></text>\n"
        "  </band>\n"
        "</report>\n";
    ReportLayout layout;
    QString error;
    QVERIFY2(LayoutFile::fromXml(xml, &layout, &error), qPrintable(error));
    QCOMPARE(layout.page.marginLeft, 12.0);
    // The crossTab band goes with its content, leaving the detail band.
    QCOMPARE(layout.bands.size(), 1);
    QCOMPARE(layout.bands[0].objects.size(), 1);
    // The question mark sits inside an unknown child element, so it is not part of the text.
    QCOMPARE(layout.bands[0].objects[0].text, QStringLiteral("[DESCRICAO]"));
    QCOMPARE(layout.bands[0].objects[0].rect, QRectF(1, 0, 50, 5));
}

void tst_reportlayout::unreadableFileIsReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("vazio") << QByteArray();
    QTest::newRow("não é XML") << QByteArray("\x01\x02 binário");
    QTest::newRow("layout de outro programa") << QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"4\"/>");
    // The band's start tag is complete, so the reader has met usable content before the error.
    QTest::newRow("XML cortado") << QByteArray("<report version=\"1\"><band kind=\"detail\" height=\"5\">");
    QTest::newRow("sem versão") << QByteArray("<report><band kind=\"detail\" height=\"5\"/></report>");
    // A decimal comma rejects the whole file; it is not read as 5.
    QTest::newRow("número com vírgula") << QByteArray(
        "<report version=\"1\"><band kind=\"detail\" height=\"5,5\"/></report>");
}

void tst_reportlayout::unreadableFileIsReported()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("RelOrcamento.fr3");
    writeFile(path, content);
    const LayoutLoadResult r = LayoutFile::load(path);
    QCOMPARE(r.status, LayoutLoadResult::Unreadable);
    QVERIFY2(r.error.contains("\"RelOrcamento.fr3\" não pôde ser lido como um layout"), qPrintable(r.error));
    // Nothing read before the error may be left in the layout.
    QVERIFY(r.layout.isEmpty());
}

void tst_reportlayout::missingFileIsNotAnError()
{
    QTemporaryDir dir;
    const LayoutLoadResult r = LayoutFile::load(dir.filePath("RelOrdemServico.fr3"));
    // Missing is a status apart from Unreadable and carries no message, so a caller can tell the
    // two cases apart.
    QCOMPARE(r.status, LayoutLoadResult::Missing);
    QVERIFY(r.error.isEmpty());
    // An empty layout prints one empty page.
    const ReportDocument doc = Report(r.layout).run();
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(doc.pages[0].items.isEmpty());
}

void tst_reportlayout::failedSaveIsReported()
{
    QTemporaryDir dir;
    QString error;
    // The folder does not exist and save() does not create it, so the file can't be opened for
    // writing.
    QVERIFY(!LayoutFile::save(fullLayout().layout(), dir.filePath("nao-existe/RelOrdemServico.fr3"), &error));
    QVERIFY2(error.contains("RelOrdemServico.fr3"), qPrintable(error));
}

QTEST_MAIN(tst_reportlayout)
#include "tst_reportlayout.moc"
