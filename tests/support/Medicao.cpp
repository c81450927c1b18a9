/*
 * Fills the customers table for the benchmarks and turns timings and memory readings into the
 * figures they print. The readings come from Linux's /proc, the kernel and glibc, and describe the
 * moment of the call. MedeAcao in the header passes its timings through Mediana, and Acao::texto
 * words the result.
 */
#include "support/Medicao.h"

#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>

void PovoaClientes(TestDatabase& t, int n)
{
    // One block on the server: a million rows in seconds, not one round trip each.
    t.exec(QStringLiteral(
               "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
               "INSERT INTO CLIENTES (CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR) VALUES (:i, "
               "'CLIENTE NUMERO ' || :i, 'OFICINA ' || (%1 - :i) || ' LTDA', '(11) 3333-4444', '(11) 5555-6666', "
               "'(11)98888-7777'); i = i + 1; END END")
               .arg(n));
    // The block sets the codes 1 to n itself, so the generator is moved past them: after 1000 rows
    // it stands at 1001.
    t.exec(QStringLiteral("SET GENERATOR GEN_CLIENTES_ID TO %1").arg(n + 1));
}

int LinhasDoArgumento(int argc, char** argv, int padrao)
{
    // Text that is not a number reads as 0 and so gets padrao, as zero and negative counts do.
    const int n = argc > 1 ? std::atoi(argv[1]) : 0;
    return n > 0 ? n : padrao;
}

double Mediana(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const size_t m = valores.size() / 2;
    // For {4, 1, 3, 2}, sorted to 1 2 3 4, m is 2 and the result is (2 + 3) / 2 = 2.5.
    return valores.size() % 2 ? valores[m] : (valores[m - 1] + valores[m]) / 2;
}

double MbResidente()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos.at(1).toDouble() * 4096 / (1024 * 1024) : 0;
}

double MbPicoResidente()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    // Linux gives this peak in kilobytes; it never falls, so an earlier, larger step still shows
    // in later readings.
    return r.ru_maxrss / 1024.0;
}

double MbHeapEmUso()
{
    const struct mallinfo2 m = mallinfo2();
    // Large blocks that malloc maps on their own are not part of uordblks, so hblkhd is added.
    return double(m.uordblks + m.hblkhd) / (1024 * 1024);
}

QString CargaDaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

QVector<QPair<TestDatabase::Modo, const char*>> ModosDeBanco()
{
    QVector<QPair<TestDatabase::Modo, const char*>> m{{TestDatabase::Modo::Embutido, "embutido"}};
    if (TestDatabase::servidorDisponivel())
        m.append({TestDatabase::Modo::Servidor, "servidor"});
    return m;
}

QString Acao::texto() const
{
    return QStringLiteral("%1%2, %3 ms")
        .arg(idas.texto())
        .arg(idasConstantes ? QString() : QStringLiteral(" (variam de uma vez para outra)"))
        .arg(msMediana, 0, 'f', 1);
}
