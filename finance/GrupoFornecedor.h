#pragma once

#include "core/CampoCodigoNome.h"

class QGridLayout;
class QGroupBox;
class QWidget;

// The group "Selecione o Fornecedor desejado" of the purchase windows: "Código" (three digits typed, the lookup
// on its button and F3) with "Nome do Fornecedor" beside it. A code that finds no supplier, one that is no whole
// number alike, is told with "Fornecedor não encontrado! Informe corretamente." and the focus goes back to it.
struct GrupoFornecedor
{
    QGroupBox* grupo = nullptr;
    QGridLayout* grade = nullptr; // labels in row 0, boxes in row 1, in columns 0 and 1: a window adds after them
    CampoCodigoNome* campo = nullptr;
};

// busca: the supplier by its code, with its NOME; the lookup lists the suppliers by name with these columns.
GrupoFornecedor CriaGrupoFornecedor(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome,
                                    FragmentoSql busca, FragmentoSql colunasPesquisa, const QString& titulosPesquisa,
                                    int colunas);
