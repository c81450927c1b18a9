/*
 * Forwards the order printout to a replaceable function held in one function-local static; until
 * one is installed, printing does nothing.
 */
#include "orders/ImpressaoOrdemServico.h"

#include <utility>

namespace {
ImpressoraOrdemServico& impressora()
{
    static ImpressoraOrdemServico f;
    return f;
}
} // namespace

ImpressoraOrdemServico DefineImpressoraOrdemServico(ImpressoraOrdemServico nova)
{
    return std::exchange(impressora(), std::move(nova));
}

void ImprimeOrdemServico(QWidget* pai, int numos, const QString& textoPlano)
{
    if (impressora())
        impressora()(pai, numos, textoPlano);
}
