#pragma once

#include "core/TConsultaPeriodo.h"
#include "finance/Comissoes.h"

class CurrencyEdit;
class QComboBox;
class QPushButton;

// "Fechamento de comissão dos funcionários": one employee's commissions of a period, the choice of those to
// pay, their payment with one cash debit, and the receipt.
class TControleComissao : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TControleComissao(QWidget* parent = nullptr);

    FechamentoComissao& fechamento() { return m_fechamento; }

public slots:
    void FormShow();
    void filtrarClick() { ListarClick(); }
    void DBGrid1DblClick();
    void BitBtn4Click();
    void imprimirClick();

protected:
    bool ConfereFiltros(const Periodo& p) override;
    void DefineListagem(RecordSet& rs, const Periodo& p) override;
    void ZeraTotais() override;
    void Totaliza(RecordSet& rs) override;
    void showEvent(QShowEvent* evento) override;

private:
    void criaFuncionario();
    void criaPagamento();
    void mostraTotais();

    FechamentoComissao m_fechamento;
    std::optional<int> m_codigo; // the employee the box names, found before each listing
    QComboBox* funcionario = nullptr;
    QComboBox* pagamento = nullptr;
    QPushButton* filtrar = nullptr;
    QPushButton* baixar = nullptr;
    QPushButton* imprimir = nullptr;
    CurrencyEdit* valor = nullptr;
    CurrencyEdit* comissao = nullptr;
    CurrencyEdit* crrncedtPagar = nullptr;
};

// The main window's entry "Controle" > "Comissão" (administrators only).
void AbreControleComissao(QWidget* pai);
