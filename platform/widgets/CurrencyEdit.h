#pragma once

#include "platform/Currency.h"

#include <QLineEdit>

// A right-aligned money or quantity box on Currency. While it has the focus it shows the plain number with a
// decimal comma ("1234,56") and takes typing with a comma (a dot as the numeric keypad gives it is read as
// LeNumero reads it); otherwise it shows the value in its display pattern ("#,0.00" by default, or the
// pattern for the number of decimals, or one the window gives), or as money ("R$1.234,56") when asked.
// A value typed is rounded to the box's decimals, ties to even; a value the program sets keeps its four
// decimals. Text that is not a number brings back the value the box had. What is typed or pasted keeps to the
// text boxes' rule first (see TextoLatin1.h).
class CurrencyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    Currency value() const;
    void setValue(Currency valor);

    // Decimals typed and, unless a pattern was given, shown (0 to 4; 2 by default).
    void setCasasDecimais(int casas);
    int casasDecimais() const { return m_casas; }
    // The display pattern when the box has no focus, in FormataNumero's notation; empty: from the decimals.
    void setFormatoExibicao(const QString& formato);
    QString formatoExibicao() const;
    // Shows the value as money, "R$1.234,56" and "(R$ 1.234,56)".
    void setMostraSimbolo(bool sim);

signals:
    // The user changed the value (on leaving the box or on Enter).
    void valorAlterado(Currency valor);

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    std::optional<Currency> digitado() const;
    void confirma();
    void mostra();
    QString textoDeEdicao() const;

    Currency m_valor;
    int m_casas = 2;
    QString m_formato;
    bool m_simbolo = false;
    bool m_editando = false;
};
