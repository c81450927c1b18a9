#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Conexao;
struct Periodo;

// The statements of the order queries: the customer history and the listing of issued documents.

// A statement of the program and the values it binds.
struct ConsultaOS
{
    QString sql;
    QVariantList valores;
};

// A code typed in a box as the value its condition binds: the whole number, or, for a text that is no number, a
// null that matches no row (an unknown code, never a database error).
QVariant CodigoDoFiltro(const QString& texto);

// What the customer history lists: the service orders or the estimates of one customer, of one plate, of
// both, or of everyone when both boxes are empty.
struct FiltroHistorico
{
    QString cliente; // the customer box as typed
    QString placa;   // the plate box
    bool orcamentos = false;
};

// The documents, newest first, with their customer, vehicle and payment method. The plate is tested against
// the plate stored in the document; the plate shown is that of the document's vehicle row.
ConsultaOS DocumentosDoHistorico(const FiltroHistorico& filtro);
// The items of one document in their order, the executor being the employee or else the supplier.
ConsultaOS ItensDoDocumento(int numero);

// The documents the same filter lists that still have receivables open, the customer in debt for each: read
// once with the list, so that moving through it asks nothing more.
QSet<int> DocumentosEmDebito(Conexao& con, const FiltroHistorico& filtro);

// One line per item of the documents of a kind ("S" service orders, "N" estimates) issued in the period, of
// one customer or of all (an empty code), by document number.
ConsultaOS ItensEmitidos(const QString& cliente, const QString& tipo, const Periodo& periodo);
