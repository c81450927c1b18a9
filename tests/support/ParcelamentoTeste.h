#pragma once

#include "support/DialogosTeste.h"

#include <QStringList>

// Answers to the instalment editor, for the tests of the windows that open it.
namespace ParcelamentoTeste {

// Adds one instalment per value (empty: the one suggested) and saves the plan, or closes the editor unsaved.
DialogosTeste::Resposta parcelas(const QStringList& valores, bool salva);

} // namespace ParcelamentoTeste
