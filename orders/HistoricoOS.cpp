#include "orders/HistoricoOS.h"

// The customer history belongs to the order queries; until they are part of the build nothing opens.
void AbreHistoricoCliente(QWidget*, const QString&, const QString&) {}
