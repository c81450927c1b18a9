#pragma once

#include <QObject>

class SinalEncerramento;

// The program's end when the system asks for it (SIGTERM, SIGINT, SIGHUP: platform/SinalEncerramento). From the
// signal on no box is shown and every question is answered as its box's close would; then the data module's
// transaction is rolled back and the database detached at once, so that nothing the interrupted windows do on
// their way out can reach it, and every window's loop ends: each window closes without storing what it holds
// (a document being typed is not saved), and main() returns 0.
// Made in main() before the data module first connects.
class EncerramentoPorSinal : public QObject
{
public:
    EncerramentoPorSinal();

private:
    void encerra();

    SinalEncerramento* m_sinal;
    bool m_encerrando = false;
};
