/*
 * Drives the bill window and the bill list through their widgets, then compares the stored rows,
 * the messages told and the focus with what is expected. Bills are either typed into the window or
 * inserted straight by SQL, so that a list or an edit starts from a known row. Settling is
 * followed from the question through the date prompt to the cash row that replaces the bill,
 * including the ways it is refused or undone. Answers to messages and dialogs are set up before
 * the click that needs them, because that click runs the whole exchange. The last test checks
 * which windows a user without administrator rights may open.
 */
#include "core/Janelas.h"
#include "finance/Contas.h"
#include "finance/TConsContPagRec.h"
#include "finance/TfrmContas.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "support/AberturaTeste.h"
#include "support/CadastroTeste.h"
#include "support/DialogosTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using CadastroTeste::digitaESai;

namespace {

// Told both when a bill can't be loaded into its window and when a settlement finds its bill gone.
const QString Excluido = QStringLiteral("Registro foi excluído por outro usuário");
const QString PerguntaBaixa = QStringLiteral("Confirma a baixa desta conta?");

// The bill window prepared for a mode, shown and active as the list shows it.
struct JanelaConta
{
    // Held by value, so the window is destroyed with the struct at the end of each test.
    TfrmContas w;
    bool pronta = false;

    // The window is shown only if IniciaConta() accepted the mode and key; otherwise pronta stays
    // false and the window is left hidden. The key stays empty for a new bill.
    explicit JanelaConta(const QString& modo, const QString& chave = QString())
    {
        pronta = w.IniciaConta(modo, chave);
        if (pronta)
            CadastroTeste::mostra(w);
    }
    // Fills the boxes as a user would. An empty customer or supplier code leaves that box
    // untouched, so no leave handling runs for it. The text in valor must be one
    // Currency::fromText() can read, with a comma for decimals as in "123,45", since its result is
    // dereferenced without a test.
    void preenche(const QString& descricao, bool pagar, const QString& cliente, const QString& fornecedor,
                  const QString& forma, const char* valor)
    {
        w.descricao->setText(descricao);
        (pagar ? w.rbPagar : w.rbReceber)->setChecked(true);
        if (!cliente.isEmpty())
            digitaESai(w.cmbedtCodigoCliente, cliente);
        if (!fornecedor.isEmpty())
            digitaESai(w.cmbedtCodigoFornecedor, fornecedor);
        // Free text goes into the box, so a method that isn't on the list, such as "VALE", can be
        // entered too.
        w.pagamento->setEditText(forma);
        w.valor->setValue(*Currency::fromText(QString::fromLatin1(valor)));
    }
    void confirma() { w.btbtnIncluir->click(); }
};

// The bill list as the main window opens it.
struct Lista
{
    // The list reads the bills as it is built and shown, so rows must be inserted before a Lista
    // is declared.
    TConsContPagRec w;
    Lista() { CadastroTeste::mostra(w); }
    QTableView* grade() { return w.findChild<QTableView*>("DBGrid1"); }
    int linhas() { return grade()->model()->rowCount(); }
    void seleciona(int linha) { grade()->selectRow(linha); }
    // Gives the text the cell displays, not the stored value: a debit of 30.2 reads "30,20".
    QString naGrade(int linha, int coluna) { return grade()->model()->index(linha, coluna).data().toString(); }
    // The box is found by its object name; the name must exist in the window, as findChild() gives
    // null for an unknown one.
    double total(const char* nome) { return w.findChild<CurrencyEdit*>(nome)->value().toDouble(); }
};

// An answer for the settlement-date prompt: the day typed into its box, then "Fechar".
DialogosTeste::Resposta pagoEm(const QString& dia)
{
    return DialogosTeste::preencheEClica(QStringLiteral("data"), dia, QStringLiteral("BitBtn1"));
}

} // namespace

// Qt Test runs the private slots as tests, once for each row its matching _data function adds. The
// helpers above the slots section are plain members, so they aren't run as tests.
class tst_contas : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    // Declared after the database, so it is destroyed before it, the same order cleanup() follows.
    std::unique_ptr<MensagensTeste> msgs;

    // Rows the tests refer to by fixed code: customers 1 and 2, supplier 1, methods 1 and 2. The
    // database is a parameter because the two-workstation test fills one of its own instead of t.
    void cadastros(TestDatabase& db)
    {
        db.exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (1, 'ANA')");
        db.exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (2, 'BRUNO')");
        db.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (1, 'PECAS SA')");
        db.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'BOLETO')");
        db.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (2, 'DINHEIRO')");
    }

    // Inserts a bill without going through the window, so a test can build rows the window would
    // refuse, such as one with no method. It returns the key the database gave the row. Omitted
    // arguments are empty variants and leave their columns null; data is an ISO date such as
    // "2026-03-05".
    int conta(TestDatabase& db, const char* descricao, const char* data, const QVariant& credito,
              const QVariant& debito, const char* tipo, const QVariant& cliente = {}, const QVariant& fornecedor = {},
              const QVariant& pagamento = {}, const QVariant& numsaida = {}, const QVariant& numentrada = {})
    {
        // The values are matched to the placeholders by position, so this list must keep the order
        // of the column names.
        return db
            .valor("INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, DEBITO, TIPO, CLIENTE, FORNEC, PAGAMENTO, "
                   "NUMSAIDA, NUMENTRADA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING CONTROLE",
                   {descricao, QDate::fromString(data, Qt::ISODate), credito, debito, tipo, cliente, fornecedor,
                    pagamento, numsaida, numentrada})
            .toInt();
    }

    // The column name is spliced into the text because SQL can't take a name as a parameter; the
    // key is bound. It reads from t, so it can't be called once t has been reset, as the
    // two-workstation test does.
    QVariant coluna(const char* campo, int controle)
    {
        return t->valor(QStringLiteral("select %1 from CONTAS where CONTROLE = ?").arg(campo), {controle});
    }
    int quantas(const char* tabela) { return t->valor(QStringLiteral("select count(*) from %1").arg(tabela)).toInt(); }

private slots:
    // Runs before each data row as well as each plain test, so exact counts such as one row in
    // CONTAS hold for every row of a table-driven test.
    void init()
    {
        t = std::make_unique<TestDatabase>();
        msgs = std::make_unique<MensagensTeste>();
        cadastros(*t);
    }
    // Runs after a failed test too. The two-workstation test has already reset both pointers, and
    // resetting an empty one does nothing.
    void cleanup()
    {
        msgs.reset();
        t.reset();
    }

    // The bill window

    void contaIncluida_data()
    {
        QTest::addColumn<bool>("pagar");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("forma");
        // A QVariant rather than an int, so that a row can expect a null method.
        QTest::addColumn<QVariant>("pagamento");
        QTest::newRow("a receber de um cliente") << false << "1" << QString() << "BOLETO" << QVariant(1);
        QTest::newRow("a pagar a um fornecedor") << true << QString() << "1"
                                                 << "DINHEIRO" << QVariant(2);
        // "VALE" isn't among the methods inserted by cadastros(): the bill is still accepted, but
        // its PAGAMENTO must be null.
        QTest::newRow("forma digitada que não existe fica sem forma")
            << false << "2" << QString() << "VALE" << QVariant();
    }
    void contaIncluida()
    {
        QFETCH(bool, pagar);
        QFETCH(QString, cliente);
        QFETCH(QString, fornecedor);
        QFETCH(QString, forma);
        QFETCH(QVariant, pagamento);
        JanelaConta j(QStringLiteral("Incluir"));
        QVERIFY(j.pronta);
        QCOMPARE(j.w.windowTitle(), QString("Lançamento de Contas a Pagar e Receber [Incluir]"));
        QCOMPARE(j.w.btbtnIncluir->text(), QString("Incluir"));
        QCOMPARE(j.w.Data->date(), DiaDoTeste());
        // Just the two methods from cadastros(), with no blank entry added for a new bill.
        QCOMPARE(j.w.pagamento->count(), 2);
        QVERIFY(j.w.pagamento->currentText().isEmpty()); // no method is offered
        QVERIFY(j.w.rbReceber->isChecked());
        QCOMPARE(QApplication::focusWidget(), j.w.descricao);

        j.preenche("PARCELA DO MOTOR", pagar, cliente, fornecedor, forma, "123,45");
        // The names are filled in by the window from the codes typed; a code left empty must leave
        // its name empty.
        QCOMPARE(j.w.edtNomeCliente->text(), cliente.isEmpty() ? QString() : cliente == "1" ? "ANA" : "BRUNO");
        QCOMPARE(j.w.edtNomeFornecedor->text(), fornecedor.isEmpty() ? QString() : "PECAS SA");
        // Moved away from the day offered, so the stored date proves that the box was read.
        j.w.Data->setDate(QDate(2026, 4, 10));
        j.confirma();
        QCOMPARE(msgs->quantas(), 0);
        QCOMPARE(j.w.result(), int(QDialog::Accepted));
        QCOMPARE(quantas("CONTAS"), 1);
        // No condition is needed, as the count above has shown there is a single row.
        const int controle = t->valor("select CONTROLE from CONTAS").toInt();
        QCOMPARE(j.w.controle->text(), QString::number(controle)); // the key its own insert returned
        QCOMPARE(coluna("DESCRICAO", controle).toString(), QString("PARCELA DO MOTOR"));
        QCOMPARE(coluna("DATA", controle).toDate(), QDate(2026, 4, 10));
        QCOMPARE(coluna("TIPO", controle).toString(), QString(pagar ? "1" : "0"));
        // The amount goes to one column according to the radio button: 123.45 to pay gives a
        // DEBITO of 123.45 and a CREDITO of 0. A null would also read as 0.0 here, so this doesn't
        // tell the two apart.
        QCOMPARE(coluna("CREDITO", controle).toDouble(), pagar ? 0.0 : 123.45);
        QCOMPARE(coluna("DEBITO", controle).toDouble(), pagar ? 123.45 : 0.0);
        // Only the side that was typed is stored: a receivable has a customer and a null supplier,
        // a payable the reverse.
        QCOMPARE(coluna("CLIENTE", controle).isNull(), pagar);
        QCOMPARE(coluna("FORNEC", controle).isNull(), !pagar);
        // A null of whatever type becomes a plain empty QVariant and a number becomes an int, so
        // the comparison doesn't depend on the type the database driver returns.
        const QVariant pag = coluna("PAGAMENTO", controle);
        QCOMPARE(pag.isNull() ? QVariant() : QVariant(pag.toInt()), pagamento);
    }

    // Nothing is said and nothing stored: the description gets the focus for the user to look again.
    void contaIncompletaRecusadaEmSilencio_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("pagar");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("valor");
        QTest::newRow("valor zero") << "LUZ" << false << "1" << QString() << "BOLETO"
                                    << "0";
        QTest::newRow("valor negativo") << "LUZ" << false << "1" << QString() << "BOLETO"
                                        << "-5";
        // Blanks alone count as no description, and in the next row as no method.
        QTest::newRow("sem descrição") << "   " << false << "1" << QString() << "BOLETO"
                                       << "10";
        QTest::newRow("sem forma de pagamento") << "LUZ" << false << "1" << QString() << "  "
                                                << "10";
        // A payable needs a supplier; the valid customer code doesn't make up for it. The next row
        // is the mirror case.
        QTest::newRow("pagar só com o código do cliente") << "LUZ" << true << "1" << QString() << "BOLETO"
                                                          << "10";
        QTest::newRow("receber só com o código do fornecedor") << "LUZ" << false << QString() << "1"
                                                               << "BOLETO"
                                                               << "10";
        // The leading digit isn't enough: "1A" must not be taken as customer 1.
        QTest::newRow("código de cliente que não é número") << "LUZ" << false << "1A" << QString() << "BOLETO"
                                                            << "10";
    }
    void contaIncompletaRecusadaEmSilencio()
    {
        QFETCH(QString, descricao);
        QFETCH(bool, pagar);
        QFETCH(QString, cliente);
        QFETCH(QString, fornecedor);
        QFETCH(QString, forma);
        QFETCH(QString, valor);
        JanelaConta j(QStringLiteral("Incluir"));
        // The byte array made by toLatin1() lives until the end of this statement, so the pointer
        // handed over stays valid for the whole call.
        j.preenche(descricao, pagar, cliente, fornecedor, forma, valor.toLatin1());
        // Puts the focus elsewhere first, so finding it on the description afterwards shows that
        // the refusal moved it.
        j.w.Data->setFocus();
        j.confirma();
        QCOMPARE(msgs->quantas(), 0);
        QCOMPARE(quantas("CONTAS"), 0);
        QVERIFY(j.w.isVisible());
        QCOMPARE(QApplication::focusWidget(), j.w.descricao);
    }

    // Unlike the silent refusals, an impossible date is told to the user, and the focus goes to
    // the date box instead of the description.
    void dataQueNaoExisteAvisa()
    {
        JanelaConta j(QStringLiteral("Incluir"));
        j.preenche("LUZ", false, "1", QString(), "BOLETO", "10");
        // Set as text because a QDate can't hold 31 February.
        j.w.Data->setText("31/02/2026");
        j.confirma();
        QCOMPARE(msgs->textos(), QStringList{"Data inválida! Tecle <ENTER>."});
        QCOMPARE(quantas("CONTAS"), 0);
        QCOMPARE(QApplication::focusWidget(), j.w.Data);
    }

    // A receivable turned into a payable keeps its customer, its order number and its amount.
    void alteradaDeReceberParaPagar()
    {
        const int c = conta(*t, "PARCELA 1", "2026-03-05", 100, 0, "0", 1, {}, 1, 10);
        JanelaConta j(QStringLiteral("Alterar"), QString::number(c));
        QVERIFY(j.pronta);
        QCOMPARE(j.w.windowTitle(), QString("Lançamento de Contas a Pagar e Receber [Alterar]"));
        QCOMPARE(j.w.btbtnIncluir->text(), QString("Alterar"));
        QCOMPARE(j.w.controle->text(), QString::number(c));
        QCOMPARE(j.w.descricao->text(), QString("PARCELA 1"));
        QCOMPARE(j.w.cmbedtCodigoCliente->text(), QString("1"));
        QCOMPARE(j.w.edtNomeCliente->text(), QString("ANA"));
        QCOMPARE(j.w.valor->value(), Currency(100));
        QCOMPARE(j.w.pagamento->currentText(), QString("BOLETO"));
        QCOMPARE(j.w.Data->date(), QDate(2026, 3, 5));
        QVERIFY(j.w.rbReceber->isChecked());

        // Only the type and the supplier are changed; the customer box is left as loaded, which is
        // why CLIENTE must still be 1 afterwards.
        j.w.rbPagar->setChecked(true);
        digitaESai(j.w.cmbedtCodigoFornecedor, "1");
        QCOMPARE(j.w.edtNomeFornecedor->text(), QString("PECAS SA"));
        j.confirma();
        QCOMPARE(msgs->quantas(), 0);
        QCOMPARE(j.w.result(), int(QDialog::Accepted));
        QCOMPARE(coluna("TIPO", c).toString(), QString("1"));
        QCOMPARE(coluna("FORNEC", c).toInt(), 1);
        QCOMPARE(coluna("CLIENTE", c).toInt(), 1);
        // The same 100 has changed column: CREDITO goes from 100 to 0 and DEBITO from 0 to 100.
        QCOMPARE(coluna("CREDITO", c).toDouble(), 0.0);
        QCOMPARE(coluna("DEBITO", c).toDouble(), 100.0);
        QCOMPARE(coluna("NUMSAIDA", c).toInt(), 10);
        QCOMPARE(coluna("PAGAMENTO", c).toInt(), 1);
    }

    // A bill without a method (or whose method was deleted) shows a blank and waits for one to be chosen.
    void contaSemFormaPedeUma_data()
    {
        QTest::addColumn<QVariant>("pagamento");
        QTest::newRow("sem forma") << QVariant();
        // No method has code 99, so the bill points at a row that isn't there.
        QTest::newRow("forma que já não existe") << QVariant(99);
    }
    void contaSemFormaPedeUma()
    {
        QFETCH(QVariant, pagamento);
        const int c = conta(*t, "COMPRA", "2026-03-05", 0, 40, "1", {}, 1, pagamento);
        JanelaConta j(QStringLiteral("Alterar"), QString::number(c));
        // The blank shown is one space, not an empty text. It still counts as no method, so the
        // first confirmation below is refused in silence.
        QCOMPARE(j.w.pagamento->currentText(), QString(" "));
        QVERIFY(j.w.rbPagar->isChecked());
        QCOMPARE(j.w.cmbedtCodigoFornecedor->text(), QString("1"));
        j.confirma();
        QCOMPARE(msgs->quantas(), 0);
        QVERIFY(j.w.isVisible());
        j.w.pagamento->setCurrentText("DINHEIRO");
        j.confirma();
        QCOMPARE(j.w.result(), int(QDialog::Accepted));
        // Code 2 is "DINHEIRO", so the choice has replaced both the null and the dangling 99.
        QCOMPARE(coluna("PAGAMENTO", c).toInt(), 2);
    }

    void contaExcluida()
    {
        const int c = conta(*t, "PARCELA 1", "2026-03-05", 100, 0, "0", 1);
        JanelaConta j(QStringLiteral("Excluir"), QString::number(c));
        QCOMPARE(j.w.windowTitle(), QString("Lançamento de Contas a Pagar e Receber [Excluir]"));
        j.confirma(); // answered "Não"
        QCOMPARE(msgs->textos(), QStringList{"Confirma a exclusão?"});
        QVERIFY(j.w.isVisible());
        QCOMPARE(quantas("CONTAS"), 1);
        // Replaces the "Não" given when no answer was set, so the same question now lets the
        // deletion through.
        msgs->responde(btSim);
        j.confirma();
        QCOMPARE(quantas("CONTAS"), 0);
        QVERIFY(!j.w.isVisible());
    }

    // The window opens only when it could be prepared; what stopped it has been told.
    void janelaNaoAbre_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("semFormas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("conta excluída por outro usuário") << "Alterar"
                                                          << "42" << false << Excluido;
        QTest::newRow("excluir conta que já não existe") << "Excluir"
                                                         << "42" << false << Excluido;
        QTest::newRow("erro ao preparar a janela") << "Incluir" << QString() << true << "DESCRICAO";
    }
    void janelaNaoAbre()
    {
        QFETCH(QString, modo);
        QFETCH(QString, chave);
        QFETCH(bool, semFormas);
        QFETCH(QString, mensagem);
        if (semFormas) {
            // The index has to go first: Firebird refuses to drop a column that an index still
            // uses.
            t->exec("DROP INDEX FORMPAGA__DESCRICAO");
            t->exec("ALTER TABLE FORMPAGA DROP DESCRICAO");
        }
        TfrmContas w;
        QVERIFY(!w.IniciaConta(modo, chave));
        // One message and no more: the failure isn't told a second time on the way out.
        QCOMPARE(msgs->quantas(), 1);
        QVERIFY2(msgs->ultima().contains(mensagem), qPrintable(msgs->ultima()));
    }

    // The customer's name follows the code as it is typed, in silence; a supplier nobody has is refused on
    // leaving its box.
    void codigosDaConta()
    {
        JanelaConta j(QStringLiteral("Incluir"));
        j.w.cmbedtCodigoCliente->setFocus();
        QTest::keyClick(j.w.cmbedtCodigoCliente, '2');
        QCOMPARE(j.w.edtNomeCliente->text(), QString("BRUNO"));
        // The box now holds 25, a code no customer has, so the name must be cleared rather than
        // left at that of customer 2. Deleting the 5 brings it back.
        QTest::keyClick(j.w.cmbedtCodigoCliente, '5');
        QVERIFY(j.w.edtNomeCliente->text().isEmpty());
        QTest::keyClick(j.w.cmbedtCodigoCliente, Qt::Key_Backspace);
        QCOMPARE(j.w.edtNomeCliente->text(), QString("BRUNO"));
        // Even on leaving the box an unknown customer isn't announced, in contrast with the
        // supplier below.
        digitaESai(j.w.cmbedtCodigoCliente, "X");
        QVERIFY(j.w.edtNomeCliente->text().isEmpty());
        QCOMPARE(msgs->quantas(), 0);

        // One code that is a number nobody has and one that isn't a number; both get the same
        // message, cleared boxes and the focus back.
        for (const char* desconhecido : {"99", "1A"}) {
            // Emptied on each pass, so the list compared below holds only this code's message.
            msgs->limpa();
            digitaESai(j.w.cmbedtCodigoFornecedor, desconhecido);
            CadastroTeste::assenta();
            QCOMPARE(msgs->textos(), QStringList{"Fornecedor não encontrado"});
            QVERIFY(j.w.cmbedtCodigoFornecedor->text().isEmpty());
            QVERIFY(j.w.edtNomeFornecedor->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), j.w.cmbedtCodigoFornecedor);
        }
    }

    // The list

    void listaVazia()
    {
        DialogosTeste dialogos;
        Lista l;
        // When the variable is set, a picture of the window is saved in that directory; the checks
        // don't depend on it.
        const QString png = qEnvironmentVariable("CORVANE_PNG_DIR");
        if (!png.isEmpty())
            l.w.grab().save(png + "/TConsContPagRec.png");
        // Every title is shown whole ("Forma de Pagamento" is wider than the column's 140 pixels in bold).
        QHeaderView* titulos = l.grade()->horizontalHeader();
        for (int c = 0; c < titulos->count(); ++c)
            QVERIFY2(l.grade()->columnWidth(c) >= titulos->sectionSizeHint(c),
                     qPrintable(l.grade()->model()->headerData(c, Qt::Horizontal).toString()));
        QCOMPARE(l.linhas(), 0);
        QCOMPARE(l.total("credito"), 0.0);
        QCOMPARE(l.total("debito"), 0.0);
        // With no current bill these commands must do nothing at all, neither open a window nor
        // tell anything. BitBtn1 is left out because it includes a new bill, which needs no
        // current one.
        for (QPushButton* b : {l.w.BitBtn2, l.w.btbtnExcluir, l.w.BitBtn3})
            b->click();
        QCOMPARE(dialogos.vistos(), 0);
        QCOMPARE(msgs->quantas(), 0);
    }

    void listaTotaisEVolta()
    {
        conta(*t, "PARCELA 1", "2026-03-01", 100.1, 0, "0", 1, {}, 1, 10);
        const int b = conta(*t, "NF PECAS", "2026-03-05", 0, 30.2, "1", {}, 1, 2, {}, "NF123");
        conta(*t, "SEM NADA", "2026-03-10", {}, {}, "0");
        Lista l;
        QCOMPARE(l.linhas(), 3);
        // The third bill has null amounts and adds nothing, so each total equals the one bill on
        // its side.
        QCOMPARE(l.total("credito"), 100.1);
        QCOMPARE(l.total("debito"), 30.2);
        QCOMPARE(l.naGrade(0, 1), QString("PARCELA 1"));
        QCOMPARE(l.naGrade(0, 4), QString("BOLETO"));
        QCOMPARE(l.naGrade(0, 5), QString("10"));
        QCOMPARE(l.naGrade(0, 8), QString("ANA"));
        QCOMPARE(l.naGrade(1, 2), QString("30,20"));
        QCOMPARE(l.naGrade(1, 6), QString("NF123"));
        QCOMPARE(l.naGrade(1, 7), QString("PECAS SA"));
        // Listed once, with nothing to name and its empty amounts as 0.
        QCOMPARE(l.naGrade(2, 1), QString("SEM NADA"));
        QCOMPARE(l.naGrade(2, 3), QString("0,00"));
        for (int c : {4, 7, 8})
            QVERIFY(l.naGrade(2, c).isEmpty());
        QCOMPARE(l.w.clntdtstDados.recNo(), 0);

        // The row is changed behind the list's back; AtualizaContas() must read the new amount and
        // still stay on the same bill.
        l.seleciona(1);
        t->exec("UPDATE CONTAS SET DEBITO = 50 WHERE CONTROLE = ?", {b});
        l.w.AtualizaContas();
        // Record numbers start at 0, so this is the second bill, the same as grid row 1.
        QCOMPARE(l.w.clntdtstDados.recNo(), 1);
        QCOMPARE(l.grade()->currentIndex().row(), 1);
        QCOMPARE(l.total("debito"), 50.0);
        t->exec("DELETE FROM CONTAS WHERE CONTROLE = ?", {b});
        l.w.AtualizaContas();
        QCOMPARE(l.linhas(), 2);
        // The bill it stood on no longer exists, so the list falls back to the first one.
        QCOMPARE(l.w.clntdtstDados.recNo(), 0);
        QCOMPARE(msgs->quantas(), 0);
    }

    // Each command opens the bill window on the current bill and reads the list again after it.
    void comandosDaLista()
    {
        const int a = conta(*t, "PARCELA 1", "2026-03-01", 100, 0, "0", 1, {}, 1);
        const int b = conta(*t, "PARCELA 2", "2026-03-05", 60, 0, "0", 2, {}, 1);
        DialogosTeste dialogos;
        Lista l;
        l.seleciona(1);
        // Each answer confirms first and checks after, so that a failed check never leaves the window open.
        QStringList vistos;
        // Must be set before the click below: the bill window is answered while that click is
        // still running, and the checks after it see the finished result.
        dialogos.responde([&](QWidget* d) {
            auto* w = qobject_cast<TfrmContas*>(d);
            vistos << w->btbtnIncluir->text() + ":" + w->controle->text();
            w->descricao->setText("NOVA");
            w->cmbedtCodigoCliente->setText("2");
            w->pagamento->setCurrentText("BOLETO");
            w->valor->setValue(Currency(5));
            w->Data->setDate(QDate(2026, 3, 10));
            w->btbtnIncluir->click();
        });
        l.w.BitBtn1->click();
        QCOMPARE(l.linhas(), 3);
        // 100 and 60 were there, and the new bill adds 5.
        QCOMPARE(l.total("credito"), 165.0);
        QCOMPARE(l.w.clntdtstDados.asInt("CONTROLE"), b); // back on the bill that was current

        dialogos.responde([&](QWidget* d) {
            auto* w = qobject_cast<TfrmContas*>(d);
            vistos << w->btbtnIncluir->text() + ":" + w->controle->text();
            w->valor->setValue(Currency(70));
            w->btbtnIncluir->click();
        });
        // Double-clicking the grid opens the current bill for change, so the signal is emitted
        // directly with the current index.
        emit l.grade()->doubleClicked(l.grade()->currentIndex());
        QCOMPARE(coluna("CREDITO", b).toDouble(), 70.0);
        // The second bill went from 60 to 70: 100 + 70 + 5.
        QCOMPARE(l.total("credito"), 175.0);

        l.seleciona(0);
        // Answers the deletion question, which is asked when the bill window's button is clicked.
        msgs->responde(btSim);
        dialogos.responde([&](QWidget* d) {
            auto* w = qobject_cast<TfrmContas*>(d);
            vistos << w->btbtnIncluir->text() + ":" + w->controle->text();
            w->btbtnIncluir->click();
        });
        l.w.btbtnExcluir->click();
        // The key box is empty for a new bill and holds the current bill's key in the other two
        // modes, which shows that each command acted on the selected row.
        QCOMPARE(vistos,
                 (QStringList{"Incluir:", QStringLiteral("Alterar:%1").arg(b), QStringLiteral("Excluir:%1").arg(a)}));
        QCOMPARE(quantas("CONTAS"), 2);
        QCOMPARE(l.linhas(), 2);
        QCOMPARE(l.w.clntdtstDados.recNo(), 0); // the bill that was current is gone
        QCOMPARE(msgs->textos(), QStringList{"Confirma a exclusão?"});
    }

    // Settling

    void baixaEscreveOCaixaEApagaAConta_data()
    {
        QTest::addColumn<bool>("pagar");
        QTest::addColumn<QVariant>("pagamento");
        QTest::newRow("conta a receber de uma O.S.") << false << QVariant(1);
        QTest::newRow("conta a pagar sem forma") << true << QVariant();
    }
    void baixaEscreveOCaixaEApagaAConta()
    {
        QFETCH(bool, pagar);
        QFETCH(QVariant, pagamento);
        // A second bill that isn't selected: it must survive the settlement and leave 5 as the
        // credit total.
        conta(*t, "OUTRA", "2026-03-01", 5, 0, "0", 2);
        if (pagar)
            conta(*t, "COMPRA DE TINTA", "2026-03-05", {}, 80.25, "1", {}, 1, pagamento);
        else
            conta(*t, "O.S. : 10 CLIENTE : 1 Parcela N.: 1", "2026-03-05", 150.75, {}, "0", 1, {}, pagamento, 10);
        DialogosTeste dialogos;
        Lista l;
        l.seleciona(1);
        msgs->responde(btSim);
        dialogos.responde([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QString("Data de Pagamento"));
            QCOMPARE(d->findChild<DateEdit*>("data")->date(), DiaDoTeste());
            // pagoEm() returns a responder, which is called at once on the prompt now open.
            pagoEm("20/03/2026")(d);
        });
        l.w.BitBtn3->click();
        QCOMPARE(msgs->textos(), QStringList{PerguntaBaixa});
        QCOMPARE(dialogos.vistos(), 1);
        QCOMPARE(quantas("CONTAS"), 1);
        QCOMPARE(quantas("CAIXA"), 1);
        // Reads without a condition, since the count above has shown a single cash row.
        const auto caixa = [&](const char* campo) {
            return t->valor(QStringLiteral("select %1 from CAIXA").arg(campo));
        };
        QCOMPARE(caixa("DESCRICAO").toString(),
                 QString(pagar ? "COMPRA DE TINTA" : "O.S. : 10 CLIENTE : 1 Parcela N.: 1"));
        // The day typed into the prompt is used, not the bill's own date of 5 March.
        QCOMPARE(caixa("DATA").toDate(), QDate(2026, 3, 20));
        // The bill's unused side was inserted as null and must read as 0 in the cash row.
        QCOMPARE(caixa("CREDITO").toDouble(), pagar ? 0.0 : 150.75);
        QCOMPARE(caixa("DEBITO").toDouble(), pagar ? 80.25 : 0.0);
        QCOMPARE(caixa("PAGAMENTO").isNull() ? QVariant() : QVariant(caixa("PAGAMENTO").toInt()), pagamento);
        // The receivable had order number 10, but it isn't carried over to the cash row.
        QVERIFY(caixa("NUMSAIDA").isNull());
        QVERIFY(caixa("NUMENTRADA").isNull());
        QCOMPARE(l.linhas(), 1);
        QCOMPARE(l.total("credito"), 5.0);
    }

    void baixaNaoFeita_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("dia");
        // How many times the date prompt must appear: 0 when the settlement stops before it, 1
        // when the day typed is what stops it.
        QTest::addColumn<int>("prompts");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("respondido Não") << int(btNao) << QString() << "20/03/2026" << 0 << QStringList{PerguntaBaixa};
        QTest::newRow("conta de nota fiscal, antes de pedir a data")
            << int(btSim) << "NF123"
            << "20/03/2026" << 0
            << QStringList{PerguntaBaixa, "Esta conta só poderá ser baixada no controle de baixa de compras."};
        // A blank day, like an impossible one, gives up the settlement without any message beyond
        // the question.
        QTest::newRow("data em branco") << int(btSim) << QString() << QString() << 1 << QStringList{PerguntaBaixa};
        QTest::newRow("data que não existe")
            << int(btSim) << QString() << "31/02/2025" << 1 << QStringList{PerguntaBaixa};
    }
    void baixaNaoFeita()
    {
        QFETCH(int, resposta);
        QFETCH(QString, nota);
        QFETCH(QString, dia);
        QFETCH(int, prompts);
        QFETCH(QStringList, mensagens);
        conta(*t, "NOTA", "2026-03-05", 0, 80, "1", {}, 1, 1, {}, nota.isEmpty() ? QVariant() : QVariant(nota));
        DialogosTeste dialogos;
        Lista l;
        msgs->responde(resposta);
        // Set in every row, even where no prompt is expected, so a prompt opened by mistake would
        // be answered and counted instead of left waiting.
        dialogos.responde(pagoEm(dia));
        l.w.BitBtn3->click();
        QCOMPARE(msgs->textos(), mensagens);
        QCOMPARE(dialogos.vistos(), prompts);
        QCOMPARE(quantas("CONTAS"), 1);
        QCOMPARE(quantas("CAIXA"), 0);
        QVERIFY(l.w.isVisible());
    }

    // A cash row the database refuses leaves the bill where it was; the user hears of it once the settlement
    // is undone, and the list closes as the data module says.
    void caixaRecusadoMantemAConta()
    {
        const int c = conta(*t, "PARCELA", "2026-03-05", 100, 0, "0", 1, {}, 1);
        // The trigger raises this exception before any insert into CAIXA, so the settlement fails
        // at its cash row.
        t->exec("CREATE EXCEPTION RECUSA 'caixa recusado'");
        t->exec("CREATE TRIGGER RECUSA_CX FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION RECUSA; END");
        QList<bool> emTransacao;
        // DefineRespondedor() returns the responder it replaces. Setting an empty one first gets
        // hold of the recorder's, which the wrapper below calls so that messages are still
        // recorded and answered.
        const RespondedorMensagem gravador = DefineRespondedor({});
        DefineRespondedor([&](const MensagemMostrada& m) {
            emTransacao << t->conexao().emTransacao();
            return gravador(m);
        });
        DialogosTeste dialogos;
        Lista l;
        msgs->responde(btSim);
        dialogos.responde(pagoEm("20/03/2026"));
        l.w.BitBtn3->click();
        // Put back before the first check: a failed check returns from the test, and the wrapper
        // refers to locals that would then be gone.
        DefineRespondedor(gravador);
        QCOMPARE(msgs->quantas(), 2);
        QVERIFY2(msgs->ultima().contains("caixa recusado"), qPrintable(msgs->ultima()));
        // One entry for the question and one for the error. No transaction may be open at either,
        // as it would stay open for as long as the user took to answer.
        QCOMPARE(emTransacao, (QList<bool>{false, false}));
        QCOMPARE(coluna("CREDITO", c).toDouble(), 100.0);
        QCOMPARE(quantas("CAIXA"), 0);
        QVERIFY(t->dados().FechaAposErro);
        QVERIFY(!l.w.isVisible());
    }

    // The list shows what it read last; a bill settled or deleted since is not settled again.
    void baixaDeContaQueJaSaiu()
    {
        const int c = conta(*t, "PARCELA", "2026-03-05", 100, 0, "0", 1, {}, 1);
        DialogosTeste dialogos;
        Lista l;
        // Deleted after the list was read, so the row is still shown and can still be chosen.
        t->exec("DELETE FROM CONTAS WHERE CONTROLE = ?", {c});
        msgs->responde(btSim);
        dialogos.responde(pagoEm("20/03/2026"));
        l.w.BitBtn3->click();
        QCOMPARE(msgs->textos(), (QStringList{PerguntaBaixa, Excluido}));
        QCOMPARE(quantas("CAIXA"), 0);
        // The list was read again after the refusal, so the vanished bill is no longer shown.
        QCOMPARE(l.linhas(), 0);
        // A bill already gone isn't a database error, so the list stays open, unlike after a
        // refused cash row.
        QVERIFY(l.w.isVisible());
    }

    // Two workstations settle one bill: the second finds it gone and writes no money.
    void duasEstacoesBaixamAMesmaConta()
    {
        if (!TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        // The test sets up its own database and recorder, so the shared ones are released first,
        // the recorder before the database. From here on coluna() and quantas() can't be used, as
        // they read through t.
        msgs.reset();
        t.reset();
        TestDatabase s(TestDatabase::Modo::Servidor);
        MensagensTeste m;
        cadastros(s);
        const int c = conta(s, "PARCELA", "2026-03-05", 100, 0, "0", 1, {}, 1);
        DialogosTeste dialogos;
        TConsContPagRec lista;
        CadastroTeste::mostra(lista);
        // Makes sure the list has the bill before the other workstation takes it.
        QCOMPARE(lista.clntdtstDados.recordCount(), 1);

        auto outra = s.outraConexao();
        outra->iniciaTransacao();
        outra->executa("DELETE FROM CONTAS WHERE CONTROLE = ?", {c}).finish();
        outra->executa("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO) VALUES ('PARCELA', '2026-03-19', 100)").finish();
        // The commit makes the other workstation's deletion and cash row visible to the list's
        // connection.
        outra->confirmaTransacao();

        m.responde(btSim);
        dialogos.responde(pagoEm("20/03/2026"));
        lista.BitBtn3->click();
        QCOMPARE(m.textos(), (QStringList{PerguntaBaixa, Excluido}));
        // The one cash row is the other workstation's, dated the 19th; a second settlement would
        // have added one dated the 20th.
        QCOMPARE(s.valor("select count(*) from CAIXA").toInt(), 1);
        QCOMPARE(s.valor("select DATA from CAIXA").toDate(), QDate(2026, 3, 19));
        QCOMPARE(lista.clntdtstDados.recordCount(), 0);
    }

    // The main window's entries, by the names it opens them with.
    void entradasDaJanelaPrincipal_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("soAdministrador");
        QTest::newRow("Controle de contas") << "TConsContPagRec" << true;
        QTest::newRow("Consulta de contas") << "TConsultaContasPR" << true;
        QTest::newRow("Clientes em débito") << "TConsultaDebitos" << false;
    }
    void entradasDaJanelaPrincipal()
    {
        QFETCH(QString, janela);
        QFETCH(bool, soAdministrador);
        RegistraJanelasDoSistema();
        // The second argument says whether the user is an administrator. An empty name means that
        // the window was refused.
        QCOMPARE(JanelaAberta(janela, false), soAdministrador ? QString() : janela);
        QCOMPARE(msgs->textos(), soAdministrador ? QStringList{"Usuário não tem permissão."} : QStringList{});
        QCOMPARE(JanelaAberta(janela, true), janela);
        // Still the one message from the refused call: opening as administrator adds none.
        QCOMPARE(msgs->quantas(), soAdministrador ? 1 : 0);
    }
};

// Supplies a main() with the QApplication the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(tst_contas)
#include "tst_contas.moc"
