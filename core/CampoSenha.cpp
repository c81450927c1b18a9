/*
 * Masks a typed password and keeps it in capitals, and makes the repeating timer that blanks a
 * message line.
 */
#include "core/CampoSenha.h"

#include "core/LoginUsuario.h"

#include <QLabel>
#include <QTimer>

CampoSenha::CampoSenha(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    setMaxLength(TamanhoMaximoSenha);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData |
                        Qt::ImhUppercaseOnly);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas == t)
            return;
        // setText moves the cursor to the end, so the position is taken first. Capitals may be
        // longer than what was typed ("ß" becomes "SS"), hence the cut and the qMin. setText does
        // not emit textEdited, so this handler is not entered again.
        const int cursor = cursorPosition();
        setText(maiusculas.left(TamanhoMaximoSenha));
        setCursorPosition(qMin(cursor, int(text().size())));
    });
}

QString CampoSenha::retira()
{
    const QString t = text();
    clear();
    return t;
}

QTimer* CriaTimerLimpaMensagem(QLabel* mensagem, QWidget* dono)
{
    auto* t = new QTimer(dono);
    t->setObjectName(QStringLiteral("Timer1"));
    t->setInterval(25000);
    QObject::connect(t, &QTimer::timeout, mensagem, &QLabel::clear);
    t->start();
    return t;
}
