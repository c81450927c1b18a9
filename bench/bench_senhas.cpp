// The supervisor prompt checks a typed password against every user's hash; with 50 users and a password that
// matches nobody (the slowest case) it must answer within a second. Prints the figures for this machine.

#include "core/LoginUsuario.h"
#include "core/Senhas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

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

    constexpr int rodadas = 5;
    double pior = 0;
    double soma = 0;
    for (int r = 0; r < rodadas; ++r) {
        t.restart();
        const int nivel = NivelDaSenha(lista, QStringLiteral("NINGUEM"));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (nivel != 0)
            return 1;
        soma += ms;
        pior = qMax(pior, ms);
    }
    std::printf("Argon2id opslimit=%llu memlimit=%zu MiB\n", CustoSenhaOperacoes, CustoSenhaMemoria >> 20);
    std::printf("hash of one password: %.1f ms\n", criar);
    std::printf("supervisor prompt, %d users, no match: mean %.0f ms, worst %.0f ms (target < 1000 ms)\n", usuarios,
                soma / rodadas, pior);
    return pior < 1000 ? 0 : 2;
}
