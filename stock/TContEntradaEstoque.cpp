/*
 * Enters supplier invoices into the stock: a header, product lines and a payment form are typed,
 * then saved, found again or deleted. The state (Ocioso, Novo, Aberto) decides what is enabled;
 * btbtnNovoClick and btbtnLocalizarClick leave the idle state, and btbtnCancelarClick brings the
 * window back to it. The lines live in clntdtstItens, which feeds the grid and the total. m_lida
 * is filled when an entry is read and handed to the save, so it must be forgotten whenever another
 * document starts. Saving goes through salva, either directly or inside the transaction of an
 * instalment plan.
 */
#include "stock/TContEntradaEstoque.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "masterdata/CamposCadastros.h"
#include "platform/widgets/ColunasGrade.h"
#include "finance/Lancamentos.h"
#include "platform/Relogio.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/SaidaCampo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared by the refusal of a line and that of a whole entry; a plain char string, so it is
// converted with fromUtf8 where shown.
const char* const DadosIncorretos = "Informe os dados corretamente! Tecle <ENTER>.";

} // namespace

TContEntradaEstoque::TContEntradaEstoque(QWidget* parent) : QDialog(parent), clntdtstItens(&Dados->Conexao)
{
    setObjectName(QStringLiteral("ContEntradaEstoque"));
    setWindowTitle(QStringLiteral("Controle de Entrada de Estoque"));
    Dados->Prepara(clntdtstItens);
    auto* raiz = new QVBoxLayout(this);
    criaCabecalho(raiz);
    criaLinha(raiz);
    criaRelacao(raiz);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    // The true keeps "Cancelar" enabled even with nothing open.
    m_botoes = std::make_unique<BotoesDocumento>(this, barra, true);
    raiz->addLayout(barra);
    m_botoes->liga(this, &TContEntradaEstoque::btbtnNovoClick, &TContEntradaEstoque::btbtnSalvarClick,
                   &TContEntradaEstoque::btbtnLocalizarClick, &TContEntradaEstoque::btbtnExcluirClick,
                   &TContEntradaEstoque::btbtnCancelarClick);
    // Has to come after criaCabecalho and criaLinha, because it connects the boxes they create.
    ligaCodigos();
    resize(780, 540);
}

// Defined here, where BotoesDocumento is a complete type, as std::unique_ptr needs in order to
// delete it.
TContEntradaEstoque::~TContEntradaEstoque() = default;

void TContEntradaEstoque::criaCabecalho(QBoxLayout* raiz)
{
    painelCabecalho = CriaCampo<QWidget>(this, QStringLiteral("painelCabecalho"));
    GradeFormulario g(painelCabecalho);
    data = CriaCampo<DateEdit>(painelCabecalho, QStringLiteral("data"));
    data->setBotaoCalendario(true);
    numnota = CriaCampo<UpperEdit>(painelCabecalho, QStringLiteral("numnota"));
    numnota->setLimiteDigitacao(10); // the width its lines and money rows keep it in
    // The supplier's field object supplies its own two boxes; the window only borrows their
    // pointers below to place them in the grid and read them.
    m_fornecedor = CampoFornecedorConta(painelCabecalho, PesquisaFornecedor::Endereco);
    m_fornecedor->defineMensagem(QStringLiteral("Fornecedor não encontrado"),
                                 CampoCodigoNome::SeDesconhecido::LimpaCodigo);
    cmbedtCodigoFornecedor = m_fornecedor->codigo();
    cmbedtCodigoFornecedor->setMaximumWidth(80);
    numnota->setMaximumWidth(120);
    data->setMaximumWidth(130);
    edtNomeFornecedor = m_fornecedor->nome();
    g.campo(QStringLiteral("Data"), data, 0, 0);
    g.campo(QStringLiteral("No. Nota"), numnota, 0, 1);
    g.campo(QStringLiteral("Código"), cmbedtCodigoFornecedor, 0, 2);
    g.campo(QStringLiteral("Nome do Fornecedor"), edtNomeFornecedor, 0, 3);
    g.layout()->setColumnStretch(3, 1);
    g.fecha();
    raiz->addWidget(painelCabecalho);
}

void TContEntradaEstoque::criaLinha(QBoxLayout* raiz)
{
    painelLinha = CriaCampo<QWidget>(this, QStringLiteral("painelLinha"));
    GradeFormulario g(painelLinha);
    edtCodigoProduto = CriaCampo<CodeEdit>(painelLinha, QStringLiteral("edtCodigoProduto"));
    edtCodigoProduto->setLimiteDigitacao(3);
    edtCodigoProduto->setMaximumWidth(80);
    edtNomeProduto = CriaCampo<QLineEdit>(painelLinha, QStringLiteral("edtNomeProduto"));
    quantidade = CriaNumero(painelLinha, QStringLiteral("quantidade"), 3, QStringLiteral(",0.000"));
    custo = CriaNumero(painelLinha, QStringLiteral("custo"), 2);
    venda = CriaNumero(painelLinha, QStringLiteral("venda"), 2);
    for (QWidget* w : {static_cast<QWidget*>(quantidade), static_cast<QWidget*>(custo), static_cast<QWidget*>(venda)})
        w->setMaximumWidth(110);
    Incluir = CriaBotao(painelLinha, QStringLiteral("Incluir"), QStringLiteral("Incluir"));
    g.campo(QStringLiteral("Código"), edtCodigoProduto, 0, 0);
    g.campo(QStringLiteral("Descrição do Produto"), edtNomeProduto, 0, 1);
    g.campo(QStringLiteral("Quant."), quantidade, 0, 2);
    g.campo(QStringLiteral("Pr. Custo"), custo, 0, 3);
    g.campo(QStringLiteral("Pr. Venda"), venda, 0, 4);
    g.layout()->addWidget(Incluir, 1, 5);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    raiz->addWidget(painelLinha);
    connect(Incluir, &QPushButton::clicked, this, &TContEntradaEstoque::IncluirClick);
}

void TContEntradaEstoque::criaRelacao(QBoxLayout* raiz)
{
    auto* grupo = new QGroupBox(QStringLiteral("Relação de Produtos"), this);
    grupo->setObjectName(QStringLiteral("painelRelacao"));
    painelRelacao = grupo;
    auto* v = new QVBoxLayout(grupo);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // The order of this list gives the column numbers used for the widths below: 0 is the code, 1
    // the description. The last argument makes Delete call excluiLinha.
    DBGrid1 = CriaGradeItens(grupo, QStringLiteral("DBGrid1"), &clntdtstItens,
                             {{QStringLiteral("PRODUTO"), QStringLiteral("Código"), {}},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), {}},
                              {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), TextoQuantidade, direita},
                              ColunaMoeda(QStringLiteral("PRECOUNIT"), QStringLiteral("Preço Custo")),
                              ColunaMoeda(QStringLiteral("PRECOVENDA"), QStringLiteral("Preço de Venda")),
                              ColunaMoeda(QStringLiteral("TOTAL"), QStringLiteral("Valor Total"))},
                             [this] { excluiLinha(); });
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->setColumnWidth(1, 250);
    v->addWidget(DBGrid1, 1);
    v->addWidget(
        CriaRotulo(grupo, QStringLiteral("lblDica"), QStringLiteral("Selecione e pressione (Delete) para excluir.")));
    auto* rodape = new QHBoxLayout;
    crrncedtTotal = CriaNumero(grupo, QStringLiteral("crrncedtTotal"), 2, QStringLiteral(",0.00"));
    // The total is always computed from the lines by mostraTotal, so the user can neither type in
    // it nor reach it with Tab.
    crrncedtTotal->setReadOnly(true);
    crrncedtTotal->setFocusPolicy(Qt::NoFocus);
    pagamento = CriaCampo<QComboBox>(grupo, QStringLiteral("pagamento"));
    pagamento->setMinimumWidth(180);
    rodape->addWidget(CriaRotulo(grupo, QStringLiteral("lblTotal"), QStringLiteral("TOTAL")));
    rodape->addWidget(crrncedtTotal);
    rodape->addStretch(1);
    rodape->addWidget(CriaRotulo(grupo, QStringLiteral("lblPagamento"), QStringLiteral("Pagamento :")));
    rodape->addWidget(pagamento);
    v->addLayout(rodape);
    raiz->addWidget(grupo, 1);
}

void TContEntradaEstoque::ligaCodigos()
{
    m_produto = new CampoCodigoNome(edtCodigoProduto, edtNomeProduto, this);
    // MARGEMLUCRO is selected although no box shows it: the found row is passed to the handler
    // below, which keeps the margin for the price suggested in custoExit.
    m_produto->defineBusca("Select CODIGO, DESCRICAO, MARGEMLUCRO from PRODUTOS where CODIGO = ?",
                           QStringLiteral("DESCRICAO"));
    m_produto->defineMensagem(QStringLiteral("Produto não encontrado! Tecle <ENTER>."),
                              CampoCodigoNome::SeDesconhecido::LimpaCodigo);
    m_produto->definePesquisa(ConfigPesquisa::daTabela(
        QStringLiteral("Produtos"), "PRODUTOS", " ORDER BY DESCRICAO ", "CODIGO,DESCRICAO,PRECO,ESTOQUE",
        QStringLiteral("Código,Descrição do Produto, Preço, Estoque"), 4));
    connect(m_produto, &CampoCodigoNome::encontrado, this,
            [this](const QSqlRecord& r) { MargemProduto = ValorDoBanco(r.value(QStringLiteral("MARGEMLUCRO"))); });

    // A code typed over another one no longer names the earlier row, not even until the box is left.
    for (CampoCodigoNome* campo : {m_fornecedor, m_produto})
        connect(campo->codigo(), &QLineEdit::textEdited, campo->nome(), &QLineEdit::clear);
    // The sale price is suggested on leaving the cost box, not at each key, so a half-typed cost
    // gives no price.
    connect(SaidaCampo::de(custo), &SaidaCampo::saiu, this, &TContEntradaEstoque::custoExit);
}

void TContEntradaEstoque::showEvent(QShowEvent* evento)
{
    if (!m_enterInstalado) {
        EnterMoveFocus::instala(this);
        m_enterInstalado = true;
    }
    QDialog::showEvent(evento);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; resetting then would throw away an entry being typed. Only a show made by the
    // program starts the window idle.
    if (!evento->spontaneous())
        btbtnCancelarClick();
}

void TContEntradaEstoque::aplicaEstado(EstadoDocumento estado)
{
    m_estado = estado;
    const bool aberta = estado != EstadoDocumento::Ocioso;
    // Disabling the panels also stops Delete in the grid and the choice of payment, since a child
    // of a disabled widget is disabled too.
    for (QWidget* p : {painelCabecalho, painelLinha, painelRelacao})
        p->setEnabled(aberta);
    m_botoes->aplica(estado);
    // A found entry keeps its number and its supplier: they are what finds its header.
    numnota->setEnabled(estado == EstadoDocumento::Novo);
    // When idle this enables the box, but its disabled panel still blocks it. Traced by state:
    // Ocioso has everything off, Novo has number and supplier open, Aberto locks both and leaves
    // the date, the lines and the payment editable.
    cmbedtCodigoFornecedor->setEnabled(estado != EstadoDocumento::Aberto);
}

// The one way back to idle: used by the button, by the first show, and after a successful save or
// delete. Whatever was typed and not saved is dropped.
void TContEntradaEstoque::btbtnCancelarClick()
{
    ExecutaProtegido([this] {
        clntdtstItens.close();
        numnota->clear();
        data->setDate(Hoje());
        // Read again at each reset, so a payment form registered while the window is open appears
        // for the next entry.
        PreencheLista(pagamento, FormasPagamento(Dados->Conexao));
        m_fornecedor->limpa();
        m_produto->limpa();
        crrncedtTotal->setValue(Currency());
        for (CurrencyEdit* e : {venda, custo, quantidade})
            e->setValue(Currency());
        // The supplier and the snapshot of the entry found before must not outlive it, or a later
        // delete or save would be matched against the wrong document.
        m_fornecedorEncontrado = 0;
        m_lida.esquece();
        aplicaEstado(EstadoDocumento::Ocioso);
    });
}

void TContEntradaEstoque::btbtnNovoClick()
{
    ExecutaProtegido([this] {
        // Comes first because a disabled widget cannot take the focus that numnota is given at the
        // end.
        aplicaEstado(EstadoDocumento::Novo);
        m_lida.esquece();
        data->setDate(Hoje());
        // Opens the lines of the new entry: dadosCompletos refuses to save while the record set is
        // not active.
        AbreItensEntrada(clntdtstItens, QString());
        numnota->setFocus();
    });
}

void TContEntradaEstoque::btbtnLocalizarClick()
{
    ExecutaProtegido([this] {
        const QString numero = LocalizaDocumento(
            this, QStringLiteral("Entrada de Estoque"), "NOTAFISC N, FORNEC F", " WHERE N.FORNECEDOR = F.CODIGO ",
            " ORDER BY N.DATA DESC ", "N.NOTA, N.DATA, F.NOME, N.TOTAL", QStringLiteral("NOTA, DATA, NOME, TOTAL"));
        numnota->setText(numero);
        // Also reached when the search window is closed without a choice, which yields an empty
        // number; the state stays as it was.
        if (AllTrim(numero).isEmpty()) {
            MostraMensagem(QStringLiteral("Nota Fiscal não encontrada! Tecle <ENTER>."));
            return;
        }
        // Reads the header and fills m_lida with the entry as read, the basis on which the save
        // later tells whether it was changed meanwhile.
        const std::optional<NotaEntrada> n = CarregaEntrada(Dados->Conexao, numero, &m_lida);
        if (!n) {
            numnota->clear(); // gone meanwhile: the window stays idle
            return;
        }
        aplicaEstado(EstadoDocumento::Aberto);
        // Kept apart from the box, since deleting needs the supplier that was stored with the
        // entry.
        m_fornecedorEncontrado = n->fornecedor;
        numnota->setText(n->nota);
        m_fornecedor->mostra(QString::number(n->fornecedor), n->nomeFornecedor);
        data->setDate(n->data);
        // findText gives -1 for a form no longer in the list, and index -1 selects nothing;
        // dadosCompletos then refuses the save until a form is chosen.
        if (!n->pagamento.isEmpty())
            pagamento->setCurrentIndex(pagamento->findText(n->pagamento));
        AbreItensEntrada(clntdtstItens, n->nota);
        mostraTotal();
        data->setFocus();
    });
}

void TContEntradaEstoque::custoExit()
{
    // When there is no suggestion the typed sale price stays; when there is one it replaces the
    // price, each time the cost box is left.
    if (const std::optional<Currency> v = PrecoSugerido(custo->value(), MargemProduto))
        venda->setValue(*v);
}

void TContEntradaEstoque::IncluirClick()
{
    // A line is checked completely before it enters the record set, and until salva runs it exists
    // only there.
    ExecutaProtegido([this] {
        // Typed and not yet left: looked up now, so that the line names the product it was typed for.
        if (edtNomeProduto->text().isEmpty() && !edtCodigoProduto->text().trimmed().isEmpty())
            m_produto->confere();
        bool numero = false;
        const int produto = edtCodigoProduto->text().trimmed().toInt(&numero);
        // Goods received free cost 0; a line for no product would vanish when the entry is opened again.
        if (!numero || edtNomeProduto->text().isEmpty() || quantidade->value() <= Currency() ||
            custo->value() < Currency()) {
            MostraMensagem(QString::fromUtf8(DadosIncorretos));
            edtCodigoProduto->setFocus();
            return;
        }
        IncluiItemEntrada(clntdtstItens, numnota->text(),
                          {produto, edtNomeProduto->text(), quantidade->value(), custo->value(), venda->value()});
        mostraTotal();
        // Only the line's boxes are emptied; the header stays, and the focus goes back to the code
        // for the next product.
        m_produto->limpa();
        for (CurrencyEdit* e : {custo, quantidade, venda})
            e->setValue(Currency());
        edtCodigoProduto->setFocus();
    });
}

// Called by the grid once the record set stands on the selected line, so remove() takes out that
// one. The total must be shown anew after each change of the lines.
void TContEntradaEstoque::excluiLinha()
{
    clntdtstItens.remove();
    mostraTotal();
}

void TContEntradaEstoque::mostraTotal()
{
    // Added up from all lines each time instead of adjusted, so it cannot drift from the grid.
    // With the record set closed there is nothing to sum and it shows zero.
    crrncedtTotal->setValue(clntdtstItens.active() ? TotalDosItens(clntdtstItens) : Currency());
}

bool TContEntradaEstoque::dadosCompletos()
{
    const bool aberta = m_estado == EstadoDocumento::Aberto;
    // A code typed just before "Salvar" may not have been looked up yet, so it is checked now. For
    // a found entry the box is locked and this is skipped.
    if (!aberta && edtNomeFornecedor->text().isEmpty() && !cmbedtCodigoFornecedor->text().trimmed().isEmpty())
        m_fornecedor->confere();
    bool numero = false;
    cmbedtCodigoFornecedor->text().trimmed().toInt(&numero);
    // A found entry needs only its supplier's number: with code 12 and an empty name, an open
    // entry passes while a new one is refused.
    const bool fornecedor = numero && (aberta || !edtNomeFornecedor->text().isEmpty());
    // The order matters in part: active() is asked before isEmpty(), so a closed record set is not
    // asked for its rows. At least one line is required.
    return !AllTrim(numnota->text()).isEmpty() && fornecedor && !pagamento->currentText().trimmed().isEmpty() &&
           clntdtstItens.active() && !clntdtstItens.isEmpty() && !data->emBranco() && data->dataValida();
}

// Expects dadosCompletos to have passed: toInt here has no check of its own and would turn a bad
// supplier code into 0.
NotaEntrada TContEntradaEstoque::notaDaJanela() const
{
    NotaEntrada n;
    // A found entry keeps its number exactly as stored; a new one is stored without stray blanks.
    n.nota = m_estado == EstadoDocumento::Aberto ? numnota->text() : AllTrim(numnota->text());
    n.fornecedor = cmbedtCodigoFornecedor->text().trimmed().toInt();
    n.nomeFornecedor = edtNomeFornecedor->text();
    n.data = data->date();
    n.pagamento = pagamento->currentText();
    return n;
}

// Returns true only when the entry is stored, which is the caller's sign to clear the window.
// After each false the typed data remain, unless the window is closed because of an error.
bool TContEntradaEstoque::salva()
{
    if (!dadosCompletos()) {
        MostraMensagem(QString::fromUtf8(DadosIncorretos));
        return false;
    }
    const NotaEntrada n = notaDaJanela();
    Conexao& c = Dados->Conexao;
    // Asked only for a new entry, as a found one has its number and supplier locked and cannot
    // move to another supplier's invoice.
    if (m_estado == EstadoDocumento::Novo && NotaDeOutroFornecedor(c, n.nota, n.fornecedor)) {
        MostraMensagem(QStringLiteral("Esta nota fiscal já foi lançada para outro fornecedor! Tecle <ENTER>."));
        numnota->setFocus();
        return false;
    }
    // No value means the name was not found; such a form, like one without instalments, takes the
    // single-payment path further down.
    const std::optional<FormaPagamento> forma = ProcuraFormaPagamento(c, n.pagamento);
    if (forma && forma->parcelado()) {
        // Told before the plan is typed; the plan's save compares the entry again.
        m_lida.exigeInalterados(c);
        bool recusada = false;
        // The plan starts from the sum of the lines, with the number of instalments and the
        // interest of the chosen form.
        DadosParcelamento d = ParcelamentoDaEntrada(n, TotalDosItens(clntdtstItens), forma->numParcelas, forma->juros);
        // The entry is written in the plan's own transaction: both stand or neither.
        d.GravaDocumento = [&](Currency) {
            try {
                // The callback holds n, forma and recusada by reference, so it may run only while
                // salva is still active, as it is during AbreControleParcelamento.
                GravaNotaEItens(c, n, forma->codigo, clntdtstItens, m_lida);
            } catch (const GravacaoRecusada&) {
                // AbreControleParcelamento answers false both for a plan given up and for a
                // refused write; this flag tells them apart, because only a refusal may close the
                // window.
                recusada = true;
                // Thrown on so that the plan's save sees the failure and does not keep its
                // instalments without the entry.
                throw;
            }
        };
        ResultadoParcelamento r;
        if (AbreControleParcelamento(this, d, r))
            return true;
        // No plan saved: nothing of the entry is stored, and it stays on screen to be saved again.
        if (recusada && Dados->FechaAposErro)
            close();
        return false;
    }
    // Only a refused write is handled here; other exceptions pass up to ExecutaProtegido in
    // btbtnSalvarClick, and the window is then not cleared.
    try {
        GravaEntradaAVista(c, n, clntdtstItens, m_lida);
    } catch (const GravacaoRecusada&) {
        if (Dados->FechaAposErro)
            close();
        return false;
    }
    return true;
}

void TContEntradaEstoque::btbtnSalvarClick()
{
    ExecutaProtegido([this] {
        // The reset depends on the result: after a refusal the entry stays on screen to be
        // corrected and saved again.
        if (salva())
            btbtnCancelarClick();
    });
}

void TContEntradaEstoque::btbtnExcluirClick()
{
    ExecutaProtegido([this] {
        if (AllTrim(numnota->text()).isEmpty())
            return;
        if (!PerguntaSimNao(QStringLiteral("Confirma a EXCLUSÃO da nota fiscal?")))
            return;
        // Number and stored supplier together identify the entry. If the deletion throws, the
        // reset below is skipped and the entry stays on screen.
        ExcluiEntrada(Dados->Conexao, numnota->text(), m_fornecedorEncontrado);
        btbtnCancelarClick();
    });
}

void AbreEntradaEstoque(QWidget* pai)
{
    TContEntradaEstoque janela(pai);
    // Modal: the call returns only when the window closes, and its unsaved lines go with it.
    janela.exec();
}
