#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>
#include <QString>

class QWidget;

// "LISTAGEM DE COMPRAS BAIXADA": a supplier's purchases of a period with the settled flag given (every settled
// one, those settled earlier included), with the commission on each and the totals.
class TfrmReportListagemBaixaCompra
{
public:
    explicit TfrmReportListagemBaixaCompra(QWidget* owner = nullptr) : m_owner(owner) {}

    // Shows the preview, or "Nada encontrado para ser impresso! Tecle <ENTER>.".
    void ImprimeBaixaCompras(const QDate& inicio, const QDate& fim, int fornecedor, const QString& nome,
                             const QString& pago);

    ReportDocument Documento(const QDate& inicio, const QDate& fim, int fornecedor, const QString& nome,
                             const QString& pago) const;

private:
    QWidget* m_owner;
};
