#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>

class QWidget;

// "Relatório de Fechamento de Caixa": the cash rows of a period with their sums and the balance.
class TRelatFechCaixa
{
public:
    explicit TRelatFechCaixa(QWidget* owner = nullptr) : m_owner(owner) {}

    // Selects the period's rows and shows the preview, or "Nada encontrado para ser impresso! Tecle <ENTER>.".
    void ImprimeFechamento(const QDate& inicio, const QDate& fim);

    // The laid-out pages of the period; empty when it has no row.
    ReportDocument Documento(const QDate& inicio, const QDate& fim) const;

private:
    QWidget* m_owner;
};
