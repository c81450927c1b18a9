#pragma once

#include "core/Biblioteca.h"
#include "platform/Currency.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

#include <optional>

class Conexao;
class ListingReport;

// The open bills of the workshop (CONTAS): receivables ("0", a customer's) and payables ("1", owed to a
// supplier), with the rules the accounts list, the bill window and the account reports share.

// Every open bill, earliest due first, with its payment method's description (DESCRICAO_1) and the names of
// its supplier (NOMEFORNECEDOR) and customer (NOMECLIENTE); a bill that has none of them is listed once.
extern const char* const SqlListaContas;

// A bill as the bill window holds it when confirmed.
struct ContaDigitada
{
    QString descricao;
    bool pagar = false; // "Pagar": a payable to the supplier; otherwise a receivable from the customer
    QString cliente;    // the codes as typed
    QString fornecedor;
    QString pagamento; // the payment method's description as chosen or typed
    Currency valor;
};

// Whether the bill may be stored: a description, a method, a value above zero and the code of the party its
// kind names (a customer's for "Receber", a supplier's for "Pagar"), given as a whole number.
bool ContaAceitavel(const ContaDigitada& c);

enum class ResultadoBaixa {
    Baixada,
    Excluida, // the bill was no longer there (another workstation settled or deleted it): nothing written
    Recusada  // the cash row was refused and nothing was kept; the data module has told the user
};

// Settles the bill: deletes it and writes its cash row on the day paid (its description, credit, debit and
// payment method; no document numbers), both or neither. The amounts are those of the row deleted, so two
// workstations settling one bill count it once. A failed statement or commit throws ErroBanco, with nothing
// kept. Messages the data module shows meanwhile wait until the transaction has ended.
ResultadoBaixa BaixaConta(Conexao& c, int controle, const QDate& pagoEm);

// The rows of an account report over a period (both days included): sql selects with the two dates as its
// first parameters, filtro is the condition on the customer or supplier added when a code is given, ordem
// closes the statement. Nothing when the code is not a whole number: it names nobody, so nothing is found.
std::optional<QSqlQuery> SelecionaContas(Conexao& c, const char* sql, const char* filtro, const char* ordem,
                                         const QDate& inicio, const QDate& fim, const QString& codigo);

// The head the receivables and payables reports share: the workshop's name at the top left, the title, the
// period.
void CabecalhoContas(ListingReport& r, const QString& titulo, const QDate& inicio, const QDate& fim);
