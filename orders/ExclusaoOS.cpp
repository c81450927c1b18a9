#include "orders/ExclusaoOS.h"

#include "platform/data/Conexao.h"

bool ExcluiDocumentoOS(Conexao& con, int numero)
{
    Transacao t(con);
    try {
        // The state is tested by the delete itself, so an order closed at another workstation after this one
        // read it is never deleted.
        QSqlQuery q = con.executa(
            QStringLiteral("Delete from ORDESERV where NUMOS = ? and (FINALIZADO is null or FINALIZADO <> 'S')"),
            {numero});
        if (q.numRowsAffected() != 1)
            return false;
    } catch (const ErroBanco& e) {
        if (e.codigo() == CodigoConflito)
            return false;
        throw;
    }
    // Commissions not yet paid would otherwise be paid for a document that no longer exists.
    ExcluiItensDoDocumento(con, numero, Comissoes::ExcluiPendentes);
    t.commit();
    return true;
}

void ExcluiItensDoDocumento(Conexao& con, int numero, Comissoes comissoes)
{
    con.executa(QStringLiteral("Delete from ITENSERV where NUMOS = ?"), {numero});
    if (comissoes == Comissoes::ExcluiPendentes)
        con.executa(QStringLiteral("Delete from COMISSAO where CODOS = ? and (PAGOU is null or PAGOU <> 'S')"),
                    {numero});
}
