#pragma once

class QWidget;

// The register menu's entries: each shows the search-and-maintain list of one master-data table, modal over
// the main window. A query the database refuses is shown and the list is not opened.
void AbreCadastroClientes(QWidget* pai);
void AbreCadastroProdutos(QWidget* pai);
void AbreCadastroFuncionarios(QWidget* pai);
void AbreCadastroFormasPagamento(QWidget* pai);
void AbreCadastroFornecedores(QWidget* pai);
void AbreCadastroContasBancarias(QWidget* pai);
void AbreCadastroServicos(QWidget* pai);
void AbreCadastroPecasAvulsas(QWidget* pai);
