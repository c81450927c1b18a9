/*
 * Builds a tabular report from a short description. The caller registers columns, groups and lines
 * of totals; report() turns them into a layout of bands measured in millimetres and binds it to
 * the rows and variables. A column gets its horizontal position when it is added, from the widths
 * before it. Lines of totals find their place later by looking a column up, so the names used
 * there must match a column's field or title. The methods that build the layout are const and
 * leave the description as it was, and run() puts a check for empty data in front of them.
 */
#include "platform/report/ListingReport.h"

#include "platform/report/ReportFormat.h"

#include <algorithm>

namespace {

const QString kMoney = QStringLiteral("#,0.00");
const QString kCurrency = QStringLiteral("R$ #,0.00");

// Heights in mm and sizes in points of the listing's parts.
constexpr double kTitleHeight = 8;
constexpr double kHeadLineHeight = 6;
constexpr double kStampWidth = 45;
constexpr double kStampLineHeight = 5;
constexpr double kColumnHeadHeight = 7;
constexpr double kRowHeight = 5;
constexpr double kTotalsLineHeight = 6;
constexpr double kRuleWidth = 0.3;
constexpr double kTitleSize = 14;
constexpr double kHeadLineSize = 10;
constexpr double kStampSize = 8;
constexpr double kColumnHeadSize = 9;
constexpr double kRowSize = 8;
constexpr double kTotalsSize = 9;

bool isTemplate(const QString& value)
{
    // One bracket anywhere is enough: "CREDITO" is a field name, "Nr. [CREDITO]" a text with an
    // expression.
    return value.contains(QLatin1Char('['));
}

} // namespace

ListingColumn& ListingColumn::format(const QString& f)
{
    m_format = f;
    return *this;
}

ListingColumn& ListingColumn::align(Qt::Alignment a)
{
    // Vertical flags are dropped: Qt::AlignRight | Qt::AlignTop is kept as Qt::AlignRight.
    m_align = a & Qt::AlignHorizontal_Mask;
    return *this;
}

ListingColumn& ListingColumn::money()
{
    return number(kMoney);
}

ListingColumn& ListingColumn::currency()
{
    return number(kCurrency);
}

ListingColumn& ListingColumn::number(const QString& f)
{
    // Overwrites both format and alignment, so an align() or format() meant to differ has to come
    // later in the chain.
    return format(f).align(Qt::AlignRight);
}

ListingTotals& ListingTotals::label(const QString& text)
{
    // The flags are label and leftOfValues. The column stays empty because addTotals() works out
    // the place from the line's values.
    m_cells.push_back({QString(), text, QString(), true, true});
    return *this;
}

ListingTotals& ListingTotals::label(const QString& text, const QString& column)
{
    m_cells.push_back({column, text, QString(), true, false});
    return *this;
}

ListingTotals& ListingTotals::sum(const QString& column, const QString& format)
{
    m_cells.push_back({column, QString(), format, false, false}); // an empty text: the column's sum
    return *this;
}

ListingTotals& ListingTotals::value(const QString& column, const QString& expression, const QString& format)
{
    // An empty expression would print the column's sum, since addTotals() tells the two apart by
    // the text alone.
    m_cells.push_back({column, expression, format, false, false});
    return *this;
}

ListingReport::ListingReport(const QString& dataName, ListingHead head) : m_data(dataName), m_headOn(head)
{
    // Band 0 has to exist from the start: head() hands out a builder on it, and addHead() reads
    // its objects even when nothing was added.
    m_headExtras.band(BandKind::PageHeader, 0);
}

double ListingReport::width() const
{
    // A4 portrait with 10 mm margins gives 210 - 10 - 10 = 190.
    return m_page.sizeMm().width() - m_page.marginLeft - m_page.marginRight;
}

void ListingReport::setPeriod(const QDate& from, const QDate& to, const QString& prefix)
{
    // arg() runs on the pattern before the prefix is joined to it, so a percent sign in the prefix
    // stays as typed.
    addHeadLine(prefix + QStringLiteral("%1 até %2").arg(reportFormatValue(from), reportFormatValue(to)));
}

ListingColumn& ListingReport::column(const QString& title, const QString& value, double width)
{
    m_columns.emplace_back();
    // A deque leaves its elements in place when it grows at the end, so the returned reference
    // stays valid while more columns are added.
    ListingColumn& c = m_columns.back();
    c.m_title = title;
    c.m_value = value;
    // Widths of 18, 86 and 24 give starts of 0, 18 and 104.
    c.m_x = m_nextX;
    c.m_width = width;
    m_nextX += width;
    return c;
}

BandBuilder ListingReport::groupHeader(const QString& expression, double height, bool columnHeads)
{
    BandBuilder b = m_groups.groupHeader(expression, height);
    // The band is remembered by index, because the list of bands may move its elements as groups
    // are added.
    m_groupList.push_back({int(m_groups.bands.size()) - 1, columnHeads, {}});
    return b;
}

ListingTotals& ListingReport::groupFooter()
{
    // back() on an empty deque is undefined, so a group must be added before its foot.
    Q_ASSERT(!m_groupList.empty());
    m_groupList.back().footer.emplace_back();
    return m_groupList.back().footer.back();
}

ListingTotals& ListingReport::summary()
{
    m_summary.emplace_back();
    return m_summary.back();
}

const ListingColumn* ListingReport::findColumn(const QString& name) const
{
    // The fields of all columns are tried before the titles, so a title cannot hide a later column
    // whose field has that name. With duplicates the leftmost column wins.
    for (const ListingColumn& c : m_columns)
        if (c.m_value.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    for (const ListingColumn& c : m_columns)
        if (c.m_title.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString ListingReport::rowExpression(const ListingColumn& c) const
{
    // CREDITO over the data CAIXA becomes CAIXA.CREDITO. The engine looks a qualified name up in
    // that source alone, so a variable of the same name cannot take its place.
    if (!isTemplate(c.m_value))
        return m_data + QLatin1Char('.') + c.m_value;
    QString e = c.m_value.trimmed();
    if (e.startsWith(QLatin1Char('[')) && e.endsWith(QLatin1Char(']')))
        e = e.mid(1, e.size() - 2);
    return e;
}

double ListingReport::headHeight() const
{
    const int stampLines = int(bool(m_stamp & StampDate)) + bool(m_stamp & StampTime) + bool(m_stamp & StampPage);
    const double left = (m_title.isEmpty() ? 0 : kTitleHeight) + kHeadLineHeight * m_headLines.size();
    // A title and one line need 8 + 6 = 14 mm, three stamps 15, so the head is 15 + 2 = 17 mm
    // high. The extra 2 mm leave room for the rule.
    return std::max(left, kStampLineHeight * stampLines) + 2;
}

void ListingReport::addHead(ReportLayout& layout, bool rule) const
{
    const double w = width();
    BandBuilder b =
        layout.band(m_headOn == ListingHead::FirstPage ? BandKind::ReportTitle : BandKind::PageHeader, headHeight());
    double y = 0;
    if (!m_title.isEmpty()) {
        // Centred on the page, clear of the date block at the right.
        b.text(kStampWidth, 0, w - 2 * kStampWidth, kTitleHeight, m_title)
            .size(kTitleSize)
            .bold()
            .align(Qt::AlignHCenter);
        y = kTitleHeight;
    }
    for (const QString& line : m_headLines) {
        b.text(0, y, w - kStampWidth - 5, kHeadLineHeight, line).size(kHeadLineSize);
        y += kHeadLineHeight;
    }
    const struct
    {
        ListingStamp part;
        const char* text;
    } stamps[] = {{StampDate, "Data : [DATE]"}, {StampTime, "Hora : [TIME]"}, {StampPage, "Pagina : [PAGE]"}};
    double ys = 0;
    for (const auto& s : stamps) {
        if (!(m_stamp & s.part))
            continue;
        b.text(w - kStampWidth, ys, kStampWidth, kStampLineHeight, QString::fromLatin1(s.text))
            .size(kStampSize)
            .align(Qt::AlignRight);
        // Moves on after a printed stamp only, so date and page without the time stand at 0 and 5
        // mm with no gap.
        ys += kStampLineHeight;
    }
    if (rule)
        b.line(0, b.band().height - 0.5, w, b.band().height - 0.5, kRuleWidth);
    // Only the objects are taken over, not the height of the extra band.
    b.band().objects += m_headExtras.bands[0].objects;
}

void ListingReport::addColumnHeads(BandBuilder& b, double y) const
{
    // y is the top of the heads within the band: 0 in a band of their own, the old height of a
    // group head when they go under it.
    for (const ListingColumn& c : m_columns)
        b.text(c.m_x, y, c.m_width, kColumnHeadHeight - 1, c.m_title).size(kColumnHeadSize).bold().align(c.m_align);
    b.line(0, y + kColumnHeadHeight - 0.5, width(), y + kColumnHeadHeight - 0.5, kRuleWidth);
}

void ListingReport::addDetail(ReportLayout& layout) const
{
    BandBuilder b = layout.band(BandKind::Detail, kRowHeight, m_data);
    for (const ListingColumn& c : m_columns) {
        const QString text = isTemplate(c.m_value) ? c.m_value : QLatin1Char('[') + rowExpression(c) + QLatin1Char(']');
        b.text(c.m_x, 0, c.m_width, kRowHeight, text).format(c.m_format).size(kRowSize).align(c.m_align);
    }
}

void ListingReport::addTotals(BandBuilder& b, const ListingTotals& line, double y) const
{
    // Where the values stand, so that the labels keep clear of them.
    QVector<double> valueStarts;
    // A value whose column is not found is left out here as well as below, so it does not shorten
    // a label.
    for (const ListingTotals::Cell& cell : line.m_cells)
        if (!cell.label)
            if (const ListingColumn* c = findColumn(cell.column))
                valueStarts.append(c->m_x);
    std::sort(valueStarts.begin(), valueStarts.end());
    const double firstValue = valueStarts.isEmpty() ? width() : valueStarts.first();

    for (const ListingTotals::Cell& cell : line.m_cells) {
        if (cell.label && cell.leftOfValues) {
            b.text(0, y, firstValue, kRowHeight, cell.text).size(kTotalsSize).bold().align(Qt::AlignRight);
            continue;
        }
        const ListingColumn* c = findColumn(cell.column);
        if (!c)
            continue;
        if (cell.label) {
            double end = width();
            for (double x : valueStarts) {
                if (x >= c->m_x) {
                    // With values at 18 and 104, a label at 18 shares its column with a value and
                    // gets that column's width. Without the value at 18 it would run up to 104.
                    // Comparing the doubles directly works because both come from the same m_x.
                    end = x > c->m_x ? x : c->m_x + c->m_width;
                    break;
                }
            }
            b.text(c->m_x, y, end - c->m_x, kRowHeight, cell.text).size(kTotalsSize).bold();
            continue;
        }
        // For CREDITO this gives "[SUM(CAIXA.CREDITO)]". The rows it adds up depend on the band
        // the line stands in.
        const QString text = cell.text.isEmpty() ? QStringLiteral("[SUM(%1)]").arg(rowExpression(*c)) : cell.text;
        b.text(c->m_x, y, c->m_width, kRowHeight, text)
            .format(cell.format.isEmpty() ? c->m_format : cell.format)
            .size(kTotalsSize)
            .bold()
            .align(Qt::AlignRight);
    }
}

Report ListingReport::report(std::shared_ptr<const ReportDataSource> rows) const
{
    ReportLayout layout;
    layout.page = m_page;
    const bool headsInGroups =
        std::any_of(m_groupList.begin(), m_groupList.end(), [](const Group& g) { return g.columnHeads; });
    // The rule is drawn here when no column header band follows to draw its own.
    addHead(layout, headsInGroups || m_columns.empty());
    if (!m_columns.empty() && !headsInGroups) {
        BandBuilder heads = layout.band(BandKind::ColumnHeader, kColumnHeadHeight);
        addColumnHeads(heads, 0);
    }
    for (const Group& g : m_groupList) {
        layout.bands.append(m_groups.bands[g.band]);
        if (g.columnHeads) {
            BandBuilder b(layout, layout.bands.size() - 1);
            // The heads go in at the old height before the band grows: a 6 mm group head gets them
            // at 6 and becomes 13 mm high. The band was copied, so m_groups is unchanged for
            // another call.
            addColumnHeads(b, b.band().height);
            b.band().height += kColumnHeadHeight;
        }
    }
    addDetail(layout);
    // The feet pair with the heads innermost first; a group without a foot keeps its place with an empty one.
    for (auto g = m_groupList.rbegin(); g != m_groupList.rend(); ++g) {
        BandBuilder b =
            layout.band(BandKind::GroupFooter, g->footer.empty() ? 0 : kTotalsLineHeight * g->footer.size() + 1);
        double y = 0.5;
        for (const ListingTotals& line : g->footer) {
            addTotals(b, line, y);
            y += kTotalsLineHeight;
        }
    }
    if (!m_summary.empty()) {
        BandBuilder b = layout.band(BandKind::Summary, 2 + kTotalsLineHeight * m_summary.size());
        b.line(0, 0.5, width(), 0.5, kRuleWidth);
        double y = 2;
        for (const ListingTotals& line : m_summary) {
            addTotals(b, line, y);
            y += kTotalsLineHeight;
        }
    }
    layout.bands += m_extras.bands;

    Report r(layout);
    r.setData(m_data, std::move(rows));
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        r.setVariable(it.key(), it.value());
    // Without a time of its own the report takes the current one when it runs.
    if (m_now.isValid())
        r.setNow(m_now);
    return r;
}

ReportDocument ListingReport::run(std::shared_ptr<const ReportDataSource> rows) const
{
    // The engine opens a page even without rows, so the empty document has to be returned before
    // it starts.
    if (!rows || rows->rowCount() == 0)
        return {};
    return report(std::move(rows)).run();
}

ReportDocument ListingReport::run(QSqlQuery& query) const
{
    return run(std::make_shared<SqlQueryDataSource>(query));
}
