/*
 * Describes the lookups of customers, products, employees and suppliers, and builds the code boxes
 * that use them. A box gets two separate things: a query that finds one row by its code, whose
 * NOME fills the name box, and a ConfigPesquisa for the list to pick from. CriaGrupoCodigo does
 * the whole assembly inside a titled group, and the supplier and employee groups only pass it
 * their query, message and lookup. Nothing is remembered between calls.
 */
#include "masterdata/CamposCadastros.h"

#include "core/Formulario.h"
#include "platform/widgets/CodeEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

ConfigPesquisa PesquisaClientes()
{
    // The field list, the titles and the final count go together by position: six fields, six
    // titles, 6. A column added to one has to be added to the others at the same place.
    return ConfigPesquisa::daTabela(
        QStringLiteral("Clientes"), "CLIENTES", " ORDER BY NOME ",
        "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR ",
        QStringLiteral("Código, Nome do Cliente, Razão Social, Telefone 1, Telefone 2, Celular"), 6);
}

ConfigPesquisa PesquisaProdutos()
{
    return ConfigPesquisa::daTabela(QStringLiteral("Produtos"), "PRODUTOS", " ORDER BY DESCRICAO ",
                                    "CODIGO, DESCRICAO, ESTOQUE, PRECO ",
                                    QStringLiteral("Código, Descrição do Produto, Estoque, Valor"), 4);
}

ConfigPesquisa PesquisaFuncionarios()
{
    return ConfigPesquisa::daTabela(QStringLiteral("Funcionários"), "FUNCIONA", " ORDER BY NOME ",
                                    "CODIGO, NOME, TELEFONE1, CELULAR ",
                                    QStringLiteral("Código,Nome do Funcionário,Telefone, Celular"), 4);
}

ConfigPesquisa PesquisaFornecedores(PesquisaFornecedor pesquisa)
{
    // Two cases return a finished lookup at once, while Endereco leaves the switch for the fuller
    // one below. An enumerator added without a case of its own would end up there too.
    switch (pesquisa) {
    case PesquisaFornecedor::Contato:
        return ConfigPesquisa::daTabela(QStringLiteral("Fornecedores"), "FORNEC", " ORDER BY NOME ",
                                        "CODIGO, NOME, TELEFONE, CONTATO ",
                                        QStringLiteral("Código,Nome do Fornecedor,Telefone,Contato"), 4);
    case PesquisaFornecedor::SoEndereco:
        return ConfigPesquisa::daTabela(QStringLiteral("Fornecedores"), "FORNEC", " ORDER BY NOME ",
                                        "CODIGO, NOME, ENDERECO ", QStringLiteral("Código, Razão Social, Endereço"),
                                        3);
    case PesquisaFornecedor::Endereco:
        break;
    }
    ConfigPesquisa c = ConfigPesquisa::daTabela(QStringLiteral("Fornecedores"), "FORNEC", " ORDER BY NOME ",
                                                "CODIGO,NOME,ENDERECO, CNPJ, TELEFONE",
                                                QStringLiteral("Código,Razão Social,Endereço, CNPJ,Telefone"), 5);
    // A lone space puts no condition on the rows.
    c.where = " ";
    // The indexes count the columns from 0, so 0 is CODIGO and 4 is TELEFONE. If the field list
    // above is reordered, these two have to follow it.
    c.alinhamentos[0] = TPesquisaBase::Centro;
    c.alinhamentos[4] = TPesquisaBase::Direita;
    return c;
}

CampoCodigoNome* CriaCampoCliente(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome,
                                  const QString& mensagem)
{
    CampoCodigoNome* c = CampoCodigoNome::cria(pai, nomeCodigo, nomeNome);
    // "NOME" is the column of the query's row shown beside the code, so a query put in its place
    // must select a column of that name.
    c->defineBusca(SqlClientePorCodigo, QStringLiteral("NOME"));
    c->defineMensagem(mensagem);
    c->definePesquisa(PesquisaClientes());
    return c;
}

CampoCodigoNome* CampoClienteConta(QWidget* pai)
{
    // The empty message makes an unknown code pass without a word, unlike in the group boxes
    // further down.
    CampoCodigoNome* campo =
        CriaCampoCliente(pai, QStringLiteral("cmbedtCodigoCliente"), QStringLiteral("edtNomeCliente"), QString());
    campo->codigo()->setLimiteDigitacao(3);
    return campo;
}

CampoCodigoNome* CampoFornecedorConta(QWidget* pai, PesquisaFornecedor pesquisa)
{
    // Built directly, as there is no supplier counterpart of CriaCampoCliente. No message is
    // defined here, so the field keeps whatever CampoCodigoNome starts with.
    auto* campo =
        CampoCodigoNome::cria(pai, QStringLiteral("cmbedtCodigoFornecedor"), QStringLiteral("edtNomeFornecedor"));
    campo->codigo()->setLimiteDigitacao(3);
    campo->defineBusca(SqlFornecedorPorCodigo, QStringLiteral("NOME"));
    campo->definePesquisa(PesquisaFornecedores(pesquisa));
    return campo;
}

QGroupBox* GrupoCodigoNome(QWidget* pai, const QString& titulo, CampoCodigoNome* campo, const QString& rotuloNome)
{
    // Only lays out a field the caller has already made and configured, such as the one from
    // CampoClienteConta; its search and message stay untouched.
    auto* grupo = new QGroupBox(titulo, pai);
    auto* grade = new QGridLayout(grupo);
    GradeFormulario g(grupo, grade);
    g.campo(QStringLiteral("Código"), campo->codigo(), 0, 0);
    g.campo(rotuloNome, campo->nome(), 0, 1, 3);
    // Column 1 takes all the spare width, so the name box grows with the window while the code box
    // stays at 80 pixels.
    grade->setColumnStretch(1, 1);
    campo->codigo()->setFixedWidth(80);
    return grupo;
}

GrupoCodigo CriaGrupoCodigo(QWidget* pai, const QString& titulo, const QString& nomeCodigo, const QString& nomeNome,
                            FragmentoSql busca, const QString& mensagem, const ConfigPesquisa& pesquisa,
                            const QString& rotuloNome)
{
    GrupoCodigo g;
    g.grupo = new QGroupBox(titulo, pai);
    // The boxes are made under the group rather than under pai, so they are hidden, disabled and
    // destroyed along with it.
    g.campo = CampoCodigoNome::cria(g.grupo, nomeCodigo, nomeNome);
    g.campo->codigo()->setLimiteDigitacao(3);
    g.campo->codigo()->setMaximumWidth(90);
    // Whatever query the caller passes must select NOME, because the name box is filled from that
    // column.
    g.campo->defineBusca(busca, QStringLiteral("NOME"));
    g.campo->defineMensagem(mensagem);
    g.campo->definePesquisa(pesquisa);
    // Kept in the result, not in a local, because the calling window places its own widgets in the
    // same grid.
    g.grade = new QGridLayout(g.grupo);
    GradeFormulario form(g.grupo, g.grade);
    form.campo(QStringLiteral("Código"), g.campo->codigo(), 0, 0);
    form.campo(rotuloNome, g.campo->nome(), 0, 1);
    g.grade->setColumnStretch(1, 1);
    return g;
}

GrupoCodigo CriaGrupoFornecedor(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome,
                                PesquisaFornecedor pesquisa)
{
    return CriaGrupoCodigo(pai, QStringLiteral("Selecione o Fornecedor desejado"), nomeCodigo, nomeNome,
                           SqlFornecedorPorCodigo, QStringLiteral("Fornecedor não encontrado! Informe corretamente."),
                           PesquisaFornecedores(pesquisa), QStringLiteral("Nome do Fornecedor"));
}

GrupoCodigo CriaGrupoFuncionario(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome)
{
    return CriaGrupoCodigo(pai, QStringLiteral("Selecione o Funcionário desejado"), nomeCodigo, nomeNome,
                           SqlFuncionarioPorCodigo, QStringLiteral("Funcionário não encontrado! Informe corretamente."),
                           PesquisaFuncionarios(), QStringLiteral("Nome do Funcionario"));
}

namespace {

// These widths repeat the sizes of the database columns named beside them and have to change
// together with those columns.
constexpr int LarguraDescricaoFormaPagamento = 20; // FORMPAGA.DESCRICAO
constexpr int LarguraNomeFuncionario = 40;         // FUNCIONA.NOME

} // namespace

QComboBox* ListaFormasPagamento(QWidget* pai, const QString& nomeObjeto)
{
    return CriaLista(pai, nomeObjeto, false, LarguraDescricaoFormaPagamento);
}

QComboBox* ListaFuncionarios(QWidget* pai, const QString& nomeObjeto)
{
    return CriaLista(pai, nomeObjeto, false, LarguraNomeFuncionario);
}
