/*
 * Swaps the program's preview handler for one that stores each document and title, and puts the
 * old one back on destruction; daFaixa picks printed texts out of such a document.
 */
#include "support/PreviewTeste.h"

#include "platform/report/ReportPainter.h"

#include <QTest>

PreviewTeste::PreviewTeste()
{
    // The handler keeps this object's address, so it must not outlive the object; nested recorders
    // have to end in reverse order.
    m_anterior = setReportPreviewHandler([this](const ReportDocument& d, const QString& t) {
        documentos.append(d);
        titulos.append(t);
        // To look at the pages: CORVANE_PNG_DIR names a folder for a PDF of each preview.
        const QString pasta = qEnvironmentVariable("CORVANE_PNG_DIR");
        if (!pasta.isEmpty())
            writeReportPdf(d, QStringLiteral("%1/%2 %3 %4.pdf")
                                  .arg(pasta, QString::fromLatin1(QTest::currentTestFunction()), t)
                                  .arg(documentos.size()));
    });
}

PreviewTeste::~PreviewTeste()
{
    setReportPreviewHandler(m_anterior);
}

QStringList daFaixa(const ReportDocument& d, BandKind faixa)
{
    QStringList t;
    for (const ReportPage& p : d.pages)
        for (const PageItem& i : p.items)
            if (i.band == faixa && i.kind == PageItem::Text)
                t << i.text;
    return t;
}
