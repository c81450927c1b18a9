#pragma once

#include "core/TConsultaPeriodo.h"
#include "finance/Caixa.h"

#include <optional>

class CurrencyEdit;
class QPushButton;

// "CONSULTA:Controle de Contas a Pagar e Receber": every open bill with what is to be received and paid, and
// the commands that add, change, delete and settle a bill. After each command the list is read again and
// comes back to the bill that was current.
class TConsContPagRec : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TConsContPagRec(QWidget* parent = nullptr);

    // Reads every bill again, sums the credits and debits and returns to the bill that was current (the
    // first bill when that one is gone).
    void AtualizaContas();

    const TotaisCaixa& totais() const { return m_totais; }

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* btbtnExcluir;

public slots:
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void btbtnExcluirClick();

protected:
    void DefineListagem(RecordSet& rs, const Periodo& p) override;
    void ZeraTotais() override;
    void Totaliza(RecordSet& rs) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Opens the bill window in the mode; daLinha: on the current bill, so nothing opens on an empty list.
    void abreConta(const QString& modo, bool daLinha);
    // False when the list must close (the data module's FechaAposErro after a refused cash row).
    bool baixaContaAtual();
    void mostraTotais();

    TotaisCaixa m_totais;
    std::optional<int> m_voltaPara;
    bool m_mostrada = false;
    CurrencyEdit* credito = nullptr;
    CurrencyEdit* debito = nullptr;
};

// The main window's entry "Controle" > "Contas" and the toolbar's "Contas" (administrators only).
void AbreControleContas(QWidget* pai);
