/*
 * Lists the open purchases of one supplier in a period, lets the user mark lines in the grid and
 * settles the marked ones. The base window drives the listing through the overridden methods, and
 * m_listada carries the filters from there to the clicks and to the settlement. It has to be
 * filled before the totals are computed, since they read the percentage from it. Closing the
 * listing empties it again, which turns both the grid click and "Gravar" into no-ops until the
 * next listing.
 */
#include "finance/TfrmControleBaixaCompra.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/widgets/ColunasGrade.h"
#include "finance/Contas.h"
#include "masterdata/CamposCadastros.h"
#include "finance/TfrmReportListagemBaixaCompra.h"
#include "platform/Relogio.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Zero-based position of PAGO in the column list given to criaGrade: DATA is 0, TOTAL is 5, PAGO
// is 6. Moving or inserting a column there means changing this number too.
constexpr int ColunaPago = 6;

} // namespace

TfrmControleBaixaCompra::TfrmControleBaixaCompra(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("frmControleBaixaCompra"), QStringLiteral("Controle de Baixa de Compras"),
                       {QString(), QStringLiteral("Período :"), QStringLiteral("dttmpckDataInicial"),
                        QStringLiteral("até"), QStringLiteral("dttmpckDataFinal")})
{
    criaFornecedor();
    const auto esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    QTableView* g = criaGrade(QStringLiteral("dbgrdCompras"),
                              {{QStringLiteral("DATA"), QStringLiteral("DATA"), {}, esquerda},
                               {QStringLiteral("NUM_NOTA"), QStringLiteral("N.° Nota"), {}, esquerda},
                               {QStringLiteral("NUM_OS"), QStringLiteral("N.° OS"), {}, direita},
                               {QStringLiteral("FORMA_PAG"), QStringLiteral("Forma de Pagamento"), {}, esquerda},
                               {QStringLiteral("DESCONTO"), QStringLiteral("DESCONTO"), MoedaNaGrade, direita},
                               {QStringLiteral("TOTAL"), QStringLiteral("Val. Total"), MoedaNaGrade, direita},
                               {QStringLiteral("PAGO"), QStringLiteral("Pago ?"), {}, Qt::AlignCenter}},
                              {80, 100, 60, 150, 90, 90});
    connect(g, &QTableView::clicked, this,
            [this](const QModelIndex& i) { ExecutaProtegido([&] { dbgrdComprasCellClick(i); }); });
    criaRodape();
    resize(760, 480);
    // Has to come last: it writes to the total boxes, the "Gravar" button and the grid, which are
    // null until the calls above have created them.
    fechaListagem();
}

void TfrmControleBaixaCompra::criaFornecedor()
{
    GrupoCodigo g = CriaGrupoFornecedor(this, QStringLiteral("cmbedtCodigoFornecedor"),
                                        QStringLiteral("edtNomeFornecedor"), PesquisaFornecedor::Contato);
    fornecedor = g.campo;
    // The commission percentage comes from the LUCRO field of the supplier record, each time the
    // box reports one found. It reaches a listing only when DefineListagem copies it.
    connect(fornecedor, &CampoCodigoNome::encontrado, this,
            [this](const QSqlRecord& r) { m_percentual = ValorDoBanco(r.value(QStringLiteral("LUCRO"))); });
    QPushButton* visualizar = CriaBotao(g.grupo, QStringLiteral("btbtnVisualizar"), QStringLiteral("Visualizar"));
    connect(visualizar, &QPushButton::clicked, this, &TConsultaPeriodo::ListarClick);
    g.grade->addWidget(visualizar, 1, 2);
    filtros()->addWidget(g.grupo);
}

void TfrmControleBaixaCompra::criaRodape()
{
    valorTotal = criaTotal(QStringLiteral("crrncedtValorTotal"), QStringLiteral("Valor total :"));
    totalComissao = criaTotal(QStringLiteral("crrncedtTotalComissao"), QStringLiteral("Total de comissão :"));
    totalPagar = criaTotal(QStringLiteral("crrncedtTotalPagar"), QStringLiteral("Total a Pagar :"));
    dataPagamento = CriaCampo<DateEdit>(this, QStringLiteral("dttmpckDataPag"));
    dataPagamento->setBotaoCalendario(true);
    dataPagamento->setDate(Hoje());
    adicionaNoRodape(CriaRotulo(this, QStringLiteral("lbldttmpckDataPag"), QStringLiteral("Data Pagamento")));
    adicionaNoRodape(dataPagamento);
    gravar = criaBotao(QStringLiteral("btbtnGravar"), QStringLiteral("Gravar"), Lugar::Rodape);
    QPushButton* cancelar = criaBotao(QStringLiteral("btbtnCancelar"), QStringLiteral("Cancelar"), Lugar::Rodape);
    fechar = criaBotaoFechar(QStringLiteral("btbtnFechar"));
    connect(gravar, &QPushButton::clicked, this, &TfrmControleBaixaCompra::btbtnGravarClick);
    connect(cancelar, &QPushButton::clicked, this, &TfrmControleBaixaCompra::btbtnCancelarClick);
}

// A false result gives no message here. DefineListagem relies on this check, because its toInt
// would turn text that is not a number into supplier 0.
bool TfrmControleBaixaCompra::ConfereFiltros(const Periodo&)
{
    // No supplier yet, or a code the box has already refused on leaving it.
    return CodigoInteiro(fornecedor->texto()).has_value();
}

// Takes a snapshot of the filters and the percentage along with setting the query. The marked
// purchases and the payment date are left out, as btbtnGravarClick adds them later.
void TfrmControleBaixaCompra::DefineListagem(RecordSet& rs, const Periodo& p)
{
    Baixa b;
    b.periodo = p;
    b.fornecedor = fornecedor->texto().trimmed().toInt();
    b.nomeFornecedor = fornecedor->nome()->text();
    b.percentual = m_percentual;
    m_listada = b;
    // The values are positional: start, end, supplier, in the order the SQL expects them.
    rs.setCommandText(QString::fromLatin1(SqlComprasEmAberto), {p.inicio, p.fim, b.fornecedor});
}

void TfrmControleBaixaCompra::ZeraTotais()
{
    mostraTotais(TotaisBaixa());
}

// Shows the totals of the whole listing, before any click. An empty result returns early, so it
// does not enable the grid or "Gravar".
void TfrmControleBaixaCompra::Totaliza(RecordSet& rs)
{
    mostraTotais(TotalizaBaixa(ValorListado(rs), m_listada->percentual));
    if (rs.isEmpty())
        return;
    rs.first();
    gravar->setEnabled(true);
    grade()->setEnabled(true);
}

void TfrmControleBaixaCompra::mostraTotais(const TotaisBaixa& t)
{
    valorTotal->setValue(t.valor);
    totalComissao->setValue(t.comissao);
    totalPagar->setValue(t.aPagar());
}

void TfrmControleBaixaCompra::dbgrdComprasCellClick(const QModelIndex& celula)
{
    // The m_listada test also protects the dereference below. A click in any other column, such as
    // 5 (TOTAL), changes nothing.
    if (celula.column() != ColunaPago || !m_listada || !clntdtstDados.active())
        return;
    // The grid row is used directly as the record position, so both must keep the same order.
    AlternaMarca(clntdtstDados, celula.row());
    // From the first mark on, the boxes tell what "Gravar" settles.
    mostraTotais(TotalizaBaixa(Marcadas(clntdtstDados).valor, m_listada->percentual));
}

void TfrmControleBaixaCompra::fechaListagem()
{
    clntdtstDados.close();
    m_listada.reset();
    mostraTotais(TotaisBaixa());
    gravar->setEnabled(false);
    grade()->setEnabled(false);
}

void TfrmControleBaixaCompra::btbtnGravarClick()
{
    // Each early return leaves the listing and its marks in place, so the user can correct the
    // date or try again.
    ExecutaProtegido([this] {
        if (!m_listada)
            return;
        // The cash row and the payable take this day: without one they would fall in no period of the cash book.
        if (dataPagamento->emBranco() || !dataPagamento->dataValida()) {
            MostraMensagem(QStringLiteral("Data inválida! Tecle <ENTER>."));
            dataPagamento->setFocus();
            return;
        }
        if (!PerguntaSimNao(QStringLiteral("Confirma a baixa destas compras ?")))
            return;
        // Works on a copy, so m_listada stays as listed when GravaBaixa returns false.
        Baixa b = *m_listada;
        b.compras = Marcadas(clntdtstDados);
        b.pagamento = dataPagamento->date();
        if (!GravaBaixa(Dados->Conexao, b))
            return;
        // The printout takes its period and supplier from the settled copy, not from the boxes,
        // and is offered only when notas has entries.
        if (!b.compras.notas.isEmpty() && PerguntaSimNao(QStringLiteral("Deseja imprimir a relação de compras ?")))
            TfrmReportListagemBaixaCompra(this).ImprimeBaixaCompras(b.periodo.inicio, b.periodo.fim, b.fornecedor,
                                                                    b.nomeFornecedor, QStringLiteral("S"));
        // Runs whether or not the list was printed, so a second click on "Gravar" cannot settle
        // the same marks again.
        fechaListagem();
    });
}

// Drops the listing with its marks, while the supplier, the period and the payment date stay as
// typed.
void TfrmControleBaixaCompra::btbtnCancelarClick()
{
    fechaListagem();
    fechar->setEnabled(true);
}

// Modal: exec returns once the window is closed, and the window is then destroyed, so each opening
// starts with no listing and today's payment date.
void AbreControleBaixaCompra(QWidget* pai)
{
    TfrmControleBaixaCompra janela(pai);
    janela.exec();
}
