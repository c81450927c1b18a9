#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>
#include <QString>

class QWidget;

// "RELATORIO DE O. S. EMITIDAS" and "RELATORIO DE ORÇAMENTOS EMITIDOS": every item of the documents issued
// in a period, document by document, with each document's discount and total and the grand total.
class TRelatOSEmitida
{
public:
    explicit TRelatOSEmitida(QWidget* owner = nullptr) : m_owner(owner) {}

    // cliente: a customer code, empty for every customer; tipo "S" for service orders, "N" for estimates.
    // Shows the preview, or "Nada encontrado para ser impresso! Tecle <ENTER>.".
    void ImprimeEmitidos(const QString& cliente, const QString& tipo, const QDate& inicio, const QDate& fim);

    // The laid-out pages; empty when nothing was issued.
    ReportDocument Documento(const QString& cliente, const QString& tipo, const QDate& inicio, const QDate& fim) const;

private:
    QWidget* m_owner;
};
