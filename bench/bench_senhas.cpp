// The supervisor prompt checks a typed password against every user's hash; with 50 users and a password that
// matches nobody (the slowest case) it must answer within a second on a 4-core machine. Prints the figures
// for this machine at 1, 2 and 4 threads, and at the number the prompt itself takes here.

#include "core/LoginUsuario.h"
#include "core/Senhas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <thread>

namespace {

struct Medida
{
    double media = 0;
    double pior = 0;
};

Medida mede(const QVector<UsuarioCadastrado>& lista, int linhas)
{
    constexpr int rodadas = 5;
    Medida m;
    QElapsedTimer t;
    for (int r = 0; r < rodadas; ++r) {
        t.restart();
        if (NivelDaSenha(lista, QStringLiteral("NINGUEM"), linhas) != 0)
            std::exit(1);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        m.media += ms / rodadas;
        m.pior = qMax(m.pior, ms);
    }
    return m;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int usuarios = 50;
    QVector<UsuarioCadastrado> lista;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < usuarios; ++i)
        lista.append({QStringLiteral("USUARIO%1").arg(i), GeraHashSenha(QStringLiteral("SENHA%1").arg(i)),
                      i == 0 ? QStringLiteral("S") : QStringLiteral("N"), QString()});
    const double criar = double(t.nsecsElapsed()) / 1e6 / usuarios;

    std::printf("Argon2id opslimit=%llu memlimit=%zu MiB, %u processors\n", CustoSenhaOperacoes,
                CustoSenhaMemoria >> 20, std::thread::hardware_concurrency());
    std::printf("hash of one password: %.1f ms\n", criar);
    double comQuatro = 0;
    for (int linhas : {1, 2, 4, 0}) {
        const Medida m = mede(lista, linhas);
        if (linhas == 4)
            comQuatro = m.pior;
        std::printf("supervisor prompt, %d users, no match, %s: mean %.0f ms, worst %.0f ms\n", usuarios,
                    linhas ? qPrintable(QStringLiteral("%1 thread(s)").arg(linhas)) : "as the prompt runs here",
                    m.media, m.pior);
    }
    std::printf("target: under 1000 ms with 4 threads\n");
    return comQuatro < 1000 ? 0 : 2;
}
