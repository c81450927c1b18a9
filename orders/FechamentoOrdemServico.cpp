/*
 * Loads a service order for the closing window and writes its closing back, on its own or together
 * with the cash entry in one transaction. CarregaOrdemParaFechar keeps a snapshot of the raw row
 * beside the figures shown, and GravaOrdemFechada checks that snapshot before it writes, so the
 * structure passed to FechaAVista has to come from the loader. AjustaAoPlano works on the caller's
 * two amounts alone and touches no table.
 */
#include "orders/FechamentoOrdemServico.h"

#include "core/BDados.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

std::optional<OrdemParaFechar> CarregaOrdemParaFechar(Conexao& c, int numos)
{
    // Taken before the joined select: a change landing between the two reads leaves this snapshot
    // outdated, and the closing is refused. In the other order the snapshot would match while the
    // figures shown were stale.
    RegistrosLidos lida;
    lida.guarda(c, QStringLiteral("select * from ORDESERV where NUMOS = ?"), {numos});
    // Left joins keep the order when its customer or vehicle row is missing.
    const auto r =
        c.linha(QStringLiteral(
                    "SELECT O.*, C.NOME, C.TELEFONE1, C.CELULAR, V.MARCA, V.MODELO, V.ANOFAB, V.COR FROM ORDESERV O "
                    "LEFT JOIN CLIENTES C ON (O.CLIENTE = C.CODIGO) LEFT JOIN VEICULOS V ON (O.ID_VEICULO = V.CHAVE) "
                    "WHERE O.NUMOS = ?"),
                {numos});
    if (!r)
        return std::nullopt;
    OrdemParaFechar o;
    o.numos = numos;
    o.cliente = r->value(QStringLiteral("CLIENTE")).toInt();
    o.nomeCliente = r->value(QStringLiteral("NOME")).toString();
    o.placa = r->value(QStringLiteral("VEICULO")).toString();
    o.total = ValorDoBanco(r->value(QStringLiteral("TOTAL")));
    o.desconto = ValorDoBanco(r->value(QStringLiteral("DESCONTO")));
    o.emissao = r->value(QStringLiteral("DATAEMISSAO")).toDateTime();
    o.formaPagamento = DescricaoFormaPagamento(c, r->value(QStringLiteral("PAGAMENTO")));
    o.finalizada = r->value(QStringLiteral("FINALIZADO")).toString() == QLatin1String("S");
    o.lida = lida;
    return o;
}

void GravaOrdemFechada(Conexao& c, const OrdemParaFechar& o, std::optional<int> pagamento, Currency total,
                       Currency desconto)
{
    // An order changed at another workstation since it was loaded would be closed with the total shown here.
    o.lida.exigeInalterados(c);
    RecordSet ordem(&c);
    Dados->Prepara(ordem);
    ordem.setCommandText(QStringLiteral("select * from ORDESERV where NUMOS = ?"), {o.numos});
    ordem.open();
    if (ordem.isEmpty())
        throw ErroBanco(TextoRegistroExcluido());
    ordem.edit();
    // Without a method the row keeps the PAGAMENTO it already had.
    if (pagamento)
        ordem.setField(QStringLiteral("PAGAMENTO"), *pagamento);
    ordem.setField(QStringLiteral("TOTAL"), total.toDouble());
    ordem.setField(QStringLiteral("DESCONTO"), desconto.toDouble());
    ordem.setField(QStringLiteral("FINALIZADO"), QStringLiteral("S"));
    AplicaOuRecusa(ordem);
}

void AjustaAoPlano(Currency somaParcelas, Currency& total, Currency& desconto)
{
    if (somaParcelas <= Currency())
        return;
    // The difference is taken before total is overwritten. With total 100 and desconto 5, a plan
    // of 90 gives 90 and 15; a plan of 110 gives 110 and leaves 5.
    if (total > somaParcelas)
        desconto += total - somaParcelas;
    total = somaParcelas;
}

void FechaAVista(Conexao& c, const OrdemParaFechar& ordem, const std::optional<FormaPagamento>& forma, Currency total,
                 Currency desconto, const QDate& hoje)
{
    Transacao t(c);
    // Goes first: a refused order throws before any money row is touched.
    GravaOrdemFechada(c, ordem, forma ? std::optional<int>(forma->codigo) : std::nullopt, total, desconto);
    // Has to precede GravaCaixa, or the new credit, which carries the same order number, would be
    // deleted with the old rows.
    ExcluiLancamentosDoDocumento(c, DocumentoFinanceiro::ordemServico(ordem.numos));
    LancamentoCaixa l;
    l.descricao = QStringLiteral("O.S. : %1 CLIENTE : %2").arg(ordem.numos).arg(ordem.nomeCliente);
    l.data = hoje;
    if (forma)
        l.pagamento = forma->codigo;
    l.numSaida = ordem.numos;
    l.credito = total;
    GravaCaixa(c, l);
    t.commit();
}
