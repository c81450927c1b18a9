/*
 * Sets product stock to zero by one of three rules, chosen with radio buttons. The dialog checks
 * that an option is marked, asks for confirmation, and only then passes the choice to ZeraEstoque,
 * which runs the matching update on the connection it is given. The window stays open afterwards,
 * so another option can be run.
 */
#include "stock/TfrmZeraEstoque.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shown both as the label under the options and as the message when Executar is pressed with none
// marked.
const char* const Dica = "Selecione uma das opções acima para alterar o estoque de produtos.";

} // namespace

void ZeraEstoque(Conexao& c, ZeragemEstoque opcao)
{
    switch (opcao) {
    case ZeragemEstoque::Negativo:
        c.executa(QStringLiteral("Update PRODUTOS SET ESTOQUE = 0 where ESTOQUE < 0"));
        break;
    case ZeragemEstoque::Positivo:
        c.executa(QStringLiteral("Update PRODUTOS SET ESTOQUE = 0 where ESTOQUE > 0"));
        break;
    case ZeragemEstoque::Todos:
        c.executa(QStringLiteral("Update PRODUTOS SET ESTOQUE = 0"));
        break;
    }
}

TfrmZeraEstoque::TfrmZeraEstoque(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZeraEstoque"));
    setWindowTitle(QStringLiteral("Zerar Estoque"));
    auto* raiz = new QVBoxLayout(this);
    auto* opcoes = new QGroupBox(QStringLiteral("Selecione uma das opções"), this);
    opcoes->setObjectName(QStringLiteral("opcoes"));
    auto* linha = new QHBoxLayout(opcoes);
    // No option is marked at the start, so the clerk has to choose one. Sharing the group box as
    // parent makes the three buttons exclude one another.
    negativo = new QRadioButton(QStringLiteral("Negativo"), opcoes);
    negativo->setObjectName(QStringLiteral("rbNegativo"));
    positivo = new QRadioButton(QStringLiteral("Positivo"), opcoes);
    positivo->setObjectName(QStringLiteral("rbPositivo"));
    todos = new QRadioButton(QStringLiteral("Todos"), opcoes);
    todos->setObjectName(QStringLiteral("rbTodos"));
    for (QRadioButton* r : {negativo, positivo, todos})
        linha->addWidget(r);
    raiz->addWidget(opcoes);
    raiz->addWidget(CriaRotulo(this, QStringLiteral("lblDica"), QString::fromUtf8(Dica)));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    QPushButton* executar = CriaBotao(this, QStringLiteral("btnExecutar"), QStringLiteral("Executar"));
    QPushButton* fechar = CriaBotao(this, QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    botoes->addWidget(executar);
    botoes->addWidget(fechar);
    raiz->addLayout(botoes);
    connect(executar, &QPushButton::clicked, this, &TfrmZeraEstoque::btnExecutarClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmZeraEstoque::btnExecutarClick()
{
    ExecutaProtegido([this] {
        // With no option there is nothing to confirm: the hint says what is missing.
        if (!negativo->isChecked() && !positivo->isChecked() && !todos->isChecked()) {
            MostraMensagem(QString::fromUtf8(Dica));
            return;
        }
        if (!PerguntaSimNao(QStringLiteral("Tem certeza que deseja alterar o estoque de produtos?")))
            return;
        ZeraEstoque(Dados->Conexao, negativo->isChecked()   ? ZeragemEstoque::Negativo
                                    : positivo->isChecked() ? ZeragemEstoque::Positivo
                                                            : ZeragemEstoque::Todos);
        MostraMensagem(QStringLiteral("Estoque atualizado com sucesso! Tecle <ENTER>."));
    });
}

void AbreZeraEstoque(QWidget* pai)
{
    // The dialog is modal and lives only for this call, so each opening starts with no option
    // marked.
    TfrmZeraEstoque janela(pai);
    janela.exec();
}
