#pragma once

#include "core/TConsultaPeriodo.h"
#include "finance/MovimentacaoFinanceira.h"

#include <optional>

class CurrencyEdit;
class QCheckBox;
class QPushButton;

// "Movimentação Financeira": builds the period's lines from its service orders beside the lines the office
// keeps, shows them for editing with the credit, debit and balance totals, and prints them.
class TfrmMovimentacaoFinanceira : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TfrmMovimentacaoFinanceira(QWidget* parent = nullptr);
    ~TfrmMovimentacaoFinanceira() override;

public slots:
    void btbtnExibirClick();
    void btbtnImprimePeriodoClick();
    void btbtnImprimirClick();
    void btbtnExcluirClick();
    void btbtnCancelarClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaRodape();
    void mostraLinhas(bool sim);
    void mostraTotais();
    // A line edited in the grid is stored at once; the totals follow and the cursor goes to the first line of
    // that description, in its value.
    void clntdtstDadosAfterPost();
    void dbgrdDadosKeyDown();

    QCheckBox* finalizada = nullptr;
    QPushButton* imprimir = nullptr;
    QPushButton* excluir = nullptr;
    QPushButton* cancelar = nullptr;
    CurrencyEdit* credito = nullptr;
    CurrencyEdit* debito = nullptr;
    CurrencyEdit* saldo = nullptr;
    std::optional<Periodo> m_periodo; // the period shown
    TotaisMovimento m_totais;
    bool m_mostrada = false;
};

// The main window's entry "Controle" > "Movimentação Financeira".
void AbreMovimentacaoFinanceira(QWidget* pai);
