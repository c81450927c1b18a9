/*
 * Lists one supplier's purchases with a given settled flag and closes with the purchase total, the
 * commission and what remains to be paid. The commission is worked out by the select, row by row,
 * and the summary bands only add it up. ImprimeBaixaCompras shows what Documento returns.
 */
#include "finance/TfrmReportListagemBaixaCompra.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "platform/report/ListingReport.h"

#include <QSqlQuery>

namespace {

// The outer join keeps a purchase whose supplier row is gone. Its LUCRO is then null, as is the
// product, and COALESCE turns that into a commission of 0.
const char* const SqlCompras =
    "Select C.*, F.NOME, COALESCE(C.TOTAL * (F.LUCRO / 100), 0) AS COMISSAO from COMPRA C "
    "LEFT JOIN FORNEC F ON (F.CODIGO = C.COD_FORNECEDOR) "
    "where C.PAGO = ? and C.DATA >= ? and C.DATA <= ? and C.COD_FORNECEDOR = ? order by C.DATA, C.NUM_NOTA";

} // namespace

ReportDocument TfrmReportListagemBaixaCompra::Documento(const QDate& inicio, const QDate& fim, int fornecedor,
                                                        const QString& nome, const QString& pago) const
{
    // The name given here is the prefix the summary expressions use, as in COMPRAS.COMISSAO;
    // change both together.
    ListingReport r(QStringLiteral("COMPRAS"), ListingHead::EveryPage);
    r.setTitle(QStringLiteral("LISTAGEM DE COMPRAS BAIXADA"));
    // Printed as the caller passes it; the name is not looked up from the supplier code.
    r.addHeadLine(nome);
    r.setPeriod(inicio, fim, QStringLiteral("Período : "));
    r.setStamp(StampDate | StampTime);
    r.column(QStringLiteral("N.° Nota"), QStringLiteral("NUM_NOTA"), 27);
    r.column(QStringLiteral("Data"), QStringLiteral("DATA"), 20);
    r.column(QStringLiteral("N.° O.S."), QStringLiteral("NUM_OS"), 18).number();
    r.skip(3);
    r.column(QStringLiteral("Nome do Fornecedor"), QStringLiteral("NOME"), 70);
    r.column(QStringLiteral("Desconto"), QStringLiteral("DESCONTO"), 24).money();
    r.column(QStringLiteral("Total da Nota"), QStringLiteral("TOTAL"), 28).money();
    r.summary().label(QStringLiteral("Total de Compra :")).sum(QStringLiteral("TOTAL"));
    // COMISSAO has no column of its own, so the sum is written as an expression and placed under
    // TOTAL.
    r.summary()
        .label(QStringLiteral("Comissão :"))
        .value(QStringLiteral("TOTAL"), QStringLiteral("[SUM(COMPRAS.COMISSAO)]"));
    // Purchases of 500,00 with commissions of 50,00 print 450,00.
    r.summary()
        .label(QStringLiteral("Total a Pagar :"))
        .value(QStringLiteral("TOTAL"), QStringLiteral("[SUM(COMPRAS.TOTAL) - SUM(COMPRAS.COMISSAO)]"));
    // The flag is bound first because C.PAGO is the first condition of the select.
    QSqlQuery q = Dados->Conexao.executa(QString::fromLatin1(SqlCompras), {pago, inicio, fim, fornecedor});
    return r.run(q);
}

void TfrmReportListagemBaixaCompra::ImprimeBaixaCompras(const QDate& inicio, const QDate& fim, int fornecedor,
                                                        const QString& nome, const QString& pago)
{
    MostraRelatorio(Documento(inicio, fim, fornecedor, nome, pago), QStringLiteral("Listagem de Compras Baixadas"),
                    m_owner);
}
