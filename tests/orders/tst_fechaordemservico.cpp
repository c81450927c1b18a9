/*
 * Drives the order-closing window through its real widgets and then checks what the database, the
 * message boxes and the printer received. Each test builds a TestDatabase, fills it with the same
 * base rows, installs the recorders for messages and, where needed, printouts, and opens the
 * window last. An order is loaded by number, closed with a payment method, and the ORDESERV, CAIXA
 * and CONTAS rows are read back with plain SQL. Modal dialogs block the click that opens them, so
 * their answers have to be queued before that click. The failure cases rest on the same base rows:
 * old money rows of order 120 are replaced by a successful closing and must survive a refused one.
 */
#include "core/TfrmPesquisaRapidaPadrao.h"
#include "finance/TFechCaixa.h"
#include "finance/TRelatFechCaixa.h"
#include "finance/TfrmControleParcelamento.h"
#include "orders/DocumentoOS.h"
#include "orders/ImpressaoOS.h"
#include "orders/TfechaOrdemServico.h"
#include "platform/data/Conexao.h"
#include "platform/widgets/CurrencyEdit.h"
#include "support/DialogosTeste.h"
#include "support/DinheiroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"
#include "support/TransacaoNasMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// One recorded print request. The plan text is empty for a cash closing and holds the instalment
// list for a closing in instalments.
struct Impressao
{
    int numos = 0;
    QString plano;
};

// Records the printouts the closing asks for.
class ImpressoraTeste
{
public:
    // The registered function captures this object, so the recorder must stay alive as long as it
    // is installed; the destructor takes it out again. A type other than "OS" fails the test, and
    // since QCOMPARE returns from the lambda, that request is not recorded.
    ImpressoraTeste()
    {
        DefineImpressoraOS([this](const QString& tipo, int numos, const QString& plano) {
            QCOMPARE(tipo, QString("OS"));
            impressoes.append({numos, plano});
        });
    }
    ~ImpressoraTeste() { DefineImpressoraOS({}); }
    QVector<Impressao> impressoes;
};

// The closing window shown, with an order loaded as the user would: number typed, field left.
struct Janela
{
    // Declared in a test after the TestDatabase, so the window is destroyed first, while the
    // database object still exists.
    TfechaOrdemServico w;
    Janela() { w.show(); }
    // Finds a widget by object name and type. findChild gives null when either does not match, and
    // the callers use the result directly, so renaming a widget in the window means changing the
    // names used here.
    template <typename T> T* campo(const char* nome) { return w.findChild<T*>(nome); }
    // setText moves no focus, so the exit handler is called by hand to load the order.
    void carrega(const QString& numero)
    {
        campo<QLineEdit>("numeroos")->setText(numero);
        w.numeroosExit();
    }
    // Closes the loaded order. A null discount leaves the amount that came with the order, while a
    // given text must parse as money because the parsed value is dereferenced. The click runs the
    // whole closing, including any modal dialog, before it returns, and it does nothing while the
    // button is disabled.
    void finaliza(const QString& forma, const QString& desconto = QString())
    {
        if (!desconto.isNull())
            campo<CurrencyEdit>("desconto")->setValue(*Currency::fromText(desconto));
        campo<QComboBox>("formapagamento")->setCurrentText(forma);
        campo<QPushButton>("Finaliza")->click();
    }
    // Nothing left loaded: no number, no customer, nothing to close. A failure here fails the calling test.
    void confirmaVazia()
    {
        // QVERIFY returns from this helper only, so after a failure the calling test still goes on
        // with its next line.
        QVERIFY(campo<QLineEdit>("numeroos")->text().isEmpty());
        QVERIFY(campo<QLineEdit>("nomecliente")->text().isEmpty());
        QVERIFY(!campo<QPushButton>("Finaliza")->isEnabled());
    }
};

// Answers the instalment editor once the closing has opened it.
void respondeEditor(const QStringList& valores, bool salva)
{
    // Call this before the click that opens the editor. The zero timer waits for the next event
    // loop, which should be the editor's own, so that the editor is the active modal widget when
    // the answer runs. The values are captured by copy because the timer fires after this function
    // has returned.
    QTimer::singleShot(0, [=] { DialogosTeste::parcelas(valores, salva)(QApplication::activeModalWidget()); });
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The methods above the slots section are helpers and are not run by themselves.
class tst_fechaordemservico : public QObject
{
    Q_OBJECT

    void dadosDeBase(TestDatabase& t)
    {
        // The base rows many expected values depend on: customer 7, one cash method, one method
        // with three instalments, an open order 120 and a finished order 121.
        t.exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, 'JOÃO DA SILVA')");
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (1, 'DINHEIRO', 0, 0)");
        // Three instalments lead to the plan editor, where the zero of DINHEIRO closes at once.
        // This method is also the first one offered in the window although its code is the higher,
        // and the preselection tests count on that.
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (5, 'CARTAO 3X', 3, 0)");
        // Order 120 is an open service order: FECHADO 'S' and FINALIZADO 'N'. Its payment code 9
        // has no row in FORMPAGA, so it stands for a method that has since been deleted.
        t.exec("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, VEICULO, PAGAMENTO, TOTAL, DESCONTO, FECHADO, "
               "FINALIZADO) VALUES (120, '2026-03-10 09:30:00', 7, 'ABC1234', 9, 300, 10, 'S', 'N')");
        t.exec("INSERT INTO ORDESERV (NUMOS, CLIENTE, TOTAL, FECHADO, FINALIZADO) VALUES (121, 7, 50, 'S', 'S')");
        // Money rows of an earlier closing of order 120, and of another order.
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, NUMSAIDA) VALUES ('ANTIGO', '2026-01-01', 300, 120)");
        t.exec("INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, TIPO, NUMSAIDA) VALUES ('ANTIGA', '2026-01-01', 9, '0', "
               "120)");
        // A row of order 121 shows that a closing replaces the money rows of its own order and
        // leaves the others.
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, NUMSAIDA) VALUES ('OUTRA', '2026-01-01', 70, 121)");
    }

    int conta(TestDatabase& t, const QString& sql) { return t.valor(sql).toInt(); }

    // Checks that a closing that did not go through left order 120 as it was. list() joins the
    // descriptions of all matching rows, so one comparison catches both a removed old row and an
    // added new one: an extra row would give "ANTIGO,O.S. ..." instead of "ANTIGO".
    void antigosIntactos(TestDatabase& t)
    {
        QCOMPARE(t.valor("select list(DESCRICAO) from CAIXA where NUMSAIDA = 120").toString(), QString("ANTIGO"));
        QCOMPARE(t.valor("select list(DESCRICAO) from CONTAS where NUMSAIDA = 120").toString(), QString("ANTIGA"));
        QCOMPARE(t.valor("select FINALIZADO from ORDESERV where NUMOS = 120").toString(), QString("N"));
    }

private slots:
    void aVista_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QVariant>("pagamento");
        QTest::addColumn<QVariant>("codigoNoCaixa");
        QTest::newRow("forma à vista") << "DINHEIRO" << QVariant(1) << QVariant(1);
        // A text that matches no method is still closed in cash. The order keeps its code 9, and
        // the cash row gets no payment code at all.
        QTest::newRow("forma desconhecida mantém o pagamento") << "CHEQUE PRE" << QVariant(9) << QVariant();
    }
    void aVista()
    {
        QFETCH(QString, forma);
        QFETCH(QVariant, pagamento);
        QFETCH(QVariant, codigoNoCaixa);
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        QCOMPARE(j.campo<QLineEdit>("nomecliente")->text(), QString("JOÃO DA SILVA"));
        QCOMPARE(j.campo<QLineEdit>("placaveiculo")->text(), QString("ABC1234"));
        QCOMPARE(j.campo<CurrencyEdit>("valortotal")->text(), QString("300,00"));
        QCOMPARE(j.campo<CurrencyEdit>("desconto")->text(), QString("10,00"));
        QVERIFY(j.campo<QPushButton>("Finaliza")->isEnabled());
        // Replaces the 10,00 loaded with the order, so the stored discount shows that the edited
        // amount is the one written.
        j.finaliza(forma, "15,00");

        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select FINALIZADO from ORDESERV where NUMOS = 120").toString(), QString("S"));
        QCOMPARE(t.valor("select PAGAMENTO from ORDESERV where NUMOS = 120"), pagamento);
        // The discount went from 10 to 15 and the total stays at 300: a cash closing stores the
        // discount beside the total and does not subtract it, and the cash row below carries the
        // same 300.
        QCOMPARE(t.valor("select TOTAL from ORDESERV where NUMOS = 120").toDouble(), 300.0);
        QCOMPARE(t.valor("select DESCONTO from ORDESERV where NUMOS = 120").toDouble(), 15.0);
        // One row means the old one was replaced, as keeping it would give two. The old row also
        // had a credit of 300, so the description and the date are what tell the new row apart.
        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 120"), 1);
        QCOMPARE(t.valor("select DESCRICAO from CAIXA where NUMSAIDA = 120").toString(),
                 QString("O.S. : 120 CLIENTE : JOÃO DA SILVA"));
        QCOMPARE(t.valor("select CREDITO from CAIXA where NUMSAIDA = 120").toDouble(), 300.0);
        QCOMPARE(t.valor("select DATA from CAIXA where NUMSAIDA = 120").toDate(), DiaDoTeste());
        const QVariant noCaixa = t.valor("select PAGAMENTO from CAIXA where NUMSAIDA = 120");
        // Brings the column to a plain int or an invalid QVariant, the two forms used in the data
        // rows. A null read from the database still carries a type and would not equal an empty
        // QVariant.
        QCOMPARE(noCaixa.isNull() ? QVariant() : QVariant(noCaixa.toInt()), codigoNoCaixa);
        QCOMPARE(conta(t, "select count(*) from CONTAS where NUMSAIDA = 120"), 0);
        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 121"), 1);
        QCOMPARE(impressora.impressoes.size(), 1);
        QCOMPARE(impressora.impressoes[0].numos, 120);
        QCOMPARE(impressora.impressoes[0].plano, QString());
        // Cleared for the next order.
        j.confirmaVazia();
    }

    // A printout that fails after the closing was stored: the error is shown and the window is cleared all the
    // same, so the closed order is not left loaded as if it were still open.
    void impressaoFalhaDepoisDeFechada()
    {
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        // Stands in for the recorder with a printer that throws. It is removed by hand right after
        // the closing and before the checks, because a failed check returns early and would leave
        // it installed for the tests that follow.
        DefineImpressoraOS([](const QString&, int, const QString&) { throw ErroBanco("impressora ausente"); });
        Janela j;
        j.carrega("120");
        j.finaliza("DINHEIRO");
        DefineImpressoraOS({});
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(msgs.ultima().contains("impressora ausente"));
        QCOMPARE(t.valor("select FINALIZADO from ORDESERV where NUMOS = 120").toString(), QString("S"));
        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 120"), 1);
        j.confirmaVazia();
    }

    // From the keyboard alone: the number, Enter to the discount, Enter to the payment, Enter to the button,
    // Enter on it. A cash order is closed in cash, though another method comes first in the list.
    void soComTeclado()
    {
        TestDatabase t;
        dadosDeBase(t);
        // Gives the order a cash method, so DINHEIRO has to be selected by the loading and not by
        // its place in the list.
        t.exec("UPDATE ORDESERV SET PAGAMENTO = 1 WHERE NUMOS = 120");
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        Janela j;
        j.w.activateWindow();
        // Keyboard focus needs an active window; without this wait focusWidget() could be null or
        // belong elsewhere.
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        auto* numero = j.campo<QLineEdit>("numeroos");
        numero->setFocus();
        QTest::keyClicks(numero, "120");
        // Keys go to whatever widget has the focus, not to a named one, so a break in the Enter
        // chain shows at the next comparison.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.campo<CurrencyEdit>("desconto"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.campo<QComboBox>("formapagamento"));
        QCOMPARE(j.campo<QComboBox>("formapagamento")->currentText(), QString("DINHEIRO"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.campo<QPushButton>("Finaliza"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select FINALIZADO from ORDESERV where NUMOS = 120").toString(), QString("S"));
        QCOMPARE(t.valor("select CREDITO from CAIXA where NUMSAIDA = 120").toDouble(), 300.0);
        QCOMPARE(conta(t, "select count(*) from CONTAS where NUMSAIDA = 120"), 0);
        QCOMPARE(impressora.impressoes.size(), 1);
        // After the closing the focus is back on the number, ready for the next order to be typed.
        QCOMPARE(QApplication::focusWidget(), numero);
    }

    // The order's own method is offered; the first of the list only for an order that has none, also when
    // an order with a method was loaded before it.
    void formaDaOrdemPreSelecionada_data()
    {
        QTest::addColumn<QVariant>("pagamento");
        QTest::addColumn<QString>("oferecida");
        QTest::newRow("à vista, embora não a primeira") << QVariant(1) << "DINHEIRO";
        QTest::newRow("parcelada") << QVariant(5) << "CARTAO 3X";
        QTest::newRow("sem forma") << QVariant() << "CARTAO 3X";
        // Code 9 has no method row, so it is treated like an order without a method and the first
        // of the list is offered.
        QTest::newRow("forma excluída") << QVariant(9) << "CARTAO 3X";
    }
    void formaDaOrdemPreSelecionada()
    {
        QFETCH(QVariant, pagamento);
        QFETCH(QString, oferecida);
        TestDatabase t;
        dadosDeBase(t);
        t.exec("UPDATE ORDESERV SET PAGAMENTO = ? WHERE NUMOS = 120", {pagamento});
        // Order 122 is paid in cash and is loaded first to move the selection away from the first
        // item. Without it, the rows that expect CARTAO 3X would pass even if loading an order
        // never touched the list.
        t.exec("INSERT INTO ORDESERV (NUMOS, CLIENTE, PAGAMENTO, TOTAL, FECHADO, FINALIZADO) VALUES "
               "(122, 7, 1, 80, 'S', 'N')");
        MensagensTeste msgs;
        Janela j;
        auto* forma = j.campo<QComboBox>("formapagamento");
        // The list is already filled when the window opens, before any order is loaded, so the
        // base rows must exist before the window is built.
        QCOMPARE(forma->currentText(), QString("CARTAO 3X"));
        j.carrega("122");
        QCOMPARE(forma->currentText(), QString("DINHEIRO"));
        j.carrega("120");
        QCOMPARE(forma->currentText(), oferecida);
        QCOMPARE(msgs.quantas(), 0);
    }

    void parcelado_data()
    {
        QTest::addColumn<bool>("comEntrada");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<int>("contas");
        // 100 + 100 + 80 gives 280, which is 20 below the total of 300. The total becomes 280 and
        // the missing 20 joins the discount of 10, making 30. The down payment goes to CAIXA and
        // the other two instalments to CONTAS.
        QTest::newRow("com entrada, plano abaixo do total vira desconto")
            << true << QStringList{"100", "100", "80"} << 280.0 << 30.0 << 1 << 2;
        // The plan adds up to the 300 of the order, so total and discount both stay. Without a
        // down payment nothing goes to CAIXA and all three instalments go to CONTAS.
        QTest::newRow("sem entrada, plano igual ao total")
            << false << QStringList{"", "", ""} << 300.0 << 10.0 << 0 << 3;
        // 3 x 110 gives 330, which becomes the new total. Only a plan below the total changes the
        // discount; applying the difference here as well would turn 10 into -20.
        QTest::newRow("juros elevam o total, desconto fica")
            << false << QStringList{"110", "110", "110"} << 330.0 << 10.0 << 0 << 3;
    }
    void parcelado()
    {
        QFETCH(bool, comEntrada);
        QFETCH(QStringList, valores);
        QFETCH(double, total);
        QFETCH(double, desconto);
        QFETCH(int, caixa);
        QFETCH(int, contas);
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        // The answer to the down payment question has to be ready before the click, because the
        // question comes up inside it.
        msgs.responde(comEntrada ? btSim : btNao);
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        respondeEditor(valores, true);
        j.finaliza("CARTAO 3X");

        QCOMPARE(msgs.textos(), QStringList{"Parcelamento com entrada ?"});
        QCOMPARE(t.valor("select FINALIZADO from ORDESERV where NUMOS = 120").toString(), QString("S"));
        QCOMPARE(t.valor("select PAGAMENTO from ORDESERV where NUMOS = 120").toInt(), 5);
        QCOMPARE(t.valor("select TOTAL from ORDESERV where NUMOS = 120").toDouble(), total);
        QCOMPARE(t.valor("select DESCONTO from ORDESERV where NUMOS = 120").toDouble(), desconto);
        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 120"), caixa);
        // The old CONTAS row was inserted without a customer, so this filter would not count it.
        // That is why the old descriptions are searched for separately below.
        QCOMPARE(conta(t, "select count(*) from CONTAS where NUMSAIDA = 120 and TIPO = '0' and CLIENTE = 7"), contas);
        QCOMPARE(conta(t, "select count(*) from CAIXA where DESCRICAO = 'ANTIGO'"), 0);
        QCOMPARE(conta(t, "select count(*) from CONTAS where DESCRICAO = 'ANTIGA'"), 0);
        // In an instalment closing the cash description ends in the customer's code, where the
        // cash closing writes the name.
        if (comEntrada)
            QCOMPARE(t.valor("select DESCRICAO from CAIXA where NUMSAIDA = 120").toString(),
                     QString("O.S. : 120 CLIENTE : 7"));
        QCOMPARE(impressora.impressoes.size(), 1);
        QVERIFY(impressora.impressoes[0].plano.startsWith("Relação das Parcelas\n1.ª   Data : "));
        // A heading and three instalments make four lines, hence three line breaks and none at the
        // end.
        QCOMPARE(impressora.impressoes[0].plano.count('\n'), 3);
        // The sum of the plan includes the down payment, 100 + 100 + 80 = 280 in the first row,
        // and can still be read after the fields have been cleared.
        QCOMPARE(j.w.SomaParcelas.toDouble(), total);
        QVERIFY(j.campo<QLineEdit>("numeroos")->text().isEmpty());
    }

    // The main road: an order written by the order editor, closed here, found in the cash book and its report.
    void caminhoPrincipal()
    {
        TestDatabase t;
        dadosDeBase(t);
        t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, CLIENTE) VALUES (10, 'XYZ9876', 'GOL', 7)");
        t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (3, 'AUTOPECAS')");
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        DocumentoOS doc(t.dados());
        doc.novo(DiaDoTeste());
        QVERIFY(doc.buscaCliente("7"));
        QVERIFY(doc.buscaVeiculo("XYZ9876"));
        doc.formaPagamento = "DINHEIRO";
        // A price of 90 and a quantity of 2 give the total of 180 that is followed from here to
        // the report.
        QVERIFY(doc.incluiPecaAvulsa("PASTILHA", "AUTOPECAS", Reais("90"), Reais("2"), 0));
        doc.calculaTotais();
        QCOMPARE(doc.geraOS(), DocumentoOS::Resultado::Gravado);
        // The number is assigned while the order is stored, so it is read only after geraOS has
        // succeeded.
        const int numos = doc.numero;
        QVERIFY(numos > 0);
        impressora.impressoes.clear(); // the editor prints the order it generates

        Janela j;
        j.carrega(QString::number(numos));
        QCOMPARE(j.campo<CurrencyEdit>("valortotal")->value(), Reais("180"));
        j.finaliza("DINHEIRO");
        QCOMPARE(t.valor("select FINALIZADO from ORDESERV where NUMOS = ?", {numos}).toString(), QString("S"));
        QCOMPARE(impressora.impressoes.size(), 1);

        TFechCaixa caixa;
        caixa.show();
        caixa.findChild<QPushButton*>("BitBtn1")->click(); // today's period
        // The base cash rows are dated 2026-01-01 and fall outside today's period, so the 180 of
        // this order is the whole credit.
        QCOMPARE(caixa.findChild<CurrencyEdit*>("credito")->value(), Reais("180"));
        QCOMPARE(caixa.clntdtstDados.asString("DESCRICAO"), QString("O.S. : %1 CLIENTE : JOÃO DA SILVA").arg(numos));
        QCOMPARE(caixa.clntdtstDados.asString("FORMAPAGAMENTO"), QString("DINHEIRO"));
        const ReportDocument rel = TRelatFechCaixa().Documento(DiaDoTeste(), DiaDoTeste());
        QVERIFY(rel.pageCount() == 1 && rel.pages[0].findText(QString("O.S. : %1 CLIENTE : JOÃO DA SILVA").arg(numos)));
        QCOMPARE(msgs.quantas(), 0);
    }

    // Columns left empty by another writer count as 0; an estimate's number is accepted as an order's.
    void orcamentoComValoresVazios()
    {
        TestDatabase t;
        dadosDeBase(t);
        // TOTAL, DESCONTO and PAGAMENTO are left null, and FECHADO 'N' makes it an estimate.
        t.exec("INSERT INTO ORDESERV (NUMOS, CLIENTE, FECHADO, FINALIZADO) VALUES (130, 7, 'N', 'N')");
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("130");
        QCOMPARE(j.campo<CurrencyEdit>("valortotal")->text(), QString("0,00"));
        QCOMPARE(j.campo<CurrencyEdit>("desconto")->text(), QString("0,00"));
        j.finaliza("DINHEIRO");
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select FINALIZADO from ORDESERV where NUMOS = 130").toString(), QString("S"));
        QCOMPARE(t.valor("select DESCONTO from ORDESERV where NUMOS = 130").toDouble(), 0.0);
        QCOMPARE(t.valor("select CREDITO from CAIXA where NUMSAIDA = 130").toDouble(), 0.0);
    }

    void editorDispensadoNaoFinaliza()
    {
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        // The last argument leaves the editor without saving, which must cancel the whole closing.
        respondeEditor({"", ""}, false);
        j.finaliza("CARTAO 3X", "12,00");
        antigosIntactos(t);
        // The 12,00 typed in the window is not stored; the row keeps its 10.
        QCOMPARE(t.valor("select DESCONTO from ORDESERV where NUMOS = 120").toDouble(), 10.0);
        QVERIFY(impressora.impressoes.isEmpty());
        // Still loaded: the user can close it again.
        QCOMPARE(j.campo<QLineEdit>("numeroos")->text(), QString("120"));
        QCOMPARE(j.campo<QLineEdit>("nomecliente")->text(), QString("JOÃO DA SILVA"));
        QVERIFY(j.campo<QPushButton>("Finaliza")->isEnabled());
    }

    // "Localizar" lists only open service orders (not estimates, not closed ones); the choice goes to the number.
    void localizar()
    {
        TestDatabase t;
        dadosDeBase(t);
        t.exec("INSERT INTO ORDESERV (NUMOS, CLIENTE, TOTAL, FECHADO, FINALIZADO) VALUES (130, 7, 40, 'N', 'N')");
        MensagensTeste msgs;
        Janela j;
        // Starts at -1 so that a search window that never opened is not taken for one with an
        // empty list.
        int linhas = -1;
        QString titulo;
        // Capturing by reference works because the click below does not return until the search
        // window is closed, so the locals are still alive when this runs.
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<TfrmPesquisaRapidaPadrao*>(QApplication::activeModalWidget());
            QVERIFY(p);
            titulo = p->windowTitle();
            // Read before the choice is made. Of the three orders only 120 qualifies: 121 is
            // finished and 130 is an estimate.
            linhas = p->SQLDados.recordCount();
            QVERIFY(p->SQLDados.locateExact(p->campoDaColuna(0), "120"));
            p->Escolhe();
        });
        j.campo<QPushButton>("pesquisa")->click();
        QCOMPARE(linhas, 1);
        QVERIFY2(titulo.contains("Orçamentos"), qPrintable(titulo));
        QCOMPARE(j.campo<QLineEdit>("numeroos")->text(), QString("120"));
        QCOMPARE(msgs.quantas(), 0);
    }

    void numeroRecusado_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("já finalizada") << "121"
                                       << "O. S. já finalizada! Tecle <ENTER>.";
        QTest::newRow("não existe") << "999"
                                    << "O. S. não encontrada! Tecle <ENTER>.";
        // The text must be a number as a whole. It is not cut to 12, and it gets the same message
        // as a number that does not exist.
        QTest::newRow("não é número") << "12A"
                                      << "O. S. não encontrada! Tecle <ENTER>.";
    }
    void numeroRecusado()
    {
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120"); // another order loaded first: its fields must not stay
        j.carrega(numero);
        // Exactly one message: loading order 120 was silent and only the second number is refused.
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        j.confirmaVazia();
        // The button is disabled by now, so this click must have no effect.
        j.finaliza("DINHEIRO");
        QVERIFY(impressora.impressoes.isEmpty());
        // The two rows are the base ones, ANTIGO and OUTRA.
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 2);
    }

    // Only moving to another control of the window is leaving the number: a context menu or another window
    // taking the focus loads nothing and shows nothing.
    void focoQueNaoESaida_data()
    {
        QTest::addColumn<int>("motivo");
        QTest::addColumn<bool>("carrega");
        QTest::newRow("menu de contexto") << int(Qt::PopupFocusReason) << false;
        QTest::newRow("outra janela") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("Tab para o próximo") << int(Qt::TabFocusReason) << true;
    }
    void focoQueNaoESaida()
    {
        QFETCH(int, motivo);
        QFETCH(bool, carrega);
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        Janela j;
        auto* numero = j.campo<QLineEdit>("numeroos");
        // No order has number 999, so an attempt to load it leaves two traces: a message and an
        // emptied field. If neither appears, nothing was loaded.
        numero->setText("999");
        // The event is built and sent directly, because the reason for losing the focus is what
        // decides and it can be set exactly this way.
        QFocusEvent saida(QEvent::FocusOut, Qt::FocusReason(motivo));
        QApplication::sendEvent(numero, &saida);
        QCOMPARE(msgs.quantas(), carrega ? 1 : 0);
        QCOMPARE(numero->text(), carrega ? QString() : QString("999"));
    }

    void semFormaDePagamentoNadaAcontece()
    {
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        // A method made of blanks counts as none: no message, no printout and no change to the
        // order or its money rows.
        j.finaliza("   ");
        QCOMPARE(msgs.quantas(), 0);
        QVERIFY(impressora.impressoes.isEmpty());
        antigosIntactos(t);
    }

    void letrasNoDescontoNaoEntram()
    {
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        auto* desconto = j.campo<CurrencyEdit>("desconto");
        desconto->setFocus();
        // With the whole amount selected, any accepted key would replace it. The discount staying
        // at 10 shows that the letters were dropped before they touched the text.
        desconto->selectAll();
        QTest::keyClicks(desconto, "dez");
        j.finaliza("DINHEIRO");
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select DESCONTO from ORDESERV where NUMOS = 120").toDouble(), 10.0);
    }

    void nomeLongoCortadoNaDescricao()
    {
        TestDatabase t;
        dadosDeBase(t);
        t.exec("UPDATE CLIENTES SET NOME = ? WHERE CODIGO = 7", {QString(100, 'A')});
        MensagensTeste msgs;
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        QCOMPARE(j.campo<QLineEdit>("nomecliente")->cursorPosition(), 0); // the name is shown from its start
        j.finaliza("DINHEIRO");
        QCOMPARE(msgs.quantas(), 0);
        // The description is cut at 70 characters. "O.S. : 120 CLIENTE : " takes 21 of them, which
        // leaves room for 49 of the 100 letters.
        const QString esperado = ("O.S. : 120 CLIENTE : " + QString(100, 'A')).left(70);
        QCOMPARE(t.valor("select DESCRICAO from CAIXA where NUMSAIDA = 120").toString(), esperado);
    }

    // A refused order row stops everything; a refused cash row undoes the order row too.
    // The order changed or closed at another workstation after it was loaded here: the closing would take the
    // total shown. It is refused before any plan is offered, nothing written, the order left on screen.
    void outraEstacaoAlterouAOrdem_data()
    {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("total mudado, à vista") << "UPDATE ORDESERV SET TOTAL = 350 WHERE NUMOS = 120" << "DINHEIRO"
                                               << TextoRegistroAlterado();
        // Closing in instalments is the case that would open the editor, so it shows that the
        // check comes before the down payment question and the plan.
        QTest::newRow("fechada, parcelado") << "UPDATE ORDESERV SET FINALIZADO = 'S' WHERE NUMOS = 120"
                                            << "CARTAO 3X" << TextoRegistroAlterado();
        QTest::newRow("excluída") << "DELETE FROM ORDESERV WHERE NUMOS = 120" << "DINHEIRO"
                                  << TextoRegistroExcluido();
    }
    void outraEstacaoAlterouAOrdem()
    {
        QFETCH(QString, outra);
        QFETCH(QString, forma);
        QFETCH(QString, mensagem);
        TestDatabase t;
        dadosDeBase(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        // The change must come after the order was loaded, and through a second connection, so
        // that the window holds values that no longer match the stored row.
        t.outraConexao()->executa(outra).finish();
        // Taken after the other workstation's change, so only what the closing itself writes can
        // make a difference. Listing the codes instead of counting rows also catches a row
        // replaced by one with another code.
        const QStringList antes = t.linhas("select NUMOS, TOTAL, FINALIZADO from ORDESERV order by NUMOS") +
                                  t.linhas("select CODIGO from CAIXA order by CODIGO") +
                                  t.linhas("select CONTROLE from CONTAS order by CONTROLE");
        j.finaliza(forma);
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        // No dialog was opened, so no plan was offered before the refusal.
        QCOMPARE(dialogos.vistos(), 0);
        QCOMPARE(t.linhas("select NUMOS, TOTAL, FINALIZADO from ORDESERV order by NUMOS") +
                     t.linhas("select CODIGO from CAIXA order by CODIGO") +
                     t.linhas("select CONTROLE from CONTAS order by CONTROLE"),
                 antes);
        QVERIFY(impressora.impressoes.isEmpty());
        QCOMPARE(j.campo<QLineEdit>("numeroos")->text(), QString("120"));
        QVERIFY(j.campo<QPushButton>("Finaliza")->isEnabled());
    }

    void falhaDesfazTudo_data()
    {
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<bool>("fechaJanela");
        QTest::newRow("ordem recusada")
            << "CREATE TRIGGER RECUSA_OS FOR ORDESERV BEFORE UPDATE AS BEGIN EXCEPTION RECUSA; END" << true;
        // The cash row is written after the order row, so by this point the order has been updated
        // and the rollback has to bring FINALIZADO back to 'N'.
        QTest::newRow("caixa recusado depois da ordem")
            << "CREATE TRIGGER RECUSA_CX FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION RECUSA; END" << true;
    }
    void falhaDesfazTudo()
    {
        QFETCH(QString, gatilho);
        QFETCH(bool, fechaJanela);
        TestDatabase t;
        dadosDeBase(t);
        // The exception must exist before the trigger that names it, and both come after the base
        // rows, whose inserts into CAIXA the second trigger would refuse.
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        t.exec(gatilho);
        MensagensTeste msgs;
        // Notes whether a transaction is open each time a message is shown. A message waits for
        // the user, and an open transaction would hold its locks all that time.
        TransacaoNasMensagens vigia(t.conexao(), t.parametros());
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        j.finaliza("DINHEIRO");
        QCOMPARE(msgs.quantas(), 1);
        // An empty list means the rollback was finished before the error appeared.
        QCOMPARE(vigia.comTransacaoAberta(), QStringList());
        QVERIFY(msgs.ultima().contains("Erro inesperado"));
        antigosIntactos(t);
        QVERIFY(impressora.impressoes.isEmpty());
        // The window closes after the error only when the FechaAposErro setting is on; otherwise
        // it stays open.
        QCOMPARE(!j.w.isVisible(), fechaJanela && t.dados().FechaAposErro);
        QVERIFY(!t.conexao().emTransacao());
    }

    void parceladoComOrdemRecusadaNaoGravaOPlano()
    {
        TestDatabase t;
        dadosDeBase(t);
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        t.exec("CREATE TRIGGER RECUSA_OS FOR ORDESERV BEFORE UPDATE AS BEGIN EXCEPTION RECUSA; END");
        MensagensTeste msgs;
        TransacaoNasMensagens vigia(t.conexao(), t.parametros());
        ImpressoraTeste impressora;
        Janela j;
        j.carrega("120");
        bool editorAberto = false;
        QTimer::singleShot(0, [&] {
            auto* frm = qobject_cast<TfrmControleParcelamento*>(QApplication::activeModalWidget());
            QVERIFY(frm);
            frm->findChild<QPushButton*>("btbtnAdicionar")->click();
            frm->findChild<QPushButton*>("btbtnSalvar")->click();
            // Read between the save and the close, so it tells whether the editor was still open
            // after saving. It also stays false if the editor never appeared, because the check
            // above leaves the lambda first.
            editorAberto = frm->isVisible();
            frm->findChild<QPushButton*>("btbtnFechar")->click();
        });
        j.finaliza("CARTAO 3X");
        QVERIFY(editorAberto);
        QCOMPARE(vigia.vistas(), 2); // the question, then the refusal
        QVERIFY(msgs.ultima().contains("Erro inesperado"));
        // Covers the question as well as the error: neither was shown with a transaction open.
        QCOMPARE(vigia.comTransacaoAberta(), QStringList());
        antigosIntactos(t);
        QVERIFY(impressora.impressoes.isEmpty());
    }
};

QTEST_MAIN(tst_fechaordemservico)
#include "tst_fechaordemservico.moc"
