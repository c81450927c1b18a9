#pragma once

#include "finance/Contas.h"
#include "core/TCadastroPadrao.h"

class CampoCodigoNome;
class CodeEdit;
class CurrencyEdit;
class DateEdit;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class UpperEdit;

// "Lançamento de Contas a Pagar e Receber": adds, changes or deletes one open bill, a receivable from a
// customer or a payable to a supplier, with its due date, value and payment method.
class TfrmContas : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfrmContas(QWidget* pai = nullptr);

    // "Incluir", "Alterar" or "Excluir" and the bill's CONTROLE; false (the window must not be shown) when the
    // bill is gone or the window could not be prepared, which has been told.
    bool IniciaConta(const QString& modo, const QString& chave) { return ConfiguraOperacao(modo, chave); }
    void CarregaConta() { CarregaDados(); }
    bool GravaConta() { return GravaDados(); }

    void CarregaDados() override;

    QLineEdit* controle;
    UpperEdit* descricao;
    CodeEdit* cmbedtCodigoCliente;
    QLineEdit* edtNomeCliente;
    CodeEdit* cmbedtCodigoFornecedor;
    QLineEdit* edtNomeFornecedor;
    QComboBox* pagamento;
    DateEdit* Data;
    CurrencyEdit* valor;
    QGroupBox* creddebi;
    QRadioButton* rbReceber;
    QRadioButton* rbPagar;

protected:
    void iniciaCampos() override;
    bool prontoParaGravar() override;
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;

private:
    void criaCampos();
    ContaDigitada digitada() const;

    CampoCodigoNome* m_cliente;
    CampoCodigoNome* m_fornecedor;
};
