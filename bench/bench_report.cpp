// A banded report of 10,000 item rows with a new order every 20 rows: times the layout and the PDF.
// Usage: bench_report [output.pdf]
#include "platform/report/Report.h"
#include "platform/report/ReportPainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Bands are laid out on a width of 190, and the five detail columns fill it without gaps: 20 + 90
// + 20 + 30 + 30. The name ITENS ties the detail band and the group expression to the data
// attached at the end.
Report benchReport()
{
    Report r;
    r.band(BandKind::PageHeader, 14)
        .text(0, 0, 190, 6, "RELATORIO DE O. S. EMITIDAS").bold().size(12).align(Qt::AlignHCenter)
        .text(0, 7, 60, 5, "Data : [DATE]")
        .text(150, 7, 40, 5, "Pagina : [PAGE] de [TOTALPAGES]").align(Qt::AlignRight)
        .line(0, 13, 190, 13);
    r.groupHeader("[ITENS.NUMOS]", 7)
        .text(0, 1, 50, 5, "Nº O.S. [ITENS.NUMOS]").format("00000000").bold()
        .text(50, 1, 100, 5, "Cliente [ITENS.CLIENTE]");
    r.band(BandKind::Detail, 5, "ITENS")
        .text(0, 0, 20, 5, "[LINE]")
        .text(20, 0, 90, 5, "[DESCPRODUTO]")
        .text(110, 0, 20, 5, "[QUANT]").format("#,0.00").align(Qt::AlignRight)
        .text(130, 0, 30, 5, "[VALOR]").format("#,0.00").align(Qt::AlignRight)
        .text(160, 0, 30, 5, "[QUANT * VALOR]").format("#,0.00").align(Qt::AlignRight);
    // The same SUM expression stands here as the order's total and in the Summary band as the
    // grand total, so the band decides which rows it adds up.
    r.band(BandKind::GroupFooter, 7)
        .line(100, 0.5, 190, 0.5)
        .text(100, 1, 60, 5, "Total").align(Qt::AlignRight)
        .text(160, 1, 30, 5, "[SUM(QUANT * VALOR)]").format("#,0.00").align(Qt::AlignRight);
    r.band(BandKind::Summary, 8).text(100, 1, 90, 6, "Total Geral : [SUM(QUANT * VALOR)]").format("R$ #,0.00")
        .align(Qt::AlignRight).bold();
    r.band(BandKind::PageFooter, 6).text(0, 0, 190, 5, "Corvane").align(Qt::AlignHCenter).size(8);

    auto data = std::make_shared<TableDataSource>(QStringList{"NUMOS", "CLIENTE", "DESCPRODUTO", "QUANT", "VALOR"});
    // Values follow the column list above by position. Rows 0 to 19 belong to order 1000 and the
    // last 20 to order 1499, so 500 groups come out, with each order's rows together.
    for (int i = 0; i < 10000; ++i)
        data->appendRow({1000 + i / 20, QStringLiteral("Cliente %1").arg(i / 20), QStringLiteral("Peça ou serviço %1").arg(i),
                         double(1 + i % 3), 10.0 + (i % 100) * 0.37});
    r.setData("ITENS", data);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const Report report = benchReport();

    // The data is already built, so only the layout is timed; the PDF gets its own reading.
    QElapsedTimer t;
    t.start();
    const ReportDocument doc = report.run();
    const qint64 layoutMs = t.elapsed();

    // The folder is deleted when main ends, so the PDF is kept only if a path was given.
    QTemporaryDir dir;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("bench.pdf");
    t.restart();
    QString error;
    const bool ok = writeReportPdf(doc, path, &error);
    const qint64 pdfMs = t.elapsed();

    std::printf("report: 10000 rows, group every 20, %d pages\n", doc.pageCount());
    std::printf("layout: %lld ms (target < 1000 ms)\n", layoutMs);
    std::printf("pdf:    %lld ms (target < 3000 ms)%s\n", pdfMs, ok ? "" : qPrintable(QStringLiteral(" FAILED: ") + error));
    // Only a failed PDF write gives 1; a missed time target does not.
    return ok ? 0 : 1;
}
