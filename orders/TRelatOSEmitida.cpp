/*
 * Builds and previews a listing of issued documents, grouped by document. Documento() declares the
 * whole layout first, then runs the query from ItensEmitidos() and lets the report consume its
 * rows. ImprimeEmitidos() passes the finished pages to the preview. Bracketed names and column
 * fields refer to fields of that query, so a renamed query column has to be changed here as well.
 */
#include "orders/TRelatOSEmitida.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "core/TConsultaPeriodo.h"
#include "orders/ConsultasOS.h"
#include "platform/report/ListingReport.h"

#include <QSqlQuery>

namespace {

// Height of one text line in the report's units; the head's band height and the position of each
// of its fields derive from it.
constexpr double Linha = 5;

// The document's head: three lines of three fields each, then the column heads.
void cabecalhoDocumento(ListingReport& r)
{
    // The group breaks on NUMOS, so the query must deliver the rows of one document next to each
    // other. The height is 3 * 5 + 2 = 17.
    BandBuilder b = r.groupHeader(QStringLiteral("[NUMOS]"), 3 * Linha + 2, true);
    const auto campo = [&](double x, int linha, double w, const QString& texto) -> BandBuilder& {
        return b.text(x, 1 + linha * Linha, w, Linha, texto).size(8);
    };
    campo(0, 0, 45, QStringLiteral("Nº O.S. : [NUMOS]")).bold();
    campo(45, 0, 60, QStringLiteral("Veículo : [MODELO]"));
    campo(105, 0, 85, QStringLiteral("Cliente : [NOME]")).bold();
    campo(0, 1, 45, QStringLiteral("Data : [DATAEMISSAO]")).format(QStringLiteral("dd/MM/yyyy HH:mm"));
    campo(45, 1, 60, QStringLiteral("Cor : [COR]"));
    campo(105, 1, 85, QStringLiteral("Fone : [TELEFONE1]"));
    campo(0, 2, 45, QStringLiteral("Resp. : [RESPONSAVEL]"));
    campo(45, 2, 60, QStringLiteral("Placa : [VEICULO]"));
    campo(105, 2, 85, QStringLiteral("Razão S. : [RAZAO]"));
}

} // namespace

ReportDocument TRelatOSEmitida::Documento(const QString& cliente, const QString& tipo, const QDate& inicio,
                                          const QDate& fim) const
{
    ListingReport r(QStringLiteral("EMITIDOS"), ListingHead::EveryPage);
    // Any tipo other than "S" gets the estimates title, while the query receives tipo unchanged.
    r.setTitle(tipo == QLatin1String("S") ? QStringLiteral("RELATORIO DE O. S. EMITIDAS")
                                          : QStringLiteral("RELATORIO DE ORÇAMENTOS EMITIDOS"));
    r.setPeriod(inicio, fim);
    cabecalhoDocumento(r);
    // The six widths add up to 15 + 72 + 46 + 14 + 21 + 22 = 190, the same as 45 + 60 + 85 in the
    // document head, so a change to one width needs an equal change elsewhere to keep both
    // aligned.
    r.column(QStringLiteral("Item"), QStringLiteral("PRODUTO"), 15);
    r.column(QStringLiteral("Produto/Serviço"), QStringLiteral("DESCPRODUTO"), 72);
    r.column(QStringLiteral("Executante/Fornecedor"), QStringLiteral("EXECUTANTE"), 46);
    r.column(QStringLiteral("Quant."), QStringLiteral("QUANT"), 14).number();
    r.column(QStringLiteral("V. Unit."), QStringLiteral("VALOR"), 21).money();
    r.column(QStringLiteral("V. Total"), QStringLiteral("TOTAL"), 22).money();
    // Footer entries are placed by naming the column they stand under. The sum adds TOTAL over the
    // rows of the group; DESCONTO is printed beside it and not subtracted here.
    r.groupFooter()
        .label(QStringLiteral("Desconto :"), QStringLiteral("EXECUTANTE"))
        .value(QStringLiteral("EXECUTANTE"), QStringLiteral("[DESCONTO]"), QStringLiteral("R$ #,0.00"))
        .label(QStringLiteral("Total :"), QStringLiteral("VALOR"))
        .sum(QStringLiteral("TOTAL"));
    r.summary().label(QStringLiteral("Total Geral :")).sum(QStringLiteral("TOTAL"), QStringLiteral("R$ #,0.00"));
    const ConsultaOS c = ItensEmitidos(cliente, tipo, Periodo{inicio, fim});
    QSqlQuery q = Dados->Conexao.executa(c.sql, c.valores);
    return r.run(q);
}

// Catches nothing itself, so an error from the query reaches the caller before any preview opens.
void TRelatOSEmitida::ImprimeEmitidos(const QString& cliente, const QString& tipo, const QDate& inicio,
                                      const QDate& fim)
{
    const QString titulo = tipo == QLatin1String("S") ? QStringLiteral("Relatório de O. S. Emitidas")
                                                      : QStringLiteral("Relatório de Orçamentos Emitidos");
    MostraRelatorio(Documento(cliente, tipo, inicio, fim), titulo, m_owner);
}
