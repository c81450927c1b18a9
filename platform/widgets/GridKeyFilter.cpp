/*
 * Steps in on two Ctrl key combinations before a grid handles them: Delete stops here, while End
 * first has the model's record set read its remaining rows and then goes on to the grid, which
 * makes the move itself.
 */
#include "platform/widgets/GridKeyFilter.h"

#include "platform/data/RecordSetModel.h"

#include <QAbstractItemView>
#include <QKeyEvent>

GridKeyFilter* GridKeyFilter::instala(QAbstractItemView* grade)
{
    // The grid is the filter's parent and so owns it; callers have nothing to delete.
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
        // Ctrl+End goes to the list's last row, also while its rows are still being read.
        if (tecla->key() == Qt::Key_End && (tecla->modifiers() & Qt::ControlModifier))
            if (auto* modelo = qobject_cast<RecordSetModel*>(static_cast<QAbstractItemView*>(objeto)->model()))
                if (RecordSet* rs = modelo->recordSet())
                    rs->leRestante();
    }
    return QObject::eventFilter(objeto, evento);
}
