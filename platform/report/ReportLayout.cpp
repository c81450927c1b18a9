/*
 * Builds a report layout in memory and translates band kinds to and from their names.
 * ReportLayout::band appends a band and returns a BandBuilder for it; add() appends objects to
 * that band, and the setters change the object added last, returning the builder so that calls
 * chain. An object must therefore come before its setters, since last() needs a non-empty list.
 * The builder refers to the layout, which must outlive it.
 */
#include "platform/report/ReportLayout.h"

#include <QSizeF>

namespace {

struct KindName
{
    BandKind kind;
    const char* name;
    const char* caption;
};

// Lookups compare values, so the order of the rows is free, but a kind without a row would get an
// empty name and caption.
const KindName kindNames[] = {
    {BandKind::ReportTitle, "reportTitle", "Título do relatório"},
    {BandKind::PageHeader, "pageHeader", "Cabeçalho de página"},
    {BandKind::ColumnHeader, "columnHeader", "Cabeçalho de colunas"},
    {BandKind::DetailHeader, "detailHeader", "Cabeçalho de dados"},
    {BandKind::GroupHeader, "groupHeader", "Cabeçalho de grupo"},
    {BandKind::Detail, "detail", "Dados"},
    {BandKind::GroupFooter, "groupFooter", "Rodapé de grupo"},
    {BandKind::DetailFooter, "detailFooter", "Rodapé de dados"},
    {BandKind::Summary, "summary", "Sumário"},
    {BandKind::PageFooter, "pageFooter", "Rodapé de página"},
};

} // namespace

QSizeF ReportPageSetup::sizeMm() const
{
    const QSizeF portrait = paper == PaperSize::Letter ? QSizeF(215.9, 279.4) : QSizeF(210, 297);
    return landscape ? portrait.transposed() : portrait;
}

QString bandKindName(BandKind kind)
{
    for (const KindName& k : kindNames)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

// The match is case-sensitive, and on an unknown name the caller's kind is left as it was.
bool bandKindFromName(const QString& name, BandKind* kind)
{
    for (const KindName& k : kindNames) {
        if (name == QLatin1String(k.name)) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

QString bandKindCaption(BandKind kind)
{
    for (const KindName& k : kindNames)
        if (k.kind == kind)
            return QString::fromUtf8(k.caption);
    return {};
}

BandBuilder ReportLayout::band(BandKind kind, double height, const QString& dataName)
{
    ReportBand b;
    b.kind = kind;
    b.height = height;
    b.dataName = dataName;
    bands.append(b);
    return BandBuilder(*this, bands.size() - 1);
}

BandBuilder ReportLayout::groupHeader(const QString& expression, double height)
{
    BandBuilder b = band(BandKind::GroupHeader, height);
    b.band().groupField = expression;
    return b;
}

// Looked up by index on each call because appending another band may reallocate the vector; don't
// keep the returned reference across such a change.
ReportBand& BandBuilder::band()
{
    return m_layout.bands[m_band];
}

ReportObject& BandBuilder::last()
{
    return band().objects.last();
}

BandBuilder& BandBuilder::add(ObjectKind kind, const QRectF& r, const QString& text)
{
    ReportObject o;
    o.kind = kind;
    o.rect = r;
    o.text = text;
    band().objects.append(o);
    return *this;
}

BandBuilder& BandBuilder::text(double x, double y, double w, double h, const QString& text)
{
    return add(ObjectKind::Text, QRectF(x, y, w, h), text);
}

BandBuilder& BandBuilder::picture(double x, double y, double w, double h, const QString& path)
{
    return add(ObjectKind::Picture, QRectF(x, y, w, h), path);
}

BandBuilder& BandBuilder::line(double x1, double y1, double x2, double y2, double width)
{
    // QRectF keeps signs: a line from (0,5) to (100,0) has height -5 and still returns both end
    // points. Normalizing it would flip the line to the other diagonal.
    add(ObjectKind::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)), {});
    last().lineWidth = width;
    return *this;
}

BandBuilder& BandBuilder::rect(double x, double y, double w, double h, double width)
{
    add(ObjectKind::Rect, QRectF(x, y, w, h), {});
    last().lineWidth = width;
    return *this;
}

BandBuilder& BandBuilder::format(const QString& f)
{
    last().format = f;
    return *this;
}

BandBuilder& BandBuilder::font(const QString& family, double pointSize)
{
    last().font.family = family;
    last().font.pointSize = pointSize;
    return *this;
}

BandBuilder& BandBuilder::size(double pointSize)
{
    last().font.pointSize = pointSize;
    return *this;
}

BandBuilder& BandBuilder::bold(bool on)
{
    last().font.bold = on;
    return *this;
}

BandBuilder& BandBuilder::italic(bool on)
{
    last().font.italic = on;
    return *this;
}

BandBuilder& BandBuilder::underline(bool on)
{
    last().font.underline = on;
    return *this;
}

BandBuilder& BandBuilder::align(Qt::Alignment a)
{
    // An axis missing from the argument is taken from the object: AlignRight on a new text gives
    // right and vertically centred, and a later AlignTop keeps the right.
    if (!(a & Qt::AlignVertical_Mask))
        a |= last().alignment & Qt::AlignVertical_Mask;
    if (!(a & Qt::AlignHorizontal_Mask))
        a |= last().alignment & Qt::AlignHorizontal_Mask;
    last().alignment = a;
    return *this;
}

BandBuilder& BandBuilder::wrap(bool on)
{
    last().wordWrap = on;
    return *this;
}

BandBuilder& BandBuilder::stretch(bool on)
{
    last().stretch = on;
    // Switching stretch off leaves wrapping on, and a wrap(false) after stretch() turns wrapping
    // off again.
    if (on)
        last().wordWrap = true;
    return *this;
}

// The sides are FrameSide bits added up: left and bottom are 1+8=9. They replace the sides set
// earlier.
BandBuilder& BandBuilder::frame(int sides, double width)
{
    last().frame = sides;
    last().lineWidth = width;
    return *this;
}
