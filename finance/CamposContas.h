#pragma once

#include <QString>

class CampoCodigoNome;
class QGroupBox;
class QWidget;

// The customer and supplier code boxes of the account windows (the bill window and the account report
// dialogs): a code of at most three characters with its lookup button and the read-only name beside it.

// cmbedtCodigoCliente and edtNomeCliente: a customer found by its code, with the customers' lookup.
CampoCodigoNome* CampoClienteConta(QWidget* pai);

// How the supplier lookup shows its rows: the bill window lists address and CNPJ, the report dialog the
// phone and the contact.
enum class PesquisaFornecedor { Endereco, Contato };

// cmbedtCodigoFornecedor and edtNomeFornecedor: a supplier found by its code, with the suppliers' lookup.
CampoCodigoNome* CampoFornecedorConta(QWidget* pai, PesquisaFornecedor pesquisa);

// A group "titulo" holding a code box with its label "Código" and the name with rotuloNome: the account
// report dialogs ask for their customer or supplier so.
QGroupBox* GrupoCodigoNome(QWidget* pai, const QString& titulo, CampoCodigoNome* campo, const QString& rotuloNome);
