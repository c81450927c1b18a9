#pragma once

#include "core/TConsultaPeriodo.h"
#include "finance/ContaCorrente.h"

class QLineEdit;
class QPushButton;

// "Extrato de Conta Corrente": the entries of one account in a period with the previous balance, the
// account's limit and initial balance, the running balance and the totals.
class TExtrato : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TExtrato(QWidget* parent = nullptr);

    // The account's code and bank name; the entry window fills them before showing the statement.
    QLineEdit* conta = nullptr;
    QLineEdit* nome = nullptr;

    // The amounts of the last statement built.
    const TotaisExtrato& totais() const { return m_totais; }
    bool construido() const { return m_construido; }

public slots:
    void bancoClick();
    void imprimeClick();

protected:
    bool ConfereFiltros(const Periodo& p) override;
    void DefineListagem(RecordSet& rs, const Periodo& p) override;
    void ZeraTotais() override;
    void Totaliza(RecordSet& rs) override;

private:
    QPushButton* banco = nullptr;
    Periodo m_periodo;
    TotaisExtrato m_totais;
    bool m_construido = false;
    bool m_semCabecalho = false;
};

// The main window's entry "Controle" > "Bancos" > "Extratos" (administrators only).
void AbreExtratoBancario(QWidget* pai);
