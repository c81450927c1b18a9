/*
 * Drives windows with money fields to the edge of what an amount can hold and checks what each one
 * does with the result. A data row holds a Monta, a recipe that fills the database, builds a
 * window and returns a Cenario. Both test slots hand that recipe to roda, which takes a text
 * snapshot of the window, performs the step, and compares the messages and a second snapshot with
 * the expected outcome. The helpers in between seed one window type each and stop just before the
 * step under test, so that the step alone can change the snapshot.
 */
#include "core/SessaoUsuario.h"
#include "finance/ControleParcelamento.h"
#include "finance/TContDespesas.h"
#include "finance/TLancContaCorrente.h"
#include "finance/TfrmControleParcelamento.h"
#include "finance/TfrmMovimentacaoFinanceira.h"
#include "orders/TOrdemServico.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "stock/TContEntradaEstoque.h"
#include "stock/TfrmControleCompra.h"
#include "support/CadastroTeste.h"
#include "support/JanelasCoreTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

using CadastroTeste::digitaESai;
using JanelasCoreTeste::filho;

// Amounts typed at the edge of what money holds (99.999.999.999.999,00, and that times ten), in every grid
// whose cells or lines feed a computed amount: an amount that does not fit is refused with its message, and
// the grid, its totals and what would be stored stay as they were.
namespace {

// Compared as the whole list of messages in roda, so the wording must match exactly and a second
// message beside it fails the case too.
const QString ForaDoLimite = QStringLiteral("Valor monetário fora do limite");
// The cases lean on one property of this amount: nine times it, 899.999.999.999.991, still fits,
// and ten times it, 999.999.999.999.990, does not. A different value here would move most cases
// off the edge they test.
const Currency Maximo = Currency::fromInt(99999999999999);
// The same digits as Maximo, without separators, for the fields and cells that are filled as text.
// The two must be changed together.
const char* const MaximoTexto = "99999999999999";

// Recusa wants exactly the limit message and an unchanged state, Aceita wants no message and a
// changed state, and SemEdicao wants neither a message nor a change.
enum class Esperado { Recusa, Aceita, SemEdicao };

// One window with what the user typed before the step under test, the step itself and what must not change
// when it is refused.
struct Cenario
{
    // Owns the window. The two functions below hold plain pointers into it, so they may be called
    // only while this Cenario lives; as later members they are also destroyed before it.
    std::shared_ptr<QWidget> janela;
    std::function<void()> passo;
    // Called twice by roda, before and after the step, so it must read the window and the database
    // afresh each time and change nothing.
    std::function<QStringList()> estado;
};
using Monta = std::function<Cenario(TestDatabase&)>;

// Turns a grid into one string per row, the cells joined by "|", from the text the model gives for
// display. Hidden columns are included because the model is read and not the view, and an empty
// grid gives an empty list.
QStringList celulas(QAbstractItemView* grade)
{
    QStringList r;
    const QAbstractItemModel* m = grade->model();
    for (int l = 0; l < m->rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < m->columnCount(); ++c)
            linha << m->index(l, c).data().toString();
        r << linha.join(QLatin1Char('|'));
    }
    return r;
}

// The same row format as celulas, for what is stored. A NULL becomes an empty text, so it cannot
// be told from an empty string here.
QStringList linhas(TestDatabase& t, const QString& sql)
{
    QStringList r;
    QSqlQuery q = t.conexao().executa(sql);
    while (q.next()) {
        QStringList linha;
        for (int c = 0; c < q.record().count(); ++c)
            linha << q.value(c).toString();
        r << linha.join(QLatin1Char('|'));
    }
    return r;
}

// F2 on the cell, the text typed over what it shows, Enter: as a clerk edits a cell.
void editaCelula(QAbstractItemView* grade, int linha, int coluna, const QString& texto)
{
    // F2 goes to the current cell of the grid, so the focus and the index have to be set before
    // the key is sent.
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(linha, coluna));
    QTest::keyClick(grade, Qt::Key_F2);
    // An opened editor takes the focus from the grid. That is the only sign used to tell an
    // editable cell from a read-only one, and typing without this check would send the digits to
    // the grid itself.
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == grade)
        return; // a read-only grid opens no editor
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Wraps a cell edit as a Cenario. The edit is only stored here and happens when roda calls passo,
// after the first snapshot. The lambda copies the bare grid pointer, and the window moved along
// beside it keeps that pointer valid.
Cenario editaNaGrade(std::shared_ptr<QWidget> janela, QAbstractItemView* grade, int linha, int coluna,
                     const QString& texto, std::function<QStringList()> estado)
{
    return {janela, [=] { editaCelula(grade, linha, coluna, texto); }, estado};
}

// The order editor

std::shared_ptr<TOrdemServico> orcamento(TestDatabase& t)
{
    // The employee, supplier, part and payment form go in before the window is built, and the fill
    // functions below refer to them by the same name or code: JOAO, AUTOPECAS and 30.
    t.exec("INSERT INTO EMPRESA (NOME) VALUES ('OFICINA')");
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, COMISSAO) VALUES (5, 'JOAO', 10)");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (1, 'DINHEIRO', 0, 0)");
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE) VALUES (30, 'FILTRO DE OLEO', 25.5, 4)");
    auto w = std::make_shared<TOrdemServico>();
    CadastroTeste::mostra(*w);
    QTest::mouseClick(w->novo, Qt::LeftButton);
    return w;
}

// Fills the service fields without adding the line, so that the click can be the step under test.
// An ordem above 0 asks for that position in the list; the default 0 names none.
void preencheServico(TOrdemServico& w, Currency valor, Currency quant, int ordem = 0)
{
    w.servico->setText(QStringLiteral("ALINHAMENTO"));
    w.cmbbxFuncionario->setCurrentText(QStringLiteral("JOAO"));
    w.valorservico->setValue(valor);
    w.quantidadeservico->setValue(quant);
    w.crrncedtOrdemServico->setValue(Currency(ordem));
}

// Fills and adds in one go, for lines that must already be in the order before the step.
void servico(TOrdemServico& w, Currency valor, Currency quant)
{
    preencheServico(w, valor, quant);
    QTest::mouseClick(w.incluirservico, Qt::LeftButton);
}

void preencheProduto(TOrdemServico& w, Currency valor, Currency quant)
{
    w.edtCodigoProduto->setText(QStringLiteral("30"));
    w.edtNomeProduto->setText(QStringLiteral("FILTRO DE OLEO"));
    w.valor->setValue(valor);
    w.quant->setValue(quant);
}

void preencheAvulsa(TOrdemServico& w, Currency valor, Currency quant)
{
    w.edtavulso->setText(QStringLiteral("JUNTA"));
    w.cmbbxFornecedor->setCurrentText(QStringLiteral("AUTOPECAS"));
    w.valoravulso->setValue(valor);
    w.quantidadeavulso->setValue(quant);
}

// Captures the bare window pointer; the Cenario that carries this function also owns the window.
std::function<QStringList()> estadoDoOrcamento(TOrdemServico* w)
{
    // The document as well as the boxes: a total taken off and not put back would show only at the save.
    return [w] {
        return celulas(w->dbgrdDados) << w->crrncedtTotal->text() << w->documento().total.toString();
    };
}

// Adds the lines through itens first, then leaves the edit of one cell as the step. Any message
// raised while the lines go in is cleared by roda and does not count.
Cenario celulaDoOrcamento(TestDatabase& t, const std::function<void(TOrdemServico&)>& itens, int linha, int coluna,
                          const QString& texto)
{
    auto w = orcamento(t);
    itens(*w);
    return editaNaGrade(w, w->dbgrdDados, linha, coluna, texto, estadoDoOrcamento(w.get()));
}

// antes adds whole lines, while preenche only fills the fields and returns the button that would
// add them. The click on that button is the step, so the snapshot taken before it already has the
// earlier lines in it.
Cenario inclusaoNoOrcamento(TestDatabase& t, const std::function<void(TOrdemServico&)>& antes,
                            const std::function<QPushButton*(TOrdemServico&)> preenche)
{
    auto w = orcamento(t);
    antes(*w);
    QPushButton* incluir = preenche(*w);
    return {w, [incluir] { QTest::mouseClick(incluir, Qt::LeftButton); }, estadoDoOrcamento(w.get())};
}

// The financial movement of March 2025 over a finalised order whose service and whose cost of parts stand at
// 900 trillion each: the credits and the debits are each near the most money holds.
std::shared_ptr<TfrmMovimentacaoFinanceira> movimento(TestDatabase& t, double valorDasOrdens, int ordens = 1)
{
    // Each order carries one service line with valorDasOrdens both as its total and as its unit
    // cost, quantity 1. With 9e14 and two orders, each of the two sums would reach 1.800 trillion.
    for (int n = 1; n <= ordens; ++n) {
        t.exec("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, FECHADO, FINALIZADO) VALUES (?, '2025-03-10 09:00', "
               "'S', 'S')",
               {n});
        t.exec("INSERT INTO ITENSERV (NUMOS, TIPO, PRODUTO, QUANT, TOTAL, CUSTO_UNITARIO) VALUES (?, 'S', 1, 1, ?, ?)",
               {n, valorDasOrdens, valorDasOrdens});
    }
    auto w = std::make_shared<TfrmMovimentacaoFinanceira>();
    CadastroTeste::mostra(*w);
    // The period has to hold the 10/03/2025 of the orders above, and the finalised box has to be
    // ticked to match their FINALIZADO 'S'. Listing is left to the caller, because in one case the
    // listing is itself the step.
    w->dataInicial()->setDate(QDate(2025, 3, 1));
    w->dataFinal()->setDate(QDate(2025, 3, 31));
    filho<QCheckBox>(*w, "chkbxFinalizada")->setChecked(true);
    return w;
}

// Joins three views of the same figures: the grid, the three totals and the FINANCE rows. A
// refused edit that was undone on screen but had reached the table would still show here. The
// database is held by reference and must outlive the function, as it does in roda.
std::function<QStringList()> estadoDoMovimento(TestDatabase& t, TfrmMovimentacaoFinanceira* w)
{
    return [&t, w] {
        QStringList r = celulas(filho<QTableView>(*w, "dbgrdDados"));
        for (const char* total : {"crrncedtCredito", "crrncedtDebito", "crrncedtSaldo"})
            r << filho<CurrencyEdit>(*w, total)->text();
        return r << linhas(t, "select DESCRICAO, TIPO, VALOR from FINANCE order by DESCRICAO");
    };
}

// Lists one order of 900 trillion and edits a cell of the line with the given description.
Cenario celulaDoMovimento(TestDatabase& t, const QString& descricao, int coluna, const QString& texto)
{
    auto w = movimento(t, 9e14);
    filho<QPushButton>(*w, "btbtnExibir")->click();
    auto* grade = filho<QTableView>(*w, "dbgrdDados");
    // The row is looked up by its text in column 0, so the case does not depend on the order of
    // the listing. The description must match exactly, including the leading space of " TOTAL
    // GERAL DE O.S.".
    int linha = -1;
    for (int l = 0; l < grade->model()->rowCount(); ++l)
        if (grade->model()->index(l, 0).data().toString() == descricao)
            linha = l;
    return editaNaGrade(w, grade, linha, coluna, texto, estadoDoMovimento(t, w.get()));
}

// The instalment plan of an estimate in twelve instalments, nine of them added at the most money holds.
std::shared_ptr<TfrmControleParcelamento> parcelamento(int jaIncluidas)
{
    // The plan takes its data through Inicia and not from the database, which is why the callers
    // ignore their TestDatabase. Twelve instalments leave room for a tenth, so that its refusal
    // can come only from the amount.
    DadosParcelamento d;
    d.Origem = QStringLiteral("ORCAMENTO");
    d.NumParcelas = 12;
    d.CodCliente = 1;
    d.NomeCliente = QStringLiteral("MARIA");
    d.ValorTotal = Maximo;
    d.DataLancamento = QDateTime(QDate(2025, 3, 10), QTime(9, 0));
    d.NumeroDocumento = QStringLiteral("1");
    auto w = std::make_shared<TfrmControleParcelamento>();
    w->Inicia(d);
    CadastroTeste::mostra(*w);
    // The amount is typed again before every click, so each round adds the same value whatever the
    // window left in the field after the last one.
    for (int i = 0; i < jaIncluidas; ++i) {
        filho<QLineEdit>(*w, "crrncedtValorParcela")->setText(QString::fromLatin1(MaximoTexto));
        filho<QPushButton>(*w, "btbtnAdicionar")->click();
    }
    // One further amount is left typed but not added. Its text is part of estadoDasParcelas, so a
    // refusal must also leave the field as it was typed.
    filho<QLineEdit>(*w, "crrncedtValorParcela")->setText(QString::fromLatin1(MaximoTexto));
    return w;
}

std::function<QStringList()> estadoDasParcelas(TfrmControleParcelamento* w)
{
    return [w] {
        return celulas(filho<QTableWidget>(*w, "dbgrdDados"))
               << filho<QLineEdit>(*w, "crrncedtValorParcela")->text() << w->plano().texto();
    };
}

// The bank day of account 1 on 09/03/2026 with an entry typed at the most money holds.
std::shared_ptr<TLancContaCorrente> diaDoBanco(TestDatabase& t)
{
    t.exec("INSERT INTO CONCORRE (CODIGO, NOMEBANCO, SALDOINICIAL, LIMITE) VALUES (1, 'BANCO DA PRACA', 0, 0)");
    auto w = std::make_shared<TLancContaCorrente>();
    CadastroTeste::mostra(*w);
    // Account and day are set and shown before the entry is typed, and nothing is saved yet:
    // saving is the step in one case and part of the preparation in another.
    filho<QLineEdit>(*w, "conta")->setText("1");
    filho<QLineEdit>(*w, "nomebanco")->setText("BANCO DA PRACA");
    filho<DateEdit>(*w, "data")->setDate(QDate(2026, 3, 9));
    filho<QPushButton>(*w, "btbtnExibir")->click();
    filho<UpperEdit>(*w, "descricao")->setText("DEPOSITO");
    filho<CurrencyEdit>(*w, "valor")->setValue(Maximo);
    filho<UpperEdit>(*w, "creddebi")->setText("C");
    return w;
}

// A new stock entry of supplier 7 with the line to add typed (and, when asked, one line already in).
std::shared_ptr<TContEntradaEstoque> entrada(TestDatabase& t, const char* quantidadeAntes = nullptr)
{
    // Supplier 7 and part 1 must exist before their codes are typed below, since digitaESai leaves
    // each field as a user would.
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS LIMA')");
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (1, 'FILTRO DE OLEO')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'DINHEIRO', 0)");
    auto w = std::make_shared<TContEntradaEstoque>();
    CadastroTeste::mostra(*w);
    filho<QPushButton>(*w, "btbtnNovo")->click();
    digitaESai(filho<QLineEdit>(*w, "numnota"), "123");
    digitaESai(filho<CodeEdit>(*w, "cmbedtCodigoFornecedor"), "7");
    // Types one line without adding it. The cost is the same for every line, so the quantity alone
    // decides the line's amount: "9" gives 899.999.999.999.991.
    const auto linha = [&](const char* quantidade) {
        digitaESai(filho<CodeEdit>(*w, "edtCodigoProduto"), "1");
        digitaESai(filho<CurrencyEdit>(*w, "quantidade"), QString::fromLatin1(quantidade));
        digitaESai(filho<CurrencyEdit>(*w, "custo"), QString::fromLatin1(MaximoTexto));
    };
    if (quantidadeAntes) {
        linha(quantidadeAntes);
        filho<QPushButton>(*w, "Incluir")->click();
    }
    // Typed last and not added: quantity and cost both at Maximo, a product of about 10 to the
    // 28th. A caller that needs a smaller line overwrites the quantity.
    linha(MaximoTexto);
    return w;
}

// The number of pending changes in clntdtstItens stands beside the cells and the total, so a
// change to the record set that neither of them shows is noticed as well.
std::function<QStringList()> estadoDaEntrada(TContEntradaEstoque* w)
{
    return [w] {
        return celulas(filho<QTableView>(*w, "DBGrid1"))
               << filho<CurrencyEdit>(*w, "crrncedtTotal")->text() << QString::number(w->clntdtstItens.changeCount());
    };
}

// A new purchase with the item to add typed: a part of the catalogue, or a new one.
std::shared_ptr<TfrmControleCompra> compra(TestDatabase& t, bool pecaNova, bool comItem = true)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (4, 'AUTOPECAS LIMA')");
    t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (10, 'JUNTA DO CABECOTE')");
    // The generator is moved up to the code inserted by hand, so the next code drawn from it is 11
    // and cannot collide with part 10.
    t.exec("SET GENERATOR GEN_PECAAVULSA_ID TO 10");
    auto w = std::make_shared<TfrmControleCompra>();
    CadastroTeste::mostra(*w);
    filho<QPushButton>(*w, "btbtnNovo")->click();
    const auto item = [&](const char* quantidade) {
        // A part of the catalogue is chosen by its code. For a new one the code is left empty and
        // a description is typed instead.
        digitaESai(filho<CodeEdit>(*w, "cmbedtCodigo"), pecaNova ? QString() : QStringLiteral("10"));
        if (pecaNova)
            digitaESai(filho<QLineEdit>(*w, "edtDescricao"), "PARAFUSO");
        digitaESai(filho<CurrencyEdit>(*w, "crrncedtQuantidade"), QString::fromLatin1(quantidade));
        digitaESai(filho<CurrencyEdit>(*w, "crrncedtValor"), QString::fromLatin1(MaximoTexto));
    };
    // With comItem false, an item of quantity 1 is added first, which gives the grid a row 0 to
    // edit. With the default nothing has been added, and the item typed at the end is the first.
    if (!comItem) {
        item("1");
        filho<QPushButton>(*w, "btbtnIncluir")->click();
    }
    item(MaximoTexto);
    return w;
}

// The codes in PECAAVULSA are part of the state because adding a new part can write to the
// catalogue before the item's amount is computed. After a refusal the list must still be just 10.
std::function<QStringList()> estadoDaCompra(TestDatabase& t, TfrmControleCompra* w)
{
    return [&t, w] {
        return celulas(filho<QTableView>(*w, "dbgrdItens"))
               << filho<CurrencyEdit>(*w, "crrncedtTotalNota")->text()
               << QString::number(w->clntdtstItens.changeCount()) << linhas(t, "select CODIGO from PECAAVULSA");
    };
}

// Finds the button by object name now and clicks it only when roda asks for the step.
Cenario clica(std::shared_ptr<QWidget> janela, const char* botao, std::function<QStringList()> estado)
{
    QPushButton* b = filho<QPushButton>(*janela, botao);
    return {janela, [b] { QTest::mouseClick(b, Qt::LeftButton); }, estado};
}

// The order of the locals matters: the database and the message catcher are declared before the
// Cenario, so the window and its functions are destroyed first. A failed QCOMPARE returns from
// this function only, which is why the test slots call it as their last statement.
void roda(const Monta& monta, Esperado esperado)
{
    TestDatabase t;
    Sessao = SessaoUsuario{"ANA", QString(), "N", QString()};
    MensagensTeste msgs;
    const Cenario c = monta(t);
    msgs.limpa(); // the questions the windows asked on their way there
    // Taken after the preparation and before the step. Everything Monta did is therefore part of
    // the starting state.
    const QStringList antes = c.estado();
    c.passo();
    CadastroTeste::assenta();
    switch (esperado) {
    case Esperado::Recusa:
        QCOMPARE(msgs.textos(), QStringList{ForaDoLimite});
        QCOMPARE(c.estado(), antes);
        // A refusal must also leave the window open, so that the user can correct the amount.
        QVERIFY(c.janela->isVisible());
        break;
    case Esperado::Aceita:
        QCOMPARE(msgs.textos(), QStringList());
        // Without this check a step that did nothing at all would pass as accepted.
        QVERIFY(c.estado() != antes);
        break;
    case Esperado::SemEdicao:
        QCOMPARE(msgs.textos(), QStringList());
        QCOMPARE(c.estado(), antes);
        break;
    }
}

} // namespace

// Lets QTest carry the two types in data columns. The macro specialises a Qt template and has to
// stand at global scope, outside the unnamed namespace that holds the types.
Q_DECLARE_METATYPE(Monta)
Q_DECLARE_METATYPE(Esperado)

class tst_valoresforadolimite : public QObject
{
    Q_OBJECT

private slots:
    void celulaEditada_data()
    {
        // The rows store recipes and build nothing: each window is made inside roda, against the
        // fresh database of its own case.
        QTest::addColumn<Monta>("monta");
        QTest::addColumn<Esperado>("esperado");
        const auto umServico = [](TOrdemServico& w) { servico(w, Maximo, Currency(1)); };
        // Column 4 is the quantity. From 1 to 10 the line goes from Maximo to 999.999.999.999.990,
        // which does not fit.
        QTest::newRow("orçamento: Quant. de um serviço")
            << Monta([=](TestDatabase& t) { return celulaDoOrcamento(t, umServico, 0, 4, "10"); }) << Esperado::Recusa;
        QTest::newRow("orçamento: Val. Unit. de um serviço")
            << Monta([](TestDatabase& t) {
                   // The same product reached from the other factor: ten units at 1, whose unit
                   // price in column 3 becomes Maximo.
                   return celulaDoOrcamento(t, [](TOrdemServico& w) { servico(w, Currency(1), Currency(10)); }, 0, 3,
                                            MaximoTexto);
               })
            << Esperado::Recusa;
        QTest::newRow("orçamento: Quant. de um produto")
            << Monta([](TestDatabase& t) {
                   return celulaDoOrcamento(t,
                                            [](TOrdemServico& w) {
                                                preencheProduto(w, Maximo, Currency(1));
                                                QTest::mouseClick(w.incluir, Qt::LeftButton);
                                            },
                                            0, 4, "10");
               })
            << Esperado::Recusa;
        QTest::newRow("orçamento: Quant. de uma peça avulsa")
            << Monta([](TestDatabase& t) {
                   return celulaDoOrcamento(t,
                                            [](TOrdemServico& w) {
                                                preencheAvulsa(w, Maximo, Currency(1));
                                                QTest::mouseClick(w.incluiravulso, Qt::LeftButton);
                                            },
                                            0, 4, "10");
               })
            << Esperado::Recusa;
        // The line's total fits, the document's with it does not.
        QTest::newRow("orçamento: Quant. que estoura o total do documento")
            << Monta([=](TestDatabase& t) {
                   // Two lines of Maximo each. With 9 in the second, that line is
                   // 899.999.999.999.991 and fits, but the first one on top makes
                   // 999.999.999.999.990.
                   return celulaDoOrcamento(t,
                                            [=](TOrdemServico& w) {
                                                umServico(w);
                                                umServico(w);
                                            },
                                            1, 4, "9");
               })
            << Esperado::Recusa;
        // The unit cost feeds no amount of the editor.
        QTest::newRow("orçamento: Custo Unit.")
            << Monta([=](TestDatabase& t) { return celulaDoOrcamento(t, umServico, 0, 7, MaximoTexto); })
            << Esperado::Aceita;
        // The 100 trillion typed here, less one, comes on top of the 900 trillion of the order,
        // and 999.999.999.999.999 is past the limit.
        QTest::newRow("movimentação: Valor das despesas fixas")
            << Monta([](TestDatabase& t) { return celulaDoMovimento(t, "DESPESAS FIXAS", 2, MaximoTexto); })
            << Esperado::Recusa;
        // No amount is typed in this case. Moving the line to the credit side is enough, because
        // the credits would then hold 900 trillion twice.
        QTest::newRow("movimentação: C/D do total geral")
            << Monta([](TestDatabase& t) { return celulaDoMovimento(t, " TOTAL GERAL DE O.S.", 1, "C"); })
            << Esperado::Recusa;
        // The other grids show their lines only: nothing is typed into them.
        QTest::newRow("parcelas: Valor da Parcela")
            << Monta([](TestDatabase&) {
                   // One instalment is added so that there is a row 0 to try to edit.
                   auto w = parcelamento(1);
                   return editaNaGrade(w, filho<QTableWidget>(*w, "dbgrdDados"), 0, 3, "10",
                                       estadoDasParcelas(w.get()));
               })
            << Esperado::SemEdicao;
        QTest::newRow("banco: Valor")
            << Monta([](TestDatabase& t) {
                   auto w = diaDoBanco(t);
                   // Saving belongs to the preparation here, and its effect is in the first
                   // snapshot.
                   filho<QPushButton>(*w, "salvar")->click();
                   auto* grade = filho<QTableView>(*w, "DBGrid1");
                   return editaNaGrade(w, grade, 0, 2, "10", [grade] { return celulas(grade); });
               })
            << Esperado::SemEdicao;
        QTest::newRow("entrada de estoque: Quantidade")
            << Monta([](TestDatabase& t) {
                   auto w = entrada(t, "1");
                   return editaNaGrade(w, filho<QTableView>(*w, "DBGrid1"), 0, 2, "10", estadoDaEntrada(w.get()));
               })
            << Esperado::SemEdicao;
        QTest::newRow("compra: Quantidade")
            << Monta([](TestDatabase& t) {
                   // The last argument false puts one item in the grid before the edit is tried.
                   auto w = compra(t, false, false);
                   return editaNaGrade(w, filho<QTableView>(*w, "dbgrdItens"), 0, 1, "10",
                                       estadoDaCompra(t, w.get()));
               })
            << Esperado::SemEdicao;
    }

    // A cell whose new amount does not fit is refused with the message; the line, the totals and the stored
    // rows stay as they were.
    void celulaEditada()
    {
        QFETCH(Monta, monta);
        QFETCH(Esperado, esperado);
        roda(monta, esperado);
    }

    void linhaIncluida_data()
    {
        QTest::addColumn<Monta>("monta");
        QTest::addColumn<Esperado>("esperado");
        const auto nada = [](TOrdemServico&) {};
        // Maximo times Maximo is far beyond the range, not just one step over it. These rows check
        // that the product itself is caught before it can wrap round to a value that looks valid.
        QTest::newRow("orçamento: Incluir produto") << Monta([=](TestDatabase& t) {
            return inclusaoNoOrcamento(t, nada, [](TOrdemServico& w) {
                preencheProduto(w, Maximo, Maximo);
                return w.incluir;
            });
        }) << Esperado::Recusa;
        QTest::newRow("orçamento: Incluir serviço") << Monta([=](TestDatabase& t) {
            return inclusaoNoOrcamento(t, nada, [](TOrdemServico& w) {
                preencheServico(w, Maximo, Maximo);
                return w.incluirservico;
            });
        }) << Esperado::Recusa;
        QTest::newRow("orçamento: Incluir peça avulsa") << Monta([=](TestDatabase& t) {
            return inclusaoNoOrcamento(t, nada, [](TOrdemServico& w) {
                preencheAvulsa(w, Maximo, Maximo);
                return w.incluiravulso;
            });
        }) << Esperado::Recusa;
        // The lines from that position on keep their numbers.
        QTest::newRow("orçamento: Incluir na posição 1") << Monta([](TestDatabase& t) {
            return inclusaoNoOrcamento(
                t, [](TOrdemServico& w) { servico(w, Currency(10), Currency(1)); },
                [](TOrdemServico& w) {
                    // Position 1 is where the existing line stands. The grid text in the snapshot
                    // would show it if that line had been moved to make room and not moved back.
                    preencheServico(w, Maximo, Maximo, 1);
                    return w.incluirservico;
                });
        }) << Esperado::Recusa;
        // The order already holds 899.999.999.999.991, and the new line is only Maximo. Each
        // amount fits alone; their sum does not.
        QTest::newRow("orçamento: Incluir que estoura o total") << Monta([](TestDatabase& t) {
            return inclusaoNoOrcamento(
                t, [](TOrdemServico& w) { servico(w, Maximo, Currency(9)); },
                [](TOrdemServico& w) {
                    preencheServico(w, Maximo, Currency(1));
                    return w.incluirservico;
                });
        }) << Esperado::Recusa;
        QTest::newRow("entrada de estoque: Incluir") << Monta([](TestDatabase& t) {
            auto w = entrada(t);
            return clica(w, "Incluir", estadoDaEntrada(w.get()));
        }) << Esperado::Recusa;
        QTest::newRow("entrada de estoque: Incluir que estoura o total") << Monta([](TestDatabase& t) {
            auto w = entrada(t, "9");
            // the line typed after it: one more at the most money holds
            digitaESai(filho<CurrencyEdit>(*w, "quantidade"), "1");
            return clica(w, "Incluir", estadoDaEntrada(w.get()));
        }) << Esperado::Recusa;
        QTest::newRow("compra: Incluir peça do catálogo") << Monta([](TestDatabase& t) {
            auto w = compra(t, false);
            return clica(w, "btbtnIncluir", estadoDaCompra(t, w.get()));
        }) << Esperado::Recusa;
        // Nor is a new part made for it.
        QTest::newRow("compra: Incluir peça nova") << Monta([](TestDatabase& t) {
            auto w = compra(t, true);
            return clica(w, "btbtnIncluir", estadoDaCompra(t, w.get()));
        }) << Esperado::Recusa;
        // Nine instalments add up to 899.999.999.999.991, and the tenth would take the sum to
        // 999.999.999.999.990.
        QTest::newRow("parcelas: Adicionar a décima") << Monta([](TestDatabase&) {
            auto w = parcelamento(9);
            return clica(w, "btbtnAdicionar", estadoDasParcelas(w.get()));
        }) << Esperado::Recusa;
        QTest::newRow("movimentação: Exibir somas que não cabem") << Monta([](TestDatabase& t) {
            // Two orders of 900 trillion, not yet listed. The listing is the step, so after the
            // refusal the grid, the totals and FINANCE must be as they were before it.
            auto w = movimento(t, 9e14, 2);
            return clica(w, "btbtnExibir", estadoDoMovimento(t, w.get()));
        }) << Esperado::Recusa;
        // An amount alone, computed into nothing, fits.
        QTest::newRow("banco: Salvar") << Monta([](TestDatabase& t) {
            auto w = diaDoBanco(t);
            auto* grade = filho<QTableView>(*w, "DBGrid1");
            return clica(w, "salvar", [grade] { return celulas(grade); });
        }) << Esperado::Aceita;
        QTest::newRow("despesas: Salvar") << Monta([](TestDatabase& t) {
            t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'DINHEIRO', 0)");
            auto w = std::make_shared<TContDespesas>();
            CadastroTeste::mostra(*w);
            filho<UpperEdit>(*w, "descricao")->setText("ALUGUEL");
            filho<CurrencyEdit>(*w, "valor")->setValue(Maximo);
            // The state is the CAIXA table alone. Accepting the expense must change it, so the
            // case fails if the window stays silent but stores nothing.
            return clica(w, "salvar", [&t] { return linhas(t, "select DESCRICAO, CREDITO from CAIXA"); });
        }) << Esperado::Aceita;
    }

    // A line whose amounts do not fit is never appended: the message, and the grid, its totals and its record
    // set as they were, so that "Salvar" has nothing half-made to store.
    void linhaIncluida()
    {
        QFETCH(Monta, monta);
        QFETCH(Esperado, esperado);
        roda(monta, esperado);
    }
};

QTEST_MAIN(tst_valoresforadolimite)
#include "tst_valoresforadolimite.moc"
