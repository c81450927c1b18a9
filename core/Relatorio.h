#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

class QWidget;

// Shows a printout's preview, or tells "Nada encontrado para ser impresso! Tecle <ENTER>." when it has no
// page (its select found no row). False when there was nothing to show.
bool MostraRelatorio(const ReportDocument& doc, const QString& titulo, QWidget* dono);
