#pragma once

#include "core/TConsultaPeriodo.h"

class CampoCodigoNome;

// "Consulta de Compras": prints the purchases of a period, of one supplier or of all.
class TfrmConsultaCompra : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TfrmConsultaCompra(QWidget* parent = nullptr);

protected:
    bool ConfereFiltros(const Periodo& p) override;
    void Imprime(const Periodo& p) override;

private:
    CampoCodigoNome* fornecedor = nullptr;
};

// The main window's entry "Consultas" > "Consulta de Compras".
void AbreConsultaCompra(QWidget* pai);
