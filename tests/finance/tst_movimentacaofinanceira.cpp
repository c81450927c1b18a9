/*
 * Drives the financial movement window and its report with Qt Test, against a test database. Small
 * helpers insert orders, items and FINANCE rows, and Janela wraps a shown window whose period is
 * already set. A window test fills the database, builds the message catcher and then the window,
 * presses buttons by object name, and compares the window's dataset, the total boxes and the
 * FINANCE table. Locals are destroyed in reverse order, so the window goes before the database it
 * works on. The order sums and the report are also called directly, without a window.
 */
#include "finance/MovimentacaoFinanceira.h"
#include "finance/TfrmMovimentacaoFinanceira.h"
#include "finance/TfrmReportMovimentacaoFinanceira.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "support/CadastroTeste.h"
#include "support/JanelasCoreTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using JanelasCoreTeste::filho;

namespace {

const Periodo Marco{QDate(2025, 3, 1), QDate(2025, 3, 31)};

// FECHADO and FINALIZADO are independent flags: 'N' in the first makes the order an estimate, 'N'
// in the second an order not finalised. Discounts are held on the order, one for services and one
// for parts, not on its items.
void ordem(TestDatabase& t, int numos, const QDateTime& emissao, const char* fechado, const char* finalizado,
           double descServ = 0, double desconto = 0)
{
    t.exec(
        "INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, FECHADO, FINALIZADO, DESCSERV, DESCONTO) VALUES (?, ?, ?, ?, ?, ?)",
        {numos, emissao, QString(fechado), QString(finalizado), descServ, desconto});
}

// tipo is a QVariant so that a NULL kind can be stored. total is the amount of the whole line,
// while custo is per unit and has to be multiplied by quant: 2 units at 40.00 cost 80.00.
void item(TestDatabase& t, int numos, const QVariant& tipo, int produto, double total, double custo = 0,
          double quant = 1)
{
    t.exec("INSERT INTO ITENSERV (NUMOS, TIPO, PRODUTO, QUANT, TOTAL, CUSTO_UNITARIO) VALUES (?, ?, ?, ?, ?, ?)",
           {numos, tipo, produto, quant, total, custo});
}

// March 2025, finalised: services 300.00 (one of them written before items had a kind), parts 200.00 (a
// product whose code is 1 among them), cost 120.00, discounts 10.00 and 5.00. Also an estimate and an order not
// finalised (a service of 70.00), and a finalised order of April.
void ordensDeMarco(TestDatabase& t)
{
    // The one order that counts when finalised orders of March are asked for. Services are 200 +
    // 100 = 300, parts 120 + 80 = 200 and cost 2 x 40 + 2 x 20 = 120; the discounts 10 and 5 come
    // from the order itself.
    ordem(t, 1, QDateTime(QDate(2025, 3, 10), QTime(9, 0)), "S", "S", 10, 5);
    item(t, 1, "S", 1, 200);
    // A null QVariant is bound as NULL. The sum has to take a missing TIPO as a service, or
    // services would come to 200 instead of 300.
    item(t, 1, QVariant(QMetaType(QMetaType::QString)), 1, 100);
    item(t, 1, "P", 1, 120, 40, 2);
    item(t, 1, "A", 0, 80, 20, 2);
    // Finalised but an estimate, so FECHADO alone keeps it out when finalised orders are summed.
    // Its 999.00 and its cost of 9.00 would stand out in a total they reached.
    ordem(t, 2, QDateTime(QDate(2025, 3, 11), QTime(9, 0)), "N", "S");
    item(t, 2, "S", 1, 999, 9);
    ordem(t, 3, QDateTime(QDate(2025, 3, 12), QTime(9, 0)), "S", "N");
    item(t, 3, "S", 1, 70);
    ordem(t, 4, QDateTime(QDate(2025, 4, 1), QTime(9, 0)), "S", "S", 1, 1);
    item(t, 4, "S", 1, 999, 9);
}

// fixo decides what a new display does with the row: lines marked 'N' are the computed ones and
// are replaced, while 'S' and NULL mark lines that are kept. It is a QVariant for the sake of that
// NULL.
void linha(TestDatabase& t, const QDate& data, const char* descricao, const char* tipo, const QVariant& fixo,
           double valor)
{
    t.exec("INSERT INTO FINANCE (DATA, DESCRICAO, TIPO, FIXO, VALOR) VALUES (?, ?, ?, ?, ?)",
           {data, QString::fromUtf8(descricao), QString(tipo), fixo, valor});
}

// The listing as "descrição|tipo|valor" lines, in the order shown.
QStringList listagem(const RecordSet& rs)
{
    // arg writes a double in general format, so 120.0 becomes "120" and 50.5 stays "50.5".
    // calculadas formats its numbers the same way, which lets the two lists be compared as text.
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i)
        r << QStringLiteral("%1|%2|%3")
                 .arg(rs.value(i, rs.fieldIndex("DESCRICAO")).toString(), rs.value(i, rs.fieldIndex("TIPO")).toString())
                 .arg(rs.value(i, rs.fieldIndex("VALOR")).toDouble());
    return r;
}

// The six computed lines, in the order the window lists them. The general total is services plus
// parts, 300 + 200 = 500, with cost and discounts left out; its type is a blank, so it enters
// neither credit nor debit. The leading space in its description is part of the text to match.
QStringList calculadas(double custo, double servicos, double pecas, double descServ, double descPecas, double geral)
{
    return {QStringLiteral("TOTAL DE CUSTO DAS PEÇAS|D|%1").arg(custo),
            QStringLiteral("TOTAL DE SERVIÇOS|C|%1").arg(servicos),
            QStringLiteral("TOTAL DE PEÇAS|C|%1").arg(pecas),
            QStringLiteral("TOTAL DE DESCONTOS NOS SERVIÇOS|D|%1").arg(descServ),
            QStringLiteral("TOTAL DE DESCONTOS NAS PEÇAS|D|%1").arg(descPecas),
            QStringLiteral(" TOTAL GERAL DE O.S.| |%1").arg(geral)};
}

const QStringList Despesas{"DESPESAS FIXAS|D|0", "DESPESAS VARIAVEIS|D|0"};

// A window shown and set to a period, but not yet listing: the test still has to press
// btbtnExibir. Widgets are found by object name, so renaming one in the window breaks these
// lookups.
struct Janela
{
    TfrmMovimentacaoFinanceira w;
    Janela(const Periodo& p = Marco, bool finalizadas = true)
    {
        CadastroTeste::mostra(w);
        w.dataInicial()->setDate(p.inicio);
        w.dataFinal()->setDate(p.fim);
        filho<QCheckBox>(w, "chkbxFinalizada")->setChecked(finalizadas);
    }
    void clica(const char* botao) { filho<QPushButton>(w, botao)->click(); }
    QTableView* grade() { return filho<QTableView>(w, "dbgrdDados"); }
    double total(const char* nome) { return filho<CurrencyEdit>(w, nome)->value().toDouble(); }
    // Listing means both that the grid is usable and that the period is locked. The negation holds
    // as soon as one of the two fails, so !mostrando() does not prove that both have gone back.
    bool mostrando() { return grade()->isEnabled() && !filho<QWidget>(w, "dtedtDataInicial")->isEnabled(); }
    int linhaDe(const QString& descricao)
    {
        const RecordSet& rs = w.clntdtstDados;
        for (int i = 0; i < rs.recordCount(); ++i)
            if (rs.value(i, rs.fieldIndex("DESCRICAO")).toString() == descricao)
                return i;
        return -1;
    }
    // Makes a cell current and sends one key to the grid. Column 2 holds the value. A digit sent
    // there opens the cell's editor and becomes its first character, so the keys after it must go
    // to QApplication::focusWidget() and not to the grid.
    void teclaNaLinha(const QString& descricao, int coluna, Qt::Key tecla, Qt::KeyboardModifiers mod = {})
    {
        grade()->setFocus();
        grade()->setCurrentIndex(grade()->model()->index(linhaDe(descricao), coluna));
        QTest::keyClick(grade(), tecla, mod);
    }
};

} // namespace

class tst_movimentacaofinanceira : public QObject
{
    Q_OBJECT

private slots:
    void exibir_data()
    {
        QTest::addColumn<bool>("comOrdens");
        QTest::addColumn<bool>("finalizadas");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<double>("credito");
        QTest::addColumn<double>("debito");
        QTest::newRow("ordens finalizadas do período")
            << true << true << Despesas + calculadas(120, 300, 200, 10, 5, 500) << 500.0 << 135.0;
        // Clearing the box selects the orders that are not finalised instead of adding them to the
        // others: 70 and not 370. The estimate is marked finalised, so it stays out here too.
        QTest::newRow("caixa desmarcada: só as não finalizadas")
            << true << false << Despesas + calculadas(0, 70, 0, 0, 0, 70) << 70.0 << 0.0;
        QTest::newRow("sem ordens nem lançamentos")
            << false << true << Despesas + calculadas(0, 0, 0, 0, 0, 0) << 0.0 << 0.0;
    }
    void exibir()
    {
        QFETCH(bool, comOrdens);
        QFETCH(bool, finalizadas);
        QFETCH(QStringList, linhas);
        QFETCH(double, credito);
        QFETCH(double, debito);
        TestDatabase t;
        if (comOrdens)
            ordensDeMarco(t);
        MensagensTeste msgs;
        Janela j(Marco, finalizadas);
        QVERIFY(!j.mostrando());
        QVERIFY(!filho<QPushButton>(j.w, "btbtnExcluir")->isEnabled());
        j.clica("btbtnExibir");
        QCOMPARE(msgs.textos(), QStringList());
        QCOMPARE(listagem(j.w.clntdtstDados), linhas);
        QCOMPARE(j.total("crrncedtCredito"), credito);
        QCOMPARE(j.total("crrncedtDebito"), debito);
        QCOMPARE(j.total("crrncedtSaldo"), credito - debito);
        QVERIFY(j.mostrando());
        QVERIFY(filho<QPushButton>(j.w, "btbtnExcluir")->isEnabled());
        QVERIFY(filho<QPushButton>(j.w, "btbtnSair")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), j.grade());
        // Stored as shown, every line on the first day.
        QCOMPARE(t.valor("select count(*) from FINANCE where DATA = '2025-03-01'").toInt(), 8);
        QCOMPARE(t.valor("select count(*) from FINANCE where FIXO = 'N'").toInt(), 6);
        QCOMPARE(t.valor("select VALOR from FINANCE where TIPO = ' '").toDouble(),
                 linhas.last().section('|', 2).toDouble());

        j.clica("btbtnCancelar");
        QVERIFY(!j.mostrando());
        QVERIFY(!j.w.clntdtstDados.active());
        QCOMPARE(j.total("crrncedtCredito"), 0.0);
        QCOMPARE(QApplication::focusWidget(), j.w.dataInicial());
    }

    // The clerk's path: Enter from the dates to the check box and on to "Exibir", which it presses.
    void pelaTeclado()
    {
        TestDatabase t;
        ordensDeMarco(t);
        MensagensTeste msgs;
        // The box starts cleared, so the Space key below has to tick it. Were that key lost, the
        // credit would be 70.00 and not 500.00.
        Janela j(Marco, false);
        QCOMPARE(QApplication::focusWidget(), j.w.dataInicial());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.w.dataFinal());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), filho<QCheckBox>(j.w, "chkbxFinalizada"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), filho<QPushButton>(j.w, "btbtnExibir"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(j.mostrando());
        QCOMPARE(j.total("crrncedtCredito"), 500.0);
        QCOMPARE(msgs.quantas(), 0);
    }

    // An order counts from the first second after the first day begins to the last second of the last day.
    void limitesDoPeriodo_data()
    {
        QTest::addColumn<QDateTime>("emissao");
        QTest::addColumn<bool>("conta");
        QTest::newRow("primeiro dia 00:00:00") << QDateTime(Marco.inicio, QTime(0, 0)) << false;
        QTest::newRow("primeiro dia 00:00:01") << QDateTime(Marco.inicio, QTime(0, 0, 1)) << true;
        QTest::newRow("último dia 23:59:59") << QDateTime(Marco.fim, QTime(23, 59, 59)) << true;
        QTest::newRow("dia seguinte 00:00:00") << QDateTime(Marco.fim.addDays(1), QTime(0, 0)) << false;
    }
    // Calls SomaOrdens directly, without a window. The service amount comes from the item and the
    // two discounts from the order, so all three are checked: a period applied to one of them
    // alone would show.
    void limitesDoPeriodo()
    {
        QFETCH(QDateTime, emissao);
        QFETCH(bool, conta);
        TestDatabase t;
        ordem(t, 1, emissao, "S", "S", 2, 3);
        item(t, 1, "S", 1, 100);
        const SomasDasOrdens s = SomaOrdens(t.conexao(), Marco, true);
        QCOMPARE(s.servicos, Currency(conta ? 100 : 0));
        QCOMPARE(s.descontosNosServicos, Currency(conta ? 2 : 0));
        QCOMPARE(s.descontosNasPecas, Currency(conta ? 3 : 0));
    }

    // The computed lines are made anew each time; the kept ones and those of other periods stay.
    void exibirDuasVezes()
    {
        TestDatabase t;
        ordensDeMarco(t);
        linha(t, QDate(2025, 3, 20), "ALUGUEL", "D", "S", 800);
        // NULL in FIXO is kept just as 'S' is. In SQL a comparison with NULL is not true, so a
        // condition written as FIXO = 'S' would miss this row.
        linha(t, QDate(2025, 3, 21), "AJUSTE", "C", QVariant(QMetaType(QMetaType::QString)), 25);
        // Same description and same 'N' as a computed line of March, so its date is all that
        // protects it from being replaced.
        linha(t, QDate(2025, 2, 1), "TOTAL DE SERVIÇOS", "C", "N", 42);
        MensagensTeste msgs;
        Janela j;
        j.clica("btbtnExibir");
        j.clica("btbtnCancelar");
        j.clica("btbtnExibir");
        QCOMPARE(msgs.quantas(), 0);
        // A line that is there keeps the two expense lines from coming.
        QCOMPARE(listagem(j.w.clntdtstDados),
                 QStringList({"ALUGUEL|D|800", "AJUSTE|C|25"}) + calculadas(120, 300, 200, 10, 5, 500));
        // Two kept lines, six computed and one of February. If the second display added its lines
        // without removing the first six, this would be 15.
        QCOMPARE(t.valor("select count(*) from FINANCE").toInt(), 9);
        QCOMPARE(t.valor("select count(*) from FINANCE where DATA = '2025-02-01'").toInt(), 1);
        QCOMPARE(j.total("crrncedtCredito"), 525.0);
        QCOMPARE(j.total("crrncedtDebito"), 935.0);
    }

    // A line the database refuses, or a sum that fails, leaves the period as it was: the old computed lines do
    // not go alone, and the window stays on the period.
    void exibirQueFalhaNaoApagaNada_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::newRow("linha recusada pelo banco")
            << "CREATE TRIGGER RECUSA_FIN FOR FINANCE BEFORE INSERT AS BEGIN EXCEPTION RECUSA; END";
        QTest::newRow("soma que falha") << "ALTER TABLE ORDESERV DROP DESCSERV";
    }
    void exibirQueFalhaNaoApagaNada()
    {
        QFETCH(QString, falha);
        TestDatabase t;
        ordensDeMarco(t);
        // Has the shape of an old computed line, which a display normally replaces. It has to go
        // in before falha runs, since the trigger would refuse it too.
        linha(t, Marco.inicio, "TOTAL DE SERVIÇOS", "C", "N", 42);
        // The trigger names this exception, so it has to exist first; the other data row does not
        // use it.
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        t.exec(falha);
        MensagensTeste msgs;
        Janela j;
        j.clica("btbtnExibir");
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(!j.mostrando());
        QVERIFY(!j.w.clntdtstDados.active());
        QCOMPARE(t.valor("select count(*) from FINANCE").toInt(), 1);
        QCOMPARE(t.valor("select VALOR from FINANCE").toDouble(), 42.0);
    }

    // The value typed is stored when the cell is left: it is still there after "Sair".
    void edicaoGravadaNaHora()
    {
        TestDatabase t;
        MensagensTeste msgs;
        {
            Janela j;
            j.clica("btbtnExibir");
            // The 5 opens the editor, "0,5" follows it, and Enter stores 50.5: the comma is the
            // decimal mark.
            j.teclaNaLinha("TOTAL DE PEÇAS", 2, Qt::Key_5);
            QTest::keyClicks(QApplication::focusWidget(), "0,5");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The macro keeps processing events until the total agrees, as it need not be up to
            // date when the key call returns.
            QTRY_COMPARE(j.total("crrncedtCredito"), 50.5);
            j.teclaNaLinha("DESPESAS FIXAS", 2, Qt::Key_5);
            QTest::keyClicks(QApplication::focusWidget(), "0");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(j.total("crrncedtDebito"), 50.0);
            QCOMPARE(j.total("crrncedtSaldo"), 0.5);
            QCOMPARE(j.grade()->currentIndex().row(), j.linhaDe("DESPESAS FIXAS"));
            QCOMPARE(j.grade()->currentIndex().column(), 2);
            QCOMPARE(t.valor("select VALOR from FINANCE where DESCRICAO = 'DESPESAS FIXAS'").toDouble(), 50.0);
            // Typed and left for "Sair" without Enter.
            j.teclaNaLinha("DESPESAS VARIAVEIS", 2, Qt::Key_3);
            // A real mouse click takes the focus from the editor, so the cell is left as a user
            // would leave it. Calling click() on the button would not move the focus.
            QTest::mouseClick(filho<QPushButton>(j.w, "btbtnSair"), Qt::LeftButton);
            QTRY_VERIFY(!j.w.isVisible());
        }
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select VALOR from FINANCE where DESCRICAO = 'DESPESAS FIXAS'").toDouble(), 50.0);
        QCOMPARE(t.valor("select VALOR from FINANCE where DESCRICAO = 'DESPESAS VARIAVEIS'").toDouble(), 3.0);
        QCOMPARE(t.valor("select count(*) from FINANCE").toInt(), 8); // changed, never added
    }

    // A window destroyed with a value still being typed in the grid goes without a fault.
    void fechadaComCelulaAberta()
    {
        TestDatabase t;
        MensagensTeste msgs;
        {
            Janela j;
            j.clica("btbtnExibir");
            j.teclaNaLinha("DESPESAS FIXAS", 2, Qt::Key_7);
            // Proves that an editor really is open; without this the block could end with nothing
            // being edited and the test would check nothing.
            QVERIFY(qobject_cast<CurrencyEdit*>(QApplication::focusWidget()));
        }
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select count(*) from FINANCE").toInt(), 8);
    }

    void excluirLinha_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<double>("credito");
        QTest::addColumn<double>("debito");
        QTest::addColumn<int>("alugueis");
        // The two ALUGUEL rows are inserted with equal values, so a delete that matched on those
        // values would remove both. One has to go and one stay: the debit falls from 200 to 100.
        QTest::newRow("uma de duas linhas iguais") << "ALUGUEL" << false << int(btSim) << 100.0 << 100.0 << 1;
        QTest::newRow("linha de crédito") << "RECEITA" << false << int(btSim) << 30.0 << 200.0 << 2;
        QTest::newRow("total geral não muda os totais")
            << " TOTAL GERAL DE O.S." << false << int(btSim) << 100.0 << 200.0 << 2;
        QTest::newRow("resposta não") << "ALUGUEL" << false << int(btNao) << 100.0 << 200.0 << 2;
        // The prepared answer is yes, so the line survives because the question does not come up,
        // not because of the reply.
        QTest::newRow("ctrl+delete não faz nada") << "ALUGUEL" << true << int(btSim) << 100.0 << 200.0 << 2;
    }
    void excluirLinha()
    {
        QFETCH(QString, descricao);
        QFETCH(bool, ctrl);
        QFETCH(int, resposta);
        QFETCH(double, credito);
        QFETCH(double, debito);
        QFETCH(int, alugueis);
        TestDatabase t;
        ordem(t, 1, QDateTime(QDate(2025, 3, 10), QTime(9, 0)), "S", "S");
        item(t, 1, "S", 1, 30);
        linha(t, Marco.inicio, "ALUGUEL", "D", "S", 100);
        linha(t, Marco.inicio, "ALUGUEL", "D", "S", 100);
        linha(t, Marco.inicio, "RECEITA", "C", "S", 70);
        MensagensTeste msgs;
        msgs.responde(resposta);
        Janela j;
        j.clica("btbtnExibir");
        QCOMPARE(j.total("crrncedtCredito"), 100.0);
        j.teclaNaLinha(descricao, 0, Qt::Key_Delete, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(msgs.textos(),
                 ctrl ? QStringList() : QStringList{"Tem certeza que deseja EXCLUIR o item selecionado?"});
        QCOMPARE(j.total("crrncedtCredito"), credito);
        QCOMPARE(j.total("crrncedtDebito"), debito);
        QCOMPARE(j.total("crrncedtSaldo"), credito - debito);
        QCOMPARE(t.valor("select count(*) from FINANCE where DESCRICAO = 'ALUGUEL'").toInt(), alugueis);
        QCOMPARE(j.w.clntdtstDados.recordCount(), t.valor("select count(*) from FINANCE").toInt());
        QVERIFY(j.mostrando());
    }

    void excluirPeriodo_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("restam");
        // After yes the April line alone is left. After no there are the two ALUGUEL lines and the
        // six computed ones, eight; the line of 31 March keeps the expense lines from being added.
        QTest::newRow("sim") << int(btSim) << 1;
        QTest::newRow("não") << int(btNao) << 8;
    }
    void excluirPeriodo()
    {
        QFETCH(int, resposta);
        QFETCH(int, restam);
        TestDatabase t;
        // On the last day and marked 'S': deleting the period takes kept lines as well, unlike a
        // new display.
        linha(t, QDate(2025, 3, 31), "ALUGUEL", "D", "S", 800);
        linha(t, QDate(2025, 4, 1), "ALUGUEL", "D", "S", 800);
        MensagensTeste msgs;
        msgs.responde(resposta);
        Janela j;
        j.clica("btbtnExibir");
        j.clica("btbtnExcluir");
        QCOMPARE(msgs.textos(), QStringList{"Confirma a exclusão dos lançamentos no período informado?"});
        QCOMPARE(msgs.mostradas().first().tipo, TipoMensagem::Erro);
        QCOMPARE(t.valor("select count(*) from FINANCE").toInt(), restam);
        QCOMPARE(j.mostrando(), resposta == btNao);
        QCOMPARE(t.valor("select count(*) from FINANCE where DATA = '2025-04-01'").toInt(), 1);
    }

    // A blank date is a period not typed yet: nothing happens. One that is no date is told.
    void datasErradas_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("mensagens");
        const QStringList invalida{"Data inválida! Tecle <ENTER>."};
        for (const char* b : {"btbtnExibir", "btbtnImprimePeriodo"}) {
            QTest::addRow("%s, data em branco", b) << b << "" << QStringList();
            QTest::addRow("%s, 31/02/2025", b) << b << "31/02/2025" << invalida;
        }
    }
    void datasErradas()
    {
        QFETCH(QString, botao);
        QFETCH(QString, fim);
        QFETCH(QStringList, mensagens);
        TestDatabase t;
        // Gives both buttons something to work on. The count of 1 at the end shows that no
        // computed line was added and this one was not removed.
        linha(t, Marco.inicio, "ALUGUEL", "D", "S", 800);
        MensagensTeste msgs;
        PreviewTeste preview;
        Janela j;
        j.w.dataFinal()->setText(fim);
        j.clica(botao.toLatin1());
        QCOMPARE(msgs.textos(), mensagens);
        QVERIFY(preview.documentos.isEmpty());
        QVERIFY(!j.mostrando());
        QCOMPARE(t.valor("select count(*) from FINANCE").toInt(), 1);
    }

    // Lines of equal kind, description and type print as one; the totals are recomputed or the screen's.
    void relatorio_data()
    {
        QTest::addColumn<bool>("daTela");
        QTest::addColumn<QStringList>("totais");
        // Credit is 70; debit is 100 + 150.50 + 7 = 257.50, and the balance 70 - 257.50 = -187.50.
        QTest::newRow("recalculado") << false
                                     << QStringList{"Total de Crédito : 70,00", "Total de Débito : 257,50",
                                                    "Saldo : -187,50"};
        QTest::newRow("totais da tela") << true
                                        << QStringList{"Total de Crédito : 1,00", "Total de Débito : 2,00",
                                                       "Saldo : -1,00"};
    }
    void relatorio()
    {
        QFETCH(bool, daTela);
        QFETCH(QStringList, totais);
        TestDatabase t;
        // The date plays no part in the grouping: the first two ALUGUEL rows become 250,50, while
        // the third, marked 'N', prints apart as 7,00.
        linha(t, QDate(2025, 3, 2), "ALUGUEL", "D", "S", 100);
        linha(t, QDate(2025, 3, 9), "ALUGUEL", "D", "S", 150.5);
        linha(t, QDate(2025, 3, 9), "ALUGUEL", "D", "N", 7);
        linha(t, QDate(2025, 3, 5), "RECEITA", "C", "S", 70);
        linha(t, QDate(2025, 4, 1), "ABRIL", "C", "S", 999);
        const std::optional<TotaisMovimento> tela =
            daTela ? std::optional<TotaisMovimento>({Currency(1), Currency(2)}) : std::nullopt;
        const ReportDocument d = TfrmReportMovimentacaoFinanceira().Documento(Marco.inicio, Marco.fim, tela);
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(d.pageSize, QSizeF(215.9, 279.4));
        const QStringList textos = d.pages[0].texts();
        // On a string list contains matches whole texts, so "7,00" cannot be met by part of a
        // longer amount.
        for (const char* esperado : {"MOVIMENTAÇÃO FINANCEIRA", "Período : 01/03/2025 até 31/03/2025",
                                     "Descrição do Lançamento", "C/D", "Valor", "250,50", "7,00", "70,00"})
            QVERIFY2(textos.contains(QString::fromUtf8(esperado)), esperado);
        QCOMPARE(textos.count("ALUGUEL"), 2); // the computed line apart from the two kept ones
        QVERIFY(!textos.contains("ABRIL"));
        for (const QString& total : totais)
            QVERIFY2(textos.contains(total), qPrintable(total));
        QVERIFY(d.pages[0].findText("Data : " + DiaDoTeste().toString("dd/MM/yyyy")));
    }

    // From the window: the lower "Imprimir" prints the totals on the screen; an empty period prints nothing
    // and says nothing.
    void imprimirDaJanela()
    {
        TestDatabase t;
        MensagensTeste msgs;
        PreviewTeste preview;
        Janela vazio({QDate(2025, 1, 1), QDate(2025, 1, 31)});
        vazio.clica("btbtnImprimePeriodo");
        QVERIFY(preview.documentos.isEmpty());

        Janela j;
        j.clica("btbtnExibir");
        j.teclaNaLinha("DESPESAS FIXAS", 2, Qt::Key_9);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(j.total("crrncedtDebito"), 9.0);
        j.clica("btbtnImprimir");
        QCOMPARE(preview.documentos.size(), 1);
        QVERIFY(preview.documentos[0].pages[0].findText("Total de Débito : 9,00"));
        QCOMPARE(msgs.quantas(), 0);
    }
};

// Supplies main with a QApplication. The include after it is needed because a class with Q_OBJECT
// is defined in this .cpp, and its moc code has to be compiled here.
QTEST_MAIN(tst_movimentacaofinanceira)
#include "tst_movimentacaofinanceira.moc"
