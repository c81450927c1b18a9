#pragma once

#include "finance/Lancamentos.h"
#include "platform/Currency.h"
#include "platform/data/RegistrosLidos.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class Conexao;

// The order as the closing window loads it.
struct OrdemParaFechar
{
    int numos = 0;
    int cliente = 0;
    QString nomeCliente;
    QString placa;
    Currency total;
    Currency desconto;
    QDateTime emissao;
    QString formaPagamento; // the description of the method the order was made out with; empty when none
    bool finalizada = false;
    RegistrosLidos lida; // the order's row as it was read, before the rest: its closing finds it so or is refused
};

// The order of that number with its customer, or nothing when there is none.
std::optional<OrdemParaFechar> CarregaOrdemParaFechar(Conexao& c, int numos);

// Marks the order closed: FINALIZADO "S", TOTAL, DESCONTO and, when known, PAGAMENTO. The order must stand as it
// was loaded (its total is what the money rows take), else ErroBanco with the workshop's words for a row another
// workstation changed or deleted. The row is applied through the data module, so a row changed or deleted by
// another user is reported; throws GravacaoRecusada then (nothing written), ErroBanco on other errors.
void GravaOrdemFechada(Conexao& c, const OrdemParaFechar& ordem, std::optional<int> pagamento, Currency total,
                       Currency desconto);

// TOTAL and DESCONTO after an instalment plan adding up to somaParcelas: a plan below the total turns the
// difference into discount, one above it (interest) raises the total. A plan adding up to 0 changes nothing.
void AjustaAoPlano(Currency somaParcelas, Currency& total, Currency& desconto);

// A closing paid at once, in one transaction: the order row, the deletion of the order's old CONTAS and CAIXA
// rows and one cash credit "O.S. : n CLIENTE : name" dated hoje. Throws as GravaOrdemFechada.
void FechaAVista(Conexao& c, const OrdemParaFechar& ordem, const std::optional<FormaPagamento>& forma, Currency total,
                 Currency desconto, const QDate& hoje);
