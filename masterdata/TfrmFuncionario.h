#pragma once

#include "core/TCadastroPadrao.h"

class CurrencyEdit;
class DateEdit;
class MaskEdit;
class QCheckBox;
class QLineEdit;
class UpperEdit;

// The employee window: an employee's contacts, admission date and commission on service items.
class TfrmFuncionario : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfrmFuncionario(QWidget* pai = nullptr);

    void CarregaDados() override;

    QLineEdit* Codigo;
    UpperEdit* nome;
    UpperEdit* endereco;
    UpperEdit* bairro;
    MaskEdit* telefone;
    MaskEdit* telefone1;
    MaskEdit* celular;
    UpperEdit* email;
    DateEdit* admissao;
    UpperEdit* funcao;
    QCheckBox* comserv;
    CurrencyEdit* comissao;

protected:
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
    void iniciaCampos() override;
    // An employee is saved only with both a name and an admission date.
    bool prontoParaGravar() override;
};
