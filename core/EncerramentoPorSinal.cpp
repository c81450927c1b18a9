#include "core/EncerramentoPorSinal.h"

#include "core/BDados.h"
#include "platform/SinalEncerramento.h"

#include <QCoreApplication>

EncerramentoPorSinal::EncerramentoPorSinal() : m_sinal(new SinalEncerramento(this))
{
    connect(m_sinal, &SinalEncerramento::pedido, this, &EncerramentoPorSinal::encerra);
}

void EncerramentoPorSinal::encerra()
{
    if (m_encerrando)
        return;
    m_encerrando = true;
    if (Dados)
        Dados->Desconecta();
    // Every loop, the windows' modal ones included, returns; a window opened on the way out returns at once.
    QCoreApplication::exit(0);
}
