#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class DateEdit;
class QPushButton;

// "Data de Pagamento": asks for the day a bill was paid. The box starts on today; left blank it cancels.
class TVencimento : public QDialog
{
    Q_OBJECT
public:
    explicit TVencimento(QWidget* parent = nullptr);

    // Shows the prompt over dono and gives the day typed, or nothing when the box was left blank or holds no
    // real date (31/02/2025): a settlement must never fall on a day nobody meant.
    static std::optional<QDate> Pergunta(QWidget* dono);

    DateEdit* data;
    QPushButton* BitBtn1;

public slots:
    void FormCreate();
    void BitBtn1Click();
};
