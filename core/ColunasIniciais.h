#pragma once

class TDados;

// Adds to a database made before them the columns DESC_ITEM, CODBARRA and EXPORTA, in two groups of
// statements; within a group each runs only after the previous one succeeded, and an error ends the group
// without a message (on an up-to-date database the first ALTER of each group fails at once).
void AdicionaColunasIniciais(TDados& dados);

// Whether the company data asks for the customer list to be exported at start-up (EMPRESA.EXPORTA = "S").
// A database error passes to the caller.
bool ExportacaoClientesPedida(TDados& dados);
