/*
 * Chooses between two layouts for one service order: abre fills the record sets both need, then an
 * administrator gets the layout file and anyone else the layout supplied by LayoutsOrdemServico.
 * EditaLayout opens the designer on that same file, so a saved change reaches the administrators'
 * printout and not the shop copy.
 */
#include "reports/TRelOrdemServico.h"

#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"
#include "platform/report/ReportDesigner.h"
#include "reports/LayoutsOrdemServico.h"

#include <QDir>

TRelOrdemServico* RelOrdemServico = nullptr;

// The session is asked once, here: a change of user afterwards does not reach a printout already
// created.
TRelOrdemServico::TRelOrdemServico(QObject* parent) : TRelDocumento(parent), administrador(Sessao.administrador())
{
}

bool TRelOrdemServico::ImprimeOrdemServico(int NUMOS)
{
    // Must come first: both branches print the sets that this call opens.
    if (!abre(NUMOS, Tipo::OrdemServico))
        return false;
    if (administrador)
        mostraArquivo(QStringLiteral("RelOrdemServico.fr3"), caption());
    else
        relatorio(LayoutsOrdemServico::CopiaOficina()).preview(QStringLiteral("OrdemServico"), janela());
    return true;
}

void TRelOrdemServico::EditaLayout(QWidget* parent)
{
    ReportDesigner::DataFields campos;
    // Both data names get the same field list, since the rows of either set carry the order's
    // columns.
    campos.insert(LayoutsOrdemServico::Servicos, LayoutsOrdemServico::Campos(LayoutsOrdemServico::Tipo::OrdemServico));
    campos.insert(LayoutsOrdemServico::Produtos, LayoutsOrdemServico::Campos(LayoutsOrdemServico::Tipo::OrdemServico));
    ReportDesignerCallbacks avisos;
    avisos.warn = [](const QString& texto) { MensagemCorvane(texto, TipoMensagem::Erro); };
    avisos.ask = [](const QString& pergunta) { return PerguntaSimNao(pergunta); };
    ReportDesigner::edit(QDir(pastaLayouts).filePath(QStringLiteral("RelOrdemServico.fr3")), campos, avisos, parent,
                         LayoutsOrdemServico::Variaveis());
}
