#pragma once

#include "platform/widgets/UpperEdit.h"

class QToolButton;

// The code box of the data-entry windows: an upper-case edit with a small button at its right. The button, and
// F3 in the box, only emit botaoClicado() (the window opens its lookup); the button takes no focus, so clicking
// it does not count as leaving the box (the window looks the code up when the box is left). The typing limit,
// as in UpperEdit, never cuts a code the program sets.
class CodeEdit : public UpperEdit
{
    Q_OBJECT
public:
    explicit CodeEdit(QWidget* parent = nullptr);

    QToolButton* botao() const { return m_botao; }

signals:
    void botaoClicado();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QToolButton* m_botao;
};
