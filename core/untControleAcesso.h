#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QWidget;
class RecordSetModel;

// The access-control window: the access-controlled entries of the main menu for one user, each allowed or
// forbidden, written back as that user's ACESSO text. The entries come from the same walk as the login's,
// so row i is the entry of character i.
class TfrmControleAcesso : public QDialog
{
    Q_OBJECT
public:
    TfrmControleAcesso(QMenuBar* menu, QWidget* parent = nullptr);
    ~TfrmControleAcesso() override;

    // Appends one row per access-controlled entry below the menu.
    void CarregaModulos(QMenuBar* item);

public slots:
    void FormShow();
    void btbtnExibirAcessoClick();
    void btbtnGravarClick();
    void btbtnCancelarClick();
    void btbtnFecharClick();
    void dbgrdDadosCellClick(const QModelIndex& celula);
    void MarcarTodos1Click();
    void DesmarcarTodos1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaJanela();
    void alterna(int linha);
    void marcaTodos(const QString& valor);
    void cancela();

    QMenuBar* m_menu;
    QWidget* m_topo;
    QComboBox* m_cmbbxUsuario;
    QPushButton* m_btbtnExibirAcesso;
    QTableView* m_dbgrdDados;
    QMenu* m_popup;
    QPushButton* m_btbtnGravar;
    QPushButton* m_btbtnFechar;
    QPushButton* m_btbtnCancelar;
    RecordSetModel* m_modelo;

    // The chosen user, found again by the stored password value when saving.
    QString m_senha;
    QString m_acesso;
};

extern TfrmControleAcesso* frmControleAcesso;

// Opens the access-control window over the main window `pai` (whose menu bar it lists), modal, and destroys
// it when it closes.
void AbreControleAcesso(QWidget* pai);
