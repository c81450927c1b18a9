/*
 * Turns a ReportLayout into XML and back, and loads and saves that XML as a file. toXml writes the
 * page setup, then the bands with their objects through writeObject; Reader walks the same
 * structure with QXmlStreamReader, each nested read method starting on its element's start tag and
 * leaving at its end tag. Element and attribute names are separate literals on the two sides, so a
 * change to one needs the same change in the other. Missing attributes fall back to defaults,
 * while a malformed number or broken XML fails the whole reading with the first error found.
 */
#include "platform/report/LayoutFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Twelve significant digits hide binary rounding, so 0.1 + 0.2 is written as 0.3. The decimal sign
// is a point whatever the user's locale, as Reader::number expects.
QString num(double v)
{
    return QString::number(v, 'g', 12);
}

// Left is the answer when no other horizontal flag is set, the same default readText uses for an
// unknown or missing name.
QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

QString valignName(Qt::Alignment a)
{
    if (a & Qt::AlignTop)
        return QStringLiteral("top");
    if (a & Qt::AlignBottom)
        return QStringLiteral("bottom");
    return QStringLiteral("center");
}

// Left and bottom together give "LB". The reader looks for each letter by itself, so their order
// does not matter.
QString frameName(int frame)
{
    QString s;
    if (frame & FrameLeft)
        s += QLatin1Char('L');
    if (frame & FrameTop)
        s += QLatin1Char('T');
    if (frame & FrameRight)
        s += QLatin1Char('R');
    if (frame & FrameBottom)
        s += QLatin1Char('B');
    return s;
}

void writeRect(QXmlStreamWriter& w, const QRectF& r)
{
    w.writeAttribute(QStringLiteral("x"), num(r.x()));
    w.writeAttribute(QStringLiteral("y"), num(r.y()));
    w.writeAttribute(QStringLiteral("width"), num(r.width()));
    w.writeAttribute(QStringLiteral("height"), num(r.height()));
}

void writeObject(QXmlStreamWriter& w, const ReportObject& o)
{
    switch (o.kind) {
    case ObjectKind::Text: {
        w.writeStartElement(QStringLiteral("text"));
        writeRect(w, o.rect);
        if (!o.format.isEmpty())
            w.writeAttribute(QStringLiteral("format"), o.format);
        // A family equal to the default is left out of the file, and readText then keeps the one a
        // new ReportObject starts with. Changing the default therefore changes the font of layouts
        // already saved.
        const ReportFont def;
        if (o.font.family != def.family)
            w.writeAttribute(QStringLiteral("font"), o.font.family);
        w.writeAttribute(QStringLiteral("size"), num(o.font.pointSize));
        if (o.font.bold)
            w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
        if (o.font.italic)
            w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
        if (o.font.underline)
            w.writeAttribute(QStringLiteral("underline"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("align"), alignName(o.alignment));
        w.writeAttribute(QStringLiteral("valign"), valignName(o.alignment));
        if (o.wordWrap)
            w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("1"));
        if (o.stretch)
            w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
        // The line width of a text is saved only along with a frame; without one, reading gives
        // back the default width.
        if (o.frame != FrameNone) {
            w.writeAttribute(QStringLiteral("frame"), frameName(o.frame));
            w.writeAttribute(QStringLiteral("lineWidth"), num(o.lineWidth));
        }
        w.writeCharacters(o.text);
        w.writeEndElement();
        break;
    }
    case ObjectKind::Picture:
        w.writeStartElement(QStringLiteral("picture"));
        writeRect(w, o.rect);
        w.writeAttribute(QStringLiteral("file"), o.text);
        // Written even when false, because readPicture takes a missing keepAspect as true; the
        // flags of a text default to false and can be left out.
        w.writeAttribute(QStringLiteral("keepAspect"), o.keepAspect ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeEndElement();
        break;
    case ObjectKind::Line:
        w.writeStartElement(QStringLiteral("line"));
        // A line is stored by its two end points, while its rectangle holds a start and a size: x
        // 10 and width 50 become x1 10 and x2 60. Here the attribute "width" is the thickness of
        // the line.
        w.writeAttribute(QStringLiteral("x1"), num(o.rect.left()));
        w.writeAttribute(QStringLiteral("y1"), num(o.rect.top()));
        w.writeAttribute(QStringLiteral("x2"), num(o.rect.right()));
        w.writeAttribute(QStringLiteral("y2"), num(o.rect.bottom()));
        w.writeAttribute(QStringLiteral("width"), num(o.lineWidth));
        w.writeEndElement();
        break;
    case ObjectKind::Rect:
        w.writeStartElement(QStringLiteral("rect"));
        writeRect(w, o.rect);
        w.writeAttribute(QStringLiteral("lineWidth"), num(o.lineWidth));
        w.writeEndElement();
        break;
    }
}

class Reader
{
public:
    explicit Reader(const QByteArray& xml) : m_r(xml) {}

    // Serves for one reading only, as the stream and m_error are not reset. The error pointer may
    // be null; otherwise it receives an empty string on success.
    bool read(ReportLayout* layout, QString* error)
    {
        if (m_r.readNextStartElement()) {
            if (m_r.name() != QLatin1String("report")) {
                fail(QStringLiteral("o elemento principal não é <report>"));
            } else {
                // A missing version and one that is not a whole number both convert to 0 and are
                // refused. Higher versions are accepted, since unknown elements and band kinds are
                // skipped.
                const int version = m_r.attributes().value(QLatin1String("version")).toInt();
                if (version < 1)
                    fail(QStringLiteral("falta a versão do layout"));
                else
                    readReport(layout);
            }
        }
        // An error found by the parser itself, such as a missing end tag, merely ends the reading
        // loops; here it becomes the message, unless fail has already set one.
        if (m_error.isEmpty() && m_r.hasError())
            m_error = QStringLiteral("%1 (linha %2)").arg(m_r.errorString()).arg(m_r.lineNumber());
        if (m_error.isEmpty() && layout->bands.isEmpty() && m_sawNoRoot)
            m_error = QStringLiteral("arquivo vazio");
        if (error)
            *error = m_error;
        return m_error.isEmpty();
    }

private:
    // The first reason is kept with its line number. Raising the error in the stream makes the
    // next readNextStartElement return false, so all nested loops end without checks of their own.
    void fail(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 (linha %2)").arg(why).arg(m_r.lineNumber());
        m_r.raiseError(why);
    }

    double number(const QString& name, double fallback)
    {
        const QStringView v = m_r.attributes().value(name);
        // An empty attribute counts as a missing one.
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("número inválido em %1=\"%2\"").arg(name, v.toString()));
        // The caller still gets a usable number after a failure and carries on until its next read
        // from the stream stops it.
        return ok ? d : fallback;
    }

    bool flag(const QString& name, bool fallback)
    {
        const QStringView v = m_r.attributes().value(name);
        // Once the attribute has a value the fallback no longer counts: anything but "1" or "true"
        // is false, so keepAspect="0" overrides a fallback of true.
        return v.isEmpty() ? fallback : v == QLatin1String("1") || v == QLatin1String("true");
    }

    QString text(const QString& name) { return m_r.attributes().value(name).toString(); }

    QRectF rect()
    {
        return QRectF(number(QStringLiteral("x"), 0), number(QStringLiteral("y"), 0), number(QStringLiteral("width"), 0),
                      number(QStringLiteral("height"), 0));
    }

    void readReport(ReportLayout* layout)
    {
        m_sawNoRoot = false;
        // The loop ends at the end tag of the report, so each branch must consume its whole
        // element. Bands are appended in file order, and a second page element would overwrite
        // values of the first.
        while (m_r.readNextStartElement()) {
            if (m_r.name() == QLatin1String("page"))
                readPage(&layout->page);
            else if (m_r.name() == QLatin1String("band"))
                readBand(layout);
            else
                m_r.skipCurrentElement();
        }
    }

    void readPage(ReportPageSetup* page)
    {
        // Letter is matched without regard to case and any other paper means A4; the orientation
        // below must be exactly "landscape".
        page->paper = text(QStringLiteral("paper")).compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0
                          ? PaperSize::Letter
                          : PaperSize::A4;
        page->landscape = text(QStringLiteral("orientation")) == QLatin1String("landscape");
        // The fallback is the margin the page already holds, which is the default from the fresh
        // layout made by fromXml.
        page->marginLeft = number(QStringLiteral("left"), page->marginLeft);
        page->marginTop = number(QStringLiteral("top"), page->marginTop);
        page->marginRight = number(QStringLiteral("right"), page->marginRight);
        page->marginBottom = number(QStringLiteral("bottom"), page->marginBottom);
        // Moves on to the end tag of the page. Without it the loop in readReport would meet that
        // end tag, take it for its own and miss the bands that follow.
        m_r.skipCurrentElement();
    }

    void readBand(ReportLayout* layout)
    {
        ReportBand band;
        if (!bandKindFromName(text(QStringLiteral("kind")), &band.kind)) {
            m_r.skipCurrentElement(); // a band kind of a newer version
            return;
        }
        band.height = number(QStringLiteral("height"), band.height);
        band.dataName = text(QStringLiteral("data"));
        band.groupField = text(QStringLiteral("group"));
        // An object is filled completely by its read method before it is appended; an element of
        // unknown name leaves nothing in the band.
        while (m_r.readNextStartElement()) {
            ReportObject o;
            if (m_r.name() == QLatin1String("text"))
                readText(&o);
            else if (m_r.name() == QLatin1String("picture"))
                readPicture(&o);
            else if (m_r.name() == QLatin1String("line"))
                readLine(&o);
            else if (m_r.name() == QLatin1String("rect"))
                readRectangle(&o);
            else {
                m_r.skipCurrentElement();
                continue;
            }
            band.objects.append(o);
        }
        // Also reached when an object failed to parse, so a layout from a failed reading may hold
        // incomplete bands.
        layout->bands.append(band);
    }

    void readText(ReportObject* o)
    {
        o->kind = ObjectKind::Text;
        o->rect = rect();
        o->format = text(QStringLiteral("format"));
        if (!text(QStringLiteral("font")).isEmpty())
            o->font.family = text(QStringLiteral("font"));
        o->font.pointSize = number(QStringLiteral("size"), o->font.pointSize);
        o->font.bold = flag(QStringLiteral("bold"), false);
        o->font.italic = flag(QStringLiteral("italic"), false);
        o->font.underline = flag(QStringLiteral("underline"), false);
        const QString align = text(QStringLiteral("align"));
        const QString valign = text(QStringLiteral("valign"));
        // Exactly one horizontal flag is chosen and one vertical flag is added to it; unknown or
        // missing names give left and vertically centred.
        Qt::Alignment a = align == QLatin1String("center")    ? Qt::AlignHCenter
                          : align == QLatin1String("right")   ? Qt::AlignRight
                          : align == QLatin1String("justify") ? Qt::AlignJustify
                                                              : Qt::AlignLeft;
        a |= valign == QLatin1String("top") ? Qt::AlignTop : valign == QLatin1String("bottom") ? Qt::AlignBottom : Qt::AlignVCenter;
        o->alignment = a;
        o->wordWrap = flag(QStringLiteral("wrap"), false);
        o->stretch = flag(QStringLiteral("stretch"), false);
        const QString frame = text(QStringLiteral("frame"));
        o->frame = (frame.contains(QLatin1Char('L')) ? FrameLeft : 0) | (frame.contains(QLatin1Char('T')) ? FrameTop : 0) |
                   (frame.contains(QLatin1Char('R')) ? FrameRight : 0) |
                   (frame.contains(QLatin1Char('B')) ? FrameBottom : 0);
        o->lineWidth = number(QStringLiteral("lineWidth"), o->lineWidth);
        // Must come last: reading the content moves the stream past the start tag, and the
        // attributes are gone after that. It also stops at the end tag, so no skipCurrentElement
        // is needed.
        o->text = m_r.readElementText(QXmlStreamReader::SkipChildElements);
    }

    void readPicture(ReportObject* o)
    {
        o->kind = ObjectKind::Picture;
        o->rect = rect();
        o->text = text(QStringLiteral("file"));
        o->keepAspect = flag(QStringLiteral("keepAspect"), true);
        m_r.skipCurrentElement();
    }

    void readLine(ReportObject* o)
    {
        o->kind = ObjectKind::Line;
        // Built from two points, so a line drawn leftwards or upwards keeps its direction as a
        // negative width or height: x1 60 and x2 10 give a width of -50.
        o->rect = QRectF(QPointF(number(QStringLiteral("x1"), 0), number(QStringLiteral("y1"), 0)),
                         QPointF(number(QStringLiteral("x2"), 0), number(QStringLiteral("y2"), 0)));
        o->lineWidth = number(QStringLiteral("width"), o->lineWidth);
        m_r.skipCurrentElement();
    }

    void readRectangle(ReportObject* o)
    {
        o->kind = ObjectKind::Rect;
        o->rect = rect();
        o->lineWidth = number(QStringLiteral("lineWidth"), o->lineWidth);
        m_r.skipCurrentElement();
    }

    QXmlStreamReader m_r;
    QString m_error;
    // Cleared once readReport is entered, so that a report without bands is a valid layout and not
    // an empty file.
    bool m_sawNoRoot = true;
};

} // namespace

// Builds the whole document in memory, which lets save compare its size with what was written. The
// order of bands and objects in the lists is the order in the file.
QByteArray LayoutFile::toXml(const ReportLayout& layout)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QString::number(version));
    w.writeStartElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("paper"), layout.page.paper == PaperSize::Letter ? QStringLiteral("Letter") : QStringLiteral("A4"));
    w.writeAttribute(QStringLiteral("orientation"), layout.page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    w.writeAttribute(QStringLiteral("left"), num(layout.page.marginLeft));
    w.writeAttribute(QStringLiteral("top"), num(layout.page.marginTop));
    w.writeAttribute(QStringLiteral("right"), num(layout.page.marginRight));
    w.writeAttribute(QStringLiteral("bottom"), num(layout.page.marginBottom));
    w.writeEndElement();
    for (const ReportBand& band : layout.bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("kind"), bandKindName(band.kind));
        w.writeAttribute(QStringLiteral("height"), num(band.height));
        // Empty names are omitted; readBand gets an empty string for a missing attribute, so the
        // band comes back the same.
        if (!band.dataName.isEmpty())
            w.writeAttribute(QStringLiteral("data"), band.dataName);
        if (!band.groupField.isEmpty())
            w.writeAttribute(QStringLiteral("group"), band.groupField);
        for (const ReportObject& o : band.objects)
            writeObject(w, o);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool LayoutFile::fromXml(const QByteArray& xml, ReportLayout* layout, QString* error)
{
    *layout = ReportLayout();
    // The layout starts from defaults, so nothing of its earlier content survives. On false it may
    // be partly filled and should not be used; load discards it.
    return Reader(xml).read(layout, error);
}

// Keeps a file that does not exist, which is reported without an error text, apart from one that
// exists but cannot be opened or parsed, so the caller can treat the two differently.
LayoutLoadResult LayoutFile::load(const QString& path)
{
    LayoutLoadResult result;
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        result.status = LayoutLoadResult::Missing;
        return result;
    }
    const QString name = QFileInfo(path).fileName();
    QString why;
    if (!file.open(QIODevice::ReadOnly)) {
        // Either the system's reason or the one from the reader ends up in why and is placed in
        // the message below.
        why = file.errorString();
    } else if (fromXml(file.readAll(), &result.layout, &why)) {
        result.status = LayoutLoadResult::Loaded;
        return result;
    }
    result.status = LayoutLoadResult::Unreadable;
    // Drops the bands read before the error, so an unreadable file gives a default layout and
    // never half of one.
    result.layout = ReportLayout();
    result.error = QStringLiteral("O arquivo \"%1\" não pôde ser lido como um layout de relatório: %2.").arg(name, why);
    return result;
}

bool LayoutFile::save(const ReportLayout& layout, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. If opening,
    // writing or committing fails, the existing layout stays as it was.
    QSaveFile file(path);
    const QByteArray xml = toXml(layout);
    // The order matters: each step runs only if the one before succeeded, and a short write must
    // prevent the commit.
    if (file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                     .arg(QFileInfo(path).fileName(), file.errorString());
    return false;
}
