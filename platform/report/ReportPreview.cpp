/*
 * Shows a report in Qt's print preview dialog, unless a handler has been set, which then receives
 * the document instead. The printer and the dialog are locals of one blocking call, so the lambdas
 * that hold the dialog or the document by reference run while both still exist. The preview pages
 * and the print go through one paint callback, whereas the added tool bar action writes its PDF
 * through a call of its own.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportPainter.h"
#include "platform/widgets/Maximiza.h"

#include <QAction>
#include <QFileDialog>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>

namespace {

ReportPreviewHandler& previewHandler()
{
    // Built on first use, so it is ready whatever the order in which other files initialise their
    // statics.
    static ReportPreviewHandler handler;
    return handler;
}

void addSavePdf(QPrintPreviewDialog& dialog, const ReportDocument& doc, const QString& title)
{
    QToolBar* bar = dialog.findChild<QToolBar*>();
    if (!bar)
        return;
    QAction* save = bar->addAction(QStringLiteral("Salvar como PDF"));
    save->setObjectName(QStringLiteral("salvarPdfAction"));
    QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &doc, title] {
        QString path = QFileDialog::getSaveFileName(&dialog, QStringLiteral("Salvar como PDF"), title + QStringLiteral(".pdf"),
                                                    QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        // The file dialog may return a bare name: "vendas" becomes "vendas.pdf", while
        // "vendas.PDF" stays as it is.
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        QString error;
        if (!writeReportPdf(doc, path, &error))
            QMessageBox::warning(&dialog, QStringLiteral("Corvane"), error);
    });
}

// Through the dialog's own action where it can be found, so that its tool bar shows the zoom in use.
void fitToWidth(QPrintPreviewDialog& dialog)
{
    for (QAction* a : dialog.findChildren<QAction*>()) {
        // The caption goes through the dialog's own translation context, so the match also holds
        // when a translator is loaded. With no match, the preview widget is fitted directly.
        if (a->isCheckable() && a->text() == QPrintPreviewDialog::tr("Fit width")) {
            a->trigger();
            return;
        }
    }
    if (QPrintPreviewWidget* view = dialog.findChild<QPrintPreviewWidget*>())
        view->fitToWidth();
}

} // namespace

ReportPreviewHandler setReportPreviewHandler(ReportPreviewHandler handler)
{
    ReportPreviewHandler old = std::move(previewHandler());
    previewHandler() = std::move(handler);
    return old;
}

void showReportPreview(const ReportDocument& doc, const QString& title, QWidget* parent)
{
    if (previewHandler()) {
        previewHandler()(doc, title);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(reportPageLayout(doc.pageSize));
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Emitted whenever the dialog needs its pages generated, so the whole report may be drawn
    // several times.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* p) { printReport(doc, *p); });
    addSavePdf(dialog, doc, title);
    fitToWidth(dialog);
    Maximiza(&dialog);
    // Each fit to the width (once more when the window takes its size) leaves the view part way down the
    // page: until the user scrolls, it goes back to the top of the first page.
    if (auto* view = dialog.findChild<QGraphicsView*>()) {
        QScrollBar* bar = view->verticalScrollBar();
        // Queued, so that the reset runs after the view has done its own positioning. setValue()
        // does not emit actionTriggered, so the reset does not end itself; a user's scroll does.
        const QMetaObject::Connection toTop = QObject::connect(
            bar, &QScrollBar::rangeChanged, bar, [bar] { bar->setValue(bar->minimum()); }, Qt::QueuedConnection);
        QObject::connect(bar, &QScrollBar::actionTriggered, bar, [toTop] { QObject::disconnect(toTop); });
    }
    dialog.exec();
}
