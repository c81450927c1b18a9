/*
 * Asks for a payment date in a small modal dialog. The constructor builds the box and the button
 * and then calls FormCreate, which puts today in the box. Pergunta runs the dialog and reads the
 * box once it has closed.
 */
#include "finance/TVencimento.h"

#include "core/Formulario.h"
#include "platform/Relogio.h"
#include "platform/widgets/DateEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TVencimento::TVencimento(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Vencimento"));
    setWindowTitle(QStringLiteral("Data de Pagamento"));
    data = CriaCampo<DateEdit>(this, QStringLiteral("data"));
    data->setBotaoCalendario(true);
    BitBtn1 = CriaBotao(this, QStringLiteral("BitBtn1"), QStringLiteral("Fechar"));
    // Enter in the date box closes the prompt with the day typed.
    BitBtn1->setDefault(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(CriaRotulo(this, QStringLiteral("Label1"), QStringLiteral("Selecione a Data de Pagamento")));
    auto* linha = new QHBoxLayout;
    linha->addWidget(data);
    linha->addStretch(1);
    linha->addWidget(BitBtn1);
    raiz->addLayout(linha);
    raiz->addWidget(CriaRotulo(this, QStringLiteral("Label2"), QStringLiteral("Deixe em branco para cancelar.")));
    connect(BitBtn1, &QPushButton::clicked, this, &TVencimento::BitBtn1Click);
    FormCreate();
}

void TVencimento::FormCreate()
{
    data->setDate(Hoje());
}

void TVencimento::BitBtn1Click()
{
    // Closing carries no answer of its own: Pergunta ignores the result of exec and reads the date
    // box.
    close();
}

std::optional<QDate> TVencimento::Pergunta(QWidget* dono)
{
    // The prompt lives on the stack, so its box can still be read after exec returns. Closing it
    // untouched answers today; to cancel, the box must be emptied.
    TVencimento prompt(dono);
    prompt.exec();
    // However the prompt was closed, what the box holds counts.
    if (prompt.data->emBranco() || !prompt.data->dataValida())
        return std::nullopt;
    return prompt.data->date();
}
