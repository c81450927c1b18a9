/*
 * Edits the entries of one bank account in a list held by m_lancamentos and stores them on
 * request. The user picks an account, shows a day's entries, then types new ones or double-clicks
 * a row to bring it back into the boxes; salvarClick checks the boxes and passes the entry to the
 * list, and btbtnGravarClick has the list stored. The grid shows that same list, so its row
 * numbers serve directly to edit and delete. Most slots run inside ExecutaProtegido, and the Enter
 * and Delete keys with a special meaning come in through eventFilter.
 */
#include "finance/TLancContaCorrente.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/Permissao.h"
#include "finance/CamposContas.h"
#include "platform/widgets/ColunasGrade.h"
#include "finance/Contas.h"
#include "finance/Lancamentos.h"
#include "finance/TExtrato.h"
#include "platform/Relogio.h"
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/GridKeyFilter.h"
#include "platform/widgets/UpperEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Dados must already exist when the dialog is built, because the list takes its connection here,
// before any control is created.
TLancContaCorrente::TLancContaCorrente(QWidget* parent) : QDialog(parent), m_lancamentos(Dados->Conexao)
{
    setObjectName(QStringLiteral("LancContaCorrente"));
    setWindowTitle(QStringLiteral("Lançamento em Conta Corrente"));
    criaControles();
}

// Qt's default tab order is the order in which the widgets are created, so moving a creation line
// also changes where Enter and Tab lead. criaGrade needs no layout, but it must run before DBGrid1
// is added, connected and given its filter.
void TLancContaCorrente::criaControles()
{
    auto* raiz = new QVBoxLayout(this);
    conta = CriaInformacao(this, QStringLiteral("conta"));
    // The account and bank name are out of the focus chain: the user fills them through localiza,
    // not by typing.
    conta->setFocusPolicy(Qt::NoFocus);
    conta->setMaximumWidth(80);
    nomebanco = CriaInformacao(this, QStringLiteral("nomebanco"));
    nomebanco->setFocusPolicy(Qt::NoFocus);
    localiza = CriaBotao(this, QStringLiteral("localiza"), QStringLiteral("Localizar Banco"));
    data = CriaCampo<DateEdit>(this, QStringLiteral("data"));
    data->setBotaoCalendario(true);
    btbtnExibir = CriaBotao(this, QStringLiteral("btbtnExibir"), QStringLiteral("Exibir"));

    auto* contaLinha = new QGridLayout;
    GradeFormulario banco(this, contaLinha);
    banco.campo(QStringLiteral("N.° Conta"), conta, 0, 0);
    banco.campo(QStringLiteral("Nome do Banco"), nomebanco, 0, 1);
    contaLinha->addWidget(localiza, 1, 2);
    banco.campo(QStringLiteral("Data do Lançamento :"), data, 0, 3);
    contaLinha->addWidget(btbtnExibir, 1, 4);
    contaLinha->setColumnStretch(1, 1);
    raiz->addLayout(contaLinha);

    descricao = CampoMaiusculo(this, QStringLiteral("descricao"), 40);
    valor = CriaCampo<CurrencyEdit>(this, QStringLiteral("valor"));
    creddebi = CampoMaiusculo(this, QStringLiteral("creddebi"), 1);
    creddebi->setMaximumWidth(40);
    Caixa = CriaCampo<QCheckBox>(this, QStringLiteral("Caixa"));
    Caixa->setText(QStringLiteral("Caixa ?"));
    salvar = CriaBotao(this, QStringLiteral("salvar"), QStringLiteral("Salvar"));
    btbtnCancela = CriaBotao(this, QStringLiteral("btbtnCancela"), QStringLiteral("Cancelar"));

    auto* entrada = new QGridLayout;
    GradeFormulario campos(this, entrada);
    campos.campo(QStringLiteral("Descrição"), descricao, 0, 0);
    campos.campo(QStringLiteral("Valor"), valor, 0, 1);
    campos.campo(QStringLiteral("C/D"), creddebi, 0, 2);
    entrada->addWidget(Caixa, 1, 3);
    entrada->addWidget(salvar, 1, 4);
    entrada->addWidget(btbtnCancela, 1, 5);
    entrada->setColumnStretch(0, 1);
    raiz->addLayout(entrada);

    criaGrade();
    raiz->addWidget(DBGrid1, 1);
    auto* dicas = new QHBoxLayout;
    dicas->addWidget(CriaRotulo(this, QStringLiteral("lblAlterar"), QStringLiteral("duplo clique para alterar")));
    dicas->addStretch(1);
    dicas->addWidget(
        CriaRotulo(this, QStringLiteral("lblExcluir"), QStringLiteral("Selecione e pressione DELETE para excluir.")));
    raiz->addLayout(dicas);

    btbtnGravar = CriaBotao(this, QStringLiteral("btbtnGravar"), QStringLiteral("Gravar Lançamentos"));
    btbtnExtrato = CriaBotao(this, QStringLiteral("btbtnExtrato"), QStringLiteral("Extrato de Conta"));
    btbtnFecha = CriaBotao(this, QStringLiteral("btbtnFecha"), QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    for (QPushButton* b : {btbtnGravar, btbtnExtrato, btbtnFecha})
        rodape->addWidget(b);
    raiz->addLayout(rodape);

    connect(localiza, &QPushButton::clicked, this, &TLancContaCorrente::localizaClick);
    connect(btbtnExibir, &QPushButton::clicked, this, &TLancContaCorrente::btbtnExibirClick);
    connect(salvar, &QPushButton::clicked, this, &TLancContaCorrente::salvarClick);
    connect(btbtnCancela, &QPushButton::clicked, this, &TLancContaCorrente::btbtnCancelaClick);
    connect(btbtnGravar, &QPushButton::clicked, this, &TLancContaCorrente::btbtnGravarClick);
    connect(btbtnExtrato, &QPushButton::clicked, this, &TLancContaCorrente::btbtnExtratoClick);
    connect(btbtnFecha, &QPushButton::clicked, this, &TLancContaCorrente::btbtnFechaClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TLancContaCorrente::DBGrid1DblClick);

    // Qt calls the filter installed last first. This call therefore has to stay above the two
    // below: placed after them, a filter it puts on the same widgets would see Enter before
    // creddebiKeyDown does.
    EnterMoveFocus::instala(this);
    // Their own filters run first: the type is checked on Enter, the grid deletes on Delete.
    creddebi->installEventFilter(this);
    // criaGrade has already installed GridKeyFilter, so this filter gets the grid's keys ahead of
    // that one.
    DBGrid1->installEventFilter(this);
    resize(760, 460);
}

void TLancContaCorrente::criaGrade()
{
    DBGrid1 = CriaCampo<QTableView>(this, QStringLiteral("DBGrid1"));
    // The model gets the address of the list itself and no sorting proxy stands between it and the
    // view, so row n of the grid is row n of lista(). DBGrid1DblClick and DBGrid1KeyDown depend on
    // this.
    auto* modelo = new RecordSetModel(&m_lancamentos.lista(), DBGrid1);
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    modelo->setColunas({ColunaTexto(QStringLiteral("DATA"), QStringLiteral("Data")),
                        ColunaTexto(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")),
                        ColunaMoeda(QStringLiteral("VALOR"), QStringLiteral("Valor")),
                        ColunaTexto(QStringLiteral("TIPOLANCAMENTO"), QStringLiteral("C/D"), centro),
                        ColunaTexto(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), centro)});
    DBGrid1->setModel(modelo);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // The count and the widths go with the five columns set above, in the same order; a new column
    // needs both changed. The last width, 50, gives way to the stretch set below.
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, QVector<int>{85, 330, 100, 45, 50}[i]);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    GridKeyFilter::instala(DBGrid1);
}

// Empty when the box holds nothing that reads as a number, as before an account has been picked.
// btbtnExibirClick passes the empty value on as it is, while salvarClick refuses it.
std::optional<int> TLancContaCorrente::codigoConta() const
{
    return CodigoInteiro(conta->text());
}

void TLancContaCorrente::localizaClick()
{
    ExecutaProtegido([&] {
        // When no account is chosen, the date and the focus stay as they were. A choice puts the
        // date back to today, even over another day already typed, and the list is not reloaded
        // until Exibir is pressed.
        if (!EscolheContaBancaria(this, conta, nomebanco))
            return;
        data->setDate(Hoje());
        data->setFocus();
    });
}

void TLancContaCorrente::btbtnExibirClick()
{
    ExecutaProtegido([&] { m_lancamentos.exibe(codigoConta(), data->date()); });
}

// The checks run in a fixed order: description, amount, account, date. The first that fails shows
// its message, moves the focus to where it can be put right and returns before the list is
// touched.
void TLancContaCorrente::salvarClick()
{
    ExecutaProtegido([&] {
        if (descricao->text().trimmed().isEmpty()) {
            MostraMensagem(QStringLiteral("É obrigatório a descrição do lançamento."));
            descricao->setFocus();
            return;
        }
        // Currency() is zero, so both 0,00 and negative amounts are refused. The direction is
        // carried by the type alone: a debit of 50,00 is typed as 50,00 with "D".
        if (valor->value() <= Currency()) {
            MostraMensagem(QStringLiteral("É obrigatório informar o valor do lançamento."));
            valor->setFocus();
            return;
        }
        const std::optional<int> c = codigoConta();
        if (!c) {
            MostraMensagem(QStringLiteral("Não foi informado o banco."));
            localiza->setFocus();
            return;
        }
        // An entry without a day would be stored where no day's list or statement ever finds it.
        if (data->emBranco() || !data->dataValida()) {
            MostraMensagem(QStringLiteral("Data inválida! Tecle <ENTER>."));
            data->setFocus();
            return;
        }
        LancamentoBancario l;
        l.data = data->date();
        l.descricao = descricao->text();
        l.valor = valor->value();
        l.tipo = creddebi->text();
        l.caixa = Caixa->isChecked();
        // The code can be dereferenced because the empty case has returned above.
        m_lancamentos.salva(*c, l);
        // Reached only when salva has not thrown, so after a failure the boxes still hold what was
        // typed.
        btbtnCancelaClick();
    });
}

// Serves both the Cancelar button and the end of a successful save. The account and the date are
// kept, so several entries for the same day can be typed one after the other; the focus returns to
// the description for the next.
void TLancContaCorrente::btbtnCancelaClick()
{
    descricao->clear();
    valor->setValue(Currency());
    creddebi->clear();
    Caixa->setChecked(false);
    // Ends the edit that edita began on a double click, so that the next entry saved is not tied
    // to that row.
    m_lancamentos.cancelaEdicao();
    descricao->setFocus();
}

void TLancContaCorrente::DBGrid1DblClick()
{
    ExecutaProtegido([&] {
        const QModelIndex atual = DBGrid1->currentIndex();
        // The slot is public and can be called without a click, in which case there may be no
        // current row.
        if (!atual.isValid())
            return;
        const LancamentoBancario l = m_lancamentos.edita(atual.row());
        descricao->setText(l.descricao);
        valor->setValue(l.valor);
        creddebi->setText(l.tipo);
        Caixa->setChecked(l.caixa);
        descricao->setFocus();
    });
}

// The focus moves on first and is called back if the type is wrong: "C" goes on to the next
// control, while "X" or an empty box brings the message and returns to creddebi. With the order
// reversed, focusNextChild would leave the box again after the refusal.
void TLancContaCorrente::creddebiKeyDown()
{
    focusNextChild();
    const QString tipo = creddebi->text();
    if (tipo != QLatin1String("C") && tipo != QLatin1String("D")) {
        MostraMensagem(QStringLiteral("Informe \"C\" para Crédito e \"D\" para Débito."));
        creddebi->setFocus();
    }
}

void TLancContaCorrente::DBGrid1KeyDown()
{
    ExecutaProtegido([&] {
        const QModelIndex atual = DBGrid1->currentIndex();
        // Tested before the question, so the user is not asked to confirm deleting nothing.
        if (m_lancamentos.lista().isEmpty() || !atual.isValid())
            return;
        if (!PerguntaSimNao(QStringLiteral("Tem certeza que deseja EXCLUIR o item selecionado?")))
            return;
        m_lancamentos.exclui(atual.row());
    });
}

bool TLancContaCorrente::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Enter and Delete on the numeric keypad arrive with KeypadModifier set. Masking it out lets
    // them count as plain keys, while Shift+Delete or Ctrl+Enter still fail the tests below and go
    // on to the base class.
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    if (objeto == creddebi && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
        modificadores == Qt::NoModifier) {
        creddebiKeyDown();
        // Returning true ends the event here; otherwise Enter would also reach the other handlers
        // and could move the focus a second time.
        return true;
    }
    if (objeto == DBGrid1 && tecla->key() == Qt::Key_Delete && modificadores == Qt::NoModifier) {
        DBGrid1KeyDown();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TLancContaCorrente::btbtnGravarClick()
{
    ExecutaProtegido([&] {
        if (!PerguntaSimNao(QStringLiteral("Confirma a gravação dos lançamentos realizados?")))
            return;
        // This refusal is caught inside the lambda because the user has already been told; any
        // other exception goes on to ExecutaProtegido. The dialog closes only if FechaAposErro is
        // set, and after a successful store it stays open.
        try {
            m_lancamentos.grava();
        } catch (const GravacaoRecusada&) {
            // The data module has told the user why; nothing was stored.
            if (Dados->FechaAposErro)
                close();
        }
    });
}

void TLancContaCorrente::btbtnExtratoClick()
{
    ExecutaProtegido([&] {
        // The statement lives on the stack and exec() blocks until it is closed, so its boxes must
        // be filled before that call.
        TExtrato extrato(this);
        extrato.conta->setText(conta->text());
        extrato.nome->setText(nomebanco->text());
        extrato.exec();
    });
}

void TLancContaCorrente::btbtnFechaClick()
{
    close();
}

void AbreLancamentosBancarios(QWidget* pai)
{
    AbreParaAdministrador<TLancContaCorrente>(pai);
}
