/*
 * Turns Enter into focus movement for the widgets inside a window. instala() puts one filter,
 * owned by the window, on the child widgets existing at that moment; eventFilter() then leaves the
 * key alone, clicks a button, jumps to a registered target or calls segue(), which sends a Tab.
 * Widgets registered as exceptions drop out when they are destroyed.
 */
#include "platform/widgets/EnterMoveFocus.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVector>

EnterMoveFocus* EnterMoveFocus::instala(QWidget* janela)
{
    auto* filtro = new EnterMoveFocus(janela);
    const auto widgets = janela->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        w->installEventFilter(filtro);
    return filtro;
}

EnterMoveFocus::EnterMoveFocus(QWidget* janela) : QObject(janela) {}

void EnterMoveFocus::ignora(QWidget* widget)
{
    m_ignorados.insert(widget);
    connect(widget, &QObject::destroyed, this, [this](QObject* o) { m_ignorados.remove(o); });
}

void EnterMoveFocus::pula(QWidget* widget)
{
    m_pulados.insert(widget);
    connect(widget, &QObject::destroyed, this, [this](QObject* o) { m_pulados.remove(static_cast<QWidget*>(o)); });
}

void EnterMoveFocus::saltaSeVazio(QLineEdit* caixa, QWidget* destino)
{
    m_saltos.insert(caixa, destino);
    connect(caixa, &QObject::destroyed, this, [this](QObject* o) { m_saltos.remove(o); });
}

// Tab from the control, with the controls Enter passes over out of the Tab order meanwhile, so that the
// window's own focus chain (order, enabled and hidden controls) decides where the focus goes.
void EnterMoveFocus::segue(QWidget* atual)
{
    QVector<QPair<QWidget*, Qt::FocusPolicy>> guardados;
    for (QWidget* w : std::as_const(m_pulados)) {
        // Only policies really changed are saved, so the restore below touches nothing else.
        if (w != atual && (w->focusPolicy() & Qt::TabFocus)) {
            guardados.append({w, w->focusPolicy()});
            w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
        }
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent() returns after the Tab has been handled, so the policies can be restored right
    // away; a posted event would arrive after the restore. The Tab passes this filter too, which
    // lets it through because it is not Enter.
    QCoreApplication::sendEvent(atual, &tab);
    for (const auto& [w, politica] : std::as_const(guardados))
        w->setFocusPolicy(politica);
}

bool EnterMoveFocus::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier and still counts; Shift+Enter or Ctrl+Enter is
    // left to the widget.
    if (!enter || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || m_ignorados.contains(w))
        return false;
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w))
        return false;
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
        static_cast<QAbstractButton*>(w)->click();
        return true;
    }
    // A blank DateEdit does not count as empty here: its mask trims to "/  /", so Enter moves on
    // as Tab does.
    if (auto* caixa = qobject_cast<QLineEdit*>(w); caixa && caixa->text().trimmed().isEmpty()) {
        // Null when the box has no registered target or the target was destroyed; segue() then
        // takes over.
        const QPointer<QWidget> destino = m_saltos.value(caixa);
        if (destino && destino->isEnabled() && destino->isVisible()) {
            destino->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    segue(w);
    return true;
}
