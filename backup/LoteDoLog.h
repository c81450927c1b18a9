#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <functional>

// The server's lines come a thousand a second, and drawing the log for each would cost more than the backup
// itself. They are handed on in batches: the first line at once, so that the user sees the work begin, then
// what came since at most every 50 ms; the rest when the batch ends (also when the service fails).
class LoteDoLog
{
public:
    using Entrega = std::function<void(const QStringList& linhas)>;
    static constexpr int intervaloMs = 50;

    explicit LoteDoLog(Entrega entrega) : m_entrega(std::move(entrega)) {}
    ~LoteDoLog() { termina(); }
    LoteDoLog(const LoteDoLog&) = delete;
    LoteDoLog& operator=(const LoteDoLog&) = delete;

    void operator()(const QString& linha);
    void termina(); // hands on what is pending

private:
    Entrega m_entrega;
    QStringList m_pendentes;
    QElapsedTimer m_ultimaEntrega;
};
