/*
 * Lays out the bank statement from the rows and totals the caller already holds, without selecting
 * anything itself. Documento builds the head, four columns and a closing rule, then adds a second
 * caption to the column header before the pages are run. Imprime passes the result to
 * MostraRelatorio with the owner window.
 */
#include "finance/TRelatExtrato.h"

#include "core/Relatorio.h"
#include "finance/ContaCorrente.h"
#include "platform/report/ListingReport.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportFormat.h"

namespace {

const QString kMoeda = QStringLiteral("#,0.00");
constexpr double kLarguraDescricao = 106;

} // namespace

ReportDocument TRelatExtrato::Documento(const RecordSet& linhas, const TotaisExtrato& totais) const
{
    ListingReport r(QStringLiteral("EXTRATO"), ListingHead::FirstPage);
    r.setTitle(QStringLiteral("Extrato Bancário"));
    r.setStamp(StampDate | StampTime);
    r.addHeadLine(LinhaContaDoExtrato(totais.nomeBanco));
    r.addHeadLine(LinhaPeriodoDoExtrato(totais.inicio, totais.fim));
    // The previous balance as a plain number, as it always printed.
    r.addHeadLine(QStringLiteral("SALDO ANTERIOR -> ") + reportFormatNumber(totais.saldoAnterior.toDouble(), {}));
    r.addHeadLine(QStringLiteral("LIMITE -> ") + reportFormatNumber(totais.limite.toDouble(), kMoeda));
    r.addHeadLine(QStringLiteral("SALDO INICIAL -> ") + reportFormatNumber(totais.saldoInicial.toDouble(), kMoeda));
    // Each line's text holds the entry's date and its description.
    r.column(QStringLiteral("Data"), QStringLiteral("CAM_001"), kLarguraDescricao);
    r.column(QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 28).money();
    r.column(QStringLiteral("Débito"), QStringLiteral("DEBITO"), 28).money();
    r.column(QStringLiteral("Saldo Atual"), QStringLiteral("SALDO"), 28).money();
    r.band(BandKind::Summary, 2).line(0, 0.5, r.width(), 0.5, 0.3);

    auto dados = std::make_shared<RecordSetDataSource>(&linhas);
    // Tested before any page is laid out, so a statement that has totals but no lines gives an
    // empty document instead of a sheet with the head alone.
    if (dados->rowCount() == 0)
        return {};
    Report relatorio = r.report(dados);
    for (ReportBand& b : relatorio.layout().bands)
        if (b.kind == BandKind::ColumnHeader && !b.objects.isEmpty()) {
            // One column carries both date and description, so its caption is copied: "Data" stays
            // where it was and the copy starts at 22. moveLeft keeps the width, which is why it is
            // then cut to 106 - 22 = 84.
            ReportObject descricao = b.objects.first();
            descricao.text = QStringLiteral("Descrição");
            descricao.rect.moveLeft(22);
            descricao.rect.setWidth(kLarguraDescricao - 22);
            b.objects.append(descricao);
        }
    return relatorio.run();
}

void TRelatExtrato::Imprime(const RecordSet& linhas, const TotaisExtrato& totais)
{
    MostraRelatorio(Documento(linhas, totais), QStringLiteral("Extrato Bancário"), m_owner);
}
