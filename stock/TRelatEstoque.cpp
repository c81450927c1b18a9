#include "stock/TRelatEstoque.h"

#include "core/BDados.h"
#include "core/Relatorio.h"
#include "platform/Currency.h"
#include "platform/Formatos.h"
#include "platform/report/ListingReport.h"

#include <QSqlQuery>
#include <stdexcept>

namespace {

// A product whose stock or minimum was never filled in counts them as 0, so that every product falls under
// exactly one of "Negativo" and "Positivo".
struct Selecao
{
    const char* nome;
    const char* sql;
    const char* linha; // the kind of stock under the title
};

const Selecao Selecoes[] = {
    {"Produto",
     "Select CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO from PRODUTOS where DESCRICAO = ? order by DESCRICAO",
     ""},
    {"Tudo", "Select CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO from PRODUTOS order by DESCRICAO",
     "Todos os Produtos"},
    {"Negativo",
     "Select CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO from PRODUTOS "
     "where COALESCE(ESTOQUE, 0) <= COALESCE(ESTOQUEMINIMO, 0) order by DESCRICAO",
     "Estoque negativo"},
    {"Positivo",
     "Select CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO from PRODUTOS "
     "where COALESCE(ESTOQUE, 0) > COALESCE(ESTOQUEMINIMO, 0) order by DESCRICAO",
     "Estoque positivo"},
};

const Selecao& selecaoDe(const QString& nome)
{
    for (const Selecao& s : Selecoes)
        if (nome == QLatin1String(s.nome))
            return s;
    throw std::invalid_argument("seleção de estoque desconhecida");
}

// What the printout adds up: the quantity in stock and its value at the sale price, over the products that
// have something in stock (an empty or negative stock is no stock to value).
struct TotaisEstoque
{
    Currency quantidade;
    Currency valor;
};

// The printed rows: each product with its stock value and its marker, and the totals over them.
std::shared_ptr<TableDataSource> linhas(QSqlQuery& q, TotaisEstoque& totais)
{
    auto rows =
        std::make_shared<TableDataSource>(QStringList{"CODIGO", "DESCRICAO", "PRECO", "ESTOQUE", "VALOR", "MARCA"});
    while (ProximaLinha(q)) {
        const Currency preco = ValorDoBanco(q.value(2));
        const Currency estoque = ValorDoBanco(q.value(3));
        const Currency minimo = ValorDoBanco(q.value(4));
        Currency valor;
        if (estoque > Currency()) {
            valor = estoque * preco;
            totais.quantidade += estoque;
            totais.valor += valor;
        }
        rows->appendRow({q.value(0), q.value(1), q.value(2), q.value(3), valor.toDouble(),
                         estoque < minimo ? QStringLiteral("*") : QString()});
    }
    return rows;
}

// The totals as the stock report has always printed them: as many decimals as they need, no thousands dot.
QString geral(Currency v)
{
    return FormataNumero(v, QStringLiteral("0.####"));
}

} // namespace

QString TRelatEstoque::Sql(const QString& selecao)
{
    return QString::fromLatin1(selecaoDe(selecao).sql);
}

ReportDocument TRelatEstoque::Documento(const QString& selecao, const QString& descricao) const
{
    const Selecao& s = selecaoDe(selecao);
    const bool porDescricao = selecao == QLatin1String("Produto");
    QSqlQuery q =
        Dados->Conexao.executa(QString::fromLatin1(s.sql), porDescricao ? QVariantList{descricao} : QVariantList{});
    TotaisEstoque totais;
    const std::shared_ptr<TableDataSource> rows = linhas(q, totais);

    ListingReport r(QStringLiteral("PRODUTOS"), ListingHead::FirstPage);
    r.setTitle(QStringLiteral("RELATORIO DE ESTOQUE DE PRODUTOS"));
    const QString tipo = QString::fromLatin1(s.linha);
    if (!tipo.isEmpty())
        r.addHeadLine(tipo);
    r.column(QStringLiteral("Código"), QStringLiteral("CODIGO"), 18);
    r.column(QStringLiteral("Descrição do Produto"), QStringLiteral("DESCRICAO"), 92);
    r.column(QStringLiteral("Preço de Venda"), QStringLiteral("PRECO"), 25).number(QStringLiteral("#0.00"));
    r.column(QStringLiteral("Estoque"), QStringLiteral("ESTOQUE"), 22).number();
    r.column(QStringLiteral("Valor Estoque"), QStringLiteral("VALOR"), 26).number(QStringLiteral("#0.00"));
    r.skip(2);
    r.column(QString(), QStringLiteral("MARCA"), 5);
    r.summary().label(QStringLiteral("Quantidade Total :")).value(QStringLiteral("ESTOQUE"), geral(totais.quantidade));
    r.summary()
        .label(QStringLiteral("Valor Total :"))
        .value(QStringLiteral("VALOR"), QStringLiteral("R$ ") + geral(totais.valor));
    return r.run(rows);
}

void TRelatEstoque::ImprimeEstoque(const QString& selecao, const QString& descricao)
{
    MostraRelatorio(Documento(selecao, descricao), QStringLiteral("Relatório de Estoque de Produtos"), m_owner);
}
