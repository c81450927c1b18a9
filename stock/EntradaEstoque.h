#pragma once

#include "finance/ControleParcelamento.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>

#include <optional>

class Conexao;
class RecordSet;
class RegistrosLidos;

// The rules of a stock entry (a supplier's invoice for products), without a widget: its lines and total, the
// sale price suggested from a product's margin, and how an entry is found, saved and deleted. The header
// (NOTAFISC) is the invoice number with the supplier; the lines (ITENNTFI) and the money rows (CAIXA, CONTAS)
// carry the number alone. No step here changes a product's stock or price.

// The header as the window holds it.
struct NotaEntrada
{
    QString nota; // the invoice number as typed, at most 10 characters
    int fornecedor = 0;
    QString nomeFornecedor;
    QDate data;
    QString pagamento; // the payment method's description
};

// Opens the window's line set: the lines of that invoice number with each product's description, or none for
// an empty number (a new entry). The set is kept in memory; saving writes its rows anew.
void AbreItensEntrada(RecordSet& itens, const QString& nota);

// One line as typed.
struct ItemEntrada
{
    int produto = 0;
    QString descricao;
    Currency quantidade;
    Currency custo;
    Currency venda; // the sale price suggested or typed; stored with the line only
};

// Appends the line, its TOTAL the cost times the quantity. A line whose total, or the entry's with it, does not
// fit throws std::overflow_error before it is appended: the lines stay as they were.
void IncluiItemEntrada(RecordSet& itens, const QString& nota, const ItemEntrada& item);

// The entry's total: the sum of its lines at cost.
Currency TotalDosItens(const RecordSet& itens);

// The sale price for a cost under the product's margin (a percentage); nothing, so that the typed price
// stays, when the cost or the margin is not above 0.
std::optional<Currency> PrecoSugerido(Currency custo, Currency margem);

// The header of that number, with its supplier's name and its payment method's description; where two
// suppliers' invoices share the number, the one of the lower supplier code. With lida, the entry's header and the
// number's lines are kept there as read, before the header shown is read (and before the window opens its lines):
// what the window shows is never older than what its save compares.
std::optional<NotaEntrada> CarregaEntrada(Conexao& c, const QString& nota, RegistrosLidos* lida = nullptr);

// True when the number is already an entry of another supplier: a second one would share its lines and money
// rows, so a new entry under that number is refused.
bool NotaDeOutroFornecedor(Conexao& c, const QString& nota, int fornecedor);

// Inside the caller's transaction: the entry as it was found (lida, empty for a new entry) must stand as it was
// read, else ErroBanco with the workshop's words for a row another workstation changed or deleted; then the
// header (found by number and supplier, else inserted) with the total of the lines and the payment method's code
// when known, then the number's lines written anew from the set. Throws GravacaoRecusada when the database
// refused a row (the data module has told the user).
void GravaNotaEItens(Conexao& c, const NotaEntrada& n, std::optional<int> formaPagamento, const RecordSet& itens,
                     const RegistrosLidos& lida);

// An entry paid at once (or whose method is no longer known), in one transaction: header and lines, then,
// with a method, its one cash debit (the number's first cash row rewritten, else a new one) and the number's
// payables deleted. Nothing is written when a step fails.
void GravaEntradaAVista(Conexao& c, const NotaEntrada& n, const RecordSet& itens, const RegistrosLidos& lida);

// The instalment editor's figures for an entry paid in instalments; the window adds the header and lines as
// the plan's GravaDocumento, so that they and the plan stand or fall together.
DadosParcelamento ParcelamentoDaEntrada(const NotaEntrada& n, Currency total, int numParcelas, double juros);

// In one transaction: the number's cash rows, its payables, the entry's own header and the number's lines.
void ExcluiEntrada(Conexao& c, const QString& nota, int fornecedor);
