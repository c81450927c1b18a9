#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class Conexao;
class RecordSet;

// One row typed in the expense window.
struct Despesa
{
    QString descricao; // stored as typed (not trimmed)
    QDate data;
    std::optional<Currency> valor; // nothing when the box holds no number
    QString pagamento;             // payment-method description; one that matches none is stored without code
    bool credito = true;
};

enum class ResultadoDespesa {
    Gravada,
    Incompleta, // value, description or payment method missing: nothing written
    Recusada    // the database refused it; the data module has told the user
};

// Validates and writes one cash row (CREDITO or DEBITO with the value, the other 0).
ResultadoDespesa GravaDespesa(Conexao& c, const Despesa& d);

// The cash rows of a period (both days included) with the payment method's description as FORMAPAGAMENTO.
extern const char* const SqlCaixaDoPeriodo;

// Totals of the listed cash rows: every row's credit and every row's debit (an empty column counts as 0).
struct TotaisCaixa
{
    Currency credito;
    Currency debito;
    Currency saldo() const { return credito - debito; }
};
TotaisCaixa SomaCaixa(RecordSet& rs);
