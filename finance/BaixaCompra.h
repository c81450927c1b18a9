#pragma once

#include "core/TConsultaPeriodo.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Conexao;
class RecordSet;

// Settling a supplier's purchases of loose parts: each purchase marked is flagged as settled, the supplier's
// commission on them (its percentage of their totals) enters the cash book as money in, and what is still owed
// to the supplier becomes a payable.

// The supplier's purchases of a period still open, with its name: a PAGO that is neither "S" nor empty. The
// values: the two days and the supplier's code.
extern const char* const SqlComprasEmAberto;

struct TotaisBaixa
{
    Currency valor;
    Currency comissao;
    Currency aPagar() const { return valor - comissao; }
};

// Purchases worth valor at the supplier's percentage: the commission rounded once to four places.
TotaisBaixa TotalizaBaixa(Currency valor, Currency percentual);

// The totals of every listed purchase.
Currency ValorListado(const RecordSet& listagem);

// A click on "Pago ?": the listed purchase is marked ("S") or unmarked ("N"), in the listing only.
void AlternaMarca(RecordSet& listagem, int linha);

struct ComprasMarcadas
{
    QStringList notas;
    QVariantList totais; // each one's TOTAL as listed: what the money rows take
    Currency valor;
};
ComprasMarcadas Marcadas(const RecordSet& listagem);

struct Baixa
{
    Periodo periodo;
    int fornecedor = 0;
    QString nomeFornecedor;
    Currency percentual;
    QDate pagamento;
    ComprasMarcadas compras;
};

// "COMPRAS: 01/03/2025 A 31/03/2025 FORNEC.: name", the text of the cash row and the payable.
QString DescricaoBaixa(const Periodo& p, const QString& nomeFornecedor);

// Flags each marked purchase as settled, only while it is still open and still the supplier's at the total
// listed, and, when they are worth anything, writes the commission into the cash book and the rest as the
// supplier's payable, all in one transaction. False, with nothing written, when another workstation settled,
// changed or removed one of them meanwhile or the database refused a row; the user has been told.
bool GravaBaixa(Conexao& c, const Baixa& b);
