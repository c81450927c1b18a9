/*
 * Lists the payables due in a period, with the supplier, the document number and the payment
 * method, and totals them. The fixed select, the supplier filter and the order are kept apart so
 * that SelecionaContas can assemble them for one supplier or for all. Documento lays out what it
 * selects and ImprimeContasPagar shows the preview.
 */
#include "finance/TRelatFornecPagar.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "finance/Contas.h"
#include "platform/report/ListingReport.h"

namespace {

// TIPO '1' marks a payable. The left joins keep a bill whose supplier or payment method is no
// longer registered; it prints with that name blank and still counts in the total.
const char* const SqlPagar =
    "Select C.DATA, COALESCE(C.CREDITO, 0) AS CREDITO, COALESCE(C.DEBITO, 0) AS DEBITO, C.DESCRICAO, C.NUMENTRADA, "
    "F.DESCRICAO AS FORMAPAGAMENTO, FO.NOME from CONTAS C LEFT JOIN FORMPAGA F ON (F.CODIGO = C.PAGAMENTO) "
    "LEFT JOIN FORNEC FO ON (FO.CODIGO = C.FORNEC) where C.DATA >= ? AND C.DATA <= ? AND C.TIPO = '1'";
const char* const FiltroFornecedor = " AND C.FORNEC = ?";
// CONTROLE settles the order of bills due on the same day.
const char* const PorData = " ORDER BY C.DATA, C.CONTROLE";

} // namespace

ReportDocument TRelatFornecPagar::Documento(const QDate& inicio, const QDate& fim, const QString& fornecedor) const
{
    ListingReport r(QStringLiteral("CONTAS"), ListingHead::FirstPage);
    CabecalhoContas(r, QStringLiteral("Relatório de Contas a Pagar"), inicio, fim);
    r.column(QStringLiteral("Nome do Fornecedor"), QStringLiteral("NOME"), 70);
    r.column(QStringLiteral("Data"), QStringLiteral("DATA"), 20);
    r.column(QStringLiteral("N.Fiscal"), QStringLiteral("NUMENTRADA"), 25);
    r.column(QStringLiteral("Valor"), QStringLiteral("DEBITO"), 25).money();
    r.skip(3);
    r.column(QStringLiteral("Forma de Pagamento"), QStringLiteral("FORMAPAGAMENTO"), 45);
    r.summary().label(QStringLiteral("Total a Pagar :")).sum(QStringLiteral("DEBITO"));
    // Without a query there is nothing to run, and the empty document stands for "nothing found".
    std::optional<QSqlQuery> q =
        SelecionaContas(Dados->Conexao, SqlPagar, FiltroFornecedor, PorData, inicio, fim, fornecedor);
    return q ? r.run(*q) : ReportDocument();
}

void TRelatFornecPagar::ImprimeContasPagar(const QDate& inicio, const QDate& fim, const QString& fornecedor)
{
    MostraRelatorio(Documento(inicio, fim, fornecedor), QStringLiteral("Relatório de Contas a Pagar"), m_owner);
}
