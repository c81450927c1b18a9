#pragma once

class Conexao;

// Deletes an estimate or a service order that is not finalised, with its items and the commissions not yet
// paid on it, in one transaction. False, with nothing deleted, when the document is finalised or no longer
// there: another workstation may have closed or deleted it since it was listed or loaded.
bool ExcluiDocumentoOS(Conexao& con, int numero);
