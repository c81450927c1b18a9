#pragma once

#include "core/PesquisaBase.h"

#include <QString>
#include <QVariantList>
#include <array>

class QWidget;

// One use of the lookup dialog as a window configures it: the fragments are the program's constants, the
// values a condition needs go in parametros.
struct ConfigPesquisa
{
    QString palavra; // caption word
    FragmentoSql from = "";
    FragmentoSql orderBy = "";
    FragmentoSql where = "";
    FragmentoSql campos = ""; // select list
    QString camposGrid;
    QString titulos;
    int colunas = 0;
    std::array<int, TPesquisaBase::MaxColunas> alinhamentos{};
    QVariantList parametros;
    QString clienteVeiculo;

    // The rows of one table in an order, the grid showing the select list's fields under the titles; a
    // condition, alignments or a customer's vehicles are added to what it returns.
    static ConfigPesquisa daTabela(const QString& palavra, FragmentoSql from, FragmentoSql orderBy, FragmentoSql campos,
                                   const QString& titulos, int colunas);
};

struct EscolhaPesquisa
{
    QString codigo;    // first grid column of the chosen row; empty when nothing was chosen
    QString descricao; // second grid column
};

// Creates the lookup dialog over pai, configures it, shows it modally and hands back the choice.
EscolhaPesquisa PesquisaRapida(QWidget* pai, const ConfigPesquisa& c);
