#pragma once

#include "core/TConsultaPeriodo.h"

class CampoCodigoNome;
class QRadioButton;

// "Consulta de comissões": prints the commissions of a period, of one employee or of all, all of them, the
// unpaid or the paid ones.
class Tconsultacomissao : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit Tconsultacomissao(QWidget* parent = nullptr);

    CampoCodigoNome* codigoFuncionario() const { return m_funcionario; }

protected:
    void Imprime(const Periodo& p) override;

private:
    void criaFuncionario();
    void criaOpcoes();
    int tipo() const;

    CampoCodigoNome* m_funcionario = nullptr;
    QRadioButton* todas = nullptr;
    QRadioButton* aPagar = nullptr;
    QRadioButton* pagas = nullptr;
};

// The main window's entry "Consultas" > "Comissão de Funcionário" (administrators only).
void AbreConsultaComissao(QWidget* pai);
