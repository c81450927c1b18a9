/*
 * Opens the estimate's data by its number and, only when that succeeds, previews RelOrcamento.fr3.
 */
#include "reports/TRelOrcamento.h"

TRelOrcamento* RelOrcamento = nullptr;

bool TRelOrcamento::ImprimeOrcamento(int NUMOS)
{
    if (!abre(NUMOS, Tipo::Orcamento))
        return false;
    mostraArquivo(QStringLiteral("RelOrcamento.fr3"), caption());
    return true;
}
