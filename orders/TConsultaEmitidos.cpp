/*
 * Builds the two dialogs that print the documents issued in a period. The period base class holds
 * the dates, TConsultaEmitidos adds the customer box and the print and close buttons, and the two
 * subclasses differ just in object name, caption and the letter kept in m_tipo. Imprime hands that
 * letter, the customer code and the period to the report.
 */
#include "orders/TConsultaEmitidos.h"

#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "masterdata/CamposCadastros.h"
#include "orders/TRelatOSEmitida.h"
#include "platform/widgets/CodeEdit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TConsultaEmitidos::TConsultaEmitidos(QWidget* pai, const QString& nomeObjeto, const QString& titulo,
                                     const QString& tipo)
    : TConsultaPeriodo(pai, nomeObjeto, titulo,
                       {QStringLiteral("Informe o período (obrigatório)"), QStringLiteral("Data Inicial :"),
                        QStringLiteral("dataini"), QStringLiteral("Data Final :"), QStringLiteral("datafim")}),
      m_tipo(tipo)
{
    auto* grupo = new QGroupBox(QStringLiteral("Selecione o Cliente desejado"), this);
    // The field pairs a code box with a name box, and both are laid out in the same group below;
    // Imprime later reads the code from this pair.
    m_cliente = CriaCampoCliente(grupo, QStringLiteral("cmbedtCodigoCliente"), QStringLiteral("edtNomeCliente"),
                                 QStringLiteral("Cliente não encontrado! Informe corretamente."));
    m_cliente->codigo()->setLimiteDigitacao(3);
    GradeFormulario g(grupo);
    g.campo(QStringLiteral("Código"), m_cliente->codigo(), 0, 0);
    g.campo(QStringLiteral("Nome do Cliente"), m_cliente->nome(), 0, 1, 3);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    filtros()->addWidget(grupo);
    criaBotaoImprimir(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), Lugar::Rodape);
    criaBotaoFechar(QStringLiteral("btnFechar"));
    resize(520, 220);
}

// The report object is a temporary that lives until the end of the statement, so nothing may hold
// on to it afterwards.
void TConsultaEmitidos::Imprime(const Periodo& p)
{
    // An empty code lists every customer; the two dates are taken as they are.
    TRelatOSEmitida(this).ImprimeEmitidos(m_cliente->texto(), m_tipo, p.inicio, p.fim);
}

TConsultaOSEmitida::TConsultaOSEmitida(QWidget* pai)
    : TConsultaEmitidos(pai, QStringLiteral("ConsultaOSEmitida"),
                        QStringLiteral("Consulta de Ordem de Serviço emitida"), QStringLiteral("S"))
{
}

TConsultaorcamentos::TConsultaorcamentos(QWidget* pai)
    : TConsultaEmitidos(pai, QStringLiteral("Consultaorcamentos"), QStringLiteral("Consulta de orçamentos emitidos"),
                        QStringLiteral("N"))
{
}

void AbreConsultaOSEmitida(QWidget* pai)
{
    // exec() blocks until the dialog closes, and the dialog is destroyed on return, so each
    // opening builds a new one.
    TConsultaOSEmitida consulta(pai);
    consulta.exec();
}

void AbreConsultaOrcamentos(QWidget* pai)
{
    TConsultaorcamentos consulta(pai);
    consulta.exec();
}
