#pragma once

#include "finance/MovimentacaoFinanceira.h"
#include "platform/report/ReportDocument.h"

#include <QDate>

#include <optional>

class QWidget;

// "MOVIMENTAÇÃO FINANCEIRA": the stored lines of a period, equal lines summed into one, with the credit, debit
// and balance totals, on Letter paper.
class TfrmReportMovimentacaoFinanceira
{
public:
    explicit TfrmReportMovimentacaoFinanceira(QWidget* owner = nullptr) : m_owner(owner) {}

    // Prints the totals given (those on the screen), or without them the totals of the stored lines. A period
    // without lines shows nothing and says nothing.
    void ImprimeMovimentacao(const QDate& inicio, const QDate& fim,
                             const std::optional<TotaisMovimento>& totais = std::nullopt);

    // The laid-out pages; empty when the period has no line.
    ReportDocument Documento(const QDate& inicio, const QDate& fim,
                             const std::optional<TotaisMovimento>& totais = std::nullopt) const;

private:
    QWidget* m_owner;
};
