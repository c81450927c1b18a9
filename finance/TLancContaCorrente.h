#pragma once

#include "finance/ContaCorrente.h"

#include <QDialog>

class CurrencyEdit;
class DateEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class UpperEdit;

// "Lançamento em Conta Corrente": the entries of one bank account on one day, typed into a list and stored
// together with their cash mirrors by "Gravar Lançamentos".
class TLancContaCorrente : public QDialog
{
    Q_OBJECT
public:
    explicit TLancContaCorrente(QWidget* parent = nullptr);

    LancamentosDoDia& lancamentos() { return m_lancamentos; }

public slots:
    void localizaClick();
    void btbtnExibirClick();
    void salvarClick();
    void btbtnCancelaClick();
    void DBGrid1DblClick();
    void btbtnGravarClick();
    void btbtnExtratoClick();
    void btbtnFechaClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaControles();
    void criaGrade();
    void creddebiKeyDown();
    void DBGrid1KeyDown();
    std::optional<int> codigoConta() const;

    LancamentosDoDia m_lancamentos;
    QLineEdit* conta = nullptr;
    QLineEdit* nomebanco = nullptr;
    DateEdit* data = nullptr;
    UpperEdit* descricao = nullptr;
    CurrencyEdit* valor = nullptr;
    UpperEdit* creddebi = nullptr;
    QCheckBox* Caixa = nullptr;
    QPushButton* localiza = nullptr;
    QPushButton* btbtnExibir = nullptr;
    QPushButton* salvar = nullptr;
    QPushButton* btbtnCancela = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btbtnGravar = nullptr;
    QPushButton* btbtnExtrato = nullptr;
    QPushButton* btbtnFecha = nullptr;
};

// The main window's entry "Controle" > "Bancos" > "Lançamentos" (administrators only).
void AbreLancamentosBancarios(QWidget* pai);
