/*
 * Lists the bills of a period by date, with one total to receive at the end. Documento sets the
 * columns, has SelecionaContas join the select, filter and order, and runs the report over the
 * query; ImprimeDebitos shows the pages. Column names must match what SqlDebitos returns, where
 * DESCRICAO is the form of payment, not the bill's text.
 */
#include "finance/TRelatDebitos.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "finance/Contas.h"
#include "platform/report/ListingReport.h"

namespace {

// Every bill of the period, whatever its kind: a payable prints with no customer's name and nothing to
// receive, unless one customer is asked for.
const char* const SqlDebitos =
    "Select C.NOME, CO.DATA, COALESCE(CO.CREDITO, 0) AS CREDITO, CO.NUMSAIDA, F.DESCRICAO from CONTAS CO "
    "left join CLIENTES C ON (CO.CLIENTE = C.CODIGO) LEFT JOIN FORMPAGA F ON (CO.PAGAMENTO = F.CODIGO) "
    "where CO.DATA >= ? AND CO.DATA <= ?";
// A null CLIENTE equals no code, so this filter also drops the bills without a customer.
const char* const FiltroCliente = " AND CO.CLIENTE = ?";
const char* const PorData = " order by CO.DATA, CO.CONTROLE";

} // namespace

ReportDocument TRelatDebitos::Documento(const QString& cliente, const QDate& inicio, const QDate& fim) const
{
    ListingReport r(QStringLiteral("CONTAS"), ListingHead::FirstPage);
    r.setTitle(QStringLiteral("RELATORIO DE CLIENTES EM DEBITO"));
    r.setPeriod(inicio, fim);
    r.column(QStringLiteral("Nome do Cliente"), QStringLiteral("NOME"), 75);
    r.column(QStringLiteral("Data"), QStringLiteral("DATA"), 20);
    r.column(QStringLiteral("Valor"), QStringLiteral("CREDITO"), 25).money();
    r.skip(3);
    r.column(QStringLiteral("O. S."), QStringLiteral("NUMSAIDA"), 15);
    r.column(QStringLiteral("Forma de Pagamento"), QStringLiteral("DESCRICAO"), 45);
    // Empty credits arrive as 0: bills of 200, none and 50 total 250.
    r.summary().label(QStringLiteral("Total a Receber :")).sum(QStringLiteral("CREDITO"));
    std::optional<QSqlQuery> q =
        SelecionaContas(Dados->Conexao, SqlDebitos, FiltroCliente, PorData, inicio, fim, cliente);
    return q ? r.run(*q) : ReportDocument();
}

void TRelatDebitos::ImprimeDebitos(const QString& cliente, const QDate& inicio, const QDate& fim)
{
    MostraRelatorio(Documento(cliente, inicio, fim), QStringLiteral("Relatório de Clientes em Débito"), m_owner);
}
