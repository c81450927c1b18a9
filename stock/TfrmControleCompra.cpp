/*
 * Runs the window where purchases of loose parts are typed, found again, saved and deleted. The
 * state m_estado decides which boxes are enabled: Ocioso locks the items and totals, while Novo
 * and Aberto open them. Items gather in clntdtstItens, which the grid shows and CalculaTotalNota
 * adds up, and reach the database only when salva passes them to GravaCompra. The snapshot m_lida
 * is filled when a purchase is found and handed back on saving, so it has to be forgotten before a
 * new one starts. After a successful save, a deletion or a cancel, reinicia brings the window back
 * to Ocioso.
 */
#include "stock/TfrmControleCompra.h"

#include "core/BDados.h"
#include "core/CampoCodigoNome.h"
#include "core/Biblioteca.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/PesquisaRapida.h"
#include "finance/Lancamentos.h"
#include "orders/CamposOS.h"
#include "platform/widgets/ColunasGrade.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/SaidaCampo.h"
#include "stock/ControleCompra.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Kept as UTF-8 bytes because of the accents, so it has to be read with QString::fromUtf8;
// fromLatin1 would show each accented letter as two characters.
const char* const InformacoesIncorretas = "Existem informações incorretas! Verifique.";

} // namespace

// The record set takes the address of the connection in Dados, so Dados must exist before this
// window is built. The constructor only lays out and connects the boxes; the supplier names and
// the first state come from reinicia when the window is shown.
TfrmControleCompra::TfrmControleCompra(QWidget* parent) : QDialog(parent), clntdtstItens(&Dados->Conexao)
{
    setObjectName(QStringLiteral("frmControleCompra"));
    setWindowTitle(QStringLiteral("Controle de Compras"));
    auto* raiz = new QVBoxLayout(this);
    criaCabecalho(raiz);
    criaItens(raiz);
    criaTotais(raiz);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    m_botoes = std::make_unique<BotoesDocumento>(this, barra, false);
    raiz->addLayout(barra);
    m_botoes->liga(this, &TfrmControleCompra::btbtnNovoClick, &TfrmControleCompra::btbtnSalvarClick,
                   &TfrmControleCompra::btbtnLocalizarClick, &TfrmControleCompra::btbtnExcluirClick,
                   &TfrmControleCompra::btbtnCancelarClick);
    resize(720, 560);
}

TfrmControleCompra::~TfrmControleCompra() = default;

void TfrmControleCompra::criaCabecalho(QBoxLayout* raiz)
{
    auto* painel = CriaCampo<QWidget>(this, QStringLiteral("pnlCabecalho"));
    GradeFormulario g(painel);
    cmbedtNota = CampoMaiusculo(painel, QStringLiteral("cmbedtNota"), 15);
    cmbbxFornecedor = CriaLista(painel, QStringLiteral("cmbbxFornecedor"), true);
    mskedtData = CriaCampo<DateEdit>(painel, QStringLiteral("mskedtData"));
    cmbedtNumeroOS = CriaCampo<CodeEdit>(painel, QStringLiteral("cmbedtNumeroOS"));
    g.campo(QStringLiteral("N.° Nota"), cmbedtNota, 0, 0);
    g.campo(QStringLiteral("Fornecedor"), cmbbxFornecedor, 0, 1);
    g.campo(QStringLiteral("Data"), mskedtData, 0, 2);
    g.campo(QStringLiteral("N.° O.S."), cmbedtNumeroOS, 0, 3);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    raiz->addWidget(painel);
    // The date is checked on leaving the box, not at each key, since a half-typed date is not yet
    // valid.
    connect(SaidaCampo::de(mskedtData), &SaidaCampo::saiu, this, &TfrmControleCompra::mskedtDataExit);
    // The order's number is checked when the purchase is saved; its button lists the open orders.
    auto* os = new CampoCodigoNome(cmbedtNumeroOS, nullptr, this);
    os->definePesquisa(
        PesquisaOrdensAbertas(QStringLiteral("Ordem de Serviço"),
                              "O.NUMOS, SUBSTRING(C.NOME FROM 1 FOR 70) AS NOME, "
                              "SUBSTRING(O.DATAEMISSAO FROM 1 FOR 16) AS DATAEMISSAO, O.VEICULO, V.MODELO, V.COR"));
}

void TfrmControleCompra::criaItens(QBoxLayout* raiz)
{
    grpEditarItens = new QGroupBox(QStringLiteral("Editar itens"), this);
    grpEditarItens->setObjectName(QStringLiteral("grpEditarItens"));
    GradeFormulario g(grpEditarItens);
    cmbedtCodigo = CriaCampo<CodeEdit>(grpEditarItens, QStringLiteral("cmbedtCodigo"));
    cmbedtCodigo->setToolTip(QStringLiteral("Deixe em branco para um novo produto"));
    cmbedtCodigo->setMaximumWidth(90);
    edtDescricao = CampoMaiusculo(grpEditarItens, QStringLiteral("edtDescricao"), 40);
    crrncedtQuantidade = CriaNumero(grpEditarItens, QStringLiteral("crrncedtQuantidade"), 2, QStringLiteral(",0.00"));
    crrncedtValor = CriaNumero(grpEditarItens, QStringLiteral("crrncedtValor"), 2);
    QPushButton* incluir = CriaBotao(grpEditarItens, QStringLiteral("btbtnIncluir"), QStringLiteral("Incluir"));
    g.campo(QStringLiteral("Código"), cmbedtCodigo, 0, 0);
    g.campo(QStringLiteral("Descrição (para incluir deixe o código em branco)"), edtDescricao, 0, 1);
    g.campo(QStringLiteral("Quantidade"), crrncedtQuantidade, 0, 2);
    g.campo(QStringLiteral("Valor de compra"), crrncedtValor, 0, 3);
    g.layout()->addWidget(incluir, 1, 4);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    raiz->addWidget(grpEditarItens);
    connect(incluir, &QPushButton::clicked, this, &TfrmControleCompra::btbtnIncluirClick);
    ligaPeca();
    // Installed once both edtDescricao and cmbedtCodigo exist, because eventFilter reads the two
    // of them.
    edtDescricao->installEventFilter(this);

    grpItensLancados = new QGroupBox(QStringLiteral("Itens Lançados"), this);
    grpItensLancados->setObjectName(QStringLiteral("grpItensLancados"));
    auto* v = new QVBoxLayout(grpItensLancados);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // The grid works directly on clntdtstItens, so items added or removed there need no copying
    // into the view. The last argument is what the grid calls to delete a line; it goes through
    // excluiItem so that the total follows.
    dbgrdItens = CriaGradeItens(grpItensLancados, QStringLiteral("dbgrdItens"), &clntdtstItens,
                                {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do produto"), {}},
                                 {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), TextoQuantidade, direita},
                                 ColunaMoeda(QStringLiteral("PRECO"), QStringLiteral("Preço Unit.")),
                                 ColunaMoeda(QStringLiteral("TOTAL"), QStringLiteral("Valor Total"))},
                                [this] { excluiItem(); });
    dbgrdItens->setColumnWidth(0, 340);
    v->addWidget(dbgrdItens);
    raiz->addWidget(grpItensLancados, 1);
}

void TfrmControleCompra::criaTotais(QBoxLayout* raiz)
{
    pnlTotais = CriaCampo<QWidget>(this, QStringLiteral("pnlTotais"));
    auto* linha = new QHBoxLayout(pnlTotais);
    linha->setContentsMargins(0, 0, 0, 0);
    crrncedtDesconto = CriaNumero(pnlTotais, QStringLiteral("crrncedtDesconto"), 2);
    crrncedtTotalNota = CriaNumero(pnlTotais, QStringLiteral("crrncedtTotalNota"), 2);
    crrncedtTotalNota->setReadOnly(true);
    crrncedtTotalNota->setFocusPolicy(Qt::ClickFocus); // Tab passes it by
    linha->addWidget(CriaRotulo(pnlTotais, QStringLiteral("lblDica"),
                                QStringLiteral("Selecione e pressione (Delete) para excluir.")));
    linha->addStretch(1);
    linha->addWidget(CriaRotulo(pnlTotais, QStringLiteral("lblDesconto"), QStringLiteral("Desconto da nota")));
    linha->addWidget(crrncedtDesconto);
    linha->addWidget(CriaRotulo(pnlTotais, QStringLiteral("lblTotalNota"), QStringLiteral("Total da nota")));
    linha->addWidget(crrncedtTotalNota);
    raiz->addWidget(pnlTotais);
    // A discount being typed does not touch the total until the box is left; code that sets the
    // discount itself has to call CalculaTotalNota, as btbtnLocalizarClick does.
    connect(SaidaCampo::de(crrncedtDesconto), &SaidaCampo::saiu, this, &TfrmControleCompra::CalculaTotalNota);
}

void TfrmControleCompra::showEvent(QShowEvent* evento)
{
    // A dialog can be shown more than once, and the flag keeps the Enter handling from being
    // installed again each time.
    if (!m_enterInstalado) {
        EnterMoveFocus::instala(this);
        m_enterInstalado = true;
    }
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Resetting on those would throw away a purchase half typed, so only a show made by
    // the program starts afresh.
    if (!evento->spontaneous())
        ExecutaProtegido([this] { reinicia(); });
}

bool TfrmControleCompra::eventFilter(QObject* objeto, QEvent* evento)
{
    // A description typed under an empty code is a part the catalogue is to get.
    if (objeto == edtDescricao && evento->type() == QEvent::FocusIn && cmbedtCodigo->text().trimmed().isEmpty())
        PecaNova = true;
    // The event is only observed: passing it on lets the description box take the focus as usual.
    return QDialog::eventFilter(objeto, evento);
}

void TfrmControleCompra::aplicaEstado(EstadoDocumento estado)
{
    m_estado = estado;
    const bool aberta = estado != EstadoDocumento::Ocioso;
    // The cast gives the braced list a single element type; QGroupBox and QWidget pointers mixed
    // would not compile in this loop.
    for (QWidget* w : {static_cast<QWidget*>(grpEditarItens), static_cast<QWidget*>(grpItensLancados), pnlTotais})
        w->setEnabled(aberta);
    m_botoes->aplica(estado);
    // A loaded purchase keeps its number: its items are tied to it.
    cmbedtNota->setEnabled(estado != EstadoDocumento::Aberto);
}

// Number, date, O.S. and discount stay in their boxes for the next purchase, as the clerk left them.
void TfrmControleCompra::reinicia()
{
    cmbbxFornecedor->clear();
    cmbbxFornecedor->addItems(Dados->Conexao.textos(QStringLiteral("Select NOME from FORNEC order by NOME")));
    // Filling an empty combo box makes its first entry current, so the selection and the text are
    // cleared after addItems. Otherwise the next purchase would start with the first supplier in
    // alphabetical order already chosen.
    cmbbxFornecedor->setCurrentIndex(-1);
    cmbbxFornecedor->clearEditText();
    aplicaEstado(EstadoDocumento::Ocioso);
    clntdtstItens.close();
    m_lida.esquece();
}

void TfrmControleCompra::btbtnCancelarClick()
{
    ExecutaProtegido([this] { reinicia(); });
}

void TfrmControleCompra::btbtnNovoClick()
{
    ExecutaProtegido([this] {
        // Forgets the purchase found earlier, so that its snapshot is not handed to GravaCompra
        // along with a new one.
        m_lida.esquece();
        // The items are opened before the boxes are enabled, so that adding a line or leaving the
        // discount finds an active record set. The focus comes last: after a loaded purchase the
        // number box is still disabled until aplicaEstado runs, and a disabled box cannot take it.
        AbreItensCompra(clntdtstItens, QString());
        aplicaEstado(EstadoDocumento::Novo);
        cmbedtNota->setFocus();
    });
}

void TfrmControleCompra::mskedtDataExit()
{
    // An invalid date is wiped and the focus brought back to the box. salva calls this too, so a
    // bad date met on saving gets the same treatment as one met on leaving the box.
    if (ValidaData(mskedtData->text()))
        return;
    mskedtData->setDate(QDate());
    mskedtData->setFocus();
}

// The part's code finds its description in the catalogue; an unknown one (or none) is a new part, described in
// the box beside it.
void TfrmControleCompra::ligaPeca()
{
    // PecaNova is set from several places: a code found clears it, an unknown one sets it, the
    // lookup button decides by whether the code is blank, and eventFilter sets it on entering the
    // description under a blank code. While typing it is only a running guess, which
    // btbtnIncluirClick replaces with a fresh catalogue check before acting on it.
    auto* peca = new CampoCodigoNome(cmbedtCodigo, edtDescricao, this);
    peca->permiteNomeDigitado();
    peca->defineBusca("Select CODIGO, DESCRICAO from PECAAVULSA where CODIGO = ?", QStringLiteral("DESCRICAO"));
    peca->definePesquisa(ConfigPesquisa::daTabela(QStringLiteral("Peça Avulsa"), "PECAAVULSA", " ORDER BY DESCRICAO ",
                                                  "CODIGO,DESCRICAO", QStringLiteral("Código,Descrição do Produto"),
                                                  2));
    connect(peca, &CampoCodigoNome::encontrado, this, [this] { PecaNova = false; });
    connect(peca, &CampoCodigoNome::naoEncontrado, this, [this] {
        PecaNova = true;
        edtDescricao->setFocus();
    });
    // After the lookup a part picked goes on to its quantity, none to the description of a new one.
    connect(cmbedtCodigo, &CodeEdit::botaoClicado, this, [this] {
        PecaNova = cmbedtCodigo->text().isEmpty();
        (PecaNova ? static_cast<QWidget*>(edtDescricao) : crrncedtQuantidade)->setFocus();
    });
}

void TfrmControleCompra::btbtnIncluirClick()
{
    ExecutaProtegido([this] {
        // Quantity and price must both be above zero: 0,00 is refused, 0,01 passes. A refused item
        // loses all that was typed for it, as limpaItem empties the four boxes.
        if (edtDescricao->text().trimmed().isEmpty() || crrncedtQuantidade->value() <= Currency() ||
            crrncedtValor->value() <= Currency()) {
            MostraMensagem(QStringLiteral("Informe os dados corretamente."));
            limpaItem();
            return;
        }
        // A blank code converts to 0, which stands only until CriaPecaAvulsa returns the number of
        // the new part.
        ItemCompra item{cmbedtCodigo->text().trimmed().toInt(), edtDescricao->text(), crrncedtQuantidade->value(),
                        crrncedtValor->value()};
        // An item whose amounts do not fit is refused before a new part is made for it.
        TotalDoItemCompra(clntdtstItens, item);
        // A code the catalogue does not have (or none) is a new part, however the boxes were left.
        PecaNova = !DescricaoDaPeca(Dados->Conexao, cmbedtCodigo->text()).has_value();
        if (PecaNova) {
            try {
                item.codigo = CriaPecaAvulsa(Dados->Conexao, edtDescricao->text());
            } catch (const GravacaoRecusada&) {
                // Without its part the item is not added; the items already in the list stay as
                // they are.
                limpaItem();
                if (Dados->FechaAposErro)
                    close();
                return;
            }
            // The new code goes into the box before the item is added. Should IncluiItemCompra
            // throw, the boxes are not cleared, and another try looks up this code instead of
            // starting from a blank one and creating the part twice.
            cmbedtCodigo->setText(QString::number(item.codigo));
        }
        IncluiItemCompra(clntdtstItens, cmbedtNota->text(), item);
        PecaNova = false;
        CalculaTotalNota();
        limpaItem();
    });
}

void TfrmControleCompra::limpaItem()
{
    cmbedtCodigo->clear();
    edtDescricao->clear();
    crrncedtQuantidade->setValue(Currency());
    crrncedtValor->setValue(Currency());
    cmbedtCodigo->setFocus();
}

void TfrmControleCompra::CalculaTotalNota()
{
    // reinicia closes the record set, and with no items open there is nothing to add up; the box
    // then keeps the total it last showed.
    if (clntdtstItens.active())
        crrncedtTotalNota->setValue(TotalDaCompra(clntdtstItens, crrncedtDesconto->value()));
}

void TfrmControleCompra::excluiItem()
{
    // Takes the line out of the record set only; a stored purchase changes when it is saved.
    clntdtstItens.remove();
    CalculaTotalNota();
}

void TfrmControleCompra::btbtnLocalizarClick()
{
    ExecutaProtegido([this] {
        // The search joins COMPRA to FORNEC, so a purchase is listed only if its supplier has a
        // record there. The newest purchases come first.
        const QString numero =
            LocalizaDocumento(this, QStringLiteral("Controle de Compras"), "COMPRA C, FORNEC F",
                              " WHERE C.COD_FORNECEDOR = F.CODIGO ", " ORDER BY C.DATA DESC ",
                              "C.NUM_NOTA, C.DATA, F.NOME, C.TOTAL", QStringLiteral("NUM_NOTA, DATA, NOME, TOTAL"));
        cmbedtNota->setText(numero);
        if (numero.isEmpty())
            return;
        // Also fills m_lida with the records as read, which salva later gives to GravaCompra.
        const std::optional<CompraGravada> g = CarregaCompra(Dados->Conexao, numero, &m_lida);
        if (!g) {
            MostraMensagem(QStringLiteral("Compra não econtrada! Tecle <ENTER>."));
            return;
        }
        AbreItensCompra(clntdtstItens, numero);
        // The state is set before the focus moves, because the item boxes are disabled in Ocioso
        // and could not receive it. The total is worked out after the discount is in its box,
        // since CalculaTotalNota reads it from there.
        aplicaEstado(EstadoDocumento::Aberto);
        cmbbxFornecedor->setCurrentText(g->compra.fornecedor);
        mskedtData->setDate(g->compra.data);
        crrncedtDesconto->setValue(g->compra.desconto);
        cmbedtNumeroOS->setText(QString::number(g->compra.numOs));
        cmbedtCodigo->setFocus();
        CalculaTotalNota();
        if (g->pago)
            MostraMensagem(QStringLiteral("Esta nota já foi baixada! Tecle <ENTER>."));
    });
}

bool TfrmControleCompra::salva()
{
    bool numero = false;
    // The flag tells a blank box from a typed number: an empty text fails the conversion and the
    // save is refused, whereas "0" converts and passes this check.
    const int numOs = cmbedtNumeroOS->text().trimmed().toInt(&numero);
    if (AllTrim(cmbedtNota->text()).isEmpty() || mskedtData->emBranco() || !numero ||
        cmbbxFornecedor->currentText().trimmed().isEmpty()) {
        MostraMensagem(QString::fromUtf8(InformacoesIncorretas));
        return false;
    }
    // A blank date was already refused above, so this catches one that was typed but is no real
    // date.
    if (!mskedtData->dataValida()) {
        mskedtDataExit();
        return false;
    }
    CompraPecas p;
    // A loaded purchase keeps its number exactly as stored; a new one is stored without stray blanks.
    p.numero = m_estado == EstadoDocumento::Aberto ? cmbedtNota->text() : AllTrim(cmbedtNota->text());
    p.fornecedor = cmbbxFornecedor->currentText();
    p.data = mskedtData->date();
    p.numOs = numOs;
    p.desconto = crrncedtDesconto->value();
    ResultadoCompra r = ResultadoCompra::Gravada;
    try {
        // The flag tells GravaCompra whether this is a new purchase or a change to the one
        // described by m_lida.
        r = GravaCompra(Dados->Conexao, p, clntdtstItens, m_estado == EstadoDocumento::Novo, m_lida);
    } catch (const GravacaoRecusada&) {
        // Returning false keeps btbtnSalvarClick from resetting the window, so what was typed
        // remains for another try unless FechaAposErro closes it.
        if (Dados->FechaAposErro)
            close();
        return false;
    }
    switch (r) {
    case ResultadoCompra::NumeroJaExiste:
        MostraMensagem(QStringLiteral("Já existe uma compra com este número! Tecle <ENTER>."));
        cmbedtNota->setFocus();
        return false;
    case ResultadoCompra::FornecedorDesconhecido:
        // Stored without its supplier it would drop out of every search and report of purchases.
        MostraMensagem(QStringLiteral("Fornecedor não encontrado! Informe corretamente."));
        cmbbxFornecedor->setFocus();
        return false;
    case ResultadoCompra::Gravada:
        break;
    }
    return true;
}

void TfrmControleCompra::btbtnSalvarClick()
{
    ExecutaProtegido([this] {
        if (salva())
            reinicia();
    });
}

void TfrmControleCompra::btbtnExcluirClick()
{
    ExecutaProtegido([this] {
        if (!PerguntaSimNao(QStringLiteral("Confirma a exclusão desta compra?")))
            return;
        // The number is read from its box, which is disabled while a purchase is loaded and so
        // cannot be typed over before the deletion.
        ExcluiCompra(Dados->Conexao, cmbedtNota->text());
        reinicia();
    });
}

void AbreControleCompra(QWidget* pai)
{
    // The window lives on the stack and exec returns when it closes, so items not saved by then
    // are gone with it.
    TfrmControleCompra janela(pai);
    janela.exec();
}
