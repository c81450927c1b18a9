/*
 * Reads one order's items into two record sets, services and products, and previews them through a
 * layout file. abre has to run first: it fills the sets and the header picture, which relatorio
 * then binds to the report together with Memo1. mostraArquivo loads the layout, builds the report
 * through relatorio and opens the preview over the owner window.
 */
#include "reports/TRelDocumento.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "platform/report/LayoutFile.h"
#include "reports/LayoutsOrdemServico.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <exception>

namespace {

// The items in their order, each with the order's header, customer, vehicle, payment method and the company
// row (the company table holds one row). %1 is the company's message and picture columns, %2 the item types.
const QString sqlItens = QStringLiteral(
    "Select O.NUMOS, O.DATAEMISSAO, O.TOTAL, O.ODOMETRO, O.OBSERVACAO, O.DESCONTO, O.SERVICO, O.VALPAGO, "
    "O.RESPONSAVEL, O.DESCSERV, I.DESCPRODUTO, I.QUANT, I.VALOR, I.TOTAL AS TOTAL_ITEM, I.TIPO, "
    "F.DESCRICAO AS FORMA_PAGAMENTO, C.NOME, C.ENDERECO, C.BAIRRO, C.CIDADE, C.ESTADO, C.CEP, C.CNPJ, "
    "C.INSCRICAO, C.CPF, C.IDENTIDADE, C.TELEFONE1, C.TELEFONE2, C.FAX, C.CELULAR, V.MODELO, V.PLACA, V.MARCA, "
    "V.COR, V.ANOFAB, V.RENAVAN, V.CHASSI, %1 from EMPRESA E, ORDESERV O LEFT JOIN ITENSERV I ON "
    "(O.NUMOS = I.NUMOS) LEFT JOIN FORMPAGA F ON (O.PAGAMENTO = F.CODIGO) LEFT JOIN CLIENTES C ON "
    "(O.CLIENTE = C.CODIGO) LEFT JOIN VEICULOS V ON (O.ID_VEICULO = V.CHAVE) where O.NUMOS = ? and %2 "
    "ORDER BY I.ORDEM");
const QString colunasOS = QStringLiteral("E.MENSAGEMOS, E.IMPRESSO");
const QString colunasOrcamento = QStringLiteral("E.MENSAGEMORC, E.PAPEL");
// Filtering on I.TIPO undoes the outer join to the items: an order without items of the kind
// yields no row, rather than one with empty item columns.
const QString tiposProduto = QStringLiteral("((I.TIPO = ?) OR (I.TIPO = ?))");
const QString tipoServico = QStringLiteral("I.TIPO = ?");
const QString sqlEmpresa = QStringLiteral("Select * from EMPRESA");

} // namespace

// Dados must exist already, as both sets take its connection here.
TRelDocumento::TRelDocumento(QObject* parent)
    : QObject(parent), ClienteRelatorioServico(&Dados->Conexao), ClienteRelatorioProduto(&Dados->Conexao),
      pastaLayouts(QCoreApplication::applicationDirPath())
{
}

bool TRelDocumento::abre(int numos, Tipo tipo)
{
    // A missing or unreadable company picture leaves the header without one, silently.
    m_figura.clear();
    try {
        // Auxiliar is shared through Dados, so whatever a caller had open in it is closed.
        Dados->Auxiliar.close();
        Dados->Auxiliar.setCommandText(sqlEmpresa);
        Dados->Auxiliar.open();
        m_figura = Dados->Auxiliar.asString(tipo == Tipo::OrdemServico ? QStringLiteral("IMPRESSO") : QStringLiteral("PAPEL"));
        Dados->Auxiliar.close();
    } catch (const std::exception&) {
        m_figura.clear();
    }

    const QString colunas = tipo == Tipo::OrdemServico ? colunasOS : colunasOrcamento;
    ClienteRelatorioProduto.close();
    // Values follow the question marks in order: the order number, then the types. Types P and A
    // land in this set, S in the other.
    ClienteRelatorioProduto.setCommandText(sqlItens.arg(colunas, tiposProduto), {numos, QStringLiteral("P"), QStringLiteral("A")});
    ClienteRelatorioProduto.open();
    ClienteRelatorioServico.close();
    ClienteRelatorioServico.setCommandText(sqlItens.arg(colunas, tipoServico), {numos, QStringLiteral("S")});
    ClienteRelatorioServico.open();
    // Two services and no products still give true; false comes only when both sets are empty.
    return !ClienteRelatorioServico.isEmpty() || !ClienteRelatorioProduto.isEmpty();
}

QWidget* TRelDocumento::janela() const
{
    return qobject_cast<QWidget*>(parent());
}

Report TRelDocumento::relatorio(const ReportLayout& layout) const
{
    Report r(layout);
    r.setData(LayoutsOrdemServico::Servicos, std::make_shared<RecordSetDataSource>(&ClienteRelatorioServico));
    r.setData(LayoutsOrdemServico::Produtos, std::make_shared<RecordSetDataSource>(&ClienteRelatorioProduto));
    r.setVariable(QStringLiteral("FIGURA"), m_figura);
    // Memo1 is read at this moment, so it has to be filled before the call.
    r.setVariable(QStringLiteral("PARCELAS"), Memo1);
    return r;
}

void TRelDocumento::mostraArquivo(const QString& arquivo, const QString& titulo) const
{
    const LayoutLoadResult layout = LayoutFile::load(QDir(pastaLayouts).filePath(arquivo));
    // Only this status stops the preview; any other goes on with the layout returned.
    if (layout.status == LayoutLoadResult::Unreadable) {
        MensagemCorvane(layout.error, TipoMensagem::Erro);
        return;
    }
    relatorio(layout.layout).preview(titulo, janela());
}
