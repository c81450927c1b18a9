#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QLineEdit;
class QWidget;

// Enter (or Return) in a data-entry window moves the focus to the next control, as Tab does. Memos
// (QPlainTextEdit, QTextEdit) keep Enter for a new line, lists and grids keep theirs, and a push or tool
// button that has the focus is clicked. Installed once, after the window has built its widgets; a widget
// whose Enter the window handles itself is left out with ignora(), or gets a filter of its own installed
// later (the latest filter runs first).
class EnterMoveFocus : public QObject
{
    Q_OBJECT
public:
    static EnterMoveFocus* instala(QWidget* janela);
    void ignora(QWidget* widget);
    // Enter moving on passes over this control, which Tab and a click still reach: a button that acts (an
    // Enter that lands on it would press it with the next one) or a memo, which would keep every later Enter.
    void pula(QWidget* widget);
    // Enter in this box while it is empty goes on to `destino` (when it can take the focus): the first box of a
    // group left empty is how the user passes the group over whole.
    void saltaSeVazio(QLineEdit* caixa, QWidget* destino);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit EnterMoveFocus(QWidget* janela);

    void segue(QWidget* atual);

    QSet<QObject*> m_ignorados;
    QSet<QWidget*> m_pulados;
    QHash<QObject*, QPointer<QWidget>> m_saltos; // an empty box's next control
};
