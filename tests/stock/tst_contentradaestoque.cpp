#include "EstoqueTeste.h"
#include "core/Janelas.h"
#include "platform/data/Conexao.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "stock/TContEntradaEstoque.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QTableView>
#include <QtTest>

using namespace CadastroTeste;
using EstoqueTeste::Conta;

namespace {

// Entry 55 of supplier 7, 9 x 10.00 paid in cash on 01/03/2025.
void entradaAVista(TestDatabase& t)
{
    t.exec("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL, FORMAPAG) VALUES ('55', 7, '2025-03-01', 90, 1)");
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, PRECOVENDA, TOTAL) VALUES ('55', 1, 9, 10, 14, 90)");
    t.exec("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, PRECOVENDA, TOTAL) VALUES ('55', 2, 1, 5, 6, 5)");
    // The header follows both lines, 90 + 5 = 95, the same amount as the cash row below. There is
    // no WHERE, so this helper expects to be the only source of entries in the database.
    t.exec("UPDATE NOTAFISC SET TOTAL = 95");
    // The fixed code 30 lets a test tell the original cash row from a new one: a cash save must
    // keep it with a new amount, an instalment plan must remove it.
    t.exec("INSERT INTO CAIXA (CODIGO, DESCRICAO, DATA, DEBITO, NUMENTRADA) "
           "VALUES (30, 'N. FISCAL : 55 FORNEC.: AUTOPECAS LIMA', '2025-03-01', 95, '55')");
}

// Adds the clerk's gestures for this window to the shared window wrapper, so that the tests read
// as a sequence of actions. Nothing here checks a result; the callers do.
struct Janela : EstoqueTeste::JanelaTeste<TContEntradaEstoque>
{
    // "Novo", the number, the supplier's code left with Tab.
    void nova(const QString& numero, const QString& fornecedor)
    {
        // "Novo" has to come first: in the idle state both panels are disabled, as ocioso()
        // requires, and the number takes input only in an open entry.
        botao("btbtnNovo")->click();
        digitaESai(campo<QLineEdit>("numnota"), numero);
        digitaESai(campo<CodeEdit>("cmbedtCodigoFornecedor"), fornecedor);
    }
    // One line as a clerk types it: code, quantity and cost, each left with Tab, then "Incluir".
    void linha(const QString& produto, const char* quantidade, const char* custo)
    {
        // The cost goes last because leaving it is what suggests the sale price, and by then the
        // product and its margin are known. The sale price is never typed here, so a line carries
        // whatever was suggested: product 1 at cost 10 goes in at 14.
        digitaESai(campo<CodeEdit>("edtCodigoProduto"), produto);
        digitaESai(campo<CurrencyEdit>("quantidade"), QString::fromLatin1(quantidade));
        digitaESai(campo<CurrencyEdit>("custo"), QString::fromLatin1(custo));
        botao("Incluir")->click();
    }
    // Reads the amount shown on screen, not a sum made here, so comparing it also tests that the
    // window refreshed it.
    Currency total() { return campo<CurrencyEdit>("crrncedtTotal")->value(); }
    void paga(const QString& forma) { campo<QComboBox>("pagamento")->setCurrentText(forma); }
    // True only when every condition of the resting state holds: no number, both panels off,
    // "Novo", "Localizar" and "Fechar" on, "Salvar" and "Excluir" off. A false result therefore
    // means that at least one differs, without saying which.
    bool ocioso()
    {
        return campo<QLineEdit>("numnota")->text().isEmpty() && !campo<QWidget>("painelCabecalho")->isEnabled() &&
               !campo<QWidget>("painelLinha")->isEnabled() && botao("btbtnNovo")->isEnabled() &&
               botao("btbtnLocalizar")->isEnabled() && botao("btbtnFechar")->isEnabled() &&
               !botao("btbtnSalvar")->isEnabled() && !botao("btbtnExcluir")->isEnabled();
    }
};

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake, so the two must be renamed together. Every test creates its own TestDatabase, so none
// relies on rows left by another.
class tst_contentradaestoque : public QObject
{
    Q_OBJECT

private slots:
    // Lines typed as a clerk types them: the sale price suggested from the margin when the cost is left (and
    // kept as typed without a margin), the total over the lines, Delete taking one out.
    void linhasETotal()
    {
        // Locals are destroyed in reverse order, so the database is declared first to outlive the
        // window that works on it. The other tests keep the same order.
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        MensagensTeste msgs;
        Janela j;
        QVERIFY(j.ocioso());
        QCOMPARE(j.campo<DateEdit>("data")->date(), DiaDoTeste());
        j.nova("123", "7");
        QCOMPARE(j.campo<QLineEdit>("edtNomeFornecedor")->text(), QString("AUTOPECAS LIMA"));
        QVERIFY(!j.botao("btbtnFechar")->isEnabled());
        QVERIFY(!j.botao("btbtnExcluir")->isEnabled());

        digitaESai(j.campo<CodeEdit>("edtCodigoProduto"), "1");
        QCOMPARE(j.campo<QLineEdit>("edtNomeProduto")->text(), QString("FILTRO DE OLEO"));
        // Product 1 has a margin of 40%: a cost of 50 suggests 50 x 1.40 = 70.
        digitaESai(j.campo<CurrencyEdit>("custo"), "50");
        QCOMPARE(j.campo<CurrencyEdit>("venda")->value(), Reais("70"));
        // This trial is dropped without "Incluir", so it must not count: the total and the record
        // count below include only the three lines added afterwards.
        j.campo<CodeEdit>("edtCodigoProduto")->clear();

        j.linha("1", "2", "10");
        // After "Incluir" the input boxes are emptied and the focus is back on the product code,
        // ready for the next line to be typed without the mouse.
        QCOMPARE(j.campo<QLineEdit>("edtCodigoProduto")->text(), QString());
        QVERIFY(j.campo<CurrencyEdit>("venda")->value().isZero());
        QCOMPARE(j.w.focusWidget(), j.campo<QWidget>("edtCodigoProduto"));
        digitaESai(j.campo<CodeEdit>("edtCodigoProduto"), "3"); // margin 0: the typed price stays
        // The price is set before the cost is left, because that is the moment a suggestion could
        // overwrite it. With a suggestion at margin 0 it would fall to the cost, 100, instead of
        // staying at 150.
        j.campo<CurrencyEdit>("venda")->setValue(Reais("150"));
        digitaESai(j.campo<CurrencyEdit>("quantidade"), "0,5");
        digitaESai(j.campo<CurrencyEdit>("custo"), "100");
        QCOMPARE(j.campo<CurrencyEdit>("venda")->value(), Reais("150"));
        j.botao("Incluir")->click();
        j.linha("2", "4", "5,50");
        QCOMPARE(msgs.quantas(), 0);
        // 2 x 10 + 0.5 x 100 + 4 x 5.50 = 20 + 50 + 22 = 92, which also shows that the comma was
        // read as the decimal separator.
        QCOMPARE(j.total(), Reais("92"));
        QCOMPARE(j.w.clntdtstItens.recordCount(), 3);

        auto* grade = j.campo<QTableView>("DBGrid1");
        grade->setFocus();
        // Rows count from zero, so this is the third line, product 2, worth 22. Removing it below
        // takes the total from 92 to 70.
        grade->setCurrentIndex(grade->model()->index(2, 0));
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier); // the grid's own deletion does nothing
        QCOMPARE(j.total(), Reais("92"));
        j.excluiLinha("DBGrid1", 2);
        QCOMPARE(j.total(), Reais("70"));
        // The total alone would not prove which line went, so the product itself is looked for.
        QVERIFY(!j.w.clntdtstItens.locateExact("PRODUTO", 2));
    }

    // A new cash entry saved from start to finish: header, lines and cash row agree on 2 x 10 + 4
    // x 5.5 = 42, and the window returns to its resting state without closing.
    void salvaAVista()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        MensagensTeste msgs;
        Janela j;
        // The number is text: its letters, hyphen and leading zeros must reach all three tables
        // unchanged.
        j.nova("NF-0000123", "7");
        j.linha("1", "2", "10");
        j.linha("2", "4", "5,5");
        j.campo<DateEdit>("data")->setDate(QDate(2025, 3, 10));
        j.paga("DINHEIRO");
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select TOTAL from NOTAFISC where NOTA = 'NF-0000123' and FORNECEDOR = 7").toDouble(), 42.0);
        QCOMPARE(t.valor("select DATA from NOTAFISC").toDate(), QDate(2025, 3, 10));
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI where NOTA = 'NF-0000123'"), 2);
        // Nobody typed this price. It is the suggestion for cost 10 at a margin of 40%, stored
        // with the line.
        QCOMPARE(t.valor("select PRECOVENDA from ITENNTFI where PRODUTO = 1").toDouble(), 14.0);
        QCOMPARE(t.valor("select DEBITO from CAIXA where NUMENTRADA = 'NF-0000123'").toDouble(), 42.0);
        QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(),
                 QString("N. FISCAL : NF-0000123 FORNEC.: AUTOPECAS LIMA"));
        QVERIFY(j.ocioso());
        QVERIFY(j.w.isVisible());
    }

    // Found, one line taken out and saved again: same header, the remaining line, the cash row rewritten.
    // The number and the supplier of a found entry cannot be changed.
    void localizaEAltera()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        entradaAVista(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        Janela j;
        j.localiza(dialogos, "55");
        QCOMPARE(j.campo<QLineEdit>("numnota")->text(), QString("55"));
        QCOMPARE(j.campo<QLineEdit>("cmbedtCodigoFornecedor")->text(), QString("7"));
        QCOMPARE(j.campo<QLineEdit>("edtNomeFornecedor")->text(), QString("AUTOPECAS LIMA"));
        QCOMPARE(j.campo<DateEdit>("data")->date(), QDate(2025, 3, 1));
        QCOMPARE(j.campo<QComboBox>("pagamento")->currentText(), QString("DINHEIRO"));
        QCOMPARE(j.total(), Reais("95"));
        // Number and supplier are locked in a found entry, so the focus goes to the date, which
        // can still be changed.
        QCOMPARE(j.w.focusWidget(), j.campo<QWidget>("data"));
        QVERIFY(!j.campo<QLineEdit>("numnota")->isEnabled());
        QVERIFY(!j.campo<QLineEdit>("cmbedtCodigoFornecedor")->isEnabled());
        QVERIFY(j.botao("btbtnExcluir")->isEnabled());
        QVERIFY(!j.botao("btbtnNovo")->isEnabled());

        j.excluiLinha("DBGrid1", 1); // by description: the brake pads
        // The line removed was 1 x 5.00, so 95 - 5 = 90.
        QCOMPARE(j.total(), Reais("90"));
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.quantas(), 0);
        // The counts of one guard against a save that adds a second header or cash row beside the
        // old ones instead of replacing their content.
        QCOMPARE(Conta(t, "select count(*) from NOTAFISC"), 1);
        QCOMPARE(t.valor("select TOTAL from NOTAFISC").toDouble(), 90.0);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI"), 1);
        QCOMPARE(t.valor("select PRODUTO from ITENNTFI").toInt(), 1);
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), 1);
        QCOMPARE(t.valor("select DEBITO from CAIXA where CODIGO = 30").toDouble(), 90.0);
        QVERIFY(j.ocioso());

        // After a search and "Cancelar" a new entry takes a number again.
        j.localiza(dialogos, "55");
        j.botao("btbtnCancelar")->click();
        j.botao("btbtnNovo")->click();
        QVERIFY(j.campo<QLineEdit>("numnota")->isEnabled());
        QVERIFY(j.campo<QLineEdit>("cmbedtCodigoFornecedor")->isEnabled());
    }

    // Another workstation saved the entry found here (lines, header) or deleted it before this one saves: the
    // save is refused in the workshop's words, nothing of it is written, and what was typed stays on screen. An
    // entry paid in instalments is refused before its plan is typed.
    void outraEstacaoGravouAntes_data()
    {
        // "outra" holds the statements the other workstation runs, in order; "pagamento" is the
        // form chosen here before saving; "mensagem" is the one refusal expected.
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<QString>("mensagem");
        const QString alterado = TextoRegistroAlterado();
        // Header and lines stay consistent on the other side as well: 2 x 7 = 14 added to 95 gives
        // 109.
        const QStringList linhas{
            "INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, PRECOVENDA, TOTAL) VALUES ('55', 3, 2, 7, 9, 14)",
            "UPDATE NOTAFISC SET TOTAL = 109"};
        QTest::newRow("linhas acrescentadas") << linhas << "DINHEIRO" << alterado;
        // Only a line differs here and the header is untouched, so a check that compared headers
        // alone would miss it. The next row is the reverse case.
        QTest::newRow("linha alterada, cabeçalho igual")
            << QStringList{"UPDATE ITENNTFI SET PRECOVENDA = 15 WHERE PRODUTO = 1"} << "DINHEIRO" << alterado;
        QTest::newRow("cabeçalho alterado")
            << QStringList{"UPDATE NOTAFISC SET DATA = '2025-03-02'"} << "DINHEIRO" << alterado;
        QTest::newRow("nota excluída") << QStringList{"DELETE FROM ITENNTFI", "DELETE FROM NOTAFISC"} << "DINHEIRO"
                                       << QString("Registro foi excluído por outro usuário");
        // Same change as the first row, but with a form that needs a plan: the refusal has to come
        // before the plan's dialog opens.
        QTest::newRow("a prazo, linhas acrescentadas") << linhas << "BOLETO 3X" << alterado;
    }
    void outraEstacaoGravouAntes()
    {
        QFETCH(QStringList, outra);
        QFETCH(QString, pagamento);
        QFETCH(QString, mensagem);
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        entradaAVista(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        Janela j;
        j.localiza(dialogos, "55");
        // A local change worth 1 x 5, which must survive the refusal: three lines and 95 + 5 = 100
        // on screen at the end.
        j.linha("3", "1", "5");
        j.paga(pagamento);

        // The order matters: the window has already loaded the entry when the second connection
        // writes, so what it holds is out of date by the time "Salvar" is clicked.
        auto estacao = t.outraConexao();
        for (const QString& sql : outra)
            estacao->executa(sql).finish();
        // Flattens the four tables a save may touch into one list of text rows, so that a single
        // comparison detects any write. The lines are sorted by CHAVE to keep the comparison
        // stable.
        const auto retrato = [&t] {
            return t.linhas("select NOTA, FORNECEDOR, DATA, TOTAL, FORMAPAG from NOTAFISC") +
                   t.linhas("select PRODUTO, QUANT, PRECOVENDA, TOTAL from ITENNTFI order by CHAVE") +
                   t.linhas("select CODIGO, DEBITO from CAIXA") + t.linhas("select CONTROLE from CONTAS");
        };
        // Taken after the other workstation's writes, so the refused save must leave those in
        // place too, not just avoid adding its own.
        const QStringList antes = retrato();
        // The search may already have counted as a dialog, so the test compares with this figure
        // rather than with zero.
        const int dialogosVistos = dialogos.vistos();
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QCOMPARE(dialogos.vistos(), dialogosVistos); // no plan was offered
        QCOMPARE(retrato(), antes);
        QCOMPARE(j.campo<QLineEdit>("numnota")->text(), QString("55"));
        QCOMPARE(j.w.clntdtstItens.recordCount(), 3);
        QCOMPARE(j.total(), Reais("100"));
        QVERIFY(j.botao("btbtnSalvar")->isEnabled());
    }

    // The search ends without an entry although 55 is in the database: the window reports it and
    // stays at rest, with nothing loaded.
    void localizarSemEscolha()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        entradaAVista(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        Janela j;
        j.localiza(dialogos, QString());
        QCOMPARE(msgs.textos(), QStringList{"Nota Fiscal não encontrada! Tecle <ENTER>."});
        QVERIFY(j.ocioso());
    }

    // A found cash entry changed to instalments: the plan's rows replace the old cash row and the entry is
    // saved with them; closing the plan unsaved stores nothing and leaves the entry on screen.
    void parcelado_data()
    {
        // The flag decides how the plan's dialog is closed and which half of the checks applies.
        QTest::addColumn<bool>("salva");
        QTest::newRow("plano salvo") << true;
        QTest::newRow("plano fechado sem salvar") << false;
    }
    void parcelado()
    {
        QFETCH(bool, salva);
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        entradaAVista(t);
        MensagensTeste msgs;
        // Question and plan both appear inside the click on "Salvar", so both answers must be
        // waiting before it.
        msgs.responde(btSim); // "Parcelamento com entrada ?"
        DialogosTeste dialogos;
        Janela j;
        j.localiza(dialogos, "55");
        j.linha("3", "1", "5");
        // 95 from the stored entry plus the new line of 5. Nothing is written yet, which is why
        // the unsaved case still finds 95 in the database.
        QCOMPARE(j.total(), Reais("100"));
        j.paga("BOLETO 3X");
        dialogos.responde(DialogosTeste::parcelas({"", "", ""}, salva));
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.textos(), QStringList{"Parcelamento com entrada ?"});
        if (salva) {
            QCOMPARE(t.valor("select FORMAPAG from NOTAFISC").toInt(), 2);
            QCOMPARE(t.valor("select TOTAL from NOTAFISC").toDouble(), 100.0);
            QCOMPARE(Conta(t, "select count(*) from ITENNTFI"), 3);
            QCOMPARE(Conta(t, "select count(*) from CAIXA where CODIGO = 30"), 0);
            // With a down payment the three instalments are split: the first becomes a cash row
            // and the other two become rows in CONTAS.
            QCOMPARE(Conta(t, "select count(*) from CAIXA where NUMENTRADA = '55'"), 1);
            // The plan words its cash row differently from a cash save: it gives the supplier's
            // code, 7, where the other gives the name.
            QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(), QString("N. FISCAL : 55 FORNEC : 7"));
            QCOMPARE(Conta(t, "select count(*) from CONTAS where NUMENTRADA = '55' and TIPO = '1' and FORNEC = 7"), 2);
            QVERIFY(j.ocioso());
        } else {
            // Closing the plan cancels the whole save, so the database keeps the stored form,
            // total, two lines and cash row, while the screen keeps the three lines for another
            // attempt.
            QCOMPARE(t.valor("select FORMAPAG from NOTAFISC").toInt(), 1);
            QCOMPARE(t.valor("select TOTAL from NOTAFISC").toDouble(), 95.0);
            QCOMPARE(Conta(t, "select count(*) from ITENNTFI"), 2);
            QCOMPARE(t.valor("select DEBITO from CAIXA where CODIGO = 30").toDouble(), 95.0);
            QCOMPARE(Conta(t, "select count(*) from CONTAS"), 0);
            QCOMPARE(j.campo<QLineEdit>("numnota")->text(), QString("55"));
            QCOMPARE(j.w.clntdtstItens.recordCount(), 3);
            QVERIFY(j.botao("btbtnSalvar")->isEnabled());
        }
    }

    // An entry number belongs to one supplier: 55 already exists for supplier 7, so saving it for
    // supplier 8 is refused. The stored counts stay at 1, 2 and 1, the typed line is kept and the
    // focus goes to the number, the field to correct.
    void novaComNumeroDeOutroFornecedor()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        entradaAVista(t);
        MensagensTeste msgs;
        Janela j;
        j.nova("55", "8");
        j.linha("3", "1", "5");
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.textos(), QStringList{"Esta nota fiscal já foi lançada para outro fornecedor! Tecle <ENTER>."});
        QCOMPARE(Conta(t, "select count(*) from NOTAFISC"), 1);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI"), 2);
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), 1);
        QCOMPARE(j.w.focusWidget(), j.campo<QWidget>("numnota"));
        QCOMPARE(j.w.clntdtstItens.recordCount(), 1);
    }

    // A code typed over another clears the name at once; one that finds no supplier (a word included) is
    // reported and cleared.
    void codigoDoFornecedor()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        MensagensTeste msgs;
        Janela j;
        j.nova("1", "7");
        auto* codigo = j.campo<CodeEdit>("cmbedtCodigoFornecedor");
        auto* nome = j.campo<QLineEdit>("edtNomeFornecedor");
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Backspace);
        // The keys are sent without leaving the box, so the empty name checked next comes from the
        // edit itself; the lookup happens only with the Tab after it.
        QTest::keyClicks(codigo, "8");
        QVERIFY(nome->text().isEmpty());
        QTest::keyClick(codigo, Qt::Key_Tab);
        QCOMPARE(nome->text(), QString("DISTRIBUIDORA SUL"));
        for (const char* errado : {"99", "1A"}) {
            // Cleared on each pass so that the list compared below holds this code's message
            // alone.
            msgs.limpa();
            digitaESai(codigo, QString::fromLatin1(errado));
            QCOMPARE(msgs.textos(), QStringList{"Fornecedor não encontrado"});
            QVERIFY(codigo->text().isEmpty());
            QVERIFY(nome->text().isEmpty());
            QCOMPARE(j.w.focusWidget(), codigo);
        }
    }

    // Each row spoils one item and keeps the others valid, so the refusal can be traced to that
    // item. A number made only of blanks counts as missing, and 31/02 is rejected as a date.
    void dadosIncorretosAoSalvar_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<bool>("comLinha");
        QTest::addColumn<QString>("data");
        QTest::newRow("sem número") << "  "
                                    << "7" << true << "10/03/2025";
        QTest::newRow("sem fornecedor") << "1"
                                        << "" << true << "10/03/2025";
        QTest::newRow("sem linhas") << "1"
                                    << "7" << false << "10/03/2025";
        QTest::newRow("data em branco") << "1"
                                        << "7" << true << "";
        QTest::newRow("data impossível") << "1"
                                         << "7" << true << "31/02/2025";
    }
    void dadosIncorretosAoSalvar()
    {
        QFETCH(QString, numero);
        QFETCH(QString, fornecedor);
        QFETCH(bool, comLinha);
        QFETCH(QString, data);
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        MensagensTeste msgs;
        Janela j;
        j.nova(numero, fornecedor);
        if (comLinha)
            j.linha("1", "1", "10");
        auto* d = j.campo<DateEdit>("data");
        d->setFocus();
        // The field opens with a date already in it, so that has to be erased first, or the blank
        // date case would save the preset one.
        d->selectAll();
        QTest::keyClick(d, Qt::Key_Delete);
        // Only the digits are typed: 31/02/2025 goes in as 31022025.
        QTest::keyClicks(d, data.remove('/'));
        // click() does not move the focus, so the date is still being edited when the save
        // examines it; the check cannot depend on the field being left.
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.textos(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
        QCOMPARE(Conta(t, "select count(*) from NOTAFISC"), 0);
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), 0);
        // The entry stays open for correction after the refusal.
        QVERIFY(j.botao("btbtnSalvar")->isEnabled());
    }

    // Sets the limits of a line: a product is required, the quantity must be above zero and the
    // cost must not be negative. Zero is refused for the quantity but accepted for the cost, as
    // custoZeroAceito() shows.
    void linhaIncorreta_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("custo");
        QTest::newRow("sem produto") << ""
                                     << "1"
                                     << "10";
        QTest::newRow("quantidade zero") << "1"
                                         << "0"
                                         << "10";
        QTest::newRow("quantidade negativa") << "1"
                                             << "-2"
                                             << "10";
        QTest::newRow("custo negativo") << "1"
                                        << "1"
                                        << "-5";
    }
    void linhaIncorreta()
    {
        QFETCH(QString, produto);
        QFETCH(QString, quantidade);
        QFETCH(QString, custo);
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        MensagensTeste msgs;
        Janela j;
        j.nova("1", "7");
        // The byte arrays are temporaries that live until the end of this statement, long enough
        // for linha() to use their pointers.
        j.linha(produto, quantidade.toLatin1(), custo.toLatin1());
        QCOMPARE(msgs.textos(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
        QVERIFY(j.w.clntdtstItens.isEmpty());
        QCOMPARE(j.w.focusWidget(), j.campo<QWidget>("edtCodigoProduto"));
    }

    // Goods received free cost nothing: the line goes in at 0,00 and the entry is saved with it.
    void custoZeroAceito()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        MensagensTeste msgs;
        Janela j;
        j.nova("1", "7");
        j.linha("2", "3", "0");
        j.linha("1", "1", "10");
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(j.w.clntdtstItens.recordCount(), 2);
        // 3 x 0 + 1 x 10 = 10: the free line counts as a record but adds nothing to the total.
        QCOMPARE(j.total(), Reais("10"));
        j.paga("DINHEIRO");
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.quantas(), 0);
        // Sorted by product, so product 1 comes first although it was typed second.
        QCOMPARE(t.linhas("select PRODUTO, QUANT, PRECOUNIT, TOTAL from ITENNTFI order by PRODUTO"),
                 (QStringList{"1|1|10|10", "2|3|0|0"}));
        QCOMPARE(t.valor("select TOTAL from NOTAFISC").toDouble(), 10.0);
    }

    // A product code typed and "Incluir" pressed without leaving the box: looked up then; one that is no
    // product (a word included) adds nothing.
    void produtoDigitadoSemSair()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        MensagensTeste msgs;
        Janela j;
        j.nova("1", "7");
        for (const char* codigo : {"1A", "2"}) {
            // setText() fills the box without any change of focus, so no lookup has happened when
            // "Incluir" is clicked. "1A" must not be taken for the existing product 1.
            j.campo<CodeEdit>("edtCodigoProduto")->setText(QString::fromLatin1(codigo));
            j.campo<CurrencyEdit>("quantidade")->setValue(Reais("1"));
            j.campo<CurrencyEdit>("custo")->setValue(Reais("3"));
            j.botao("Incluir")->click();
        }
        // One message and one record for two attempts: "1A" was refused and "2" went in. The
        // description below was never typed, so it proves the lookup ran.
        QCOMPARE(msgs.textos(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
        QCOMPARE(j.w.clntdtstItens.recordCount(), 1);
        QCOMPARE(j.w.clntdtstItens.asString("DESCRICAO"), QString("PASTILHA DE FREIO"));
    }

    // The same deletion with the question answered yes and no.
    void exclui_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("confirmada") << int(btSim);
        QTest::newRow("recusada") << int(btNao);
    }
    void exclui()
    {
        QFETCH(int, resposta);
        TestDatabase t;
        EstoqueTeste::CadastrosEntrada(t);
        entradaAVista(t);
        // The stored entry has no instalments of its own, so one is added here to check that
        // deletion reaches CONTAS as well as the other three tables.
        t.exec("INSERT INTO CONTAS (DESCRICAO, DEBITO, TIPO, NUMENTRADA) VALUES ('PARCELA', 5, '1', '55')");
        MensagensTeste msgs;
        msgs.responde(resposta);
        DialogosTeste dialogos;
        Janela j;
        j.localiza(dialogos, "55");
        j.botao("btbtnExcluir")->click();
        QCOMPARE(msgs.textos(), QStringList{"Confirma a EXCLUSÃO da nota fiscal?"});
        // The default answer is no, so that confirming by reflex does not delete the entry.
        QCOMPARE(msgs.mostradas().first().padrao, int(btNao));
        // Number of copies expected to remain: 0 when confirmed, 1 when refused. The entry has two
        // lines, hence 2 x ficam for them.
        const int ficam = resposta == btSim ? 0 : 1;
        QCOMPARE(Conta(t, "select count(*) from NOTAFISC"), ficam);
        QCOMPARE(Conta(t, "select count(*) from ITENNTFI"), 2 * ficam);
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), ficam);
        QCOMPARE(Conta(t, "select count(*) from CONTAS"), ficam);
        // The window goes to rest only if the entry was deleted; after a refusal it is still open
        // on screen.
        QCOMPARE(j.ocioso(), resposta == btSim);
    }

    // Opens the window by its registered name, as the main window would, instead of constructing
    // it. Registration has to come first for the name to be found.
    void abertaPelaJanelaPrincipal()
    {
        TestDatabase t;
        RegistraJanelasDoSistema();
        DialogosTeste dialogos;
        // Queued before AbreJanela() because the window must be closed from inside while that call
        // waits; reject() is what lets it return.
        dialogos.responde([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QString("Controle de Entrada de Estoque"));
            qobject_cast<QDialog*>(d)->reject();
        });
        QVERIFY(AbreJanela("TContEntradaEstoque", nullptr));
        QCOMPARE(dialogos.vistos(), 1);
    }
};

// Generates main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_contentradaestoque)
#include "tst_contentradaestoque.moc"
