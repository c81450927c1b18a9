#pragma once

#include <QString>
#include <functional>

class QWidget;

// The windows that the main window opens, by name, so that each window plugs itself in with one line in
// RegistroJanelas.cpp and the main window's handlers stay as they are. An opener creates its window with
// `dono` as owner, prepares it, shows it modally and destroys it.
//
// Names: the window's class ("TOrdemServico", "TfechaOrdemServico", "TfrmZeraEstoque", "THistClientes",
// "TfrmExportaCliente", ...) and, for the eight search lists, "TfrmPesquisaPadrao:" followed by the kind key
// ("TfrmPesquisaPadrao:CLIENTE", ":PRODUTO", ":SERVICO", ":PECAAVULSA", ":FUNCIONARIO", ":FORNECEDOR",
// ":FORMA_PAGAMENTO", ":CONCORRE").
using AbridorJanela = std::function<void(QWidget* dono)>;

void RegistraJanela(const QString& nome, AbridorJanela abridor);
bool JanelaRegistrada(const QString& nome);

// Opens the window; false (and nothing shown) while no window is registered under the name.
bool AbreJanela(const QString& nome, QWidget* dono);

// The master-data edit windows that the search lists and the lookup dialog open, by the list's kind key
// ("CLIENTE", "PRODUTO", ...) or by the table the lookup lists ("CLIENTES", "PRODUTOS", ...). masterdata
// registers its own, so that core names none of them. An opener configures its window with the operation
// ("Incluir", "Alterar", "Excluir") and the code, shows it modally when that succeeded and destroys it; it
// returns whether the window was shown (nothing registered: false).
using AbridorCadastro = std::function<bool(QWidget* dono, const QString& operacao, const QString& codigo)>;
void RegistraCadastro(const QString& tipo, const QString& tabela, AbridorCadastro abridor);
bool AbreCadastroDoTipo(const QString& tipo, QWidget* dono, const QString& operacao, const QString& codigo);
bool AbreCadastroDaTabela(const QString& tabela, QWidget* dono, const QString& operacao, const QString& codigo);

// The vehicles window over one customer's vehicles (the lookup dialog's maintenance of a customer's plates).
using AbridorVeiculos = std::function<void(QWidget* dono, const QString& cliente)>;
void RegistraCadastroVeiculos(AbridorVeiculos abridor);
void AbreCadastroVeiculos(QWidget* dono, const QString& cliente);

// Registers every window the program has (RegistroJanelas.cpp); the main window calls it once.
void RegistraJanelasDoSistema();
