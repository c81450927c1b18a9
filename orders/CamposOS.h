#pragma once

#include "core/PesquisaRapida.h"

#include <QString>

class CampoCodigoNome;
class QWidget;

// The customer and vehicle look-ups that the order windows and queries share.

// Customers by name: code, name, company name and phones.
ConfigPesquisa PesquisaClientes();
// Products by description: code, description, stock and price.
ConfigPesquisa PesquisaProdutos();
// Vehicles by plate; only those of the customer when a code is given (a code that is no number has none).
ConfigPesquisa PesquisaVeiculos(const QString& cliente);
// Service orders made (FECHADO) and not yet closed, newest first; the select list (how much of the customer's
// name each window shows) is the caller's, over ORDESERV O, CLIENTES C and VEICULOS V.
ConfigPesquisa PesquisaOrdensAbertas(const QString& palavra, FragmentoSql campos);

// A customer's code box with its name beside it, made as children of pai under the object names given: the
// customer is found by a whole-number code, an unknown code gets the window's message.
CampoCodigoNome* CriaCampoCliente(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome,
                                  const QString& mensagem);
