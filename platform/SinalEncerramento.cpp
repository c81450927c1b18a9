/*
 * Turns SIGTERM, SIGINT and SIGHUP into the Qt signal pedido, emitted from the event loop. The
 * handler just sets a flag and writes the signal's number to a pipe; the notifier on the other end
 * then calls leSinais. The handler can reach no object, so the flag and the descriptor it uses are
 * globals, and one instance at a time owns them.
 */
#include "platform/SinalEncerramento.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

const int sinais[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t g_recebido = 0;
volatile sig_atomic_t g_escrita = -1; // the pipe's end the handler writes to
SinalEncerramento* g_atual = nullptr;

extern "C" void aoSinal(int sinal)
{
    // write may change errno under the code that was interrupted.
    const int erro = errno;
    g_recebido = 1;
    const unsigned char numero = static_cast<unsigned char>(sinal);
    if (g_escrita >= 0) {
        const ssize_t escrito = write(g_escrita, &numero, 1); // a full pipe already holds a wake-up
        (void)escrito;
    }
    errno = erro;
}

void instala(void (*tratador)(int))
{
    struct sigaction acao = {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int s : sinais)
        sigaction(s, &acao, nullptr);
}

} // namespace

SinalEncerramento::SinalEncerramento(QObject* pai) : QObject(pai)
{
    if (g_atual)
        throw std::logic_error("SinalEncerramento: only one at a time");
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the loop in leSinais
    // ends once the pipe is empty.
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("SinalEncerramento: no pipe for the signals");
    m_aviso = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &SinalEncerramento::leSinais);
    g_atual = this;
    // Set before the handlers go in, so that the first signal already finds the pipe.
    g_escrita = m_pipe[1];
    instala(aoSinal);
}

SinalEncerramento::~SinalEncerramento()
{
    // The handlers go first, so that none writes to a closed descriptor.
    instala(SIG_DFL);
    g_escrita = -1;
    g_atual = nullptr;
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void SinalEncerramento::reinstala()
{
    if (g_atual)
        instala(aoSinal);
}

bool SinalEncerramento::recebido()
{
    // Nothing resets the flag, so it outlives the object.
    return g_recebido != 0;
}

void SinalEncerramento::leSinais()
{
    unsigned char numeros[16];
    ssize_t lidos;
    int ultimo = 0;
    // Signals that piled up give one pedido, with the number of the last.
    while ((lidos = read(m_pipe[0], numeros, sizeof numeros)) > 0)
        ultimo = numeros[lidos - 1];
    if (ultimo != 0)
        emit pedido(ultimo);
}
