#pragma once

#include "core/TConsultaPeriodo.h"

class CampoCodigoNome;

// "Consulta de Clientes em Débito": asks for a period and, optionally, one customer, and prints the bills due
// in it.
class TConsultaDebitos : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TConsultaDebitos(QWidget* parent = nullptr);

protected:
    void Imprime(const Periodo& p) override;

private:
    CampoCodigoNome* m_cliente;
};

// The main window's entry "Consultas" > "Clientes em Débito" (every user).
void AbreConsultaDebitos(QWidget* pai);
