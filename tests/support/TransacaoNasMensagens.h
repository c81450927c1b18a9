#pragma once

#include "core/Mensagem.h"
#include "platform/data/Conexao.h"

#include <QStringList>
#include <memory>

// Watches one workstation's connection while it lives: every message box shown (after the responders installed
// before it have seen it) is noted when that connection still had a transaction open, by the program's account or
// by the server's (MON$TRANSACTIONS, read from a connection of its own). A user action must have rolled back first.
class TransacaoNasMensagens
{
public:
    TransacaoNasMensagens(Conexao& vigiada, const Conexao::Parametros& banco);
    ~TransacaoNasMensagens();
    TransacaoNasMensagens(const TransacaoNasMensagens&) = delete;
    TransacaoNasMensagens& operator=(const TransacaoNasMensagens&) = delete;

    // Texts of the boxes shown while a transaction was open.
    const QStringList& comTransacaoAberta() const { return m_abertas; }
    int vistas() const { return m_vistas; }

private:
    Conexao& m_vigiada;
    Conexao m_monitor;
    QVariant m_conexaoVigiada;
    QStringList m_abertas;
    int m_vistas = 0;
    RespondedorMensagem m_anterior;
};
