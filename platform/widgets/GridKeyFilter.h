#pragma once

#include <QObject>

class QAbstractItemView;

// Swallows Ctrl+Delete in a grid, so that a grid never deletes a row of its own accord; a window that lets
// the user delete handles the Delete key itself. Ctrl+End over a record set still being read reads the rest first.
class GridKeyFilter : public QObject
{
    Q_OBJECT
public:
    static GridKeyFilter* instala(QAbstractItemView* grade);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    using QObject::QObject;
};
