/*
 * Forwards a lookup to a replaceable function held in a function-local static, which starts empty
 * and so chooses nothing.
 */
#include "orders/PesquisaOrdens.h"

#include <utility>

namespace {
PesquisaRapida& pesquisa()
{
    static PesquisaRapida f;
    return f;
}
} // namespace

PesquisaRapida DefinePesquisaRapida(PesquisaRapida nova)
{
    return std::exchange(pesquisa(), std::move(nova));
}

QString AbrePesquisaRapida(QWidget* pai, const ConfiguracaoPesquisa& c)
{
    return pesquisa() ? pesquisa()(pai, c) : QString();
}
