/*
 * Offers two ways to print the stock: one product chosen from a list, or all products filtered by
 * the sign of their stock. It reuses the period window for its frame and its NoPeriodo call, but
 * hides the period and ignores the one it is handed. Both buttons end in the same ImprimeEstoque
 * call, where the first argument selects the kind of listing and the second carries the product,
 * empty for the general listing.
 */
#include "stock/TConsultaEstoque.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "stock/TRelatEstoque.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

TConsultaEstoque::TConsultaEstoque(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("ConsultaEstoque"), QStringLiteral("Consulta de Estoque de Produtos"),
                       FormaPeriodo())
{
    grupoPeriodo()->hide(); // every product: no period to ask for
    criaPorProduto();
    criaTodos();
    criaBotaoFechar(QStringLiteral("btnFechar"));
    resize(520, 220);
}

// Only builds the group; the list stays empty until FormShow fills it from the database.
void TConsultaEstoque::criaPorProduto()
{
    auto* grupo = new QGroupBox(QStringLiteral("Consulta por Produto"), this);
    grupo->setObjectName(QStringLiteral("grpProduto"));
    auto* linha = new QHBoxLayout(grupo);
    produto = CriaLista(grupo, QStringLiteral("produto"));
    linha->addWidget(CriaRotulo(grupo, QStringLiteral("lblproduto"), QStringLiteral("Descrição :")));
    linha->addWidget(produto, 1);
    QPushButton* confirma = CriaBotao(grupo, QStringLiteral("btnConfirmaProduto"), QStringLiteral("Confirma"));
    linha->addWidget(confirma);
    connect(confirma, &QPushButton::clicked, this, &TConsultaEstoque::ConfirmaProdutoClick);
    filtros()->addWidget(grupo);
}

void TConsultaEstoque::criaTodos()
{
    auto* grupo = new QGroupBox(QStringLiteral("Consulta Todos Produtos"), this);
    grupo->setObjectName(QStringLiteral("grpTodos"));
    auto* linha = new QHBoxLayout(grupo);
    auto* situacao = new QGroupBox(QStringLiteral("Situação do Estoque"), grupo);
    situacao->setObjectName(QStringLiteral("situacao"));
    // The three options share this box as parent, which is what makes Qt keep them mutually
    // exclusive. A button moved to another parent would no longer be switched off by the others.
    auto* opcoes = new QHBoxLayout(situacao);
    tudo = new QRadioButton(QStringLiteral("Tudo"), situacao);
    tudo->setObjectName(QStringLiteral("rbTudo"));
    // With one option checked from the start, the group always has a choice.
    tudo->setChecked(true);
    negativo = new QRadioButton(QStringLiteral("Negativo"), situacao);
    negativo->setObjectName(QStringLiteral("rbNegativo"));
    positivo = new QRadioButton(QStringLiteral("Positivo"), situacao);
    positivo->setObjectName(QStringLiteral("rbPositivo"));
    for (QRadioButton* r : {tudo, negativo, positivo})
        opcoes->addWidget(r);
    linha->addWidget(situacao, 1);
    QPushButton* confirma = CriaBotao(grupo, QStringLiteral("btnConfirmaTodos"), QStringLiteral("Confirma"));
    linha->addWidget(confirma, 0, Qt::AlignBottom);
    connect(confirma, &QPushButton::clicked, this, &TConsultaEstoque::ConfirmaTodosClick);
    filtros()->addWidget(grupo);
}

void TConsultaEstoque::showEvent(QShowEvent* evento)
{
    TConsultaPeriodo::showEvent(evento);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reloading the list then would repeat the query and could lose the product chosen.
    if (!evento->spontaneous())
        FormShow();
}

void TConsultaEstoque::FormShow()
{
    NoPeriodo([this](const Periodo&) {
        // A blank entry first, so that the list opens on no product.
        PreencheLista(produto, QStringList{QString()} + Dados->Conexao.textos(QStringLiteral(
                                                            "Select DESCRICAO from PRODUTOS order by DESCRICAO")));
    });
}

void TConsultaEstoque::ConfirmaProdutoClick()
{
    NoPeriodo([this](const Periodo&) {
        // The product is passed by its description, as shown in the list. With the blank entry
        // still selected an empty text is passed.
        TRelatEstoque(this).ImprimeEstoque(QStringLiteral("Produto"), produto->currentText());
    });
}

void TConsultaEstoque::ConfirmaTodosClick()
{
    // The words are the selection values ImprimeEstoque receives, not captions, so they must not
    // be changed on their own. Tudo is what remains when neither of the other two is checked.
    const QString selecao = negativo->isChecked()   ? QStringLiteral("Negativo")
                            : positivo->isChecked() ? QStringLiteral("Positivo")
                                                    : QStringLiteral("Tudo");
    // The lambda refers to the local selecao, so it must run before this method returns; it could
    // not be stored for later.
    NoPeriodo([&](const Periodo&) { TRelatEstoque(this).ImprimeEstoque(selecao, QString()); });
}

void AbreConsultaEstoque(QWidget* pai)
{
    // Each opening builds a new window, so the product and the option chosen last time are not
    // remembered.
    TConsultaEstoque janela(pai);
    janela.exec();
}
