#include "finance/TContDespesas.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "core/Permissao.h"
#include "finance/Caixa.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/UpperEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQuery>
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
    descricao = new UpperEdit(this);
    descricao->setObjectName(QStringLiteral("descricao"));
    descricao->setLimiteDigitacao(70);
    data = new DateEdit(this);
    data->setObjectName(QStringLiteral("data"));
    data->setBotaoCalendario(true);
    valor = new CurrencyEdit(this);
    valor->setObjectName(QStringLiteral("valor"));
    pagamento = new QComboBox(this);
    pagamento->setObjectName(QStringLiteral("pagamento"));
    pagamento->setEditable(true);
    pagamento->setInsertPolicy(QComboBox::NoInsert);

    grade->addWidget(new QLabel(QStringLiteral("Descrição da despesas"), this), 0, 0, 1, 3);
    grade->addWidget(descricao, 1, 0, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Data"), this), 2, 0);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), this), 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), this), 2, 2);
    grade->addWidget(data, 3, 0);
    grade->addWidget(valor, 3, 1);
    grade->addWidget(pagamento, 3, 2);
    raiz->addLayout(grade);

    creddebi = new QGroupBox(QStringLiteral("Crédito / Débito"), this);
    creddebi->setObjectName(QStringLiteral("creddebi"));
    auto* opcoes = new QHBoxLayout(creddebi);
    credito = new QRadioButton(QStringLiteral("Crédito"), creddebi);
    credito->setObjectName(QStringLiteral("credito"));
    debito = new QRadioButton(QStringLiteral("Débito"), creddebi);
    debito->setObjectName(QStringLiteral("debito"));
    credito->setChecked(true);
    opcoes->addWidget(credito);
    opcoes->addWidget(debito);
    opcoes->addStretch();

    auto* barra = new QHBoxLayout;
    salvar = new QPushButton(QStringLiteral("Salvar"), this);
    salvar->setObjectName(QStringLiteral("salvar"));
    fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("fechar"));
    for (QPushButton* b : {salvar, fechar})
        b->setAutoDefault(false);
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
    if (!e->spontaneous())
        FormShow();
}

void TContDespesas::FormShow()
{
    ExecutaProtegido([&] {
        pagamento->clear();
        QSqlQuery q = Dados->Conexao.executa(QStringLiteral("Select DESCRICAO from FORMPAGA order by DESCRICAO"));
        while (q.next())
            pagamento->addItem(q.value(0).toString());
        if (pagamento->count() > 0)
            pagamento->setCurrentIndex(0);
        data->setDate(Hoje());
    });
}

void TContDespesas::salvarClick()
{
    ExecutaProtegido([&] {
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
