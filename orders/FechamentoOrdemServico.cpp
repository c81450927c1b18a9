#include "orders/FechamentoOrdemServico.h"

#include "core/BDados.h"
#include "finance/ControleParcelamento.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

#include <QSqlQuery>

namespace {

Currency dinheiro(const QVariant& v)
{
    return v.isNull() ? Currency() : Currency::fromDouble(v.toDouble()); // empty counts as 0
}

void aplica(RecordSet& rs)
{
    if (rs.applyUpdates(0) > 0)
        throw GravacaoRecusada();
}

} // namespace

std::optional<OrdemParaFechar> CarregaOrdemParaFechar(Conexao& c, int numos)
{
    QSqlQuery q =
        c.executa(QStringLiteral(
                      "SELECT O.*, C.NOME, C.TELEFONE1, C.CELULAR, V.MARCA, V.MODELO, V.ANOFAB, V.COR FROM ORDESERV O "
                      "LEFT JOIN CLIENTES C ON (O.CLIENTE = C.CODIGO) LEFT JOIN VEICULOS V ON (O.ID_VEICULO = V.CHAVE) "
                      "WHERE O.NUMOS = ?"),
                  {numos});
    if (!q.next())
        return std::nullopt;
    OrdemParaFechar o;
    o.numos = numos;
    o.cliente = q.value(QStringLiteral("CLIENTE")).toInt();
    o.nomeCliente = q.value(QStringLiteral("NOME")).toString();
    o.placa = q.value(QStringLiteral("VEICULO")).toString();
    o.total = dinheiro(q.value(QStringLiteral("TOTAL")));
    o.desconto = dinheiro(q.value(QStringLiteral("DESCONTO")));
    o.emissao = q.value(QStringLiteral("DATAEMISSAO")).toDateTime();
    o.finalizada = q.value(QStringLiteral("FINALIZADO")).toString() == QLatin1String("S");
    return o;
}

std::optional<FormaPagamentoFechamento> ProcuraFormaPagamento(Conexao& c, const QString& descricao)
{
    QSqlQuery q = c.executa(
        QStringLiteral("select CODIGO, DESCRICAO, NUMPARCELA, JUROS from FORMPAGA where DESCRICAO = ?"), {descricao});
    if (!q.next())
        return std::nullopt;
    FormaPagamentoFechamento f;
    f.codigo = q.value(0).toInt();
    f.descricao = q.value(1).toString();
    f.numParcelas = q.value(2).toInt();
    f.juros = q.value(3).toDouble();
    return f;
}

void GravaOrdemFechada(Conexao& c, int numos, std::optional<int> pagamento, Currency total, Currency desconto)
{
    RecordSet ordem(&c);
    Dados->Prepara(ordem);
    ordem.setCommandText(QStringLiteral("select * from ORDESERV where NUMOS = ?"), {numos});
    ordem.open();
    if (ordem.isEmpty())
        throw ErroBanco(QStringLiteral("Registro foi excluído por outro usuário"));
    ordem.edit();
    if (pagamento)
        ordem.setField(QStringLiteral("PAGAMENTO"), *pagamento);
    ordem.setField(QStringLiteral("TOTAL"), total.toDouble());
    ordem.setField(QStringLiteral("DESCONTO"), desconto.toDouble());
    ordem.setField(QStringLiteral("FINALIZADO"), QStringLiteral("S"));
    if (!ordem.post())
        throw GravacaoRecusada();
    aplica(ordem);
}

void AjustaAoPlano(Currency somaParcelas, Currency& total, Currency& desconto)
{
    if (somaParcelas <= Currency())
        return;
    if (total > somaParcelas)
        desconto += total - somaParcelas;
    total = somaParcelas;
}

void FechaAVista(Conexao& c, const OrdemParaFechar& ordem, const std::optional<FormaPagamentoFechamento>& forma,
                 Currency total, Currency desconto, const QDate& hoje)
{
    Transacao t(c);
    GravaOrdemFechada(c, ordem.numos, forma ? std::optional<int>(forma->codigo) : std::nullopt, total, desconto);
    c.executa(QStringLiteral("delete from CONTAS where NUMSAIDA = ?"), {ordem.numos});
    c.executa(QStringLiteral("delete from CAIXA where NUMSAIDA = ?"), {ordem.numos});

    RecordSet caixa(&c);
    Dados->Prepara(caixa);
    caixa.setCommandText(QStringLiteral("select * from CAIXA where CODIGO is null"));
    caixa.open();
    caixa.append();
    caixa.setField(QStringLiteral("DESCRICAO"),
                   QStringLiteral("O.S. : %1 CLIENTE : %2").arg(ordem.numos).arg(ordem.nomeCliente));
    caixa.setField(QStringLiteral("DATA"), hoje);
    if (forma)
        caixa.setField(QStringLiteral("PAGAMENTO"), forma->codigo);
    caixa.setField(QStringLiteral("NUMSAIDA"), ordem.numos);
    caixa.setField(QStringLiteral("CREDITO"), total.toDouble());
    if (!caixa.post())
        throw GravacaoRecusada();
    aplica(caixa);
    t.commit();
}
