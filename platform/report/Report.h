#pragma once

#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayout.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;

// A report: a layout, its named data sources and variables. run() lays it out into pages;
// preview() shows them (modal), writePdf() writes them to a file.
//
//   Report r;
//   r.band(BandKind::PageHeader, 12).text(0, 0, 190, 6, "LISTAGEM").bold().align(Qt::AlignHCenter)
//       .text(150, 6, 40, 5, "Pagina : [PAGE]").align(Qt::AlignRight);
//   r.groupHeader("[ITENS.NUMOS]", 6).text(0, 0, 60, 6, "Nº O.S. [ITENS.NUMOS]").format("00000000");
//   r.band(BandKind::Detail, 5, "ITENS").text(0, 0, 120, 5, "[ITENS.DESCRICAO]")
//       .text(150, 0, 40, 5, "[ITENS.TOTAL]").format("#,0.00").align(Qt::AlignRight);
//   r.band(BandKind::GroupFooter, 6).text(150, 0, 40, 5, "[SUM(ITENS.TOTAL)]").format("#,0.00");
//   r.band(BandKind::Summary, 6).text(100, 0, 90, 5, "Total Geral : [SUM(ITENS.TOTAL)]").format("R$ #,0.00");
//   r.setData("ITENS", rows);
//   r.preview("Relatório");
class Report
{
public:
    Report() = default;
    explicit Report(const ReportLayout& layout) : m_layout(layout) {}

    ReportLayout& layout() { return m_layout; }
    const ReportLayout& layout() const { return m_layout; }
    void setLayout(const ReportLayout& layout) { m_layout = layout; }
    ReportPageSetup& page() { return m_layout.page; }
    BandBuilder band(BandKind kind, double height, const QString& dataName = {})
    {
        return m_layout.band(kind, height, dataName);
    }
    BandBuilder groupHeader(const QString& expression, double height) { return m_layout.groupHeader(expression, height); }

    void setData(const QString& name, std::shared_ptr<const ReportDataSource> source);
    void setData(const QString& name, const QVector<QVariantMap>& rows);
    const ReportDataSource* data(const QString& name) const;
    QStringList dataNames() const { return m_dataNames; }

    // A value that texts print as [NAME]; names are matched without regard to case.
    void setVariable(const QString& name, const QVariant& value);
    QVariant variable(const QString& name) const { return m_variables.value(name.toUpper()); }
    // The date and time the report prints as DATE and TIME; the current time unless set.
    void setNow(const QDateTime& now) { m_now = now; }

    ReportDocument run() const;

    // Runs the report and shows its preview (modal: returns when the preview closes).
    void preview(const QString& title, QWidget* parent = nullptr) const;
    // Runs the report into a PDF file; false with the reason when the file cannot be written.
    bool writePdf(const QString& path, QString* error = nullptr) const;

private:
    ReportLayout m_layout;
    QStringList m_dataNames;
    QHash<QString, std::shared_ptr<const ReportDataSource>> m_data; // by upper-case name
    QHash<QString, QVariant> m_variables;                            // by upper-case name
    QDateTime m_now;
};
