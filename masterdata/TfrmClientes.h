/*
 * Gives the customer record its window by overriding the steps of TCadastroPadrao: CarregaDados
 * for loading, GravaCampos for storing and aposGravar for what follows a save. The input boxes are
 * public, so code outside the class can reach them.
 */
#pragma once

#include "core/TCadastroPadrao.h"

class DateEdit;
class MaskEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class UpperEdit;

// The customer window: two pages of a customer's data; after a save it offers the customer's vehicles.
class TfrmClientes : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfrmClientes(QWidget* pai = nullptr);

    void CarregaDados() override;

    // These pointers have no initial value here, so the constructor has to set each one before
    // anything reads it.
    QTabWidget* pgcDados;
    QLineEdit* Codigo;
    UpperEdit* Nome;
    QComboBox* Pessoa;
    UpperEdit* Razao;
    DateEdit* Data;
    MaskEdit* mskedtDataNascimento;
    MaskEdit* Cnpj;
    QLineEdit* Inscricao;
    MaskEdit* Cpf;
    UpperEdit* Identidade;
    UpperEdit* Endereco;
    UpperEdit* Bairro;
    UpperEdit* Cidade;
    MaskEdit* Cep;
    QComboBox* Estado;
    QLineEdit* email;
    QLineEdit* mskedtTelefone1;
    QLineEdit* mskedtTelefone2;
    QLineEdit* mskedtTelefone3;
    QLineEdit* mskedtTelefone4;
    QLineEdit* Celular;
    QLineEdit* Fax;
    UpperEdit* edtConjuge;
    UpperEdit* edtDocumento;

protected:
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
    void aposGravar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QWidget* criaPaginaPrincipal();
    QWidget* criaPaginaComplementar();
    void PessoaExit();
    // Takes the box as an argument, so one routine can serve both Cnpj and Cpf, which are
    // MaskEdit.
    void verificaDocumento(MaskEdit* campo);

    // Kept as members so that they can still be reached after the pages are built.
    QLabel* lblCpf;
    QLabel* lblIdentidade;
    QLabel* lblCnpj;
    QLabel* lblInscricao;
};
