#pragma once

#include "core/SessaoUsuario.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolButton;
class QWidget;

// The access-controlled entries of a menu bar, depth first in menu order (a sub-menu's entries before the
// next entry of its parent): every item that is not a separator and has a hint (its status tip). The i-th
// entry (from 1) follows character i of USUARIOS.ACESSO. The main window's bar gives the 37 entries.
QList<QAction*> EntradasComAcesso(QMenuBar* barra);

// Whether character `posicao` (from 1) of the flags allows its entry; a missing character does not.
bool AcessoPermitido(const QString& flags, int posicao);

// The main window: menu, toolbar, wallpaper and status bar with its clock; the logged-in user's fields.
class TFormPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    // Building the window runs FormCreate (formats and connection) unless told not to (tests that bring
    // their own connection).
    explicit TFormPrincipal(QWidget* parent = nullptr, bool executaFormCreate = true);
    ~TFormPrincipal() override;

    // The logged-in user (the session's fields, under the names the other windows know).
    QString& Usuario;
    QString& AcessoUsuario;
    QString& Administrador;
    QString& UltimaPesquisa;

    int ContadorMenu = 1;
    int TentativasConexao = 1;

    bool ConectaBanco();
    // Shows or hides every access-controlled entry below `item` by `flags`, counting from ContadorMenu; a menu left
    // with nothing to choose is disabled, and enabled again once a later walk gives it an entry. Then every
    // toolbar control is shown again and OcultaBotoes runs on the whole bar.
    void AplicaAcesso(QMenuBar* item, const QString& flags);
    // Hides the toolbar button of every hidden entry below `item` whose tag (1 to 11) names one.
    void OcultaBotoes(QMenuBar* item);

    // Shows the window maximised. Its normal geometry is the screen's available area first, so that it fills the
    // screen also where nothing honours the maximised state (an X server without a window manager).
    void MostraMaximizado();

    // True once the program must end (no connection, the login cancelled, or the system asked for the end with a
    // signal); main() returns then.
    bool Encerrado() const;

    QAction* Entrada(const QString& componente) const;   // a menu entry by its component name
    QToolButton* Botao(const QString& componente) const; // a toolbar button by its name
    QToolButton* BotaoDaTag(int tag) const;
    QLabel* Painel(int i) const;                          // the status panels, 0 to 2

public slots:
    void FormCreate();
    void FormShow();
    void tmrHoraTimer();
    void tmrMensagemTimer();

    void ClientesClick();
    void ServicosClick();
    void Servios1Click();
    void PeasAvulsa1Click();
    void mnCadastroFuncionarioClick();
    void mnCadastroFornecedorClick();
    void mnCadastroFormaPagamentoClick();
    void mnSairClick();
    void OsClick();
    void FinalizarOS1Click();
    void FinalizaClick();
    void mnEntradaEstoqueClick();
    void ControledeComprasClick();
    void BaixarCompras1Click();
    void caixaClick();
    void mnDespesaClick();
    void mnCadastroBancoClick();
    void BancoClick();
    void mnExtratoClick();
    void contasClick();
    void mnControleComissaoClick();
    void MovimentaoFinanceira1Click();
    void mnConsultaOSClick();
    void mnConsultaOrcamentoClick();
    void mnConsultaEstoqueClick();
    void mnConsultaEntradaClick();
    void mnConsultaProdutoClick();
    void ConsultadeCompras1Click();
    void mnConsultaClienteClick();
    void mnConsultaCaixaClick();
    void mnConsultaContaClick();
    void mnConsultaComissaoClick();
    void AgendaClick();
    void mnDadosEmpresaClick();
    void mnCadastroUsuarioClick();
    void ControledeAcesso1Click();
    void mnAlteraUsuarioClick();
    void Zerarestoque1Click();
    void ImportarSistemaAntigo1Click();
    void mnSobreClick();
    void btbtnHistoricoClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override; // FormClose: the closing question
    bool event(QEvent* e) override;           // hints go to the first status panel

private:
    void criaMenu();
    void criaBarra();
    void criaStatus();
    void carregaPapelDeParede();
    bool mostraLogin(); // false when the login was cancelled (the program ends)
    void encerra();
    void abre(const QString& janela);
    void abreAdministrador(const QString& janela);
    void mostraBotoes();

    QHash<QString, QAction*> m_entradas;
    QHash<QString, QToolButton*> m_botoes;
    QHash<int, QToolButton*> m_botoesPorTag;
    QWidget* m_barra = nullptr;
    QLabel* m_papelDeParede = nullptr;
    QLabel* m_paineis[3] = {};
    QTimer* m_tmrHora = nullptr;
    QTimer* m_tmrMensagem = nullptr;
    bool m_encerrado = false;
    bool m_mostrado = false;
};

extern TFormPrincipal* FormPrincipal;
