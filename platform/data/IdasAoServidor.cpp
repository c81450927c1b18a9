/*
 * Keeps one process-wide atomic counter per kind of round trip. A Chamada raises its thread's
 * depth while it lives, and contagem() copies the counters into a plain Contagem, so subtracting
 * two copies gives the cost of what ran between them.
 */
#include "platform/data/IdasAoServidor.h"

#include <QAtomicInteger>
#include <QStringList>

namespace {

std::array<QAtomicInteger<quint64>, size_t(IdasAoServidor::Tipo::Quantos)> contadores;

// The client library calls its own entry points too (an execute is an execute2 inside it): those calls are part
// of the one the program made.
thread_local int profundidade = 0;

} // namespace

IdasAoServidor::Chamada::Chamada(Tipo t, bool conta)
{
    // The depth rises even when conta is false, so calls nested in an uncounted one are left out
    // too.
    if (profundidade++ == 0 && conta)
        contadores[size_t(t)].fetchAndAddRelaxed(1);
}

IdasAoServidor::Chamada::~Chamada()
{
    --profundidade;
}

bool IdasAoServidor::Chamada::emCurso()
{
    return profundidade > 0;
}

quint64 IdasAoServidor::Contagem::total() const
{
    quint64 n = 0;
    for (quint64 v : porTipo)
        n += v;
    return n;
}

IdasAoServidor::Contagem IdasAoServidor::Contagem::operator-(const Contagem& antes) const
{
    Contagem d;
    // The values are unsigned: antes must be the earlier copy, or 5 - 7 wraps to a huge number.
    for (size_t i = 0; i < porTipo.size(); ++i)
        d.porTipo[i] = porTipo[i] - antes.porTipo[i];
    return d;
}

QString IdasAoServidor::Contagem::texto() const
{
    // Indexed by Tipo: a new kind needs its name here, in the same position.
    static const char* const nomes[] = {"preparos", "execuções", "transações", "blobs", "consultas"};
    QStringList partes;
    for (size_t i = 0; i < porTipo.size(); ++i)
        if (porTipo[i] > 0)
            partes << QStringLiteral("%1 %2").arg(porTipo[i]).arg(QString::fromUtf8(nomes[i]));
    const QString n = QStringLiteral("%1 idas ao servidor").arg(total());
    return partes.isEmpty() ? n : n + QStringLiteral(" (") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

IdasAoServidor::Contagem IdasAoServidor::contagem()
{
    Contagem c;
    // Each counter is read separately, so other threads may count between two reads.
    for (size_t i = 0; i < c.porTipo.size(); ++i)
        c.porTipo[i] = contadores[i].loadRelaxed();
    return c;
}
