/*
 * Prints the stored financial lines of a period with a band of credit, debit and balance at the
 * end. Documento takes the totals from the caller when they are given and otherwise reads them
 * through TotaisGravados, while the lines come from the table in both cases. Totals passed in are
 * printed without being checked against the lines. ImprimeMovimentacao opens the preview only for
 * a document that has content.
 */
#include "finance/TfrmReportMovimentacaoFinanceira.h"

#include "core/BDados.h"
#include "platform/report/ListingReport.h"
#include "platform/report/ReportPreview.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Lines of one kind, description and type print as one, with their sum.
const char* const SqlLinhas = "Select SUM(VALOR) AS VALOR, DESCRICAO, TIPO from FINANCE where DATA >= ? and DATA <= ? "
                              "group by FIXO, DESCRICAO, TIPO order by FIXO, DESCRICAO, TIPO";

// Neither CASE has an ELSE, so a line of the other type counts as null and SUM skips it. A period
// without credits gives null, not 0, in the first column.
const char* const SqlTotais =
    "Select SUM(CASE WHEN TIPO = 'C' THEN VALOR END), SUM(CASE WHEN TIPO = 'D' THEN VALOR END) from FINANCE "
    "where DATA >= ? AND DATA <= ?";

TotaisMovimento TotaisGravados(const QDate& inicio, const QDate& fim)
{
    QSqlQuery q = Dados->Conexao.executa(QString::fromLatin1(SqlTotais), {inicio, fim});
    // An aggregate without GROUP BY returns one row even when no line matches, so having no row
    // here means the query failed.
    if (!q.next())
        throw Conexao::erroDe(q.lastError());
    // The order follows the select: credit first, debit second.
    return {ValorDoBanco(q.value(0)), ValorDoBanco(q.value(1))};
}

} // namespace

ReportDocument TfrmReportMovimentacaoFinanceira::Documento(const QDate& inicio, const QDate& fim,
                                                           const std::optional<TotaisMovimento>& totais) const
{
    ListingReport r(QStringLiteral("FINANCE"), ListingHead::EveryPage);
    r.page().paper = PaperSize::Letter;
    r.setTitle(QStringLiteral("MOVIMENTAÇÃO FINANCEIRA"));
    r.setPeriod(inicio, fim, QStringLiteral("Período : "));
    r.setStamp(StampDate | StampTime);
    r.column(QStringLiteral("Descrição do Lançamento"), QStringLiteral("DESCRICAO"), 130);
    r.column(QStringLiteral("C/D"), QStringLiteral("TIPO"), 16).align(Qt::AlignHCenter);
    r.column(QStringLiteral("Valor"), QStringLiteral("VALOR"), 30).money();

    QSqlQuery linhas = Dados->Conexao.executa(QString::fromLatin1(SqlLinhas), {inicio, fim});
    const TotaisMovimento t = totais ? *totais : TotaisGravados(inicio, fim);
    // The variables carry the names that stand in brackets in the summary texts below.
    r.setVariable(QStringLiteral("CREDITO"), t.credito.toDouble());
    r.setVariable(QStringLiteral("DEBITO"), t.debito.toDouble());
    r.setVariable(QStringLiteral("SALDO"), t.saldo().toDouble());
    // Three equal cells share the width: on 180 units each takes 60, starting at 0, 60 and 120.
    const double terco = r.width() / 3;
    BandBuilder resumo = r.band(BandKind::Summary, 8);
    resumo.line(0, 0.5, r.width(), 0.5, 0.3);
    const char* const rotulos[] = {"Total de Crédito : [CREDITO]", "Total de Débito : [DEBITO]", "Saldo : [SALDO]"};
    for (int i = 0; i < 3; ++i)
        resumo.text(terco * i, 2, terco, 5, QString::fromUtf8(rotulos[i])).format(QStringLiteral("#,0.00")).bold();
    return r.run(linhas);
}

void TfrmReportMovimentacaoFinanceira::ImprimeMovimentacao(const QDate& inicio, const QDate& fim,
                                                           const std::optional<TotaisMovimento>& totais)
{
    const ReportDocument d = Documento(inicio, fim, totais);
    // This class checks for emptiness itself because it calls the preview directly instead of
    // going through MostraRelatorio.
    if (!d.isEmpty())
        showReportPreview(d, QStringLiteral("Movimentação Financeira"), m_owner);
}
