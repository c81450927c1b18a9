#pragma once

#include "core/TConsultaPeriodo.h"

class QComboBox;
class QRadioButton;

// "Consulta de Estoque de Produtos": prints the stock of one product, chosen by its description, or of every
// product of a kind (all, at or below the minimum, above it).
class TConsultaEstoque : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TConsultaEstoque(QWidget* parent = nullptr);

public slots:
    void ConfirmaProdutoClick();
    void ConfirmaTodosClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void criaPorProduto();
    void criaTodos();
    void FormShow();

    QComboBox* produto = nullptr;
    QRadioButton* tudo = nullptr;
    QRadioButton* negativo = nullptr;
    QRadioButton* positivo = nullptr;
};

// The main window's entry "Consultas" > "Estoque de Produtos".
void AbreConsultaEstoque(QWidget* pai);
