#include "platform/report/ReportPainter.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

constexpr double kTextPadding = 0.5; // mm, the same gap the layout measures with
constexpr int kPdfResolution = 600;

class PagePainter
{
public:
    PagePainter(QPainter& p, double dpiX, double dpiY) : m_p(p), m_sx(dpiX / 25.4), m_sy(dpiY / 25.4) {}

    void draw(const ReportPage& page)
    {
        for (const PageItem& item : page.items) {
            switch (item.kind) {
            case PageItem::Text:
                text(item);
                break;
            case PageItem::Picture:
                picture(item);
                break;
            case PageItem::Line:
                setPen(item.lineWidth);
                m_p.drawLine(QLineF(map(item.rect.topLeft()), map(item.rect.bottomRight())));
                break;
            case PageItem::Rect:
                setPen(item.lineWidth);
                m_p.setBrush(Qt::NoBrush);
                m_p.drawRect(map(item.rect));
                break;
            }
        }
    }

private:
    QPointF map(const QPointF& mm) const { return QPointF(mm.x() * m_sx, mm.y() * m_sy); }
    QRectF map(const QRectF& mm) const { return QRectF(map(mm.topLeft()), map(mm.bottomRight())); }

    void setPen(double widthMm)
    {
        if (widthMm == m_penWidth)
            return;
        QPen pen(Qt::black);
        pen.setWidthF(qMax(1.0, widthMm * m_sx));
        pen.setCapStyle(Qt::FlatCap);
        m_p.setPen(pen);
        m_penWidth = widthMm;
    }

    void text(const PageItem& item)
    {
        if (!(item.font == m_font) || !m_fontSet) {
            m_p.setFont(reportQFont(item.font));
            m_font = item.font;
            m_fontSet = true;
        }
        const QRectF r = map(item.rect);
        if (item.frame != FrameNone) {
            setPen(item.lineWidth);
            if (item.frame & FrameLeft)
                m_p.drawLine(r.topLeft(), r.bottomLeft());
            if (item.frame & FrameTop)
                m_p.drawLine(r.topLeft(), r.topRight());
            if (item.frame & FrameRight)
                m_p.drawLine(r.topRight(), r.bottomRight());
            if (item.frame & FrameBottom)
                m_p.drawLine(r.bottomLeft(), r.bottomRight());
        }
        if (item.text.isEmpty())
            return;
        setPen(0); // text is drawn with a plain pen
        const QRectF inner = r.adjusted(kTextPadding * m_sx, 0, -kTextPadding * m_sx, 0);
        // The layout made every text fit its box; a letter is never cut where this device measures a hair wider.
        int flags = int(item.alignment) | Qt::TextDontClip;
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        m_p.drawText(inner, flags, item.text);
    }

    void picture(const PageItem& item)
    {
        QRectF target = map(item.rect);
        if (item.keepAspect && !item.image.isNull()) {
            const QSizeF fitted = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.topLeft(), fitted);
        }
        m_p.drawImage(target, item.image);
    }

    QPainter& m_p;
    double m_sx;
    double m_sy;
    double m_penWidth = -1;
    ReportFont m_font;
    bool m_fontSet = false;
};

} // namespace

namespace {

// The layouts were drawn for Arial, Times New Roman and Courier New, and every box is as wide as its longest
// text in them. The Liberation fonts, installed with the program, have the same width letter for letter; left
// to the system's own choice, the name would fall on whatever font it has, often a wider one that cuts labels.
// The layout's own name stays second: where Liberation is missing, the text still prints in the system's pick.
QString familiaDeMesmaLargura(const QString& familia)
{
    static const QHash<QString, QString> equivalentes = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return equivalentes.value(familia.trimmed().toLower());
}

} // namespace

QFont reportQFont(const ReportFont& f)
{
    QFont font(f.family);
    const QString mesmaLargura = familiaDeMesmaLargura(f.family);
    if (!mesmaLargura.isEmpty())
        font.setFamilies({mesmaLargura, f.family});
    font.setPointSizeF(f.pointSize > 0 ? f.pointSize : 10);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

QPageLayout reportPageLayout(const QSizeF& mm)
{
    const bool landscape = mm.width() > mm.height();
    const QSizeF portrait = landscape ? mm.transposed() : mm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void paintReportPage(QPainter& painter, const ReportPage& page, double dpiX, double dpiY)
{
    PagePainter(painter, dpiX, dpiY).draw(page);
}

bool printReport(const ReportDocument& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(reportPageLayout(doc.pageSize));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintReportPage(painter, doc.pages[i], printer.logicalDpiX(), printer.logicalDpiY());
    }
    return painter.end();
}

bool writeReportPdf(const ReportDocument& doc, const QString& path, QString* error)
{
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(reportPageLayout(doc.pageSize));
    writer.setCreator(QStringLiteral("Corvane"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QFileInfo(path).fileName());
        return false;
    }
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paintReportPage(painter, doc.pages[i], kPdfResolution, kPdfResolution);
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QFileInfo(path).fileName());
        return false;
    }
    return true;
}
