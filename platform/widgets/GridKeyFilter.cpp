/*
 * Installed on a grid and owned by it, this filter consumes Delete whenever Ctrl is among the
 * modifiers, so Ctrl+Shift+Delete too, and lets other events through.
 */
#include "platform/widgets/GridKeyFilter.h"

#include <QAbstractItemView>
#include <QKeyEvent>

GridKeyFilter* GridKeyFilter::instala(QAbstractItemView* grade)
{
    auto* filtro = new GridKeyFilter(grade);
    grade->installEventFilter(filtro);
    return filtro;
}

bool GridKeyFilter::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QObject::eventFilter(objeto, evento);
}
