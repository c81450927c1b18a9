/*
 * Turns a click on the edge button and a plain F3 into the same signal, and places the button
 * again at each resize.
 */
#include "platform/widgets/CodeEdit.h"

#include "platform/widgets/BotaoNaBorda.h"

#include <QKeyEvent>
#include <QToolButton>

CodeEdit::CodeEdit(QWidget* parent) : UpperEdit(parent), m_botao(criaBotaoNaBorda(this, "..."))
{
    connect(m_botao, &QToolButton::clicked, this, &CodeEdit::botaoClicado);
}

void CodeEdit::resizeEvent(QResizeEvent* evento)
{
    UpperEdit::resizeEvent(evento);
    posicionaBotaoNaBorda(this, m_botao);
}

void CodeEdit::keyPressEvent(QKeyEvent* evento)
{
    // F3 with Shift, Ctrl or Alt is left to the base class.
    if (evento->key() == Qt::Key_F3 && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        emit botaoClicado();
        return;
    }
    UpperEdit::keyPressEvent(evento);
}
