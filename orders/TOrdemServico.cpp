/*
 * Runs the window in which an estimate is written, saved, printed and turned into a service order.
 * One DocumentoOS, m_doc, holds the document: the item grid reads its lines directly through a
 * table model, while the other boxes are filled from it by mostraDocumento and copied back by
 * paraDocumento just before a save. aplicaEstado decides what can be used in each state, and
 * btbtnCancelarClick brings the window back to idle when it is shown, after a save and after a
 * deletion. Changes to the lines go through m_doc first and then through mostraItens, which
 * reloads the grid, restores the current line and refreshes the total. Controls must be built
 * before the look-ups and events are connected, because both work on the widget pointers.
 */
#include "orders/TOrdemServico.h"

#include "core/BDados.h"
#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/Permissao.h"
#include "core/PesquisaRapida.h"
#include "core/frmAcesso.h"
#include "finance/ControleParcelamento.h"
#include "finance/Lancamentos.h"
#include "masterdata/CamposCadastros.h"
#include "orders/HistoricoOS.h"
#include "orders/ImpressaoOS.h"
#include "orders/TfrmDadosCliente.h"
#include "orders/TfrmSelecionaVendedor.h"
#include "platform/Formatos.h"
#include "platform/Relogio.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/GridKeyFilter.h"
#include "platform/widgets/MemoEdit.h"
#include "platform/widgets/SaidaCampo.h"
#include "platform/widgets/TextoLatin1.h"
#include "platform/widgets/UpperEdit.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The item grid's view of the document's lines.
class ItensOSModel : public QAbstractTableModel
{
public:
    // The model keeps no copy of the lines, it reads them from the document at each request.
    // Whoever changes the list of lines elsewhere must call recarrega afterwards, or the view goes
    // on working with the old number of rows.
    ItensOSModel(DocumentoOS* doc, QObject* parent) : QAbstractTableModel(parent), m_doc(doc) {}

    // A full reset makes the view drop its current index and selection, so a caller that wants a
    // line to stay current has to select it again, as mostraItens does.
    void recarrega()
    {
        beginResetModel();
        endResetModel();
    }
    // A table has no rows below a cell, hence zero for a valid parent; the same holds for the
    // columns.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_doc->quantidadeItens(); }
    // Nine columns, numbered 0 to 8. The last has no title and is hidden by criaItens, but data
    // still answers for it.
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 9; }

    // Titles exist for the horizontal header alone; the vertical one gets empty values and is
    // drawn as a narrow strip.
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        // Indexed by column, so the order must follow the cases in data. The texts hold accented
        // letters in UTF-8, which is why they pass through fromUtf8 and not through a Latin-1
        // conversion.
        static const char* titulos[] = {
            "Ord.", "Tipo", "Descrição", "Val. Unit.", "Quant.", "Valor Total", "Func./Fornec.", "Custo Unit.", ""};
        if (o != Qt::Horizontal || s < 0 || s > 8)
            return QVariant();
        if (role == Qt::DisplayRole)
            return QString::fromUtf8(titulos[s]);
        // The titles of the columns the user may type in stand out.
        if (role == Qt::BackgroundRole && (s == 2 || s == 3 || s == 4 || s == 7))
            return QColor(171, 171, 171);
        return QVariant();
    }

    // Answers by role first and by column after. Colour depends on the kind of line, alignment on
    // the column, and the text differs between showing a cell and editing it.
    QVariant data(const QModelIndex& i, int role) const override
    {
        // The document can shrink before the view hears of it, as between limpa and recarrega; the
        // row test keeps at() from being called with an index past the end.
        if (!i.isValid() || i.row() >= m_doc->quantidadeItens())
            return QVariant();
        const ItemOS& it = m_doc->itens().at(i.row());
        // A line of another kind gets an empty value here, and CorPorTipo takes that as the sign
        // to leave the usual selection colour on.
        if (role == Qt::BackgroundRole) {
            if (it.tipo == QLatin1String("S"))
                return QColor(206, 227, 206);
            if (it.tipo == QLatin1String("P"))
                return QColor(200, 251, 250);
            if (it.tipo == QLatin1String("A"))
                return QColor(255, 204, 204);
            return QVariant();
        }
        // Position and quantity are centred, money is set to the right so that the decimals line
        // up, and the rest keeps the view's default.
        if (role == Qt::TextAlignmentRole) {
            if (i.column() == 0 || i.column() == 4)
                return int(Qt::AlignCenter);
            if (i.column() == 3 || i.column() == 5 || i.column() == 7)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant();
        }
        // The editor opens with a plain number, without the thousands grouping of the display
        // pattern, and prices show up to four decimals instead of two. A column not listed here
        // leaves the switch and gets its display text below.
        if (role == Qt::EditRole) {
            switch (i.column()) {
            case 2:
                return it.descricao;
            case 3:
                return FormataNumero(it.valor, QStringLiteral("0.00##"));
            case 4:
                return FormataNumero(it.quant, QStringLiteral("0.###"));
            case 7:
                // A cost that was never given is blank, which is not the same as a cost of zero;
                // the display text further down makes the same distinction.
                return it.custoUnitario ? FormataNumero(*it.custoUnitario, QStringLiteral("0.00##")) : QString();
            default:
                break;
            }
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        switch (i.column()) {
        case 0:
            return it.ordem;
        case 1:
            return it.tipo;
        case 2:
            return it.descricao;
        case 3:
            return FormataNumero(it.valor, QStringLiteral("#,0.00"));
        case 4:
            return FormataNumero(it.quant, QStringLiteral("#,0.###"));
        // The line total is worked out by the item on request, so a changed price or quantity
        // shows here as soon as the row is redrawn.
        case 5:
            return FormataNumero(it.nTotal(), QStringLiteral("#,0.00"));
        case 6:
            return it.executante;
        case 7:
            return it.custoUnitario ? FormataNumero(*it.custoUnitario, QStringLiteral("#,0.00")) : QString();
        case 8:
            return FormataNumero(it.descItem, QStringLiteral("#,0.00"));
        default:
            return QVariant();
        }
    }

    // The editable columns must match the cases handled in altera and the ones marked in
    // headerData: 2, 3, 4 and 7. A column added here alone would open an editor whose text altera
    // refuses.
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        const int c = i.column();
        if (c == 2 || c == 3 || c == 4 || c == 7)
            f |= Qt::ItemIsEditable;
        return f;
    }

    // A number that is not one, or a price or quantity the line cannot take, leaves the cell as it was; an
    // amount beyond what money can hold is told as well.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (role != Qt::EditRole || !i.isValid())
            return false;
        bool ok = false;
        // ok is set when altera returns. If an exception cuts it short, ok is still false and the
        // edit counts as refused.
        ExecutaProtegido([&] { ok = altera(i, v.toString()); });
        // The whole row is announced, not just the edited cell, because a new price or quantity
        // also changes the total in column 5. The dialog listens to the same signal to refresh the
        // document's total.
        if (ok)
            emit dataChanged(index(i.row(), 0), index(i.row(), 8));
        return ok;
    }

private:
    // Hands the typed text to the document method for the column and returns whether it was taken.
    // For description, price and quantity the document itself has the last word.
    bool altera(const QModelIndex& i, const QString& texto)
    {
        bool ok = false;
        switch (i.column()) {
        case 2:
            ok = m_doc->alteraDescricao(i.row(), texto);
            break;
        case 3:
        case 4: {
            // Text that is not a number gives an empty result and ok stays false. A typed 2.3456
            // is passed on as 2.35 for a price and as 2.346 for a quantity.
            const auto n = Currency::fromText(texto);
            if (n)
                ok = i.column() == 3 ? m_doc->alteraValor(i.row(), n->arredondado(2))
                                     : m_doc->alteraQuantidade(i.row(), n->arredondado(3));
            break;
        }
        case 7:
            // Clearing the cell removes the cost, while typing 0 stores a cost of zero. Text that
            // is neither blank nor a number changes nothing.
            if (texto.trimmed().isEmpty()) {
                m_doc->alteraCusto(i.row(), std::nullopt);
                ok = true;
            } else if (const auto n = Currency::fromText(texto)) {
                m_doc->alteraCusto(i.row(), n->arredondado(2));
                ok = true;
            }
            break;
        default:
            break;
        }
        return ok;
    }

    // Not owned: it points to the dialog's own document and must stay valid while the grid can
    // still ask for data.
    DocumentoOS* m_doc;
};

namespace {

// A line keeps the colour of its kind also when selected; the current cell shows by its focus frame.
class CorPorTipo : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Qt paints a selected row in the highlight colour over the background the model gives, so the
    // selected state is taken off before the standard painting.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override
    {
        // The option arrives as const, so the flag is cleared in a copy.
        QStyleOptionViewItem o(opcao);
        // Rows without a colour of their own keep the highlight; otherwise nothing but the focus
        // frame would show that they are selected.
        if (i.data(Qt::BackgroundRole).isValid())
            o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, o, i);
    }
    // A description typed in the grid is stored like one typed in the boxes.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override
    {
        // The model gives text for the editable columns, for which Qt's default editor is a line
        // edit. The cast keeps another kind of editor, or none, from being touched.
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, i);
        if (auto* linha = qobject_cast<QLineEdit*>(editor))
            AceitaSoLatin1(linha);
        return editor;
    }
};

// Background of the boxes that show looked-up data and cannot be typed in; corMoeda below marks
// the read-only amounts in the same way, the stock and the document total.
const QString corInformacao = QStringLiteral("background: rgb(240, 202, 166);");
const QString corMoeda = QStringLiteral("background: rgb(192, 220, 192);");

// Builds a box that shows data found by a look-up. Without a focus policy neither Tab nor a click
// can stop in it, so the clerk goes from one fillable box to the next.
QLineEdit* informacao(QWidget* pai, const char* nome)
{
    QLineEdit* e = CriaInformacao(pai, QLatin1String(nome));
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(corInformacao));
    return e;
}

// Turns the number typed as a line's position into an integer by dropping the fraction, not by
// rounding: 2.9 becomes 2. The include methods use it because the number boxes deliver a Currency.
int truncado(Currency c)
{
    return int(c.raw() / Currency::Escala);
}

// Services and loose parts are typed the same way: a description (picked from a list or typed), who does or
// supplies it, price, quantity and position; only names, captions and the quantity format differ.
struct GrupoComExecutante
{
    // Plain pointers: the widgets belong to their Qt parents. criaItens copies them into the
    // dialog's members, after which the struct can go.
    QGroupBox* caixa;
    UpperEdit* descricao;
    QToolButton* busca;
    QComboBox* executante;
    CurrencyEdit *valor, *quant, *ordem;
    QPushButton* incluir;
};

struct NomesGrupo
{
    // Object names for the widgets. criaItens fills this by position, so a change in the order
    // here must be made in both of its lists as well.
    const char *descricao, *busca, *executante, *valor, *quant, *ordem, *incluir;
};

// Builds one group box with its row of fields and returns the pointers. Nothing is connected here;
// ligaEventos does that once the pointers are in the dialog's members.
GrupoComExecutante grupoComExecutante(QWidget* pai, const QString& titulo, const NomesGrupo& nomes,
                                      const QString& rotuloDescricao, const QString& rotuloExecutante,
                                      const QString& formatoQuant)
{
    GrupoComExecutante r;
    r.caixa = new QGroupBox(titulo, pai);
    auto* g = new QGridLayout(r.caixa);
    GradeFormulario fg(r.caixa, g);
    r.descricao = CriaCampo<UpperEdit>(r.caixa, QLatin1String(nomes.descricao));
    r.descricao->setLimiteDigitacao(100);
    r.busca = CriaCampo<QToolButton>(r.caixa, QLatin1String(nomes.busca));
    // Clicking the search button leaves the focus where it was; escolheDescricao moves it on once
    // something has been picked.
    r.busca->setFocusPolicy(Qt::NoFocus);
    r.executante = CriaLista(r.caixa, QLatin1String(nomes.executante), true);
    r.valor = CriaNumero(r.caixa, QLatin1String(nomes.valor), 2);
    r.quant = CriaNumero(r.caixa, QLatin1String(nomes.quant), 3, formatoQuant);
    // The position is a whole number, so the box has no decimals; truncado guards the conversion
    // when it is read.
    r.ordem = CriaNumero(r.caixa, QLatin1String(nomes.ordem), 0, QStringLiteral(",0"));
    r.ordem->setAlignment(Qt::AlignCenter);
    r.incluir = CriaBotao(r.caixa, QLatin1String(nomes.incluir), QStringLiteral("Incluir"));
    fg.campo(rotuloDescricao, r.descricao, 0, 0, 3);
    g->addWidget(r.busca, 1, 3);
    fg.campo(rotuloExecutante, r.executante, 0, 4);
    fg.campo(QStringLiteral("Valor Unitário"), r.valor, 0, 5);
    fg.campo(QStringLiteral("Quant."), r.quant, 0, 6);
    fg.campo(QStringLiteral("Ordem"), r.ordem, 0, 7);
    g->addWidget(r.incluir, 1, 8);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(4, 2);
    return r;
}

} // namespace

// Runs the window modally: the call returns when the window closes, and the dialog with its
// document ends with this function.
void AbreEmissaoOrcamento(QWidget* pai)
{
    TOrdemServico OrdemServico(pai);
    OrdemServico.exec();
}

// The document works on the shared data module, so Dados must already exist when the window is
// created.
TOrdemServico::TOrdemServico(QWidget* parent) : QDialog(parent), m_doc(*Dados)
{
    setObjectName(QStringLiteral("OrdemServico"));
    setWindowTitle(QStringLiteral("Controle de Orçamento e Ordem de Serviço"));
    // CustomizeWindowHint with nothing but the title leaves out the close box. closeEvent still
    // has to refuse closes that come by other ways, such as the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // This order matters: ligaCodigos needs the code and name boxes, and ligaEventos also needs
    // the grid's model, which criaItens creates.
    criaControles();
    ligaCodigos();
    ligaEventos();
    // Enter follows the boxes a clerk fills, from the customer to the discounts and round again; the buttons
    // that act on the document are pressed on purpose, and the remarks are typed into by click or Tab.
    EnterMoveFocus* enter = EnterMoveFocus::instala(this);
    for (QWidget* w : std::initializer_list<QWidget*>{btbtnDadosCliente, mmObservacao, historico, finalizar,
                                                      salvaorcamento, excluir, btbtnCancelar, fechar})
        enter->pula(w);
    // Enter on a group's first box left empty passes the group over: products, services, loose parts, then the
    // payment.
    enter->saltaSeVazio(edtCodigoProduto, servico);
    // Each group's jump goes to the first box of the next, so with the three left empty three
    // presses of Enter lead from the product code to the form of payment.
    enter->saltaSeVazio(servico, edtavulso);
    enter->saltaSeVazio(edtavulso, cmbbxFormaPagamento);
}

// Stacks the five bands of the window from top to bottom. The items band has the stretch, so it
// takes the height the others leave over.
void TOrdemServico::criaControles()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setSpacing(4);
    raiz->addWidget(criaCabecalho());
    raiz->addWidget(criaDados());
    raiz->addWidget(criaItens(), 1);
    raiz->addWidget(criaPagamento());
    raiz->addWidget(criaBotoes());
    setFixedSize(1000, 740);
}

QWidget* TOrdemServico::criaCabecalho()
{
    pnlCabecalho = CriaCampo<QFrame>(this, QStringLiteral("pnlCabecalho"));
    pnlCabecalho->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(pnlCabecalho);
    h->addWidget(CriaRotulo(pnlCabecalho, QStringLiteral("lblnumero"), QStringLiteral("Num. O.S")));
    numero = CriaCampo<QLineEdit>(pnlCabecalho, QStringLiteral("numero"));
    // The number is shown, never typed: it comes from the document after loading or saving.
    numero->setEnabled(false);
    numero->setMaximumWidth(90);
    h->addWidget(numero);
    h->addWidget(CriaRotulo(pnlCabecalho, QStringLiteral("lbldtedtDataEmissao"), QStringLiteral("Data :")));
    dtedtDataEmissao = CriaCampo<DateEdit>(pnlCabecalho, QStringLiteral("dtedtDataEmissao"));
    dtedtDataEmissao->setMaximumWidth(110);
    h->addWidget(dtedtDataEmissao);
    novo = CriaBotao(pnlCabecalho, QStringLiteral("novo"), QStringLiteral("Novo Orçamento"));
    buscaorcamento = CriaBotao(pnlCabecalho, QStringLiteral("buscaorcamento"), QStringLiteral("Buscar Orçamento"));
    buscaos = CriaBotao(pnlCabecalho, QStringLiteral("buscaos"), QStringLiteral("Buscar O. S."));
    h->addWidget(novo);
    h->addWidget(buscaorcamento);
    h->addWidget(buscaos);
    h->addStretch();
    edtStatus = CriaInformacao(this, QStringLiteral("edtStatus"));
    edtStatus->setText(QStringLiteral("ABERTO"));
    edtStatus->setFocusPolicy(Qt::NoFocus);
    edtStatus->setAlignment(Qt::AlignCenter);
    edtStatus->setMaximumWidth(130);
    edtStatus->setStyleSheet(QStringLiteral("QLineEdit { color: red; font-weight: bold; }"));
    // Never shown. It carries the text of the instalment plan from the instalment window to the
    // printing calls in salva.
    Memo1 = CriaCampo<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    Memo1->hide();

    // The status sits beside the header bar, so that it stays readable while the bar is disabled.
    auto* linha = new QWidget(this);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pnlCabecalho, 1);
    l->addWidget(edtStatus);
    return linha;
}

// Customer and vehicle go in two separate grids, one above the other, so the column widths of one
// row do not bind those of the other. The remarks stand beside them, outside pnlDados, and so are
// not switched by aplicaEstado.
QWidget* TOrdemServico::criaDados()
{
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);

    pnlDados = CriaCampo<QFrame>(linha, QStringLiteral("pnlDados"));
    pnlDados->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(pnlDados);
    auto* gc = new QGridLayout;
    GradeFormulario fgc(pnlDados, gc);
    codcliente = CriaCampo<CodeEdit>(pnlDados, QStringLiteral("codcliente"));
    codcliente->setLimiteDigitacao(10);
    nomcliente = informacao(pnlDados, "nomcliente");
    Tel1 = informacao(pnlDados, "Tel1");
    Celular = informacao(pnlDados, "Celular");
    btbtnDadosCliente = CriaBotao(pnlDados, QStringLiteral("btbtnDadosCliente"), QStringLiteral("Dados Cliente"));
    fgc.campo(QStringLiteral("Cod. Cliente"), codcliente, 0, 0);
    fgc.campo(QStringLiteral("Nome do cliente"), nomcliente, 0, 1, 3);
    fgc.campo(QStringLiteral("Telefone"), Tel1, 0, 4);
    fgc.campo(QStringLiteral("Celular"), Celular, 0, 5);
    gc->addWidget(btbtnDadosCliente, 1, 6);
    gc->setColumnStretch(1, 3);
    v->addLayout(gc);

    auto* gv = new QGridLayout;
    GradeFormulario fgv(pnlDados, gv);
    codplaca = CriaCampo<CodeEdit>(pnlDados, QStringLiteral("codplaca"));
    codplaca->setLimiteDigitacao(7);
    modelo = informacao(pnlDados, "modelo");
    marca = informacao(pnlDados, "marca");
    ano = informacao(pnlDados, "ano");
    cor = informacao(pnlDados, "cor");
    odometro = CriaNumero(pnlDados, QStringLiteral("odometro"), 0, QStringLiteral(",0."));
    fgv.campo(QStringLiteral("Placa"), codplaca, 0, 0);
    fgv.campo(QStringLiteral("Modelo"), modelo, 0, 1);
    fgv.campo(QStringLiteral("Marca"), marca, 0, 2);
    fgv.campo(QStringLiteral("Ano"), ano, 0, 3);
    fgv.campo(QStringLiteral("Cor"), cor, 0, 4);
    fgv.campo(QStringLiteral("Odômetro"), odometro, 0, 5);
    gv->setColumnStretch(1, 2);
    gv->setColumnStretch(2, 2);
    v->addLayout(gv);
    h->addWidget(pnlDados, 3);

    auto* obs = CriaCampo<QGroupBox>(linha, QStringLiteral("pnlObservacao"));
    obs->setTitle(QStringLiteral("Observações"));
    auto* vo = new QVBoxLayout(obs);
    mmObservacao = CriaCampo<MemoEdit>(obs, QStringLiteral("mmObservacao"));
    mmObservacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmObservacao->setTabChangesFocus(true); // Tab leaves the remarks, as from any other box
    vo->addWidget(mmObservacao);
    h->addWidget(obs, 1);
    return linha;
}

// Builds the three groups for entering lines, then the grid with its arrows. Everything hangs
// under pnlItens, so aplicaEstado can switch the whole area with one call.
QWidget* TOrdemServico::criaItens()
{
    pnlItens = CriaCampo<QFrame>(this, QStringLiteral("pnlItens"));
    auto* v = new QVBoxLayout(pnlItens);
    v->setContentsMargins(0, 0, 0, 0);

    auto* produtos = new QGroupBox(QStringLiteral("Produtos"), pnlItens);
    auto* gp = new QGridLayout(produtos);
    GradeFormulario fgp(produtos, gp);
    edtCodigoProduto = CriaCampo<CodeEdit>(produtos, QStringLiteral("edtCodigoProduto"));
    edtCodigoProduto->setLimiteDigitacao(14);
    edtNomeProduto = informacao(produtos, "edtNomeProduto");
    edtEndereco = informacao(produtos, "edtEndereco");
    Estoque = CriaNumero(produtos, QStringLiteral("Estoque"), 3, QStringLiteral(",0.000"));
    // Stock is information: it is filled when a product is found and is not read back when the
    // line is included.
    Estoque->setReadOnly(true);
    Estoque->setFocusPolicy(Qt::NoFocus);
    Estoque->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(corMoeda));
    valor = CriaNumero(produtos, QStringLiteral("valor"), 2);
    quant = CriaNumero(produtos, QStringLiteral("quant"), 3, QStringLiteral("#,0.000"));
    crrncedtOrdemProduto = CriaNumero(produtos, QStringLiteral("crrncedtOrdemProduto"), 0, QStringLiteral(",0"));
    crrncedtOrdemProduto->setAlignment(Qt::AlignCenter);
    incluir = CriaBotao(produtos, QStringLiteral("incluir"), QStringLiteral("Incluir"));
    fgp.campo(QStringLiteral("Código/Cód Barra"), edtCodigoProduto, 0, 0);
    fgp.campo(QStringLiteral("Descrição do Produto"), edtNomeProduto, 0, 1, 2);
    fgp.campo(QStringLiteral("Endereço"), edtEndereco, 0, 3);
    fgp.campo(QStringLiteral("Estoque"), Estoque, 0, 4);
    fgp.campo(QStringLiteral("Valor Unitário"), valor, 0, 5);
    fgp.campo(QStringLiteral("Quant."), quant, 0, 6);
    fgp.campo(QStringLiteral("Ordem"), crrncedtOrdemProduto, 0, 7);
    gp->addWidget(incluir, 1, 8);
    gp->setColumnStretch(1, 3);
    v->addWidget(produtos);

    // Services and loose parts share one builder; the quantity pattern is the visible difference,
    // whole numbers for services and three decimals for parts.
    const GrupoComExecutante gs =
        grupoComExecutante(pnlItens, QStringLiteral("Serviços"),
                           {"servico", "btbtnServico", "cmbbxFuncionario", "valorservico", "quantidadeservico",
                            "crrncedtOrdemServico", "incluirservico"},
                           QStringLiteral("Descrição do Serviço"), QStringLiteral("Funcionário"), QStringLiteral(",0"));
    servico = gs.descricao;
    btbtnServico = gs.busca;
    cmbbxFuncionario = gs.executante;
    valorservico = gs.valor;
    quantidadeservico = gs.quant;
    crrncedtOrdemServico = gs.ordem;
    incluirservico = gs.incluir;
    v->addWidget(gs.caixa);

    const GrupoComExecutante ga =
        grupoComExecutante(pnlItens, QStringLiteral("Peças Avulsa"),
                           {"edtavulso", "btbtnPecaAvulsa", "cmbbxFornecedor", "valoravulso", "quantidadeavulso",
                            "crrncedtOrdemAvulsa", "incluiravulso"},
                           QStringLiteral("Descrição Avulsa"), QStringLiteral("Fornecedor"), QStringLiteral("#,0.000"));
    edtavulso = ga.descricao;
    btbtnPecaAvulsa = ga.busca;
    cmbbxFornecedor = ga.executante;
    valoravulso = ga.valor;
    quantidadeavulso = ga.quant;
    crrncedtOrdemAvulsa = ga.ordem;
    incluiravulso = ga.incluir;
    v->addWidget(ga.caixa);

    grpbxRelacaoPeca = new QGroupBox(
        QStringLiteral("Relação de peças e Serviços (Selecione e pressione DELETE para excluir)                      "
                       "Duplo clique para mudar Funcionário/Fornecedor"),
        pnlItens);
    grpbxRelacaoPeca->setObjectName(QStringLiteral("grpbxRelacaoPeca"));
    auto* hg = new QHBoxLayout(grpbxRelacaoPeca);
    auto* setas = new QVBoxLayout;
    btbtnRegistroAnterior = CriaCampo<QToolButton>(grpbxRelacaoPeca, QStringLiteral("btbtnRegistroAnterior"));
    btbtnRegistroAnterior->setArrowType(Qt::UpArrow);
    btbtnRegistroProximo = CriaCampo<QToolButton>(grpbxRelacaoPeca, QStringLiteral("btbtnRegistroProximo"));
    btbtnRegistroProximo->setArrowType(Qt::DownArrow);
    setas->addStretch();
    setas->addWidget(btbtnRegistroAnterior);
    setas->addWidget(btbtnRegistroProximo);
    setas->addStretch();
    hg->addLayout(setas);

    dbgrdDados = CriaCampo<QTableView>(grpbxRelacaoPeca, QStringLiteral("dbgrdDados"));
    // The model must exist before ligaEventos, which connects to its dataChanged signal.
    m_modelo = new ItensOSModel(&m_doc, this);
    dbgrdDados->setModel(m_modelo);
    // The delegate belongs to the grid, since a view does not take ownership of a delegate it is
    // given.
    dbgrdDados->setItemDelegate(new CorPorTipo(dbgrdDados));
    dbgrdDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdDados->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers hold until ligaEventos sets them again without the double click, which there
    // serves to choose the executor.
    dbgrdDados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    dbgrdDados->verticalHeader()->setDefaultSectionSize(20);
    dbgrdDados->verticalHeader()->setFixedWidth(12);
    QFont negrito = dbgrdDados->horizontalHeader()->font();
    negrito.setBold(true);
    dbgrdDados->horizontalHeader()->setFont(negrito);
    // Eight widths for the eight visible columns; the ninth is hidden just below and needs none.
    const int larguras[] = {30, 30, 380, 80, 50, 90, 90, 80};
    for (int c = 0; c < 8; ++c)
        dbgrdDados->setColumnWidth(c, larguras[c]);
    dbgrdDados->setColumnHidden(8, true);
    dbgrdDados->setMinimumHeight(160);
    GridKeyFilter::instala(dbgrdDados);
    hg->addWidget(dbgrdDados, 1);
    v->addWidget(grpbxRelacaoPeca, 1);
    return pnlItens;
}

// Form of payment, the two discounts and the total. They have a panel of their own because its
// state is set apart from that of the data and items.
QWidget* TOrdemServico::criaPagamento()
{
    Panel2 = CriaCampo<QFrame>(this, QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(Panel2);
    GradeFormulario fg(Panel2, g);
    cmbbxFormaPagamento = ListaFormasPagamento(Panel2, QStringLiteral("cmbbxFormaPagamento"));
    descontoServico = CriaNumero(Panel2, QStringLiteral("descontoServico"), 2);
    desconto = CriaNumero(Panel2, QStringLiteral("desconto"), 2);
    crrncedtTotal = CriaNumero(Panel2, QStringLiteral("crrncedtTotal"), 2);
    // The total is shown from m_doc.total by mostraTotal and is never read back, so typing in it
    // is blocked.
    crrncedtTotal->setReadOnly(true);
    crrncedtTotal->setFocusPolicy(Qt::NoFocus);
    QFont f = crrncedtTotal->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    crrncedtTotal->setFont(f);
    crrncedtTotal->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(corMoeda));
    fg.campo(QStringLiteral("Forma de Pagamento"), cmbbxFormaPagamento, 0, 0, 2);
    fg.campo(QStringLiteral("Desc. Serviço"), descontoServico, 0, 2);
    fg.campo(QStringLiteral("Desc. Peça"), desconto, 0, 3);
    g->setColumnStretch(4, 1);
    fg.campo(QStringLiteral("Valor Total"), crrncedtTotal, 0, 5);
    g->setColumnMinimumWidth(5, 180);
    return Panel2;
}

// "Histórico" and "Fechar" stay outside pnlBotoes on purpose: that panel is disabled as a whole
// while no document is open, and a child of a disabled widget cannot be enabled by itself.
QWidget* TOrdemServico::criaBotoes()
{
    auto* barra = new QWidget(this);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    historico = CriaBotao(barra, QStringLiteral("historico"), QStringLiteral("Histórico"));
    historico->setFlat(true);
    h->addWidget(historico);
    h->addStretch();
    pnlBotoes = CriaCampo<QFrame>(barra, QStringLiteral("pnlBotoes"));
    auto* hb = new QHBoxLayout(pnlBotoes);
    hb->setContentsMargins(0, 0, 0, 0);
    finalizar = CriaBotao(pnlBotoes, QStringLiteral("finalizar"), QStringLiteral("Gerar O.S."));
    // Without this policy Qt does not emit customContextMenuRequested, and the menu set up in
    // ligaEventos would not appear.
    finalizar->setContextMenuPolicy(Qt::CustomContextMenu);
    salvaorcamento = CriaBotao(pnlBotoes, QStringLiteral("salvaorcamento"), QStringLiteral("Salvar Orçam."));
    excluir = CriaBotao(pnlBotoes, QStringLiteral("excluir"), QStringLiteral("Excluir Orçam."));
    btbtnCancelar = CriaBotao(pnlBotoes, QStringLiteral("btbtnCancelar"), QStringLiteral("Cancelar"));
    for (QPushButton* b : {finalizar, salvaorcamento, excluir, btbtnCancelar})
        hb->addWidget(b);
    h->addWidget(pnlBotoes);
    h->addStretch();
    fechar = CriaBotao(barra, QStringLiteral("fechar"), QStringLiteral("Fechar"));
    h->addWidget(fechar);
    return barra;
}

// Connects widgets to the methods that answer them. Handlers that touch the document or the
// database run inside ExecutaProtegido.
void TOrdemServico::ligaEventos()
{
    // Ties a signal to a method without parameters. The outer lambda takes no arguments, so Qt
    // drops those of the signal, such as the checked flag of clicked or the index of
    // doubleClicked.
    const auto liga = [this](auto* emissor, auto sinal, void (TOrdemServico::*metodo)()) {
        connect(emissor, sinal, this, [this, metodo] { ExecutaProtegido([this, metodo] { (this->*metodo)(); }); });
    };
    liga(btbtnCancelar, &QPushButton::clicked, &TOrdemServico::btbtnCancelarClick);
    liga(novo, &QPushButton::clicked, &TOrdemServico::novoClick);
    liga(buscaorcamento, &QPushButton::clicked, &TOrdemServico::buscaorcamentoClick);
    liga(buscaos, &QPushButton::clicked, &TOrdemServico::buscaosClick);
    liga(finalizar, &QPushButton::clicked, &TOrdemServico::finalizarClick);
    liga(salvaorcamento, &QPushButton::clicked, &TOrdemServico::salvaorcamentoClick);
    liga(excluir, &QPushButton::clicked, &TOrdemServico::excluirClick);
    liga(historico, &QPushButton::clicked, &TOrdemServico::historicoClick);
    liga(btbtnDadosCliente, &QPushButton::clicked, &TOrdemServico::btbtnDadosClienteClick);
    liga(codplaca, &CodeEdit::botaoClicado, &TOrdemServico::codplacaButtonClick);
    liga(SaidaCampo::de(codplaca), &SaidaCampo::saiu, &TOrdemServico::codplacaExit);
    // Leaving the grid recomputes the totals with the same method the discount boxes use.
    liga(SaidaCampo::de(dbgrdDados), &SaidaCampo::saiu, &TOrdemServico::descontoExit);
    liga(btbtnServico, &QToolButton::clicked, &TOrdemServico::btbtnServicoButtonClick);
    liga(btbtnPecaAvulsa, &QToolButton::clicked, &TOrdemServico::btbtnPecaAvulsaButtonClick);
    liga(incluir, &QPushButton::clicked, &TOrdemServico::incluirClick);
    liga(incluirservico, &QPushButton::clicked, &TOrdemServico::incluirservicoClick);
    liga(incluiravulso, &QPushButton::clicked, &TOrdemServico::incluiravulsoClick);
    liga(dbgrdDados, &QTableView::doubleClicked, &TOrdemServico::dbgrdDadosDblClick);
    liga(btbtnRegistroAnterior, &QToolButton::clicked, &TOrdemServico::btbtnRegistroAnteriorClick);
    liga(btbtnRegistroProximo, &QToolButton::clicked, &TOrdemServico::btbtnRegistroProximoClick);
    liga(desconto, &CurrencyEdit::valorAlterado, &TOrdemServico::descontoExit);
    liga(descontoServico, &CurrencyEdit::valorAlterado, &TOrdemServico::descontoExit);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    // The position arrives in the button's coordinates and the menu wants screen ones. Dismissing
    // the menu gives a null action, which differs from editar, so nothing happens.
    connect(finalizar, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        QAction* editar = menu.addAction(QStringLiteral("edtar Ordem Serviço"));
        if (menu.exec(finalizar->mapToGlobal(p)) == editar)
            ExecutaProtegido([this] { edtarOrdemServio1Click(); });
    });
    // An accepted edit has already changed the document by the time this signal comes; the total
    // box still has to be brought up to date.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this] { mostraTotal(); });
    // Double clicks choose executors; editing starts on typing or F2, as in the grid it replaces.
    dbgrdDados->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Qt calls the filter installed last first, so this one sees a key press before the filters
    // set on the grid earlier and before the grid itself.
    dbgrdDados->installEventFilter(this);
}

// Turns Delete on the grid into the removal of the current line. While a cell is being edited the
// key goes to its editor, so there it still deletes text.
bool TOrdemServico::eventFilter(QObject* o, QEvent* e)
{
    if (o == dbgrdDados && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // With a modifier, as in Shift+Delete, the key goes on to the grid as usual.
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            ExecutaProtegido([this] { dbgrdDadosDelete(); });
            // Returning true ends the event here, so the grid does not take the same key as the
            // start of an edit.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TOrdemServico::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for instance when the window is restored
    // after being minimised. Resetting then would throw away the open document.
    if (!e->spontaneous())
        ExecutaProtegido([this] { btbtnCancelarClick(); });
}

// While a document is open the user leaves it only through "Cancelar" or a save: Esc and the window
// manager's close do nothing then, as the window has no close box and "Fechar" is off.
void TOrdemServico::keyPressEvent(QKeyEvent* e)
{
    // The key is swallowed in every state, because QDialog would answer it by rejecting the
    // dialog.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TOrdemServico::closeEvent(QCloseEvent* e)
{
    // "Fechar" being enabled stands for a state in which leaving is allowed. salva sets
    // m_fechaAposErro before it rejects the dialog, so a window that must go after a failed save
    // is not held back here.
    if (!fechar->isEnabled() && !m_fechaAposErro) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// States and boxes

void TOrdemServico::aplicaEstado(EstadoEditor e)
{
    // The one place where controls are switched on and off. HabilitacaoDe translates the state
    // into a set of permissions and the lines below apply them; a new state is defined there and
    // not by enabling widgets in the handlers.
    m_estado = e;
    const Habilitacao h = HabilitacaoDe(e);
    pnlCabecalho->setEnabled(h.cabecalho);
    pnlDados->setEnabled(h.dados);
    pnlItens->setEnabled(h.dados);
    Panel2->setEnabled(h.pagamento);
    // The button panel must be on for its buttons to work at all. Its four buttons are then set
    // one by one, since an open document does not allow the same actions in each state.
    const bool painel = e != EstadoEditor::Ocioso;
    pnlBotoes->setEnabled(painel);
    finalizar->setEnabled(h.gerarOS);
    salvaorcamento->setEnabled(h.salvarOrcamento);
    excluir->setEnabled(h.excluir);
    btbtnCancelar->setEnabled(h.cancelar);
    historico->setEnabled(h.historico);
    fechar->setEnabled(h.fechar);
}

// Empties boxes on screen without touching the document. Number, date and remarks are left to the
// callers, because novoClick keeps the remarks while btbtnCancelarClick clears them.
void TOrdemServico::limpaBoxes()
{
    // The casts give the list one element type, which a braced list in a range loop needs; a
    // CodeEdit pointer and a QLineEdit pointer side by side would not compile.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(codcliente), nomcliente, Tel1, Celular, static_cast<QLineEdit*>(codplaca), modelo,
          marca, ano, cor, static_cast<QLineEdit*>(edtCodigoProduto), edtNomeProduto, edtEndereco,
          static_cast<QLineEdit*>(edtavulso)})
        e->clear();
    for (CurrencyEdit* c : {odometro, desconto, descontoServico, quant, quantidadeservico, quantidadeavulso, valor,
                            valorservico, valoravulso, crrncedtTotal})
        c->setValue(Currency());
}

// Fills the window from the document after it was loaded. The opposite way is paraDocumento, so a
// field that can be edited on screen needs a line in both.
void TOrdemServico::mostraDocumento()
{
    // A document not yet stored has no positive number and shows an empty box instead of 0.
    numero->setText(m_doc.numero > 0 ? QString::number(m_doc.numero) : QString());
    dtedtDataEmissao->setDate(m_doc.data);
    m_cliente->mostra(m_doc.cliente, m_doc.nomeCliente);
    Tel1->setText(m_doc.telefone);
    Celular->setText(m_doc.celular);
    codplaca->setText(m_doc.placa);
    modelo->setText(m_doc.modelo);
    marca->setText(m_doc.marca);
    ano->setText(m_doc.ano);
    cor->setText(m_doc.cor);
    odometro->setValue(Currency::fromDouble(m_doc.odometro));
    desconto->setValue(m_doc.descontoPeca);
    descontoServico->setValue(m_doc.descontoServico);
    edtStatus->setText(m_doc.status);
    mmObservacao->setPlainText(m_doc.observacao);
    // The list is searched by text. With no form of payment in the document, or one that is not in
    // the list, the box keeps the choice it had.
    if (!m_doc.formaPagamento.isEmpty()) {
        const int i = cmbbxFormaPagamento->findText(m_doc.formaPagamento);
        if (i >= 0)
            cmbbxFormaPagamento->setCurrentIndex(i);
    }
    // Comes last: it loads the lines, puts the cursor on the first one if there is one, and shows
    // the total.
    mostraItens(0);
}

// Copies what can be typed into the document; salva calls it before anything is stored. Phones and
// the vehicle's model, make, year and colour are not copied, since on screen they are mere results
// of look-ups.
void TOrdemServico::paraDocumento()
{
    m_doc.data = dtedtDataEmissao->date();
    m_doc.cliente = codcliente->text();
    m_doc.nomeCliente = nomcliente->text();
    m_doc.odometro = odometro->value().toDouble();
    m_doc.formaPagamento = cmbbxFormaPagamento->currentText();
    m_doc.descontoPeca = desconto->value();
    m_doc.descontoServico = descontoServico->value();
    m_doc.observacao = mmObservacao->toPlainText();
    // The plate box is what is stored; the vehicle key stays the one found for it.
    if (codplaca->text() != m_doc.placa) {
        // A plate that differs from the document's loses the vehicle key, so the key of one car is
        // not stored with the plate of another. With ABC1234 in the document and XYZ9876 in the
        // box, the key becomes null; with the same plate it stays.
        m_doc.placa = codplaca->text();
        m_doc.idVeiculo = QVariant();
    }
}

// Called after changes to the lines. The index says which line is to be current afterwards; one
// out of range, such as -1 for an empty list, selects nothing.
void TOrdemServico::mostraItens(int atual)
{
    // The reset must come before selectRow, as it would wipe out a selection made earlier.
    m_modelo->recarrega();
    if (atual >= 0 && atual < m_doc.quantidadeItens())
        dbgrdDados->selectRow(atual);
    mostraTotal();
}

// Shows the total the document has already computed and computes nothing itself; descontoExit
// calls calculaTotais first.
void TOrdemServico::mostraTotal()
{
    crrncedtTotal->setValue(m_doc.total);
}

// Gives -1 when no line is current, as after a reset or with an empty grid. Callers test for it
// before using the index.
int TOrdemServico::linhaAtual() const
{
    const QModelIndex i = dbgrdDados->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Opening, loading, saving

void TOrdemServico::btbtnCancelarClick()
{
    // The way back to idle, used when the window is shown, by "Cancelar" and after a save or a
    // deletion. What was not saved is lost without a question.
    m_doc.limpa();
    // Follows limpa at once so that the grid does not go on with rows the document no longer has.
    m_modelo->recarrega();
    limpaBoxes();
    numero->clear();
    dtedtDataEmissao->setDate(QDate());
    mmObservacao->clear();
    aplicaEstado(EstadoEditor::Ocioso);
    // The lists are read again each time, so forms of payment, employees and suppliers registered
    // in the meantime can be chosen for the next document.
    PreencheLista(cmbbxFormaPagamento, FormasPagamento(Dados->Conexao));
    PreencheLista(cmbbxFuncionario, Dados->Conexao.textos(QStringLiteral("Select NOME from FUNCIONA ORDER BY NOME")));
    PreencheLista(cmbbxFornecedor, Dados->Conexao.textos(QStringLiteral("Select NOME from FORNEC ORDER BY NOME")));
    // Works only after aplicaEstado has changed the state, because a disabled button cannot take
    // the focus.
    novo->setFocus();
}

void TOrdemServico::novoClick()
{
    // The state changes first, so that the customer box is enabled by the time it gets the focus
    // at the end.
    aplicaEstado(EstadoEditor::Novo);
    // The remarks can be typed before a document is begun, as their box is not switched with the
    // states. Their text is handed over here, and limpaBoxes leaves it on screen.
    m_doc.observacao = mmObservacao->toPlainText();
    m_doc.novo(Hoje());
    m_modelo->recarrega();
    limpaBoxes();
    numero->clear(); // the number of the document saved last
    dtedtDataEmissao->setDate(m_doc.data);
    codcliente->setFocus();
}

// Lets the user pick an estimate, neither closed nor finalised, and loads it. The document is
// replaced after a choice was made, so leaving the search keeps the window as it was.
void TOrdemServico::buscaorcamentoClick()
{
    ConfigPesquisa c;
    c.palavra = QStringLiteral("Orçamentos");
    c.from = "ORDESERV O, CLIENTES C, VEICULOS V";
    c.orderBy = " ORDER BY O.DATAEMISSAO DESC ";
    // The tables are joined by equality, so a document is listed when both its customer and its
    // vehicle exist.
    c.where = " where O.CLIENTE = C.CODIGO and O.ID_VEICULO = V.CHAVE and O.FINALIZADO = 'N' "
              "AND O.FECHADO = 'N' ";
    c.campos = "O.NUMOS, SUBSTRING(C.NOME FROM 1 FOR 70) AS NOME, O.DATAEMISSAO, O.VEICULO, "
               "V.MODELO, V.COR";
    c.camposGrid = QStringLiteral("NUMOS, NOME, DATAEMISSAO, VEICULO, MODELO, COR");
    c.titulos = QStringLiteral("Nº OS,Nome do Cliente,Data Emissão,  Veículo    ,Modelo,Cor");
    c.colunas = 6;
    const EscolhaPesquisa e = PesquisaRapida(this, c);
    if (e.codigo.trimmed().isEmpty())
        return;
    bool ok = false;
    const int num = e.codigo.trimmed().toInt(&ok);
    // The search returns the number as text. carrega runs only when that text is an integer, and
    // the two failures share one message.
    if (!ok || !m_doc.carrega(num)) {
        MostraMensagem(QStringLiteral("Orçamento não encontrado! Tecle <ENTER>."));
        novo->setFocus();
        return;
    }
    aplicaEstado(EstadoEditor::OrcamentoCarregado);
    mostraDocumento();
    // Customer and vehicle are already filled in, so work on an estimate goes on at its items.
    edtCodigoProduto->setFocus();
}

void TOrdemServico::buscaosClick()
{
    ConfigPesquisa c;
    c.palavra = QStringLiteral("Ordem de Serviço");
    c.from = "ORDESERV O, CLIENTES C, VEICULOS V";
    c.orderBy = " ORDER BY O.DATAEMISSAO DESC ";
    // FECHADO tells orders from estimates: 'S' here, 'N' in the estimate search. FINALIZADO is not
    // filtered but shown as a column, so finished orders can be found too.
    c.where = " WHERE O.CLIENTE = C.CODIGO AND O.ID_VEICULO = V.CHAVE AND O.FECHADO = 'S' ";
    c.campos = "O.NUMOS, SUBSTRING(C.NOME FROM 1 FOR 70) AS NOME, O.DATAEMISSAO, O.VEICULO, "
               "V.MODELO, V.COR, O.FINALIZADO";
    // The grid's order differs from the query's: FINALIZADO is selected last but shown fourth. The
    // titles follow this list, not the selected fields.
    c.camposGrid = QStringLiteral("NUMOS, NOME, DATAEMISSAO, FINALIZADO, VEICULO, MODELO, COR");
    c.titulos = QStringLiteral("Nº OS,Nome do Cliente,Data Emissão, Finaliz.,  Veículo     ,Modelo, Cor");
    c.colunas = 7;
    const EscolhaPesquisa e = PesquisaRapida(this, c);
    if (e.codigo.trimmed().isEmpty()) {
        numero->clear();
        novo->setFocus();
        return;
    }
    bool ok = false;
    const int num = e.codigo.trimmed().toInt(&ok);
    if (!ok || !m_doc.carrega(num))
        return;
    aplicaEstado(EstadoEditor::OSCarregada);
    // Must come before the test below, which reads the status from the box this call fills. The
    // password is asked for finalised orders alone, as the second half of the test is not
    // evaluated for others.
    mostraDocumento();
    // A closed order is the administrator's: anyone else may only look at it.
    if (edtStatus->text().trimmed() == QLatin1String("FINALIZADO") && PedeSenhaSupervisor(this) != 1)
        aplicaEstado(EstadoEditor::OSBloqueada);
    // A blocked order may have its data panel disabled, and isEnabled takes the parent panels into
    // account.
    if (codcliente->isEnabled())
        codcliente->setFocus();
}

void TOrdemServico::finalizarClick()
{
    salva(true);
}

void TOrdemServico::salvaorcamentoClick()
{
    salva(false);
}

// Stores the document as an order or as an estimate, then offers the instalments, prints and goes
// back to idle. A refusal returns early with the document still open, so the clerk can correct it
// and try again.
void TOrdemServico::salva(bool comoOS)
{
    // The boxes are the latest version of the document, so they are copied over before anything is
    // saved.
    paraDocumento();
    Memo1->clear();
    // The flag tells about this save's refusals, not an earlier window's.
    Dados->FechaAposErro = false;
    const DocumentoOS::Resultado r = comoOS ? m_doc.geraOS() : m_doc.salvaOrcamento();
    // A failure that also raised the flag ends the window. m_fechaAposErro goes first so that
    // closeEvent does not refuse while "Fechar" is off.
    if (r == DocumentoOS::Resultado::Falhou && Dados->FechaAposErro) {
        m_fechaAposErro = true;
        reject();
        return;
    }
    // Nothing is printed or cleared when the save did not go through; the lines are shown again
    // with the same one current.
    if (r != DocumentoOS::Resultado::Gravado) {
        mostraItens(linhaAtual());
        return;
    }
    // The box must have the number before the instalments are prepared, as NumeroDocumento is read
    // from it below.
    numero->setText(QString::number(m_doc.numero));
    mostraItens(linhaAtual());
    const DocumentoOS::Parcelamento& p = m_doc.parcelamento();
    // The document decides whether instalments are due. When they are not, Memo1 stays empty and
    // the printout gets no plan.
    if (p.abrir) {
        DadosParcelamento d;
        d.Origem = comoOS ? QStringLiteral("OS") : QStringLiteral("ORCAMENTO");
        d.Tipo = QStringLiteral("SAIDA");
        d.NumParcelas = p.numParcelas;
        // A code that is not a number becomes 0 here, because toInt gives 0 when it fails.
        d.CodCliente = codcliente->text().trimmed().toInt();
        d.NomeCliente = nomcliente->text();
        d.ValorTotal = m_doc.total;
        d.FormaPagamento = cmbbxFormaPagamento->currentText();
        d.DataLancamento = QDateTime(m_doc.data, QTime(0, 0));
        d.NumeroDocumento = numero->text();
        d.Fator = p.juros.toDouble();
        QString plano;
        // The plan is replaced when the instalment window is confirmed. Otherwise the text the
        // document already had is the one printed.
        if (AbreControleParcelamento(this, d, plano))
            m_doc.planoParcelas = plano;
        Memo1->setPlainText(m_doc.planoParcelas);
    }
    // Kept in a local variable because btbtnCancelarClick clears both the document and the number
    // box before the number is shown again.
    const int salvo = m_doc.numero;
    if (comoOS)
        ImprimeOrdemServico(this, salvo, Memo1->toPlainText());
    else
        ImprimeOrcamento(this, salvo, Memo1->toPlainText());
    btbtnCancelarClick();
    // The number the document was stored under stays in view, to be written on the car or told to the
    // customer, until the next document is begun.
    numero->setText(QString::number(salvo));
}

void TOrdemServico::excluirClick()
{
    // The status on screen is given to the document before exclui runs. paraDocumento does not
    // copy it, so it is done here.
    m_doc.status = edtStatus->text();
    // The window returns to idle after a deletion that took place; otherwise the document stays
    // open as it is.
    if (m_doc.exclui())
        btbtnCancelarClick();
}

void TOrdemServico::historicoClick()
{
    // Opens the history with whatever customer and plate are on screen; either may be empty.
    AbreHistoricoCliente(this, codcliente->text(), codplaca->text());
}

void TOrdemServico::btbtnDadosClienteClick()
{
    // Without a code there is no customer to load, so the button does nothing.
    if (codcliente->text().isEmpty())
        return;
    TfrmDadosCliente frmDadosCliente(this);
    frmDadosCliente.CarregaCliente(codcliente->text());
    frmDadosCliente.exec();
}

void TOrdemServico::edtarOrdemServio1Click()
{
    // The priced printout is the administrators' to lay out.
    if (PermiteAdministrador())
        EditaLayoutOrdemServico(this);
}

// Look-ups and picks

void TOrdemServico::ligaCodigos()
{
    // Ties the code box to the name box: the typed code is looked up through the document, the
    // name is filled from NOME, and the found record is then passed on by the signal for the
    // remaining fields.
    m_cliente = new CampoCodigoNome(codcliente, nomcliente, this);
    m_cliente->defineBusca([this](const QString& codigo) { return m_doc.buscaCliente(codigo); },
                           QStringLiteral("NOME"));
    m_cliente->defineMensagem(QStringLiteral("Cliente não encontrado! Tecle <ENTER>."));
    m_cliente->definePesquisa(PesquisaClientes());
    // The record has more than the name; the phones are taken from it, which saves a second query.
    connect(m_cliente, &CampoCodigoNome::encontrado, this, [this](const QSqlRecord& r) {
        Tel1->setText(r.value(QStringLiteral("TELEFONE1")).toString());
        Celular->setText(r.value(QStringLiteral("CELULAR")).toString());
    });

    // A bar code read into the box finds its product, whose code then replaces it.
    m_produto = new CampoCodigoNome(edtCodigoProduto, edtNomeProduto, this);
    // The last argument names the column whose value goes back into the code box. That is how a
    // bar code turns into the product's code before incluirClick reads the box.
    m_produto->defineBusca([this](const QString& codigo) { return m_doc.linhaProduto(codigo); },
                           QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"));
    m_produto->defineMensagem(QStringLiteral("Produto não encontrado! Tecle <ENTER>."));
    ConfigPesquisa p = PesquisaProdutos();
    // Indexes count from zero, so it is the third and fourth columns of the search that are set to
    // the right.
    p.alinhamentos[2] = p.alinhamentos[3] = TPesquisaBase::Direita;
    m_produto->definePesquisa(p);
    connect(m_produto, &CampoCodigoNome::encontrado, this, [this](const QSqlRecord& r) {
        const DocumentoOS::Produto produto = DocumentoOS::produtoDe(r);
        Estoque->setValue(Currency::fromDouble(produto.estoque));
        edtEndereco->setText(produto.endereco);
        // The registered price is a suggestion: incluirClick reads the box, so a price typed over
        // it is the one that goes into the line.
        valor->setValue(produto.preco);
    });
}

// Searches the vehicles of the customer on screen, or the whole table when the customer box does
// not hold a number.
void TOrdemServico::codplacaButtonClick()
{
    ConfigPesquisa c = ConfigPesquisa::daTabela(QStringLiteral("Veículos"), "VEICULOS", " ORDER BY PLACA ",
                                                "PLACA, MODELO, MARCA, ANOFAB, KM ",
                                                QStringLiteral("  Placa   , Modelo, Marca, Ano Fab., Km"), 5);
    c.clienteVeiculo = codcliente->text();
    bool ok = false;
    const int cod = codcliente->text().trimmed().toInt(&ok);
    if (ok) {
        // The code goes in as a bound parameter in place of the question mark; the condition and
        // its parameter must be set together.
        c.where = " where CLIENTE = ? ";
        c.parametros = {cod};
    }
    const EscolhaPesquisa e = PesquisaRapida(this, c);
    codplaca->setText(e.codigo);
    // The focus goes back to the plate, so leaving the box runs codplacaExit, which checks the
    // plate and fills in the vehicle's data.
    codplaca->setFocus();
}

void TOrdemServico::codplacaExit()
{
    // A vehicle is looked up for a customer, so with either box empty there is nothing to check
    // and the user may leave freely.
    if (codplaca->text().trimmed().isEmpty() || codcliente->text().trimmed().isEmpty())
        return;
    // The document gets the customer from the boxes only at a save, so it is set here for
    // buscaVeiculo, which is given nothing but the plate.
    m_doc.cliente = codcliente->text();
    if (m_doc.buscaVeiculo(codplaca->text())) {
        modelo->setText(m_doc.modelo);
        marca->setText(m_doc.marca);
        ano->setText(m_doc.ano);
        cor->setText(m_doc.cor);
        return;
    }
    MostraMensagem(QStringLiteral("Veículo não encontrado! Tecle <ENTER>."));
    // The user is brought back to the plate until it is found or cleared; an empty box passes the
    // test at the top.
    codplaca->setFocus();
}

void TOrdemServico::btbtnServicoButtonClick()
{
    escolheDescricao(QStringLiteral("Serviços"), "SERVICO", QStringLiteral("Código, Descrição do Serviço"),
                     btbtnServico, servico, cmbbxFuncionario);
}

void TOrdemServico::btbtnPecaAvulsaButtonClick()
{
    escolheDescricao(QStringLiteral("Peça Avulsa"), "PECAAVULSA", QStringLiteral("Código, Descrição da Peça"),
                     btbtnPecaAvulsa, edtavulso, cmbbxFornecedor);
}

// A service or loose part picked from its table: code on the button, description in the box, then on to who
// does or supplies it.
void TOrdemServico::escolheDescricao(const QString& palavra, const FragmentoSql& tabela, const QString& titulos,
                                     QToolButton* botaoCodigo, QLineEdit* descricao, QWidget* seguinte)
{
    // Both callers search tables with the same two columns, CODIGO and DESCRICAO, so the table
    // name, the titles and the target widgets are what they pass.
    const EscolhaPesquisa e = PesquisaRapida(
        this, ConfigPesquisa::daTabela(palavra, tabela, " ORDER BY DESCRICAO ", "CODIGO, DESCRICAO ", titulos, 2));
    botaoCodigo->setText(e.codigo);
    descricao->setText(e.descricao);
    // The focus moves on when something was picked; otherwise it stays, so the description can be
    // typed by hand.
    if (!e.codigo.trimmed().isEmpty())
        seguinte->setFocus();
}

// Items

void TOrdemServico::incluirClick()
{
    // The document checks the line and says whether it was taken. The box values are read before
    // depoisDeIncluir empties them.
    const bool ok = m_doc.incluiProduto(edtCodigoProduto->text(), edtNomeProduto->text(), valor->value(),
                                        quant->value(), truncado(crrncedtOrdemProduto->value()));
    depoisDeIncluir(ok, {edtCodigoProduto, edtNomeProduto, edtEndereco}, {valor, quant, crrncedtOrdemProduto},
                    edtCodigoProduto);
}

void TOrdemServico::incluirservicoClick()
{
    const bool ok = m_doc.incluiServico(servico->text(), cmbbxFuncionario->currentText(), valorservico->value(),
                                        quantidadeservico->value(), truncado(crrncedtOrdemServico->value()));
    depoisDeIncluir(ok, {servico}, {valorservico, quantidadeservico, crrncedtOrdemServico}, servico);
}

void TOrdemServico::incluiravulsoClick()
{
    const bool ok = m_doc.incluiPecaAvulsa(edtavulso->text(), cmbbxFornecedor->currentText(), valoravulso->value(),
                                           quantidadeavulso->value(), truncado(crrncedtOrdemAvulsa->value()));
    depoisDeIncluir(ok, {edtavulso}, {valoravulso, quantidadeavulso, crrncedtOrdemAvulsa}, edtavulso);
}

// Whether or not the line went in, its boxes are cleared for the next one and typing starts over.
void TOrdemServico::depoisDeIncluir(bool ok, std::initializer_list<QLineEdit*> textos,
                                    std::initializer_list<CurrencyEdit*> numeros, QWidget* inicio)
{
    for (QLineEdit* e : textos)
        e->clear();
    for (CurrencyEdit* c : numeros)
        c->setValue(Currency());
    // The new line may not be the last, as the clerk can give its position, so the document is
    // asked where it went. After a refusal the grid is left alone.
    if (ok)
        mostraItens(m_doc.indiceIncluido());
    inicio->setFocus();
}

void TOrdemServico::dbgrdDadosDelete()
{
    const int i = linhaAtual();
    // Nothing is asked when no line is current.
    if (i < 0 || m_doc.quantidadeItens() == 0)
        return;
    if (!PerguntaSimNao(QStringLiteral("Tem certeza que deseja EXCLUIR o item selecionado?")))
        return;
    m_doc.excluiItem(i);
    // The line that moves up into the gap becomes current. Of three lines, deleting index 2 gives
    // min(2, 1) = 1, the new last one; deleting a single line gives -1, and nothing is selected.
    mostraItens(std::min(i, m_doc.quantidadeItens() - 1));
}

void TOrdemServico::dbgrdDadosDblClick()
{
    const int i = linhaAtual();
    if (i < 0)
        return;
    // Taken as a copy, for use in the chooser. Services and loose parts go on; a product line has
    // no executor to choose and is passed over.
    const QString tipo = m_doc.itens().at(i).tipo;
    if (tipo != QLatin1String("S") && tipo != QLatin1String("A"))
        return;
    TfrmSelecionaVendedor frmSelecionaVendedor(this);
    frmSelecionaVendedor.TipoItem = tipo;
    frmSelecionaVendedor.exec();
    // Closing the chooser without a choice leaves the line's executor unchanged.
    if (frmSelecionaVendedor.CodigoEscolhido.trimmed().isEmpty())
        return;
    m_doc.defineExecutante(i, frmSelecionaVendedor.CodigoEscolhido);
    mostraItens(i);
}

void TOrdemServico::btbtnRegistroAnteriorClick()
{
    const int i = linhaAtual();
    // The index returned by sobeItem is the one selected, so the cursor follows the line and
    // repeated clicks keep moving the same one. desceItem is used in the same way below.
    if (i >= 0)
        mostraItens(m_doc.sobeItem(i));
}

void TOrdemServico::btbtnRegistroProximoClick()
{
    const int i = linhaAtual();
    if (i >= 0)
        mostraItens(m_doc.desceItem(i));
}

// Runs when a discount changes and when the grid loses the focus. The discounts must be in the
// document before calculaTotais, and the total is shown after it; in another order the box would
// show the previous result.
void TOrdemServico::descontoExit()
{
    m_doc.descontoPeca = desconto->value();
    m_doc.descontoServico = descontoServico->value();
    m_doc.calculaTotais();
    mostraTotal();
}
