#include "orders/TOrdemServico.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"
#include "core/frmAcesso.h"
#include "finance/ControleParcelamento.h"
#include "orders/HistoricoOS.h"
#include "orders/ImpressaoOS.h"
#include "orders/PesquisaOS.h"
#include "orders/TfrmDadosCliente.h"
#include "orders/TfrmSelecionaVendedor.h"
#include "platform/Formatos.h"
#include "platform/Relogio.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/GridKeyFilter.h"
#include "platform/widgets/UpperEdit.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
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
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The item grid's view of the document's lines.
class ItensOSModel : public QAbstractTableModel
{
public:
    ItensOSModel(DocumentoOS* doc, QObject* parent) : QAbstractTableModel(parent), m_doc(doc) {}

    void recarrega()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_doc->quantidadeItens(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 9; }

    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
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

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.row() >= m_doc->quantidadeItens())
            return QVariant();
        const ItemOS& it = m_doc->itens().at(i.row());
        if (role == Qt::BackgroundRole) {
            if (it.tipo == QLatin1String("S"))
                return QColor(206, 227, 206);
            if (it.tipo == QLatin1String("P"))
                return QColor(200, 251, 250);
            if (it.tipo == QLatin1String("A"))
                return QColor(255, 204, 204);
            return QVariant();
        }
        if (role == Qt::TextAlignmentRole) {
            if (i.column() == 0 || i.column() == 4)
                return int(Qt::AlignCenter);
            if (i.column() == 3 || i.column() == 5 || i.column() == 7)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant();
        }
        if (role == Qt::EditRole) {
            switch (i.column()) {
            case 2:
                return it.descricao;
            case 3:
                return FormataNumero(it.valor, QStringLiteral("0.00##"));
            case 4:
                return FormataNumero(it.quant, QStringLiteral("0.###"));
            case 7:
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

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        const int c = i.column();
        if (c == 2 || c == 3 || c == 4 || c == 7)
            f |= Qt::ItemIsEditable;
        return f;
    }

    // A number that is not one, or a price or quantity the line cannot take, leaves the cell as it was.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (role != Qt::EditRole || !i.isValid())
            return false;
        bool ok = false;
        const QString texto = v.toString();
        switch (i.column()) {
        case 2:
            ok = m_doc->alteraDescricao(i.row(), texto);
            break;
        case 3:
        case 4: {
            const auto n = Currency::fromText(texto);
            if (n)
                ok = i.column() == 3 ? m_doc->alteraValor(i.row(), n->arredondado(2))
                                     : m_doc->alteraQuantidade(i.row(), n->arredondado(3));
            break;
        }
        case 7:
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
        if (ok)
            emit dataChanged(index(i.row(), 0), index(i.row(), 8));
        return ok;
    }

private:
    DocumentoOS* m_doc;
};

namespace {

// A line keeps the colour of its kind also when selected; the current cell shows by its focus frame.
class CorPorTipo : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override
    {
        QStyleOptionViewItem o(opcao);
        if (i.data(Qt::BackgroundRole).isValid())
            o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, o, i);
    }
};

const QString corInformacao = QStringLiteral("background: rgb(240, 202, 166);");
const QString corMoeda = QStringLiteral("background: rgb(192, 220, 192);");

QLineEdit* informacao(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(corInformacao));
    return e;
}

CurrencyEdit* caixaNumero(QWidget* pai, const char* nome, int casas, const QString& formato = QString())
{
    auto* e = new CurrencyEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setCasasDecimais(casas);
    if (!formato.isEmpty())
        e->setFormatoExibicao(formato);
    return e;
}

CodeEdit* codigo(QWidget* pai, const char* nome)
{
    auto* e = new CodeEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

QComboBox* lista(QWidget* pai, const char* nome, bool maiusculas)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    if (maiusculas)
        c->setLineEdit(new UpperEdit(c));
    return c;
}

// A caption over its box in a grid layout.
void rotulado(QGridLayout* g, int coluna, const QString& rotulo, QWidget* w, int largura = 1)
{
    g->addWidget(new QLabel(rotulo, w->parentWidget()), 0, coluna, 1, largura);
    g->addWidget(w, 1, coluna, 1, largura);
}

int truncado(Currency c)
{
    return int(c.raw() / Currency::Escala);
}

// Services and loose parts are typed the same way: a description (picked from a list or typed), who does or
// supplies it, price, quantity and position; only names, captions and the quantity format differ.
struct GrupoComExecutante
{
    QGroupBox* caixa;
    UpperEdit* descricao;
    QToolButton* busca;
    QComboBox* executante;
    CurrencyEdit *valor, *quant, *ordem;
    QPushButton* incluir;
};

struct NomesGrupo
{
    const char *descricao, *busca, *executante, *valor, *quant, *ordem, *incluir;
};

GrupoComExecutante grupoComExecutante(QWidget* pai, const QString& titulo, const NomesGrupo& nomes,
                                      const QString& rotuloDescricao, const QString& rotuloExecutante,
                                      const QString& formatoQuant)
{
    GrupoComExecutante r;
    r.caixa = new QGroupBox(titulo, pai);
    auto* g = new QGridLayout(r.caixa);
    r.descricao = new UpperEdit(r.caixa);
    r.descricao->setObjectName(QLatin1String(nomes.descricao));
    r.descricao->setLimiteDigitacao(100);
    r.busca = new QToolButton(r.caixa);
    r.busca->setObjectName(QLatin1String(nomes.busca));
    r.busca->setFocusPolicy(Qt::NoFocus);
    r.executante = lista(r.caixa, nomes.executante, true);
    r.valor = caixaNumero(r.caixa, nomes.valor, 2);
    r.quant = caixaNumero(r.caixa, nomes.quant, 3, formatoQuant);
    r.ordem = caixaNumero(r.caixa, nomes.ordem, 0, QStringLiteral(",0"));
    r.ordem->setAlignment(Qt::AlignCenter);
    r.incluir = botao(r.caixa, nomes.incluir, QStringLiteral("Incluir"));
    rotulado(g, 0, rotuloDescricao, r.descricao, 3);
    g->addWidget(r.busca, 1, 3);
    rotulado(g, 4, rotuloExecutante, r.executante);
    rotulado(g, 5, QStringLiteral("Valor Unitário"), r.valor);
    rotulado(g, 6, QStringLiteral("Quant."), r.quant);
    rotulado(g, 7, QStringLiteral("Ordem"), r.ordem);
    g->addWidget(r.incluir, 1, 8);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(4, 2);
    return r;
}

} // namespace

void AbreEmissaoOrcamento(QWidget* pai)
{
    TOrdemServico OrdemServico(pai);
    OrdemServico.exec();
}

TOrdemServico::TOrdemServico(QWidget* parent) : QDialog(parent), m_doc(*Dados)
{
    setObjectName(QStringLiteral("OrdemServico"));
    setWindowTitle(QStringLiteral("Controle de Orçamento e Ordem de Serviço"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    criaControles();
    ligaEventos();
    EnterMoveFocus::instala(this);
}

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
    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    pnlCabecalho->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(pnlCabecalho);
    h->addWidget(new QLabel(QStringLiteral("Num. O.S"), pnlCabecalho));
    numero = new QLineEdit(pnlCabecalho);
    numero->setObjectName(QStringLiteral("numero"));
    numero->setEnabled(false);
    numero->setMaximumWidth(90);
    h->addWidget(numero);
    h->addWidget(new QLabel(QStringLiteral("Data :"), pnlCabecalho));
    dtedtDataEmissao = new DateEdit(pnlCabecalho);
    dtedtDataEmissao->setObjectName(QStringLiteral("dtedtDataEmissao"));
    dtedtDataEmissao->setMaximumWidth(110);
    h->addWidget(dtedtDataEmissao);
    novo = botao(pnlCabecalho, "novo", QStringLiteral("Novo Orçamento"));
    buscaorcamento = botao(pnlCabecalho, "buscaorcamento", QStringLiteral("Buscar Orçamento"));
    buscaos = botao(pnlCabecalho, "buscaos", QStringLiteral("Buscar O. S."));
    h->addWidget(novo);
    h->addWidget(buscaorcamento);
    h->addWidget(buscaos);
    h->addStretch();
    edtStatus = new QLineEdit(QStringLiteral("ABERTO"), this);
    edtStatus->setObjectName(QStringLiteral("edtStatus"));
    edtStatus->setReadOnly(true);
    edtStatus->setFocusPolicy(Qt::NoFocus);
    edtStatus->setAlignment(Qt::AlignCenter);
    edtStatus->setMaximumWidth(130);
    edtStatus->setStyleSheet(QStringLiteral("QLineEdit { color: red; font-weight: bold; }"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    // The status sits beside the header bar, so that it stays readable while the bar is disabled.
    auto* linha = new QWidget(this);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pnlCabecalho, 1);
    l->addWidget(edtStatus);
    return linha;
}

QWidget* TOrdemServico::criaDados()
{
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);

    pnlDados = new QFrame(linha);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    pnlDados->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(pnlDados);
    auto* gc = new QGridLayout;
    codcliente = codigo(pnlDados, "codcliente");
    codcliente->setLimiteDigitacao(10);
    nomcliente = informacao(pnlDados, "nomcliente");
    Tel1 = informacao(pnlDados, "Tel1");
    Celular = informacao(pnlDados, "Celular");
    btbtnDadosCliente = botao(pnlDados, "btbtnDadosCliente", QStringLiteral("Dados Cliente"));
    rotulado(gc, 0, QStringLiteral("Cod. Cliente"), codcliente);
    rotulado(gc, 1, QStringLiteral("Nome do cliente"), nomcliente, 3);
    rotulado(gc, 4, QStringLiteral("Telefone"), Tel1);
    rotulado(gc, 5, QStringLiteral("Celular"), Celular);
    gc->addWidget(btbtnDadosCliente, 1, 6);
    gc->setColumnStretch(1, 3);
    v->addLayout(gc);

    auto* gv = new QGridLayout;
    codplaca = codigo(pnlDados, "codplaca");
    codplaca->setLimiteDigitacao(7);
    modelo = informacao(pnlDados, "modelo");
    marca = informacao(pnlDados, "marca");
    ano = informacao(pnlDados, "ano");
    cor = informacao(pnlDados, "cor");
    odometro = caixaNumero(pnlDados, "odometro", 0, QStringLiteral(",0."));
    rotulado(gv, 0, QStringLiteral("Placa"), codplaca);
    rotulado(gv, 1, QStringLiteral("Modelo"), modelo);
    rotulado(gv, 2, QStringLiteral("Marca"), marca);
    rotulado(gv, 3, QStringLiteral("Ano"), ano);
    rotulado(gv, 4, QStringLiteral("Cor"), cor);
    rotulado(gv, 5, QStringLiteral("Odômetro"), odometro);
    gv->setColumnStretch(1, 2);
    gv->setColumnStretch(2, 2);
    v->addLayout(gv);
    h->addWidget(pnlDados, 3);

    auto* obs = new QGroupBox(QStringLiteral("Observações"), linha);
    obs->setObjectName(QStringLiteral("pnlObservacao"));
    auto* vo = new QVBoxLayout(obs);
    mmObservacao = new QPlainTextEdit(obs);
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    mmObservacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vo->addWidget(mmObservacao);
    h->addWidget(obs, 1);
    return linha;
}

QWidget* TOrdemServico::criaItens()
{
    pnlItens = new QFrame(this);
    pnlItens->setObjectName(QStringLiteral("pnlItens"));
    auto* v = new QVBoxLayout(pnlItens);
    v->setContentsMargins(0, 0, 0, 0);

    auto* produtos = new QGroupBox(QStringLiteral("Produtos"), pnlItens);
    auto* gp = new QGridLayout(produtos);
    edtCodigoProduto = codigo(produtos, "edtCodigoProduto");
    edtCodigoProduto->setLimiteDigitacao(14);
    edtNomeProduto = informacao(produtos, "edtNomeProduto");
    edtEndereco = informacao(produtos, "edtEndereco");
    Estoque = caixaNumero(produtos, "Estoque", 3, QStringLiteral(",0.000"));
    Estoque->setReadOnly(true);
    Estoque->setFocusPolicy(Qt::NoFocus);
    Estoque->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(corMoeda));
    valor = caixaNumero(produtos, "valor", 2);
    quant = caixaNumero(produtos, "quant", 3, QStringLiteral("#,0.000"));
    crrncedtOrdemProduto = caixaNumero(produtos, "crrncedtOrdemProduto", 0, QStringLiteral(",0"));
    crrncedtOrdemProduto->setAlignment(Qt::AlignCenter);
    incluir = botao(produtos, "incluir", QStringLiteral("Incluir"));
    rotulado(gp, 0, QStringLiteral("Código/Cód Barra"), edtCodigoProduto);
    rotulado(gp, 1, QStringLiteral("Descrição do Produto"), edtNomeProduto, 2);
    rotulado(gp, 3, QStringLiteral("Endereço"), edtEndereco);
    rotulado(gp, 4, QStringLiteral("Estoque"), Estoque);
    rotulado(gp, 5, QStringLiteral("Valor Unitário"), valor);
    rotulado(gp, 6, QStringLiteral("Quant."), quant);
    rotulado(gp, 7, QStringLiteral("Ordem"), crrncedtOrdemProduto);
    gp->addWidget(incluir, 1, 8);
    gp->setColumnStretch(1, 3);
    v->addWidget(produtos);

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
    btbtnRegistroAnterior = new QToolButton(grpbxRelacaoPeca);
    btbtnRegistroAnterior->setObjectName(QStringLiteral("btbtnRegistroAnterior"));
    btbtnRegistroAnterior->setArrowType(Qt::UpArrow);
    btbtnRegistroProximo = new QToolButton(grpbxRelacaoPeca);
    btbtnRegistroProximo->setObjectName(QStringLiteral("btbtnRegistroProximo"));
    btbtnRegistroProximo->setArrowType(Qt::DownArrow);
    setas->addStretch();
    setas->addWidget(btbtnRegistroAnterior);
    setas->addWidget(btbtnRegistroProximo);
    setas->addStretch();
    hg->addLayout(setas);

    dbgrdDados = new QTableView(grpbxRelacaoPeca);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    m_modelo = new ItensOSModel(&m_doc, this);
    dbgrdDados->setModel(m_modelo);
    dbgrdDados->setItemDelegate(new CorPorTipo(dbgrdDados));
    dbgrdDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdDados->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdDados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    dbgrdDados->verticalHeader()->setDefaultSectionSize(20);
    dbgrdDados->verticalHeader()->setFixedWidth(12);
    QFont negrito = dbgrdDados->horizontalHeader()->font();
    negrito.setBold(true);
    dbgrdDados->horizontalHeader()->setFont(negrito);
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

QWidget* TOrdemServico::criaPagamento()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(Panel2);
    cmbbxFormaPagamento = lista(Panel2, "cmbbxFormaPagamento", false);
    descontoServico = caixaNumero(Panel2, "descontoServico", 2);
    desconto = caixaNumero(Panel2, "desconto", 2);
    crrncedtTotal = caixaNumero(Panel2, "crrncedtTotal", 2);
    crrncedtTotal->setReadOnly(true);
    crrncedtTotal->setFocusPolicy(Qt::NoFocus);
    QFont f = crrncedtTotal->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    crrncedtTotal->setFont(f);
    crrncedtTotal->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(corMoeda));
    rotulado(g, 0, QStringLiteral("Forma de Pagamento"), cmbbxFormaPagamento, 2);
    rotulado(g, 2, QStringLiteral("Desc. Serviço"), descontoServico);
    rotulado(g, 3, QStringLiteral("Desc. Peça"), desconto);
    g->setColumnStretch(4, 1);
    rotulado(g, 5, QStringLiteral("Valor Total"), crrncedtTotal);
    g->setColumnMinimumWidth(5, 180);
    return Panel2;
}

QWidget* TOrdemServico::criaBotoes()
{
    auto* barra = new QWidget(this);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    historico = botao(barra, "historico", QStringLiteral("Histórico"));
    historico->setFlat(true);
    h->addWidget(historico);
    h->addStretch();
    pnlBotoes = new QFrame(barra);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto* hb = new QHBoxLayout(pnlBotoes);
    hb->setContentsMargins(0, 0, 0, 0);
    finalizar = botao(pnlBotoes, "finalizar", QStringLiteral("Gerar O.S."));
    finalizar->setContextMenuPolicy(Qt::CustomContextMenu);
    salvaorcamento = botao(pnlBotoes, "salvaorcamento", QStringLiteral("Salvar Orçam."));
    excluir = botao(pnlBotoes, "excluir", QStringLiteral("Excluir Orçam."));
    btbtnCancelar = botao(pnlBotoes, "btbtnCancelar", QStringLiteral("Cancelar"));
    for (QPushButton* b : {finalizar, salvaorcamento, excluir, btbtnCancelar})
        hb->addWidget(b);
    h->addWidget(pnlBotoes);
    h->addStretch();
    fechar = botao(barra, "fechar", QStringLiteral("Fechar"));
    h->addWidget(fechar);
    return barra;
}

void TOrdemServico::ligaEventos()
{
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
    liga(codcliente, &CodeEdit::botaoClicado, &TOrdemServico::codclienteButtonClick);
    liga(codplaca, &CodeEdit::botaoClicado, &TOrdemServico::codplacaButtonClick);
    liga(edtCodigoProduto, &CodeEdit::botaoClicado, &TOrdemServico::edtCodigoProdutoButtonClick);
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
    connect(finalizar, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        QAction* editar = menu.addAction(QStringLiteral("edtar Ordem Serviço"));
        if (menu.exec(finalizar->mapToGlobal(p)) == editar)
            ExecutaProtegido([this] { edtarOrdemServio1Click(); });
    });
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this] { mostraTotal(); });
    // Double clicks choose executors; editing starts on typing or F2, as in the grid it replaces.
    dbgrdDados->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (QObject* o : {static_cast<QObject*>(codcliente), static_cast<QObject*>(codplaca),
                       static_cast<QObject*>(edtCodigoProduto), static_cast<QObject*>(dbgrdDados)})
        o->installEventFilter(this);
}

bool TOrdemServico::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // A message box or pop-up taking the focus is not the user leaving the box.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !m_tratandoSaida) {
            m_tratandoSaida = true;
            if (o == codcliente)
                ExecutaProtegido([this] { codclienteExit(); });
            else if (o == codplaca)
                ExecutaProtegido([this] { codplacaExit(); });
            else if (o == edtCodigoProduto)
                ExecutaProtegido([this] { edtCodigoProdutoExit(); });
            else if (o == dbgrdDados)
                ExecutaProtegido([this] { descontoExit(); });
            m_tratandoSaida = false;
        }
    } else if (o == dbgrdDados && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            ExecutaProtegido([this] { dbgrdDadosDelete(); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TOrdemServico::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        ExecutaProtegido([this] { btbtnCancelarClick(); });
}

// While a document is open the user leaves it only through "Cancelar" or a save: Esc and the window
// manager's close do nothing then, as the window has no close box and "Fechar" is off.
void TOrdemServico::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TOrdemServico::closeEvent(QCloseEvent* e)
{
    if (!fechar->isEnabled() && !m_fechaAposErro) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// States and boxes

void TOrdemServico::aplicaEstado(EstadoEditor e)
{
    m_estado = e;
    const Habilitacao h = HabilitacaoDe(e);
    pnlCabecalho->setEnabled(h.cabecalho);
    pnlDados->setEnabled(h.dados);
    pnlItens->setEnabled(h.dados);
    Panel2->setEnabled(h.pagamento);
    const bool painel = e != EstadoEditor::Ocioso;
    pnlBotoes->setEnabled(painel);
    finalizar->setEnabled(h.gerarOS);
    salvaorcamento->setEnabled(h.salvarOrcamento);
    excluir->setEnabled(h.excluir);
    btbtnCancelar->setEnabled(h.cancelar);
    historico->setEnabled(h.historico);
    fechar->setEnabled(h.fechar);
}

void TOrdemServico::limpaBoxes()
{
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(codcliente), nomcliente, Tel1, Celular, static_cast<QLineEdit*>(codplaca), modelo,
          marca, ano, cor, static_cast<QLineEdit*>(edtCodigoProduto), edtNomeProduto, edtEndereco,
          static_cast<QLineEdit*>(edtavulso)})
        e->clear();
    for (CurrencyEdit* c : {odometro, desconto, descontoServico, quant, quantidadeservico, quantidadeavulso, valor,
                            valorservico, valoravulso, crrncedtTotal})
        c->setValue(Currency());
}

void TOrdemServico::mostraDocumento()
{
    numero->setText(m_doc.numero > 0 ? QString::number(m_doc.numero) : QString());
    dtedtDataEmissao->setDate(m_doc.data);
    codcliente->setText(m_doc.cliente);
    nomcliente->setText(m_doc.nomeCliente);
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
    if (!m_doc.formaPagamento.isEmpty()) {
        const int i = cmbbxFormaPagamento->findText(m_doc.formaPagamento);
        if (i >= 0)
            cmbbxFormaPagamento->setCurrentIndex(i);
    }
    mostraItens(0);
}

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
        m_doc.placa = codplaca->text();
        m_doc.idVeiculo = QVariant();
    }
}

void TOrdemServico::mostraItens(int atual)
{
    m_modelo->recarrega();
    if (atual >= 0 && atual < m_doc.quantidadeItens())
        dbgrdDados->selectRow(atual);
    mostraTotal();
}

void TOrdemServico::mostraTotal()
{
    crrncedtTotal->setValue(m_doc.total);
}

int TOrdemServico::linhaAtual() const
{
    const QModelIndex i = dbgrdDados->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TOrdemServico::preencheLista(QComboBox* l, const QString& sql)
{
    QStringList itens;
    QSqlQuery q = Dados->Conexao.executa(sql);
    while (q.next())
        itens << q.value(0).toString();
    if (itens.isEmpty())
        return;
    l->clear();
    l->addItems(itens);
    l->setCurrentIndex(0);
}

// Opening, loading, saving

void TOrdemServico::btbtnCancelarClick()
{
    m_doc.limpa();
    m_modelo->recarrega();
    limpaBoxes();
    numero->clear();
    dtedtDataEmissao->setDate(QDate());
    mmObservacao->clear();
    aplicaEstado(EstadoEditor::Ocioso);
    preencheLista(cmbbxFormaPagamento, QStringLiteral("Select DESCRICAO from FORMPAGA ORDER BY DESCRICAO"));
    preencheLista(cmbbxFuncionario, QStringLiteral("Select NOME from FUNCIONA ORDER BY NOME"));
    preencheLista(cmbbxFornecedor, QStringLiteral("Select NOME from FORNEC ORDER BY NOME"));
    novo->setFocus();
}

void TOrdemServico::novoClick()
{
    aplicaEstado(EstadoEditor::Novo);
    m_doc.observacao = mmObservacao->toPlainText();
    m_doc.novo(Hoje());
    m_modelo->recarrega();
    limpaBoxes();
    dtedtDataEmissao->setDate(m_doc.data);
    codcliente->setFocus();
}

void TOrdemServico::buscaorcamentoClick()
{
    ConfigPesquisa c;
    c.palavra = QStringLiteral("Orçamentos");
    c.from = "ORDESERV O, CLIENTES C, VEICULOS V";
    c.orderBy = " ORDER BY O.DATAEMISSAO DESC ";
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
    if (!ok || !m_doc.carrega(num)) {
        MostraMensagem(QStringLiteral("Orçamento não encontrado! Tecle <ENTER>."));
        novo->setFocus();
        return;
    }
    aplicaEstado(EstadoEditor::OrcamentoCarregado);
    mostraDocumento();
    edtCodigoProduto->setFocus();
}

void TOrdemServico::buscaosClick()
{
    ConfigPesquisa c;
    c.palavra = QStringLiteral("Ordem de Serviço");
    c.from = "ORDESERV O, CLIENTES C, VEICULOS V";
    c.orderBy = " ORDER BY O.DATAEMISSAO DESC ";
    c.where = " WHERE O.CLIENTE = C.CODIGO AND O.ID_VEICULO = V.CHAVE AND O.FECHADO = 'S' ";
    c.campos = "O.NUMOS, SUBSTRING(C.NOME FROM 1 FOR 70) AS NOME, O.DATAEMISSAO, O.VEICULO, "
               "V.MODELO, V.COR, O.FINALIZADO";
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
    mostraDocumento();
    // A closed order is the administrator's: anyone else may only look at it.
    if (edtStatus->text().trimmed() == QLatin1String("FINALIZADO") && PedeSenhaSupervisor(this) != 1)
        aplicaEstado(EstadoEditor::OSBloqueada);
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

void TOrdemServico::salva(bool comoOS)
{
    paraDocumento();
    Memo1->clear();
    // The flag tells about this save's refusals, not an earlier window's.
    Dados->FechaAposErro = false;
    const DocumentoOS::Resultado r = comoOS ? m_doc.geraOS() : m_doc.salvaOrcamento();
    if (r == DocumentoOS::Resultado::Falhou && Dados->FechaAposErro) {
        m_fechaAposErro = true;
        reject();
        return;
    }
    if (r != DocumentoOS::Resultado::Gravado) {
        mostraItens(linhaAtual());
        return;
    }
    numero->setText(QString::number(m_doc.numero));
    mostraItens(linhaAtual());
    const DocumentoOS::Parcelamento& p = m_doc.parcelamento();
    if (p.abrir) {
        DadosParcelamento d;
        d.Origem = comoOS ? QStringLiteral("OS") : QStringLiteral("ORCAMENTO");
        d.Tipo = QStringLiteral("SAIDA");
        d.NumParcelas = p.numParcelas;
        d.CodCliente = codcliente->text().trimmed().toInt();
        d.NomeCliente = nomcliente->text();
        d.ValorTotal = m_doc.total;
        d.FormaPagamento = cmbbxFormaPagamento->currentText();
        d.DataLancamento = QDateTime(m_doc.data, QTime(0, 0));
        d.NumeroDocumento = numero->text();
        d.Fator = p.juros.toDouble();
        QString plano;
        if (AbreControleParcelamento(this, d, plano))
            m_doc.planoParcelas = plano;
        Memo1->setPlainText(m_doc.planoParcelas);
    }
    if (comoOS)
        ImprimeOrdemServico(this, m_doc.numero, Memo1->toPlainText());
    else
        ImprimeOrcamento(this, m_doc.numero, Memo1->toPlainText());
    btbtnCancelarClick();
}

void TOrdemServico::excluirClick()
{
    m_doc.status = edtStatus->text();
    if (m_doc.exclui())
        btbtnCancelarClick();
}

void TOrdemServico::historicoClick()
{
    AbreHistoricoCliente(this, codcliente->text(), codplaca->text());
}

void TOrdemServico::btbtnDadosClienteClick()
{
    if (codcliente->text().isEmpty())
        return;
    TfrmDadosCliente frmDadosCliente(this);
    frmDadosCliente.CarregaCliente(codcliente->text());
    frmDadosCliente.exec();
}

void TOrdemServico::edtarOrdemServio1Click()
{
    // The priced printout is the administrators' to lay out.
    if (!Sessao.administrador()) {
        MostraMensagem(QStringLiteral("Usuário não tem permissão."));
        return;
    }
    EditaLayoutOrdemServico(this);
}

// Look-ups and picks

void TOrdemServico::codclienteButtonClick()
{
    ConfigPesquisa c;
    c.palavra = QStringLiteral("Clientes");
    c.from = "CLIENTES";
    c.orderBy = " ORDER BY NOME ";
    c.campos = "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR ";
    c.camposGrid = c.campos.texto();
    c.titulos = QStringLiteral("Código, Nome do Cliente, Razão Social, Telefone 1, Telefone 2, Celular");
    c.colunas = 6;
    const EscolhaPesquisa e = PesquisaRapida(this, c);
    codcliente->setText(e.codigo);
    nomcliente->setText(e.descricao);
    codcliente->setFocus();
}

void TOrdemServico::codclienteExit()
{
    if (codcliente->text().isEmpty())
        return;
    if (m_doc.buscaCliente(codcliente->text())) {
        nomcliente->setText(m_doc.nomeCliente);
        Tel1->setText(m_doc.telefone);
        Celular->setText(m_doc.celular);
        return;
    }
    MostraMensagem(QStringLiteral("Cliente não encontrado! Tecle <ENTER>."));
    codcliente->setFocus();
}

void TOrdemServico::codplacaButtonClick()
{
    ConfigPesquisa c;
    c.palavra = QStringLiteral("Veículos");
    c.from = "VEICULOS";
    c.orderBy = " ORDER BY PLACA ";
    c.campos = "PLACA, MODELO, MARCA, ANOFAB, KM ";
    c.camposGrid = c.campos.texto();
    c.titulos = QStringLiteral("  Placa   , Modelo, Marca, Ano Fab., Km");
    c.colunas = 5;
    c.clienteVeiculo = codcliente->text();
    bool ok = false;
    const int cod = codcliente->text().trimmed().toInt(&ok);
    if (ok) {
        c.where = " where CLIENTE = ? ";
        c.parametros = {cod};
    }
    const EscolhaPesquisa e = PesquisaRapida(this, c);
    codplaca->setText(e.codigo);
    codplaca->setFocus();
}

void TOrdemServico::codplacaExit()
{
    if (codplaca->text().trimmed().isEmpty() || codcliente->text().trimmed().isEmpty())
        return;
    m_doc.cliente = codcliente->text();
    if (m_doc.buscaVeiculo(codplaca->text())) {
        modelo->setText(m_doc.modelo);
        marca->setText(m_doc.marca);
        ano->setText(m_doc.ano);
        cor->setText(m_doc.cor);
        return;
    }
    MostraMensagem(QStringLiteral("Veículo não encontrado! Tecle <ENTER>."));
    codplaca->setFocus();
}

void TOrdemServico::edtCodigoProdutoButtonClick()
{
    ConfigPesquisa c;
    c.palavra = QStringLiteral("Produtos");
    c.from = "PRODUTOS";
    c.orderBy = " ORDER BY DESCRICAO ";
    c.campos = "CODIGO, DESCRICAO, ESTOQUE, PRECO ";
    c.camposGrid = c.campos.texto();
    c.titulos = QStringLiteral("Código, Descrição do Produto, Estoque, Valor");
    c.colunas = 4;
    c.alinhamentos[2] = c.alinhamentos[3] = TPesquisaBase::Direita;
    const EscolhaPesquisa e = PesquisaRapida(this, c);
    edtCodigoProduto->setText(e.codigo);
    edtNomeProduto->setText(e.descricao);
    edtCodigoProduto->setFocus();
}

void TOrdemServico::edtCodigoProdutoExit()
{
    if (edtCodigoProduto->text().isEmpty())
        return;
    const auto p = m_doc.buscaProduto(edtCodigoProduto->text());
    if (!p) {
        MostraMensagem(QStringLiteral("Produto não encontrado! Tecle <ENTER>."));
        edtCodigoProduto->setFocus();
        return;
    }
    edtCodigoProduto->setText(p->codigo);
    edtNomeProduto->setText(p->descricao);
    Estoque->setValue(Currency::fromDouble(p->estoque));
    edtEndereco->setText(p->endereco);
    valor->setValue(p->preco);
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
    ConfigPesquisa c;
    c.palavra = palavra;
    c.from = tabela;
    c.orderBy = " ORDER BY DESCRICAO ";
    c.campos = "CODIGO, DESCRICAO ";
    c.camposGrid = c.campos.texto();
    c.titulos = titulos;
    c.colunas = 2;
    const EscolhaPesquisa e = PesquisaRapida(this, c);
    botaoCodigo->setText(e.codigo);
    descricao->setText(e.descricao);
    if (!e.codigo.trimmed().isEmpty())
        seguinte->setFocus();
}

// Items

void TOrdemServico::incluirClick()
{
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
    if (ok)
        mostraItens(m_doc.indiceIncluido());
    inicio->setFocus();
}

void TOrdemServico::dbgrdDadosDelete()
{
    const int i = linhaAtual();
    if (i < 0 || m_doc.quantidadeItens() == 0)
        return;
    if (!PerguntaSimNao(QStringLiteral("Tem certeza que deseja EXCLUIR o item selecionado?")))
        return;
    m_doc.excluiItem(i);
    mostraItens(std::min(i, m_doc.quantidadeItens() - 1));
}

void TOrdemServico::dbgrdDadosDblClick()
{
    const int i = linhaAtual();
    if (i < 0)
        return;
    const QString tipo = m_doc.itens().at(i).tipo;
    if (tipo != QLatin1String("S") && tipo != QLatin1String("A"))
        return;
    TfrmSelecionaVendedor frmSelecionaVendedor(this);
    frmSelecionaVendedor.TipoItem = tipo;
    frmSelecionaVendedor.exec();
    if (frmSelecionaVendedor.CodigoEscolhido.trimmed().isEmpty())
        return;
    m_doc.defineExecutante(i, frmSelecionaVendedor.CodigoEscolhido);
    mostraItens(i);
}

void TOrdemServico::btbtnRegistroAnteriorClick()
{
    const int i = linhaAtual();
    if (i >= 0)
        mostraItens(m_doc.sobeItem(i));
}

void TOrdemServico::btbtnRegistroProximoClick()
{
    const int i = linhaAtual();
    if (i >= 0)
        mostraItens(m_doc.desceItem(i));
}

void TOrdemServico::descontoExit()
{
    m_doc.descontoPeca = desconto->value();
    m_doc.descontoServico = descontoServico->value();
    m_doc.calculaTotais();
    mostraTotal();
}
