#pragma once

#include <QDialog>

class CurrencyEdit;
class DateEdit;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class UpperEdit;

// "Laçamento de Despesas": one cash row typed by the user, credit or debit; stays open for the next.
class TContDespesas : public QDialog
{
    Q_OBJECT
public:
    explicit TContDespesas(QWidget* parent = nullptr);

public slots:
    void FormShow();
    void salvarClick();
    void fecharClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void criaControles();
    void preparaProxima();

    UpperEdit* descricao = nullptr;
    DateEdit* data = nullptr;
    CurrencyEdit* valor = nullptr;
    QComboBox* pagamento = nullptr;
    QGroupBox* creddebi = nullptr;
    QRadioButton* credito = nullptr;
    QRadioButton* debito = nullptr;
    QPushButton* salvar = nullptr;
    QPushButton* fechar = nullptr;
};

// The main window's entry "Despesas" (administrators only).
void AbreDespesas(QWidget* pai);
