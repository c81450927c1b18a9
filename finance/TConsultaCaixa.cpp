/*
 * Collects a period and prints the cash closing for it. The base window owns the date fields and
 * hands the period to Imprime, which passes its two ends to the report; nothing is listed on
 * screen.
 */
#include "finance/TConsultaCaixa.h"

#include "core/Permissao.h"
#include "finance/TRelatFechCaixa.h"

TConsultaCaixa::TConsultaCaixa(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("ConsultaCaixa"), QStringLiteral("Consulta de Caixa"),
                       {QStringLiteral("Digite o Peíodo a consultar"), QStringLiteral("Data Inicial :"),
                        QStringLiteral("dataini"), QStringLiteral("Data Final :"), QStringLiteral("datafim")})
{
    criaBotaoImprimir(QStringLiteral("BitBtn1"), QStringLiteral("Imprimir"), Lugar::Periodo);
    criaBotaoFechar(QStringLiteral("BitBtn2"));
    resize(480, 120);
}

void TConsultaCaixa::Imprime(const Periodo& p)
{
    TRelatFechCaixa(this).ImprimeFechamento(p.inicio, p.fim);
}

void AbreConsultaCaixa(QWidget* pai)
{
    AbreParaAdministrador<TConsultaCaixa>(pai);
}
