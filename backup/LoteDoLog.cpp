/*
 * Batches lines without a timer event: the interval is checked only when a line arrives, so late
 * ones wait for termina().
 */
#include "LoteDoLog.h"

void LoteDoLog::operator()(const QString& linha)
{
    m_pendentes << linha;
    if (m_ultimaEntrega.isValid() && m_ultimaEntrega.elapsed() < intervaloMs)
        return;
    termina();
    m_ultimaEntrega.start();
}

void LoteDoLog::termina()
{
    if (m_pendentes.isEmpty())
        return;
    // Emptied before the call, so lines added during delivery form a new batch.
    const QStringList linhas = std::move(m_pendentes);
    m_pendentes.clear();
    m_entrega(linhas);
}
