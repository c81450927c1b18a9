#pragma once

#include "masterdata/CadastroPadrao.h"

class CurrencyEdit;
class QLineEdit;
class UpperEdit;

// The payment-method window: a description, and the number of instalments with their factor (0 instalments
// is payment in cash). Documents find a method by its description, so the database refuses a second method
// with the same one.
class TFormPagamento : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFormPagamento(QWidget* pai = nullptr);

    void CarregaDados() override;

    QLineEdit* edtCodigo;
    UpperEdit* edtDescricao;
    CurrencyEdit* crrncedtJuro;
    CurrencyEdit* crrncedtParcela;

protected:
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
    void showEvent(QShowEvent* evento) override;
};
