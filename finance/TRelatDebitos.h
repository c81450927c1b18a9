#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>
#include <QString>

class QWidget;

// "RELATORIO DE CLIENTES EM DEBITO": the bills due in a period with the customer's name and the amount to
// receive, of every customer or of one.
class TRelatDebitos
{
public:
    explicit TRelatDebitos(QWidget* owner = nullptr) : m_owner(owner) {}

    // cliente: the customer's code as typed (empty: every bill of the period). Shows the preview, or
    // "Nada encontrado para ser impresso! Tecle <ENTER>.".
    void ImprimeDebitos(const QString& cliente, const QDate& inicio, const QDate& fim);

    // The laid-out pages; empty when nothing is due.
    ReportDocument Documento(const QString& cliente, const QDate& inicio, const QDate& fim) const;

private:
    QWidget* m_owner;
};
