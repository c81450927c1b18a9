#pragma once

#include <QString>
#include <functional>

class QWidget;

// The two priced printouts of the order editor; plano is the instalment text shown on them.
bool ImprimeOrcamento(QWidget* pai, int numero, const QString& plano);
bool ImprimeOrdemServico(QWidget* pai, int numero, const QString& plano);
// Opens the layout designer on RelOrdemServico.fr3 beside the program.
void EditaLayoutOrdemServico(QWidget* pai);

// Tests record the printouts instead of previewing them (tipo "ORCAMENTO" or "OS"); an empty function
// restores the report engine.
using ImpressoraOS = std::function<void(const QString& tipo, int numero, const QString& plano)>;
void DefineImpressoraOS(ImpressoraOS impressora);
