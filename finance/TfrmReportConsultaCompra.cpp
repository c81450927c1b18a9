/*
 * Lays out the purchases of a period, grouped by note number, and shows them in a preview.
 * ImprimeCompras passes the result of Documento to MostraRelatorio; Documento describes the page
 * to a ListingReport, then runs the select built by Sql and lets the report consume its rows.
 * Layout and select are tied by name: the bracketed fields and the column names must match the
 * columns and aliases of the select.
 */
#include "finance/TfrmReportConsultaCompra.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "platform/report/ListingReport.h"

#include <QSqlQuery>

namespace {

// A purchase prints with its supplier and its items' parts: one without them is left out. The purchase's total
// and the item's share a name, so the item's is read under its own. The items of one purchase come together
// even when several purchases share a day.
const char* const SqlCompras =
    "Select C.NUM_NOTA, C.NUM_OS, C.DATA, C.DESCONTO, "
    "TRIM(CASE WHEN C.PAGO = 'S' THEN 'BAIXADO' ELSE 'EM ABERTO' END) AS SITUACAO, "
    "I.COD_PRODUTO, I.QUANTIDADE, I.PRECO, I.TOTAL AS TOTAL_ITEM, F.NOME, P.DESCRICAO "
    "from COMPRA C, ITENCOMP I, FORNEC F, PECAAVULSA P where C.NUM_NOTA = I.NUM_NOTA and C.COD_FORNECEDOR = F.CODIGO "
    "and I.COD_PRODUTO = P.CODIGO and C.DATA >= ? and C.DATA <= ? ";
// Appended after the two dates, so its placeholder is the third and the supplier must be bound
// last.
const char* const SqlDoFornecedor = "and C.COD_FORNECEDOR = ? ";
// I.CHAVE comes last to give the items inside a note a fixed order.
const char* const SqlOrdem = "ORDER BY C.DATA, C.NUM_NOTA, I.CHAVE";

} // namespace

QString TfrmReportConsultaCompra::Sql(bool comFornecedor)
{
    return QString::fromLatin1(SqlCompras) + (comFornecedor ? QString::fromLatin1(SqlDoFornecedor) : QString()) +
           QString::fromLatin1(SqlOrdem);
}

ReportDocument TfrmReportConsultaCompra::Documento(const QDate& inicio, const QDate& fim,
                                                   std::optional<int> fornecedor) const
{
    ListingReport r(QStringLiteral("COMPRAS"), ListingHead::EveryPage);
    r.setTitle(QStringLiteral("CONSULTA DE COMPRAS"));
    r.setPeriod(inicio, fim, QStringLiteral("Período : "));
    r.groupHeader(QStringLiteral("[NUM_NOTA]"), 7, true)
        .text(0, 1, 32, 5, QStringLiteral("Nº Nota : [NUM_NOTA]"))
        .bold()
        .text(32, 1, 22, 5, QStringLiteral("Nº OS : [NUM_OS]"))
        .text(54, 1, 64, 5, QStringLiteral("Fornecedor : [NOME]"))
        .text(118, 1, 30, 5, QStringLiteral("Data : [DATA]"))
        .text(148, 1, 42, 5, QStringLiteral("Situação : [SITUACAO]"))
        .bold();
    r.column(QStringLiteral("Item"), QStringLiteral("COD_PRODUTO"), 15).number();
    r.skip(3);
    r.column(QStringLiteral("Produto/Serviço"), QStringLiteral("DESCRICAO"), 97);
    r.column(QStringLiteral("Quant."), QStringLiteral("QUANTIDADE"), 20).number();
    r.column(QStringLiteral("V. Unit."), QStringLiteral("PRECO"), 25).money();
    r.column(QStringLiteral("V. Total"), QStringLiteral("TOTAL_ITEM"), 30).money();
    // The discount belongs to the purchase but is repeated on each of its item rows, so it is
    // printed as a plain value. Summing it would count a discount of 10,00 three times on a note
    // with three items.
    r.groupFooter()
        .label(QStringLiteral("Desconto :"))
        .value(QStringLiteral("TOTAL_ITEM"), QStringLiteral("[DESCONTO]"), QStringLiteral("#,0.00"));
    // Adds up the item totals without taking off the discount: items of 60,00 and 40,00 with a
    // discount of 10,00 print 100,00 here.
    r.groupFooter()
        .label(QStringLiteral("Total :"))
        .sum(QStringLiteral("QUANTIDADE"))
        .sum(QStringLiteral("TOTAL_ITEM"));
    r.summary().label(QStringLiteral("TOTAL GERAL :")).sum(QStringLiteral("TOTAL_ITEM"));

    QVariantList valores{inicio, fim};
    // Tests whether a supplier was given, not its number, so code 0 still filters. The same
    // condition picks the clause in Sql, which keeps placeholders and values equal in number.
    if (fornecedor)
        valores << *fornecedor;
    QSqlQuery q = Dados->Conexao.executa(Sql(fornecedor.has_value()), valores);
    return r.run(q);
}

void TfrmReportConsultaCompra::ImprimeCompras(const QDate& inicio, const QDate& fim, std::optional<int> fornecedor)
{
    MostraRelatorio(Documento(inicio, fim, fornecedor), QStringLiteral("Consulta de Compras"), m_owner);
}
