#include "orders/ImpressaoOS.h"

#include "core/SessaoUsuario.h"
#include "reports/TRelOrcamento.h"
#include "reports/TRelOrdemServico.h"

#include <QWidget>

bool ImprimeOrcamento(QWidget* pai, int numero, const QString& plano)
{
    TRelOrcamento relOrcamento(pai);
    relOrcamento.Memo1 = plano;
    return relOrcamento.ImprimeOrcamento(numero);
}

bool ImprimeOrdemServico(QWidget* pai, int numero, const QString& plano)
{
    TRelOrdemServico relOrdemServico(pai);
    relOrdemServico.administrador = Sessao.administrador();
    relOrdemServico.Memo1 = plano;
    return relOrdemServico.ImprimeOrdemServico(numero);
}

void EditaLayoutOrdemServico(QWidget* pai)
{
    TRelOrdemServico relOrdemServico(pai);
    relOrdemServico.EditaLayout(pai);
}
