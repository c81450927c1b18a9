/*
 * Lists one employee's commissions for a period, lets the user choose which to pay, pays them and
 * prints a receipt. A listing passes through ConfereFiltros, which finds the employee's code,
 * DefineListagem, which hands the filters to m_fechamento, and Totaliza, which marks the rows and
 * shows the sums. m_fechamento works on the same clntdtstDados the grid shows and holds the
 * totals; the window only copies them to its fields through mostraTotais. That copy is needed
 * after every change to the marks or a payment attempt. Paying switches the pay button off until
 * the next listing.
 */
#include "finance/TControleComissao.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/Permissao.h"
#include "platform/widgets/ColunasGrade.h"
#include "finance/Lancamentos.h"
#include "finance/TRelcomissao.h"
#include "masterdata/CamposCadastros.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The "Baixar ?" column stands out: bold on light green.
class ColunaBaixar : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call fills the style from the model first; made afterwards, it could overwrite the
    // bold font and the background set here.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->font.setBold(true);
        opcao->backgroundBrush = QColor(204, 255, 204);
    }
};

const QString kRecibo = QStringLiteral("RECEBI OS VALORES  DE COMISSÃO ACIMA DESCRITOS,");

} // namespace

TControleComissao::TControleComissao(QWidget* parent)
    : TConsultaPeriodo(parent, QStringLiteral("ControleComissao"),
                       QStringLiteral("Fechamento de comissão dos funcionários"),
                       {QString(), QStringLiteral("Período :"), QStringLiteral("dataini"), QStringLiteral("até"),
                        QStringLiteral("datafim")}),
      m_fechamento(Dados->Conexao, clntdtstDados)
{
    // This row goes in at the top of the layout the base class has already made, above the period
    // fields.
    criaFuncionario();
    filtrar = criaBotaoListar(QStringLiteral("filtrar"), QStringLiteral("Filtrar"));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    QTableView* grade = criaGrade(QStringLiteral("DBGrid1"),
                                  {ColunaTexto(QStringLiteral("CODOS"), QStringLiteral("O.S."), direita),
                                   ColunaTexto(QStringLiteral("DATACOMISSAO"), QStringLiteral("Data")),
                                   ColunaTexto(QStringLiteral("DESCSERV"), QStringLiteral("Descrição do Serviço")),
                                   ColunaMoeda(QStringLiteral("VALORSERVICO"), QStringLiteral("Valor")),
                                   ColunaMoeda(QStringLiteral("VALCOMISSAO"), QStringLiteral("Comissão")),
                                   ColunaTexto(QStringLiteral("BAIXAR"), QStringLiteral("Baixar ?"), centro)},
                                  {60, 85, 260, 90, 90, 70});
    // Columns count from 0: CODOS is 0 and BAIXAR is 5. A column added before BAIXAR moves it, and
    // this number must follow.
    grade->setItemDelegateForColumn(5, new ColunaBaixar(grade));
    connect(grade, &QTableView::doubleClicked, this, &TControleComissao::DBGrid1DblClick);
    // Called after criaGrade because the row is placed relative to what the layout already holds.
    criaPagamento();
    valor = criaTotal(QStringLiteral("valor"), QStringLiteral("Valor total :"));
    comissao = criaTotal(QStringLiteral("comissao"), QStringLiteral("Total de comissão :"));
    crrncedtPagar = criaTotal(QStringLiteral("crrncedtPagar"), QStringLiteral("Total a pagar :"));
    baixar = criaBotao(QStringLiteral("BitBtn4"), QStringLiteral("Baixar"), Lugar::Rodape);
    imprimir = criaBotao(QStringLiteral("imprimir"), QStringLiteral("Imprimir"), Lugar::Rodape);
    criaBotaoFechar(QStringLiteral("BitBtn1"));
    connect(baixar, &QPushButton::clicked, this, &TControleComissao::BitBtn4Click);
    connect(imprimir, &QPushButton::clicked, this, &TControleComissao::imprimirClick);
    // The clerk goes from the employee through the period to "Filtrar".
    setTabOrder(funcionario, dataInicial());
    setTabOrder(dataInicial(), dataFinal());
    setTabOrder(dataFinal(), filtrar);
    resize(780, 500);
}

void TControleComissao::criaFuncionario()
{
    funcionario = ListaFuncionarios(this, QStringLiteral("funcionario"));
    auto* linha = new QHBoxLayout;
    QLabel* rotulo = CriaRotulo(this, QStringLiteral("lblfuncionario"), QStringLiteral("Funcionário :"));
    rotulo->setBuddy(funcionario);
    linha->addWidget(rotulo);
    // The cast is not checked at run time: it relies on the base class having given the window a
    // QVBoxLayout. criaPagamento relies on the same.
    linha->addWidget(funcionario, 1);
    // Above the period, where the clerk starts.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, linha);
}

void TControleComissao::criaPagamento()
{
    pagamento = ListaFormasPagamento(this, QStringLiteral("pagamento"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(CriaRotulo(this, QStringLiteral("lblDica"),
                                QStringLiteral("Duplo clique para marcar ou desmarcar o campo (Baixar?)")));
    linha->addStretch(1);
    QLabel* rotulo = CriaRotulo(this, QStringLiteral("lblpagamento"), QStringLiteral("Forma de Pagamento :"));
    rotulo->setBuddy(pagamento);
    linha->addWidget(rotulo);
    linha->addWidget(pagamento);
    pagamento->setMinimumWidth(200);
    // Between the grid and the totals.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    // Inserts just above the last item of the layout. With four items, count() - 1 is 3: the new
    // row takes place 3 and the old last item moves to 4.
    raiz->insertLayout(raiz->count() - 1, linha);
}

void TControleComissao::showEvent(QShowEvent* evento)
{
    TConsultaPeriodo::showEvent(evento);
    // There is no first-show flag, so each show made by the program sets the dates back to today
    // and asks for a payment method anew. Restoring a minimised window does not.
    if (!evento->spontaneous())
        FormShow();
}

void TControleComissao::FormShow()
{
    ExecutaProtegido([&] {
        dataInicial()->setDate(Hoje());
        dataFinal()->setDate(Hoje());
        // There is nothing to print before a listing; Totaliza switches the button on.
        imprimir->setEnabled(false);
        PreencheLista(funcionario, Dados->Conexao.textos(QStringLiteral("Select NOME from FUNCIONA order by NOME")));
        pagamento->clear();
        pagamento->addItems(FormasPagamento(Dados->Conexao));
        // Filling the box would select its first entry. Clearing the choice makes the user pick a
        // payment method, as BitBtn4Click pays nothing while the text is empty.
        pagamento->setCurrentIndex(-1);
    });
}

// Besides checking, this sets m_codigo for the listing. The totals are cleared before the search,
// so an unknown name does not leave another employee's sums on screen.
bool TControleComissao::ConfereFiltros(const Periodo&)
{
    if (funcionario->currentText().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Selecione o Funcionário! Tecle <ENTER>."));
        return false;
    }
    ZeraTotais();
    m_codigo = ProcuraFuncionarioPorNome(Dados->Conexao, funcionario->currentText());
    return m_codigo.has_value(); // an unknown name lists nothing, in silence
}

void TControleComissao::DefineListagem(RecordSet&, const Periodo& p)
{
    // m_codigo is dereferenced without a test, so this may run only after ConfereFiltros has given
    // true. The record set parameter goes unused because m_fechamento was given clntdtstDados in
    // the constructor.
    m_fechamento.defineListagem(*m_codigo, funcionario->currentText(), p.inicio, p.fim);
}

void TControleComissao::ZeraTotais()
{
    m_fechamento.zeraTotais();
    mostraTotais();
}

void TControleComissao::Totaliza(RecordSet&)
{
    // The marks come first, since the amount to pay depends on them; mostraTotais then shows the
    // sums that result.
    m_fechamento.marcaListadas();
    mostraTotais();
    imprimir->setEnabled(true);
    // Undoes the disabling made after a payment, so a new listing can be paid.
    baixar->setEnabled(true);
}

void TControleComissao::mostraTotais()
{
    const FechamentoComissao::Totais& t = m_fechamento.totais();
    valor->setValue(t.valor);
    comissao->setValue(t.comissao);
    crrncedtPagar->setValue(t.pagar);
}

void TControleComissao::DBGrid1DblClick()
{
    ExecutaProtegido([&] {
        const QModelIndex atual = grade()->currentIndex();
        // The grid row identifies the commission to switch. When alternaMarca gives false, the
        // fields are left as they are.
        if (atual.isValid() && m_fechamento.alternaMarca(atual.row()))
            mostraTotais();
    });
}

void TControleComissao::BitBtn4Click()
{
    ExecutaProtegido([&] {
        if (!PerguntaSimNao(QStringLiteral("Confirma o pagamento da comissão selecionada?"), TipoMensagem::Erro))
            return;
        if (m_fechamento.totais().comissao <= Currency() || pagamento->currentText().trimmed().isEmpty())
            return;
        // The box holds names, but the payment is stored by code. A name no longer found ends the
        // command with nothing paid.
        const std::optional<FormaPagamento> forma = ProcuraFormaPagamento(Dados->Conexao, pagamento->currentText());
        if (!forma)
            return;
        try {
            // The payment carries today's date, not a date from the period listed. A refusal
            // arrives as GravacaoRecusada, so the lines after the try block run only when the
            // payment went through.
            m_fechamento.baixa(forma->codigo, Hoje());
        } catch (const GravacaoRecusada&) {
            // The data module has told the user why; nothing was paid.
            mostraTotais();
            if (Dados->FechaAposErro)
                close();
            return;
        } catch (...) {
            // Any other error also refreshes the totals, then goes on unchanged to
            // ExecutaProtegido. Without the rethrow the code below would treat the payment as
            // made.
            mostraTotais();
            throw;
        }
        // Paid once: a second payment needs a new listing, which no longer marks what was paid.
        baixar->setEnabled(false);
        mostraTotais();
    });
}

void TControleComissao::imprimirClick()
{
    ExecutaProtegido([&] {
        // Period and employee are read again from the fields, not from m_codigo or the last
        // listing, so the receipt follows what the boxes show now. An invalid period or an unknown
        // name prints nothing.
        const std::optional<Periodo> p = LePeriodo(dataInicial(), dataFinal());
        if (!p)
            return;
        const std::optional<int> codigo = ProcuraFuncionarioPorNome(Dados->Conexao, funcionario->currentText());
        if (!codigo)
            return;
        // The employee's code goes to the report as text, after the period; kRecibo is the
        // acknowledgement wording passed along with it.
        TRelcomissao(this).ImprimeComissao(p->inicio, p->fim, QString::number(*codigo), kRecibo, 2);
    });
}

void AbreControleComissao(QWidget* pai)
{
    AbreParaAdministrador<TControleComissao>(pai);
}
