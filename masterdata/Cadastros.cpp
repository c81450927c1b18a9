/*
 * Connects each kind of master data with the window that edits it and registers those windows with
 * the core lists. The table in TiposCadastro drives everything: both lookups search it, and
 * RegistraCadastros turns each entry into a callback that creates a window and runs it through
 * ExecutaCadastro. The vehicles window has its own registration, since it takes a client code
 * instead of an operation and a row key.
 */
#include "masterdata/Cadastros.h"

#include "core/Janelas.h"
#include "masterdata/TFormPagamento.h"
#include "masterdata/TfrmBancos.h"
#include "masterdata/TfrmCadastroPecaAvulsa.h"
#include "masterdata/TfrmCadastroServico.h"
#include "masterdata/TfrmCadastroVeiculo.h"
#include "masterdata/TfrmClientes.h"
#include "masterdata/TfrmFornecedor.h"
#include "masterdata/TfrmFuncionario.h"
#include "masterdata/TfrmServicos.h"

#include <memory>

// Built on the first call and shared afterwards, so the returned reference stays valid. Class
// names do not always follow the kind: PRODUTO opens TfrmServicos, while SERVICO opens
// TfrmCadastroServico.
const QVector<TipoCadastro>& TiposCadastro()
{
    // One line per edit window of the pattern.
    static const QVector<TipoCadastro> tipos = {
        {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTES"), [](QWidget* p) { return new TfrmClientes(p); }},
        {QStringLiteral("PRODUTO"), QStringLiteral("PRODUTOS"), [](QWidget* p) { return new TfrmServicos(p); }},
        {QStringLiteral("SERVICO"), QStringLiteral("SERVICO"), [](QWidget* p) { return new TfrmCadastroServico(p); }},
        {QStringLiteral("PECAAVULSA"), QStringLiteral("PECAAVULSA"),
         [](QWidget* p) { return new TfrmCadastroPecaAvulsa(p); }},
        {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNEC"), [](QWidget* p) { return new TfrmFornecedor(p); }},
        {QStringLiteral("FUNCIONARIO"), QStringLiteral("FUNCIONA"), [](QWidget* p) { return new TfrmFuncionario(p); }},
        {QStringLiteral("FORMA_PAGAMENTO"), QStringLiteral("FORMPAGA"),
         [](QWidget* p) { return new TFormPagamento(p); }},
        {QStringLiteral("CONCORRE"), QStringLiteral("CONCORRE"), [](QWidget* p) { return new TfrmBancos(p); }},
    };
    return tipos;
}

// The comparison is exact, case included, and an unknown kind gives null, which ExecutaCadastro
// accepts. The caller owns the window returned.
TCadastroPadrao* CriaCadastroDoTipo(const QString& tipo, QWidget* pai)
{
    for (const TipoCadastro& t : TiposCadastro())
        if (t.tipo == tipo)
            return t.cria(pai);
    return nullptr;
}

TCadastroPadrao* CriaCadastroDaTabela(const QString& tabela, QWidget* pai)
{
    for (const TipoCadastro& t : TiposCadastro())
        if (t.tabela == tabela)
            return t.cria(pai);
    return nullptr;
}

bool ExecutaCadastro(TCadastroPadrao* janela, const QString& operacao, const QString& codigo)
{
    // Takes ownership at once, so the window is destroyed on every way out, including a refused
    // configuration, and does not linger until its parent goes.
    std::unique_ptr<TCadastroPadrao> j(janela);
    if (!j || !j->ConfiguraOperacao(operacao, codigo))
        return false;
    // The dialog's result is ignored: the return value is true even when the user closes without
    // confirming.
    j->exec();
    return true;
}

void RegistraCadastros()
{
    for (const TipoCadastro& t : TiposCadastro()) {
        // Copied so that the callback holds its own factory and does not depend on the loop
        // variable.
        const auto cria = t.cria;
        RegistraCadastro(t.tipo, t.tabela, [cria](QWidget* dono, const QString& operacao, const QString& codigo) {
            return ExecutaCadastro(cria(dono), operacao, codigo);
        });
    }
    RegistraCadastroVeiculos([](QWidget* dono, const QString& cliente) {
        TfrmCadastroVeiculo veiculos(dono);
        // Set before exec, which returns only once the window has closed.
        veiculos.CodigoCliente = cliente;
        veiculos.exec();
    });
}
