/*
 * Handles a supplier's invoice from search to deletion: CarregaEntrada keeps what was read,
 * AbreItensEntrada opens the lines, and IncluiItemEntrada adds to them in memory. GravaNotaEItens
 * does the saving, either inside GravaEntradaAVista, which adds the cash row and commits, or
 * inside a transaction of the caller's for an entry in instalments. The line set is only read on
 * saving; its rows are copied into a second set that does the inserts. Headers are matched by
 * number and supplier, lines and money rows by number alone.
 */
#include "stock/EntradaEstoque.h"

#include "core/BDados.h"
#include "finance/Lancamentos.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"
#include "platform/data/RegistrosLidos.h"
#include "stock/SomaCampo.h"

#include <QSqlRecord>

namespace {

// As with the purchases, the open where clause takes a further condition, and DESCRICAO is
// borrowed from the product.
const char* const SqlItens = "Select I.*, P.DESCRICAO from ITENNTFI I, PRODUTOS P where I.PRODUTO = P.CODIGO ";

// The number's first cash row becomes the entry's cash row (a former down payment takes the whole total).
void gravaCaixa(Conexao& c, const NotaEntrada& n, Currency total)
{
    // The code stays at its default when the number has no cash row, and GravaCaixa then makes a
    // new one. If rows 12 and 15 carry the number, 12 is rewritten with the whole total.
    LancamentoCaixa l;
    const QVariant primeira =
        c.valor(QStringLiteral("select first 1 CODIGO from CAIXA where NUMENTRADA = ? order by CODIGO"), {n.nota});
    if (primeira.isValid())
        l.codigo = primeira.toInt();
    l.descricao = QStringLiteral("N. FISCAL : %1 FORNEC.: %2").arg(n.nota, n.nomeFornecedor);
    l.data = n.data;
    l.debito = total;
    l.numEntrada = n.nota;
    GravaCaixa(c, l);
}

} // namespace

// No table for updates is named here, because this set is never applied: GravaNotaEItens reads it
// and replaces the stored lines.
void AbreItensEntrada(RecordSet& itens, const QString& nota)
{
    itens.close();
    if (nota.isEmpty())
        itens.setCommandText(QString::fromLatin1(SqlItens) +
                             QStringLiteral("and I.CHAVE is null order by P.DESCRICAO"));
    else
        itens.setCommandText(QString::fromLatin1(SqlItens) + QStringLiteral("and I.NOTA = ? order by P.DESCRICAO"),
                             {nota});
    itens.open();
}

void IncluiItemEntrada(RecordSet& itens, const QString& nota, const ItemEntrada& item)
{
    // A cost of 12.50 for 4 units gives 50.00. This and the trial sum come before append, so an
    // overflow leaves no partial line.
    const Currency total = item.custo * item.quantidade;
    // Worked out only to know that the entry's total can hold the line.
    [[maybe_unused]] const Currency soma = TotalDosItens(itens) + total;
    itens.append();
    itens.setField(QStringLiteral("NOTA"), nota);
    itens.setField(QStringLiteral("PRODUTO"), item.produto);
    itens.setField(QStringLiteral("QUANT"), item.quantidade.toDouble());
    itens.setField(QStringLiteral("PRECOUNIT"), item.custo.toDouble());
    itens.setField(QStringLiteral("PRECOVENDA"), item.venda.toDouble());
    itens.setField(QStringLiteral("TOTAL"), total.toDouble());
    itens.setField(QStringLiteral("DESCRICAO"), item.descricao);
    itens.post();
}

Currency TotalDosItens(const RecordSet& itens)
{
    return SomaCampo(itens, QStringLiteral("TOTAL"));
}

std::optional<Currency> PrecoSugerido(Currency custo, Currency margem)
{
    if (custo <= Currency() || margem <= Currency())
        return std::nullopt;
    // A cost of 80.00 with a margin of 25 suggests 80.00 + 20.00 = 100.00: the margin is taken on
    // the cost, not on the sale price.
    return custo + custo.percentual(margem);
}

std::optional<NotaEntrada> CarregaEntrada(Conexao& c, const QString& nota, RegistrosLidos* lida)
{
    // Done before the search, so that a number not found leaves nothing kept and can be saved as a
    // new entry.
    if (lida)
        lida->esquece();
    // The supplier is settled first because the number alone may match several headers: with
    // suppliers 3 and 8, the entry of 3 is the one loaded.
    const QVariant fornecedor =
        c.valor(QStringLiteral("select first 1 FORNECEDOR from NOTAFISC where NOTA = ? order by FORNECEDOR"), {nota});
    if (!fornecedor.isValid())
        return std::nullopt;
    if (lida) {
        lida->guarda(c, QStringLiteral("select * from NOTAFISC where NOTA = ? and FORNECEDOR = ?"), {nota, fornecedor});
        lida->guarda(c, QStringLiteral("select * from ITENNTFI where NOTA = ? order by CHAVE"), {nota});
    }
    // The left joins keep the entry when its supplier or payment method is no longer on file; the
    // name or description then comes back empty.
    const std::optional<QSqlRecord> r =
        c.linha(QStringLiteral("select N.NOTA, N.FORNECEDOR, F.NOME, N.DATA, P.DESCRICAO "
                               "from NOTAFISC N "
                               "left join FORNEC F on (F.CODIGO = N.FORNECEDOR) "
                               "left join FORMPAGA P on (P.CODIGO = N.FORMAPAG) "
                               "where N.NOTA = ? and N.FORNECEDOR = ?"),
                {nota, fornecedor});
    // The header was found a moment ago, but it may have been deleted between the two readings.
    if (!r)
        return std::nullopt;
    NotaEntrada n;
    n.nota = r->value(0).toString();
    n.fornecedor = r->value(1).toInt();
    n.nomeFornecedor = r->value(2).toString();
    n.data = r->value(3).toDate();
    n.pagamento = r->value(4).toString();
    return n;
}

bool NotaDeOutroFornecedor(Conexao& c, const QString& nota, int fornecedor)
{
    // "first 1" limits the answer to one row and the second 1 is the constant selected: only the
    // existence of a row matters.
    return c
        .valor(QStringLiteral("select first 1 1 from NOTAFISC where NOTA = ? and FORNECEDOR <> ?"), {nota, fornecedor})
        .isValid();
}

// Neither opens nor commits a transaction: the caller must hold one, or a failure after the delete
// would lose the stored lines.
void GravaNotaEItens(Conexao& c, const NotaEntrada& n, std::optional<int> formaPagamento, const RecordSet& itens,
                     const RegistrosLidos& lida)
{
    // The lines are deleted and written anew: another workstation's save since this entry was found would be
    // undone without a word.
    lida.exigeInalterados(c);
    RecordSet cab(&c);
    Dados->Prepara(cab);
    cab.setCommandText(QStringLiteral("Select * from NOTAFISC where NOTA = ? AND FORNECEDOR = ?"),
                       {n.nota, n.fornecedor});
    cab.open();
    if (cab.isEmpty())
        cab.append();
    else
        cab.edit();
    cab.setField(QStringLiteral("DATA"), n.data);
    cab.setField(QStringLiteral("FORNECEDOR"), n.fornecedor);
    cab.setField(QStringLiteral("NOTA"), n.nota);
    cab.setField(QStringLiteral("TOTAL"), TotalDosItens(itens).toDouble());
    // Without a code the field is left alone, so an existing header keeps the payment method it
    // had.
    if (formaPagamento)
        cab.setField(QStringLiteral("FORMAPAG"), *formaPagamento);
    AplicaOuRecusa(cab);

    c.executa(QStringLiteral("delete from ITENNTFI where NOTA = ?"), {n.nota});
    RecordSet linhas(&c);
    Dados->Prepara(linhas);
    // Opens with no rows, only to give the inserts their columns.
    linhas.setCommandText(QStringLiteral("select * from ITENNTFI where CHAVE is null"));
    linhas.open();
    // CHAVE is left out because each line is inserted as a new row, and DESCRICAO because it
    // belongs to the product.
    const QStringList campos{"PRODUTO", "QUANT", "PRECOUNIT", "PRECOVENDA", "TOTAL"};
    QVector<int> colunas;
    // Looked up once, in the order of campos, so that colunas[k] is the source column of campos[k]
    // in the copy below.
    for (const QString& campo : campos)
        colunas << itens.fieldIndex(campo);
    for (int i = 0; i < itens.recordCount(); ++i) {
        linhas.append();
        linhas.setField(QStringLiteral("NOTA"), n.nota);
        for (int k = 0; k < campos.size(); ++k)
            linhas.setField(campos[k], itens.value(i, colunas[k]));
        if (!linhas.post())
            throw GravacaoRecusada();
    }
    AplicaOuRecusa(linhas);
}

void GravaEntradaAVista(Conexao& c, const NotaEntrada& n, const RecordSet& itens, const RegistrosLidos& lida)
{
    Transacao t(c);
    // An unknown method still saves header and lines, but skips the cash row and leaves the
    // payables as they are.
    const std::optional<FormaPagamento> forma = ProcuraFormaPagamento(c, n.pagamento);
    GravaNotaEItens(c, n, forma ? std::optional<int>(forma->codigo) : std::nullopt, itens, lida);
    if (forma) {
        gravaCaixa(c, n, TotalDosItens(itens));
        // An entry saved earlier in instalments may have payables; now that cash covers the whole
        // total, they must not remain as debts.
        ExcluiContasDoDocumento(c, DocumentoFinanceiro::notaFiscal(n.nota));
    }
    t.commit();
}

DadosParcelamento ParcelamentoDaEntrada(const NotaEntrada& n, Currency total, int numParcelas, double juros)
{
    DadosParcelamento d;
    d.Origem = QStringLiteral("FECHAMENTO");
    d.Tipo = QStringLiteral("ENTRADA");
    d.NumParcelas = numParcelas;
    // The instalment data has customer fields only; for an entry they carry the supplier.
    d.CodCliente = n.fornecedor;
    d.NomeCliente = n.nomeFornecedor;
    d.ValorTotal = total;
    d.FormaPagamento = n.pagamento;
    d.DataLancamento = QDateTime(n.data, QTime(0, 0));
    d.NumeroDocumento = n.nota;
    // The trip through Currency limits the factor to the decimals a Currency can hold.
    d.Fator = Currency::fromDouble(juros).toDouble();
    return d;
}

void ExcluiEntrada(Conexao& c, const QString& nota, int fornecedor)
{
    Transacao t(c);
    // The money rows are found by the number alone, as are the lines below; only the header's
    // delete also asks for the supplier.
    ExcluiLancamentosDoDocumento(c, DocumentoFinanceiro::notaFiscal(nota));
    c.executa(QStringLiteral("delete from NOTAFISC where NOTA = ? and FORNECEDOR = ?"), {nota, fornecedor});
    c.executa(QStringLiteral("delete from ITENNTFI where NOTA = ?"), {nota});
    t.commit();
}
