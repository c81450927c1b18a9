#pragma once

class Conexao;
class LoteDeInstrucoes;

// Deletes an estimate or a service order that is not finalised, with its items and the commissions not yet
// paid on it, in one transaction. False, with nothing deleted, when the document is finalised or no longer
// there: another workstation may have closed or deleted it since it was listed or loaded.
bool ExcluiDocumentoOS(Conexao& con, int numero);

// What becomes of a document's commissions when its items go: a deletion and an order's save take the ones
// not yet paid (a save writes them anew), an estimate's save leaves them.
enum class Comissoes { ExcluiPendentes, Mantem };

// Deletes the document's items and, as asked, its commissions not yet paid, with the lot's other statements, in
// the caller's transaction.
void ExcluiItensDoDocumento(LoteDeInstrucoes& lote, int numero, Comissoes comissoes);
