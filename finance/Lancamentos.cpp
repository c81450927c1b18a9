#include "finance/Lancamentos.h"

#include "core/BDados.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

namespace {

template <typename T> void defineSeDado(RecordSet& rs, const char* coluna, const std::optional<T>& valor)
{
    if (valor)
        rs.setField(QLatin1String(coluna), *valor);
}

void defineSeDado(RecordSet& rs, const char* coluna, const std::optional<Currency>& valor)
{
    if (valor)
        rs.setField(QLatin1String(coluna), valor->toDouble());
}

// The columns a cash row and an account have alike.
template <typename Lancamento> void defineComuns(RecordSet& rs, const Lancamento& l)
{
    rs.setField(QStringLiteral("DESCRICAO"), l.descricao);
    rs.setField(QStringLiteral("DATA"), l.data);
    defineSeDado(rs, "CREDITO", l.credito);
    defineSeDado(rs, "DEBITO", l.debito);
    defineSeDado(rs, "PAGAMENTO", l.pagamento);
    defineSeDado(rs, "NUMSAIDA", l.numSaida);
    defineSeDado(rs, "NUMENTRADA", l.numEntrada);
}

int grava(RecordSet& rs, const char* chave)
{
    AplicaOuRecusa(rs);
    return rs.asInt(QLatin1String(chave));
}

} // namespace

void AplicaOuRecusa(RecordSet& rs)
{
    if (rs.state() != RecordSet::Estado::Navegando && !rs.post())
        throw GravacaoRecusada();
    if (rs.applyUpdates(0) > 0)
        throw GravacaoRecusada();
}

std::optional<FormaPagamento> ProcuraFormaPagamento(Conexao& c, const QString& descricao)
{
    const auto r = c.linha(
        QStringLiteral("select CODIGO, DESCRICAO, NUMPARCELA, JUROS from FORMPAGA where DESCRICAO = ?"), {descricao});
    if (!r)
        return std::nullopt;
    FormaPagamento f;
    f.codigo = r->value(0).toInt();
    f.descricao = r->value(1).toString();
    f.numParcelas = r->value(2).toInt();
    f.juros = r->value(3).toDouble();
    return f;
}

QStringList FormasPagamento(Conexao& c)
{
    return c.textos(QStringLiteral("select DESCRICAO from FORMPAGA order by DESCRICAO"));
}

QString DescricaoFormaPagamento(Conexao& c, const QVariant& codigo)
{
    if (codigo.isNull())
        return QString();
    const QVariant d = c.valor(QStringLiteral("select DESCRICAO from FORMPAGA where CODIGO = ?"), {codigo});
    return d.isValid() ? d.toString() : QString();
}

int GravaCaixa(Conexao& c, const LancamentoCaixa& l)
{
    if (!l.data.isValid())
        throw LancamentoSemData();
    RecordSet caixa(&c);
    Dados->Prepara(caixa);
    if (l.codigo)
        caixa.setCommandText(QStringLiteral("select * from CAIXA where CODIGO = ?"), {*l.codigo});
    else
        caixa.setCommandText(QStringLiteral("select * from CAIXA where CODIGO is null"));
    caixa.open();
    if (caixa.isEmpty())
        caixa.append();
    else
        caixa.edit();
    defineComuns(caixa, l);
    return grava(caixa, "CODIGO");
}

int GravaConta(Conexao& c, const LancamentoConta& l)
{
    if (!l.data.isValid())
        throw LancamentoSemData();
    RecordSet contas(&c);
    Dados->Prepara(contas);
    contas.setCommandText(QStringLiteral("select * from CONTAS where CONTROLE is null"));
    contas.open();
    contas.append();
    defineComuns(contas, l);
    if (!l.tipo.isEmpty())
        contas.setField(QStringLiteral("TIPO"), l.tipo);
    defineSeDado(contas, "CLIENTE", l.cliente);
    defineSeDado(contas, "FORNEC", l.fornecedor);
    return grava(contas, "CONTROLE");
}

DocumentoFinanceiro DocumentoFinanceiro::ordemServico(int numos)
{
    return DocumentoFinanceiro("NUMSAIDA", numos);
}

DocumentoFinanceiro DocumentoFinanceiro::notaFiscal(const QString& nota)
{
    return DocumentoFinanceiro("NUMENTRADA", nota);
}

std::optional<LancamentoConta> ExcluiConta(Conexao& c, int controle)
{
    QSqlQuery conta = c.executa(QStringLiteral("DELETE from CONTAS where CONTROLE = ? "
                                               "RETURNING DESCRICAO, CREDITO, DEBITO, PAGAMENTO"),
                                {controle});
    if (conta.numRowsAffected() != 1)
        return std::nullopt;
    if (!ProximaLinha(conta))
        throw ErroBanco(QStringLiteral("A conta excluída não foi lida."));
    LancamentoConta l;
    l.descricao = conta.value(0).toString();
    l.credito = ValorDoBanco(conta.value(1));
    l.debito = ValorDoBanco(conta.value(2));
    if (!conta.value(3).isNull())
        l.pagamento = conta.value(3).toInt();
    return l;
}

void ExcluiCaixa(Conexao& c, const QVariant& codigo)
{
    c.executa(QStringLiteral("delete from CAIXA where CODIGO = ?"), {codigo});
}

void ExcluiCaixaDoDocumento(Conexao& c, const DocumentoFinanceiro& d)
{
    // The column is one of the two the class allows, never a typed text; the number is bound.
    c.executa(QStringLiteral("delete from CAIXA where %1 = ?").arg(d.coluna()), {d.numero()});
}

void ExcluiContasDoDocumento(Conexao& c, const DocumentoFinanceiro& d)
{
    c.executa(QStringLiteral("delete from CONTAS where %1 = ?").arg(d.coluna()), {d.numero()});
}

void ExcluiLancamentosDoDocumento(Conexao& c, const DocumentoFinanceiro& d)
{
    ExcluiCaixaDoDocumento(c, d);
    ExcluiContasDoDocumento(c, d);
}
