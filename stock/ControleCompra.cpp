/*
 * Handles a purchase in two stages: items are added to a record set in memory, and GravaCompra
 * then writes header and items under one transaction. For a stored purchase, CarregaCompra runs
 * before AbreItensCompra, and the RegistrosLidos it filled goes back to GravaCompra, which
 * compares it with the database before writing. A refused row raises GravacaoRecusada, so the
 * commit is not reached. CriaPecaAvulsa stands outside this path and writes to the catalogue at
 * once.
 */
#include "stock/ControleCompra.h"

#include "core/BDados.h"
#include "finance/Lancamentos.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"
#include "platform/data/RegistrosLidos.h"
#include "stock/SomaCampo.h"

#include <QSqlRecord>

namespace {

// The where clause is left open, with a trailing space, for AbreItensCompra to add its own
// condition and order. DESCRICAO comes from the catalogue and is no column of ITENCOMP's own.
const char* const SqlItens = "Select I.*, P.DESCRICAO from ITENCOMP I, PECAAVULSA P where I.COD_PRODUTO = P.CODIGO ";

// Items typed before the number was: each gets the purchase's number.
void numeraItens(RecordSet& itens, const QString& numero)
{
    const int coluna = itens.fieldIndex(QStringLiteral("NUM_NOTA"));
    for (int i = 0; i < itens.recordCount(); ++i) {
        // An item that already has the number is not put into edit. With five stored items and one
        // typed before the number, a single row is changed here.
        if (itens.value(i, coluna).toString() == numero)
            continue;
        // edit works on the current record, so the set has to be moved to row i first.
        itens.setRecNo(i);
        itens.edit();
        itens.setField(QStringLiteral("NUM_NOTA"), numero);
        if (!itens.post())
            throw GravacaoRecusada();
    }
}

// Inserts or updates by what the database holds under the number, not by what the window believes:
// no row means an insert, a row means an edit. PAGO is written on the insert only.
void gravaCabecalho(Conexao& c, const CompraPecas& compra, int fornecedor, Currency total)
{
    RecordSet cab(&c);
    Dados->Prepara(cab);
    cab.setCommandText(QStringLiteral("Select * from COMPRA where NUM_NOTA = ?"), {compra.numero});
    cab.open();
    if (cab.isEmpty()) {
        cab.append();
        cab.setField(QStringLiteral("PAGO"), QStringLiteral("N")); // a settled purchase saved again stays settled
    } else {
        cab.edit();
    }
    cab.setField(QStringLiteral("NUM_NOTA"), compra.numero);
    cab.setField(QStringLiteral("DATA"), compra.data);
    cab.setField(QStringLiteral("NUM_OS"), compra.numOs);
    cab.setField(QStringLiteral("DESCONTO"), compra.desconto.toDouble());
    cab.setField(QStringLiteral("TOTAL"), total.toDouble());
    cab.setField(QStringLiteral("COD_FORNECEDOR"), fornecedor);
    AplicaOuRecusa(cab);
}

} // namespace

// The same set serves one purchase after another, so it is closed before its command changes. An
// empty number asks for a null key, which no stored item has: the set opens with its columns and
// no rows, ready for append.
void AbreItensCompra(RecordSet& itens, const QString& numero)
{
    itens.close();
    Dados->Prepara(itens); // a refused item is reported as every refused row is
    // The query joins two tables, so the one that receives the changes has to be named.
    itens.setTabelaAtualizacao(QStringLiteral("ITENCOMP"));
    itens.setModoAtualizacao(RecordSet::ModoAtualizacao::PorChave);
    // A new purchase starts with no item at all: an item stored without a number must not join it.
    if (numero.isEmpty())
        itens.setCommandText(QString::fromLatin1(SqlItens) +
                             QStringLiteral("and I.CHAVE is null order by P.DESCRICAO"));
    else
        itens.setCommandText(QString::fromLatin1(SqlItens) + QStringLiteral("and I.NUM_NOTA = ? order by P.DESCRICAO"),
                             {numero});
    itens.open();
}

Currency TotalDoItemCompra(const RecordSet& itens, const ItemCompra& item)
{
    // For example, 2.5 units at 10.00 give 25.00; with 100.00 already in the set, the sum tried
    // next is 125.00. Either step may throw, and the set is only read here.
    const Currency total = item.quantidade * item.preco;
    // Worked out only to know that the purchase's total can hold the item.
    [[maybe_unused]] const Currency soma = SomaCampo(itens, QStringLiteral("TOTAL")) + total;
    return total;
}

void IncluiItemCompra(RecordSet& itens, const QString& numero, const ItemCompra& item)
{
    // Worked out before append, so that an overflow cannot leave a half-filled row in the set.
    const Currency total = TotalDoItemCompra(itens, item);
    itens.append();
    itens.setField(QStringLiteral("NUM_NOTA"), numero);
    itens.setField(QStringLiteral("COD_PRODUTO"), item.codigo);
    itens.setField(QStringLiteral("DESCRICAO"), item.descricao);
    itens.setField(QStringLiteral("QUANTIDADE"), item.quantidade.toDouble());
    itens.setField(QStringLiteral("PRECO"), item.preco.toDouble());
    itens.setField(QStringLiteral("TOTAL"), total.toDouble());
    itens.post();
}

Currency TotalDaCompra(const RecordSet& itens, Currency desconto)
{
    // Items of 150.00 with a discount of 20.00 give 130.00; with a discount of 200.00 they give
    // -50.00, which is returned as it is.
    return SomaCampo(itens, QStringLiteral("TOTAL")) - desconto;
}

std::optional<QString> DescricaoDaPeca(Conexao& c, const QString& codigo)
{
    bool numero = false;
    // Spaces around the code are accepted, so " 12 " finds part 12. An empty text, "12a" or a
    // number too large for an int gives nothing, without a query.
    const int n = codigo.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    const QVariant d = c.valor(QStringLiteral("select DESCRICAO from PECAAVULSA where CODIGO = ?"), {n});
    if (!d.isValid())
        return std::nullopt;
    return d.toString();
}

int CriaPecaAvulsa(Conexao& c, const QString& descricao)
{
    RecordSet peca(&c);
    Dados->Prepara(peca);
    // No part has a null key: the set opens empty and serves only to insert, without reading the
    // catalogue.
    peca.setCommandText(QStringLiteral("Select * from PECAAVULSA where CODIGO is null"));
    peca.open();
    peca.append();
    peca.setField(QStringLiteral("DESCRICAO"), descricao);
    AplicaOuRecusa(peca);
    // CODIGO is not set above; it can be read only after the apply, when the insert has been given
    // its key.
    return peca.asInt(QStringLiteral("CODIGO"));
}

std::optional<CompraGravada> CarregaCompra(Conexao& c, const QString& numero, RegistrosLidos* lida)
{
    // What was kept for an earlier purchase is dropped first, or the next save would compare that
    // purchase's rows too.
    if (lida) {
        lida->esquece();
        lida->guarda(c, QStringLiteral("select * from COMPRA where NUM_NOTA = ?"), {numero});
        // The fixed order by key makes two readings of unchanged items come out in the same
        // sequence.
        lida->guarda(c, QStringLiteral("select * from ITENCOMP where NUM_NOTA = ? order by CHAVE"), {numero});
    }
    // The values are taken by position below, so the order of the columns here must match the
    // indexes 0 to 5.
    const std::optional<QSqlRecord> r =
        c.linha(QStringLiteral("Select C.NUM_NOTA, C.DATA, F.NOME, C.DESCONTO, C.NUM_OS, C.PAGO "
                               "from COMPRA C, FORNEC F where C.COD_FORNECEDOR = F.CODIGO AND C.NUM_NOTA = ?"),
                {numero});
    if (!r)
        return std::nullopt;
    CompraGravada g;
    g.compra.numero = r->value(0).toString();
    g.compra.data = r->value(1).toDate();
    g.compra.fornecedor = r->value(2).toString();
    g.compra.desconto = ValorDoBanco(r->value(3));
    g.compra.numOs = r->value(4).toInt();
    // Anything but "S", a null included, reads as not paid.
    g.pago = r->value(5).toString() == QLatin1String("S");
    return g;
}

ResultadoCompra GravaCompra(Conexao& c, const CompraPecas& compra, RecordSet& itens, bool nova,
                            const RegistrosLidos& lida)
{
    // Both early returns below leave before the commit and before the first write. The supplier is
    // looked up inside the transaction, ahead of the header that needs its code.
    Transacao t(c);
    // Asked for a new purchase only: one that was found is expected to exist under its own number.
    if (nova && c.valor(QStringLiteral("select 1 from COMPRA where NUM_NOTA = ?"), {compra.numero}).isValid())
        return ResultadoCompra::NumeroJaExiste;
    const QVariant fornecedor =
        c.valor(QStringLiteral("select CODIGO from FORNEC where NOME = ?"), {compra.fornecedor});
    if (!fornecedor.isValid())
        return ResultadoCompra::FornecedorDesconhecido;
    // The items are written by their keys from what was read: another workstation's save since this purchase
    // was found would be undone without a word.
    lida.exigeInalterados(c);
    gravaCabecalho(c, compra, fornecedor.toInt(), TotalDaCompra(itens, compra.desconto));
    numeraItens(itens, compra.numero);
    // Sends the set's pending changes together, so the items must have their number by now.
    AplicaOuRecusa(itens);
    // Only the commit is guarded: once the apply has succeeded, the set no longer holds its
    // changes as pending, although the database may still refuse the transaction. For a new
    // purchase the set is then reopened empty, since nothing was stored under its number.
    try {
        t.commit();
    } catch (...) {
        // The items' changes went with the apply; the set must not keep them as stored.
        AbreItensCompra(itens, nova ? QString() : compra.numero);
        // Passed on after the reopening, so that the caller still learns that the save failed.
        throw;
    }
    return ResultadoCompra::Gravada;
}

void ExcluiCompra(Conexao& c, const QString& numero)
{
    // Both deletes share one commit, so a failure in the second does not leave a purchase without
    // its items.
    Transacao t(c);
    c.executa(QStringLiteral("delete from ITENCOMP where NUM_NOTA = ?"), {numero});
    c.executa(QStringLiteral("delete from COMPRA where NUM_NOTA = ?"), {numero});
    t.commit();
}
