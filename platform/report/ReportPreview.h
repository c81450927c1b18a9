#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <functional>

class QWidget;

// Shows a laid-out report in a modal preview (maximised, fitted to the page width) from which the user
// prints or saves a PDF. Returns when the preview is closed.
void showReportPreview(const ReportDocument& doc, const QString& title, QWidget* parent = nullptr);

// Tests replace the preview with a handler that keeps the document instead of showing it; an empty
// handler brings the preview back. Returns the handler it replaces.
using ReportPreviewHandler = std::function<void(const ReportDocument& doc, const QString& title)>;
ReportPreviewHandler setReportPreviewHandler(ReportPreviewHandler handler);
