#pragma once

#include "platform/report/ReportPreview.h"

#include <QStringList>
#include <QVector>

// Keeps the documents (and titles) that printouts would show in their preview while it lives, instead of showing
// them; restores the previous handler when destroyed.
class PreviewTeste
{
public:
    PreviewTeste();
    ~PreviewTeste();
    PreviewTeste(const PreviewTeste&) = delete;
    PreviewTeste& operator=(const PreviewTeste&) = delete;

    QVector<ReportDocument> documentos;
    QStringList titulos;

private:
    ReportPreviewHandler m_anterior;
};

// The texts a band of that kind printed, in order, over every page.
QStringList daFaixa(const ReportDocument& d, BandKind faixa);
