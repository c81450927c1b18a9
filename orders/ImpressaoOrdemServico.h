#pragma once

#include <QString>

#include <functional>

class QWidget;

// The printed service order (TRelOrdemServico.ImprimeOrdemServico) as the closing window calls it: the order's
// number and the plan text of its instalments (empty for an order paid at once). The printout belongs to the
// order printouts; the program installs it at start-up, and tests install a recorder.
using ImpressoraOrdemServico = std::function<void(QWidget* pai, int numos, const QString& textoPlano)>;

// Installs the printout; returns the one it replaces. An empty function prints nothing.
ImpressoraOrdemServico DefineImpressoraOrdemServico(ImpressoraOrdemServico impressora);
void ImprimeOrdemServico(QWidget* pai, int numos, const QString& textoPlano);
