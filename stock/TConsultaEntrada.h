#pragma once

#include "core/TConsultaPeriodo.h"

// "Consulta de Entrada de Estoque": asks for a period and prints the stock entries of it.
class TConsultaEntrada : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TConsultaEntrada(QWidget* parent = nullptr);

protected:
    void Imprime(const Periodo& p) override;
};

// The main window's entry "Consultas" > "Entradas de Estoque".
void AbreConsultaEntrada(QWidget* pai);
