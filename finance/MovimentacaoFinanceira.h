#pragma once

#include "core/TConsultaPeriodo.h"
#include "platform/Currency.h"

#include <QString>
#include <QVector>

class Conexao;
class RecordSet;

// The financial movement of a period: lines of FINANCE, some computed from the service orders of the period
// (FIXO "N", rebuilt each time the period is shown) and some kept by the office (FIXO "S": the fixed and the
// variable expenses). TIPO "C" is money in, "D" money out; a line of any other type (the grand total of the
// orders) counts in neither total.

// Every line dated inside the period, in date order.
extern const char* const SqlMovimentoDoPeriodo;

struct LinhaMovimento
{
    QString descricao;
    QString tipo;
    Currency valor;
};

// The six sums over the closed orders of the period, finalised or not as asked.
struct SomasDasOrdens
{
    Currency custoDasPecas;
    Currency servicos;
    Currency pecas;
    Currency descontosNosServicos;
    Currency descontosNasPecas;
    Currency totalGeral;
};

// Counts the orders closed as service orders (FECHADO "S") with FINALIZADO "S" or "N" as asked, issued from the
// first day at 00:00:01 to the last at 23:59:59. An item is a service by its kind "S" (an item written before
// items had a kind, by its product code 1); every other item is a part.
SomasDasOrdens SomaOrdens(Conexao& c, const Periodo& p, bool finalizadas);

// The computed lines in the order they are shown and printed.
QVector<LinhaMovimento> LinhasCalculadas(const SomasDasOrdens& s);

struct TotaisMovimento
{
    Currency credito;
    Currency debito;
    Currency saldo() const { return credito - debito; }
};

// The totals of the lines of a listing (an empty value counts as 0).
TotaisMovimento SomaTotais(const RecordSet& linhas);

// Opens the listing over the period with its computed lines made anew: the old ones go, the two expense lines
// come when nothing else is left, then one line per sum, all dated on the first day. What goes and what comes
// is written in one transaction; false (the listing closed) when the database refused it, which the data
// module has told the user.
bool MontaMovimento(RecordSet& listagem, const Periodo& p, bool finalizadas);

// Writes the listing's pending changes (a line edited or deleted), then opens it again over the period as the
// database holds it; false when the database refused them (the user has been told).
bool GravaMovimento(RecordSet& listagem, const Periodo& p);

// Every line dated inside the period, kept and computed alike.
void ExcluiMovimento(Conexao& c, const Periodo& p);
