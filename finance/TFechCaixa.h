#pragma once

#include "finance/Caixa.h"
#include "platform/data/RecordSet.h"

#include <QDialog>

class CurrencyEdit;
class DateEdit;
class QPushButton;
class QTableView;
class RecordSetModel;

// "Fechamento de Caixa": the cash rows of a period with the totals received and paid and the balance.
class TFechCaixa : public QDialog
{
    Q_OBJECT
public:
    explicit TFechCaixa(QWidget* parent = nullptr);

    RecordSet clntdtstDados;
    const TotaisCaixa& totais() const { return m_totais; }

public slots:
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();

private:
    void FormCreate();
    bool periodo(QDate& inicio, QDate& fim);
    void mostraTotais();

    TotaisCaixa m_totais;
    DateEdit* DataInicial = nullptr;
    DateEdit* DataFinal = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    RecordSetModel* m_modelo = nullptr;
    CurrencyEdit* credito = nullptr;
    CurrencyEdit* debito = nullptr;
    CurrencyEdit* saldo = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

// The main window's entry "Controle" > "Caixa" > "Fechamento" and the toolbar's "Caixa" (administrators only).
void AbreFechamentoCaixa(QWidget* pai);

// Reads a period from two date boxes: false, with the message shown and the focus on the box, when one is
// blank or no date.
bool LePeriodo(DateEdit* inicial, DateEdit* final, QDate& inicio, QDate& fim);
