#include "orders/HistoricoOS.h"

#include "orders/THistClientes.h"
#include "platform/widgets/CodeEdit.h"

void AbreHistoricoCliente(QWidget* pai, const QString& codigoCliente, const QString& placa)
{
    // Only the boxes are filled: nothing is listed until "Visualizar".
    THistClientes historico(pai);
    historico.edtCodigoCliente->setText(codigoCliente);
    historico.edtPlaca->setText(placa);
    historico.exec();
}
