#include "platform/widgets/CodeEdit.h"

#include <QStyle>
#include <QToolButton>

CodeEdit::CodeEdit(QWidget* parent) : UpperEdit(parent), m_botao(new QToolButton(this))
{
    m_botao->setText(QStringLiteral("..."));
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setCursor(Qt::ArrowCursor);
    connect(m_botao, &QToolButton::clicked, this, &CodeEdit::botaoClicado);
}

void CodeEdit::resizeEvent(QResizeEvent* evento)
{
    UpperEdit::resizeEvent(evento);
    const int moldura = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int altura = height() - 2 * moldura;
    const int largura = qMax(altura, 18);
    m_botao->setGeometry(width() - moldura - largura, moldura, largura, altura);
    setTextMargins(0, 0, largura, 0);
}
