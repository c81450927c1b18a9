/*
 * Wraps the lookup dialog in one call: a ConfigPesquisa goes in, the dialog runs modally, and the
 * chosen code and description come out as copies.
 */
#include "core/PesquisaRapida.h"

#include "core/TfrmPesquisaRapidaPadrao.h"

ConfigPesquisa ConfigPesquisa::daTabela(const QString& palavra, FragmentoSql from, FragmentoSql orderBy,
                                        FragmentoSql campos, const QString& titulos, int colunas)
{
    ConfigPesquisa c;
    c.palavra = palavra;
    c.from = from;
    c.orderBy = orderBy;
    c.campos = campos;
    // The grid lists exactly the selected fields; a caller wanting fewer changes camposGrid
    // afterwards.
    c.camposGrid = campos.texto();
    c.titulos = titulos;
    c.colunas = colunas;
    return c;
}

EscolhaPesquisa PesquisaRapida(QWidget* pai, const ConfigPesquisa& c)
{
    TfrmPesquisaRapidaPadrao frmPesquisaRapidaPadrao(pai);
    frmPesquisaRapidaPadrao.ClienteVeiculo = c.clienteVeiculo;
    frmPesquisaRapidaPadrao.Configura(c.palavra, c.from, c.orderBy, c.where, c.campos, c.camposGrid, c.titulos,
                                      c.colunas, c.alinhamentos, c.parametros);
    frmPesquisaRapidaPadrao.exec();
    // The result of exec is not consulted: the dialog's own fields tell whether something was
    // chosen.
    return {frmPesquisaRapidaPadrao.CodigoSelecionado, frmPesquisaRapidaPadrao.DescricaoSelecionada};
}
