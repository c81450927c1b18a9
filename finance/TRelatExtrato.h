#pragma once

#include "platform/report/ReportDocument.h"

class RecordSet;
class QWidget;
struct TotaisExtrato;

// "Extrato Bancário": the statement's lines as the statement window holds them, under a head with the
// account, the period, the previous balance, the limit and the initial balance.
class TRelatExtrato
{
public:
    explicit TRelatExtrato(QWidget* owner = nullptr) : m_owner(owner) {}

    // Shows the preview of the lines (the statement without its head lines).
    void Imprime(const RecordSet& linhas, const TotaisExtrato& totais);

    ReportDocument Documento(const RecordSet& linhas, const TotaisExtrato& totais) const;

private:
    QWidget* m_owner;
};
