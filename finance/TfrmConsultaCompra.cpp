#include "finance/TfrmConsultaCompra.h"

#include "finance/Contas.h"
#include "masterdata/CamposCadastros.h"
#include "finance/TfrmReportConsultaCompra.h"
#include "platform/widgets/CodeEdit.h"

#include <QGroupBox>
#include <QVBoxLayout>

TfrmConsultaCompra::TfrmConsultaCompra(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("frmConsultaCompra"), QStringLiteral("Consulta de Compras"),
                       {QStringLiteral("Informe os dados abaixo"), QStringLiteral("Data Inicial :"),
                        QStringLiteral("dataini"), QStringLiteral("Data Final :"), QStringLiteral("datafim")})
{
    GrupoCodigo g = CriaGrupoFornecedor(this, QStringLiteral("cmbedtCodigoCliente"), QStringLiteral("edtNomeCliente"),
                                        PesquisaFornecedor::SoEndereco);
    fornecedor = g.campo;
    filtros()->addWidget(g.grupo);
    criaBotaoImprimir(QStringLiteral("btbtnImprimir"), QStringLiteral("Imprimir"), Lugar::Rodape);
    criaBotaoFechar(QStringLiteral("btbtnFechar"));
    resize(520, 200);
}

bool TfrmConsultaCompra::ConfereFiltros(const Periodo&)
{
    // No code is every supplier; one that is no number the box has already refused on leaving it.
    const QString codigo = fornecedor->texto();
    // Blank passes, "12" passes and "abc" does not. What counts is whether a number was read and
    // not its value, so a code of 0 passes too.
    return codigo.trimmed().isEmpty() || CodigoInteiro(codigo);
}

// Relies on ConfereFiltros having refused unreadable text: here "abc" would give the same empty
// code as a blank box and print every supplier's purchases.
void TfrmConsultaCompra::Imprime(const Periodo& p)
{
    // No code (nothing to read as a number) is every supplier.
    TfrmReportConsultaCompra(this).ImprimeCompras(p.inicio, p.fim, CodigoInteiro(fornecedor->texto()));
}

void AbreConsultaCompra(QWidget* pai)
{
    // Runs modally, so the window can live on the stack and is gone when this returns.
    TfrmConsultaCompra janela(pai);
    janela.exec();
}
