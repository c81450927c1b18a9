#pragma once

#include "platform/widgets/MaskEdit.h"

#include <QDate>

class QCalendarWidget;
class QToolButton;

// A date typed as dd/MM/yyyy in a mask. Left blank it holds the empty date mask ("  /  /    ", which trimmed
// is "/  /") and date() is an invalid QDate; a two-digit year is read in the 50-year window of LeData.
// A typed text that is no date (31/02/2025) also gives an invalid date: dataValida() tells the two apart.
// Optionally a calendar button at its right picks the date.
class DateEdit : public MaskEdit
{
    Q_OBJECT
public:
    static const QString Mascara;

    explicit DateEdit(QWidget* parent = nullptr);

    QDate date() const;
    // An invalid date blanks the box.
    void setDate(const QDate& valor);

    bool emBranco() const;
    // Blank or a real date.
    bool dataValida() const;

    void setBotaoCalendario(bool sim);
    QToolButton* botaoCalendario() const { return m_botao; }
    QCalendarWidget* calendario() const { return m_calendario; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void abreCalendario();

    QToolButton* m_botao = nullptr;
    QCalendarWidget* m_calendario = nullptr;
};
