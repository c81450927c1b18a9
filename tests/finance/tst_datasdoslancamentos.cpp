/*
 * Drives nine finance and stock windows up to the click that would store a dated row, and checks
 * that a blank or impossible date leaves the tables as they were. cenarios() maps a window's name
 * to a function that seeds a fresh database, fills the window in and returns it as an Aberta. The
 * test hands that function a callback which takes a snapshot of the tables and the message count
 * just before the click, then compares messages, snapshot and focus afterwards. A second test
 * calls GravaCaixa and GravaConta directly inside a transaction and expects LancamentoSemData and
 * empty tables.
 */
#include "finance/Lancamentos.h"
#include "finance/TConsContPagRec.h"
#include "finance/TContDespesas.h"
#include "finance/TControleComissao.h"
#include "finance/TLancContaCorrente.h"
#include "finance/TfrmContas.h"
#include "finance/TfrmControleBaixaCompra.h"
#include "finance/TfrmMovimentacaoFinanceira.h"
#include "platform/data/Conexao.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "stock/TContEntradaEstoque.h"
#include "stock/TfrmControleCompra.h"
#include "support/CadastroTeste.h"
#include "support/DialogosTeste.h"
#include "support/DinheiroTeste.h"
#include "support/JanelasCoreTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using CadastroTeste::digitaESai;
using JanelasCoreTeste::filho;

namespace {

// Compared both with the windows' messages and with what() of LancamentoSemData, so the two
// wordings have to stay identical, accent and <ENTER> included.
const QString DataInvalida = QStringLiteral("Data inválida! Tecle <ENTER>.");

// A window taken from its master data to the click that would store a money row with the date typed; antes() runs
// right before that click.
struct Aberta
{
    // Owns the window; data below points at a child of it and is good only while janela lives.
    std::unique_ptr<QWidget> janela;
    // Stays null in baixaDeConta, whose date is typed into a prompt that is gone by the time the
    // function returns; its rows therefore do not ask for focus.
    DateEdit* data = nullptr; // the box the date was typed into
};
using Antes = std::function<void()>;
using Cenario = std::function<Aberta(TestDatabase&, MensagensTeste&, DialogosTeste&, const QString&, const Antes&)>;

// Blank goes in as a null QDate. Anything else goes in as text, because a day such as 31/02/2025
// cannot be carried by a QDate: it would arrive as an invalid date, no different from the blank
// case.
void digitaData(DateEdit* d, const QString& data)
{
    if (data.isEmpty())
        d->setDate(QDate());
    else
        d->setText(data);
}

// The scenarios insert their rows before calling this, so whatever a window loads while it is
// built or shown finds them there. The window has to be shown for the later focus check to mean
// anything.
template <typename J> Aberta abre()
{
    Aberta a;
    a.janela = std::make_unique<J>();
    CadastroTeste::mostra(*a.janela);
    return a;
}

template <typename T> T* campo(Aberta& a, const char* nome)
{
    return filho<T>(*a.janela, nome);
}

void clica(Aberta& a, const char* botao)
{
    campo<QPushButton>(a, botao)->click();
}

// The date typed into its box and, right after antes(), the click that would store it.
Aberta comData(Aberta a, const char* caixa, const QString& data, const Antes& antes, const char* botao)
{
    // Aberta comes in by value because it holds a unique_ptr: the caller moves the window in and
    // gets it back in the result. The box is remembered here for the focus check.
    a.data = campo<DateEdit>(a, caixa);
    digitaData(a.data, data);
    // Messages or writes provoked by typing the date fall before this call, so the test judges
    // just what the click does.
    antes();
    clica(a, botao);
    return a;
}

Aberta entradaDeEstoque(TestDatabase& t, MensagensTeste&, DialogosTeste&, const QString& data, const Antes& antes)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS LIMA')");
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (1, 'FILTRO DE OLEO')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'DINHEIRO', 0)");
    Aberta a = abre<TContEntradaEstoque>();
    clica(a, "btbtnNovo");
    digitaESai(campo<QLineEdit>(a, "numnota"), "9");
    digitaESai(campo<CodeEdit>(a, "cmbedtCodigoFornecedor"), "7");
    digitaESai(campo<CodeEdit>(a, "edtCodigoProduto"), "1");
    digitaESai(campo<CurrencyEdit>(a, "quantidade"), "1");
    digitaESai(campo<CurrencyEdit>(a, "custo"), "10");
    // The item, 1 unit at 10, is included before the save click, so an entry without items is not
    // what gets refused. That matters here because this window answers with a general message that
    // does not mention the date.
    clica(a, "Incluir");
    return comData(std::move(a), "data", data, antes, "btbtnSalvar");
}

Aberta compraDePecas(TestDatabase& t, MensagensTeste&, DialogosTeste&, const QString& data, const Antes& antes)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (4, 'AUTOPECAS LIMA')");
    t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (10, 'JUNTA DO CABECOTE')");
    Aberta a = abre<TfrmControleCompra>();
    clica(a, "btbtnNovo");
    digitaESai(campo<QLineEdit>(a, "cmbedtNota"), "NF 9");
    // On a list that is not editable, setCurrentText picks an entry already loaded and otherwise
    // changes nothing, which is one reason the supplier is inserted before the window is opened.
    campo<QComboBox>(a, "cmbbxFornecedor")->setCurrentText("AUTOPECAS LIMA");
    digitaESai(campo<QLineEdit>(a, "cmbedtNumeroOS"), "321");
    digitaESai(campo<CodeEdit>(a, "cmbedtCodigo"), "10");
    digitaESai(campo<CurrencyEdit>(a, "crrncedtQuantidade"), "1");
    digitaESai(campo<CurrencyEdit>(a, "crrncedtValor"), "5");
    clica(a, "btbtnIncluir");
    return comData(std::move(a), "mskedtData", data, antes, "btbtnSalvar");
}

Aberta baixaDeCompras(TestDatabase& t, MensagensTeste& msgs, DialogosTeste&, const QString& data,
                      const Antes& antes)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (1, 'ACME PECAS', 10)");
    t.exec("INSERT INTO COMPRA (NUM_NOTA, DATA, COD_FORNECEDOR, NUM_OS, TOTAL, PAGO) "
           "VALUES ('A1', '2025-03-03', 1, 0, 100, 'N')");
    Aberta a = abre<TfrmControleBaixaCompra>();
    // abre() built exactly this type, so the downcast from QWidget holds.
    auto* w = static_cast<TfrmControleBaixaCompra*>(a.janela.get());
    // The period has to cover 2025-03-03, the day of the seeded purchase, or the grid would have
    // no row to click below.
    w->dataInicial()->setDate(QDate(2025, 3, 1));
    w->dataFinal()->setDate(QDate(2025, 3, 31));
    digitaESai(campo<CodeEdit>(a, "cmbedtCodigoFornecedor"), "1");
    clica(a, "btbtnVisualizar");
    QTableView* g = campo<QTableView>(a, "dbgrdCompras");
    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the table itself. It hits the middle of column 6 in the first row, which exists because the
    // list was filled by the click on btbtnVisualizar.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 6)).center());
    // A yes is ready in case the window asks for confirmation. The expected messages contain just
    // the invalid date, so the refusal has to come before any such question; if it did not, the
    // extra message would fail the comparison.
    msgs.responde(btSim);
    return comData(std::move(a), "dttmpckDataPag", data, antes, "btbtnGravar");
}

Aberta contaAPagarOuReceber(TestDatabase& t, MensagensTeste&, DialogosTeste&, const QString& data,
                            const Antes& antes)
{
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (1, 'ANA')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'BOLETO')");
    Aberta a;
    // abre() does not fit here, because IniciaConta has to put the window into its "Incluir" state
    // before it is shown. The raw pointer is kept for the typed members, while a.janela takes
    // ownership at once.
    auto* w = new TfrmContas;
    a.janela.reset(w);
    w->IniciaConta(QStringLiteral("Incluir"), QString());
    CadastroTeste::mostra(*w);
    w->descricao->setText("LUZ");
    digitaESai(w->cmbedtCodigoCliente, "1");
    w->pagamento->setEditText("BOLETO");
    w->valor->setValue(Reais("10"));
    return comData(std::move(a), "Data", data, antes, "btbtnIncluir");
}

// The day paid is asked in a prompt of its own, in which a blank box cancels.
Aberta baixaDeConta(TestDatabase& t, MensagensTeste& msgs, DialogosTeste& dialogos, const QString& data,
                    const Antes& antes)
{
    t.exec("INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, DEBITO, TIPO, CLIENTE) "
           "VALUES ('PARCELA', '2026-03-05', 100, 0, '0', 1)");
    Aberta a = abre<TConsContPagRec>();
    // Both answers are queued before the click, since the confirmation and the date prompt open
    // while click() is still running and the test gets no turn in between.
    msgs.responde(btSim);
    dialogos.responde(DialogosTeste::preencheEClica(QStringLiteral("data"), data, QStringLiteral("BitBtn1")));
    // comData() cannot be used: the date box does not exist until the click opens the prompt. So
    // antes() is called by hand, as late as possible before that click.
    antes();
    static_cast<TConsContPagRec*>(a.janela.get())->BitBtn3->click();
    return a;
}

Aberta lancamentoBancario(TestDatabase& t, MensagensTeste& msgs, DialogosTeste&, const QString& data,
                          const Antes& antes)
{
    t.exec("INSERT INTO CONCORRE (CODIGO, NOMEBANCO) VALUES (1, 'BANCO DA PRACA')");
    Aberta a = abre<TLancContaCorrente>();
    campo<QLineEdit>(a, "conta")->setText("1");
    campo<QLineEdit>(a, "nomebanco")->setText("BANCO DA PRACA");
    // A valid day is needed first to display the account. The same box later receives the date
    // under test, so the refusal concerns the new entry and not the display.
    campo<DateEdit>(a, "data")->setDate(QDate(2026, 3, 9));
    clica(a, "btbtnExibir");
    campo<UpperEdit>(a, "descricao")->setText("DEPOSITO");
    campo<CurrencyEdit>(a, "valor")->setValue(Reais("100"));
    campo<UpperEdit>(a, "creddebi")->setText("C");
    campo<QCheckBox>(a, "Caixa")->setChecked(true);
    a = comData(std::move(a), "data", data, antes, "salvar");
    // What was refused is not in the list: storing the day writes nothing.
    msgs.responde(btSim);
    // This click comes after antes(), so its confirmation counts: the expected list is the invalid
    // date from "salvar" followed by the question asked here.
    clica(a, "btbtnGravar");
    return a;
}

Aberta despesa(TestDatabase& t, MensagensTeste&, DialogosTeste&, const QString& data, const Antes& antes)
{
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'DINHEIRO')");
    Aberta a = abre<TContDespesas>();
    campo<UpperEdit>(a, "descricao")->setText("LUZ");
    campo<CurrencyEdit>(a, "valor")->setValue(Reais("80"));
    return comData(std::move(a), "data", data, antes, "salvar");
}

// A blank date shows nothing, as the movement always did.
Aberta movimentacaoFinanceira(TestDatabase&, MensagensTeste&, DialogosTeste&, const QString& data,
                              const Antes& antes)
{
    Aberta a = abre<TfrmMovimentacaoFinanceira>();
    // The end of the period is valid, leaving the first day as the date under test. A blank one
    // passes without a message, while 31/02/2025 brings the invalid date message and the focus
    // back to the box.
    campo<DateEdit>(a, "dtedtDataFinal")->setDate(QDate(2026, 3, 31));
    return comData(std::move(a), "dtedtDataInicial", data, antes, "btbtnExibir");
}

// The payment is dated today; the typed period only chooses what is listed, and nothing is listed.
Aberta fechamentoDeComissao(TestDatabase& t, MensagensTeste& msgs, DialogosTeste&, const QString& data,
                            const Antes& antes)
{
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (1, 'ANA')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (4, 'DINHEIRO', 0)");
    // An unpaid commission dated 2026-03-02, before the period's end of 2026-03-31. It is there to
    // be paid by mistake: if the refused filter listed it after all, the yes below could change
    // its row, and retrato() reads COMISSAO.
    t.exec("INSERT INTO COMISSAO (CHAVE, CODOS, CODMECANICO, DATACOMISSAO, VALORSERVICO, VALCOMISSAO, PAGOU) "
           "VALUES (1, 101, 1, '2026-03-02', 100, 10, 'N')");
    Aberta a = abre<TControleComissao>();
    campo<DateEdit>(a, "datafim")->setDate(QDate(2026, 3, 31));
    a = comData(std::move(a), "dataini", data, antes, "filtrar");
    campo<QComboBox>(a, "pagamento")->setEditText("DINHEIRO");
    msgs.responde(btSim);
    clica(a, "BitBtn4");
    return a;
}

// Built on first use and shared by the test's rows. The keys must match the names in the Linha
// table letter by letter: value() of an unknown key gives an empty std::function, and calling that
// throws std::bad_function_call.
const QHash<QString, Cenario>& cenarios()
{
    static const QHash<QString, Cenario> c{
        {"entrada de estoque", entradaDeEstoque},
        {"compra de peças", compraDePecas},
        {"baixa de compras", baixaDeCompras},
        {"conta a pagar ou receber", contaAPagarOuReceber},
        {"baixa de conta", baixaDeConta},
        {"lançamento bancário", lancamentoBancario},
        {"despesa", despesa},
        {"movimentação financeira", movimentacaoFinanceira},
        {"fechamento de comissão", fechamentoDeComissao},
    };
    return c;
}

// One text per table, such as "CAIXA: row / row", with the full contents and not a count, so a
// changed column in an existing row shows as well as a new row. A table that a window starts to
// write to has to be added to this list, or its changes go unnoticed.
QStringList retrato(TestDatabase& t)
{
    QStringList r;
    for (const char* tabela : {"CAIXA", "CONTAS", "LANCCORR", "COMISSAO", "FINANCE", "NOTAFISC", "ITENNTFI", "COMPRA",
                               "ITENCOMP"})
        r << QString::fromLatin1(tabela) + ": " + t.linhas(QStringLiteral("select * from %1").arg(tabela)).join(" / ");
    return r;
}

} // namespace

// No money row without a day: every window that stores one refuses a blank date and a day that does not exist
// (31/02) and writes nothing, and the money-row writer refuses such a row itself.
class tst_datasdoslancamentos : public QObject
{
    Q_OBJECT

private slots:
    void janelaRecusaDataInvalida_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("foco"); // the date box has the focus afterwards
        const QStringList invalida{DataInvalida};
        const QStringList incompleta{"Informe os dados corretamente! Tecle <ENTER>."};
        const QStringList baixaConta{"Confirma a baixa desta conta?"};
        const QStringList comissao{DataInvalida, "Confirma o pagamento da comissão selecionada?"};
        const QStringList lancamento{DataInvalida, "Confirma a gravação dos lançamentos realizados?"};
        // What one window is expected to do with each kind of bad date. False for a focus field
        // means that the focus is not checked, not that it must be elsewhere.
        struct Linha
        {
            const char* janela;
            QStringList emBranco;
            bool focoEmBranco;
            QStringList inexistente;
            bool focoInexistente;
        };
        // The answers differ by window and sometimes by kind of date: compra de peças gives a
        // general message for a blank date but "Data Inválida" and the focus for 31/02.
        const QVector<Linha> linhas{
            {"entrada de estoque", incompleta, false, incompleta, false},
            {"compra de peças", {"Existem informações incorretas! Verifique."}, false, {"Data Inválida"}, true},
            {"baixa de compras", invalida, true, invalida, true},
            {"conta a pagar ou receber", invalida, true, invalida, true},
            {"baixa de conta", baixaConta, false, baixaConta, false},
            {"lançamento bancário", lancamento, true, lancamento, true},
            {"despesa", invalida, true, invalida, true},
            {"movimentação financeira", {}, false, invalida, true},
            {"fechamento de comissão", comissao, true, comissao, true},
        };
        for (const Linha& l : linhas) {
            // Nine windows with two dates each make eighteen cases, named for example "despesa, em
            // branco" and "despesa, 31/02".
            QTest::addRow("%s, em branco", l.janela)
                << QString::fromUtf8(l.janela) << QString() << l.emBranco << l.focoEmBranco;
            QTest::addRow("%s, 31/02", l.janela)
                << QString::fromUtf8(l.janela) << QString("31/02/2025") << l.inexistente << l.focoInexistente;
        }
    }
    void janelaRecusaDataInvalida()
    {
        QFETCH(QString, janela);
        QFETCH(QString, data);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, foco);
        // Declared before the window, and so destroyed after it: the window never outlives the
        // database or the message and dialog helpers it was used with.
        TestDatabase t;
        MensagensTeste msgs;
        DialogosTeste dialogos;
        QStringList antes;
        int vistas = 0;
        // The callback fills antes and vistas through references while the scenario runs. A
        // scenario that forgot to call it would leave antes empty and fail below, because
        // retrato() returns nine lines even for empty tables.
        Aberta a = cenarios().value(janela)(t, msgs, dialogos, data, [&] {
            antes = retrato(t);
            vistas = msgs.quantas();
        });
        // mid(vistas) drops the messages shown while the window was being filled in; with 2 seen
        // before the click, the comparison starts at the third.
        QCOMPARE(msgs.textos().mid(vistas), mensagens);
        QCOMPARE(retrato(t), antes);
        if (foco)
            QCOMPARE(QApplication::focusWidget(), a.data);
    }

    // The writer itself: a row without a valid day is refused before anything is read or written, and the
    // caller's transaction goes back with what it wrote before.
    void escritorRecusaLancamentoSemData_data()
    {
        QTest::addColumn<bool>("conta");
        QTest::addColumn<QDate>("data");
        QTest::newRow("caixa sem data") << false << QDate();
        // Qt turns the impossible parts into an invalid QDate, so this row shows that the writer
        // refuses a date built that way just like one never set.
        QTest::newRow("caixa em 31/02") << false << QDate(2025, 2, 31);
        QTest::newRow("conta sem data") << true << QDate();
        QTest::newRow("conta em 31/02") << true << QDate(2025, 2, 31);
    }
    void escritorRecusaLancamentoSemData()
    {
        QFETCH(bool, conta);
        QFETCH(QDate, data);
        TestDatabase t;
        try {
            // Lives inside the try block, so when the writer throws, the transaction is destroyed
            // without a commit before the catch body runs.
            Transacao tr(t.conexao());
            LancamentoCaixa primeiro;
            primeiro.descricao = "ANTES";
            primeiro.data = QDate(2025, 3, 1);
            primeiro.credito = Reais("10");
            // A valid row written first gives the rollback something to undo; without it, a count
            // of 0 in CAIXA would prove just that the bad row was refused.
            GravaCaixa(t.conexao(), primeiro);
            if (conta) {
                LancamentoConta l;
                l.descricao = "PARCELA";
                l.data = data;
                l.debito = Reais("50");
                l.tipo = "1";
                GravaConta(t.conexao(), l);
            } else {
                // A copy of the row accepted a moment ago, so the date is the one thing that can
                // cause the refusal.
                LancamentoCaixa l = primeiro;
                l.data = data;
                GravaCaixa(t.conexao(), l);
            }
            tr.commit();
            // Reached if the writer did not throw; QFAIL then ends the test at this point.
            QFAIL("a money row without a day was written");
        } catch (const LancamentoSemData& e) {
            QCOMPARE(QString::fromUtf8(e.what()), DataInvalida);
        }
        // Zero also covers the row "ANTES", which was inserted before the refusal. Both tables are
        // counted whichever writer was tested.
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from CONTAS").toInt(), 0);
    }
};

QTEST_MAIN(tst_datasdoslancamentos)
#include "tst_datasdoslancamentos.moc"
