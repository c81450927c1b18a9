#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>
#include <QString>

class QWidget;

// "Relatório de comissões": the commissions of a period with their vehicles, of one employee or of all, with a
// line at the foot for a receipt and the employee's signature.
class TRelcomissao
{
public:
    explicit TRelcomissao(QWidget* owner = nullptr) : m_owner(owner) {}

    // funcionario: an employee's code, or empty for every employee; aviso: the text left of the total (empty,
    // or the receipt's sentence); tipo 0 all, 1 unpaid, any other the paid ones. Shows the preview, or
    // "Nada encontrado para ser impresso! Tecle <ENTER>." when no commission is listed.
    void ImprimeComissao(const QDate& inicio, const QDate& fim, const QString& funcionario, const QString& aviso,
                         int tipo);

    // The laid-out pages; empty when no commission is listed.
    ReportDocument Documento(const QDate& inicio, const QDate& fim, const QString& funcionario, const QString& aviso,
                             int tipo) const;

private:
    QWidget* m_owner;
};
