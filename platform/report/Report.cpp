/*
 * Turns a layout of bands and named data sources into finished pages of positioned items, which
 * the functions at the end return, show or write as a PDF. A run first compiles the bands, so that
 * each template is parsed once, then walks the blocks of rows from top to bottom. Bands are
 * rendered (texts evaluated, fitted and measured) before they are emitted, because a band's real
 * height decides whether it still fits on the page. The engine keeps one cursor, one current row
 * per data source and one row range for sums, and expressions read these while they are evaluated.
 * The order of the steps therefore matters: rows, ranges and pages must be set before a band is
 * rendered. The total page count is known only at the end and is filled in last.
 */
#include "platform/report/Report.h"

#include "platform/Currency.h"
#include "platform/Relogio.h"

#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Texts keep this gap to their left and right edges, so that a frame does not touch the letters.
constexpr double kTextPadding = 0.5;
// A value too long for its box is printed smaller, in half points, down to this size (or its own, if smaller).
constexpr double kSmallestFitSize = 5;
// Texts are measured at a resolution of their own, so line breaks do not depend on the screen.
// Millimetres become dots by * 720 / 25.4: a box 100 mm wide keeps 99 mm between its paddings,
// about 2806 dots.
constexpr double kMeasureDpi = 720;
// Stands in for the page count until the last page is made. The control characters around it keep
// it from matching ordinary text when fillTotalPages() replaces it.
const QString kTotalPagesMark = QStringLiteral("\x1e#TOTALPAGES#\x1e");

// The values before VarUser are also positions in builtinNames, so both lists must keep the same
// order and length. A user variable is numbered VarUser plus its position in m_varValues.
enum Variable
{
    VarPage,
    VarTotalPages,
    VarDate,
    VarTime,
    VarLine,
    VarUser // the report's own variables follow
};

const char* const builtinNames[] = {"PAGE", "TOTALPAGES", "DATE", "TIME", "LINE"};

// A data source during one run. The pointer is borrowed from the report's own table; it may be
// null, and then the source counts as having no rows. The scope takes in scopeFrom and leaves out
// scopeTo: 0 and 2 mean rows 0 and 1.
struct DataState
{
    QString name;
    const ReportDataSource* source = nullptr;
    int rows = 0;
    int current = 0;
    int scopeFrom = 0; // the rows a SUM adds up: the group or detail being closed, else all
    int scopeTo = 0;
};

// Points into the layout, which must stay unchanged while the engine runs.
struct CompiledObject
{
    const ReportObject* object = nullptr;
    ReportTemplate text;
};

struct CompiledBand
{
    const ReportBand* band = nullptr;
    int data = -1; // the data source of unqualified fields
    QVector<CompiledObject> objects;
    // Null for a band without a group expression; its value then never changes, so all rows make
    // one group.
    std::shared_ptr<ReportExpr> group;
};

// One detail band with the headings and footings that belong to it. The two group lists run in
// opposite directions, as the bands stand around the detail in the layout: with two groups, header
// 1 (the inner one) pairs with footer 0.
struct Block
{
    CompiledBand* detail = nullptr;
    QVector<CompiledBand*> headers;
    QVector<CompiledBand*> groupHeaders; // outermost first
    QVector<CompiledBand*> groupFooters; // innermost first
    QVector<CompiledBand*> footers;
};

// The vectors run parallel to the band's objects: entry i of each describes object i. render()
// fills them and split() rewrites them for a band that goes on over the next page.
struct RenderedBand
{
    QVector<QString> texts;
    QVector<double> heights;
    QVector<double> tops;  // within the band
    QVector<bool> hidden;  // left out of the rest of a band split across pages
    QVector<double> sizes; // the point size a text is printed in, smaller than its own when it had to fit
    QVector<bool> wraps;   // wrapped over its box's height to fit
    double height = 0;
};

// How a text is printed in its box.
struct Fit
{
    double size;
    bool wrap;
    QString text;
};

// Never fails: what cannot be read as a number counts as 0. Texts are read in the C locale, so
// "1.5" gives 1.5 while "1,5" gives 0.
double toNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toDouble();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// A text is true when it prints something, whatever number it may spell; other values are true
// when they are not 0.
bool truth(const QVariant& v)
{
    if (isText(v))
        return !reportFormatValue(v).isEmpty();
    return toNumber(v) != 0;
}

// Texts compare as texts, anything else as numbers (an empty value counts as 0).
bool compare(ReportExpr::Type op, const QVariant& a, const QVariant& b)
{
    // One text operand is enough to compare both as texts, with case and character by character:
    // "10" then comes before "9".
    int c;
    if (isText(a) || isText(b)) {
        c = QString::compare(reportFormatValue(a), reportFormatValue(b));
    } else {
        const double x = toNumber(a);
        const double y = toNumber(b);
        c = x < y ? -1 : x > y ? 1 : 0;
    }
    switch (op) {
    case ReportExpr::Equal:
        return c == 0;
    case ReportExpr::NotEqual:
        return c != 0;
    case ReportExpr::Less:
        return c < 0;
    case ReportExpr::LessEqual:
        return c <= 0;
    case ReportExpr::Greater:
        return c > 0;
    default:
        return c >= 0;
    }
}

// Lays out one report, once: run() moves the document out at its end. It keeps references and
// plain pointers to the report's layout and data, so the report must outlive it.
class Engine
{
public:
    Engine(const ReportLayout& layout, const QStringList& names,
           const QHash<QString, std::shared_ptr<const ReportDataSource>>& data, const QHash<QString, QVariant>& vars,
           const QDateTime& now)
        : m_layout(layout), m_now(now.isValid() ? now : Agora())
    {
        // The order of the names is kept because resolve() searches the sources in that order. The
        // table does not grow after this loop, so references to its entries stay valid during the
        // run.
        for (const QString& name : names) {
            DataState ds;
            ds.name = name;
            ds.source = data.value(name.toUpper()).get();
            ds.rows = ds.source ? ds.source->rowCount() : 0;
            ds.scopeTo = ds.rows;
            m_data.push_back(ds);
        }
        for (auto it = vars.cbegin(); it != vars.cend(); ++it) {
            m_varIndex.insert(it.key(), m_varValues.size());
            m_varValues.append(it.value());
        }
        // Nothing is drawn on this image; it only gives the font metrics their resolution, in dots
        // per metre (720 / 0.0254, rounded to 28346).
        m_measureDevice = QImage(4, 4, QImage::Format_RGB32);
        m_measureDevice.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        m_measureDevice.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
    }

    ReportDocument run()
    {
        compile();
        const QSizeF size = m_layout.page.sizeMm();
        m_doc.pageSize = size;
        double footers = 0;
        for (CompiledBand* f : m_pageFooters)
            footers += f->band->height;
        // The lowest point a body band may reach. On a page 297 mm high with a 10 mm bottom margin
        // and 8 mm of footers it is 279 mm. The footers' heights must be known here, which is why
        // compile() comes first.
        m_limit = size.height() - m_layout.page.marginBottom - footers;
        newPage();
        for (Block& b : m_blocks)
            runBlock(b);
        for (CompiledBand* s : m_summaries)
            place(*s);
        // newPage() finishes the page before it, so only the last page is still without its
        // footers here.
        finishPage();
        if (m_usesTotalPages)
            fillTotalPages();
        // A member is not moved by a plain return; without std::move the whole document would be
        // copied.
        return std::move(m_doc);
    }

private:
    int dataIndex(const QString& name) const
    {
        if (name.isEmpty())
            return -1;
        for (size_t i = 0; i < m_data.size(); ++i)
            if (m_data[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    CompiledBand* compileBand(const ReportBand& band, const QString& defaultData)
    {
        // Each band is allocated on its own, so the pointers kept in blocks and lists stay valid
        // as this vector grows.
        m_compiled.push_back(std::make_unique<CompiledBand>());
        CompiledBand* cb = m_compiled.back().get();
        cb->band = &band;
        cb->data = dataIndex(band.dataName.isEmpty() ? defaultData : band.dataName);
        for (const ReportObject& o : band.objects)
            cb->objects.append({&o, parseReportTemplate(o.text)});
        if (band.kind == BandKind::GroupHeader && !band.groupField.trimmed().isEmpty()) {
            // The group may be written with or without brackets: "[NOME]" and "NOME" give the same
            // expression.
            QString g = band.groupField.trimmed();
            if (g.startsWith(QLatin1Char('[')) && g.endsWith(QLatin1Char(']')))
                g = g.mid(1, g.size() - 2);
            cb->group = std::shared_ptr<ReportExpr>(parseReportExpression(g));
        }
        return cb;
    }

    // Headers belong to the next detail band, footers to the one before.
    void compile()
    {
        // Headings wait here until their detail comes, because they take its data name when they
        // have none themselves. Those with no detail after them are not printed.
        QVector<const ReportBand*> pendingHeaders;
        Block* block = nullptr;
        for (const ReportBand& band : m_layout.bands) {
            switch (band.kind) {
            case BandKind::ReportTitle:
                m_titles.append(compileBand(band, {}));
                break;
            case BandKind::PageHeader:
                m_pageHeaders.append(compileBand(band, {}));
                break;
            case BandKind::ColumnHeader:
                m_columnHeaders.append(compileBand(band, {}));
                break;
            case BandKind::PageFooter:
                m_pageFooters.append(compileBand(band, {}));
                break;
            case BandKind::Summary:
                m_summaries.append(compileBand(band, {}));
                break;
            case BandKind::DetailHeader:
            case BandKind::GroupHeader:
                pendingHeaders.append(&band);
                break;
            case BandKind::Detail: {
                m_blocks.append(Block());
                // Taken again after each append, which may move the blocks in memory.
                block = &m_blocks.last();
                block->detail = compileBand(band, {});
                for (const ReportBand* h : pendingHeaders) {
                    CompiledBand* cb = compileBand(*h, band.dataName);
                    (h->kind == BandKind::GroupHeader ? block->groupHeaders : block->headers).append(cb);
                }
                pendingHeaders.clear();
                break;
            }
            case BandKind::GroupFooter:
            case BandKind::DetailFooter:
                // A footing before the first detail has no block to belong to and is left out.
                if (block) {
                    CompiledBand* cb = compileBand(band, block->detail->band->dataName);
                    (band.kind == BandKind::GroupFooter ? block->groupFooters : block->footers).append(cb);
                }
                break;
            }
        }
    }

    // Finds what a name stands for and stores it in the expression, so that the search is made
    // once and not for each row. A qualified name looks only in its data source. An unqualified
    // one is tried as a built-in name, then as a report variable, then as a field of the band's
    // own source, then as a field of the others. A field called PAGE is thus reached only through
    // its data name.
    void resolve(const ReportExpr& e, const CompiledBand& cb)
    {
        // Set before the search, so that an unknown name is not looked up again each time; eval()
        // gives an empty value for it.
        e.resolved = true;
        if (!e.text.isEmpty()) {
            e.data = dataIndex(e.text);
            if (e.data >= 0 && m_data[e.data].source)
                e.field = m_data[e.data].source->fieldIndex(e.name);
            return;
        }
        const QString upper = e.name.toUpper();
        for (int i = 0; i < VarUser; ++i) {
            if (upper == QLatin1String(builtinNames[i])) {
                e.variable = i;
                if (i == VarTotalPages)
                    m_usesTotalPages = true;
                return;
            }
        }
        if (m_varIndex.contains(upper)) {
            e.variable = VarUser + m_varIndex.value(upper);
            return;
        }
        auto fieldIn = [&](int d) {
            if (d < 0 || !m_data[d].source)
                return false;
            const int f = m_data[d].source->fieldIndex(e.name);
            if (f < 0)
                return false;
            e.data = d;
            e.field = f;
            return true;
        };
        if (fieldIn(cb.data))
            return;
        // Elsewhere, the first data source that has the field and a row to read it from.
        for (size_t d = 0; d < m_data.size(); ++d)
            if (m_data[d].rows > 0 && fieldIn(int(d)))
                return;
        // Still binds a field found only in sources without rows, which lets evalText() print its
        // figure as 0.
        for (size_t d = 0; d < m_data.size(); ++d)
            if (fieldIn(int(d)))
                return;
    }

    QVariant variable(int v) const
    {
        switch (v) {
        case VarPage:
            // The page is appended before its bands are rendered, so the count is the number of
            // the page being filled, from 1.
            return m_doc.pages.size();
        case VarTotalPages:
            return kTotalPagesMark;
        case VarDate:
            return m_now.date();
        case VarTime:
            return m_now.time().toString(QStringLiteral("HH:mm"));
        case VarLine:
            // The row's number within its block, from 1. It runs on across groups and starts again
            // with the next block's rows.
            return m_line;
        default:
            return m_varValues.value(v - VarUser);
        }
    }

    // The data source a sum walks: that of its first field, else the band's.
    int sumData(const ReportExpr& e, const CompiledBand& cb)
    {
        if (e.type == ReportExpr::Name) {
            if (!e.resolved)
                resolve(e, cb);
            return e.data;
        }
        for (const ReportExpr* child : {e.a.get(), e.b.get(), e.c.get()}) {
            if (child) {
                // The search goes depth first and the first field found decides: SUM(A * B) walks
                // the source of A, and if B belongs to another source it is read from that
                // source's current row throughout.
                const int d = sumData(*child, cb);
                if (d >= 0)
                    return d;
            }
        }
        return -1;
    }

    // Evaluates the expression for each row in the source's scope. That scope is narrowed to a
    // group only while closeGroups() prints its footers; in a group header or a detail the sum
    // covers all rows, and is not a running total.
    QVariant sum(const ReportExpr& e, const CompiledBand& cb)
    {
        int d = sumData(*e.a, cb);
        if (d < 0)
            d = cb.data;
        if (d < 0)
            return 0.0;
        DataState& ds = m_data[d];
        const int saved = ds.current;
        Currency total; // exact, as money is summed everywhere else
        for (int r = ds.scopeFrom; r < ds.scopeTo; ++r) {
            ds.current = r;
            const double v = toNumber(eval(*e.a, cb));
            // Infinite and undefined values are left out, since one of them would spoil the whole
            // total.
            if (std::isfinite(v))
                total += Currency::fromDouble(v);
        }
        // The other fields of the band go on reading the row they were on, and a sum nested in
        // another leaves the outer loop's row in place.
        ds.current = saved;
        return total.toDouble();
    }

    // Computes an expression for the current rows. Missing names give an empty value, which counts
    // as 0 in arithmetic. The names it meets are resolved on first use with the band given here.
    QVariant eval(const ReportExpr& e, const CompiledBand& cb)
    {
        switch (e.type) {
        case ReportExpr::Number:
            return e.number;
        case ReportExpr::String:
            return e.text;
        case ReportExpr::Name: {
            if (!e.resolved)
                resolve(e, cb);
            if (e.variable >= 0)
                return variable(e.variable);
            if (e.data < 0 || e.field < 0)
                return {};
            // Each source is read at its own current row: the first before its block is printed,
            // the last after it.
            const DataState& ds = m_data[e.data];
            return ds.source->value(ds.current, e.field);
        }
        case ReportExpr::Sum:
            return sum(e, cb);
        case ReportExpr::Negate:
            return -toNumber(eval(*e.a, cb));
        case ReportExpr::If:
            // Only the chosen branch is evaluated.
            return truth(eval(*e.a, cb)) ? eval(*e.b, cb) : eval(*e.c, cb);
        default:
            break;
        }
        // The types handled below all have two operands.
        const QVariant a = eval(*e.a, cb);
        const QVariant b = eval(*e.b, cb);
        // A plus with a text on either side joins the two as printed; only otherwise does it add
        // numbers.
        if (e.type == ReportExpr::Add &&
            (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
            return reportFormatValue(a) + reportFormatValue(b);
        // Relies on the comparisons standing last in the list of expression types, from Equal on.
        if (e.type >= ReportExpr::Equal)
            return compare(e.type, a, b);
        const double x = toNumber(a);
        const double y = toNumber(b);
        switch (e.type) {
        case ReportExpr::Add:
            return x + y;
        case ReportExpr::Subtract:
            return x - y;
        case ReportExpr::Multiply:
            return x * y;
        case ReportExpr::Divide:
            // Dividing by zero gives an empty value and not infinity, so a ratio without a base
            // does not print a figure of its own.
            return y == 0 ? QVariant() : QVariant(x / y);
        default:
            return {};
        }
    }

    QString evalText(const CompiledObject& co, const CompiledBand& cb)
    {
        if (co.text.isLiteral())
            return co.text.parts.isEmpty() ? QString() : co.text.parts[0].literal;
        // Each expression is formatted with the object's format, while the literal text between
        // them is copied as it is.
        QString out;
        for (const ReportTemplate::Part& p : co.text.parts) {
            if (!p.expr) {
                out += p.literal;
                continue;
            }
            QVariant v = eval(*p.expr, cb);
            // A figure of a data name without rows, in its heading or footing: the block holds nothing, and the
            // figure is 0 as the block's sums are.
            if (!v.isValid() && p.expr->type == ReportExpr::Name && p.expr->variable < 0 && p.expr->data >= 0 &&
                m_data[p.expr->data].rows == 0 && reportIsNumberFormat(co.object->format))
                v = 0.0;
            out += reportFormatValue(v, co.object->format);
        }
        return out;
    }

    // Fonts are cached by family, size and style bits (bold 1, italic 2, underline 4: bold and
    // underlined is 5). Use the reference at once, because a later insertion may move the cache's
    // entries.
    const QFont& qfont(const ReportFont& f)
    {
        const QString key = f.family + QLatin1Char('|') + QString::number(f.pointSize) + QLatin1Char('|') +
                            QString::number(int(f.bold) | int(f.italic) << 1 | int(f.underline) << 2);
        auto it = m_fonts.find(key);
        if (it == m_fonts.end())
            it = m_fonts.insert(key, reportQFont(f));
        return *it;
    }

    // The height a stretching text needs, in mm, or 0 when one line is enough; render() takes the
    // larger of this and the object's own height.
    double textHeight(const ReportObject& o, const QString& text)
    {
        const QFontMetricsF fm(qfont(o.font), &m_measureDevice);
        const double width = (o.rect.width() - 2 * kTextPadding) * kMeasureDpi / 25.4;
        const int flags = int(o.alignment & Qt::AlignHorizontal_Mask) | Qt::TextWordWrap;
        const QRectF r = fm.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e7), flags, text);
        // A single line keeps the height it was given, even if the font's line spacing is a little taller.
        if (r.height() <= fm.height() * 1.01)
            return 0;
        // The extra 0.5 mm is the same that breakText() takes off its room, so a text given this
        // height is not cut for lack of that margin.
        return r.height() * 25.4 / kMeasureDpi + 0.5;
    }

    const QFont& qfont(const ReportFont& f, double pointSize)
    {
        ReportFont sized = f;
        sized.pointSize = pointSize;
        return qfont(sized);
    }

    // Whether the text fits the object's box in that size: no wider than the box, and a text of several lines
    // no taller (a single line keeps the height it was given, as in textHeight).
    bool fitsAt(const ReportObject& o, const QString& text, double pointSize, bool wrap)
    {
        const QFontMetricsF fm(qfont(o.font, pointSize), &m_measureDevice);
        const double width = (o.rect.width() - 2 * kTextPadding) * kMeasureDpi / 25.4;
        // Only the width counts for a single line; its height is not compared with the box.
        if (!wrap && !text.contains(QLatin1Char('\n')))
            return fm.horizontalAdvance(text) <= width;
        const int flags = int(o.alignment & Qt::AlignHorizontal_Mask) | (wrap ? int(Qt::TextWordWrap) : 0);
        const QRectF r = fm.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e7), flags, text);
        // Word wrap does not break inside a word, so one word wider than the box shows up here as
        // too great a width and leads to a smaller size.
        return r.width() <= width &&
               (r.height() <= fm.height() * 1.01 || r.height() <= o.rect.height() * kMeasureDpi / 25.4);
    }

    // A one-line text well inside its box by the widths of its letters alone (kerning moves them by far less
    // than the margin kept), so that most texts of a long listing are never measured whole.
    bool surelyFits(const ReportObject& o, const QString& text)
    {
        // The widths of the first 256 characters are measured once per object and looked up by
        // address, which holds because the layout does not change during the run.
        auto it = m_advances.find(&o);
        if (it == m_advances.end()) {
            const QFontMetricsF fm(qfont(o.font), &m_measureDevice);
            std::array<double, 256> widths;
            for (int c = 0; c < 256; ++c)
                widths[c] = fm.horizontalAdvance(QChar(c));
            it = m_advances.insert(&o, widths);
        }
        // Three per cent is kept free for kerning. A box 40 mm wide has 39 mm inside, about 1105
        // dots, of which some 1072 may be used.
        const double room = 0.97 * (o.rect.width() - 2 * kTextPadding) * kMeasureDpi / 25.4;
        double width = 0;
        for (const QChar c : text) {
            // Characters outside the table and line breaks are left to the full measurement in
            // fitsAt(); false here means "not known", not "too long".
            if (c.unicode() > 0xFF || c == QLatin1Char('\n'))
                return false;
            width += (*it)[c.unicode()];
        }
        return width <= room;
    }

    // A text that does not fit its box is printed smaller, on one line or wrapped over the box's height,
    // never cut through a letter; what does not fit even in the smallest size ends at the last whole line.
    Fit fit(const ReportObject& o, const QString& text)
    {
        const double own = o.font.pointSize > 0 ? o.font.pointSize : 10;
        if (text.isEmpty() || (!o.wordWrap && surelyFits(o, text)) || fitsAt(o, text, own, o.wordWrap))
            return {own, o.wordWrap, text};
        const double smallest = qMin(own, kSmallestFitSize);
        // At each size one line is tried before wrapping, so a 10 point text goes through 9.5 on
        // one line, 9.5 wrapped, 9 on one line and so on. The small tolerance keeps rounding from
        // dropping the last step. A font already at or under the smallest size skips the loop.
        for (double size = own - 0.5; size >= smallest - 1e-9; size -= 0.5) {
            if (!o.wordWrap && fitsAt(o, text, size, false))
                return {size, false, text};
            if (fitsAt(o, text, size, true))
                return {size, true, text};
        }
        ReportFont font = o.font;
        font.pointSize = smallest;
        const double line = QFontMetricsF(qfont(font), &m_measureDevice).height() * 25.4 / kMeasureDpi;
        // Leaves room for at least one line even in a very low box; the 0.5 added makes up for
        // what breakText() takes off. The rest of the text is dropped.
        return {smallest, true, breakText(o, text, qMax(o.rect.height(), line) + 0.5, font).first};
    }

    // Evaluates and measures a band without printing it or moving the cursor, so it can also be
    // called just to learn a height. The result holds for the current page and rows only.
    RenderedBand render(const CompiledBand& cb)
    {
        RenderedBand rb;
        rb.height = cb.band->height;
        rb.texts.reserve(cb.objects.size());
        rb.heights.reserve(cb.objects.size());
        for (const CompiledObject& co : cb.objects) {
            const ReportObject& o = *co.object;
            QString text;
            if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Picture)
                text = evalText(co, cb);
            double h = o.rect.height();
            Fit f{o.font.pointSize, o.wordWrap, QString()};
            // A stretching text makes its box taller and keeps its size; others keep the box and
            // make the text smaller.
            if (o.kind == ObjectKind::Text && o.stretch && !text.isEmpty()) {
                h = qMax(h, textHeight(o, text));
            } else if (o.kind == ObjectKind::Text) {
                f = fit(o, text);
                text = f.text;
            }
            rb.texts.append(text);
            rb.heights.append(h);
            rb.tops.append(o.rect.top());
            rb.hidden.append(false);
            rb.sizes.append(f.size);
            rb.wraps.append(f.wrap);
            // The band grows to its lowest object: at height 5, a text at 2 that needs 9 mm makes
            // it 11. Lines do not count, so they never make a band taller.
            if (o.kind != ObjectKind::Line)
                rb.height = qMax(rb.height, o.rect.top() + h);
        }
        return rb;
    }

    const QImage& image(const QString& path)
    {
        auto it = m_images.find(path);
        if (it == m_images.end()) {
            QImage img;
            if (!path.trimmed().isEmpty()) {
                QImageReader reader(path);
                img = reader.read();
            }
            // A file that could not be read is stored as an empty image, so it is tried only once
            // per run.
            it = m_images.insert(path, img);
        }
        return *it;
    }

    // Adds the band's objects to the last page, with the band's top at y mm from the page's top.
    // Leaving the switch by continue skips the object altogether.
    void emitBand(const CompiledBand& cb, const RenderedBand& rb, double y)
    {
        ReportPage& page = m_doc.pages.last();
        const double x = m_layout.page.marginLeft;
        for (int i = 0; i < cb.objects.size(); ++i) {
            const ReportObject& o = *cb.objects[i].object;
            if (rb.hidden[i])
                continue;
            PageItem item;
            item.band = cb.band->kind;
            item.rect = o.rect.translated(x, y);
            // The top comes from the rendered band, since split() moves the rest of a text to the
            // top of its new band.
            item.rect.moveTop(y + rb.tops[i]);
            item.lineWidth = o.lineWidth;
            switch (o.kind) {
            case ObjectKind::Text:
                // An empty text is still needed when it has a frame to draw.
                if (rb.texts[i].isEmpty() && o.frame == FrameNone)
                    continue;
                item.kind = PageItem::Text;
                item.rect.setHeight(rb.heights[i]);
                item.text = rb.texts[i];
                item.font = o.font;
                item.font.pointSize = rb.sizes[i];
                item.alignment = o.alignment;
                item.wordWrap = o.wordWrap || o.stretch || rb.wraps[i];
                item.frame = o.frame;
                break;
            case ObjectKind::Picture: {
                const QImage& img = image(rb.texts[i]);
                if (img.isNull())
                    continue; // a missing picture prints nothing and says nothing
                item.kind = PageItem::Picture;
                item.image = img;
                item.source = rb.texts[i];
                item.keepAspect = o.keepAspect;
                break;
            }
            case ObjectKind::Line:
                item.kind = PageItem::Line;
                break;
            case ObjectKind::Rect:
                item.kind = PageItem::Rect;
                break;
            }
            page.items.append(item);
        }
    }

    // For the bands that newPage() itself prints. They are placed without asking whether they fit,
    // because place() could call newPage() again from within it.
    void placeFixed(const CompiledBand& cb)
    {
        const RenderedBand rb = render(cb);
        emitBand(cb, rb, m_y);
        m_y += rb.height;
    }

    // The tolerance absorbs the rounding of many added heights, so a band that ends exactly at the
    // limit stays on its page.
    bool fits(const RenderedBand& rb) const { return m_y + rb.height <= m_limit + 1e-6; }

    // The text that fits in `room` mm of the object's width (in its own font, or the one given), and the rest
    // of it.
    std::pair<QString, QString> breakText(const ReportObject& o, const QString& text, double room)
    {
        return breakText(o, text, room, o.font);
    }

    std::pair<QString, QString> breakText(const ReportObject& o, const QString& text, double room,
                                          const ReportFont& font)
    {
        QString laid = text;
        // The layout breaks lines at this separator and not at a newline. One character replaces
        // one, so positions in the laid out text also hold for the original.
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(laid, qfont(font), &m_measureDevice);
        QTextOption option(o.alignment & Qt::AlignHorizontal_Mask);
        // Here a word too long for the line is broken, so that a text without spaces can still be
        // divided.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const double width = qMax(1.0, (o.rect.width() - 2 * kTextPadding) * kMeasureDpi / 25.4);
        const double roomPx = (room - 0.5) * kMeasureDpi / 25.4;
        double y = 0;
        int cut = -1;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (y + line.height() > roomPx) {
                // The first line that does not fit starts the rest. If that is the very first line
                // the head is empty, and split() leaves the text whole.
                cut = line.textStart();
                break;
            }
            y += line.height();
        }
        layout.endLayout();
        if (cut < 0)
            return {text, QString()};
        QString head = text.left(cut);
        while (!head.isEmpty() && head.back().isSpace())
            head.chop(1);
        return {head, text.mid(cut)};
    }

    // Cuts a band taller than the room left at its stretching texts: `rb` keeps what fits, the result
    // holds the rest of those texts at the top of a band of its own. False when nothing could be cut.
    bool split(const CompiledBand& cb, RenderedBand& rb, RenderedBand& rest)
    {
        const double room = m_limit - m_y;
        rest = rb;
        bool cutAny = false;
        for (int i = 0; i < cb.objects.size(); ++i) {
            const ReportObject& o = *cb.objects[i].object;
            // Everything is hidden in the rest unless a cut below brings it back, so frames,
            // pictures and short texts are not printed twice.
            rest.hidden[i] = true;
            if (rb.hidden[i] || o.kind != ObjectKind::Text || !o.stretch || rb.tops[i] + rb.heights[i] <= room)
                continue;
            const auto [head, tail] = breakText(o, rb.texts[i], room - rb.tops[i]);
            // A cut needs something on both sides. As the head is never empty, each pass shortens
            // the text and the loop in place() comes to an end.
            if (head.isEmpty() || tail.isEmpty())
                continue;
            rb.texts[i] = head;
            // The part kept fills the page: with 9 mm left and the text 2 mm down the band, its
            // box becomes 7 mm high.
            rb.heights[i] = room - rb.tops[i];
            rest.hidden[i] = false;
            rest.texts[i] = tail;
            rest.tops[i] = 0;
            rest.heights[i] = qMax(o.rect.height(), textHeight(o, tail));
            cutAny = true;
        }
        if (!cutAny)
            return false;
        rb.height = room;
        rest.height = 0;
        for (int i = 0; i < cb.objects.size(); ++i)
            if (!rest.hidden[i])
                rest.height = qMax(rest.height, rest.tops[i] + rest.heights[i]);
        return true;
    }

    // A band that does not fit in what is left of the page goes to the next one; one taller than a page
    // goes on over as many pages as its stretching texts need.
    // `keep` is the height of what must follow on the same page (a heading keeps its first row with it).
    void place(const CompiledBand& cb, double keep = 0)
    {
        RenderedBand rb = render(cb);
        // With the limit at 279, a heading of 6 mm at 270 that must keep 5 mm with it would need
        // 281 and moves on. The second test holds the band back when nothing is above it on the
        // page, where a new page would offer no more room.
        if (m_y + rb.height + keep > m_limit + 1e-6 && m_y > m_bodyTop + 1e-6) {
            newPage();
            // Rendered again because its texts may name the page, which has just changed.
            rb = render(cb);
        }
        RenderedBand rest;
        // When nothing can be cut the loop stops, and the band is printed as it stands.
        while (!fits(rb) && split(cb, rb, rest)) {
            emitBand(cb, rb, m_y);
            newPage();
            rb = rest;
        }
        emitBand(cb, rb, m_y);
        m_y += rb.height;
    }

    void newPage()
    {
        // Comes before the append, so that the footers still belong to the old page and show its
        // number.
        if (!m_doc.pages.isEmpty())
            finishPage();
        m_doc.pages.append(ReportPage());
        m_y = m_layout.page.marginTop;
        for (CompiledBand* b : m_pageHeaders)
            placeFixed(*b);
        if (m_doc.pages.size() == 1)
            for (CompiledBand* b : m_titles)
                placeFixed(*b);
        for (CompiledBand* b : m_columnHeaders)
            placeFixed(*b);
        // Marks the empty page for place(): a cursor still here means that no body band has been
        // printed yet.
        m_bodyTop = m_y;
    }

    // Prints the footers from the body's limit downwards, in the space run() set aside, without
    // touching the cursor.
    void finishPage()
    {
        double y = m_limit;
        for (CompiledBand* b : m_pageFooters) {
            const RenderedBand rb = render(*b);
            emitBand(*b, rb, y);
            y += rb.height;
        }
    }

    QVariant groupValue(const CompiledBand& g)
    {
        return g.group ? eval(*g.group, g) : QVariant();
    }

    // Prints the footers of the groups from the innermost down to level `from`, each summing its own rows.
    void closeGroups(DataState& ds, int from, int end, const QVector<int>& starts, const Block& b)
    {
        const int n = b.groupHeaders.size();
        const int saved = ds.current;
        ds.current = end - 1;
        for (int level = n - 1; level >= from; --level) {
            // Footers are counted from the innermost group, so if there are fewer of them than
            // headers, the outer groups go without.
            const int footer = n - 1 - level;
            if (footer >= b.groupFooters.size())
                continue;
            ds.scopeFrom = starts[level];
            ds.scopeTo = end;
            place(*b.groupFooters[footer]);
        }
        // Back to all rows, which is what sums outside a group's foot add up.
        ds.scopeFrom = 0;
        ds.scopeTo = ds.rows;
        ds.current = saved;
    }

    // The height the headings from `from` on and the current row need together, so that a heading never
    // stays alone at the foot of a page.
    double keepHeight(const QVector<CompiledBand*>& headings, int from, const Block& b, bool hasRow)
    {
        double h = 0;
        for (int i = from; i < headings.size(); ++i)
            h += render(*headings[i]).height;
        return h + (hasRow ? render(*b.detail).height : 0);
    }

    // Prints the block's headers, its rows with their groups, and its footers. Without rows, or
    // without a known data source, the headers and footers are still printed. The first row is
    // made current beforehand because the headers may show its fields.
    void runBlock(const Block& b)
    {
        const int d = b.detail->data;
        const bool rows = d >= 0 && m_data[d].rows > 0;
        if (rows)
            m_data[d].current = 0;
        for (int i = 0; i < b.headers.size(); ++i)
            place(*b.headers[i],
                  keepHeight(b.headers, i + 1, b, false) + (rows ? keepHeight(b.groupHeaders, 0, b, true) : 0));
        if (rows) {
            DataState& ds = m_data[d];
            const int n = b.groupHeaders.size();
            QVector<QVariant> previous(n);
            QVector<QVariant> values(n);
            QVector<int> starts(n, 0);
            for (int r = 0; r < ds.rows; ++r) {
                ds.current = r;
                // The outermost level whose value changed, with n for none. The first row opens
                // all levels.
                int changed = r == 0 ? 0 : n;
                for (int i = 0; i < n; ++i) {
                    // The value is taken for the inner levels too, even after a change is found,
                    // since they are reopened below and must remember it.
                    values[i] = groupValue(*b.groupHeaders[i]);
                    if (changed == n && values[i] != previous[i])
                        changed = i;
                }
                if (r > 0 && changed < n)
                    closeGroups(ds, changed, r, starts, b);
                // A change reopens that level and all within it: when the client changes, the
                // month inside it starts anew even if its value is the same.
                for (int i = changed; i < n; ++i) {
                    previous[i] = values[i];
                    starts[i] = r;
                    place(*b.groupHeaders[i], keepHeight(b.groupHeaders, i + 1, b, true));
                }
                m_line = r + 1;
                place(*b.detail);
            }
            // The last groups have no next row to close them.
            closeGroups(ds, 0, ds.rows, starts, b);
            ds.current = ds.rows - 1;
        }
        for (CompiledBand* f : b.footers)
            place(*f);
    }

    // Runs after layout, so putting in the number changes neither line breaks nor the count of
    // pages.
    void fillTotalPages()
    {
        const QString total = QString::number(m_doc.pages.size());
        for (ReportPage& page : m_doc.pages)
            for (PageItem& item : page.items)
                if (item.kind == PageItem::Text && item.text.contains(kTotalPagesMark))
                    item.text.replace(kTotalPagesMark, total);
    }

    const ReportLayout& m_layout;
    QDateTime m_now;
    std::vector<DataState> m_data;
    // Variable names in upper case, each with its position in m_varValues.
    QHash<QString, int> m_varIndex;
    QVector<QVariant> m_varValues;
    QImage m_measureDevice;
    QHash<QString, QFont> m_fonts;
    QHash<const ReportObject*, std::array<double, 256>> m_advances; // each text's letter widths in its own font
    QHash<QString, QImage> m_images;

    std::vector<std::unique_ptr<CompiledBand>> m_compiled;
    QVector<CompiledBand*> m_titles, m_pageHeaders, m_columnHeaders, m_pageFooters, m_summaries;
    QVector<Block> m_blocks;

    ReportDocument m_doc;
    // The cursor: where the next band starts, in mm from the top of the page.
    double m_y = 0;
    double m_bodyTop = 0;
    double m_limit = 0;
    int m_line = 0;
    bool m_usesTotalPages = false;
};

} // namespace

// Names are matched without regard to case. Setting one again replaces its source but keeps its
// first place in the order, in which fields without a data name are searched.
void Report::setData(const QString& name, std::shared_ptr<const ReportDataSource> source)
{
    if (!m_data.contains(name.toUpper()))
        m_dataNames.append(name);
    m_data.insert(name.toUpper(), std::move(source));
}

void Report::setData(const QString& name, const QVector<QVariantMap>& rows)
{
    setData(name, std::make_shared<MapDataSource>(rows));
}

// Null for an unknown name. The pointer is borrowed: the report keeps its share of the source
// until the name is set again.
const ReportDataSource* Report::data(const QString& name) const
{
    return m_data.value(name.toUpper()).get();
}

// Stored in upper case because the engine looks names up that way; a later value replaces the
// earlier one.
void Report::setVariable(const QString& name, const QVariant& value)
{
    m_variables.insert(name.toUpper(), value);
}

// Each call uses a new engine and leaves the report as it was, so it can be run again after its
// data or variables change.
ReportDocument Report::run() const
{
    return Engine(m_layout, m_dataNames, m_data, m_variables, m_now).run();
}

void Report::preview(const QString& title, QWidget* parent) const
{
    showReportPreview(run(), title, parent);
}

// Lays the report out anew, apart from any preview; without a fixed time set, the two may show
// different times.
bool Report::writePdf(const QString& path, QString* error) const
{
    return writeReportPdf(run(), path, error);
}
