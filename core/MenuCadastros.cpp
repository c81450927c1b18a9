/*
 * Opens the modal lists of the master-data tables from the menu. The entries differ only in the
 * configuration they hand to abre: caption, table, order, fields, titles and column widths. abre
 * builds a new list window, runs that configuration under ExecutaProtegido and shows the window
 * only when nothing was thrown. Nothing is kept here between two openings.
 */
#include "core/MenuCadastros.h"

#include "core/Mensagem.h"
#include "core/TfrmPesquisaPadrao.h"

#include <functional>
#include <memory>

namespace {

// The window belongs to the unique_ptr, so it is destroyed when exec returns, and also when the
// configuration fails and it was never shown.
void abre(QWidget* pai, const std::function<void(TfrmPesquisaPadrao&)>& configura)
{
    auto lista = std::make_unique<TfrmPesquisaPadrao>(pai);
    if (ExecutaProtegido([&] { configura(*lista); }))
        lista->exec();
}

} // namespace

void AbreCadastroClientes(QWidget* pai)
{
    abre(pai, [](TfrmPesquisaPadrao& l) {
        // The count 6 goes with six fields and six titles, so a new field means changing the
        // lists, the count and the widths together. The widths always fill seven places; the
        // seventh column is unused here and gets 0.
        l.Configura("Clientes", "CLIENTES", " ORDER BY NOME ", "",
                    "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR ",
                    "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR ",
                    QStringLiteral("Código, Nome do Cliente, Razão Social, Telefone 1, Telefone 2, Celular"), 6, true,
                    true, true, true, QStringLiteral("CLIENTE"), {50, 300, 300, 100, 100, 100, 0});
    });
}

void AbreCadastroProdutos(QWidget* pai)
{
    abre(pai, [](TfrmPesquisaPadrao& l) {
        // There is no blank before "R$" on purpose to keep: TPesquisaBase::montaConsulta cuts the
        // titles at commas without trimming and gives two decimals only to a title that starts
        // with "R$". With a blank, floating-point prices would show three.
        l.Configura("Produtos", "PRODUTOS", " ORDER BY DESCRICAO ", "", "CODIGO, DESCRICAO, ESTOQUE, PRECO ",
                    "CODIGO, DESCRICAO, ESTOQUE, PRECO ",
                    QStringLiteral("Código, Descrição do Produto, Estoque,R$ Valor"), 4, true, true, true, true,
                    QStringLiteral("PRODUTO"), {50, 400, 100, 100, 0, 0, 0});
    });
}

void AbreCadastroFuncionarios(QWidget* pai)
{
    abre(pai, [](TfrmPesquisaPadrao& l) {
        l.Configura("Funcionários", "FUNCIONA", " ORDER BY NOME ", "", "CODIGO, NOME, FUNCAO ", "CODIGO, NOME, FUNCAO ",
                    QStringLiteral("Código, Nome, Função"), 3, true, true, true, true, QStringLiteral("FUNCIONARIO"),
                    {50, 300, 300, 0, 0, 0, 0});
    });
}

void AbreCadastroFormasPagamento(QWidget* pai)
{
    abre(pai, [](TfrmPesquisaPadrao& l) {
        l.Configura("Forma de Pagamento", "FORMPAGA", " ORDER BY DESCRICAO ", "",
                    "CODIGO, DESCRICAO, NUMPARCELA, JUROS ", "CODIGO, DESCRICAO, NUMPARCELA, JUROS ",
                    QStringLiteral("Código, Descrição, Parcelas, Juros"), 4, true, true, true, true,
                    QStringLiteral("FORMA_PAGAMENTO"), {50, 300, 70, 70, 0, 0, 0});
    });
}

void AbreCadastroFornecedores(QWidget* pai)
{
    abre(pai, [](TfrmPesquisaPadrao& l) {
        l.Configura("Fornecedores", "FORNEC", " ORDER BY NOME ", "", "CODIGO, NOME, ENDERECO ",
                    "CODIGO, NOME, ENDERECO ", QStringLiteral("Código, Razão Social, Endereço"), 3, true, true, true,
                    true, QStringLiteral("FORNECEDOR"), {50, 300, 400, 0, 0, 0, 0});
    });
}

void AbreCadastroContasBancarias(QWidget* pai)
{
    abre(pai, [](TfrmPesquisaPadrao& l) {
        // montaConsulta cuts the titles at every comma, so a title cannot contain one itself.
        l.Configura("Conta Bancária", "CONCORRE", " ORDER BY NOMEBANCO ", "", "CODIGO, NOMEBANCO, NUMCONTA, AGENCIA ",
                    "CODIGO, NOMEBANCO, NUMCONTA, AGENCIA ",
                    QStringLiteral("Código, Nome do Banco, Núm. Conta, Agência"), 4, true, true, true, true,
                    QStringLiteral("CONCORRE"), {50, 300, 200, 100, 0, 0, 0});
    });
}

void AbreCadastroServicos(QWidget* pai)
{
    abre(pai, [](TfrmPesquisaPadrao& l) {
        // Two fields are shown, so the last five of the seven widths are 0.
        l.Configura("Serviços", "SERVICO", " ORDER BY DESCRICAO ", "", "CODIGO, DESCRICAO ", "CODIGO, DESCRICAO ",
                    QStringLiteral("Código, Descrição do Serviço"), 2, true, true, true, true,
                    QStringLiteral("SERVICO"), {50, 500, 0, 0, 0, 0, 0});
    });
}

void AbreCadastroPecasAvulsas(QWidget* pai)
{
    abre(pai, [](TfrmPesquisaPadrao& l) {
        l.Configura("Peças Avulsa", "PECAAVULSA", " ORDER BY DESCRICAO ", "", "CODIGO, DESCRICAO ",
                    "CODIGO, DESCRICAO ", QStringLiteral("Código, Descrição da Peça"), 2, true, true, true, true,
                    QStringLiteral("PECAAVULSA"), {50, 500, 0, 0, 0, 0, 0});
    });
}
