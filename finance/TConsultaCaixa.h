#pragma once

#include <QDialog>

class DateEdit;
class QPushButton;

// "Consulta de Caixa": asks for a period and prints the cash book of it.
class TConsultaCaixa : public QDialog
{
    Q_OBJECT
public:
    explicit TConsultaCaixa(QWidget* parent = nullptr);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    DateEdit* dataini = nullptr;
    DateEdit* datafim = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

// The main window's entry "Consultas" > "Caixa" (administrators only).
void AbreConsultaCaixa(QWidget* pai);
