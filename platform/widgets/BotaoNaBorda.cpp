/*
 * Makes a small button as a child of a line edit and lays it out inside the right frame, widening
 * the text margin so that the text does not run beneath it.
 */
#include "platform/widgets/BotaoNaBorda.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

QToolButton* criaBotaoNaBorda(QLineEdit* edit, const char* texto)
{
    auto* botao = new QToolButton(edit);
    botao->setText(QString::fromUtf8(texto));
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setCursor(Qt::ArrowCursor);
    return botao;
}

void posicionaBotaoNaBorda(QLineEdit* edit, QToolButton* botao)
{
    // isHidden() rather than !isVisible(): a button whose window is not shown yet must still get
    // its place.
    if (!botao || botao->isHidden()) {
        edit->setTextMargins(0, 0, 0, 0);
        return;
    }
    const int moldura = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int altura = edit->height() - 2 * moldura;
    // An edit 24 high with a frame of 2 gets a button of 20 by 20; the width does not go below 18.
    const int largura = qMax(altura, 18);
    botao->setGeometry(edit->width() - moldura - largura, moldura, largura, altura);
    edit->setTextMargins(0, 0, largura, 0);
}
