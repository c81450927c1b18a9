#pragma once

#include <optional>

class QLineEdit;
class QWidget;
struct ContaBancaria;

// "Localizar Banco" and "Banco" of the bank windows: the account picked in the lookup, its code and bank name put
// in the two boxes. Nothing when the lookup closed without a choice, or when the code picked is no account (the
// code box is then cleared).
std::optional<ContaBancaria> EscolheContaBancaria(QWidget* pai, QLineEdit* conta, QLineEdit* nome);
