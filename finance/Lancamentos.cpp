#include "finance/Lancamentos.h"

#include "core/BDados.h"
#include "platform/data/BlocoSql.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

namespace {

// An empty value leaves the column alone: NULL in a new row, the stored value in a row being
// rewritten.
template <typename T> void defineSeDado(RecordSet& rs, const char* coluna, const std::optional<T>& valor)
{
    if (valor)
        rs.setField(QLatin1String(coluna), *valor);
}

// Being no template, this overload wins for amounts, which are handed to the field as a double.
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

// Every row has its date before anything is read or written.
template <typename Lancamento> void exigeDatas(const QVector<Lancamento>& lancamentos)
{
    for (const Lancamento& l : lancamentos)
        if (!l.data.isValid())
            throw LancamentoSemData();
}

} // namespace

void AplicaOuRecusa(RecordSet& rs)
{
    // A set that is just being browsed has no row to post and goes straight to applyUpdates, where
    // a result above 0 means refused changes.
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

QVector<int> GravaCaixas(Conexao& c, const QVector<LancamentoCaixa>& lancamentos)
{
    exigeDatas(lancamentos);
    // The rows to rewrite are read at once, by their codes; a row that is gone is written anew.
    QStringList marcas;
    QVariantList codigos;
    for (const LancamentoCaixa& l : lancamentos)
        if (l.codigo) {
            marcas << QStringLiteral("?");
            codigos << *l.codigo;
        }
    // Room for a power of two of codes, so that the statement is one of few.
    while (!marcas.isEmpty() && (marcas.size() & (marcas.size() - 1))) {
        marcas << QStringLiteral("?");
        codigos << QVariant();
    }
    RecordSet caixa(&c);
    Dados->Prepara(caixa);
    if (codigos.isEmpty())
        caixa.setCommandText(QStringLiteral("select * from CAIXA where CODIGO is null"));
    else
        caixa.setCommandText(QStringLiteral("select * from CAIXA where CODIGO in (%1)").arg(marcas.join(',')),
                             codigos);
    caixa.open();
    QVector<int> linhas; // each one's row in the set
    for (const LancamentoCaixa& l : lancamentos) {
        if (l.codigo && caixa.locateExact(QStringLiteral("CODIGO"), *l.codigo))
            caixa.edit();
        else
            caixa.append();
        linhas << caixa.recNo();
        defineComuns(caixa, l);
        if (!caixa.post())
            throw GravacaoRecusada();
    }
    AplicaOuRecusa(caixa);
    QVector<int> r;
    for (int linha : std::as_const(linhas)) {
        caixa.setRecNo(linha);
        r << caixa.asInt(QStringLiteral("CODIGO"));
    }
    return r;
}

int GravaCaixa(Conexao& c, const LancamentoCaixa& l)
{
    return GravaCaixas(c, {l}).first();
}

QVector<int> GravaContas(Conexao& c, const QVector<LancamentoConta>& lancamentos)
{
    exigeDatas(lancamentos);
    RecordSet contas(&c);
    Dados->Prepara(contas);
    contas.setCommandText(QStringLiteral("select * from CONTAS where CONTROLE is null"));
    contas.open();
    for (const LancamentoConta& l : lancamentos) {
        contas.append();
        defineComuns(contas, l);
        if (!l.tipo.isEmpty())
            contas.setField(QStringLiteral("TIPO"), l.tipo);
        defineSeDado(contas, "CLIENTE", l.cliente);
        defineSeDado(contas, "FORNEC", l.fornecedor);
        if (!contas.post())
            throw GravacaoRecusada();
    }
    AplicaOuRecusa(contas);
    QVector<int> r;
    for (int i = 0; i < contas.recordCount(); ++i)
        r << contas.value(i, contas.fieldIndex(QStringLiteral("CONTROLE"))).toInt();
    return r;
}

int GravaConta(Conexao& c, const LancamentoConta& l)
{
    return GravaContas(c, {l}).first();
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
    LoteDeInstrucoes lote(c);
    ExcluiCaixa(lote, codigo);
    lote.envia();
}

void ExcluiCaixa(LoteDeInstrucoes& lote, const QVariant& codigo)
{
    lote.acrescenta(QStringLiteral("delete from CAIXA where CODIGO = ?"), {codigo});
}

namespace {

// The column is one of the two the class allows, never a typed text; the number is bound.
QString exclusaoDoDocumento(const char* tabela, const DocumentoFinanceiro& d)
{
    return QStringLiteral("delete from %1 where %2 = ?").arg(QLatin1String(tabela), d.coluna());
}

} // namespace

void ExcluiCaixaDoDocumento(Conexao& c, const DocumentoFinanceiro& d)
{
    c.executa(exclusaoDoDocumento("CAIXA", d), {d.numero()});
}

void ExcluiContasDoDocumento(Conexao& c, const DocumentoFinanceiro& d)
{
    c.executa(exclusaoDoDocumento("CONTAS", d), {d.numero()});
}

void ExcluiLancamentosDoDocumento(LoteDeInstrucoes& lote, const DocumentoFinanceiro& d)
{
    lote.acrescenta(exclusaoDoDocumento("CAIXA", d), {d.numero()});
    lote.acrescenta(exclusaoDoDocumento("CONTAS", d), {d.numero()});
}

void ExcluiLancamentosDoDocumento(Conexao& c, const DocumentoFinanceiro& d)
{
    LoteDeInstrucoes lote(c);
    ExcluiLancamentosDoDocumento(lote, d);
    lote.envia();
}
