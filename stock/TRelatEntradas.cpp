#include "stock/TRelatEntradas.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "platform/report/ListingReport.h"

#include <QSqlQuery>

// The listing starts from the items: an invoice without items is not listed. The items are tied to their
// invoice by the number alone, so the items of two suppliers' invoices of one number print under both. The
// item's own total is TOTAL_ITEM; the invoice and its supplier make the group, and the items of one invoice
// stay together however many invoices share the day.
const char* const SqlEntradasDoPeriodo =
    "Select N.NOTA, N.DATA, N.TOTAL, N.FORNECEDOR, N.NOTA || '/' || N.FORNECEDOR AS NOTA_FORNECEDOR, I.PRODUTO, "
    "I.QUANT, I.PRECOUNIT, I.TOTAL AS TOTAL_ITEM, P.DESCRICAO, F.NOME FROM ITENNTFI I "
    "LEFT JOIN NOTAFISC N ON (N.NOTA = I.NOTA) LEFT JOIN PRODUTOS P ON (P.CODIGO = I.PRODUTO) "
    "LEFT JOIN FORNEC F ON (N.FORNECEDOR = F.CODIGO) where N.DATA >= ? AND N.DATA <= ? "
    "ORDER BY N.DATA, N.NOTA, N.FORNECEDOR, I.CHAVE";

namespace {

// Where the invoice's own fields stand, in the head's titles and on each invoice's line.
struct CampoNota
{
    const char* titulo;
    const char* valor;
    double x;
    double largura;
    const char* formato; // a money field: right-aligned
};

const CampoNota CamposNota[] = {
    {"Nota Fiscal", "[NOTA]", 0, 28, ""},
    {"Fornecedor", "[NOME]", 28, 92, ""},
    {"Data", "[DATA]", 120, 22, ""},
    {"Valor Total", "[TOTAL]", 142, 26, "#,0.00"},
};

} // namespace

ReportDocument TRelatEntradas::Documento(const QDate& inicio, const QDate& fim) const
{
    ListingReport r(QStringLiteral("ENTRADAS"), ListingHead::FirstPage);
    r.setTitle(QStringLiteral("ENTRADAS DE ESTOQUE"));
    r.setPeriod(inicio, fim);
    // The invoices' titles take the line under the period, once on the first page.
    r.addHeadLine(QString());
    const double yTitulos = 15;
    BandBuilder nota = r.groupHeader(QStringLiteral("[NOTA_FORNECEDOR]"), 7, true);
    for (const CampoNota& c : CamposNota) {
        const QString formato = QString::fromLatin1(c.formato);
        const Qt::Alignment lado = formato.isEmpty() ? Qt::AlignLeft : Qt::AlignRight;
        r.head().text(c.x, yTitulos, c.largura, 5, QString::fromUtf8(c.titulo)).size(9).bold().align(lado);
        nota.text(c.x, 1, c.largura, 5, QString::fromLatin1(c.valor)).size(9).bold().align(lado).format(formato);
    }
    r.column(QStringLiteral("Código"), QStringLiteral("PRODUTO"), 20);
    r.column(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 95);
    r.column(QStringLiteral("Preço Unit."), QStringLiteral("PRECOUNIT"), 25).money();
    r.column(QStringLiteral("Quant."), QStringLiteral("QUANT"), 20).number();
    r.column(QStringLiteral("Total"), QStringLiteral("TOTAL_ITEM"), 30).money();
    QSqlQuery q = Dados->Conexao.executa(QString::fromLatin1(SqlEntradasDoPeriodo), {inicio, fim});
    return r.run(q);
}

void TRelatEntradas::ImprimeEntradas(const QDate& inicio, const QDate& fim)
{
    MostraRelatorio(Documento(inicio, fim), QStringLiteral("Relatório de Entradas de Estoque"), m_owner);
}
