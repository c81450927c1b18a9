#pragma once

#include "core/Formulario.h"
#include "platform/data/RecordSet.h"

#include <QDialog>
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The master-data edit window: ConfiguraOperacao loads the row into the data module's chain Principal and sets
// the operation, which is the confirm button's caption; the confirm button inserts, changes or deletes; the
// save step applies the change and leaves the window open or closes it by the data module's FechaAposErro.
// A window of the pattern holds only its fields (CarregaDados, GravaCampos) and rules.
class TCadastroPadrao : public QDialog
{
    Q_OBJECT
public:
    // titulo: the window's own title; tabela: the table whose row it edits and chave its key column (program
    // constants).
    TCadastroPadrao(QWidget* pai, const QString& titulo, const QString& tabela,
                    const QString& chave = QStringLiteral("CODIGO"));

    // "Incluir", "Alterar" or "Excluir" and the row's key as text; false (the window must not be shown) when
    // the row is gone or could not be loaded, or, without a word, when no key was given.
    bool ConfiguraOperacao(const QString& operacao, const QString& codigo);
    // Copies the controls into the current row, posts and applies it; true when nothing was refused.
    bool GravaDados();
    // Copies the current row of Principal into the controls.
    virtual void CarregaDados() = 0;

    QString operacao() const;

    QPushButton* btbtnIncluir;
    QPushButton* btnFechar;

protected:
    static RecordSet& registro();
    // Writes every control into its column of the current row. An exception (a date that is no date) cancels
    // the pending insert or change and reaches the handler's message box; the window stays as it is.
    virtual void GravaCampos(RecordSet& rs) = 0;
    // The field without which a row is not saved, and the read-only code box.
    virtual QLineEdit* campoPrincipal() const = 0;
    virtual QLineEdit* campoCodigo() const = 0;
    // Runs first in ConfiguraOperacao, before the row is loaded (a window's date box gets today's date here).
    virtual void iniciaCampos() {}
    // Whether "Incluir" or "Alterar" may save: by default the main field must not be empty (else the focus goes
    // there, without a message). A window that requires more says so here.
    virtual bool prontoParaGravar();
    // After a successful "Incluir" or "Alterar" (the code box already shows the row's key), before closing.
    virtual void aposGravar() {}
    // Every edit window opens with the focus in its main field.
    void showEvent(QShowEvent* evento) override;

    // The window's fields above, the confirm and close buttons below.
    QVBoxLayout* corpo() const { return m_corpo; }
    QHBoxLayout* botoes() const { return m_botoes; }

    void btbtnIncluirClick();

private:
    QString m_titulo;
    QString m_tabela;
    QString m_chave;
    QVBoxLayout* m_corpo;
    QHBoxLayout* m_botoes;
};

// A window of the pattern over a table of a code and a description (services, loose parts, payment methods):
// the read-only code box, the description box that gets the focus and must not be empty, and their columns.
class TCadastroDescricao : public TCadastroPadrao
{
    Q_OBJECT
public:
    void CarregaDados() override;

    QLineEdit* edtCodigo;
    UpperEdit* edtDescricao;

protected:
    using TCadastroPadrao::TCadastroPadrao;

    // Creates both boxes on p, in tab order; the window places them on its grid.
    void criaCodigoDescricao(QWidget* p);
    // The whole body of a window that has no other field: both boxes on one grid, Enter moving between them.
    // limiteDescricao, when given, is what may be typed into the description (0: no limit, the text is cut to
    // the column when it is stored).
    void montaCodigoDescricao(int limiteDescricao = 0);
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
};
