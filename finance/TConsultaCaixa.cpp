#include "finance/TConsultaCaixa.h"

#include "core/Mensagem.h"
#include "finance/Permissao.h"
#include "finance/TFechCaixa.h"
#include "finance/TRelatFechCaixa.h"
#include "platform/Relogio.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TConsultaCaixa::TConsultaCaixa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConsultaCaixa"));
    setWindowTitle(QStringLiteral("Consulta de Caixa"));
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Digite o Peíodo a consultar"), this);
    auto* grade = new QGridLayout(grupo);
    dataini = new DateEdit(grupo);
    dataini->setObjectName(QStringLiteral("dataini"));
    dataini->setBotaoCalendario(true);
    datafim = new DateEdit(grupo);
    datafim->setObjectName(QStringLiteral("datafim"));
    datafim->setBotaoCalendario(true);
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir"), grupo);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial :"), grupo), 0, 0);
    grade->addWidget(dataini, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data Final :"), grupo), 1, 0);
    grade->addWidget(datafim, 1, 1);
    grade->addWidget(BitBtn1, 1, 2);
    raiz->addWidget(grupo);
    auto* barra = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    barra->addStretch();
    barra->addWidget(BitBtn2);
    raiz->addLayout(barra);
    connect(BitBtn1, &QPushButton::clicked, this, &TConsultaCaixa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TConsultaCaixa::BitBtn2Click);
    EnterMoveFocus::instala(this);
    // FormCreate: the period starts on today.
    dataini->setDate(Hoje());
    datafim->setDate(Hoje());
    resize(360, 150);
}

void TConsultaCaixa::BitBtn1Click()
{
    ExecutaProtegido([&] {
        QDate inicio, fim;
        if (!LePeriodo(dataini, datafim, inicio, fim))
            return;
        TRelatFechCaixa RelatFechCaixa(this);
        RelatFechCaixa.ImprimeFechamento(inicio, fim);
    });
}

void TConsultaCaixa::BitBtn2Click()
{
    close();
}

void AbreConsultaCaixa(QWidget* pai)
{
    if (!PermiteAdministrador())
        return;
    TConsultaCaixa frm(pai);
    frm.exec();
}
