/*
 * Lists the bills to pay and to receive with their totals, and lets the user add, change, delete
 * or settle one. The first show loads the list through AtualizaContas, which keeps the current
 * bill's CONTROLE in m_voltaPara before ListarClick, so that Totaliza can go back to it. Moving in
 * the grid moves the record position of clntdtstDados, and the commands take their key from that
 * record. Adding, editing and deleting share abreConta; settling goes through baixaContaAtual,
 * whose result decides between a new reading and closing the window.
 */
#include "finance/TConsContPagRec.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "core/Permissao.h"
#include "platform/widgets/ColunasGrade.h"
#include "finance/Contas.h"
#include "finance/TVencimento.h"
#include "finance/TfrmContas.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

TConsContPagRec::TConsContPagRec(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("ConsContPagRec"),
                       QStringLiteral("CONSULTA:Controle de Contas a Pagar e Receber"), FormaPeriodo{})
{
    const auto esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // Nine columns but eight widths: the widths go by position and end at NOMEFORNECEDOR, so
    // NOMECLIENTE is given none. A column put in the middle needs its width at the same place.
    QTableView* grade =
        criaGrade(QStringLiteral("DBGrid1"),
                  {{QStringLiteral("DATA"), QStringLiteral("Data"), {}, esquerda},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), {}, esquerda},
                   {QStringLiteral("DEBITO"), QStringLiteral("Pagar"), MoedaNaGrade, direita},
                   {QStringLiteral("CREDITO"), QStringLiteral("Receber"), MoedaNaGrade, direita},
                   {QStringLiteral("DESCRICAO_1"), QStringLiteral("Forma de Pagamento"), {}, esquerda},
                   {QStringLiteral("NUMSAIDA"), QStringLiteral("Num. O.S."), {}, direita},
                   {QStringLiteral("NUMENTRADA"), QStringLiteral("Nota Fiscal"), {}, esquerda},
                   {QStringLiteral("NOMEFORNECEDOR"), QStringLiteral("Nome do Fornecedor"), {}, esquerda},
                   {QStringLiteral("NOMECLIENTE"), QStringLiteral("Nome do Cliente"), {}, esquerda}},
                  {80, 240, 85, 85, 140, 75, 90, 180}, QStringLiteral("Relação de Contas"));
    grade->setWordWrap(false);
    // The bill a command works on is the one the user stands on.
    connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        // The grid row is used directly as the record number, which holds only while the grid
        // shows the records in the order of clntdtstDados. An invalid index, as when nothing is
        // current, leaves the record where it was.
        if (atual.isValid())
            clntdtstDados.setRecNo(atual.row());
    });
    connect(grade, &QTableView::doubleClicked, this, &TConsContPagRec::BitBtn2Click);
    credito = criaTotal(QStringLiteral("credito"), QStringLiteral("Crédito"));
    debito = criaTotal(QStringLiteral("debito"), QStringLiteral("Débito"));
    BitBtn1 = criaBotao(QStringLiteral("BitBtn1"), QStringLiteral("Incluir"), Lugar::Rodape);
    BitBtn2 = criaBotao(QStringLiteral("BitBtn2"), QStringLiteral("Editar"), Lugar::Rodape);
    BitBtn3 = criaBotao(QStringLiteral("BitBtn3"), QStringLiteral("Baixar Conta"), Lugar::Rodape);
    btbtnExcluir = criaBotao(QStringLiteral("btbtnExcluir"), QStringLiteral("Excluir"), Lugar::Rodape);
    criaBotaoFechar(QStringLiteral("BitBtn4"));
    connect(BitBtn1, &QPushButton::clicked, this, &TConsContPagRec::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TConsContPagRec::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TConsContPagRec::BitBtn3Click);
    connect(btbtnExcluir, &QPushButton::clicked, this, &TConsContPagRec::btbtnExcluirClick);
    resize(1180, 540);
}

void TConsContPagRec::showEvent(QShowEvent* evento)
{
    TConsultaPeriodo::showEvent(evento);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not reload. m_mostrada limits the load to the first show, so hiding and
    // showing the window again keeps the list as it was.
    if (!m_mostrada && !evento->spontaneous()) {
        m_mostrada = true;
        FormShow();
    }
}

void TConsContPagRec::FormShow()
{
    AtualizaContas();
}

void TConsContPagRec::AtualizaContas()
{
    // Cleared first, so that an empty or closed list leaves no key from an earlier reading. With
    // bill 57 current, 57 is kept here, the list is read again, and Totaliza looks for 57 in the
    // new rows.
    m_voltaPara.reset();
    if (clntdtstDados.active() && !clntdtstDados.isEmpty())
        m_voltaPara = clntdtstDados.asInt(QStringLiteral("CONTROLE"));
    ListarClick();
}

// The period is ignored: the command has no date filter set here, in keeping with the empty
// FormaPeriodo given to the base class.
void TConsContPagRec::DefineListagem(RecordSet& rs, const Periodo&)
{
    rs.setCommandText(QString::fromLatin1(SqlListaContas));
}

void TConsContPagRec::ZeraTotais()
{
    m_totais = TotaisCaixa();
    mostraTotais();
}

void TConsContPagRec::Totaliza(RecordSet& rs)
{
    m_totais = SomaCaixa(rs);
    mostraTotais();
    // The first row is the fallback position; the search that follows moves away from it only when
    // there is a key to return to.
    rs.first();
    if (m_voltaPara)
        rs.locateExact(QStringLiteral("CONTROLE"), *m_voltaPara);
}

void TConsContPagRec::mostraTotais()
{
    credito->setValue(m_totais.credito);
    debito->setValue(m_totais.debito);
}

// For a new bill chave stays empty. With daLinha it is the CONTROLE of the current record, and an
// empty list returns before the window is made, without a new reading.
void TConsContPagRec::abreConta(const QString& modo, bool daLinha)
{
    QString chave;
    if (daLinha) {
        if (!clntdtstDados.active() || clntdtstDados.isEmpty())
            return;
        chave = clntdtstDados.asString(QStringLiteral("CONTROLE"));
    }
    {
        // The inner block destroys the bill window before the list is read again. The reading
        // happens even when IniciaConta gives false or the user cancels, so the list also picks up
        // what others have changed.
        TfrmContas frmContas(this);
        if (frmContas.IniciaConta(modo, chave))
            frmContas.exec();
    }
    AtualizaContas();
}

void TConsContPagRec::BitBtn1Click()
{
    ExecutaProtegido([this] { abreConta(QStringLiteral("Incluir"), false); });
}

void TConsContPagRec::BitBtn2Click()
{
    ExecutaProtegido([this] { abreConta(QStringLiteral("Alterar"), true); });
}

void TConsContPagRec::btbtnExcluirClick()
{
    ExecutaProtegido([this] { abreConta(QStringLiteral("Excluir"), true); });
}

void TConsContPagRec::BitBtn3Click()
{
    if (!clntdtstDados.active() || clntdtstDados.isEmpty())
        return;
    if (!PerguntaSimNao(QStringLiteral("Confirma a baixa desta conta?")))
        return;
    // Starts as true so that an exception caught by ExecutaProtegido, which leaves the assignment
    // undone, keeps the window open.
    bool fica = true;
    ExecutaProtegido([&] { fica = baixaContaAtual(); });
    if (!fica) {
        close();
        return;
    }
    AtualizaContas();
}

// Gives true for every outcome that leaves the list open, including a cancelled date or a bill
// that must be settled elsewhere; BitBtn3Click then reads the list again.
bool TConsContPagRec::baixaContaAtual()
{
    // A stock entry's instalment is settled with its purchase, where the invoice is paid off.
    if (!clntdtstDados.asString(QStringLiteral("NUMENTRADA")).trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Esta conta só poderá ser baixada no controle de baixa de compras."));
        return true;
    }
    const int controle = clntdtstDados.asInt(QStringLiteral("CONTROLE"));
    const std::optional<QDate> pagoEm = TVencimento::Pergunta(this);
    if (!pagoEm)
        return true;
    switch (BaixaConta(Dados->Conexao, controle, *pagoEm)) {
    case ResultadoBaixa::Baixada:
        return true;
    case ResultadoBaixa::Excluida:
        MensagemCorvane(QStringLiteral("Registro foi excluído por outro usuário"), TipoMensagem::Erro);
        return true;
    case ResultadoBaixa::Recusada:
        break;
    }
    // Reached only from Recusada, the one case that breaks out of the switch. FechaAposErro true
    // gives false here, and the caller closes the window.
    return !Dados->FechaAposErro;
}

void AbreControleContas(QWidget* pai)
{
    AbreParaAdministrador<TConsContPagRec>(pai);
}
