/*
 * Shows and prints the statement of one bank account for a period. The user picks the account with
 * the banco button; ConfereFiltros then checks it with the dates, DefineListagem sets the command
 * and keeps the period, and Totaliza has MontaExtrato build the lines and totals. Two flags guard
 * printing: m_construido tells that a statement exists, and m_semCabecalho that its heading lines
 * are already gone.
 */
#include "finance/TExtrato.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/Permissao.h"
#include "finance/CamposContas.h"
#include "platform/widgets/ColunasGrade.h"
#include "finance/TRelatExtrato.h"
#include "platform/widgets/DateEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TExtrato::TExtrato(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("Extrato"), QStringLiteral("Extrato de Conta Corrente"),
                       {QString(), QStringLiteral("Período :"), QStringLiteral("dataini"), QStringLiteral("até"),
                        QStringLiteral("datafim")})
{
    banco = CriaBotao(this, QStringLiteral("banco"), QStringLiteral("Banco"));
    conta = CriaInformacao(this, QStringLiteral("conta"));
    nome = CriaInformacao(this, QStringLiteral("nome"));
    // Both fields only display what bancoClick chose, so the keyboard skips them.
    for (QLineEdit* e : {conta, nome})
        e->setFocusPolicy(Qt::NoFocus);
    conta->setMaximumWidth(70);
    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(banco);
    linhaConta->addWidget(conta);
    linhaConta->addWidget(nome, 1);
    filtros()->addLayout(linhaConta);

    criaBotaoListar(QStringLiteral("BitBtn1"), QStringLiteral("Exibir"));
    criaGrade(QStringLiteral("extrato"),
              {ColunaTexto(QStringLiteral("CAM_001"), QStringLiteral("Descrição")),
               ColunaMoeda(QStringLiteral("CREDITO"), QStringLiteral("Crédito")),
               ColunaMoeda(QStringLiteral("DEBITO"), QStringLiteral("Débito")),
               ColunaMoeda(QStringLiteral("SALDO"), QStringLiteral("Saldo Atual"))},
              {380, 100, 100, 100});
    QPushButton* imprime = criaBotao(QStringLiteral("imprime"), QStringLiteral("Imprimir"), Lugar::Rodape);
    criaBotaoFechar(QStringLiteral("fecha"));
    connect(banco, &QPushButton::clicked, this, &TExtrato::bancoClick);
    connect(imprime, &QPushButton::clicked, this, &TExtrato::imprimeClick);
    resize(760, 480);
}

void TExtrato::bancoClick()
{
    ExecutaProtegido([&] {
        // The focus moves on to the start date only when an account was picked; a cancelled choice
        // leaves it alone.
        if (EscolheContaBancaria(this, conta, nome))
            dataInicial()->setFocus();
    });
}

bool TExtrato::ConfereFiltros(const Periodo& p)
{
    if (conta->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Não foi informado o banco."));
        banco->setFocus();
        return false;
    }
    // Equal dates pass: 10 March to 10 March is a one-day statement, while 10 March to 9 March is
    // refused.
    if (p.fim < p.inicio) {
        MostraMensagem(QStringLiteral("Data inicial maior que a data final."));
        dataInicial()->setFocus();
        return false;
    }
    return true;
}

void TExtrato::DefineListagem(RecordSet& rs, const Periodo& p)
{
    // Totaliza receives no period, so it is kept here for MontaExtrato. Reading the date fields
    // again later could give other dates than those checked.
    m_periodo = p;
    rs.setCommandText(QString::fromLatin1(SqlEstruturaExtrato));
}

void TExtrato::ZeraTotais()
{
    m_totais = TotaisExtrato();
    // Both flags fall together: a new statement must be built before it can be printed, and it
    // brings its own heading lines to remove.
    m_construido = false;
    m_semCabecalho = false;
}

void TExtrato::Totaliza(RecordSet& rs)
{
    m_totais = MontaExtrato(Dados->Conexao, rs, conta->text().trimmed().toInt(), nome->text(), m_periodo.inicio,
                            m_periodo.fim);
    // Set only after MontaExtrato returns, so a statement broken off by an exception is not marked
    // as ready to print.
    m_construido = true;
    rs.first();
}

void TExtrato::imprimeClick()
{
    ExecutaProtegido([&] {
        // Printing before a statement is built does nothing, without a message.
        if (!m_construido)
            return;
        // The printout heads the statement in its own way: the lines that did so on screen go, once.
        if (!m_semCabecalho) {
            RetiraCabecalhoDoExtrato(clntdtstDados);
            // The lines are removed from the very data the grid shows, so a second removal would
            // work on a statement that no longer has them. Printing twice removes them once; the
            // next listing resets the flag through ZeraTotais.
            m_semCabecalho = true;
        }
        TRelatExtrato(this).Imprime(clntdtstDados, m_totais);
    });
}

void AbreExtratoBancario(QWidget* pai)
{
    AbreParaAdministrador<TExtrato>(pai);
}
