#pragma once

#include "core/CampoCodigoNome.h"
#include "core/PesquisaRapida.h"

class QGridLayout;
class QGroupBox;
class QWidget;

// The group of the period windows that ask for one supplier or employee: "Código" (three digits typed, the lookup
// on its button and F3) with the name beside it. A code that finds no row, one that is no whole number alike, is
// told with the window's message and the focus goes back to it.
struct GrupoCodigo
{
    QGroupBox* grupo = nullptr;
    QGridLayout* grade = nullptr; // labels in row 0, boxes in row 1, in columns 0 and 1: a window adds after them
    CampoCodigoNome* campo = nullptr;
};

// busca: the row by its code, with its NOME; rotuloNome labels the name beside the code.
GrupoCodigo CriaGrupoCodigo(QWidget* pai, const QString& titulo, const QString& nomeCodigo, const QString& nomeNome,
                            FragmentoSql busca, const QString& mensagem, const ConfigPesquisa& pesquisa,
                            const QString& rotuloNome);

// "Selecione o Fornecedor desejado" of the purchase windows, "Nome do Fornecedor" beside the code; an unknown
// code is told with "Fornecedor não encontrado! Informe corretamente.".
GrupoCodigo CriaGrupoFornecedor(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome, FragmentoSql busca,
                                const ConfigPesquisa& pesquisa);
