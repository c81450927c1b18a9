/*
 * Checks an expense and writes it as one cash row, and separately totals the rows of an open cash
 * listing. A refusal by the database comes back as a result value, while any other exception
 * reaches the caller.
 */
#include "finance/Caixa.h"

#include "finance/Lancamentos.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

const char* const SqlCaixaDoPeriodo =
    "SELECT C.*, F.DESCRICAO AS FORMAPAGAMENTO FROM CAIXA C LEFT JOIN FORMPAGA F ON (F.CODIGO = C.PAGAMENTO) "
    "WHERE C.DATA >= ? AND C.DATA <= ? ORDER BY C.DATA";

ResultadoDespesa GravaDespesa(Conexao& c, const Despesa& d)
{
    // A value of zero or below counts as missing too.
    if (!d.valor || *d.valor <= Currency() || d.descricao.trimmed().isEmpty() || d.pagamento.trimmed().isEmpty())
        return ResultadoDespesa::Incompleta;

    LancamentoCaixa l;
    l.descricao = d.descricao;
    l.data = d.data;
    // A value of 50 with credito false gives credit 0 and debit 50.
    l.credito = d.credito ? *d.valor : Currency();
    l.debito = d.credito ? Currency() : *d.valor;
    if (const auto forma = ProcuraFormaPagamento(c, d.pagamento))
        l.pagamento = forma->codigo;
    try {
        GravaCaixa(c, l);
    } catch (const GravacaoRecusada&) {
        return ResultadoDespesa::Recusada;
    }
    return ResultadoDespesa::Gravada;
}

TotaisCaixa SomaCaixa(RecordSet& rs)
{
    TotaisCaixa t;
    // The walk moves the listing's cursor and leaves it past the last row.
    for (rs.first(); !rs.eof(); rs.next()) {
        t.credito += ValorDoBanco(rs.field(QStringLiteral("CREDITO")));
        t.debito += ValorDoBanco(rs.field(QStringLiteral("DEBITO")));
    }
    return t;
}
