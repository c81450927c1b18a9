/*
 * Puts one check before the print preview: an empty document brings a message and false, any other
 * is previewed.
 */
#include "core/Relatorio.h"

#include "core/Mensagem.h"
#include "platform/report/ReportPreview.h"

bool MostraRelatorio(const ReportDocument& doc, const QString& titulo, QWidget* dono)
{
    if (doc.isEmpty()) {
        MostraMensagem(QStringLiteral("Nada encontrado para ser impresso! Tecle <ENTER>."));
        return false;
    }
    showReportPreview(doc, titulo, dono);
    return true;
}
