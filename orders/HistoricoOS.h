#pragma once

#include <QString>

class QWidget;

// The customer history window, filled with the editor's customer code and plate, shown modally.
void AbreHistoricoCliente(QWidget* pai, const QString& codigoCliente, const QString& placa);
