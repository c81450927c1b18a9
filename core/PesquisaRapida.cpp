#include "core/PesquisaRapida.h"

#include "core/TfrmPesquisaRapidaPadrao.h"

EscolhaPesquisa PesquisaRapida(QWidget* pai, const ConfigPesquisa& c)
{
    TfrmPesquisaRapidaPadrao frmPesquisaRapidaPadrao(pai);
    frmPesquisaRapidaPadrao.ClienteVeiculo = c.clienteVeiculo;
    frmPesquisaRapidaPadrao.Configura(c.palavra, c.from, c.orderBy, c.where, c.campos, c.camposGrid, c.titulos,
                                      c.colunas, c.alinhamentos, c.parametros);
    frmPesquisaRapidaPadrao.exec();
    return {frmPesquisaRapidaPadrao.CodigoSelecionado, frmPesquisaRapidaPadrao.DescricaoSelecionada};
}
