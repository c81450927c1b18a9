#include "orders/PesquisaOS.h"

namespace {
PesquisadorOS& pesquisadorAtual()
{
    static PesquisadorOS p;
    return p;
}
} // namespace

void DefinePesquisador(PesquisadorOS pesquisador)
{
    pesquisadorAtual() = std::move(pesquisador);
}

EscolhaPesquisa PesquisaRapida(QWidget* pai, const ConfigPesquisa& c)
{
    if (pesquisadorAtual())
        return pesquisadorAtual()(pai, c);
    // Without the lookup dialog in the build nothing can be chosen.
    return {};
}
