/*
 * Chains a responder in front of the current one and checks the watched connection for open
 * transactions at each message. Create it after the responder that should answer, and destroy it
 * before that one.
 */
#include "support/TransacaoNasMensagens.h"

TransacaoNasMensagens::TransacaoNasMensagens(Conexao& vigiada, const Conexao::Parametros& banco) : m_vigiada(vigiada)
{
    m_monitor.abre(banco);
    m_conexaoVigiada = vigiada.valor(QStringLiteral("select current_connection from rdb$database"));
    m_anterior = DefineRespondedor([this](const MensagemMostrada& m) {
        ++m_vistas;
        const int noServidor =
            m_monitor
                .valor(QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = ?"),
                       {m_conexaoVigiada})
                .toInt();
        // Either sign is enough: the connection's own state or a transaction the server lists for
        // its attachment.
        if (m_vigiada.emTransacao() || noServidor > 0)
            m_abertas << m.texto;
        return m_anterior ? m_anterior(m) : int(btOK);
    });
}

TransacaoNasMensagens::~TransacaoNasMensagens()
{
    DefineRespondedor(m_anterior);
}
