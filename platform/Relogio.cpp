/*
 * Answers the current date and time from one optional pinned moment that these functions share, or
 * from the system clock when none is set.
 */
#include "platform/Relogio.h"

namespace {
std::optional<QDateTime>& fixado()
{
    static std::optional<QDateTime> momento;
    return momento;
}
} // namespace

QDateTime Agora()
{
    return fixado() ? *fixado() : QDateTime::currentDateTime();
}

QDate Hoje()
{
    return Agora().date();
}

void FixaRelogio(const QDateTime& momento)
{
    fixado() = momento;
}

void LiberaRelogio()
{
    fixado().reset();
}

std::optional<QDateTime> RelogioFixado()
{
    return fixado();
}
