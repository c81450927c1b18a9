#pragma once

#include "platform/data/RecordSet.h"

#include <QObject>
#include <QString>

// The customer list written at start-up to ListaCliente.xls for the workshop's own use, when the company data
// asks for it. Nothing is shown unless the export fails.
class TfrmExportaCliente : public QObject
{
    Q_OBJECT
public:
    explicit TfrmExportaCliente(QObject* dono = nullptr);
    ~TfrmExportaCliente() override;

    // The folder of ListaCliente.xls: the executable's unless set.
    void definePasta(const QString& pasta) { m_pasta = pasta; }
    QString arquivo() const;

    // Every customer, by name. A failed export shows "erro ao exportar clientes" and keeps the previous file; an
    // error reading the customers reaches the caller.
    void ExportaClientes();

    RecordSet SQLDados;

private:
    QString m_pasta;
};

extern TfrmExportaCliente* frmExportaCliente;
