#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

// What the order editor hands to the instalment plan editor for one plan.
struct DadosParcelamento
{
    QString origem;          // "OS" or "ORCAMENTO"
    int numParcelas = 0;     // FORMPAGA.NUMPARCELA
    int codCliente = 0;
    QString nomeCliente;
    Currency valorTotal;
    QString formaPagamento;  // the payment-method description
    QDate dataLancamento;
    QString numeroDocumento; // the document number as text
    QString tipo = QStringLiteral("SAIDA");
    Currency fator;          // FORMPAGA.JUROS
};

// Opens the instalment plan editor modally over pai. True when the user saved a plan; textoPlano then holds
// the plan text for the printout. With these origins the editor writes nothing to the database.
bool AbreControleParcelamento(QWidget* pai, const DadosParcelamento& d, QString& textoPlano);

// Tests put their own editor in place; an empty function restores the real one.
using EditorParcelamento = std::function<bool(QWidget*, const DadosParcelamento&, QString&)>;
void DefineEditorParcelamento(EditorParcelamento editor);
