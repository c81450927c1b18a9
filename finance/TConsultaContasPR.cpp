/*
 * Offers two tabs, receivables and payables, that share the one period asked for above them. Each
 * tab has its own confirm button, and it is the button pressed, not a mode kept in the class, that
 * decides the report. The button's slot hands a lambda to NoPeriodo, which supplies the period,
 * and the lambda adds the tab's own code and prints.
 */
#include "finance/TConsultaContasPR.h"

#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "core/Permissao.h"
#include "masterdata/CamposCadastros.h"
#include "finance/TRelContas.h"
#include "finance/TRelatFornecPagar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TConsultaContasPR::TConsultaContasPR(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("ConsultaContasPR"),
                       QStringLiteral("Consulta de Contas a Pagar e Receber"),
                       {QStringLiteral("Consulta por (Data e Tipo)"), QStringLiteral("Data Inicial :"),
                        QStringLiteral("dataini"), QStringLiteral("Data Final :"), QStringLiteral("datafim")})
{
    PageControl1 = CriaCampo<QTabWidget>(this, QStringLiteral("PageControl1"));
    // The page functions also create BitBtn2 and BitBtn3, which have no initial value in the
    // class. Both pages must therefore be built before the connects below use the buttons.
    PageControl1->addTab(paginaReceber(), QStringLiteral("Conta a Receber"));
    PageControl1->addTab(paginaPagar(), QStringLiteral("Conta a Pagar"));
    PageControl1->setCurrentIndex(0);
    filtros()->addWidget(PageControl1);
    criaBotaoFechar(QStringLiteral("BitBtn1"));
    connect(BitBtn2, &QPushButton::clicked, this, &TConsultaContasPR::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TConsultaContasPR::BitBtn3Click);
    resize(520, 260);
}

QWidget* TConsultaContasPR::paginaReceber()
{
    // The dialog is only the first parent: addTab moves the page into the tab widget, which then
    // owns it together with its fields.
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabSheet1"));
    m_cliente = CampoClienteConta(p);
    m_cliente->defineMensagem(QStringLiteral("Cliente não encontrado! Informe corretamente."));
    chckbxAgrupaCliente = CriaCampo<QCheckBox>(p, QStringLiteral("chckbxAgrupaCliente"));
    chckbxAgrupaCliente->setText(QStringLiteral("Agrupar por Cliente ?"));
    BitBtn2 = CriaBotao(p, QStringLiteral("BitBtn2"), QStringLiteral("Confirma"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(GrupoCodigoNome(p, QStringLiteral("Selecione o Cliente desejado"), m_cliente,
                                 QStringLiteral("Nome do Cliente")));
    auto* linha = new QHBoxLayout;
    linha->addWidget(chckbxAgrupaCliente);
    linha->addStretch(1);
    linha->addWidget(BitBtn2);
    v->addLayout(linha);
    return p;
}

QWidget* TConsultaContasPR::paginaPagar()
{
    // Built like the receivables page but without a grouping box, since ImprimeContasPagar takes
    // no such option.
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabSheet2"));
    m_fornecedor = CampoFornecedorConta(p, PesquisaFornecedor::Contato);
    m_fornecedor->defineMensagem(QStringLiteral("Fornecedor não encontrado! Informe corretamente."));
    BitBtn3 = CriaBotao(p, QStringLiteral("BitBtn3"), QStringLiteral("Confirma"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(GrupoCodigoNome(p, QStringLiteral("Selecione o Fornecedor desejado"), m_fornecedor,
                                 QStringLiteral("Nome do Fornecedor")));
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(BitBtn3);
    v->addLayout(linha);
    return p;
}

// A code nobody has is passed on as typed: the printout then finds nothing for it.
void TConsultaContasPR::BitBtn2Click()
{
    // The fields are read inside the lambda, at the moment of printing, so the report gets what
    // they hold then. The report object is a temporary that lives until the print call returns.
    NoPeriodo([this](const Periodo& p) {
        TRelContas(this).ImprimeContasReceber(p.inicio, p.fim, m_cliente->texto(), chckbxAgrupaCliente->isChecked());
    });
}

void TConsultaContasPR::BitBtn3Click()
{
    // Reads m_fornecedor and nothing from the other tab: a customer typed there has no effect on
    // the payables.
    NoPeriodo([this](const Periodo& p) {
        TRelatFornecPagar(this).ImprimeContasPagar(p.inicio, p.fim, m_fornecedor->texto());
    });
}

void AbreConsultaContas(QWidget* pai)
{
    AbreParaAdministrador<TConsultaContasPR>(pai);
}
