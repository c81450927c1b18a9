#pragma once

#include "platform/widgets/CurrencyEdit.h"

#include <QKeyEvent>

// A percentage box. Nobody types a thousands dot into a percentage, so a dot typed here is the decimal comma:
// "1.125" is one and an eighth per cent, not eleven hundred and twenty-five, as the shared reader would have it.
class CaixaPercentual : public CurrencyEdit
{
public:
    using CurrencyEdit::CurrencyEdit;

protected:
    void keyPressEvent(QKeyEvent* evento) override
    {
        if (evento->text() == QLatin1String(".") && !isReadOnly()) {
            QKeyEvent virgula(evento->type(), Qt::Key_Comma, evento->modifiers() & ~Qt::KeypadModifier,
                              QStringLiteral(","));
            CurrencyEdit::keyPressEvent(&virgula);
            evento->setAccepted(virgula.isAccepted());
            return;
        }
        CurrencyEdit::keyPressEvent(evento);
    }
};
