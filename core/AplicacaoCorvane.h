#pragma once

#include <QApplication>

// The program's application object. An exception that a handler let through to the event loop (an amount
// beyond what money holds, a database error in a slot nobody wrapped, a printout that could not be allocated)
// never ends the program: it is shown as an unexpected error, the window it came from stays open with what was
// typed, and the event loop goes on.
class AplicacaoCorvane : public QApplication
{
    Q_OBJECT
public:
    AplicacaoCorvane(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;
};
