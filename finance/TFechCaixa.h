#pragma once

#include "core/TConsultaPeriodo.h"
#include "finance/Caixa.h"

class CurrencyEdit;

// "Fechamento de Caixa": the cash rows of a period with the totals received and paid and the balance.
class TFechCaixa : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TFechCaixa(QWidget* parent = nullptr);

    const TotaisCaixa& totais() const { return m_totais; }

protected:
    void DefineListagem(RecordSet& rs, const Periodo& p) override;
    void ZeraTotais() override;
    void Totaliza(RecordSet& rs) override;
    void Imprime(const Periodo& p) override;

private:
    void mostraTotais();

    TotaisCaixa m_totais;
    CurrencyEdit* credito = nullptr;
    CurrencyEdit* debito = nullptr;
    CurrencyEdit* saldo = nullptr;
};

// The main window's entry "Controle" > "Caixa" > "Fechamento" and the toolbar's "Caixa" (administrators only).
void AbreFechamentoCaixa(QWidget* pai);
