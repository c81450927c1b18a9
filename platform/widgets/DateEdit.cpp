/*
 * Keeps the date only as the box's masked text: date() parses it on every call, setDate() writes
 * it, and the calendar reads and writes through those two. The button and the calendar are each
 * created on first use and then kept.
 */
#include "platform/widgets/DateEdit.h"

#include "platform/Formatos.h"
#include "platform/Relogio.h"
#include "platform/widgets/BotaoNaBorda.h"

#include <QCalendarWidget>
#include <QToolButton>

const QString DateEdit::Mascara = QStringLiteral("!99/99/9999;1;_");

DateEdit::DateEdit(QWidget* parent) : MaskEdit(Mascara, parent) {}

QDate DateEdit::date() const
{
    return LeData(text());
}

void DateEdit::setDate(const QDate& valor)
{
    setText(FormataData(valor));
}

bool DateEdit::emBranco() const
{
    return DataEmBranco(text());
}

bool DateEdit::dataValida() const
{
    return emBranco() || date().isValid();
}

void DateEdit::setBotaoCalendario(bool sim)
{
    if (sim && !m_botao) {
        m_botao = criaBotaoNaBorda(this, "▾");
        connect(m_botao, &QToolButton::clicked, this, &DateEdit::abreCalendario);
    }
    if (m_botao)
        m_botao->setVisible(sim);
    posicionaBotaoNaBorda(this, m_botao);
}

void DateEdit::resizeEvent(QResizeEvent* evento)
{
    MaskEdit::resizeEvent(evento);
    posicionaBotaoNaBorda(this, m_botao);
}

void DateEdit::abreCalendario()
{
    if (!m_calendario) {
        m_calendario = new QCalendarWidget(this);
        // As a popup the calendar is a window of its own despite its parent, so it is moved in
        // global coordinates.
        m_calendario->setWindowFlags(Qt::Popup);
        connect(m_calendario, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            setDate(d);
            // Setting a line edit's text clears its modified flag, so the user's pick is marked
            // after setDate().
            setModified(true);
            m_calendario->hide();
            setFocus();
        });
    }
    const QDate atual = date();
    // Blank or impossible text, such as 31/02/2025, opens the calendar on today.
    m_calendario->setSelectedDate(atual.isValid() ? atual : Hoje());
    m_calendario->move(mapToGlobal(QPoint(0, height())));
    m_calendario->show();
}
