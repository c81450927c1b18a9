#pragma once

#include "platform/data/RecordSet.h"

#include <QObject>
#include <QString>
#include <thread>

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

// The start-up's export on a connection and a thread of its own, so that the main window answers at once while a
// long customer table is written. What fails is told afterwards on the user-interface thread, in the words the
// export run there used: "erro ao exportar clientes" for the workbook, the database's text for the reading. The
// job belongs to its owner, which waits for it when it goes, and removes itself once its outcome is told.
class ExportacaoClientes : public QObject
{
    Q_OBJECT
public:
    ExportacaoClientes(const Conexao::Parametros& banco, const QString& arquivo, QObject* dono);
    ~ExportacaoClientes() override;

signals:
    void terminou(); // on the user-interface thread, after the outcome was told

private:
    void exporta(const Conexao::Parametros& banco, const QString& arquivo);
    void conclui(const QString& erroLeitura, bool falhouGravacao);

    std::thread m_linha;
};

// Starts the export of the data module's database into the folder (the executable's when empty).
ExportacaoClientes* ExportaClientesEmSegundoPlano(QObject* dono, const QString& pasta = QString());
