#include "orders/ImpressaoOS.h"

namespace {
ImpressoraOS& impressoraAtual()
{
    static ImpressoraOS i;
    return i;
}
} // namespace

void DefineImpressoraOS(ImpressoraOS impressora)
{
    impressoraAtual() = std::move(impressora);
}

// The printouts are drawn by the report engine; until it is part of the build they print nothing.
bool ImprimeOrcamento(QWidget*, int numero, const QString& plano)
{
    if (impressoraAtual())
        impressoraAtual()(QStringLiteral("ORCAMENTO"), numero, plano);
    return true;
}

bool ImprimeOrdemServico(QWidget*, int numero, const QString& plano)
{
    if (impressoraAtual())
        impressoraAtual()(QStringLiteral("OS"), numero, plano);
    return true;
}

void EditaLayoutOrdemServico(QWidget*) {}
