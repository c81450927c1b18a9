#include "finance/Contas.h"

#include "core/Mensagem.h"
#include "finance/Lancamentos.h"
#include "platform/data/Conexao.h"
#include "platform/report/ListingReport.h"

const char* const SqlListaContas =
    "select C.CONTROLE, C.DESCRICAO, C.DATA, C.CREDITO, C.DEBITO, C.NUMSAIDA, C.NUMENTRADA, C.TIPO, C.PAGAMENTO, "
    "F.DESCRICAO AS DESCRICAO_1, FO.NOME AS NOMEFORNECEDOR, CL.NOME AS NOMECLIENTE from CONTAS C "
    "left join FORMPAGA F on (F.CODIGO = C.PAGAMENTO) left join FORNEC FO on (FO.CODIGO = C.FORNEC) "
    "left join CLIENTES CL on (CL.CODIGO = C.CLIENTE) order by C.DATA, C.CONTROLE";

bool ContaAceitavel(const ContaDigitada& c)
{
    if (c.descricao.trimmed().isEmpty() || c.pagamento.trimmed().isEmpty() || c.valor <= Currency())
        return false;
    return CodigoInteiro(c.pagar ? c.fornecedor : c.cliente).has_value();
}

ResultadoBaixa BaixaConta(Conexao& c, int controle, const QDate& pagoEm)
{
    // Before the transaction, so that a refusal reported meanwhile is shown once it is rolled back.
    MensagensRetidas retidas;
    Transacao t(c);
    // The bill goes first: of two workstations settling it, only the one whose delete finds it writes the money,
    // and the cash row takes the amounts of the bill as it was deleted.
    const std::optional<LancamentoConta> conta = ExcluiConta(c, controle);
    if (!conta)
        return ResultadoBaixa::Excluida;
    LancamentoCaixa l;
    l.descricao = conta->descricao;
    l.data = pagoEm;
    l.credito = conta->credito;
    l.debito = conta->debito;
    l.pagamento = conta->pagamento;
    try {
        GravaCaixa(c, l);
    } catch (const GravacaoRecusada&) {
        return ResultadoBaixa::Recusada;
    }
    t.commit();
    return ResultadoBaixa::Baixada;
}

std::optional<QSqlQuery> SelecionaContas(Conexao& c, const char* sql, const char* filtro, const char* ordem,
                                         const QDate& inicio, const QDate& fim, const QString& codigo)
{
    QString texto = QString::fromLatin1(sql);
    QVariantList valores{inicio, fim};
    if (!codigo.trimmed().isEmpty()) {
        const std::optional<int> n = CodigoInteiro(codigo);
        if (!n)
            return std::nullopt;
        texto += QString::fromLatin1(filtro);
        valores << *n;
    }
    texto += QString::fromLatin1(ordem);
    return c.executa(texto, valores);
}

void CabecalhoContas(ListingReport& r, const QString& titulo, const QDate& inicio, const QDate& fim)
{
    r.head().text(0, 0, 40, 5, QStringLiteral("Quorvel")).size(9).bold();
    r.setTitle(titulo);
    r.setPeriod(inicio, fim);
}
