/*
 * Pins and restores the program's global clock; nested pins must end in reverse order, since each
 * restores what it found.
 */
#include "support/RelogioFixo.h"

QDateTime MomentoDoTeste()
{
    return QDateTime(QDate(2025, 3, 14), QTime(10, 0));
}

QDate DiaDoTeste()
{
    return MomentoDoTeste().date();
}

RelogioFixo::RelogioFixo(const QDateTime& momento) : m_anterior(RelogioFixado())
{
    FixaRelogio(momento);
}

RelogioFixo::~RelogioFixo()
{
    if (m_anterior)
        FixaRelogio(*m_anterior);
    else
        LiberaRelogio();
}
