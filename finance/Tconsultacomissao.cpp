/*
 * Asks for a period, an employee and which commissions to list, then hands the choice to the
 * commission report. The base class supplies the dates and calls Imprime with them; the
 * constructor adds the two filter groups, and Imprime reads them at that moment.
 */
#include "finance/Tconsultacomissao.h"

#include "core/Formulario.h"
#include "core/Permissao.h"
#include "masterdata/CamposCadastros.h"
#include "finance/TRelcomissao.h"

#include <QGroupBox>
#include <QHBoxLayout>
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
    const GrupoCodigo g =
        CriaGrupoFuncionario(this, QStringLiteral("cmbedtCodigoFuncionario"), QStringLiteral("edtNomeFuncionario"));
    // Only the code box is kept, since Imprime reads it later; the group goes into the filters'
    // layout.
    m_funcionario = g.campo;
    filtros()->addWidget(g.grupo);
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
    // Radio buttons with the same parent exclude one another in Qt, so one is checked from here on
    // and tipo() has a single answer.
    todas->setChecked(true);
    for (QRadioButton* b : {todas, aPagar, pagas})
        linha->addWidget(b);
    linha->addStretch(1);
    filtros()->addWidget(grupo);
}

int Tconsultacomissao::tipo() const
{
    // The numbers are those ImprimeComissao expects: "A pagar" gives 1, "Pagas" gives 2, and
    // "Todas" falls through to 0.
    return aPagar->isChecked() ? 1 : pagas->isChecked() ? 2 : 0;
}

void Tconsultacomissao::Imprime(const Periodo& p)
{
    // An empty code lists every employee. The empty QString is the notice beside the total, as no
    // receipt is printed from here.
    TRelcomissao(this).ImprimeComissao(p.inicio, p.fim, m_funcionario->texto(), QString(), tipo());
}

void AbreConsultaComissao(QWidget* pai)
{
    AbreParaAdministrador<Tconsultacomissao>(pai);
}
