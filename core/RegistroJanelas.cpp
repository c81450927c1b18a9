#include "core/Janelas.h"
#include "orders/TOrdemServico.h"

// One line per window: RegistraJanela("TfrmAlgo", [](QWidget* dono) { TfrmAlgo f(dono); f.exec(); });
void RegistraJanelasDoSistema()
{
    RegistraJanela(QStringLiteral("TOrdemServico"), AbreEmissaoOrcamento);
}
