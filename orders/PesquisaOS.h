#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

// One use of the lookup dialog as the order editor configures it.
struct ConfigPesquisa
{
    QString palavra;   // caption word
    QString from;
    QString orderBy;
    QString where;     // fixed fragment; values go in parametros
    QString campos;    // select list
    QString camposGrid;
    QString titulos;
    int colunas = 0;
    int alinhamentos[7] = {0, 0, 0, 0, 0, 0, 0}; // 0 left, 1 right, 2 centre
    QVariantList parametros;
    QString clienteVeiculo;
};

struct EscolhaPesquisa
{
    QString codigo;    // first grid column of the chosen row; empty when nothing was chosen
    QString descricao; // second grid column
};

EscolhaPesquisa PesquisaRapida(QWidget* pai, const ConfigPesquisa& c);

using PesquisadorOS = std::function<EscolhaPesquisa(QWidget*, const ConfigPesquisa&)>;
void DefinePesquisador(PesquisadorOS pesquisador);
