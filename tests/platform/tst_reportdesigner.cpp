/*
 * Drives the report designer as a user would, by mouse, keys, buttons and actions found by object
 * name, and checks the result in its layout, in the saved file and in a printout. A Fixture
 * supplies a folder with a saved layout and collects the warnings and questions that the designer
 * hands to its callbacks. Tests may change the path, the answer or the file after the Fixture is
 * built, but before open() creates the designer, as the path is read there.
 */
#include "ReportExample.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/ReportDesigner.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The callbacks keep a pointer to the Fixture, so it must outlive the designer and must not be
// moved; the tests declare it first, and the designer is destroyed before it. Within it, dir has
// to stand before path, whose initial value is built from it.
struct Fixture
{
    QTemporaryDir dir;
    QString path = dir.filePath("RelOrdemServico.fr3");
    QStringList warnings;
    QStringList questions;
    // Read at the moment a question is asked, not when the callbacks are made.
    bool answer = false;

    // No rows are needed, since only the layout of the listing goes to the file.
    Fixture() { LayoutFile::save(orderListing(0, 1).layout(), path); }

    ReportDesignerCallbacks callbacks()
    {
        return {[this](const QString& t) { warnings.append(t); },
                [this](const QString& q) {
                    questions.append(q);
                    return answer;
                }};
    }

    std::unique_ptr<ReportDesigner> open()
    {
        ReportDesigner::DataFields fields;
        // The only data source on offer: the field tree shows these names, and a new detail band
        // takes ITENS as its source.
        fields.insert("ITENS", {"NUMOS", "DESCRICAO", "QUANT", "VALOR", "TOTAL"});
        auto d = std::make_unique<ReportDesigner>(path, fields, callbacks());
        d->show();
        return d;
    }
};

// Gives the first band of the kind, or -1 when there is none; the callers use the result directly
// as an index.
int bandOf(const ReportLayout& layout, BandKind kind)
{
    for (int i = 0; i < layout.bands.size(); ++i)
        if (layout.bands[i].kind == kind)
            return i;
    return -1;
}

void trigger(QWidget* w, const char* name)
{
    QAction* a = w->findChild<QAction*>(name);
    // A failed check returns from this helper only: the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY2(a, name);
    a->trigger();
}

} // namespace

class tst_reportdesigner : public QObject
{
    Q_OBJECT
private slots:
    void movedObjectIsSavedAndPrinted();
    void insertedSumWithItsProperties();
    void bandsAddedResizedRemoved();
    void failedSaveIsReported();
    void leavingWithChangesAsks_data();
    void leavingWithChangesAsks();
    void unreadableLayoutIsReported();
};

void tst_reportdesigner::movedObjectIsSavedAndPrinted()
{
    Fixture f;
    auto d = f.open();
    const int detail = bandOf(d->layout(), BandKind::Detail);
    const QRect area = d->objectArea(detail, 0);
    QWidget* canvas = d->canvas();

    // Drag 40 pixels (10 mm) right and 8 down (2 mm, within the band's 5 mm), then two steps right by key.
    const QPoint from = area.center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // The event is built by hand so that it reports the left button as held, which makes the move
    // a drag. The canvas shows 4 pixels to the millimetre, so 40 across and 4 down are 10 mm and 1
    // mm.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, 4)), canvas->mapToGlobal(QPointF(from + QPoint(40, 4))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(40, 4));
    QCOMPARE(d->selectedBand(), detail);
    QCOMPARE(d->selectedObject(), 0);
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier); // shorter by half a millimetre
    // Each arrow key moves by half a millimetre, so x is 10 + 0.5 + 0.5 = 11; the drag gives y =
    // 1, and Shift with Up takes the height from 5 to 4.5.
    QCOMPARE(d->layout().bands[detail].objects[0].rect, QRectF(11, 1, 100, 4.5));
    QVERIFY(d->isModified());

    QTest::mouseClick(d->findChild<QPushButton*>("salvarButton"), Qt::LeftButton);
    QVERIFY(!d->isModified());
    QVERIFY(f.warnings.isEmpty());

    // The next printout reads the saved file.
    const LayoutLoadResult loaded = LayoutFile::load(f.path);
    QCOMPARE(loaded.status, LayoutLoadResult::Loaded);
    Report r(loaded.layout);
    r.setData("ITENS", orderItems(3, 10));
    const ReportDocument doc = r.run();
    // The moved object, seen on paper: x is margin 10 plus 11; y is margin 10, page header 12,
    // column header 6, group header 6 and the 1 mm of the drag, 35 in all.
    QCOMPARE(doc.pages[0].findText("Item 1")->rect, QRectF(10 + 11, 10 + 12 + 6 + 6 + 1, 100, 4.5));
}

void tst_reportdesigner::insertedSumWithItsProperties()
{
    Fixture f;
    auto d = f.open();
    const int footer = bandOf(d->layout(), BandKind::GroupFooter);
    d->select(footer);
    auto* tree = d->findChild<QTreeWidget*>("camposTree");
    // Fields are nested under their data source, so the search must be recursive to reach them.
    const QList<QTreeWidgetItem*> total = tree->findItems("TOTAL", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(total.size(), 1);
    tree->setCurrentItem(total[0]);
    trigger(d.get(), "somaAction");
    // A new object goes to the end of its band and is selected, so the editors below act on it.
    // They write to the layout at once, with no step to confirm.
    const int added = d->layout().bands[footer].objects.size() - 1;
    QCOMPARE(d->selectedObject(), added);

    d->findChild<QComboBox*>("formatoCombo")->setCurrentText("R$ #,0.00");
    d->findChild<QCheckBox*>("negritoCheck")->setChecked(true);
    d->findChild<QCheckBox*>("moldura1Check")->setChecked(true);
    d->findChild<QDoubleSpinBox*>("geometria0Edit")->setValue(60);
    d->findChild<QDoubleSpinBox*>("tamanhoEdit")->setValue(12);
    const ReportObject& o = d->layout().bands[footer].objects[added];
    // The inserted sum names its source, so it does not depend on the band it stands in.
    QCOMPARE(o.text, QStringLiteral("[SUM(ITENS.TOTAL)]"));
    QCOMPARE(o.format, QStringLiteral("R$ #,0.00"));
    QVERIFY(o.font.bold);
    QCOMPARE(o.font.pointSize, 12.0);
    QCOMPARE(o.frame, int(FrameTop));
    QCOMPARE(o.rect.x(), 60.0);

    // Delete removes the selected object again.
    d->canvas()->setFocus();
    QTest::keyClick(d->canvas(), Qt::Key_Delete);
    // The index of the added object equals the number of objects there were before it.
    QCOMPARE(d->layout().bands[footer].objects.size(), added);
}

void tst_reportdesigner::bandsAddedResizedRemoved()
{
    Fixture f;
    auto d = f.open();
    const int bands = d->layout().bands.size();
    d->select(0);
    trigger(d.get(), "novaBanda_reportTitle");
    QCOMPARE(d->layout().bands.size(), bands + 1);
    // The new band goes in right after the selected one, band 0, and becomes the selection itself,
    // so the height and the text that follow apply to it.
    QCOMPARE(d->selectedBand(), 1);
    QCOMPARE(d->layout().bands[1].kind, BandKind::ReportTitle);
    d->findChild<QDoubleSpinBox*>("alturaBandaEdit")->setValue(22.5);
    QCOMPARE(d->layout().bands[1].height, 22.5);
    trigger(d.get(), "textoAction");
    QCOMPARE(d->layout().bands[1].objects.size(), 1);
    trigger(d.get(), "removerBandaAction");
    QCOMPARE(d->layout().bands.size(), bands);
    // Removing the band takes its text along and brings the column header back to index 1, where
    // it was before.
    QCOMPARE(d->layout().bands[1].kind, BandKind::ColumnHeader);
}

void tst_reportdesigner::failedSaveIsReported()
{
    Fixture f;
    // The folder does not exist, so opening finds no file and saving cannot create one.
    f.path = f.dir.filePath("sem-pasta/RelOrdemServico.fr3");
    auto d = f.open(); // a missing file opens as an empty layout, without a message
    QVERIFY(d->layout().bands.isEmpty());
    trigger(d.get(), "novaBanda_detail");
    QCOMPARE(d->layout().bands[0].dataName, QStringLiteral("ITENS"));
    QTest::mouseClick(d->findChild<QPushButton*>("salvarButton"), Qt::LeftButton);
    QCOMPARE(f.warnings.size(), 1);
    QVERIFY2(f.warnings[0].contains("RelOrdemServico.fr3"), qPrintable(f.warnings[0]));
    // After a failed save the changes still count as unsaved.
    QVERIFY(d->isModified());
}

void tst_reportdesigner::leavingWithChangesAsks_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("saved");
    QTest::newRow("sem alterações não pergunta") << false << false << 0 << false;
    QTest::newRow("Não descarta") << true << false << 1 << false;
    QTest::newRow("Sim grava") << true << true << 1 << true;
}

void tst_reportdesigner::leavingWithChangesAsks()
{
    QFETCH(bool, change);
    QFETCH(bool, answer);
    QFETCH(int, questions);
    QFETCH(bool, saved);
    Fixture f;
    f.answer = answer;
    auto d = f.open();
    // The layout as opened, in XML form, is the baseline: the file must differ from it only if the
    // answer was to save.
    const QByteArray before = LayoutFile::toXml(d->layout());
    if (change)
        trigger(d.get(), "removerBandaAction");
    QTest::mouseClick(d->findChild<QPushButton*>("fecharButton"), Qt::LeftButton);
    // The window closes in all three cases; a "no" drops the changes and does not keep it open.
    QVERIFY(!d->isVisible());
    QCOMPARE(f.questions.size(), questions);
    const LayoutLoadResult loaded = LayoutFile::load(f.path);
    QCOMPARE(LayoutFile::toXml(loaded.layout) != before, saved);
}

void tst_reportdesigner::unreadableLayoutIsReported()
{
    Fixture f;
    QFile file(f.path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This is well-formed XML, but not a layout the loader accepts. Unlike a missing file, it must
    // give a warning, and the designer then starts empty.
    file.write("<TfrxReport/>");
    file.close();
    auto d = f.open();
    QCOMPARE(f.warnings.size(), 1);
    QVERIFY(f.warnings[0].contains("não pôde ser lido como um layout"));
    QVERIFY(d->layout().bands.isEmpty());
}

// Defines a main of its own, so this test and the other one have to be built as separate programs.
QTEST_MAIN(tst_reportdesigner)
#include "tst_reportdesigner.moc"
