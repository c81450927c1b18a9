#pragma once

#include "platform/report/Report.h"

#include <QDate>
#include <QSqlQuery>
#include <deque>
#include <memory>

// Where a listing prints its head (the title, the lines under it, the date, time and page at the right).
enum class ListingHead {
    FirstPage, // once, at the top of the first page (a report title band)
    EveryPage  // at the top of every page (a page header band)
};

// What the head prints at its right.
enum ListingStamp {
    StampNone = 0,
    StampDate = 1, // "Data : 07/03/2026"
    StampTime = 2, // "Hora : 14:05"
    StampPage = 4, // "Pagina : 1"
    StampAll = 7
};

// One column of a listing: its head and what each row prints in it, left-aligned unless told otherwise.
class ListingColumn
{
public:
    ListingColumn& format(const QString& f);
    ListingColumn& align(Qt::Alignment a);
    ListingColumn& money();    // "#,0.00", right-aligned
    ListingColumn& currency(); // "R$ #,0.00", right-aligned
    // Right-aligned; without a format as many decimals as the value has, with a decimal comma.
    ListingColumn& number(const QString& f = {});

private:
    friend class ListingReport;
    QString m_title;
    QString m_value; // a field of the rows, or a text with [expressions]
    QString m_format;
    double m_x = 0;
    double m_width = 0;
    Qt::Alignment m_align = Qt::AlignLeft;
};

// One line of totals, in a group's foot or in the summary: labels and values placed under the columns.
// A column is named by the field it prints (or by its head).
class ListingTotals
{
public:
    // Right-aligned, ending where the line's first value begins: "Total do Cliente :  1.234,50".
    ListingTotals& label(const QString& text);
    // Left-aligned at the start of the column (a value may stand right-aligned in the same column).
    ListingTotals& label(const QString& text, const QString& column);
    // The sum of the column's rows (a group's rows in a group's foot), in the column's format unless given.
    ListingTotals& sum(const QString& column, const QString& format = {});
    // Any expression under the column, right-aligned: "[SUM(CREDITO) - SUM(DEBITO)]", "[DESCONTO]".
    ListingTotals& value(const QString& column, const QString& expression, const QString& format = {});

private:
    friend class ListingReport;
    struct Cell
    {
        QString column;
        QString text;
        QString format;
        bool label = false;
        bool leftOfValues = false;
    };
    std::deque<Cell> m_cells;
};

// The listing every period printout shares: the head (the centred title, the period and other lines under
// it at the left, "Data :", "Hora :" and "Pagina :" at the right) on the first page or on every page; the
// column heads on every page over a rule; one line per row; group heads and feet on a field's change, with
// the group's sums; a summary under a rule with the grand totals. run() gives no page at all when there is
// no row, so that the caller tells the user there is nothing to print.
//
//   ListingReport r("CAIXA", ListingHead::EveryPage);
//   r.setTitle("FECHAMENTO DE CAIXA");
//   r.setPeriod(inicio, fim);
//   r.column("Data", "DATA", 18);
//   r.column("Descrição", "DESCRICAO", 86);
//   r.column("Recebidos", "CREDITO", 24).money();
//   r.summary().label("Total em caixa:", "DESCRICAO").value("DESCRICAO", "[SUM(CREDITO) - SUM(DEBITO)]",
//       "#,0.00").sum("CREDITO");
//   ReportDocument d = r.run(query);
//
// Grouped: r.groupHeader("[NOME]", 6).text(0, 0, 120, 6, "Cliente : [NOME]").bold();
//          r.groupFooter().label("Total do Cliente :").sum("CREDITO");
class ListingReport
{
public:
    explicit ListingReport(const QString& dataName, ListingHead head = ListingHead::FirstPage);
    ListingReport(const ListingReport&) = delete;
    ListingReport& operator=(const ListingReport&) = delete;

    ReportPageSetup& page() { return m_page; } // A4 portrait, 10 mm margins unless changed
    // The page's width between the margins, in mm.
    double width() const;

    void setTitle(const QString& title) { m_title = title; }
    // A line under the title: "Período 01/03/2026 até 31/03/2026" (the prefix as the printout words it).
    void setPeriod(const QDate& from, const QDate& to, const QString& prefix = QStringLiteral("Período "));
    // Further lines under the title, in order (a supplier's name, a kind of stock).
    void addHeadLine(const QString& text) { m_headLines.append(text); }
    void setStamp(int parts) { m_stamp = parts; }
    // The head band, for what a printout adds to it (a company name at the top left).
    BandBuilder head() { return BandBuilder(m_headExtras, 0); }

    // A column after the previous ones, width in mm; `value` a field of the rows or a text with [expressions].
    ListingColumn& column(const QString& title, const QString& value, double width);
    // Space left between the previous column and the next.
    void skip(double width) { m_nextX += width; }

    // A group head printed before the rows whenever the expression's value changes ("[NOME]"); with
    // columnHeads the column heads print under each group's head instead of at the top of every page.
    // Groups nest in the order they are added.
    BandBuilder groupHeader(const QString& expression, double height, bool columnHeads = false);
    // A line of the latest group's foot, printed after its rows (a group must have been added).
    ListingTotals& groupFooter();
    // A line of the summary printed once after all rows.
    ListingTotals& summary();
    // A band of the printout's own, after the listing's of its kind (a signature under the summary).
    BandBuilder band(BandKind kind, double height) { return m_extras.band(kind, height); }

    void setVariable(const QString& name, const QVariant& value) { m_variables.insert(name, value); }
    void setNow(const QDateTime& now) { m_now = now; }

    // The report over the rows, laid out as the listing says.
    Report report(std::shared_ptr<const ReportDataSource> rows) const;
    // Its pages; none when there is no row.
    ReportDocument run(std::shared_ptr<const ReportDataSource> rows) const;
    ReportDocument run(QSqlQuery& query) const; // every row of an executed query

private:
    struct Group
    {
        int band = 0; // in m_groups
        bool columnHeads = false;
        std::deque<ListingTotals> footer;
    };

    const ListingColumn* findColumn(const QString& name) const;
    QString rowExpression(const ListingColumn& c) const; // what a sum of the column adds up
    void addHead(ReportLayout& layout, bool rule) const;
    void addColumnHeads(BandBuilder& b, double y) const;
    void addDetail(ReportLayout& layout) const;
    void addTotals(BandBuilder& b, const ListingTotals& line, double y) const;
    double headHeight() const;

    QString m_data;
    ListingHead m_headOn;
    ReportPageSetup m_page;
    QString m_title;
    QStringList m_headLines;
    int m_stamp = StampAll;
    ReportLayout m_headExtras;
    std::deque<ListingColumn> m_columns;
    double m_nextX = 0;
    ReportLayout m_groups;
    std::deque<Group> m_groupList;
    std::deque<ListingTotals> m_summary;
    ReportLayout m_extras;
    QHash<QString, QVariant> m_variables;
    QDateTime m_now;
};
