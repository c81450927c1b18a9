#pragma once

#include "core/TCadastroPadrao.h"

class CurrencyEdit;
class MaskEdit;
class QDateEdit;
class QLineEdit;
class UpperEdit;

// The bank-account window: the account that bank entries find by its number, with the opening balance and
// limit that start its statement.
class TfrmBancos : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfrmBancos(QWidget* pai = nullptr);

    void CarregaDados() override;

    QLineEdit* Codigo;
    UpperEdit* nome;
    UpperEdit* agencia;
    UpperEdit* numero;
    QDateEdit* data; // a picker: its date is always a real one
    CurrencyEdit* Saldo;
    CurrencyEdit* Limite;
    UpperEdit* gerente;
    MaskEdit* telefone;

protected:
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
    void iniciaCampos() override;
};
