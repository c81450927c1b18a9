#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>

class QWidget;

// The items of the invoices of a period (the first and the last day as parameters), as the printout lists them.
extern const char* const SqlEntradasDoPeriodo;

// "ENTRADAS DE ESTOQUE": the stock entries of a period, each invoice with its supplier, date and total over
// the products it brought in.
class TRelatEntradas
{
public:
    explicit TRelatEntradas(QWidget* owner = nullptr) : m_owner(owner) {}

    // Both days included. Shows the preview, or "Nada encontrado para ser impresso! Tecle <ENTER>.".
    void ImprimeEntradas(const QDate& inicio, const QDate& fim);

    // The laid-out pages; empty when no item of an invoice of the period exists.
    ReportDocument Documento(const QDate& inicio, const QDate& fim) const;

private:
    QWidget* m_owner;
};
