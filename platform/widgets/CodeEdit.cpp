#include "platform/widgets/CodeEdit.h"

#include "platform/widgets/BotaoNaBorda.h"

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
