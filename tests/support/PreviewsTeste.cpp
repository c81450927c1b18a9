/*
 * Collects previews through a handler that captures this, so the destructor must put the old one
 * back.
 */
#include "support/PreviewsTeste.h"

PreviewsTeste::PreviewsTeste()
{
    m_anterior = setReportPreviewHandler([this](const ReportDocument& d, const QString& t) {
        documentos.append(d);
        titulos.append(t);
    });
}

PreviewsTeste::~PreviewsTeste()
{
    setReportPreviewHandler(m_anterior);
}
