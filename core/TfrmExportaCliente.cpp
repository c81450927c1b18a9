/*
 * Runs one fixed query over CLIENTES and hands the open record set to GravaPlanilha, which gets
 * the target path from arquivo().
 */
#include "core/TfrmExportaCliente.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "platform/data/Planilha.h"

#include <QCoreApplication>

TfrmExportaCliente* frmExportaCliente = nullptr;

namespace {
const QString SqlClientes = QStringLiteral("select * from CLIENTES order by NOME");
}

TfrmExportaCliente::TfrmExportaCliente(QObject* dono) : QObject(dono)
{
    frmExportaCliente = this;
    Dados->Prepara(SQLDados);
    SQLDados.setCommandText(SqlClientes);
}

TfrmExportaCliente::~TfrmExportaCliente()
{
    // A later instance may have taken over the global, so only the instance it still points to
    // clears it.
    if (frmExportaCliente == this)
        frmExportaCliente = nullptr;
}

QString TfrmExportaCliente::arquivo() const
{
    const QString pasta = m_pasta.isEmpty() ? QCoreApplication::applicationDirPath() : m_pasta;
    return pasta + QStringLiteral("/ListaCliente.xls");
}

void TfrmExportaCliente::ExportaClientes()
{
    // Closing first makes open() run the query afresh on a repeated export.
    SQLDados.close();
    SQLDados.open();
    try {
        GravaPlanilha(SQLDados, arquivo());
    } catch (const std::exception&) {
        MostraMensagem(QStringLiteral("erro ao exportar clientes"));
    }
    SQLDados.close();
}
