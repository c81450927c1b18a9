#pragma once

#include <QObject>

class QSocketNotifier;

// The end the system asks of a running program: SIGTERM when the desktop logs out or the machine shuts down,
// SIGINT for Ctrl+C in the terminal, SIGHUP when the terminal closes. The handler only writes the signal's
// number into a pipe, which is all a handler may safely do; the pipe's other end wakes the event loop, which
// emits pedido(), where the program ends in its own time.
//
// Made before the database engine is first used: the embedded engine puts in handlers of its own when it
// attaches, which shut it down under the running program unless the program already had one (then they only
// pass the signal on). reinstala(), once the engine has attached, leaves ours alone in place.
// One at a time; its end gives the signals back their default action. The tool keeps a copy of its own of the
// program's, as it shares no code with it.
class SinalEncerramento : public QObject
{
    Q_OBJECT
public:
    explicit SinalEncerramento(QObject* pai = nullptr);
    ~SinalEncerramento() override;
    SinalEncerramento(const SinalEncerramento&) = delete;
    SinalEncerramento& operator=(const SinalEncerramento&) = delete;

    // Our handlers again, over any that were put in since; nothing when none is made.
    static void reinstala();
    // Whether a signal has asked for the end (true from the handler on, before pedido() is emitted).
    static bool recebido();

signals:
    void pedido(int sinal);

private:
    void leSinais();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_aviso = nullptr;
};
