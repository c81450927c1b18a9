/*
 * Builds the report of receivables of a period, as one list by date or in groups by customer, and
 * shows it. Documento lays out the columns, has SelecionaContas join the select, the customer
 * filter and the order, and runs the layout over the resulting query. The layouts find their
 * fields by the names SqlReceber returns, so the two must change together. Left joins keep bills
 * whose customer or form of payment has no match.
 */
#include "finance/TRelContas.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "finance/Contas.h"
#include "platform/report/ListingReport.h"

namespace {

// An amount left empty by another window prints and sums as 0.
const char* const SqlReceber =
    "Select C.DATA, COALESCE(C.CREDITO, 0) AS CREDITO, COALESCE(C.DEBITO, 0) AS DEBITO, C.DESCRICAO, C.NUMSAIDA, "
    "F.DESCRICAO AS FORMAPAGAMENTO, CL.NOME from CONTAS C LEFT JOIN FORMPAGA F ON (F.CODIGO = C.PAGAMENTO) "
    "LEFT JOIN CLIENTES CL ON (CL.CODIGO = C.CLIENTE) where C.DATA >= ? AND C.DATA <= ? AND C.TIPO = '0'";
// Starts with a space and AND because it continues the where clause; its mark comes third, after
// the two dates.
const char* const FiltroCliente = " AND C.CLIENTE = ?";
const char* const PorData = " ORDER BY C.DATA, C.CONTROLE";
// The name must lead: a group ends when NOME changes, so with the date first one customer could
// open several groups.
const char* const PorCliente = " ORDER BY CL.NOME, C.DATA, C.CONTROLE";

void listaSimples(ListingReport& r)
{
    r.column(QStringLiteral("Data"), QStringLiteral("DATA"), 20);
    r.column(QStringLiteral("Histórico da conta"), QStringLiteral("DESCRICAO"), 72);
    r.column(QStringLiteral("Receber"), QStringLiteral("CREDITO"), 24).money();
    r.column(QStringLiteral("Pagar"), QStringLiteral("DEBITO"), 24).money();
    r.skip(3);
    r.column(QStringLiteral("Forma de Pag."), QStringLiteral("FORMAPAGAMENTO"), 32);
    r.column(QStringLiteral("O. S."), QStringLiteral("NUMSAIDA"), 15);
    // The figure under the description is the net of the two sums: 500 to receive and 120 to pay
    // give 380.
    r.summary()
        .label(QStringLiteral("Total das Contas :"), QStringLiteral("DESCRICAO"))
        .value(QStringLiteral("DESCRICAO"), QStringLiteral("[SUM(CREDITO) - SUM(DEBITO)]"), QStringLiteral("R$ #,0.00"))
        .sum(QStringLiteral("CREDITO"))
        .sum(QStringLiteral("DEBITO"));
}

// One group per customer's name, the column heads under each group's head.
void listaPorCliente(ListingReport& r)
{
    r.groupHeader(QStringLiteral("[NOME]"), 7, true)
        .text(0, 1, 150, 5, QStringLiteral("Cliente : [NOME]"))
        .size(9)
        .bold();
    r.column(QStringLiteral("Data"), QStringLiteral("DATA"), 20);
    r.column(QStringLiteral("Histórico da conta"), QStringLiteral("DESCRICAO"), 90);
    r.column(QStringLiteral("Valor"), QStringLiteral("CREDITO"), 25).money();
    r.skip(3);
    r.column(QStringLiteral("Forma de Pag."), QStringLiteral("FORMAPAGAMENTO"), 35);
    r.column(QStringLiteral("O. S."), QStringLiteral("NUMSAIDA"), 15);
    r.groupFooter().label(QStringLiteral("Total do Cliente :")).sum(QStringLiteral("CREDITO"));
    r.summary().label(QStringLiteral("Total das Contas :")).sum(QStringLiteral("CREDITO"));
}

} // namespace

ReportDocument TRelContas::Documento(const QDate& inicio, const QDate& fim, const QString& cliente, bool agrupa) const
{
    // The head on every page, so that each sheet keeps its period, date and page number.
    ListingReport r(QStringLiteral("CONTAS"), ListingHead::EveryPage);
    CabecalhoContas(r, QStringLiteral("Relatório de Contas a Receber"), inicio, fim);
    if (agrupa)
        listaPorCliente(r);
    else
        listaSimples(r);
    // agrupa picks the order here and the layout above; the two choices must agree.
    std::optional<QSqlQuery> q =
        SelecionaContas(Dados->Conexao, SqlReceber, FiltroCliente, agrupa ? PorCliente : PorData, inicio, fim, cliente);
    return q ? r.run(*q) : ReportDocument();
}

void TRelContas::ImprimeContasReceber(const QDate& inicio, const QDate& fim, const QString& cliente, bool agrupa)
{
    MostraRelatorio(Documento(inicio, fim, cliente, agrupa), QStringLiteral("Relatório de Contas a Receber"), m_owner);
}
