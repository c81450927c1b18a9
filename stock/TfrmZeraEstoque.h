#pragma once

#include <QDialog>

class Conexao;
class QRadioButton;

// Which products' stock goes to zero: those below zero, those above it, or every one.
enum class ZeragemEstoque { Negativo, Positivo, Todos };

// One statement, so that a run is applied whole or not at all.
void ZeraEstoque(Conexao& c, ZeragemEstoque opcao);

// "Zerar Estoque": sets the stock of the chosen products to zero, after a confirmation. The main window
// opens it only for a supervisor.
class TfrmZeraEstoque : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmZeraEstoque(QWidget* parent = nullptr);

public slots:
    void btnExecutarClick();

private:
    QRadioButton* negativo = nullptr;
    QRadioButton* positivo = nullptr;
    QRadioButton* todos = nullptr;
};

void AbreZeraEstoque(QWidget* pai);
