#include "reports/TRelDocumento.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "platform/report/LayoutFile.h"
#include "reports/LayoutsOrdemServico.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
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

// A company value as printed: trimmed, and nothing for a masked box left blank ("(  )    -    ").
QString impresso(const QString& valor)
{
    const QString texto = valor.trimmed();
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            return texto;
    return QString();
}

// The parts that hold something, joined with " - ".
QString une(const QStringList& partes)
{
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.isEmpty())
            cheias << p;
    return cheias.join(QStringLiteral(" - "));
}

// What stands in for the header picture, in the order of LayoutsOrdemServico::LinhasEmpresa: the name; street
// and district; city, state and CEP; the telephone.
QStringList linhasDaEmpresa(const RecordSet& empresa)
{
    const auto campo = [&empresa](const char* nome) { return impresso(empresa.asString(QLatin1String(nome))); };
    const QString cep = campo("CEP");
    const QString telefone = campo("TELEFONE");
    return {campo("NOME"), une({campo("ENDERECO"), campo("BAIRRO")}),
            une({campo("CIDADE"), campo("ESTADO"), cep.isEmpty() ? QString() : QStringLiteral("CEP ") + cep}),
            telefone.isEmpty() ? QString() : QStringLiteral("Telefone: ") + telefone};
}

} // namespace

// Dados must exist already, as both sets take its connection here.
TRelDocumento::TRelDocumento(QObject* parent)
    : QObject(parent), ClienteRelatorioServico(&Dados->Conexao), ClienteRelatorioProduto(&Dados->Conexao),
      pastaLayouts(QCoreApplication::applicationDirPath())
{
}

bool TRelDocumento::abre(int numos, Tipo tipo)
{
    // A missing or unreadable company picture prints no picture and says nothing; the company's name, address
    // and telephone take its place, so that a workshop that has chosen none still heads its printouts.
    m_figura.clear();
    m_empresa.clear();
    try {
        RecordSet& empresa = Dados->Auxiliar;
        empresa.close();
        empresa.setCommandText(sqlEmpresa);
        empresa.open();
        m_figura = empresa.asString(tipo == Tipo::OrdemServico ? QStringLiteral("IMPRESSO") : QStringLiteral("PAPEL"));
        if (QImageReader(m_figura).read().isNull())
            m_empresa = linhasDaEmpresa(empresa);
        empresa.close();
    } catch (const std::exception&) {
        m_figura.clear();
    }

    const QString colunas = tipo == Tipo::OrdemServico ? colunasOS : colunasOrcamento;
    ClienteRelatorioProduto.close();
    ClienteRelatorioProduto.setCommandText(sqlItens.arg(colunas, tiposProduto), {numos, QStringLiteral("P"), QStringLiteral("A")});
    ClienteRelatorioProduto.open();
    ClienteRelatorioServico.close();
    ClienteRelatorioServico.setCommandText(sqlItens.arg(colunas, tipoServico), {numos, QStringLiteral("S")});
    ClienteRelatorioServico.open();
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
    r.setVariable(LayoutsOrdemServico::Figura, m_figura);
    for (int i = 0; i < LayoutsOrdemServico::LinhasEmpresa.size(); ++i)
        r.setVariable(LayoutsOrdemServico::LinhasEmpresa[i], m_empresa.value(i));
    r.setVariable(LayoutsOrdemServico::Parcelas, Memo1);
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
