#pragma once

#include "reports/TRelDocumento.h"

class QWidget;

// The service order printout: priced from RelOrdemServico.fr3 for administrators, the shop copy for
// everyone else.
class TRelOrdemServico : public TRelDocumento
{
public:
    explicit TRelOrdemServico(QObject* parent = nullptr);

    static QString caption() { return QStringLiteral("Relatório da Ordem de Serviço"); }

    // Whether the priced printout is shown: the logged user's Administrador flag when created.
    bool administrador = false;

    // Shows the preview (modal) and returns true; false, showing nothing, when the order has no items.
    bool ImprimeOrdemServico(int NUMOS);

    // The order editor's "edtar Ordem Serviço": the designer on RelOrdemServico.fr3, modal. The record sets
    // are not opened; the field list shows the columns of both data names.
    void EditaLayout(QWidget* parent = nullptr);
};

extern TRelOrdemServico* RelOrdemServico;
