#pragma once

#include <QDateTime>
#include <QVariant>

class TestDatabase;

// The workshop's documents the order query tests share:
//   customers 1 ANA (vehicles 10 ABC1234 GOL and 11 DEF5678 UNO) and 2 BRUNO (vehicle 20 GHI9012 FIAT);
//   employee 5 JOAO, supplier 7 AUTOPECAS, payment method 1 DINHEIRO;
//   service orders 1 (ANA, ABC1234, 01/03/2025, a service, a loose part and a product), 2 (ANA, DEF5678,
//   05/03/2025), 3 (BRUNO, GHI9012, 10/03/2025, no items) and 5 (BRUNO, 13/03/2025, the plate XXX0001 typed in
//   the document over vehicle 20); estimate 4 (ANA, ABC1234, 12/03/2025).
namespace DocumentosTeste {

void semeia(TestDatabase& t);

// A document row and an item row, for tests that need their own.
void documento(TestDatabase& t, int numos, const char* fechado, int cliente, const char* placa, int veiculo,
               const QDateTime& emissao, const QVariant& finalizado = QVariant());
void item(TestDatabase& t, int numos, int ordem, const char* tipo, int produto, const char* descricao, double quant,
          double valor, const QVariant& funcionario = QVariant(), const QVariant& fornecedor = QVariant());

} // namespace DocumentosTeste
