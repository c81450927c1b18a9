/*
 * Installs a responder that logs each message before choosing its answer, so the log is complete
 * whichever answer is given. The handler captures this, so the destructor must replace it.
 */
#include "support/MensagensTeste.h"

MensagensTeste::MensagensTeste()
{
    m_anterior = DefineRespondedor([this](const MensagemMostrada& m) {
        m_mostradas.append(m);
        if (!m_respostas.isEmpty())
            return m_respostas.takeFirst();
        if (m.botoes & btNao)
            return int(btNao);
        return int(btOK);
    });
}

MensagensTeste::~MensagensTeste()
{
    DefineRespondedor(m_anterior);
}

QStringList MensagensTeste::textos() const
{
    QStringList t;
    for (const auto& m : m_mostradas)
        t << m.texto;
    return t;
}
