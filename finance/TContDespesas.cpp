/*
 * Takes one cash row at a time, credit or debit, and saves it through GravaDespesa. Each time the
 * program shows the window, FormShow reloads the payment methods and sets today's date.
 * salvarClick checks the date itself, copies the fields into a Despesa and acts on the result: a
 * saved row clears the form for the next one, while an incomplete or refused one leaves the typed
 * values in place.
 */
#include "finance/TContDespesas.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/Permissao.h"
#include "finance/Caixa.h"
#include "finance/Lancamentos.h"
#include "masterdata/CamposCadastros.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/UpperEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TContDespesas::TContDespesas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ContDespesas"));
    setWindowTitle(QStringLiteral("Laçamento de Despesas"));
    criaControles();
}

void TContDespesas::criaControles()
{
    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    // Qt takes the tab order from the order in which widgets are created, and no setTabOrder call
    // changes it here. The fields are therefore made in typing order: description, date, value,
    // payment method, then credit or debit and the buttons.
    descricao = CriaCampo<UpperEdit>(this, QStringLiteral("descricao"));
    descricao->setLimiteDigitacao(70);
    data = CriaCampo<DateEdit>(this, QStringLiteral("data"));
    data->setBotaoCalendario(true);
    valor = CriaCampo<CurrencyEdit>(this, QStringLiteral("valor"));
    pagamento = ListaFormasPagamento(this, QStringLiteral("pagamento"));

    GradeFormulario campos(this, grade);
    campos.campo(QStringLiteral("Descrição da despesas"), descricao, 0, 0, 3);
    campos.campo(QStringLiteral("Data"), data, 1, 0);
    campos.campo(QStringLiteral("Valor"), valor, 1, 1);
    campos.campo(QStringLiteral("Forma de Pagamento"), pagamento, 1, 2);
    raiz->addLayout(grade);

    creddebi = CriaCampo<QGroupBox>(this, QStringLiteral("creddebi"));
    creddebi->setTitle(QStringLiteral("Crédito / Débito"));
    auto* opcoes = new QHBoxLayout(creddebi);
    credito = CriaCampo<QRadioButton>(creddebi, QStringLiteral("credito"));
    credito->setText(QStringLiteral("Crédito"));
    debito = CriaCampo<QRadioButton>(creddebi, QStringLiteral("debito"));
    debito->setText(QStringLiteral("Débito"));
    // One option is checked from the start, so the row has a direction even if the user touches
    // neither button. credito alone is read when saving; debito is simply its opposite.
    credito->setChecked(true);
    opcoes->addWidget(credito);
    opcoes->addWidget(debito);
    opcoes->addStretch();

    auto* barra = new QHBoxLayout;
    salvar = CriaBotao(this, QStringLiteral("salvar"), QStringLiteral("Salvar"));
    fechar = CriaBotao(this, QStringLiteral("fechar"), QStringLiteral("Fechar"));
    barra->addWidget(creddebi, 1);
    barra->addWidget(salvar);
    barra->addWidget(fechar);
    raiz->addLayout(barra);

    connect(salvar, &QPushButton::clicked, this, &TContDespesas::salvarClick);
    connect(fechar, &QPushButton::clicked, this, &TContDespesas::fecharClick);
    EnterMoveFocus::instala(this);
    resize(560, 170);
}

void TContDespesas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs on each show made by the program, not just the first. Restoring a minimised window is
    // spontaneous and leaves a half-typed row and its date alone.
    if (!e->spontaneous())
        FormShow();
}

void TContDespesas::FormShow()
{
    ExecutaProtegido([&] {
        // Without the clear, a second show would list each payment method twice.
        pagamento->clear();
        pagamento->addItems(FormasPagamento(Dados->Conexao));
        if (pagamento->count() > 0)
            pagamento->setCurrentIndex(0);
        data->setDate(Hoje());
    });
}

void TContDespesas::salvarClick()
{
    ExecutaProtegido([&] {
        // Tested before the row is filled, since data->date() has a usable value only for a
        // complete, valid date. The other required fields are left to GravaDespesa, which answers
        // Incompleta.
        if (!data->dataValida() || data->emBranco()) {
            MostraMensagem(QStringLiteral("Data inválida! Tecle <ENTER>."));
            data->setFocus();
            return;
        }
        Despesa d;
        d.descricao = descricao->text();
        d.data = data->date();
        d.valor = valor->value();
        d.pagamento = pagamento->currentText();
        d.credito = credito->isChecked();
        // Only Gravada clears the form. For Incompleta the focus goes to the description whichever
        // field was missing, as the result does not name it.
        switch (GravaDespesa(Dados->Conexao, d)) {
        case ResultadoDespesa::Incompleta:
            MostraMensagem(QStringLiteral("Campo obrigatórios não foram preenchidos! Tecle <ENTER>."));
            descricao->setFocus();
            return;
        case ResultadoDespesa::Recusada:
            // What was typed stays, so that a refused save loses nothing.
            if (Dados->FechaAposErro)
                close();
            return;
        case ResultadoDespesa::Gravada:
            preparaProxima();
            return;
        }
    });
}

// Credit or debit is deliberately not among the fields reset here: after a debit the next row
// starts as a debit too, which suits a run of similar rows. The date does go back to today, so a
// run of rows for an earlier day needs it typed each time.
void TContDespesas::preparaProxima()
{
    descricao->clear();
    data->setDate(Hoje());
    valor->setValue(Currency());
    if (pagamento->count() > 0)
        pagamento->setCurrentIndex(0);
    descricao->setFocus();
}

void TContDespesas::fecharClick()
{
    close();
}

void AbreDespesas(QWidget* pai)
{
    AbreParaAdministrador<TContDespesas>(pai);
}
