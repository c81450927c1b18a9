#include "platform/widgets/DateEdit.h"

#include "platform/Formatos.h"

const QString DateEdit::Mascara = QStringLiteral("!99/99/9999;1;_");

DateEdit::DateEdit(QWidget* parent) : MaskEdit(Mascara, parent) {}

QDate DateEdit::date() const
{
    return LeData(text());
}

void DateEdit::setDate(const QDate& data)
{
    setText(FormataData(data));
}

bool DateEdit::emBranco() const
{
    return DataEmBranco(text());
}

bool DateEdit::dataValida() const
{
    return emBranco() || date().isValid();
}
