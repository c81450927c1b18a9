#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>

#include <optional>

class QWidget;

// "CONSULTA DE COMPRAS": the purchases of a period, of one supplier or of all, each with its items, whether it
// was settled, its discount and its totals, and the grand total of the items.
class TfrmReportConsultaCompra
{
public:
    explicit TfrmReportConsultaCompra(QWidget* owner = nullptr) : m_owner(owner) {}

    // Shows the preview, or "Nada encontrado para ser impresso! Tecle <ENTER>.". Without a supplier, every one.
    void ImprimeCompras(const QDate& inicio, const QDate& fim, std::optional<int> fornecedor);

    ReportDocument Documento(const QDate& inicio, const QDate& fim, std::optional<int> fornecedor) const;

    // The select of the printout, as the benchmark times it.
    static QString Sql(bool comFornecedor);

private:
    QWidget* m_owner;
};
