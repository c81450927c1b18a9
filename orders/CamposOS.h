#pragma once

#include "core/PesquisaRapida.h"

#include <QString>

// The look-ups that belong to the order windows and queries (customers and products: masterdata/CamposCadastros).

// Vehicles by plate; only those of the customer when a code is given (a code that is no number has none).
ConfigPesquisa PesquisaVeiculos(const QString& cliente);
// Service orders made (FECHADO) and not yet closed, newest first; the select list (how much of the customer's
// name each window shows) is the caller's, over ORDESERV O, CLIENTES C and VEICULOS V.
ConfigPesquisa PesquisaOrdensAbertas(const QString& palavra, FragmentoSql campos);
