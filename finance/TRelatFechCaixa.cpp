/*
 * Selects the cash rows of a period and lays them out as a listing that closes with the balance
 * and the two sums. Documento describes the columns first and then runs the query through them;
 * ImprimeFechamento shows what it returns. Both ends of the period are included, and the left join
 * keeps a row whose payment method has no match in FORMPAGA.
 */
#include "finance/TRelatFechCaixa.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "platform/report/ListingReport.h"

#include <QSqlQuery>

namespace {

// An empty money column written by another window prints and sums as 0.
const char* const SqlRelatorio =
    "Select C.DATA, C.DESCRICAO, COALESCE(C.CREDITO, 0) AS CREDITO, COALESCE(C.DEBITO, 0) AS DEBITO, "
    "F.DESCRICAO as FORMAPAGAMENTO from CAIXA C LEFT JOIN FORMPAGA F ON (C.PAGAMENTO = F.CODIGO) "
    "where C.DATA >= ? AND C.DATA <= ? ORDER BY C.DATA";

} // namespace

ReportDocument TRelatFechCaixa::Documento(const QDate& inicio, const QDate& fim) const
{
    // The head on every page, so that each sheet keeps its date, time and page number.
    ListingReport r(QStringLiteral("CAIXA"), ListingHead::EveryPage);
    r.setTitle(QStringLiteral("FECHAMENTO DE CAIXA"));
    r.setPeriod(inicio, fim);
    r.column(QStringLiteral("Data"), QStringLiteral("DATA"), 18);
    r.column(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 86);
    r.column(QStringLiteral("Recebidos"), QStringLiteral("CREDITO"), 24).money();
    r.column(QStringLiteral("Pagos"), QStringLiteral("DEBITO"), 24).money();
    r.skip(3);
    r.column(QStringLiteral("Forma de Pagamento"), QStringLiteral("FORMAPAGAMENTO"), 35);
    // Label and balance share the wide description column, and each sum stands under its own money
    // column. With 500,00 received and 120,00 paid the balance prints as 380,00. It covers the
    // listed rows, so cash from before the period is not carried in.
    r.summary()
        .label(QStringLiteral("Total em caixa:"), QStringLiteral("DESCRICAO"))
        .value(QStringLiteral("DESCRICAO"), QStringLiteral("[SUM(CREDITO) - SUM(DEBITO)]"), QStringLiteral("#,0.00"))
        .sum(QStringLiteral("CREDITO"))
        .sum(QStringLiteral("DEBITO"));
    QSqlQuery q = Dados->Conexao.executa(QString::fromLatin1(SqlRelatorio), {inicio, fim});
    return r.run(q);
}

void TRelatFechCaixa::ImprimeFechamento(const QDate& inicio, const QDate& fim)
{
    MostraRelatorio(Documento(inicio, fim), QStringLiteral("Relatório de Fechamento de Caixa"), m_owner);
}
