/*
 * Each test builds a TFormPrincipal and drives it through its own menu entries, buttons and
 * events, then compares what was shown, opened or said. Program windows are replaced by recording
 * handlers registered under the window's name, while DialogosTeste answers dialogs and
 * MensagensTeste keeps the messages. Sessao, NivelAcesso and the window registry outlive a single
 * test: init() resets the first two, and a test that registers a handler puts nullptr back.
 * Handlers go in after the main window is constructed, since it registers the program's own. In
 * the two menu tables, place n stands for access flag n, from 1 to 37.
 */
#include "core/Janelas.h"
#include "core/Sistema.h"
#include "support/DialogosTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QtTest>

// The main window: the access flags on menu and toolbar, the administrator gates, "Zerar estoque" behind the
// supervisor prompt, the status panels and the closing question.
class tst_principal : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void entradasNaOrdemDosFlags();
    // Qt Test pairs a slot with its _data twin by name and runs it once per row, so renaming one
    // of the two means renaming both.
    void mapaDoMenu_data();
    void mapaDoMenu();
    void aplicaAcesso_data();
    void aplicaAcesso();
    void portaoDoAdministrador_data();
    void portaoDoAdministrador();
    void zerarEstoque_data();
    void zerarEstoque();
    void inicioComLogin();
    void menuVazioAbreNoLoginSeguinte();
    void loginCanceladoEncerra();
    void dicasNoPrimeiroPainel();
    void perguntaAoFechar();
    void preencheATela();
};

namespace {

// Status tips of the 37 flagged entries in menu order. They are compared literally, accents
// included, so a tip changed in the window has to change here as well. The submenu entries count
// in place: "Caixa->Fechamento" is the 13th and "Agenda" the 31st.
const QStringList dicas = {
    "Cadastro->Clientes", "Cadastro->Produtos", "Cadastro->Serviços", "Cadastro->Peças Avulsa",
    "Cadastro->Funcionário", "Cadastro->Fornecedores", "Cadastro->Forma de Pagamento",
    "Controle->Emissao de Orçamento", "Controle->Finalizar O.S.", "Controle->Entrada de Estoque",
    "Controle->Controle de Compras", "Controle->Baixar Compras", "Controle->Caixa->Fechamento",
    "Controle->Caixa->Despesas", "Controle->Bancos->Cadastro Bancos", "Controle->Bancos->Lançamentos",
    "Controle->Bancos->Extratos", "Controle->Contas", "Controle->Comissão", "Controle->Movimentação Financeira",
    "Consultas->O.S. Emitidas", "Consultas->Orçamentos", "Consultas->Estoque de Produtos",
    "Consultas->Entradas de Estoque", "Consultas->Consulta de Produtos", "Consultas->Consulta de Compras",
    "Consulta->Clientes em Débito", "Consultas->Caixa", "Consultas->Contas", "Consultas->Comissão de Funcionários",
    "Consultas->Agenda", "Utilitários->Dados da Empresa", "Utilitários->Cadastro de Usuários",
    "Utilitários->Controle de Acesso", "Utilitários->Zerar Estoque", "Utilitários->Importar Sistema Antigo",
    "Dados da empresa desenvolvedora"};

// Object names of the toolbar buttons. aplicaAcesso() collects the shown buttons by walking this
// list, so the expected lists in its rows must keep this order too.
const QStringList botoes = {"Clientes", "Servicos", "btbtnServico", "Os", "Finaliza", "btbtnCompra",
                            "btbtnHistorico", "contas", "btbtnDespesas", "caixa", "Agenda", "Sair"};

// Builds a run of equal flags, so that an ACESSO string can be written by position: flags("N", 30)
// + "S" grants entry 31 alone.
QString flags(const QString& s, int vezes) { return s.repeated(vezes); }

// Pairs of menu entry name and registered window name. The row's place gives the expected flag, so
// a row must stand where its entry stands in the menu. Entries sharing TfrmPesquisaPadrao differ
// only after the colon, and the whole text is the registered name.
const char* const entradasDoMenu[][2] = {
    {"mnCadastroCliente", "TfrmPesquisaPadrao:CLIENTE"},
    {"mnCadastroProduto", "TfrmPesquisaPadrao:PRODUTO"},
    {"Servios1", "TfrmPesquisaPadrao:SERVICO"},
    {"PeasAvulsa1", "TfrmPesquisaPadrao:PECAAVULSA"},
    {"mnCadastroFuncionario", "TfrmPesquisaPadrao:FUNCIONARIO"},
    {"mnCadastroFornecedor", "TfrmPesquisaPadrao:FORNECEDOR"},
    {"mnCadastroFormaPagamento", "TfrmPesquisaPadrao:FORMA_PAGAMENTO"},
    {"mnEmissaoOrcamento", "TOrdemServico"},
    {"FinalizarOS1", "TfechaOrdemServico"},
    {"mnEntradaEstoque", "TContEntradaEstoque"},
    {"ControledeCompras", "TfrmControleCompra"},
    {"BaixarCompras1", "TfrmControleBaixaCompra"},
    {"mnFechamento", "TFechCaixa"},
    {"mnDespesa", "TContDespesas"},
    {"mnCadastroBanco", "TfrmPesquisaPadrao:CONCORRE"},
    {"mnLancamento", "TLancContaCorrente"},
    {"mnExtrato", "TExtrato"},
    {"mnControleConta", "TConsContPagRec"},
    {"mnControleComissao", "TControleComissao"},
    {"MovimentaoFinanceira1", "TfrmMovimentacaoFinanceira"},
    {"mnConsultaOS", "TConsultaOSEmitida"},
    {"mnConsultaOrcamento", "TConsultaorcamentos"},
    {"mnConsultaEstoque", "TConsultaEstoque"},
    {"mnConsultaEntrada", "TConsultaEntrada"},
    {"mnConsultaProduto", "TConsultaProdutoX"},
    {"ConsultadeCompras1", "TfrmConsultaCompra"},
    {"mnConsultaCliente", "TConsultaDebitos"},
    {"mnConsultaCaixa", "TConsultaCaixa"},
    {"mnConsultaConta", "TConsultaContasPR"},
    {"mnConsultaComissao", "Tconsultacomissao"},
    {"Agenda1", "TfrmAgenda"},
    {"mnDadosEmpresa", "TCadastroEmpresa"},
    {"mnCadastroUsuario", "TCadastroUsuario"},
    {"ControledeAcesso1", "TfrmControleAcesso"},
    {"Zerarestoque1", "TfrmZeraEstoque"}, // behind the supervisor prompt
    {"ImportarSistemaAntigo1", "TfrmImportarSistemaAntigo"},
    {"mnSobre", "TSobre"}, // a dialog of the main window's own, not registered
};

} // namespace

// Qt Test calls this before each test function and again before each data row. Without it the user
// logged in by one test, or the level left by the supervisor prompt, would carry over into the
// next.
void tst_principal::init()
{
    Sessao = SessaoUsuario();
    NivelAcesso = 0;
}

void tst_principal::entradasNaOrdemDosFlags()
{
    TFormPrincipal w(nullptr, false);
    QStringList vistas;
    for (QAction* a : EntradasComAcesso(w.menuBar()))
        vistas << a->statusTip();
    // One comparison covers number, order and text at once: an entry added, dropped or moved makes
    // the lists differ.
    QCOMPARE(vistas, dicas);
    QCOMPARE(w.Entrada("mnEmissaoOrcamento")->shortcut(), QKeySequence(Qt::Key_F4));
    // The tag is not the flag position: mnFechamento has tag 10 but is the 13th flagged entry.
    QCOMPARE(w.Entrada("mnFechamento")->property("tag").toInt(), 10);
    QCOMPARE(w.Botao("Os")->statusTip(), QStringLiteral("Emissão de Orçamento (F4)"));
    // The button's object name and its caption differ: the one called Servicos reads "Produtos".
    // Look buttons up by name, not by what the user sees.
    QCOMPARE(w.Botao("Servicos")->text(), QStringLiteral("Produtos"));
    QCOMPARE(w.Botao("Clientes")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

// The whole map of the menu: each entry in menu order, so that its position is that of its access flag in
// USUARIOS.ACESSO (flags are kept by position: an entry inserted in the middle would shift every later entry's
// right for the users already stored), and the window it opens, by the name it is registered under.
void tst_principal::mapaDoMenu_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("janela");
    // Raised before use, so flags count from 1: mnCadastroCliente gets 1, Agenda1 gets 31 and
    // mnSobre gets 37.
    int flag = 0;
    for (const auto& m : entradasDoMenu)
        QTest::newRow(m[0]) << QString::fromLatin1(m[0]) << ++flag << QString::fromLatin1(m[1]);
}

void tst_principal::mapaDoMenu()
{
    QFETCH(QString, entrada);
    QFETCH(int, flag);
    QFETCH(QString, janela);
    TestDatabase t;
    // The supervisor prompt in front of TfrmZeraEstoque needs a stored administrator whose
    // password is the one typed further down.
    t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES ('CHEFE', 'ADM123', 'S', '')");
    // With an administrator in the session the gated entries open too, so a single path serves all
    // rows.
    Sessao.Administrador = QStringLiteral("S");
    TFormPrincipal w(nullptr, false); // registers every window of the program
    QAction* acao = w.Entrada(entrada);
    QVERIFY(acao);
    // indexOf() gives -1 for an entry outside the flagged ones, which becomes 0 here and matches
    // no row, as flags start at 1.
    QCOMPARE(EntradasComAcesso(w.menuBar()).indexOf(acao) + 1, flag);

    // Every window of the map is registered, and answers here instead of opening: the entry must reach its own.
    QStringList abertas;
    QStringList registradas;
    for (const auto& m : entradasDoMenu) {
        const QString nome = QString::fromLatin1(m[1]);
        if (nome == QLatin1String("TSobre"))
            continue;
        QVERIFY2(JanelaRegistrada(nome), m[1]);
        // The handler copies nome, since the loop variable is gone by the time the entry is
        // triggered, but refers to the local list abertas. Every name gets a handler, not just the
        // expected one, so an entry wired to the wrong window shows up by that window's name.
        RegistraJanela(nome, [&abertas, nome](QWidget*) { abertas << nome; });
        registradas << nome;
    }
    // The program's own dialogs met on the way: the supervisor prompt is answered, any other noted and closed.
    DialogosTeste dialogos;
    QStringList dialogosVistos;
    // The same reply is registered twice, so a second dialog coming after the first is handled as
    // well.
    for (int i = 0; i < 2; ++i)
        dialogos.responde([&](QWidget* d) {
            if (d->windowTitle() == QLatin1String("Digite a senha de acesso")) {
                DialogosTeste::preencheEClica("senha", "ADM123", "ok")(d);
                return;
            }
            // className() gives the name of the nearest class with Q_OBJECT, so TSobre must keep
            // that macro for its row to match.
            dialogosVistos << QString::fromLatin1(d->metaObject()->className());
            static_cast<QDialog*>(d)->reject();
        });
    MensagensTeste msgs;
    acao->trigger();
    // Done before the comparisons: a failing QCOMPARE returns at once, and handlers still
    // registered would refer to a list that no longer exists.
    for (const QString& nome : registradas)
        RegistraJanela(nome, nullptr);
    // A refused permission or any other message on the way fails the row, even if the right window
    // opened.
    QCOMPARE(msgs.textos(), QStringList());
    if (janela == QLatin1String("TSobre")) {
        QCOMPARE(abertas, QStringList());
        QCOMPARE(dialogosVistos, QStringList{janela});
    } else {
        QCOMPARE(abertas, QStringList{janela});
        QCOMPARE(dialogosVistos, QStringList());
    }
}

void tst_principal::aplicaAcesso_data()
{
    QTest::addColumn<QString>("acesso");
    QTest::addColumn<QList<int>>("visiveis"); // entries shown, from 1
    QTest::addColumn<QStringList>("botoesVisiveis");
    QTest::addColumn<QStringList>("menusDesabilitados"); // menus left with nothing to choose
    QList<int> todas;
    for (int i = 1; i <= 37; ++i)
        todas << i;
    // mid(0, 20) takes the values 1 to 20, the entries covered by a string of twenty flags.
    QList<int> ate20 = todas.mid(0, 20);

    // Menus disabled when no flag is granted, in the order in which aplicaAcesso() checks them.
    // mnCadastro and mnUtilitarios are absent because they stay enabled even then.
    const QStringList vazios = {"mnControle", "mnCaixa", "mnBancos", "mnConsultas", "mnAjuda"};
    QTest::newRow("vazio não mostra nenhuma")
        << QString() << QList<int>{} << QStringList{"btbtnHistorico", "Sair"} << vazios;
    QTest::newRow("só a primeira") << "S" + flags("N", 36) << QList<int>{1}
                                   << QStringList{"Clientes", "btbtnHistorico", "Sair"} << vazios;
    // A string shorter than the menu is valid: positions 21 to 37 have no character and count as
    // not granted. That empties mnConsultas and mnAjuda and hides the Agenda button.
    QTest::newRow("vinte caracteres") << flags("S", 20) << ate20
                                      << QStringList{"Clientes", "Servicos", "btbtnServico", "Os", "Finaliza",
                                                     "btbtnCompra", "btbtnHistorico", "contas", "btbtnDespesas",
                                                     "caixa", "Sair"}
                                      << QStringList{"mnConsultas", "mnAjuda"};
    QList<int> semCaixa = todas;
    semCaixa.removeAll(13);
    semCaixa.removeAll(14);
    QStringList botoesSemCaixa = botoes;
    botoesSemCaixa.removeAll("caixa");
    botoesSemCaixa.removeAll("btbtnDespesas");
    // 12 + 2 + 23 makes 37 flags with 13 and 14 denied. Both entries of mnCaixa go, so that
    // submenu is disabled, while mnControle around it keeps other entries and stays enabled.
    QTest::newRow("sem fechamento e despesas")
        << flags("S", 12) + "NN" + flags("S", 23) << semCaixa << botoesSemCaixa << QStringList{"mnCaixa"};
    // Only a capital "S" grants an entry, so 37 lower-case letters give the same result as an
    // empty string.
    QTest::newRow("minúsculas não liberam")
        << flags("s", 37) << QList<int>{} << QStringList{"btbtnHistorico", "Sair"} << vazios;
    QTest::newRow("todas") << flags("S", 37) << todas << botoes << QStringList();
}

void tst_principal::aplicaAcesso()
{
    QFETCH(QString, acesso);
    QFETCH(QList<int>, visiveis);
    QFETCH(QStringList, botoesVisiveis);
    QFETCH(QStringList, menusDesabilitados);
    TFormPrincipal w(nullptr, false);
    // A walk after another user's: everything is decided again.
    w.ContadorMenu = 1;
    // The walk takes its position from ContadorMenu, so the counter goes back to 1 before each
    // call. Denying everything first proves that the second walk shows entries again, and does not
    // merely leave them as they were built.
    w.AplicaAcesso(w.menuBar(), flags("N", 37));
    w.ContadorMenu = 1;
    w.AplicaAcesso(w.menuBar(), acesso);
    // The counter advances once per flagged entry, 1 + 37 = 38, whatever the length of the string,
    // the empty one included.
    QCOMPARE(w.ContadorMenu, 38);

    QList<int> vistas;
    const QList<QAction*> entradas = EntradasComAcesso(w.menuBar());
    for (int i = 0; i < entradas.size(); ++i)
        if (entradas[i]->isVisible())
            vistas << i + 1;
    QCOMPARE(vistas, visiveis);
    // These stay visible in every row: mnSair and mnAlteraUsuario carry no flag, and a menu left
    // empty is disabled, not hidden.
    for (const char* sempre : {"mnSair", "mnAlteraUsuario", "mnCadastro", "mnControle", "mnCaixa", "mnBancos", "mnAjuda"})
        QVERIFY2(w.Entrada(sempre)->isVisible(), sempre);

    QStringList desabilitados;
    for (const char* menu :
         {"mnCadastro", "mnControle", "mnCaixa", "mnBancos", "mnConsultas", "mnUtilitarios", "mnAjuda"})
        if (!w.Entrada(menu)->isEnabled())
            desabilitados << menu;
    QCOMPARE(desabilitados, menusDesabilitados);

    QStringList mostrados;
    for (const QString& b : botoes)
        if (!w.Botao(b)->isHidden())
            mostrados << b;
    QCOMPARE(mostrados, botoesVisiveis);
}

void tst_principal::portaoDoAdministrador_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("administrador");
    QTest::addColumn<bool>("abre");
    QTest::addColumn<QString>("mensagem");
    // Rows that open a window and rows refused in silence both expect an empty message; the column
    // abre tells them apart.
    const QString negado = QStringLiteral("Usuário não tem permissão.");
    QTest::newRow("contas, não administrador") << "mnControleConta" << "TConsContPagRec" << "N" << false << negado;
    QTest::newRow("contas, administrador") << "mnControleConta" << "TConsContPagRec" << "S" << true << "";
    // An empty Administrador is refused just like "N": what counts is having "S".
    QTest::newRow("fechamento sem flag") << "mnFechamento" << "TFechCaixa" << "" << false << negado;
    QTest::newRow("dados da empresa") << "mnDadosEmpresa" << "TCadastroEmpresa" << "N" << false << negado;
    QTest::newRow("cadastro de usuários calado") << "mnCadastroUsuario" << "TCadastroUsuario" << "N" << false << "";
    QTest::newRow("cadastro de usuários, administrador") << "mnCadastroUsuario" << "TCadastroUsuario" << "S" << true << "";
    QTest::newRow("movimentação sem portão") << "MovimentaoFinanceira1" << "TfrmMovimentacaoFinanceira" << "N" << true << "";
}

void tst_principal::portaoDoAdministrador()
{
    QFETCH(QString, entrada);
    QFETCH(QString, janela);
    QFETCH(QString, administrador);
    QFETCH(bool, abre);
    QFETCH(QString, mensagem);
    TFormPrincipal w(nullptr, false);
    // Set after the window is built, so the gate has to read the session when the entry is
    // triggered.
    Sessao.Administrador = administrador;
    QWidget* dono = nullptr;
    // The handler keeps the widget it is given. A null dono afterwards means that nothing opened;
    // otherwise it must be the main window itself.
    RegistraJanela(janela, [&](QWidget* d) { dono = d; });
    MensagensTeste msgs;
    w.Entrada(entrada)->trigger();
    RegistraJanela(janela, nullptr);
    QCOMPARE(dono != nullptr, abre);
    if (abre)
        QCOMPARE(dono, static_cast<QWidget*>(&w));
    QCOMPARE(msgs.ultima(), mensagem);
    // Guarded because last() must not be called on an empty list, and rows without a message have
    // shown none.
    if (!mensagem.isEmpty())
        QCOMPARE(msgs.mostradas().last().titulo, QStringLiteral("Corvane"));
}

void tst_principal::zerarEstoque_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<int>("nivel");
    // Levels the prompt leaves in NivelAcesso: 1 for an administrator, 2 for another valid user, 0
    // when cancelled. Only 1 opens the window.
    QTest::newRow("administrador") << "ADM123" << 1;
    QTest::newRow("outro usuário") << "USU123" << 2;
    QTest::newRow("cancelado") << "" << 0;
}

void tst_principal::zerarEstoque()
{
    QFETCH(QString, senha);
    QFETCH(int, nivel);
    TestDatabase t;
    t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES ('CAIXA', 'USU123', 'N', '')");
    t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES ('CHEFE', 'ADM123', 'S', '')");
    TFormPrincipal w(nullptr, false);
    bool aberta = false;
    RegistraJanela("TfrmZeraEstoque", [&](QWidget*) { aberta = true; });
    MensagensTeste msgs;
    DialogosTeste dialogos;
    dialogos.responde([&](QWidget* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Digite a senha de acesso"));
        if (senha.isEmpty())
            DialogosTeste::clica("cancelar")(d);
        else
            DialogosTeste::preencheEClica("senha", senha, "ok")(d);
    });
    // 7 is none of the expected results. Starting from the 0 set by init(), the cancelled row
    // would pass even if the prompt never wrote the level.
    NivelAcesso = 7;
    w.Entrada("Zerarestoque1")->trigger();
    RegistraJanela("TfrmZeraEstoque", nullptr);
    // Exactly one prompt: neither a user without the right nor a cancelled dialog is asked again.
    QCOMPARE(dialogos.vistos(), 1);
    QCOMPARE(NivelAcesso, nivel);
    QCOMPARE(aberta, nivel == 1);
    // Cancelling gives the same refusal message as the password of a user who is no administrator.
    QCOMPARE(msgs.ultima(),
             nivel == 1 ? QString() : QStringLiteral("Usuário não autorizado! Contacte o administrador."));
}

void tst_principal::inicioComLogin()
{
    TestDatabase t;
    t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES ('CHEFE', 'ADM123', 'S', ?)",
           {flags("S", 37)});
    t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES ('CAIXA', 'USU123', 'N', 'S')");
    t.exec("INSERT INTO EMPRESA (NOME, EXPORTA) VALUES ('OFICINA', 'S')");
    // Dropping the column gives the startup something to add; the query on DESC_ITEM below could
    // not run without it.
    t.exec("ALTER TABLE ITENSERV DROP DESC_ITEM");
    MensagensTeste msgs;
    DialogosTeste dialogos;
    dialogos.responde([](QWidget* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Bem-Vindo ao Sistema"));
        DialogosTeste::preencheEClica("senha", "ADM123", "ok")(d);
    });
    TFormPrincipal w(nullptr, false);
    bool exportou = false;
    RegistraJanela("TfrmExportaCliente", [&](QWidget*) { exportou = true; }); // after the window registers its own
    w.show();
    // Polled, because the login and the steps after it may still be pending when show() returns.
    QTRY_COMPARE(Sessao.Usuario, QStringLiteral("CHEFE"));
    QTRY_VERIFY(exportou); // the last step, after the flags, the wallpaper and the column additions
    RegistraJanela("TfrmExportaCliente", nullptr);
    QVERIFY(!w.Encerrado());
    QCOMPARE(msgs.quantas(), 0); // no wallpaper beside the test: nothing said
    QVERIFY(w.Entrada("mnSobre")->isVisible());
    QCOMPARE(t.valor("SELECT COUNT(DESC_ITEM) FROM ITENSERV").toInt(), 0); // the column is back

    // "Alterar usuário": another login, and the flags applied again.
    dialogos.responde([](QWidget* d) {
        // Index 1 is CAIXA, the second user inserted. The first login left the combo box alone and
        // got CHEFE.
        d->findChild<QComboBox*>("nome")->setCurrentIndex(1);
        DialogosTeste::preencheEClica("senha", "USU123", "ok")(d);
    });
    w.Entrada("mnAlteraUsuario")->trigger();
    // Compared directly, without polling: the dialog has been answered and the session changed by
    // the time trigger() returns.
    QCOMPARE(Sessao.Usuario, QStringLiteral("CAIXA"));
    // The stored string for CAIXA is a single "S": entry 1 is granted, while entry 37 and the
    // Servicos button, visible to CHEFE, must disappear again.
    QVERIFY(w.Entrada("mnCadastroCliente")->isVisible());
    QVERIFY(!w.Entrada("mnSobre")->isVisible());
    QVERIFY(w.Botao("Servicos")->isHidden());
    QVERIFY(!w.Encerrado());
}

// A menu the first user had nothing in cannot be opened empty; after "Alterar usuário" the next user, who has an
// entry there, opens it from the bar and reaches the entry.
void tst_principal::menuVazioAbreNoLoginSeguinte()
{
    TestDatabase t;
    t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES ('PRIMEIRO', 'AAA111', 'N', 'S')");
    t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES ('SEGUNDO', 'BBB222', 'N', ?)",
           {flags("N", 30) + "S"}); // entry 31, "Consultas" > "Agenda"
    MensagensTeste msgs;
    DialogosTeste dialogos;
    dialogos.responde(DialogosTeste::preencheEClica("senha", "AAA111", "ok"));
    TFormPrincipal w(nullptr, false);
    bool agenda = false;
    RegistraJanela("TfrmAgenda", [&](QWidget*) { agenda = true; });
    w.show();
    QTRY_COMPARE(Sessao.Usuario, QStringLiteral("PRIMEIRO"));
    // The clicks below go to real positions on the menu bar, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The QMenu itself, needed to see whether it popped up; Entrada() returns the action that
    // stands for it on the bar.
    auto* consultas = w.findChild<QMenu*>("mnConsultas");
    QVERIFY(consultas);
    // A real mouse click instead of trigger(), since the point is whether the bar lets the user
    // open the menu.
    const auto clicaNaBarra = [&] {
        QTest::mouseClick(w.menuBar(), Qt::LeftButton, {},
                          w.menuBar()->actionGeometry(w.Entrada("mnConsultas")).center());
    };
    clicaNaBarra();
    QVERIFY(!consultas->isVisible());

    dialogos.responde([](QWidget* d) {
        d->findChild<QComboBox*>("nome")->setCurrentIndex(1);
        DialogosTeste::preencheEClica("senha", "BBB222", "ok")(d);
    });
    w.Entrada("mnAlteraUsuario")->trigger();
    QCOMPARE(Sessao.Usuario, QStringLiteral("SEGUNDO"));
    clicaNaBarra();
    QTRY_VERIFY(consultas->isVisible());
    // actionGeometry() is relative to the popup, so the click is sent to the menu and not to the
    // window.
    QTest::mouseClick(consultas, Qt::LeftButton, {}, consultas->actionGeometry(w.Entrada("Agenda1")).center());
    QTRY_VERIFY(agenda);
    RegistraJanela("TfrmAgenda", nullptr);
    QCOMPARE(msgs.quantas(), 0);
}

void tst_principal::loginCanceladoEncerra()
{
    TestDatabase t;
    DialogosTeste dialogos;
    dialogos.responde(DialogosTeste::clica("cancelar"));
    TFormPrincipal w(nullptr, false);
    w.show();
    QTRY_VERIFY(w.Encerrado());
    // A cancelled login is final: the dialog is not offered a second time, and the session keeps
    // the empty user from init().
    QCOMPARE(dialogos.vistos(), 1);
    QVERIFY(Sessao.Usuario.isEmpty());
}

void tst_principal::dicasNoPrimeiroPainel()
{
    // Holds the clock still for the whole test, so that the date and time panels can be compared
    // exactly with DiaDoTeste() and MomentoDoTeste().
    const RelogioFixo relogio;
    TFormPrincipal w(nullptr, false);
    QCOMPARE(w.Painel(0)->width(), 600);
    QCOMPARE(w.Painel(1)->width(), 150);
    QCOMPARE(w.Painel(0)->text(), QStringLiteral("Varnel Software Ltda"));
    // The event Qt sends when the pointer rests on an entry with a status tip; sendEvent()
    // delivers it before returning, so the panel can be read at once.
    QStatusTipEvent dica(QStringLiteral("Cadastro->Clientes"));
    QApplication::sendEvent(&w, &dica);
    QCOMPARE(w.Painel(0)->text(), QStringLiteral("Cadastro->Clientes"));
    // Called by hand instead of waiting for the timer. One tick replaces the tip and fills the
    // date and time panels. The resting text then ends in a period, which the initial text lacks,
    // so the two literals are not interchangeable.
    w.tmrMensagemTimer();
    QCOMPARE(w.Painel(0)->text(), QStringLiteral("Varnel Software Ltda."));
    QCOMPARE(w.Painel(2)->text(), DiaDoTeste().toString("dd/MM/yyyy"));
    QCOMPARE(w.Painel(1)->text(), MomentoDoTeste().time().toString("HH:mm:ss"));
}

void tst_principal::perguntaAoFechar()
{
    TFormPrincipal w(nullptr, false);
    w.show();
    MensagensTeste msgs;
    w.Entrada("mnSair")->trigger(); // the responder answers "Não"
    QVERIFY(w.isVisible());
    QCOMPARE(msgs.ultima(), QStringLiteral("Deseja realmente sair do sistema?"));
    const MensagemMostrada& m = msgs.mostradas().last();
    QCOMPARE(m.titulo, QStringLiteral("Corvane"));
    QCOMPARE(m.botoes, int(btSim | btNao));
    // "Não" is the default button, so pressing Enter by mistake keeps the program open.
    QCOMPARE(m.padrao, int(btNao));
    QCOMPARE(m.tipo, TipoMensagem::Confirmacao);
    msgs.responde(btSim);
    // close() returns true only if the window accepted the close event, which here depends on the
    // answer "Sim".
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
}

void tst_principal::preencheATela()
{
    // Where nothing honours the maximised state (an X server without a window manager) the window is left at
    // its normal geometry: that is the whole available area too.
    TFormPrincipal w(nullptr, false);
    w.MostraMaximizado();
    QVERIFY(w.isMaximized());
    // (No narrower than the toolbar and the status panels allow.)
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size().expandedTo(w.minimumSizeHint());
    QCOMPARE(w.geometry().size(), area);
    w.setWindowState(Qt::WindowNoState); // the state dropped, as such a server does
    QCOMPARE(w.geometry().size(), area);
}

// Supplies main() with the QApplication that widgets need, and runs the private slots in the order
// of their declaration.
QTEST_MAIN(tst_principal)
#include "tst_principal.moc"
