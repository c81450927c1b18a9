/*
 * Fills the table that links a window's text name to the function that opens it, so the main
 * window can open any of them knowing only the name. RegistraCadastros runs first, then one call
 * per window follows. The functions are only handed over here, as plain functions or lambdas
 * taking the owner widget; no window is created until an entry is used. The names are plain
 * strings that the compiler cannot check, so a name changed here has to change wherever it is
 * asked for.
 */
#include "core/Janelas.h"

#include "core/CadEmpresa.h"
#include "core/CadUsuario.h"
#include "core/MenuCadastros.h"
#include "core/TfrmExportaCliente.h"
#include "core/TfrmImportarSistemaAntigo.h"
#include "core/untControleAcesso.h"
#include "finance/TConsContPagRec.h"
#include "finance/TConsultaCaixa.h"
#include "finance/TConsultaContasPR.h"
#include "finance/TConsultaDebitos.h"
#include "finance/TContDespesas.h"
#include "finance/TControleComissao.h"
#include "finance/TExtrato.h"
#include "finance/TFechCaixa.h"
#include "finance/TLancContaCorrente.h"
#include "finance/Tconsultacomissao.h"
#include "finance/TfrmConsultaCompra.h"
#include "finance/TfrmControleBaixaCompra.h"
#include "finance/TfrmMovimentacaoFinanceira.h"
#include "masterdata/Cadastros.h"
#include "orders/TConsultaEmitidos.h"
#include "orders/THistClientes.h"
#include "orders/TOrdemServico.h"
#include "orders/TfechaOrdemServico.h"
#include "orders/TfrmAgenda.h"
#include "stock/TConsultaEntrada.h"
#include "stock/TContEntradaEstoque.h"
#include "stock/TConsultaEstoque.h"
#include "stock/TConsultaProdutoX.h"
#include "stock/TfrmControleCompra.h"
#include "stock/TfrmZeraEstoque.h"

// One line per window: the name the main window opens it by (its class) and the opener declared beside the
// window (AbreAlgo: the window made with its owner, shown modally, destroyed).
void RegistraJanelasDoSistema()
{
    RegistraCadastros();
    // The eight register lists share one name before the colon, and the word after it tells them
    // apart; each therefore has its own opener from core/MenuCadastros.h.
    RegistraJanela(QStringLiteral("TfrmPesquisaPadrao:CLIENTE"), AbreCadastroClientes);
    RegistraJanela(QStringLiteral("TfrmPesquisaPadrao:PRODUTO"), AbreCadastroProdutos);
    RegistraJanela(QStringLiteral("TfrmPesquisaPadrao:SERVICO"), AbreCadastroServicos);
    RegistraJanela(QStringLiteral("TfrmPesquisaPadrao:PECAAVULSA"), AbreCadastroPecasAvulsas);
    RegistraJanela(QStringLiteral("TfrmPesquisaPadrao:FUNCIONARIO"), AbreCadastroFuncionarios);
    RegistraJanela(QStringLiteral("TfrmPesquisaPadrao:FORNECEDOR"), AbreCadastroFornecedores);
    RegistraJanela(QStringLiteral("TfrmPesquisaPadrao:FORMA_PAGAMENTO"), AbreCadastroFormasPagamento);
    // The word in the key need not resemble the opener: CONCORRE leads to the bank accounts.
    RegistraJanela(QStringLiteral("TfrmPesquisaPadrao:CONCORRE"), AbreCadastroContasBancarias);
    RegistraJanela(QStringLiteral("TCadastroEmpresa"), AbreCadastroEmpresa);
    RegistraJanela(QStringLiteral("TCadastroUsuario"), AbreCadastroUsuario);
    RegistraJanela(QStringLiteral("TfrmControleAcesso"), AbreControleAcesso);
    // Here too key and opener differ in wording, so a search for one does not find the other:
    // TOrdemServico opens through AbreEmissaoOrcamento, TfechaOrdemServico through
    // AbreFinalizarOS.
    RegistraJanela(QStringLiteral("TOrdemServico"), AbreEmissaoOrcamento);
    RegistraJanela(QStringLiteral("TfechaOrdemServico"), AbreFinalizarOS);
    RegistraJanela(QStringLiteral("TContDespesas"), AbreDespesas);
    // Registering tests no permission. The administrator check that core/Permissao.h describes for
    // cash, bank, accounts and commission windows belongs to the opening, when it is known who is
    // logged in.
    RegistraJanela(QStringLiteral("TFechCaixa"), AbreFechamentoCaixa);
    RegistraJanela(QStringLiteral("TConsultaCaixa"), AbreConsultaCaixa);
    RegistraJanela(QStringLiteral("TConsContPagRec"), AbreControleContas);
    RegistraJanela(QStringLiteral("TConsultaContasPR"), AbreConsultaContas);
    RegistraJanela(QStringLiteral("TConsultaDebitos"), AbreConsultaDebitos);
    RegistraJanela(QStringLiteral("TLancContaCorrente"), AbreLancamentosBancarios);
    RegistraJanela(QStringLiteral("TExtrato"), AbreExtratoBancario);
    RegistraJanela(QStringLiteral("TControleComissao"), AbreControleComissao);
    // The small c after the T is part of the key, as is the small o in TConsultaorcamentos; the
    // spelling must be kept.
    RegistraJanela(QStringLiteral("Tconsultacomissao"), AbreConsultaComissao);
    RegistraJanela(QStringLiteral("TfrmMovimentacaoFinanceira"), AbreMovimentacaoFinanceira);
    RegistraJanela(QStringLiteral("TfrmControleBaixaCompra"), AbreControleBaixaCompra);
    RegistraJanela(QStringLiteral("TfrmConsultaCompra"), AbreConsultaCompra);
    RegistraJanela(QStringLiteral("THistClientes"), AbreHistoricoClientes);
    RegistraJanela(QStringLiteral("TConsultaOSEmitida"), AbreConsultaOSEmitida);
    RegistraJanela(QStringLiteral("TConsultaorcamentos"), AbreConsultaOrcamentos);
    RegistraJanela(QStringLiteral("TfrmAgenda"), AbreAgenda);
    // The lambda gives this call the same form as the other openers and drops any value it
    // returns.
    RegistraJanela(QStringLiteral("TfrmExportaCliente"), [](QWidget* dono) { ExportaClientesEmSegundoPlano(dono); });
    // The one entry that builds its window here. The dialog lives on the stack: exec holds the
    // lambda until the user closes it, and the dialog is destroyed on return, before its owner
    // could delete it as a child.
    RegistraJanela(QStringLiteral("TfrmImportarSistemaAntigo"), [](QWidget* dono) {
        TfrmImportarSistemaAntigo f(dono);
        f.exec();
    });
    RegistraJanela(QStringLiteral("TContEntradaEstoque"), AbreEntradaEstoque);
    RegistraJanela(QStringLiteral("TfrmControleCompra"), AbreControleCompra);
    RegistraJanela(QStringLiteral("TConsultaEstoque"), AbreConsultaEstoque);
    RegistraJanela(QStringLiteral("TConsultaEntrada"), AbreConsultaEntrada);
    RegistraJanela(QStringLiteral("TConsultaProdutoX"), AbreConsultaProdutoX);
    // Adding a window takes the include that declares its opener and one more line in this
    // function.
    RegistraJanela(QStringLiteral("TfrmZeraEstoque"), AbreZeraEstoque);
}
