#include "core/TfrmExportaCliente.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "platform/data/Planilha.h"

#include <QCoreApplication>

TfrmExportaCliente* frmExportaCliente = nullptr;

namespace {

const QString SqlClientes = QStringLiteral("select * from CLIENTES order by NOME");
const QString TextoFalha = QStringLiteral("erro ao exportar clientes");

QString arquivoNaPasta(const QString& pasta)
{
    return (pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta) + QStringLiteral("/ListaCliente.xls");
}

// False when the workbook could not be written (the previous file stays).
bool gravou(const RecordSet& clientes, const QString& arquivo)
{
    try {
        GravaPlanilha(clientes, arquivo);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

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
    return arquivoNaPasta(m_pasta);
}

void TfrmExportaCliente::ExportaClientes()
{
    SQLDados.close();
    SQLDados.open();
    if (!gravou(SQLDados, arquivo()))
        MostraMensagem(TextoFalha);
    SQLDados.close();
}

ExportacaoClientes::ExportacaoClientes(const Conexao::Parametros& banco, const QString& arquivo, QObject* dono)
    : QObject(dono)
{
    m_linha = std::thread([this, banco, arquivo] { exporta(banco, arquivo); });
}

ExportacaoClientes::~ExportacaoClientes()
{
    // The program may end while the workbook is still being written: it ends once the file is whole.
    if (m_linha.joinable())
        m_linha.join();
}

void ExportacaoClientes::exporta(const Conexao::Parametros& banco, const QString& arquivo)
{
    // Runs on the job's own thread: the connection, and the record set over it, are made, used and closed here.
    QString erroLeitura;
    bool falhouGravacao = false;
    try {
        Conexao conexao;
        conexao.abre(banco);
        RecordSet clientes(&conexao);
        clientes.setCommandText(SqlClientes);
        clientes.open();
        falhouGravacao = !gravou(clientes, arquivo);
    } catch (const std::exception& e) {
        erroLeitura = QString::fromUtf8(e.what());
    }
    QMetaObject::invokeMethod(
        this, [this, erroLeitura, falhouGravacao] { conclui(erroLeitura, falhouGravacao); }, Qt::QueuedConnection);
}

void ExportacaoClientes::conclui(const QString& erroLeitura, bool falhouGravacao)
{
    if (m_linha.joinable())
        m_linha.join();
    // As the start-up's own handler showed an error that reached it.
    if (!erroLeitura.isEmpty())
        MensagemCorvane(erroLeitura, TipoMensagem::Erro);
    else if (falhouGravacao)
        MostraMensagem(TextoFalha);
    emit terminou();
    deleteLater();
}

ExportacaoClientes* ExportaClientesEmSegundoPlano(QObject* dono, const QString& pasta)
{
    return new ExportacaoClientes(Dados->Conexao.parametros(), arquivoNaPasta(pasta), dono);
}
