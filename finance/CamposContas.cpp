/*
 * Builds the customer and supplier code boxes with their lookups, groups such a box with its name
 * under a title, and lets the user pick a bank account. Each box gets two separate settings: the
 * query that finds a name from a typed code, and the list that the lookup window shows. The
 * supplier list is built apart from its box, so that it can also be used without one. The bank
 * pick runs the lookup first and then reads the account again by its code before filling the
 * boxes.
 */
#include "finance/CamposContas.h"

#include "core/BDados.h"
#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "finance/ContaCorrente.h"
#include "platform/widgets/CodeEdit.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

void limitaCodigo(CampoCodigoNome* campo)
{
    campo->codigo()->setLimiteDigitacao(3);
}

} // namespace

CampoCodigoNome* CampoClienteConta(QWidget* pai)
{
    auto* campo = CampoCodigoNome::cria(pai, QStringLiteral("cmbedtCodigoCliente"), QStringLiteral("edtNomeCliente"));
    limitaCodigo(campo);
    // The typed code is bound to the question mark, and NOME is the column of the result that
    // fills the name box.
    campo->defineBusca("select CODIGO, NOME from CLIENTES where CODIGO = ?", QStringLiteral("NOME"));
    // The titles follow the order of the selected columns, and the last number matches their
    // count, so a new column changes all three.
    campo->definePesquisa(ConfigPesquisa::daTabela(
        QStringLiteral("Clientes"), "CLIENTES", " ORDER BY NOME ",
        "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR ",
        QStringLiteral("Código,Nome do Cliente,Razão Social,Telefone 1, Telefone 2,Celular"), 6));
    return campo;
}

CampoCodigoNome* CampoFornecedorConta(QWidget* pai, PesquisaFornecedor pesquisa)
{
    auto* campo =
        CampoCodigoNome::cria(pai, QStringLiteral("cmbedtCodigoFornecedor"), QStringLiteral("edtNomeFornecedor"));
    limitaCodigo(campo);
    campo->defineBusca("select CODIGO, NOME from FORNEC where CODIGO = ?", QStringLiteral("NOME"));
    campo->definePesquisa(PesquisaFornecedores(pesquisa));
    return campo;
}

ConfigPesquisa PesquisaFornecedores(PesquisaFornecedor pesquisa)
{
    if (pesquisa == PesquisaFornecedor::Contato)
        return ConfigPesquisa::daTabela(QStringLiteral("Fornecedores"), "FORNEC", " ORDER BY NOME ",
                                        "CODIGO, NOME, TELEFONE, CONTATO ",
                                        QStringLiteral("Código,Nome do Fornecedor,Telefone,Contato"), 4);
    ConfigPesquisa c = ConfigPesquisa::daTabela(QStringLiteral("Fornecedores"), "FORNEC", " ORDER BY NOME ",
                                                "CODIGO,NOME,ENDERECO, CNPJ, TELEFONE",
                                                QStringLiteral("Código,Razão Social,Endereço, CNPJ,Telefone"), 5);
    c.where = " ";
    // Alignments go by column position from 0: here the code is centred and the phone, fifth in
    // the list, stands to the right. Reordering the columns means changing these indexes.
    c.alinhamentos[0] = TPesquisaBase::Centro;
    c.alinhamentos[4] = TPesquisaBase::Direita;
    return c;
}

QGroupBox* GrupoCodigoNome(QWidget* pai, const QString& titulo, CampoCodigoNome* campo, const QString& rotuloNome)
{
    auto* grupo = new QGroupBox(titulo, pai);
    auto* grade = new QGridLayout(grupo);
    GradeFormulario g(grupo, grade);
    g.campo(QStringLiteral("Código"), campo->codigo(), 0, 0);
    g.campo(rotuloNome, campo->nome(), 0, 1, 3);
    // The code box keeps its fixed width, so the extra width of the group goes to column 1.
    grade->setColumnStretch(1, 1);
    campo->codigo()->setFixedWidth(80);
    return grupo;
}

std::optional<ContaBancaria> EscolheContaBancaria(QWidget* pai, QLineEdit* conta, QLineEdit* nome)
{
    const EscolhaPesquisa e = PesquisaRapida(pai, PesquisaContaBancaria());
    conta->setText(e.codigo);
    if (e.codigo.trimmed().isEmpty())
        return std::nullopt;
    // The old name goes before the account is read, so that a code without an account leaves both
    // boxes empty.
    nome->clear();
    const std::optional<ContaBancaria> c = ProcuraContaBancaria(Dados->Conexao, e.codigo);
    if (!c) {
        conta->clear();
        return std::nullopt;
    }
    // The box now shows the account's own number in plain form instead of the text that the lookup
    // returned.
    conta->setText(QString::number(c->codigo));
    nome->setText(c->nomeBanco);
    return c;
}
