/*
 * Swaps the global preview handler for one that stores each document and title at the same index,
 * and extracts printed texts by band.
 */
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

QStringList daFaixa(const ReportDocument& d, BandKind faixa)
{
    QStringList t;
    // Items that are not text are skipped.
    for (const ReportPage& p : d.pages)
        for (const PageItem& i : p.items)
            if (i.band == faixa && i.kind == PageItem::Text)
                t << i.text;
    return t;
}
