#pragma once

#include <QRectF>
#include <QString>
#include <QVector>
#include <Qt>

// A report's definition: its page and its bands with their objects, in millimetres.
// Report windows build one in code with the band builder; the editable printouts read one from a layout file.

enum class BandKind
{
    ReportTitle,  // once, on the first page, under the page header
    PageHeader,   // top of every page
    ColumnHeader, // every page, under the page header (and the title on the first page)
    DetailHeader, // once before the rows of the next detail band
    GroupHeader,  // before the next detail band's rows whenever its field changes
    Detail,       // once per row of its data source
    GroupFooter,  // after a group of the previous detail band; pairs with the group headers innermost first
    DetailFooter, // once after the rows of the previous detail band
    Summary,      // once after all data
    PageFooter    // bottom of every page
};

enum class ObjectKind
{
    Text,
    Picture,
    Line,
    Rect
};

// Sides of a frame.
enum FrameSide
{
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFont& o) const
    {
        return family == o.family && pointSize == o.pointSize && bold == o.bold && italic == o.italic &&
               underline == o.underline;
    }
};

struct ReportObject
{
    ObjectKind kind = ObjectKind::Text;
    QRectF rect; // within the band; for a line, from topLeft to bottomRight
    // Text: literal text with [expressions]; picture: the file path (may hold [expressions]).
    QString text;
    QString format; // display format of every [expression] in the text: "#,0.00", "00000000", "dd/MM/yyyy"
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool stretch = false; // grows (and grows its band) to hold all its text
    int frame = FrameNone;
    double lineWidth = 0.2; // frame, line and rectangle width in mm
    bool keepAspect = true; // pictures
};

struct ReportBand
{
    BandKind kind = BandKind::Detail;
    double height = 5;
    QString dataName;   // detail: the data source it walks
    QString groupField; // group header: the expression whose change starts a group, e.g. "[DATA.NUMOS]"
    QVector<ReportObject> objects;
};

enum class PaperSize
{
    A4,
    Letter
};

struct ReportPageSetup
{
    PaperSize paper = PaperSize::A4;
    bool landscape = false;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;
    QSizeF sizeMm() const;
};

class ReportLayout;

// Adds objects to one band; the setters after an object change that object:
//   r.band(BandKind::Detail, 5, "ITENS").text(0, 0, 100, 5, "[ITENS.DESCRICAO]").text(100, 0, 30, 5, "[ITENS.VALOR]")
//       .format("#,0.00").align(Qt::AlignRight);
class BandBuilder
{
public:
    BandBuilder(ReportLayout& layout, int band) : m_layout(layout), m_band(band) {}

    BandBuilder& text(double x, double y, double w, double h, const QString& text);
    BandBuilder& picture(double x, double y, double w, double h, const QString& path);
    BandBuilder& line(double x1, double y1, double x2, double y2, double width = 0.2);
    BandBuilder& rect(double x, double y, double w, double h, double width = 0.2);

    BandBuilder& format(const QString& f);
    BandBuilder& font(const QString& family, double pointSize);
    BandBuilder& size(double pointSize);
    BandBuilder& bold(bool on = true);
    BandBuilder& italic(bool on = true);
    BandBuilder& underline(bool on = true);
    BandBuilder& align(Qt::Alignment a); // a horizontal alignment alone keeps vertical centring
    BandBuilder& wrap(bool on = true);
    BandBuilder& stretch(bool on = true); // also wraps
    BandBuilder& frame(int sides = FrameAll, double width = 0.2);

    ReportBand& band();
    ReportObject& last();

private:
    BandBuilder& add(ObjectKind kind, const QRectF& r, const QString& text);
    ReportLayout& m_layout;
    int m_band;
};

class ReportLayout
{
public:
    ReportPageSetup page;
    QVector<ReportBand> bands;

    // Appends a band; dataName is the data source of a detail band (and optional for its headers and footers).
    BandBuilder band(BandKind kind, double height, const QString& dataName = {});
    // A group header that starts a new group whenever the expression's value changes.
    BandBuilder groupHeader(const QString& expression, double height);

    bool isEmpty() const { return bands.isEmpty(); }
};

QString bandKindName(BandKind kind);               // the name in layout files: "detail", "pageHeader", ...
bool bandKindFromName(const QString& name, BandKind* kind);
QString bandKindCaption(BandKind kind);            // the name the designer shows
