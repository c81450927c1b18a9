#pragma once

#include "core/TCadastroPadrao.h"

class CurrencyEdit;

// The payment-method window: a description, and the number of instalments with their factor (0 instalments
// is payment in cash). Documents find a method by its description, so the database refuses a second method
// with the same one.
class TFormPagamento : public TCadastroDescricao
{
    Q_OBJECT
public:
    explicit TFormPagamento(QWidget* pai = nullptr);

    void CarregaDados() override;

    CurrencyEdit* crrncedtJuro;
    CurrencyEdit* crrncedtParcela;

protected:
    void GravaCampos(RecordSet& rs) override;
};
