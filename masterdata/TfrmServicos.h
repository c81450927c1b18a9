#pragma once

#include "core/TCadastroPadrao.h"

class CurrencyEdit;
class DateEdit;
class QLineEdit;
class QPlainTextEdit;
class UpperEdit;

// The product window: a product kept in stock, with its price, margin, minimum stock, storage data and a bar
// code checked when its box is left.
class TfrmServicos : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfrmServicos(QWidget* pai = nullptr);

    void CarregaDados() override;
    // The bar-code check run when the focus leaves "Cód. Barra"; false when it showed a message.
    bool edtCodBarraExit();

    QLineEdit* Codigo;
    DateEdit* data;
    UpperEdit* descricao;
    UpperEdit* edtEndereco;
    UpperEdit* edtSerie;
    UpperEdit* edtCodBarra;
    CurrencyEdit* preco;
    CurrencyEdit* MargemLucro;
    CurrencyEdit* estoqueminimo;
    CurrencyEdit* estoque;
    QPlainTextEdit* mmObservacao;

protected:
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
    void iniciaCampos() override;
    bool prontoParaGravar() override;

private:
    void edtCodBarraSaiu();
    // The focus has left "Cód. Barra" and the check has not run yet.
    bool m_verificacaoPendente = false;
};
