/*
 * Lists the cash rows of a period in a grid and shows the sums received and paid, with the
 * balance, at the foot. The base class supplies the period and drives the listing; the overrides
 * here give it the query, clear the sums and add up the rows. m_totais holds the current sums, and
 * mostraTotais copies them to the three boxes after each change. Printing takes neither the grid's
 * rows nor these sums: it hands only the two dates to the report.
 */
#include "finance/TFechCaixa.h"

#include "core/Permissao.h"
#include "platform/widgets/ColunasGrade.h"
#include "finance/TRelatFechCaixa.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QPushButton>
#include <QStyle>

TFechCaixa::TFechCaixa(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("FechCaixa"), QStringLiteral("Fechamento de Caixa"),
                       {QStringLiteral("Período de Consulta"), QStringLiteral("Data Inícial"),
                        QStringLiteral("DataInicial"), QStringLiteral("Data Final"), QStringLiteral("DataFinal")})
{
    QPushButton* listar = criaBotaoListar(QStringLiteral("BitBtn1"), QString());
    listar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    listar->setToolTip(QStringLiteral("Consultar o período"));
    const auto esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    criaGrade(QStringLiteral("DBGrid1"),
              {{QStringLiteral("DATA"), QStringLiteral("DATA"), {}, esquerda},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), {}, esquerda},
               {QStringLiteral("CREDITO"), QStringLiteral("Recebido"), MoedaNaGrade, direita},
               {QStringLiteral("DEBITO"), QStringLiteral("Pago"), MoedaNaGrade, direita},
               {QStringLiteral("FORMAPAGAMENTO"), QStringLiteral("Forma de Pagamento"), {}, esquerda}},
              {85, 360, 100, 100});
    credito = criaTotal(QStringLiteral("credito"), QStringLiteral("Total Recebido :"));
    debito = criaTotal(QStringLiteral("debito"), QStringLiteral("Total Pago :"));
    saldo = criaTotal(QStringLiteral("saldo"), QStringLiteral("Total em Caixa :"));
    criaBotaoImprimir(QStringLiteral("BitBtn3"), QStringLiteral("Imprimir"), Lugar::Rodape);
    criaBotaoFechar(QStringLiteral("BitBtn2"));
    resize(840, 480);
}

void TFechCaixa::DefineListagem(RecordSet& rs, const Periodo& p)
{
    // The dates fill the statement's parameters by position, so the start must stay before the
    // end.
    rs.setCommandText(QString::fromLatin1(SqlCaixaDoPeriodo), {p.inicio, p.fim});
}

void TFechCaixa::ZeraTotais()
{
    m_totais = TotaisCaixa();
    mostraTotais();
}

void TFechCaixa::Totaliza(RecordSet& rs)
{
    // Sum first, then last(): whatever row the summing stops at, the record set ends up on its
    // final one.
    m_totais = SomaCaixa(rs);
    rs.last();
    mostraTotais();
}

void TFechCaixa::mostraTotais()
{
    credito->setValue(m_totais.credito);
    debito->setValue(m_totais.debito);
    saldo->setValue(m_totais.saldo());
    QPalette p = saldo->palette();
    // A balance of -30 turns red; 30 or zero is not negative and turns blue. Only the text colour
    // of the copied palette changes, so the box keeps its other colours.
    p.setColor(QPalette::Text, m_totais.saldo().isNegative() ? Qt::red : Qt::blue);
    saldo->setPalette(p);
}

void TFechCaixa::Imprime(const Periodo& p)
{
    TRelatFechCaixa(this).ImprimeFechamento(p.inicio, p.fim);
}

void AbreFechamentoCaixa(QWidget* pai)
{
    AbreParaAdministrador<TFechCaixa>(pai);
}
