#include "core/Janelas.h"

// One line per window: RegistraJanela("TfrmAlgo", [](QWidget* dono) { TfrmAlgo f(dono); f.exec(); });
void RegistraJanelasDoSistema()
{
}
