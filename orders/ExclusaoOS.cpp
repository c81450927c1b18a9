#include "orders/ExclusaoOS.h"

#include "platform/data/BlocoSql.h"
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
    LoteDeInstrucoes itens(con);
    ExcluiItensDoDocumento(itens, numero, Comissoes::ExcluiPendentes);
    itens.envia();
    t.commit();
    return true;
}

void ExcluiItensDoDocumento(LoteDeInstrucoes& lote, int numero, Comissoes comissoes)
{
    lote.acrescenta(QStringLiteral("Delete from ITENSERV where NUMOS = ?"), {numero});
    if (comissoes == Comissoes::ExcluiPendentes)
        lote.acrescenta(QStringLiteral("Delete from COMISSAO where CODOS = ? and (PAGOU is null or PAGOU <> 'S')"),
                        {numero});
}
