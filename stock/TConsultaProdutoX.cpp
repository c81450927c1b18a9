/*
 * Shows for one product the finalised order lines that sold it beside the invoice lines that
 * brought it in, with the summed quantity of each side. The constructor binds the two grids to
 * Vendas and Compras while both are still closed; VisualizarClick later fills them through the two
 * free query functions, which work on whatever record set they are given. The product is a code
 * and description pair handled by m_produto. Typing in the code box empties the description, so an
 * empty description marks a code not yet looked up, and VisualizarClick refuses it.
 */
#include "stock/TConsultaProdutoX.h"

#include "core/BDados.h"
#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/widgets/ColunasGrade.h"
#include "masterdata/CamposCadastros.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "stock/JanelaDocumento.h"
#include "stock/SomaCampo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

void AbreVendasDoProduto(RecordSet& vendas, int produto)
{
    // Order items carry the code 1 for a service and 0 for a loose part: only the item's kind tells a product
    // of that code apart. Items saved without a kind are taken by their code.
    vendas.close();
    // TRIM and COALESCE bring the kinds "not filled" to one value: null and a run of blanks both
    // become '' and pass, as 'P' does, while a row with another kind is dropped even when its code
    // equals the product's.
    vendas.setCommandText(QStringLiteral("Select O.NUMOS, O.DATAEMISSAO, O.FINALIZADO, I.PRODUTO, I.QUANT, I.VALOR "
                                         "from ORDESERV O, ITENSERV I where O.NUMOS = I.NUMOS and I.PRODUTO = ? "
                                         "and O.FINALIZADO = 'S' and COALESCE(TRIM(I.TIPO), '') in ('P', '') "
                                         "order by O.DATAEMISSAO desc"),
                          {produto});
    vendas.open();
}

// Follows the same close, set text, open sequence as the sales. The date comes from the invoice
// header, so the join leaves out a line whose NOTA has no row in NOTAFISC.
void AbreComprasDoProduto(RecordSet& compras, int produto)
{
    compras.close();
    compras.setCommandText(QStringLiteral("Select N.NOTA, N.DATA, I.PRODUTO, I.QUANT, I.PRECOUNIT "
                                          "from NOTAFISC N, ITENNTFI I where N.NOTA = I.NOTA and I.PRODUTO = ? "
                                          "order by N.DATA desc"),
                           {produto});
    compras.open();
}

namespace {

// Gives the grids day first, so the fifth of March reads 05/03 and then the four-digit year. A
// null value becomes an invalid QDate, whose text is empty, and the cell stays blank.
QString dataDe(const QVariant& v)
{
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Both record sets take the address of the connection in the initialiser list, so Dados must exist
// before the window is built.
TConsultaProdutoX::TConsultaProdutoX(QWidget* parent)
    : QDialog(parent), Vendas(&Dados->Conexao), Compras(&Dados->Conexao)
{
    setObjectName(QStringLiteral("ConsultaProdutoX"));
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    auto* raiz = new QVBoxLayout(this);
    // Must run before the next line, which finds the panel by its object name; with another name
    // there, findChild would return null.
    criaProduto();
    raiz->addWidget(findChild<QWidget*>(QStringLiteral("pnlProduto")));
    auto* grades = new QHBoxLayout;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    auto* vendas = new QGroupBox(QStringLiteral("Vendas Realizadas"), this);
    vendas->setObjectName(QStringLiteral("grpVendas"));
    auto* v = new QVBoxLayout(vendas);
    // No delete action is passed to either grid, so the Delete key takes no line out here.
    QTableView* grdVendas =
        CriaGradeItens(vendas, QStringLiteral("grdVendas"), &Vendas,
                       {{QStringLiteral("DATAEMISSAO"), QStringLiteral("Data"), dataDe},
                        {QStringLiteral("NUMOS"), QStringLiteral("Ordem de Serviço"), {}, direita},
                        ColunaMoeda(QStringLiteral("VALOR"), QStringLiteral("Preço de Venda")),
                        {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), TextoQuantidade, direita}});
    // Column 1 is the second entry of the list above, the order number; reordering the list moves
    // the width to another column.
    grdVendas->setColumnWidth(1, 120);
    v->addWidget(grdVendas);
    auto* compras = new QGroupBox(QStringLiteral("Compras Realizadas"), this);
    compras->setObjectName(QStringLiteral("grpCompras"));
    auto* c = new QVBoxLayout(compras);
    c->addWidget(CriaGradeItens(compras, QStringLiteral("grdCompras"), &Compras,
                                {{QStringLiteral("DATA"), QStringLiteral("DATA"), dataDe},
                                 {QStringLiteral("NOTA"), QStringLiteral("Num. Nota"), {}},
                                 ColunaMoeda(QStringLiteral("PRECOUNIT"), QStringLiteral("Preço de Custo")),
                                 {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), TextoQuantidade, direita}}));
    grades->addWidget(vendas);
    grades->addWidget(compras);
    raiz->addLayout(grades, 1);

    auto* rodape = new QHBoxLayout;
    qtdVenda = CriaNumero(this, QStringLiteral("qtdVenda"), 3, QStringLiteral(",0.000"));
    qtdCompra = CriaNumero(this, QStringLiteral("qtdCompra"), 3, QStringLiteral(",0.000"));
    // The totals are results only: read-only keeps typing out, and without a focus policy Tab and
    // clicks pass them by.
    for (CurrencyEdit* q : {qtdVenda, qtdCompra}) {
        q->setReadOnly(true);
        q->setFocusPolicy(Qt::NoFocus);
    }
    rodape->addWidget(CriaRotulo(this, QStringLiteral("lblqtdVenda"), QStringLiteral("Qtd. Vendas :")));
    rodape->addWidget(qtdVenda);
    rodape->addStretch(1);
    rodape->addWidget(CriaRotulo(this, QStringLiteral("lblqtdCompra"), QStringLiteral("Qtd. Compras :")));
    rodape->addWidget(qtdCompra);
    rodape->addStretch(1);
    QPushButton* fechar = CriaBotao(this, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
    rodape->addWidget(fechar);
    raiz->addLayout(rodape);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 480);
}

void TConsultaProdutoX::criaProduto()
{
    auto* painel = CriaCampo<QWidget>(this, QStringLiteral("pnlProduto"));
    GradeFormulario g(painel);
    edtCodigoProduto = CriaCampo<CodeEdit>(painel, QStringLiteral("edtCodigoProduto"));
    // Eight typed digits reach 99999999 at most, which fits the int that VisualizarClick converts
    // the code to.
    edtCodigoProduto->setLimiteDigitacao(8);
    edtCodigoProduto->setMaximumWidth(110);
    edtCodigoProduto->botao()->hide(); // the lookup has its own button, beside the description
    edtNomeProduto = CriaCampo<QLineEdit>(painel, QStringLiteral("edtNomeProduto"));
    QPushButton* busca = CriaBotao(painel, QStringLiteral("buscaproduto"), QStringLiteral("..."));
    QPushButton* visualizar = CriaBotao(painel, QStringLiteral("btnVisualizar"), QStringLiteral("Visualizar"));
    g.campo(QStringLiteral("Código"), edtCodigoProduto, 0, 0);
    g.campo(QStringLiteral("Descrição do Produto"), edtNomeProduto, 0, 1);
    g.layout()->addWidget(busca, 1, 2);
    g.layout()->addWidget(visualizar, 1, 3);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();

    m_produto = new CampoCodigoNome(edtCodigoProduto, edtNomeProduto, this);
    m_produto->defineBusca("Select CODIGO, DESCRICAO from PRODUTOS where CODIGO = ?", QStringLiteral("DESCRICAO"));
    m_produto->defineMensagem(QStringLiteral("Produto não encontrado! Tecle <ENTER>."));
    m_produto->definePesquisa(PesquisaProdutos());
    // textEdited comes only from the user's typing, not from setText, so a code filled in by the
    // program does not wipe its description.
    connect(edtCodigoProduto, &QLineEdit::textEdited, edtNomeProduto, &QLineEdit::clear);
    connect(busca, &QPushButton::clicked, this, &TConsultaProdutoX::buscaprodutoClick);
    connect(visualizar, &QPushButton::clicked, this, &TConsultaProdutoX::VisualizarClick);
}

void TConsultaProdutoX::showEvent(QShowEvent* evento)
{
    // A window can be shown more than once; the flag keeps the filters to one installation. Qt
    // asks the filter installed last on an object first, hence the order of the two calls.
    if (!m_enterInstalado) {
        EnterMoveFocus::instala(this);
        edtCodigoProduto->installEventFilter(this); // after the window's: Enter in an empty box is its own
        m_enterInstalado = true;
    }
    QDialog::showEvent(evento);
}

bool TConsultaProdutoX::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edtCodigoProduto && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Blanks alone count as an empty box. Both the main Enter and the keypad's are taken, and
        // returning true ends the key there; with a code typed, Enter goes on to its usual
        // handling.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && edtCodigoProduto->text().trimmed().isEmpty()) {
            buscaprodutoClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TConsultaProdutoX::buscaprodutoClick()
{
    ExecutaProtegido([this] { m_produto->pesquisa(); });
}

void TConsultaProdutoX::VisualizarClick()
{
    ExecutaProtegido([this] {
        bool numero = false;
        // numero turns false for empty text, letters or a number too large for int; produto is
        // then 0 and must not be used.
        const int produto = edtCodigoProduto->text().trimmed().toInt(&numero);
        // Leaves without a message, and the grids and totals keep what they showed before.
        if (!numero || edtNomeProduto->text().isEmpty())
            return;
        AbreVendasDoProduto(Vendas, produto);
        // Summed from the rows just opened, so it has to follow the query: lines of 2,000 and
        // 1,500 show 3,500. first() then puts the current row on the newest sale.
        qtdVenda->setValue(SomaCampo(Vendas, QStringLiteral("QUANT")));
        Vendas.first();
        AbreComprasDoProduto(Compras, produto);
        qtdCompra->setValue(SomaCampo(Compras, QStringLiteral("QUANT")));
        Compras.first();
    });
}

void AbreConsultaProdutoX(QWidget* pai)
{
    // Lives on the stack and exec() blocks until the window closes, so each opening starts with
    // empty grids.
    TConsultaProdutoX janela(pai);
    janela.exec();
}
