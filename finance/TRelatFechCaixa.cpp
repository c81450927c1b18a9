#include "finance/TRelatFechCaixa.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "platform/Formatos.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

#include <QSqlQuery>

#include <memory>

namespace {

// An empty money column written by another window prints and sums as 0.
const char* const SqlRelatorio =
    "Select C.DATA, C.DESCRICAO, COALESCE(C.CREDITO, 0) AS CREDITO, COALESCE(C.DEBITO, 0) AS DEBITO, "
    "F.DESCRICAO as FORMAPAGAMENTO from CAIXA C LEFT JOIN FORMPAGA F ON (C.PAGAMENTO = F.CODIGO) "
    "where C.DATA >= ? AND C.DATA <= ? ORDER BY C.DATA";

// Columns, in millimetres across the 190 mm between the margins.
enum : int { XData = 0, XDescricao = 18, XRecebidos = 106, XPagos = 129, XForma = 154, XFim = 190 };

// One line per printed object reads like the page.
// clang-format off
void defineLayout(Report& r)
{
    const Qt::Alignment direita = Qt::AlignRight;
    r.band(BandKind::ReportTitle, 14)
        .text(0, 0, XFim, 8, "[TITULO]").size(14).bold().align(Qt::AlignHCenter)
        .text(0, 8, 120, 6, "[PERIODO]").size(10);
    r.band(BandKind::ColumnHeader, 23)
        .text(145, 0, 45, 5, "Data : [DATE]").size(8).align(direita)
        .text(145, 5, 45, 5, "Hora : [TIME]").size(8).align(direita)
        .text(145, 10, 45, 5, "Pagina : [PAGE]").size(8).align(direita)
        .text(XData, 16, 18, 6, "Data").size(9).bold()
        .text(XDescricao, 16, 88, 6, "Descrição").size(9).bold()
        .text(XRecebidos, 16, 22, 6, "Recebidos").size(9).bold().align(direita)
        .text(XPagos, 16, 22, 6, "Pagos").size(9).bold().align(direita)
        .text(XForma, 16, 36, 6, "Forma de Pagamento").size(9).bold()
        .line(0, 22.5, XFim, 22.5, 0.3);
    r.band(BandKind::Detail, 5, "CAIXA")
        .text(XData, 0, 18, 5, "[CAIXA.DATA]").format("dd/MM/yyyy").size(8)
        .text(XDescricao, 0, 88, 5, "[CAIXA.DESCRICAO]").size(8)
        .text(XRecebidos, 0, 22, 5, "[CAIXA.CREDITO]").format("#,0.00").size(8).align(direita)
        .text(XPagos, 0, 22, 5, "[CAIXA.DEBITO]").format("#,0.00").size(8).align(direita)
        .text(XForma, 0, 36, 5, "[CAIXA.FORMAPAGAMENTO]").size(8);
    r.band(BandKind::Summary, 8)
        .line(0, 0.5, XFim, 0.5, 0.3)
        .text(XDescricao, 2, 40, 5, "Total em caixa:").bold()
        .text(60, 2, 45, 5, "[SUM(CAIXA.CREDITO) - SUM(CAIXA.DEBITO)]").format("#,0.00").bold().align(direita)
        .text(XRecebidos - 4, 2, 26, 5, "[SUM(CAIXA.CREDITO)]").format("#,0.00").bold().align(direita)
        .text(XPagos, 2, 22, 5, "[SUM(CAIXA.DEBITO)]").format("#,0.00").bold().align(direita);
}
// clang-format on

} // namespace

ReportDocument TRelatFechCaixa::Documento(const QDate& inicio, const QDate& fim) const
{
    QSqlQuery q = Dados->Conexao.executa(QString::fromLatin1(SqlRelatorio), {inicio, fim});
    auto linhas = std::make_shared<SqlQueryDataSource>(q);
    if (linhas->rowCount() == 0)
        return {};
    Report r;
    defineLayout(r);
    r.setData(QStringLiteral("CAIXA"), linhas);
    r.setVariable(QStringLiteral("TITULO"), QStringLiteral("FECHAMENTO DE CAIXA"));
    r.setVariable(QStringLiteral("PERIODO"),
                  QStringLiteral("Período %1 até %2").arg(FormataData(inicio), FormataData(fim)));
    return r.run();
}

void TRelatFechCaixa::ImprimeFechamento(const QDate& inicio, const QDate& fim)
{
    const ReportDocument doc = Documento(inicio, fim);
    if (doc.isEmpty()) {
        MostraMensagem(QStringLiteral("Nada encontrado para ser impresso! Tecle <ENTER>."));
        return;
    }
    showReportPreview(doc, QStringLiteral("Relatório de Fechamento de Caixa"), m_owner);
}
