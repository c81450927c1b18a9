#pragma once

#include "core/PesquisaRapida.h"

#include <QString>

#include <optional>

class CampoCodigoNome;
class QGroupBox;
class QLineEdit;
class QWidget;
struct ContaBancaria;

// The customer and supplier code boxes of the account windows (the bill window and the account report
// dialogs): a code of at most three characters with its lookup button and the read-only name beside it; and the
// bank account picked in the bank windows.

// cmbedtCodigoCliente and edtNomeCliente: a customer found by its code, with the customers' lookup.
CampoCodigoNome* CampoClienteConta(QWidget* pai);

// How the supplier lookup shows its rows: the bill window and the stock entry list address and CNPJ, the report
// dialog and the purchase settlement the phone and the contact.
enum class PesquisaFornecedor { Endereco, Contato };

// The suppliers by name, shown so.
ConfigPesquisa PesquisaFornecedores(PesquisaFornecedor pesquisa);

// cmbedtCodigoFornecedor and edtNomeFornecedor: a supplier found by its code, with the suppliers' lookup.
CampoCodigoNome* CampoFornecedorConta(QWidget* pai, PesquisaFornecedor pesquisa);

// A group "titulo" holding a code box with its label "Código" and the name with rotuloNome: the account
// report dialogs ask for their customer or supplier so.
QGroupBox* GrupoCodigoNome(QWidget* pai, const QString& titulo, CampoCodigoNome* campo, const QString& rotuloNome);

// "Localizar Banco" and "Banco" of the bank windows: the account picked in the lookup, its code and bank name put
// in the two boxes. Nothing when the lookup closed without a choice, or when the code picked is no account (the
// code box is then cleared).
std::optional<ContaBancaria> EscolheContaBancaria(QWidget* pai, QLineEdit* conta, QLineEdit* nome);
