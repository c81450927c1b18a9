/*
 * Builds the program's main window and takes it from start-up through login to the opening of the
 * other windows. Two static tables describe the menu and the toolbar, and the constructor turns
 * them into actions and buttons that call the handlers. The first time the window is shown, a
 * queued call runs the login and then matches the user's access string, by position, against the
 * menu entries that carry a hint. Toolbar buttons follow the visibility of the menu entry with the
 * same tag. The handlers mostly pass a window name to AbreJanela, some after an administrator
 * check. User data is shared with the other windows through references into Sessao.
 */
#include "core/Sistema.h"

#include "core/BDados.h"
#include "core/ColunasIniciais.h"
#include "core/ConectaBanco.h"
#include "core/Formulario.h"
#include "core/Janelas.h"
#include "core/Mensagem.h"
#include "core/Permissao.h"
#include "core/Sobre.h"
#include "core/Splash.h"
#include "core/frmAcesso.h"
#include "core/frmSenha.h"
#include "platform/Formatos.h"
#include "platform/Relogio.h"
#include "platform/SinalEncerramento.h"
#include "platform/widgets/Maximiza.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TFormPrincipal* FormPrincipal = nullptr;

namespace {

using Tratador = void (TFormPrincipal::*)();

// The menu as the user sees it, in menu order. An item without a handler is a (sub-)menu; an item without
// a hint takes no access flag; the tag names the toolbar button hidden with the entry.
struct ItemMenu
{
    // The componente of a menu in an earlier row, or empty for a title on the menu bar itself.
    const char* pai;
    const char* componente;
    const char* legenda;
    // Does two jobs: it is the text shown in the status bar, and its being non-empty is what gives
    // the entry a position in the access string.
    const char* dica;
    int tag;
    Tratador tratador;
    // Takes effect only on rows with a parent; the menu bar itself gets no separators.
    bool separadorAntes;
};

// Row order is data. Access flags are matched by position, so adding, removing or moving a row
// with a hint, or emptying its hint, shifts the meaning of stored access strings from there on.
// Counting hints from the top, Clientes is 1, Forma Pagamento 7, Emissão de Orçamento 8 (Sair has
// no hint and is skipped) and Sobre o Sistema 37. A menu's row must also come before the rows that
// name it as parent.
const ItemMenu itensMenu[] = {
    {"", "mnCadastro", "Cadastro", "", 0, nullptr, false},
    {"mnCadastro", "mnCadastroCliente", "Clientes", "Cadastro->Clientes", 1, &TFormPrincipal::ClientesClick, false},
    {"mnCadastro", "mnCadastroProduto", "Produtos", "Cadastro->Produtos", 2, &TFormPrincipal::ServicosClick, false},
    {"mnCadastro", "Servios1", "Serviços", "Cadastro->Serviços", 3, &TFormPrincipal::Servios1Click, false},
    {"mnCadastro", "PeasAvulsa1", "Peças Avulsa", "Cadastro->Peças Avulsa", 0, &TFormPrincipal::PeasAvulsa1Click,
     false},
    {"mnCadastro", "mnCadastroFuncionario", "Funcionários", "Cadastro->Funcionário", 0,
     &TFormPrincipal::mnCadastroFuncionarioClick, false},
    {"mnCadastro", "mnCadastroFornecedor", "Fornecedores", "Cadastro->Fornecedores", 0,
     &TFormPrincipal::mnCadastroFornecedorClick, false},
    {"mnCadastro", "mnCadastroFormaPagamento", "Forma Pagamento", "Cadastro->Forma de Pagamento", 0,
     &TFormPrincipal::mnCadastroFormaPagamentoClick, false},
    {"mnCadastro", "mnSair", "Sair", "", 0, &TFormPrincipal::mnSairClick, true},

    {"", "mnControle", "Controle", "", 0, nullptr, false},
    {"mnControle", "mnEmissaoOrcamento", "Emissão de Orçamento", "Controle->Emissao de Orçamento", 4,
     &TFormPrincipal::OsClick, false},
    {"mnControle", "FinalizarOS1", "Finalizar O. S.", "Controle->Finalizar O.S.", 5,
     &TFormPrincipal::FinalizarOS1Click, false},
    {"mnControle", "mnEntradaEstoque", "Entrada de Estoque", "Controle->Entrada de Estoque", 0,
     &TFormPrincipal::mnEntradaEstoqueClick, false},
    {"mnControle", "ControledeCompras", "Controle de Compras", "Controle->Controle de Compras", 6,
     &TFormPrincipal::ControledeComprasClick, false},
    {"mnControle", "BaixarCompras1", "Baixar Compras", "Controle->Baixar Compras", 0,
     &TFormPrincipal::BaixarCompras1Click, false},
    {"mnControle", "mnCaixa", "Caixa", "", 0, nullptr, true},
    {"mnCaixa", "mnFechamento", "Fechamento", "Controle->Caixa->Fechamento", 10, &TFormPrincipal::caixaClick, false},
    {"mnCaixa", "mnDespesa", "Despesas", "Controle->Caixa->Despesas", 9, &TFormPrincipal::mnDespesaClick, false},
    {"mnControle", "mnBancos", "Bancos", "", 0, nullptr, false},
    {"mnBancos", "mnCadastroBanco", "Cadastro Bancos", "Controle->Bancos->Cadastro Bancos", 0,
     &TFormPrincipal::mnCadastroBancoClick, false},
    {"mnBancos", "mnLancamento", "Lançamentos", "Controle->Bancos->Lançamentos", 0, &TFormPrincipal::BancoClick,
     false},
    {"mnBancos", "mnExtrato", "Extratos", "Controle->Bancos->Extratos", 0, &TFormPrincipal::mnExtratoClick, false},
    {"mnControle", "mnControleConta", "Contas", "Controle->Contas", 8, &TFormPrincipal::contasClick, false},
    {"mnControle", "mnControleComissao", "Comissão", "Controle->Comissão", 0,
     &TFormPrincipal::mnControleComissaoClick, false},
    {"mnControle", "MovimentaoFinanceira1", "Movimentação Financeira", "Controle->Movimentação Financeira", 0,
     &TFormPrincipal::MovimentaoFinanceira1Click, true},

    {"", "mnConsultas", "Consultas", "", 0, nullptr, false},
    {"mnConsultas", "mnConsultaOS", "O.S. Emitidas", "Consultas->O.S. Emitidas", 0,
     &TFormPrincipal::mnConsultaOSClick, false},
    {"mnConsultas", "mnConsultaOrcamento", "Orçamentos", "Consultas->Orçamentos", 0,
     &TFormPrincipal::mnConsultaOrcamentoClick, false},
    {"mnConsultas", "mnConsultaEstoque", "Estoque de Produtos", "Consultas->Estoque de Produtos", 0,
     &TFormPrincipal::mnConsultaEstoqueClick, true},
    {"mnConsultas", "mnConsultaEntrada", "Entradas de Estoque", "Consultas->Entradas de Estoque", 0,
     &TFormPrincipal::mnConsultaEntradaClick, false},
    {"mnConsultas", "mnConsultaProduto", "Consulta de Produtos", "Consultas->Consulta de Produtos", 0,
     &TFormPrincipal::mnConsultaProdutoClick, false},
    {"mnConsultas", "ConsultadeCompras1", "Consulta de Compras", "Consultas->Consulta de Compras", 0,
     &TFormPrincipal::ConsultadeCompras1Click, true},
    {"mnConsultas", "mnConsultaCliente", "Clientes em Débito", "Consulta->Clientes em Débito", 0,
     &TFormPrincipal::mnConsultaClienteClick, true},
    {"mnConsultas", "mnConsultaCaixa", "Caixa", "Consultas->Caixa", 0, &TFormPrincipal::mnConsultaCaixaClick, false},
    {"mnConsultas", "mnConsultaConta", "Contas", "Consultas->Contas", 0, &TFormPrincipal::mnConsultaContaClick,
     false},
    {"mnConsultas", "mnConsultaComissao", "Comissão de Funcionário", "Consultas->Comissão de Funcionários", 0,
     &TFormPrincipal::mnConsultaComissaoClick, false},
    {"mnConsultas", "Agenda1", "Agenda", "Consultas->Agenda", 11, &TFormPrincipal::AgendaClick, false},

    {"", "mnUtilitarios", "Utilitários", "", 0, nullptr, false},
    {"mnUtilitarios", "mnDadosEmpresa", "Dados da empresa", "Utilitários->Dados da Empresa", 0,
     &TFormPrincipal::mnDadosEmpresaClick, false},
    {"mnUtilitarios", "mnCadastroUsuario", "Cadastro de usuários", "Utilitários->Cadastro de Usuários", 0,
     &TFormPrincipal::mnCadastroUsuarioClick, false},
    {"mnUtilitarios", "ControledeAcesso1", "Controle de Acesso", "Utilitários->Controle de Acesso", 0,
     &TFormPrincipal::ControledeAcesso1Click, false},
    {"mnUtilitarios", "mnAlteraUsuario", "Alterar usuário", "", 0, &TFormPrincipal::mnAlteraUsuarioClick, false},
    {"mnUtilitarios", "Zerarestoque1", "Zerar estoque", "Utilitários->Zerar Estoque", 0,
     &TFormPrincipal::Zerarestoque1Click, false},
    {"mnUtilitarios", "ImportarSistemaAntigo1", "Importar Sistema Antigo", "Utilitários->Importar Sistema Antigo",
     0, &TFormPrincipal::ImportarSistemaAntigo1Click, false},

    {"", "mnAjuda", "?", "", 0, nullptr, false},
    {"mnAjuda", "mnSobre", "Sobre o Sistema", "Dados da empresa desenvolvedora", 0, &TFormPrincipal::mnSobreClick,
     false},
};

// The toolbar, group by group (an empty name is a separator).
struct ItemBarra
{
    const char* componente;
    const char* legenda;
    const char* dica;
    // Ties the button to the menu row with the same tag, from 1 to 11; 0 means that access never
    // hides the button.
    int tag;
    // A null handler is what criaBarra() tests to recognise a separator row; the other fields of
    // such a row are not read.
    Tratador tratador;
    QStyle::StandardPixmap icone;
};

const ItemBarra itensBarra[] = {
    {"Clientes", "Clientes", "Cadastro de clientes", 1, &TFormPrincipal::ClientesClick, QStyle::SP_DirHomeIcon},
    {"Servicos", "Produtos", "Cadastro de Produto", 2, &TFormPrincipal::ServicosClick, QStyle::SP_DialogOpenButton},
    {"btbtnServico", "Serviço", "", 3, &TFormPrincipal::Servios1Click, QStyle::SP_FileDialogDetailedView},
    {"", "", "", 0, nullptr, QStyle::SP_CustomBase},
    {"Os", "Orçamento", "Emissão de Orçamento (F4)", 4, &TFormPrincipal::OsClick, QStyle::SP_FileIcon},
    {"Finaliza", "Finalizar O.S.", "Finalizar ordem de serviço", 5, &TFormPrincipal::FinalizaClick,
     QStyle::SP_DialogApplyButton},
    {"btbtnCompra", "Compras", "", 6, &TFormPrincipal::ControledeComprasClick, QStyle::SP_DialogSaveButton},
    {"btbtnHistorico", "Histórico", "", 7, &TFormPrincipal::btbtnHistoricoClick, QStyle::SP_FileDialogInfoView},
    {"", "", "", 0, nullptr, QStyle::SP_CustomBase},
    {"contas", "Contas", "Contas a Pagar e Receber", 8, &TFormPrincipal::contasClick, QStyle::SP_FileDialogListView},
    {"btbtnDespesas", "Despesas", "", 9, &TFormPrincipal::mnDespesaClick, QStyle::SP_ArrowDown},
    {"caixa", "Caixa", "Fechamento de Caixa", 10, &TFormPrincipal::caixaClick, QStyle::SP_DialogYesButton},
    {"", "", "", 0, nullptr, QStyle::SP_CustomBase},
    {"Agenda", "Agenda", "", 11, &TFormPrincipal::AgendaClick, QStyle::SP_FileDialogContentsView},
    {"", "", "", 0, nullptr, QStyle::SP_CustomBase},
    {"Sair", "Sair", "Sair do Sistema", 0, &TFormPrincipal::mnSairClick, QStyle::SP_DialogCloseButton},
};

// Decides which actions use up a position in the access string. Titles and sub-menus such as Caixa
// have no hint, so they take none, and neither do Sair and Alterar usuário.
bool entradaComAcesso(const QAction* a)
{
    return !a->isSeparator() && a->text() != QLatin1String("-") && !a->statusTip().isEmpty();
}

// Walks depth first, in menu order. Visibility is deliberately not tested: entries hidden for the
// current user still count, so positions stay the same from one login to the next.
void percorre(const QList<QAction*>& itens, QList<QAction*>& entradas)
{
    for (QAction* a : itens) {
        if (entradaComAcesso(a))
            entradas.append(a);
        if (a->menu())
            percorre(a->menu()->actions(), entradas);
    }
}

} // namespace

// Gives the entries in access-string order: index 0 here goes with the first flag. A null menu bar
// gives an empty list.
QList<QAction*> EntradasComAcesso(QMenuBar* barra)
{
    QList<QAction*> entradas;
    if (barra)
        percorre(barra->actions(), entradas);
    return entradas;
}

// Positions start at 1. With flags "SN", position 1 is allowed, 2 is refused, and 0 or 3 is
// refused for being out of range, so a string shorter than the menu hides the entries past its
// end. Only a capital S allows.
bool AcessoPermitido(const QString& flags, int posicao)
{
    return posicao >= 1 && posicao <= flags.size() && flags.at(posicao - 1) == QLatin1Char('S');
}

// The reference members are bound to Sessao here, so a change to Sessao.AcessoUsuario is seen
// through AcessoUsuario without any copying. Passing false for executaFormCreate builds the window
// without opening the database connection.
TFormPrincipal::TFormPrincipal(QWidget* parent, bool executaFormCreate)
    : QMainWindow(parent),
      Usuario(Sessao.Usuario),
      AcessoUsuario(Sessao.AcessoUsuario),
      Administrador(Sessao.Administrador),
      UltimaPesquisa(Sessao.UltimaPesquisa)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("Sistema de Ordem de Serviço 3.0"));
    criaMenu();
    criaBarra();
    criaStatus();
    m_papelDeParede = CriaCampo<QLabel>(this, QStringLiteral("Image1"));
    m_papelDeParede->setAlignment(Qt::AlignCenter);
    m_papelDeParede->setAutoFillBackground(true);
    QPalette branco = m_papelDeParede->palette();
    branco.setColor(QPalette::Window, Qt::white);
    m_papelDeParede->setPalette(branco);
    setCentralWidget(m_papelDeParede);
    RegistraJanelasDoSistema();
    // Set before FormCreate(), so that code reached from there already finds the main window
    // through the global.
    FormPrincipal = this;
    if (executaFormCreate)
        FormCreate();
}

// Clears the global only if it still points to this window; one created later has put its own
// address there and keeps it.
TFormPrincipal::~TFormPrincipal()
{
    if (FormPrincipal == this)
        FormPrincipal = nullptr;
}

void TFormPrincipal::criaMenu()
{
    QHash<QString, QMenu*> menus;
    for (const ItemMenu& item : itensMenu) {
        const QString componente = QString::fromLatin1(item.componente);
        const QString legenda = QString::fromUtf8(item.legenda);
        // An empty or unknown parent name gives null here, which sends a menu row to the menu bar.
        QMenu* pai = menus.value(QString::fromLatin1(item.pai));
        if (pai && item.separadorAntes)
            pai->addSeparator();
        QAction* acao = nullptr;
        // A row without a handler becomes a menu and is filed under its name, where later rows
        // find it as their parent.
        if (!item.tratador) {
            QMenu* menu = pai ? pai->addMenu(legenda) : menuBar()->addMenu(legenda);
            menu->setObjectName(componente);
            menus.insert(componente, menu);
            acao = menu->menuAction();
        } else {
            // Unlike a menu row, a row with a handler needs its parent to exist already: pai is
            // used here without a test.
            acao = pai->addAction(legenda);
            // The member pointer is copied so that the lambda holds its own value, not a reference
            // to the loop's row.
            const Tratador t = item.tratador;
            connect(acao, &QAction::triggered, this, [this, t] { (this->*t)(); });
        }
        acao->setObjectName(componente);
        acao->setStatusTip(QString::fromUtf8(item.dica));
        // Read back by OcultaBotoes() to find the toolbar button that goes with this entry.
        acao->setProperty("tag", item.tag);
        m_entradas.insert(componente, acao);
    }
    // Relies on the table having a row with this exact name; the result of the lookup is used
    // without a null test.
    m_entradas.value(QStringLiteral("mnEmissaoOrcamento"))->setShortcut(QKeySequence(Qt::Key_F4));
}

void TFormPrincipal::criaBarra()
{
    auto* barra = CriaCampo<QToolBar>(this, QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    barra->setFloatable(false);
    // The main window's context menu offers this action to hide the toolbar; disabled, it cannot
    // be used to make the bar disappear.
    barra->toggleViewAction()->setEnabled(false);
    // The buttons live in a container of their own, not directly in the toolbar. QToolBar governs
    // the visibility of widgets added to it through their actions, whereas inside this container
    // plain show() and hide() work, as mostraBotoes() and OcultaBotoes() need.
    m_barra = CriaCampo<QWidget>(barra, QStringLiteral("Botoes"));
    auto* linha = new QHBoxLayout(m_barra);
    linha->setContentsMargins(2, 2, 2, 2);
    linha->setSpacing(0);
    for (const ItemBarra& item : itensBarra) {
        if (!item.tratador) {
            auto* separador = CriaCampo<QFrame>(m_barra, QStringLiteral("separador"));
            separador->setFrameShape(QFrame::VLine);
            separador->setFrameShadow(QFrame::Sunken);
            separador->setFixedWidth(12);
            linha->addWidget(separador);
            continue;
        }
        auto* b = CriaCampo<QToolButton>(m_barra, QString::fromLatin1(item.componente));
        b->setText(QString::fromUtf8(item.legenda));
        b->setStatusTip(QString::fromUtf8(item.dica));
        b->setIcon(style()->standardIcon(item.icone));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(75, 64);
        b->setAutoRaise(true);
        QFont letra = b->font();
        letra.setPointSizeF(letra.pointSizeF() * 0.85); // "Finalizar O.S." fits the 75-pixel button
        b->setFont(letra);
        b->setFocusPolicy(Qt::NoFocus);
        const Tratador t = item.tratador;
        connect(b, &QToolButton::clicked, this, [this, t] { (this->*t)(); });
        linha->addWidget(b);
        m_botoes.insert(b->objectName(), b);
        // Sair has tag 0 and is filed under 0 as well, which is why OcultaBotoes() must leave that
        // number out. Two buttons with one tag would leave just the later one reachable here.
        m_botoesPorTag.insert(item.tag, b);
    }
    linha->addStretch();
    barra->addWidget(m_barra);
    addToolBar(Qt::TopToolBarArea, barra);
}

void TFormPrincipal::criaStatus()
{
    // Panel 0 holds hints and messages, 1 the time and 2 the date; tmrHoraTimer(),
    // tmrMensagemTimer() and event() rely on these indexes.
    const int larguras[3] = {600, 150, 150};
    for (int i = 0; i < 3; ++i) {
        auto* p = CriaCampo<QLabel>(this, QStringLiteral("Painel%1").arg(i));
        p->setFixedWidth(larguras[i]);
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Sunken);
        if (i == 1)
            p->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(p);
        m_paineis[i] = p;
    }
    statusBar()->setSizeGripEnabled(false);
    m_paineis[0]->setText(QStringLiteral("Varnel Software Ltda"));

    m_tmrHora = new QTimer(this);
    m_tmrHora->setObjectName(QStringLiteral("tmrHora"));
    // Ticking ten times a second keeps the displayed second at most about a tenth behind the
    // clock; a one-second interval could visibly skip a second.
    m_tmrHora->setInterval(100);
    connect(m_tmrHora, &QTimer::timeout, this, &TFormPrincipal::tmrHoraTimer);
    m_tmrHora->start();
    m_tmrMensagem = new QTimer(this);
    m_tmrMensagem->setObjectName(QStringLiteral("tmrMensagem"));
    // Runs freely and is not restarted when a hint appears, so a hint stays for anything up to 8
    // seconds before the default text replaces it.
    m_tmrMensagem->setInterval(8000);
    connect(m_tmrMensagem, &QTimer::timeout, this, &TFormPrincipal::tmrMensagemTimer);
    m_tmrMensagem->start();
    // Fills the time and date at once; otherwise both panels would be blank until the first tick.
    tmrHoraTimer();
}

// Null when no menu row has this name.
QAction* TFormPrincipal::Entrada(const QString& componente) const
{
    return m_entradas.value(componente);
}

QToolButton* TFormPrincipal::Botao(const QString& componente) const
{
    return m_botoes.value(componente);
}

QToolButton* TFormPrincipal::BotaoDaTag(int tag) const
{
    return m_botoesPorTag.value(tag);
}

// Null for an index outside 0 to 2.
QLabel* TFormPrincipal::Painel(int i) const
{
    return i >= 0 && i < 3 ? m_paineis[i] : nullptr;
}

// A failed connection does not throw: it shows the error and marks the program as ended. When this
// runs from the constructor the window is still fully built, and the caller has to ask Encerrado()
// before going on.
void TFormPrincipal::FormCreate()
{
    TentativasConexao = 1;
    AplicaFormatosRegionais();
    if (!ConectaBanco()) {
        MostraErroConexao();
        encerra();
    }
}

bool TFormPrincipal::ConectaBanco()
{
    // The leading :: is required, since this method hides the free function of the same name.
    return ::ConectaBanco(*Dados, TentativasConexao);
}

// Showing the window is also what sets off the login, by way of showEvent() and FormShow().
void TFormPrincipal::MostraMaximizado()
{
    Maximiza(this);
    show();
}

void TFormPrincipal::encerra()
{
    m_encerrado = true;
    // exit(), not quit(): quit would ask every window to close, and the main window would ask its question.
    // Before the message loop runs (a failed connection) main() sees Encerrado() instead; exit() then would
    // make every later modal loop return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// Also true after a termination signal has been received, even if encerra() never ran, so callers
// need just this one test.
bool TFormPrincipal::Encerrado() const
{
    return m_encerrado || SinalEncerramento::recebido();
}

void TFormPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Show events come again whenever the window is hidden and shown; without this flag each of
    // them would bring up another login.
    if (!m_mostrado) {
        m_mostrado = true;
        // Once the window is on screen, as the login is shown over it.
        QTimer::singleShot(0, this, &TFormPrincipal::FormShow);
    }
}

void TFormPrincipal::FormShow()
{
    // The call was queued, so the program may have been ended between the show event and this
    // point.
    if (Encerrado())
        return;
    ExecutaProtegido([&] {
        if (frmSplash) {
            frmSplash->raise(); // over the main window just shown, while its bar runs and the login is open
            // Nineteen steps of 6 would add 114, hence the cap: starting from 0, the bar stands at
            // 96 after 16 steps and at 100 from the 17th. The loop takes at least 570 ms in all.
            for (int i = 0; i < 19; ++i) {
                frmSplash->ProgressBar1->setValue(qMin(100, frmSplash->ProgressBar1->value() + 6));
                // No events are processed inside this loop, so the bar has to be painted directly
                // for its progress to be seen.
                frmSplash->repaint();
                QThread::msleep(30);
            }
        }
        bool entrou = false;
        try {
            entrou = mostraLogin();
        } catch (...) {
            // If the login throws, the splash must go before the error travels on, or it would
            // remain on screen. The pointer is reset because it is a global that other code can
            // test.
            delete frmSplash;
            frmSplash = nullptr;
            throw;
        }
        delete frmSplash;
        frmSplash = nullptr;
        // Leaving here skips the access step below, so a refused login never reaches the user's
        // menu.
        if (!entrou) {
            encerra();
            return;
        }
        activateWindow(); // the keyboard back here (F4) also where no window manager hands it over
        // Flag positions start at 1 and AplicaAcesso() goes on from whatever value it finds, so
        // the counter has to be reset before each pass.
        ContadorMenu = 1;
        AplicaAcesso(menuBar(), AcessoUsuario);
        carregaPapelDeParede();
        AdicionaColunasIniciais(*Dados);
        if (ExportacaoClientesPedida(*Dados))
            AbreJanela(QStringLiteral("TfrmExportaCliente"), this);
    });
}

// Returns true only when the dialog was accepted; closing or cancelling it counts as no login.
// Used both at start-up and for changing user.
bool TFormPrincipal::mostraLogin()
{
    TLogin login(this);
    Login = &login;
    const int r = login.exec();
    // The global points to a local dialog, so it is cleared as soon as exec() returns.
    Login = nullptr;
    return r == QDialog::Accepted;
}

void TFormPrincipal::carregaPapelDeParede()
{
    const QPixmap figura(QCoreApplication::applicationDirPath() + QStringLiteral("/LogoEmpresa.bmp"));
    // A missing or unreadable picture gives a null pixmap, and the plain white background stays.
    if (!figura.isNull())
        m_papelDeParede->setPixmap(figura);
}

namespace {

// Enables the menu when something in it can be chosen (a shown entry, or a sub-menu that has one), and
// disables it otherwise. On an X server without a window manager a menu opened while it had nothing to show
// never shows its popup again, not even once a later login gives it entries; disabled, it cannot be opened
// empty, and the title stays in the bar.
bool habilitaSeTemEntrada(QMenu* menu)
{
    bool tem = false;
    for (QAction* a : menu->actions()) {
        // Separators alone do not make a menu worth opening, and entries hidden by the access
        // flags do not count.
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (QMenu* sub = a->menu())
            tem = habilitaSeTemEntrada(sub) || tem;
        else
            tem = true;
    }
    // Cadastro and Utilitários stay enabled even with every flag at N, because Sair and Alterar
    // usuário have no hint and are never hidden. Caixa, by contrast, is disabled when flags 13 and
    // 14 are both refused.
    menu->menuAction()->setEnabled(tem);
    return tem;
}

} // namespace

// Needs ContadorMenu at 1 on entry and leaves it one past the last entry, at 38 for the 37 entries
// of the table. With flags "SNS", Clientes and Serviços are shown, Produtos is hidden together
// with its toolbar button (tag 2), and everything from position 4 on is hidden.
void TFormPrincipal::AplicaAcesso(QMenuBar* item, const QString& flags)
{
    for (QAction* entrada : EntradasComAcesso(item)) {
        // Sets visibility both ways, so entries hidden for the previous user come back when the
        // new one may use them.
        entrada->setVisible(AcessoPermitido(flags, ContadorMenu));
        ++ContadorMenu;
    }
    // Must follow the loop above, since enabling a menu depends on the visibility just given to
    // its entries.
    for (QAction* a : item->actions())
        if (QMenu* menu = a->menu())
            habilitaSeTemEntrada(menu);
    // OcultaBotoes() can only hide, so all the buttons are shown first; otherwise those hidden for
    // an earlier user would never return.
    mostraBotoes();
    OcultaBotoes(item);
}

void TFormPrincipal::mostraBotoes()
{
    // Limited to direct children, which are the buttons and separators, so that no inner widget of
    // a button is touched.
    for (QWidget* w : m_barra->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
}

// Reads the visibility that AplicaAcesso() has just set, so it has to run after that loop.
void TFormPrincipal::OcultaBotoes(QMenuBar* item)
{
    for (QAction* entrada : EntradasComAcesso(item)) {
        const int tag = entrada->property("tag").toInt();
        // The lower bound matters: many entries carry tag 0, and without it hiding Funcionários,
        // for example, would also hide the Sair button, which is filed under 0.
        if (tag >= 1 && tag <= 11 && !entrada->isVisible())
            if (QToolButton* b = m_botoesPorTag.value(tag))
                b->hide();
    }
}

bool TFormPrincipal::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        m_paineis[0]->setText(static_cast<QStatusTipEvent*>(e)->tip());
        // Stops the event here. Passed on, QMainWindow would show the tip as a temporary status
        // bar message, which covers the panels while it lasts.
        return true;
    }
    return QMainWindow::event(e);
}

// Reached both from the window frame and from the Sair entry and button, so the question is asked
// on each of these ways out; encerra() does not come through here.
void TFormPrincipal::closeEvent(QCloseEvent* e)
{
    if (PerguntaSimNao(QStringLiteral("Deseja realmente sair do sistema?")))
        e->accept();
    else
        e->ignore();
}

void TFormPrincipal::tmrHoraTimer()
{
    // The clock is read once for both panels, so around midnight the time and the date cannot
    // belong to different days.
    const QDateTime agora = Agora();
    m_paineis[1]->setText(agora.time().toString(QStringLiteral("HH:mm:ss")));
    m_paineis[2]->setText(agora.date().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFormPrincipal::tmrMensagemTimer()
{
    m_paineis[0]->setText(QStringLiteral("Varnel Software Ltda."));
}

// The common way of opening a window from a handler. The name has to match, letter for letter, one
// that AbreJanela() knows, since the compiler cannot check it.
void TFormPrincipal::abre(const QString& janela)
{
    ExecutaProtegido([&] { AbreJanela(janela, this); });
}

// A second gate on top of the access flag: the entry may be visible, yet nothing opens unless
// PermiteAdministrador() agrees.
void TFormPrincipal::abreAdministrador(const QString& janela)
{
    if (PermiteAdministrador())
        abre(janela);
}

void TFormPrincipal::ClientesClick() { abre(QStringLiteral("TfrmPesquisaPadrao:CLIENTE")); }
void TFormPrincipal::ServicosClick() { abre(QStringLiteral("TfrmPesquisaPadrao:PRODUTO")); }
void TFormPrincipal::Servios1Click() { abre(QStringLiteral("TfrmPesquisaPadrao:SERVICO")); }
void TFormPrincipal::PeasAvulsa1Click() { abre(QStringLiteral("TfrmPesquisaPadrao:PECAAVULSA")); }
void TFormPrincipal::mnCadastroFuncionarioClick() { abre(QStringLiteral("TfrmPesquisaPadrao:FUNCIONARIO")); }
void TFormPrincipal::mnCadastroFornecedorClick() { abre(QStringLiteral("TfrmPesquisaPadrao:FORNECEDOR")); }
void TFormPrincipal::mnCadastroFormaPagamentoClick() { abre(QStringLiteral("TfrmPesquisaPadrao:FORMA_PAGAMENTO")); }
// Calls close() rather than encerra(), so that closeEvent() can ask for confirmation and the user
// can still stay.
void TFormPrincipal::mnSairClick() { close(); }
// Shared by the menu entry, its F4 shortcut and the toolbar button, so all three behave alike.
void TFormPrincipal::OsClick() { abre(QStringLiteral("TOrdemServico")); }
void TFormPrincipal::FinalizarOS1Click() { abre(QStringLiteral("TfechaOrdemServico")); }
void TFormPrincipal::FinalizaClick() { abre(QStringLiteral("TfechaOrdemServico")); }
void TFormPrincipal::mnEntradaEstoqueClick() { abre(QStringLiteral("TContEntradaEstoque")); }
void TFormPrincipal::ControledeComprasClick() { abre(QStringLiteral("TfrmControleCompra")); }
void TFormPrincipal::BaixarCompras1Click() { abre(QStringLiteral("TfrmControleBaixaCompra")); }
void TFormPrincipal::caixaClick() { abreAdministrador(QStringLiteral("TFechCaixa")); }
void TFormPrincipal::mnDespesaClick() { abreAdministrador(QStringLiteral("TContDespesas")); }
void TFormPrincipal::mnCadastroBancoClick() { abreAdministrador(QStringLiteral("TfrmPesquisaPadrao:CONCORRE")); }
void TFormPrincipal::BancoClick() { abreAdministrador(QStringLiteral("TLancContaCorrente")); }
void TFormPrincipal::mnExtratoClick() { abreAdministrador(QStringLiteral("TExtrato")); }
void TFormPrincipal::contasClick() { abreAdministrador(QStringLiteral("TConsContPagRec")); }
void TFormPrincipal::mnControleComissaoClick() { abreAdministrador(QStringLiteral("TControleComissao")); }
void TFormPrincipal::MovimentaoFinanceira1Click() { abre(QStringLiteral("TfrmMovimentacaoFinanceira")); }
void TFormPrincipal::mnConsultaOSClick() { abre(QStringLiteral("TConsultaOSEmitida")); }
void TFormPrincipal::mnConsultaOrcamentoClick() { abre(QStringLiteral("TConsultaorcamentos")); }
void TFormPrincipal::mnConsultaEstoqueClick() { abre(QStringLiteral("TConsultaEstoque")); }
void TFormPrincipal::mnConsultaEntradaClick() { abre(QStringLiteral("TConsultaEntrada")); }
void TFormPrincipal::mnConsultaProdutoClick() { abre(QStringLiteral("TConsultaProdutoX")); }
void TFormPrincipal::ConsultadeCompras1Click() { abre(QStringLiteral("TfrmConsultaCompra")); }
void TFormPrincipal::mnConsultaClienteClick() { abre(QStringLiteral("TConsultaDebitos")); }
void TFormPrincipal::mnConsultaCaixaClick() { abreAdministrador(QStringLiteral("TConsultaCaixa")); }
void TFormPrincipal::mnConsultaContaClick() { abreAdministrador(QStringLiteral("TConsultaContasPR")); }
void TFormPrincipal::mnConsultaComissaoClick() { abreAdministrador(QStringLiteral("Tconsultacomissao")); }
void TFormPrincipal::AgendaClick() { abre(QStringLiteral("TfrmAgenda")); }
void TFormPrincipal::mnDadosEmpresaClick() { abreAdministrador(QStringLiteral("TCadastroEmpresa")); }
void TFormPrincipal::ControledeAcesso1Click() { abre(QStringLiteral("TfrmControleAcesso")); }
void TFormPrincipal::ImportarSistemaAntigo1Click() { abre(QStringLiteral("TfrmImportarSistemaAntigo")); }
void TFormPrincipal::btbtnHistoricoClick() { abre(QStringLiteral("THistClientes")); }

void TFormPrincipal::mnCadastroUsuarioClick()
{
    // Other users get no reaction at all here.
    if (Sessao.administrador())
        abre(QStringLiteral("TCadastroUsuario"));
}

void TFormPrincipal::mnAlteraUsuarioClick()
{
    ExecutaProtegido([&] {
        const bool entrou = mostraLogin();
        // Cancelling here ends the program instead of going back to the previous user.
        if (!entrou) {
            encerra();
            return;
        }
        // Without this reset the counter would still be at 38 from the earlier pass, past the end
        // of a 37-letter access string, and every entry with a hint would be hidden.
        ContadorMenu = 1;
        AplicaAcesso(menuBar(), AcessoUsuario);
    });
}

void TFormPrincipal::Zerarestoque1Click()
{
    ExecutaProtegido([&] {
        // Only a result of exactly 1 opens the window; any other, a cancelled prompt included,
        // leads to the refusal message.
        if (PedeSenhaSupervisor(this) == 1)
            AbreJanela(QStringLiteral("TfrmZeraEstoque"), this);
        else
            MostraMensagem(QStringLiteral("Usuário não autorizado! Contacte o administrador."));
    });
}

void TFormPrincipal::mnSobreClick()
{
    // The dialog can be a local because exec() returns only once it has been closed.
    TSobre sobre(this);
    sobre.exec();
}
