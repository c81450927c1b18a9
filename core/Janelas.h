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

// Registers every window the program has (RegistroJanelas.cpp); the main window calls it once.
void RegistraJanelasDoSistema();
