#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QString>

#include <optional>

class Conexao;
class RecordSet;
class RegistrosLidos;

// The rules of a purchase of loose parts for a service order, without a widget: its items and total, the
// parts it creates in the catalogue, and how a purchase is found, saved and deleted. A purchase (COMPRA) is
// keyed by the invoice number typed; its items (ITENCOMP) carry that number and are found by their own key.
// A purchase is stored open ("N"); only its settlement marks it paid. No step here moves stock or money.

// The purchase's header as the window holds it.
struct CompraPecas
{
    QString numero;     // NUM_NOTA as typed, upper case, at most 15 characters
    QString fornecedor; // the supplier's name as chosen or typed
    QDate data;
    int numOs = 0; // the service order the parts were bought for
    Currency desconto;
};

// A purchase as stored, with its supplier's name.
struct CompraGravada
{
    CompraPecas compra;
    bool pago = false;
};

// Opens the window's item set, each item with its part's description: the items of that number, or none for
// an empty number. Changes stay in memory until the purchase is saved; each item is written by its key.
void AbreItensCompra(RecordSet& itens, const QString& numero);

struct ItemCompra
{
    int codigo = 0; // PECAAVULSA.CODIGO
    QString descricao;
    Currency quantidade;
    Currency preco;
};

// The item's TOTAL, the quantity times the price, once it and the sum of the items with it are known to fit;
// throws std::overflow_error otherwise.
Currency TotalDoItemCompra(const RecordSet& itens, const ItemCompra& item);

// Appends the item with its TOTAL. An item whose amounts do not fit throws std::overflow_error before it is
// appended: the items stay as they were.
void IncluiItemCompra(RecordSet& itens, const QString& numero, const ItemCompra& item);

// The sum of the items less the discount: a discount above the items gives a negative total.
Currency TotalDaCompra(const RecordSet& itens, Currency desconto);

// The part of that code, or nothing (a code that is not a whole number is no part).
std::optional<QString> DescricaoDaPeca(Conexao& c, const QString& codigo);

// Creates the part in the catalogue at once, on its own (it stays even when the purchase is never saved),
// and returns the key its own insert was given. Throws GravacaoRecusada when the database refused it.
int CriaPecaAvulsa(Conexao& c, const QString& descricao);

// The purchase of that number with its supplier, or nothing. With lida, the purchase and its items are kept there
// as read, before what is shown is read (and before the window opens its items): what the window shows is never
// older than what its save compares.
std::optional<CompraGravada> CarregaCompra(Conexao& c, const QString& numero, RegistrosLidos* lida = nullptr);

enum class ResultadoCompra {
    Gravada,
    NumeroJaExiste,        // a new purchase under the number of another one: nothing written
    FornecedorDesconhecido // no supplier of that name: nothing written
};

// In one transaction: the purchase as it was found (lida, empty for a new one) must stand as it was read, else
// ErroBanco with the workshop's words for a row another workstation changed or deleted, the item set as typed;
// then the header (inserted open for a new purchase; a settled one stays settled) with the supplier's code found
// by name and the total of the items, then every change of the item set, each item carrying the purchase's
// number. Throws GravacaoRecusada when the database refused a row (reported by the data module). When the
// transaction fails after the items were applied, the item set is opened again as stored, so that it never
// shows as saved what was not.
ResultadoCompra GravaCompra(Conexao& c, const CompraPecas& compra, RecordSet& itens, bool nova,
                            const RegistrosLidos& lida);

// In one transaction: the purchase's items and the purchase, settled or not. No money row is touched.
void ExcluiCompra(Conexao& c, const QString& numero);
