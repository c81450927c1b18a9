/*
 * Sends a printout either to an installed replacement function or to a report object built for
 * that one call. The replacement sits in a function-local static that both print functions consult
 * first, while the layout editor goes straight to the report.
 */
#include "orders/ImpressaoOS.h"

#include "core/SessaoUsuario.h"
#include "reports/TRelOrcamento.h"
#include "reports/TRelOrdemServico.h"

#include <QWidget>

namespace {
// Starts empty, so the reports run until DefineImpressoraOS stores a function.
ImpressoraOS& impressoraDeTeste()
{
    static ImpressoraOS i;
    return i;
}
} // namespace

void DefineImpressoraOS(ImpressoraOS impressora)
{
    impressoraDeTeste() = std::move(impressora);
}

bool ImprimeOrcamento(QWidget* pai, int numero, const QString& plano)
{
    // With a replacement installed the result is true whatever it did, and pai goes unused.
    if (impressoraDeTeste()) {
        impressoraDeTeste()(QStringLiteral("ORCAMENTO"), numero, plano);
        return true;
    }
    TRelOrcamento relOrcamento(pai);
    relOrcamento.Memo1 = plano;
    return relOrcamento.ImprimeOrcamento(numero);
}

bool ImprimeOrdemServico(QWidget* pai, int numero, const QString& plano)
{
    if (impressoraDeTeste()) {
        impressoraDeTeste()(QStringLiteral("OS"), numero, plano);
        return true;
    }
    TRelOrdemServico relOrdemServico(pai);
    relOrdemServico.administrador = Sessao.administrador();
    relOrdemServico.Memo1 = plano;
    return relOrdemServico.ImprimeOrdemServico(numero);
}

void EditaLayoutOrdemServico(QWidget* pai)
{
    TRelOrdemServico relOrdemServico(pai);
    relOrdemServico.EditaLayout(pai);
}
