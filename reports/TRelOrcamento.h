#pragma once

#include "reports/TRelDocumento.h"

// The estimate printout, priced from RelOrcamento.fr3 for every user.
class TRelOrcamento : public TRelDocumento
{
public:
    explicit TRelOrcamento(QObject* parent = nullptr) : TRelDocumento(parent) {}

    static QString caption() { return QStringLiteral("Relatório de Orçamento"); }

    // Shows the preview (modal) and returns true; false, showing nothing, when the estimate has no items.
    bool ImprimeOrcamento(int NUMOS);
};

extern TRelOrcamento* RelOrcamento;
