#pragma once

#include <QApplication>

// The tool's application object. An exception that a handler let through to the event loop never ends the
// tool: it is shown as an unexpected error, the window stays open as it was, and the event loop goes on.
class AplicacaoBackup : public QApplication
{
    Q_OBJECT
public:
    AplicacaoBackup(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;
};
