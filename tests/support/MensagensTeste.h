#pragma once

#include "core/Mensagem.h"

#include <QList>
#include <QStringList>

// Records every message box shown while it lives and answers it: from the queue given with responde(),
// else "Não" for a Yes/No question and OK otherwise. Restores the previous responder when destroyed.
class MensagensTeste
{
public:
    MensagensTeste();
    ~MensagensTeste();
    MensagensTeste(const MensagensTeste&) = delete;
    MensagensTeste& operator=(const MensagensTeste&) = delete;

    void responde(int botao) { m_respostas.append(botao); }
    const QList<MensagemMostrada>& mostradas() const { return m_mostradas; }
    QStringList textos() const;
    QString ultima() const { return m_mostradas.isEmpty() ? QString() : m_mostradas.last().texto; }
    int quantas() const { return int(m_mostradas.size()); }
    void limpa() { m_mostradas.clear(); }

private:
    QList<MensagemMostrada> m_mostradas;
    QList<int> m_respostas;
    RespondedorMensagem m_anterior;
};
