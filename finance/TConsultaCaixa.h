#pragma once

#include "core/TConsultaPeriodo.h"

// "Consulta de Caixa": asks for a period and prints the cash book of it.
class TConsultaCaixa : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TConsultaCaixa(QWidget* parent = nullptr);

protected:
    void Imprime(const Periodo& p) override;
};

// The main window's entry "Consultas" > "Caixa" (administrators only).
void AbreConsultaCaixa(QWidget* pai);
