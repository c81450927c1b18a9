#pragma once

#include "platform/report/ReportPreview.h"

#include <QStringList>
#include <QVector>

// Keeps the documents (and titles) that printouts would show in their preview while it lives, instead of showing
// them; restores the previous handler when destroyed.
class PreviewsTeste
{
public:
    PreviewsTeste();
    ~PreviewsTeste();
    PreviewsTeste(const PreviewsTeste&) = delete;
    PreviewsTeste& operator=(const PreviewsTeste&) = delete;

    QVector<ReportDocument> documentos;
    QStringList titulos;

private:
    ReportPreviewHandler m_anterior;
};
