#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>
#include <QString>

class QWidget;

// "Relatório de Contas a Receber": the receivables due in a period, of every customer or of one, listed by
// due date or grouped by customer with each customer's total.
class TRelContas
{
public:
    explicit TRelContas(QWidget* owner = nullptr) : m_owner(owner) {}

    // cliente: the customer's code as typed (empty: every customer). Shows the preview, or
    // "Nada encontrado para ser impresso! Tecle <ENTER>.".
    void ImprimeContasReceber(const QDate& inicio, const QDate& fim, const QString& cliente, bool agrupa);

    // The laid-out pages; empty when nothing is due.
    ReportDocument Documento(const QDate& inicio, const QDate& fim, const QString& cliente, bool agrupa) const;

private:
    QWidget* m_owner;
};
