/*
 * Prints the bills due in a period, for the customer typed in the filter. The window only collects
 * the filter: the base class asks for the period and hands it to Imprime, which passes it on to
 * TRelatDebitos with the customer's code.
 */
#include "finance/TConsultaDebitos.h"

#include "core/CampoCodigoNome.h"
#include "masterdata/CamposCadastros.h"
#include "finance/TRelatDebitos.h"

#include <QGroupBox>
#include <QVBoxLayout>

TConsultaDebitos::TConsultaDebitos(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("ConsultaDebitos"), QStringLiteral("Consulta de Clientes em Débito"),
                       {QStringLiteral("Informe o período desejado (obrigatório)"), QStringLiteral("Data Inicial :"),
                        QStringLiteral("dataini"), QStringLiteral("Data Final :"), QStringLiteral("datafim")})
{
    m_cliente = CampoClienteConta(this);
    m_cliente->defineMensagem(QStringLiteral("Cliente não encontrado! Informe corretamente."));
    filtros()->addWidget(GrupoCodigoNome(this, QStringLiteral("Selecione o Cliente desejado"), m_cliente,
                                         QStringLiteral("Nome do Cliente")));
    criaBotaoImprimir(QStringLiteral("BitBtn1"), QStringLiteral("Imprimir"), Lugar::Rodape);
    criaBotaoFechar(QStringLiteral("BitBtn3"));
    resize(500, 200);
}

// A code nobody has is passed on as typed: the printout then finds nothing for it.
void TConsultaDebitos::Imprime(const Periodo& p)
{
    // The code goes first here and the period after it, unlike the account reports, which take the
    // period first.
    TRelatDebitos(this).ImprimeDebitos(m_cliente->texto(), p.inicio, p.fim);
}

void AbreConsultaDebitos(QWidget* pai)
{
    // Opened without AbreParaAdministrador, because every user may run this query. exec blocks, so
    // the window can live on the stack.
    TConsultaDebitos janela(pai);
    janela.exec();
}
