/*
 * Settles a supplier's listed purchases. AlternaMarca sets the marks in the listing, Marcadas
 * collects the marked rows, and GravaBaixa flags each one in COMPRA before writing the money rows,
 * in one transaction. The totals read at listing time travel with the notes, so that each update
 * can check them against the table.
 */
#include "finance/BaixaCompra.h"

#include "core/BDados.h"
#include "finance/Lancamentos.h"
#include "platform/Formatos.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

// Both days are included, and the left join keeps a purchase whose supplier has no FORNEC row,
// with a null NOME.
const char* const SqlComprasEmAberto =
    "Select C.*, F.NOME from COMPRA C LEFT JOIN FORNEC F ON (F.CODIGO = C.COD_FORNECEDOR) "
    "where C.PAGO <> 'S' and C.DATA >= ? and C.DATA <= ? and C.COD_FORNECEDOR = ? order by C.DATA";

namespace {

// A purchase that another workstation settled or removed since it was listed.
struct CompraAlterada
{
};

// The money rows are made of the totals listed: a purchase changed since at another workstation is not settled.
void FlagaComoBaixada(Conexao& c, const QString& nota, const QVariant& total, int fornecedor)
{
    // IS NOT DISTINCT FROM lets a null TOTAL match a null one, which "=" would never do. A
    // purchase already settled or with another total matches no row, and the count below then
    // stops the whole settlement.
    QSqlQuery q = c.executa(QStringLiteral("Update COMPRA set PAGO = 'S' where NUM_NOTA = ? and PAGO <> 'S' "
                                           "and TOTAL IS NOT DISTINCT FROM ? and COD_FORNECEDOR = ?"),
                            {nota, total, fornecedor});
    if (q.numRowsAffected() != 1)
        throw CompraAlterada();
}

void GravaLancamentos(Conexao& c, const Baixa& b)
{
    // Purchases of 1000 at 10 percent give 100 to the cash book and a payable of 900.
    const TotaisBaixa t = TotalizaBaixa(b.compras.valor, b.percentual);
    const QString descricao = DescricaoBaixa(b.periodo, b.nomeFornecedor);
    LancamentoCaixa caixa;
    caixa.descricao = descricao;
    caixa.data = b.pagamento;
    caixa.credito = t.comissao;
    GravaCaixa(c, caixa);
    LancamentoConta conta;
    conta.descricao = descricao;
    conta.data = b.pagamento;
    conta.debito = t.aPagar();
    conta.credito = Currency();
    conta.fornecedor = b.fornecedor;
    conta.tipo = QStringLiteral("1");
    GravaConta(c, conta);
}

} // namespace

TotaisBaixa TotalizaBaixa(Currency valor, Currency percentual)
{
    return {valor, valor.percentual(percentual)};
}

Currency ValorListado(const RecordSet& listagem)
{
    Currency v;
    const int total = listagem.fieldIndex(QStringLiteral("TOTAL"));
    for (int i = 0; i < listagem.recordCount(); ++i)
        v += ValorDoBanco(listagem.value(i, total));
    return v;
}

void AlternaMarca(RecordSet& listagem, int linha)
{
    listagem.setRecNo(linha);
    const bool pago = listagem.asString(QStringLiteral("PAGO")) == QLatin1String("S");
    listagem.setField(QStringLiteral("PAGO"), pago ? QStringLiteral("N") : QStringLiteral("S"));
    listagem.post();
}

ComprasMarcadas Marcadas(const RecordSet& listagem)
{
    ComprasMarcadas m;
    const int pago = listagem.fieldIndex(QStringLiteral("PAGO"));
    const int nota = listagem.fieldIndex(QStringLiteral("NUM_NOTA"));
    const int total = listagem.fieldIndex(QStringLiteral("TOTAL"));
    for (int i = 0; i < listagem.recordCount(); ++i) {
        if (listagem.value(i, pago).toString() != QLatin1String("S"))
            continue;
        m.notas << listagem.value(i, nota).toString();
        // Kept as read, not converted, so that a null total is still null when FlagaComoBaixada
        // compares it; notas and totais share their index.
        m.totais << listagem.value(i, total);
        m.valor += ValorDoBanco(listagem.value(i, total));
    }
    return m;
}

QString DescricaoBaixa(const Periodo& p, const QString& nomeFornecedor)
{
    // One arg() call replaces the three together, so a "%1" inside the supplier's name stays as
    // text.
    return QStringLiteral("COMPRAS: %1 A %2 FORNEC.: %3")
        .arg(FormataData(p.inicio), FormataData(p.fim), nomeFornecedor);
}

// A changed purchase and a database conflict both fall through to the message at the end; other
// database errors reach the caller.
bool GravaBaixa(Conexao& c, const Baixa& b)
{
    try {
        Transacao t(c);
        for (qsizetype i = 0; i < b.compras.notas.size(); ++i)
            FlagaComoBaixada(c, b.compras.notas.at(i), b.compras.totais.at(i), b.fornecedor);
        // Marked purchases worth nothing are still flagged, but make no cash row or payable.
        if (b.compras.valor > Currency())
            GravaLancamentos(c, b);
        t.commit();
        return true;
    } catch (const CompraAlterada&) {
    } catch (const GravacaoRecusada&) {
        return false;
    } catch (const ErroBanco& e) {
        // A settlement another workstation committed while this one waited on the row.
        if (e.codigo() != CodigoConflito)
            throw;
    }
    // Told once the transaction is undone, in the data module's words for a row changed by another user.
    Dados->ClientePrincipalReconcileError(
        Dados->Auxiliar, {RecordSet::textoRegistroNaoEncontrado(), 0, RecordSet::Alteracao::Modificacao});
    return false;
}
