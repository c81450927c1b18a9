#pragma once

#include <QString>

class QWidget;

// The two priced printouts of the order editor; plano is the instalment text shown on them.
bool ImprimeOrcamento(QWidget* pai, int numero, const QString& plano);
bool ImprimeOrdemServico(QWidget* pai, int numero, const QString& plano);
// Opens the layout designer on RelOrdemServico.fr3 beside the program.
void EditaLayoutOrdemServico(QWidget* pai);
