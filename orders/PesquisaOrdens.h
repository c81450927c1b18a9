#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the closing window asks of the lookup dialog (TfrmPesquisaRapidaPadrao::Configura), and the code chosen
// (CodigoSelecionado, empty when nothing was chosen). The lookup dialog is the core's; the program installs the
// bridge at start-up, and tests install their own.
struct ConfiguracaoPesquisa
{
    QString titulo;   // the caption word
    QString from;
    QString ordem;    // ORDER BY
    QString where;
    QString select;
    QStringList campos;
    QStringList titulos;
};

using PesquisaRapida = std::function<QString(QWidget* pai, const ConfiguracaoPesquisa& c)>;
PesquisaRapida DefinePesquisaRapida(PesquisaRapida pesquisa);
// Empty when nothing was chosen or no lookup is installed.
QString AbrePesquisaRapida(QWidget* pai, const ConfiguracaoPesquisa& c);
