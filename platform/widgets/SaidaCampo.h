#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Tells a window that the user has left one of its fields, by Tab, Enter or a click on another control. The
// window's own message boxes, a pop-up menu or another window taking the focus are no leave. Neither are
// the focus moves a leave's own handling makes (its message box, putting the focus back on the field): while
// one leave is handled no other is reported, so a refused code cannot set off the check of the next field.
class SaidaCampo : public QObject
{
    Q_OBJECT
public:
    // The watcher of campo, made on first use and owned by it.
    static SaidaCampo* de(QWidget* campo);

    // The focus-out that counts as leaving, for windows that read their fields' events themselves.
    static bool ehSaida(const QEvent* evento);

signals:
    void saiu();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit SaidaCampo(QWidget* campo);

    const QMetaObject* m_classe; // the field's own class
};
