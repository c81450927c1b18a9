#include "finance/Tconsultacomissao.h"

#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "core/Permissao.h"
#include "finance/TRelcomissao.h"
#include "platform/widgets/CodeEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

Tconsultacomissao::Tconsultacomissao(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("consultacomissao"), QStringLiteral("Consulta de comissões"),
                       {QStringLiteral("Informe o período desejado"), QStringLiteral("Data Inicial :"),
                        QStringLiteral("dataini"), QStringLiteral("Data Final :"), QStringLiteral("datafim")})
{
    criaFuncionario();
    criaOpcoes();
    criaBotaoImprimir(QStringLiteral("BitBtn2"), QStringLiteral("Imprimir"), Lugar::Rodape);
    criaBotaoFechar(QStringLiteral("BitBtn1"));
    resize(520, 260);
}

void Tconsultacomissao::criaFuncionario()
{
    auto* grupo = new QGroupBox(QStringLiteral("Selecione o Funcionário desejado"), this);
    m_funcionario =
        CampoCodigoNome::cria(grupo, QStringLiteral("cmbedtCodigoFuncionario"), QStringLiteral("edtNomeFuncionario"));
    m_funcionario->codigo()->setLimiteDigitacao(3);
    m_funcionario->codigo()->setMaximumWidth(90);
    m_funcionario->defineBusca("Select CODIGO, NOME from FUNCIONA where CODIGO = ?", QStringLiteral("NOME"));
    m_funcionario->defineMensagem(QStringLiteral("Funcionário não encontrado! Informe corretamente."));
    ConfigPesquisa c;
    c.palavra = QStringLiteral("Funcionários");
    c.from = "FUNCIONA";
    c.orderBy = " ORDER BY NOME ";
    c.campos = "CODIGO, NOME, TELEFONE1, CELULAR ";
    c.camposGrid = c.campos.texto();
    c.titulos = QStringLiteral("Código,Nome do Funcionário,Telefone, Celular");
    c.colunas = 4;
    m_funcionario->definePesquisa(c);

    auto* grade = new QGridLayout(grupo);
    GradeFormulario campos(grupo, grade);
    campos.campo(QStringLiteral("Código"), m_funcionario->codigo(), 0, 0);
    campos.campo(QStringLiteral("Nome do Funcionario"), m_funcionario->nome(), 0, 1);
    grade->setColumnStretch(1, 1);
    filtros()->addWidget(grupo);
}

void Tconsultacomissao::criaOpcoes()
{
    auto* grupo = new QGroupBox(QStringLiteral("Comissão a listar"), this);
    auto* linha = new QHBoxLayout(grupo);
    todas = CriaCampo<QRadioButton>(grupo, QStringLiteral("todas"));
    todas->setText(QStringLiteral("Todas"));
    aPagar = CriaCampo<QRadioButton>(grupo, QStringLiteral("aPagar"));
    aPagar->setText(QStringLiteral("A pagar"));
    pagas = CriaCampo<QRadioButton>(grupo, QStringLiteral("pagas"));
    pagas->setText(QStringLiteral("Pagas"));
    todas->setChecked(true);
    for (QRadioButton* b : {todas, aPagar, pagas})
        linha->addWidget(b);
    linha->addStretch(1);
    filtros()->addWidget(grupo);
}

int Tconsultacomissao::tipo() const
{
    return aPagar->isChecked() ? 1 : pagas->isChecked() ? 2 : 0;
}

void Tconsultacomissao::Imprime(const Periodo& p)
{
    TRelcomissao(this).ImprimeComissao(p.inicio, p.fim, m_funcionario->texto(), QString(), tipo());
}

void AbreConsultaComissao(QWidget* pai)
{
    AbreParaAdministrador<Tconsultacomissao>(pai);
}
