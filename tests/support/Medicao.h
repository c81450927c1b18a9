#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <vector>

class TestDatabase;

// What the benchmarks share: their data, the row count they are given, and how they report figures.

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
