#include "support/PreviewTeste.h"

PreviewTeste::PreviewTeste()
{
    m_anterior = setReportPreviewHandler([this](const ReportDocument& d, const QString& t) {
        documentos.append(d);
        titulos.append(t);
    });
}

PreviewTeste::~PreviewTeste()
{
    setReportPreviewHandler(m_anterior);
}
