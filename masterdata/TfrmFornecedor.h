/*
 * Gives the supplier record its window through the overrides of TCadastroPadrao, with iniciaCampos
 * among them, which the customer window does not override.
 */
#pragma once

#include "core/TCadastroPadrao.h"

class CurrencyEdit;
class DateEdit;
class MaskEdit;
class QComboBox;
class QLineEdit;
class UpperEdit;

// The supplier window: a supplier's address, contacts and the commission it grants on purchases.
class TfrmFornecedor : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfrmFornecedor(QWidget* pai = nullptr);

    void CarregaDados() override;

    QLineEdit* Codigo;
    UpperEdit* Nome;
    DateEdit* Data;
    UpperEdit* Endereco;
    UpperEdit* Bairro;
    UpperEdit* Cidade;
    MaskEdit* Cep;
    QComboBox* Estado;
    MaskEdit* Tel1;
    MaskEdit* Fax;
    // A plain line edit, where the customer window has a MaskEdit for its Cnpj, so the type of
    // this box brings no mask.
    QLineEdit* Cnpj;
    QLineEdit* Inscricao;
    UpperEdit* contato;
    QLineEdit* email;
    CurrencyEdit* crrncedtComissao;

protected:
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
    void iniciaCampos() override;
};
