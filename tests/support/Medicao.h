#pragma once

#include "platform/data/IdasAoServidor.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QString>
#include <QVector>

#include <algorithm>
#include <vector>

// What the benchmarks share: their data, the row count they are given, and how they report figures (the round
// trips an action makes are counted by tests too).

// n customers with the six columns the lookup lists (code, name, company name, three phones), in one transaction.
void PovoaClientes(TestDatabase& t, int n);
// The first argument as a row count, or padrao when there is none.
int LinhasDoArgumento(int argc, char** argv, int padrao);
double Mediana(std::vector<double> valores);

// Milliseconds that f takes.
template <typename F> double Ms(F&& f)
{
    QElapsedTimer r;
    r.start();
    f();
    return r.nsecsElapsed() / 1e6;
}

// The best of vezes runs of f, in milliseconds: a shared machine's load only ever adds time.
template <typename F> double MelhorDe(int vezes, F&& f)
{
    double m = 1e300;
    for (int i = 0; i < vezes; ++i)
        m = std::min(m, Ms(f));
    return m;
}
// Memory of this process: resident now, resident at its peak, and the heap in use (in MB).
double MbResidente();
double MbPicoResidente();
double MbHeapEmUso();
// The machine's load averages, as uptime prints them.
QString CargaDaMaquina();

// The databases a benchmark runs on: the embedded engine, and the Firebird server when CORVANE_TEST_SERVER is set
// (scripts/fbserver.sh), each with its name for the printout.
QVector<QPair<TestDatabase::Modo, const char*>> ModosDeBanco();

// One action measured: the median of its times and the round trips of one run, the same in every run (those that
// differ are told apart: an action whose count moves from run to run is not measured well).
struct Acao
{
    double msMediana = 0;
    IdasAoServidor::Contagem idas;
    bool idasConstantes = true;
    QString texto() const; // "12 idas ao servidor (...), 3.4 ms"
};

// The round trips that f makes.
template <typename F> IdasAoServidor::Contagem IdasDe(F&& f)
{
    const IdasAoServidor::Contagem antes = IdasAoServidor::contagem();
    f();
    return IdasAoServidor::contagem() - antes;
}

// Runs f vezes times, after a first run that is not measured (what a connection reads once, such as the tables'
// columns, is not the action's); antes runs before each run and is neither timed nor counted (the data an action
// needs anew).
template <typename F, typename Antes> Acao MedeAcao(int vezes, F&& f, Antes&& antes)
{
    antes();
    f();
    Acao a;
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        antes();
        double tempo = 0;
        const IdasAoServidor::Contagem idas = IdasDe([&] { tempo = Ms(f); });
        ms.push_back(tempo);
        if (i > 0 && idas.porTipo != a.idas.porTipo)
            a.idasConstantes = false;
        a.idas = idas;
    }
    a.msMediana = Mediana(ms);
    return a;
}
template <typename F> Acao MedeAcao(int vezes, F&& f)
{
    return MedeAcao(vezes, std::forward<F>(f), [] {});
}
