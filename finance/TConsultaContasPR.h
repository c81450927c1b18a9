#pragma once

#include "core/TConsultaPeriodo.h"

class CampoCodigoNome;
class QCheckBox;
class QPushButton;
class QTabWidget;

// "Consulta de Contas a Pagar e Receber": asks for a period and prints the receivables (of one customer or
// all, grouped by customer when asked) or the payables (of one supplier or all) due in it.
class TConsultaContasPR : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TConsultaContasPR(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QCheckBox* chckbxAgrupaCliente;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

public slots:
    void BitBtn2Click();
    void BitBtn3Click();

private:
    QWidget* paginaReceber();
    QWidget* paginaPagar();

    CampoCodigoNome* m_cliente = nullptr;
    CampoCodigoNome* m_fornecedor = nullptr;
};

// The main window's entry "Consultas" > "Contas" (administrators only).
void AbreConsultaContas(QWidget* pai);
