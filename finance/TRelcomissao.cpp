/*
 * Builds the commission report in two steps: the select is put together from the employee and
 * payment filters, then a listing is laid out over its rows. The same ComissoesListadas value
 * picks both the SQL condition and the title, so the heading agrees with the rows. The document is
 * empty when the employee's code is no number or no row is found. The title is enlarged on the
 * finished layout, before the pages are run.
 */
#include "finance/TRelcomissao.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "finance/Comissoes.h"
#include "finance/Contas.h"
#include "platform/report/ListingReport.h"
#include "platform/report/ReportFormat.h"

#include <QSqlQuery>

namespace {

// Only a commission of a vehicle of its own customer is listed: a vehicle that changed hands does not carry
// the old owner's commissions into another customer's name.
const char* const SqlComissoes =
    "Select C.*, V.Cor, V.Modelo, F.Nome from Comissao C, Veiculos V, Funciona F  where C.CodMecanico = "
    "F.Codigo and C.ID_Veiculo = V.CHAVE  and C.CodCliente = V.Cliente  and C.datacomissao >= ? and "
    "C.datacomissao <= ? ";
// Each piece starts with a space and "and" because it is appended to a select that already has its
// where clause.
const char* const SqlDoFuncionario = " and C.CodMecanico = ? ";
const char* const SqlAPagar = " and C.Pagou = 'N' ";
const char* const SqlPagas = " and C.Pagou = 'S' ";
const char* const SqlOrdem = " order by C.datacomissao, C.Chave";

// Pagas leaves the switch to reach the last return, which also gives a title to a value outside
// the enum. Documento calls this again to find the title in the layout, so the text must be the
// same for the same tipo.
QString titulo(ComissoesListadas tipo)
{
    switch (tipo) {
    case ComissoesListadas::Todas:
        return QStringLiteral("Relatório de Comissões");
    case ComissoesListadas::APagar:
        return QStringLiteral("Relatório de Comissões  (A PAGAR)");
    case ComissoesListadas::Pagas:
        break;
    }
    return QStringLiteral("Relatório de Comissões  (PAGAS)");
}

// The head as the printout has it, the page numbered in full.
void cabecalho(ListingReport& r, ComissoesListadas tipo, const QDate& inicio, const QDate& fim)
{
    // Set before r.width() is read for the page number here and for the summary band in Documento.
    r.page().marginLeft = r.page().marginRight = 7;
    r.setTitle(titulo(tipo));
    r.addHeadLine(QStringLiteral("Quorvel"));
    r.addHeadLine(QStringLiteral("[NOME]")); // the first row's employee
    r.setPeriod(inicio, fim, QStringLiteral("Período : "));
    r.setStamp(StampDate | StampTime);
    r.head().text(r.width() - 45, 10, 45, 5, QStringLiteral("Página : [PAGE]")).size(8).align(Qt::AlignRight);
}

// The title prints larger than a listing's.
void aumentaTitulo(Report& r, const QString& texto, double pontos)
{
    // The title is recognised by its text within the title band, so the head lines beside it keep
    // their size. A text that differs from the one given to setTitle would change nothing.
    for (ReportBand& b : r.layout().bands)
        if (b.kind == BandKind::ReportTitle)
            for (ReportObject& o : b.objects)
                if (o.text == texto)
                    o.font.pointSize = pontos;
}

} // namespace

ReportDocument TRelcomissao::Documento(const QDate& inicio, const QDate& fim, const QString& funcionario,
                                       const QString& aviso, int tipo) const
{
    // Conditions and values grow together, since the values are bound by position: the two dates
    // first, then the employee's code. For employee "12" and tipo 1 the select gains
    // "C.CodMecanico = ?" and "C.Pagou = 'N'", with inicio, fim and 12 as values.
    QString sql = QString::fromLatin1(SqlComissoes);
    QVariantList valores{inicio, fim};
    if (!funcionario.trimmed().isEmpty()) {
        const std::optional<int> codigo = CodigoInteiro(funcionario);
        if (!codigo)
            return {}; // no employee has such a code
        sql += QLatin1String(SqlDoFuncionario);
        valores << *codigo;
    }
    const ComissoesListadas listadas = ComissoesDoTipo(tipo);
    if (listadas == ComissoesListadas::APagar)
        sql += QLatin1String(SqlAPagar);
    else if (listadas == ComissoesListadas::Pagas)
        sql += QLatin1String(SqlPagas);
    // Has to come last, as no condition may follow an order by. Chave settles the order within one
    // day.
    sql += QLatin1String(SqlOrdem);

    ListingReport r(QStringLiteral("COMISSAO"), ListingHead::FirstPage);
    cabecalho(r, listadas, inicio, fim);
    r.column(QStringLiteral("Nº O.S."), QStringLiteral("CODOS"), 14);
    r.column(QStringLiteral("Data"), QStringLiteral("DATACOMISSAO"), 18);
    r.column(QStringLiteral("Veículo"), QStringLiteral("MODELO"), 30);
    r.column(QStringLiteral("Cor"), QStringLiteral("COR"), 16);
    r.column(QStringLiteral("Placa"), QStringLiteral("PLACAVEICULO"), 16);
    r.column(QStringLiteral("Serviço"), QStringLiteral("DESCSERV"), 48);
    r.column(QStringLiteral("Valor Total"), QStringLiteral("VALORSERVICO"), 24).money();
    r.column(QStringLiteral("Valor Comissão"), QStringLiteral("VALCOMISSAO"), 28).money();
    r.summary().label(QStringLiteral("Valor Total das comissões :")).sum(QStringLiteral("VALCOMISSAO"));
    // The receipt's sentence, and the signature of the last row's employee under a line.
    const double w = r.width();
    // The notice takes w - 80 and the signature the last 75, which leaves a gap of 5 between them.
    // The name is centred under a line of the same width.
    r.band(BandKind::Summary, 22)
        .text(0, 0, w - 80, 6, aviso)
        .size(9)
        .line(w - 75, 14, w, 14)
        .text(w - 75, 15, 75, 5, QStringLiteral("[NOME]"))
        .size(9)
        .align(Qt::AlignHCenter);
    QSqlQuery q = Dados->Conexao.executa(sql, valores);
    auto linhas = std::make_shared<SqlQueryDataSource>(q);
    if (linhas->rowCount() == 0)
        return {};
    // report() gives a layout that can still be changed and run() makes the pages from it, so the
    // title must be enlarged between the two.
    Report relatorio = r.report(linhas);
    aumentaTitulo(relatorio, titulo(listadas), 18);
    return relatorio.run();
}

void TRelcomissao::ImprimeComissao(const QDate& inicio, const QDate& fim, const QString& funcionario,
                                   const QString& aviso, int tipo)
{
    MostraRelatorio(Documento(inicio, fim, funcionario, aviso, tipo), QStringLiteral("Relatório de comissões"),
                    m_owner);
}
