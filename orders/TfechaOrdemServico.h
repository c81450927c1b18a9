#pragma once

#include "orders/FechamentoOrdemServico.h"

#include <QDialog>

#include <optional>

class CurrencyEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Controle de fechamento de O.S.": closes service orders one after another, in cash or through an instalment
// plan, and prints each.
class TfechaOrdemServico : public QDialog
{
    Q_OBJECT
public:
    explicit TfechaOrdemServico(QWidget* parent = nullptr);

    Currency SomaParcelas;           // the saved plan's sum (instalment closings), else 0
    QPlainTextEdit* Memo1 = nullptr; // hidden: the plan text of the last closing

public slots:
    void FormShow();
    void pesquisaClick();
    void numeroosExit();
    void FinalizaClick();
    void FechaClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criaControles();
    void limpa();
    bool finaliza(); // stores the closing (no printout); false when nothing was stored

    std::optional<OrdemParaFechar> m_ordem;

    QLineEdit* numeroos = nullptr;
    QLineEdit* nomecliente = nullptr;
    QLineEdit* placaveiculo = nullptr;
    CurrencyEdit* valortotal = nullptr;
    CurrencyEdit* desconto = nullptr;
    QComboBox* formapagamento = nullptr;
    QPushButton* pesquisa = nullptr;
    QPushButton* Finaliza = nullptr;
    QPushButton* Fecha = nullptr;
};

// The main window's entry "Finalizar O. S." (every user).
void AbreFinalizarOS(QWidget* pai);
