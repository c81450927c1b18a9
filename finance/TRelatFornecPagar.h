#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>
#include <QString>

class QWidget;

// "Relatório de Contas a Pagar": the payables due in a period, to every supplier or to one.
class TRelatFornecPagar
{
public:
    explicit TRelatFornecPagar(QWidget* owner = nullptr) : m_owner(owner) {}

    // fornecedor: the supplier's code as typed (empty: every supplier). Shows the preview, or
    // "Nada encontrado para ser impresso! Tecle <ENTER>.".
    void ImprimeContasPagar(const QDate& inicio, const QDate& fim, const QString& fornecedor);

    // The laid-out pages; empty when nothing is due.
    ReportDocument Documento(const QDate& inicio, const QDate& fim, const QString& fornecedor) const;

private:
    QWidget* m_owner;
};
