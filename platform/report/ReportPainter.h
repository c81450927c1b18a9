#pragma once

#include "platform/report/ReportDocument.h"

#include <QFont>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPrinter;

// Draws the page model; the preview, the printer and the PDF file all go through paintReportPage().

// The font a layout names; Arial, Times New Roman and Courier New are drawn in the Liberation font of the same
// widths, so a printout is laid out alike on every workstation.
QFont reportQFont(const ReportFont& font);
// The paper of a page of the given size in mm, without margins (the model places everything itself).
QPageLayout reportPageLayout(const QSizeF& pageSizeMm);
// Draws one page on a painter whose device has the given resolution (dots per inch).
void paintReportPage(QPainter& painter, const ReportPage& page, double dpiX, double dpiY);
// Sets the printer's paper to the report's and prints every page; false when the printer cannot start.
bool printReport(const ReportDocument& doc, QPrinter& printer);
// Writes every page to a PDF file; false, with the reason in error, when the file cannot be written.
bool writeReportPdf(const ReportDocument& doc, const QString& path, QString* error = nullptr);
