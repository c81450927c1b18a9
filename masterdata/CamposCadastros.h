#pragma once

#include "core/CampoCodigoNome.h"
#include "core/PesquisaRapida.h"

#include <QString>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QWidget;

// The look-ups and code boxes of the master data (customers, products, suppliers, employees), in one
// place for every window that asks for one: the orders, the stock and purchase windows and the account windows.

// A row found by its code, with the NOME the code boxes show beside it.
inline constexpr FragmentoSql SqlClientePorCodigo = "Select CODIGO, NOME from CLIENTES where CODIGO = ?";
// LUCRO: the margin the purchase settlement adds to what the supplier is paid.
inline constexpr FragmentoSql SqlFornecedorPorCodigo = "Select CODIGO, NOME, LUCRO from FORNEC where CODIGO = ?";
inline constexpr FragmentoSql SqlFuncionarioPorCodigo = "Select CODIGO, NOME from FUNCIONA where CODIGO = ?";

// Customers by name: code, name, company name and phones.
ConfigPesquisa PesquisaClientes();
// Products by description: code, description, stock and price.
ConfigPesquisa PesquisaProdutos();
// Employees by name, with their phones.
ConfigPesquisa PesquisaFuncionarios();

// How the supplier lookup shows its rows: the bill window and the stock entry list address and CNPJ, the report
// dialog and the purchase settlement the phone and the contact, the purchases query the address alone.
enum class PesquisaFornecedor { Endereco, Contato, SoEndereco };

// The suppliers by name, shown so.
ConfigPesquisa PesquisaFornecedores(PesquisaFornecedor pesquisa);

// A customer's code box with its name beside it, made as children of pai under the object names given: the
// customer is found by a whole-number code, an unknown code gets the window's message (none: passed over).
CampoCodigoNome* CriaCampoCliente(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome,
                                  const QString& mensagem);

// The customer and supplier code boxes of the account windows (the bill window, the account report dialogs and
// the stock entry): a code of at most three characters with its lookup button and the read-only name beside it.
// cmbedtCodigoCliente and edtNomeCliente: a customer found by its code, with the customers' lookup.
CampoCodigoNome* CampoClienteConta(QWidget* pai);
// cmbedtCodigoFornecedor and edtNomeFornecedor: a supplier found by its code, with the suppliers' lookup.
CampoCodigoNome* CampoFornecedorConta(QWidget* pai, PesquisaFornecedor pesquisa);

// A group "titulo" holding a code box with its label "Código" and the name with rotuloNome: the account
// report dialogs ask for their customer or supplier so.
QGroupBox* GrupoCodigoNome(QWidget* pai, const QString& titulo, CampoCodigoNome* campo, const QString& rotuloNome);

// The group of the period windows that ask for one supplier or employee: "Código" (three digits typed, the lookup
// on its button and F3) with the name beside it. A code that finds no row, one that is no whole number alike, is
// told with the window's message and the focus goes back to it.
struct GrupoCodigo
{
    QGroupBox* grupo = nullptr;
    QGridLayout* grade = nullptr; // labels in row 0, boxes in row 1, in columns 0 and 1: a window adds after them
    CampoCodigoNome* campo = nullptr;
};

// busca: the row by its code, with its NOME; rotuloNome labels the name beside the code.
GrupoCodigo CriaGrupoCodigo(QWidget* pai, const QString& titulo, const QString& nomeCodigo, const QString& nomeNome,
                            FragmentoSql busca, const QString& mensagem, const ConfigPesquisa& pesquisa,
                            const QString& rotuloNome);

// "Selecione o Fornecedor desejado" of the purchase windows, "Nome do Fornecedor" beside the code; an unknown
// code is told with "Fornecedor não encontrado! Informe corretamente.".
GrupoCodigo CriaGrupoFornecedor(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome,
                                PesquisaFornecedor pesquisa);

// "Selecione o Funcionário desejado" of the commission query, "Nome do Funcionario" beside the code; an unknown
// code is told with "Funcionário não encontrado! Informe corretamente.".
GrupoCodigo CriaGrupoFuncionario(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome);

// The editable lists whose text finds a payment method by its description (FORMPAGA.DESCRICAO) or an employee by
// name (FUNCIONA.NOME): what is typed or pasted keeps to that column's width, as the text boxes keep to theirs.
QComboBox* ListaFormasPagamento(QWidget* pai, const QString& nomeObjeto);
QComboBox* ListaFuncionarios(QWidget* pai, const QString& nomeObjeto);
