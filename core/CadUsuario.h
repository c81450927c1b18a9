#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class RecordSetModel;
class UpperEdit;

// User maintenance: creates, changes and deletes the rows of USUARIOS. The list lives in the data module's
// Auxiliar chain while the window is open.
class TCadastroUsuario : public QDialog
{
    Q_OBJECT
public:
    explicit TCadastroUsuario(QWidget* parent = nullptr);
    ~TCadastroUsuario() override;

    enum class Modo { Novo, Edicao };
    Modo modo() const { return m_modo; }

public slots:
    void FormShow();
    void novoClick();
    void salvaClick();
    void fechaClick();
    void usuariosDblClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaJanela();
    void abreLista();
    void limpaCampos();
    bool salva();
    void excluiSelecionado();
    bool senhaEmUso(const QString& senha) const;
    int linhaEditada() const;
    int quantosAdministradores() const;

    UpperEdit* m_nome;
    UpperEdit* m_senha;
    UpperEdit* m_confsenha;
    QCheckBox* m_admin;
    QPushButton* m_novo;
    QPushButton* m_salva;
    QPushButton* m_fecha;
    QTableView* m_usuarios;
    QLabel* m_dica;
    RecordSetModel* m_modelo;

    Modo m_modo = Modo::Novo;
    // The edited row as it was read (or last stored), by which it is found again in the list.
    QString m_usuarioEditado;
    QString m_senhaEditada;
};

extern TCadastroUsuario* CadastroUsuario;

// Opens the user maintenance over `pai`, modal, and destroys it when it closes.
void AbreCadastroUsuario(QWidget* pai);
