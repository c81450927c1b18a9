/*
 * Sets up a period window for stock entries and passes the chosen dates to the report.
 */
#include "stock/TConsultaEntrada.h"

#include "stock/TRelatEntradas.h"

TConsultaEntrada::TConsultaEntrada(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("ConsultaEntrada"), QStringLiteral("Consulta de Entrada de Estoque"),
                       {QStringLiteral("Entradas por período"), QStringLiteral("Data Inicial :"),
                        QStringLiteral("dataini"), QStringLiteral("Data Final :"), QStringLiteral("datafim")})
{
    // The caption as the window has always shown it.
    criaBotaoImprimir(QStringLiteral("btnImprimir"), QStringLiteral("|mprimir"), Lugar::Periodo);
    criaBotaoFechar(QStringLiteral("btnFechar"));
    resize(480, 120);
}

void TConsultaEntrada::Imprime(const Periodo& p)
{
    // The report object is a temporary that lives until this statement ends, so nothing may keep a
    // pointer to it.
    TRelatEntradas(this).ImprimeEntradas(p.inicio, p.fim);
}

void AbreConsultaEntrada(QWidget* pai)
{
    // The window lives on the stack: exec returns once it is closed, and it is then destroyed.
    TConsultaEntrada janela(pai);
    janela.exec();
}
