/*
 * Drives the customer history window against a database seeded afresh for every test, with message
 * boxes and dialogs answered by the support classes. A test sets the filters on a THistClientes,
 * shows it, presses "Visualizar" and then reads the Documentos dataset and the two grids. The
 * helpers work in pairs: listados gives the order of the rows, vaiPara uses it to make one
 * document current, and itensMostrados tells whether the item grid followed. Checks on what was
 * stored go straight to the tables through conta. The database and the message recorder are
 * members, rebuilt by init and dropped by cleanup, so no test depends on another's data.
 */
#include "core/TfrmPesquisaRapidaPadrao.h"
#include "orders/ImpressaoOS.h"
#include "orders/THistClientes.h"
#include "orders/TOrdemServico.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/GradeRegistros.h"
#include "support/AberturaTeste.h"
#include "support/CadastroTeste.h"
#include "support/DialogosTeste.h"
#include "support/DocumentosTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace DocumentosTeste;

namespace {

// Reads NUMOS row by row from the dataset and keeps its order, so a comparison checks the sorting
// as well as the filter. While a long list is still being read, the result may hold just the first
// part of it.
QVector<int> listados(THistClientes& w)
{
    QVector<int> r;
    for (int i = 0; i < w.Documentos.recordCount(); ++i)
        r << w.Documentos.value(i, w.Documentos.fieldIndex("NUMOS")).toInt();
    return r;
}

// The item grid as it shows: description and executor of each line.
QStringList itensMostrados(THistClientes& w)
{
    // Goes to the model and not to the view, so columns hidden from ordinary users are still seen.
    // A line without an executor ends in a bare equals sign, as in "FILTRO DE OLEO=".
    QStringList r;
    QAbstractItemModel* m = w.dbgrdItens->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, 2).data().toString() + "=" + m->index(i, 6).data().toString();
    return r;
}

// Relies on grid row n being dataset row n. indexOf gives -1 for a document that is not listed,
// and the first check stops there. The last check proves that the dataset moved along with the
// grid. A failure here leaves only this helper, so the calling test still runs its next lines.
void vaiPara(THistClientes& w, int numos)
{
    const int linha = int(listados(w).indexOf(numos));
    QVERIFY(linha >= 0);
    w.dbgrdServicos->setCurrentIndex(w.dbgrdServicos->model()->index(linha, 0));
    QCOMPARE(w.Documentos.asInt("NUMOS"), numos);
}

// Records the printouts instead of previewing them.
struct Impressora
{
    QStringList feitas;
    Impressora()
    {
        // The handler keeps a pointer to this object, hence the destructor that replaces it with
        // an empty one. A printout is noted as kind and number, such as "OS 2"; the third argument
        // is ignored here.
        DefineImpressoraOS([this](const QString& tipo, int numero, const QString&) {
            feitas << tipo + " " + QString::number(numero);
        });
    }
    ~Impressora() { DefineImpressoraOS({}); }
};

} // namespace

// The customer history as the user drives it: filters, the current document's items and debt, deletion and
// reprint.
class tst_histclientes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<MensagensTeste> msgs;

    // For counting queries with a single parameter, the document number. It asks the database
    // itself, so it shows what was stored whatever the window displays.
    int conta(const char* sql, int numos) { return t->valor(sql, {numos}).toInt(); }

private slots:
    // The order matters: the seed needs an open database. The administrator right is given again
    // each time because valoresSoParaAdministrador takes it away and it would otherwise stay off
    // for the tests that follow.
    void init()
    {
        t = std::make_unique<TestDatabase>();
        msgs = std::make_unique<MensagensTeste>();
        semeia(*t);
        DefineAdministrador(true);
    }
    void cleanup()
    {
        // Taken down in the reverse of the order in which init built them.
        msgs.reset();
        t.reset();
    }

    // Nothing is listed until "Visualizar"; then the boxes decide, the first title tells the kind, and the items
    // follow the current document.
    void visualizarListaPelosFiltros()
    {
        THistClientes w;
        // The filter is set by code before the window is shown, so this test does not go through
        // the look-up that typing and leaving the box would run.
        w.edtCodigoCliente->setText("1");
        CadastroTeste::mostra(w);
        QVERIFY(w.Documentos.isEmpty());
        QCOMPARE(w.dbgrdItens->model()->rowCount(), 0);

        w.btnVisualizar->click();
        // Customer 1 has orders 1 and 2, newest first. Estimate 4 is left out because the radio
        // group starts on orders.
        QCOMPARE(listados(w), QVector<int>({2, 1}));
        QCOMPARE(w.dbgrdServicos->model()->headerData(0, Qt::Horizontal).toString(), QString("Num. O.S."));
        QCOMPARE(itensMostrados(w), QStringList{"BALANCEAMENTO=JOAO"});
        vaiPara(w, 1);
        QCOMPARE(itensMostrados(w), QStringList({"ALINHAMENTO=JOAO", "PASTILHA=AUTOPECAS", "FILTRO DE OLEO="}));

        // Changing the kind alone is not enough, the list is read again by the button. The first
        // column's title has to change with it.
        w.rbOrcamento->setChecked(true);
        w.btnVisualizar->click();
        QCOMPARE(listados(w), QVector<int>{4});
        QCOMPARE(w.dbgrdServicos->model()->headerData(0, Qt::Horizontal).toString(), QString("Num. Orç."));
        QCOMPARE(itensMostrados(w), QStringList{"MOTOR=JOAO"});

        // An empty customer box means all customers: order 5 and order 3 join the two of customer
        // 1, and the estimate stays out.
        w.edtCodigoCliente->clear();
        w.rbOS->setChecked(true);
        w.btnVisualizar->click();
        QCOMPARE(listados(w), QVector<int>({5, 3, 2, 1}));
        // The plate shown is the vehicle's; the one typed in order 5 only served the filter.
        QCOMPARE(w.dbgrdServicos->model()->index(0, 3).data().toString(), QString("GHI9012"));
        // Order 3 has no items. The grid must end up empty here instead of keeping the lines of
        // the document that was current before.
        vaiPara(w, 3);
        QCOMPARE(itensMostrados(w), QStringList());
        QCOMPARE(msgs->textos(), QStringList());
    }

    // Years of orders: the newest are listed at once and the rest come while the user looks; the list ends as the
    // statement lists it, and each document reached shows its own items.
    void listaLongaChegaEmPartes()
    {
        // One statement adds the thousand orders 100 to 1099, each a minute later than the one
        // before: order 100 falls at 09:40 on 1 January 2024 and order 1099 at 02:19 on the next
        // day. Each gets one item that carries its number, so a wrong pairing of document and
        // items would show.
        t->exec("EXECUTE BLOCK AS DECLARE n INTEGER = 100; BEGIN WHILE (n < 1100) DO BEGIN "
                "INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, ID_VEICULO, PAGAMENTO, FECHADO) VALUES (:n, "
                "DATEADD(:n MINUTE TO TIMESTAMP '2024-01-01 08:00:00'), 1, 10, 1, 'S'); "
                "INSERT INTO ITENSERV (NUMOS, ORDEM, DESCPRODUTO, FUNCIONARIO) VALUES (:n, 1, 'ITEM DA ' || :n, 5); "
                "n = n + 1; END END");
        THistClientes w;
        CadastroTeste::mostra(w);
        w.btnVisualizar->click();
        // The list must be long enough not to arrive whole on the click. If the first part ever
        // grew beyond these 1004 orders, this check would fail although the list itself is right.
        QVERIFY(w.Documentos.lendo());
        QCOMPARE(listados(w).first(), 5); // the newest
        QCOMPARE(itensMostrados(w), QStringList{"REVISAO=JOAO"});
        // Waits with the event loop running, which is what lets the remaining rows come in. The
        // complete comparison below makes sense only after this point.
        QTRY_VERIFY(!w.Documentos.lendo());
        // The seeded orders lead although their numbers are the lowest, since the list goes by
        // date; sorted by number, 1099 would come first.
        QVector<int> esperados{5, 3, 2, 1};
        for (int n = 1099; n >= 100; --n)
            esperados << n;
        QCOMPARE(listados(w), esperados);
        vaiPara(w, 100);
        QCOMPARE(itensMostrados(w), QStringList{"ITEM DA 100=JOAO"});
        vaiPara(w, 2);
        QCOMPARE(itensMostrados(w), QStringList{"BALANCEAMENTO=JOAO"});
        QCOMPARE(msgs->textos(), QStringList());
    }

    // The keyboard path: a code and Enter, a plate and Enter, each looked up and the focus moved on.
    void enterPassaPelosFiltros()
    {
        THistClientes w;
        CadastroTeste::mostra(w);
        w.edtCodigoCliente->setFocus();
        QTest::keyClicks(w.edtCodigoCliente, "1");
        QTest::keyClick(w.edtCodigoCliente, Qt::Key_Return);
        QCOMPARE(w.edtNomeCliente->text(), QString("ANA"));
        QCOMPARE(QApplication::focusWidget(), w.edtPlaca);
        // Typed in lower case on purpose: the vehicle must be found all the same.
        QTest::keyClicks(w.edtPlaca, "def5678");
        QTest::keyClick(w.edtPlaca, Qt::Key_Return);
        QCOMPARE(w.edtModelo->text(), QString("UNO"));
        QVERIFY(QApplication::focusWidget() != w.edtPlaca);
        QCOMPARE(msgs->textos(), QStringList());
    }

    // A code that is not a number and one that is not registered give the same message. The last
    // row uses a plate that exists but belongs to another customer: with customer 2 given, it is
    // refused like an unknown one.
    void codigosDesconhecidos_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("código que não é número") << "A1"
                                                 << ""
                                                 << "Cliente não encontrado! Tecle <ENTER>.";
        QTest::newRow("cliente que não existe") << "99"
                                                << ""
                                                << "Cliente não encontrado! Tecle <ENTER>.";
        QTest::newRow("placa que não existe") << ""
                                              << "ZZZ9999"
                                              << "Veículo não encontrado! Tecle <ENTER>.";
        QTest::newRow("placa de outro cliente") << "2"
                                                << "ABC1234"
                                                << "Veículo não encontrado! Tecle <ENTER>.";
    }
    void codigosDesconhecidos()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, placa);
        QFETCH(QString, mensagem);
        THistClientes w;
        CadastroTeste::mostra(w);
        if (!cliente.isEmpty()) {
            w.edtCodigoCliente->setFocus();
            QTest::keyClicks(w.edtCodigoCliente, cliente);
        }
        // The box under test is the plate when the row has one, otherwise the customer code. Both
        // are left by Tab, so the look-up is shown to run on leaving the box and not just on
        // Enter.
        CodeEdit* campo = placa.isEmpty() ? w.edtCodigoCliente : w.edtPlaca;
        if (!placa.isEmpty()) {
            QTest::keyClick(w.edtCodigoCliente, Qt::Key_Tab);
            // Drops whatever leaving the customer box may have said, so the comparison below
            // counts the plate's message alone.
            msgs->limpa();
            w.edtPlaca->setFocus();
            QTest::keyClicks(w.edtPlaca, placa);
        }
        QTest::keyClick(campo, Qt::Key_Tab);
        QCOMPARE(msgs->textos(), QStringList{mensagem});
        // A refused code keeps the focus in its own box, and the description beside it stays
        // empty.
        QCOMPARE(QApplication::focusWidget(), campo);
        QVERIFY((placa.isEmpty() ? w.edtNomeCliente : w.edtModelo)->text().isEmpty());
    }

    // The plate lookup offers only the customer's vehicles when a customer is given.
    void pesquisaDePlacaDoCliente_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("placas");
        // Customer 1 owns two of the three seeded vehicles. ABC1234 is among them, so the same
        // pick works in both rows.
        QTest::newRow("do cliente") << "1" << 2;
        QTest::newRow("de todos") << "" << 3;
    }
    void pesquisaDePlacaDoCliente()
    {
        QFETCH(QString, cliente);
        QFETCH(int, placas);
        THistClientes w;
        w.edtCodigoCliente->setText(cliente);
        CadastroTeste::mostra(w);
        DialogosTeste dialogos;
        // Starts at -1 so that a lookup that did not open cannot be mistaken for one that offered
        // no rows.
        int oferecidas = -1;
        // The answer is queued before the signal below, because the lookup is opened, answered and
        // closed while that signal is being handled.
        dialogos.responde([&](QWidget* d) {
            auto* p = qobject_cast<TfrmPesquisaRapidaPadrao*>(d);
            QVERIFY(p);
            oferecidas = p->SQLDados.recordCount();
            QVERIFY(p->SQLDados.locateExact(p->campoDaColuna(0), "ABC1234"));
            p->Escolhe();
        });
        emit w.edtPlaca->botaoClicado();
        QCOMPARE(oferecidas, placas);
        QCOMPARE(w.edtPlaca->text(), QString("ABC1234"));
        QCOMPARE(w.edtModelo->text(), QString("GOL"));
        // Asks the window for its focus child instead of asking the application, so the check
        // holds even if the window is not yet active again after the dialog.
        QCOMPARE(w.focusWidget(), w.edtPlaca);
    }

    // "Cliente em débito" follows the current document, from the moment the list opens. The debts are read with
    // the list: moving through it asks nothing, and an account opened meanwhile shows at the next "Visualizar".
    void debitoDoDocumentoAtual()
    {
        // Orders 5 and 2 get an open account and order 3 gets none. NUMSAIDA is what ties an
        // account to its order.
        t->exec(
            "INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, TIPO, NUMSAIDA) VALUES ('P1', '2025-04-01', 50, '0', 5)");
        t->exec(
            "INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, TIPO, NUMSAIDA) VALUES ('P1', '2025-04-01', 50, '0', 2)");
        THistClientes w;
        CadastroTeste::mostra(w);
        QVERIFY(!w.lblDebito->isVisible());
        w.btnVisualizar->click();
        QCOMPARE(w.Documentos.asInt("NUMOS"), 5);
        QVERIFY(w.lblDebito->isVisible());
        vaiPara(w, 3);
        QVERIFY(!w.lblDebito->isVisible());
        vaiPara(w, 2);
        QVERIFY(w.lblDebito->isVisible());
        t->exec(
            "INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, TIPO, NUMSAIDA) VALUES ('P1', '2025-04-01', 50, '0', 3)");
        // The account for order 3 was added after the list was read, so the label must still be
        // hidden. It appears once "Visualizar" has read the list again.
        vaiPara(w, 3);
        QVERIFY(!w.lblDebito->isVisible());
        w.btnVisualizar->click();
        vaiPara(w, 3);
        QVERIFY(w.lblDebito->isVisible());
        // The label was visible for order 3 a moment ago. With an unknown customer the list is
        // empty, there is no current document, and the label has to go.
        w.edtCodigoCliente->setText("99");
        w.btnVisualizar->click();
        QVERIFY(w.Documentos.isEmpty());
        QVERIFY(!w.lblDebito->isVisible());
    }

    // Without the administrator right the delete button disappears, as do column 6 of the document
    // list and columns 4 to 6 of the item grid, the executor included. The other columns must stay
    // visible for both kinds of user.
    void valoresSoParaAdministrador_data()
    {
        QTest::addColumn<bool>("administrador");
        QTest::newRow("administrador") << true;
        QTest::newRow("outro usuário") << false;
    }
    void valoresSoParaAdministrador()
    {
        QFETCH(bool, administrador);
        DefineAdministrador(administrador);
        THistClientes w;
        CadastroTeste::mostra(w);
        w.btnVisualizar->click();
        QCOMPARE(w.btnExcluir->isVisible(), administrador);
        for (int c = 0; c < 8; ++c)
            QCOMPARE(w.dbgrdServicos->isColumnHidden(c), !administrador && c == 6);
        for (int c = 0; c < 7; ++c)
            QCOMPARE(w.dbgrdItens->isColumnHidden(c), !administrador && c >= 4);
    }

    // Covers the ways a deletion can end. Only an order that is not finalised, or an estimate,
    // goes, and only after a yes. Order 2 is finalised by the test itself before the window opens.
    void exclusao_data()
    {
        QTest::addColumn<bool>("orcamentos");
        QTest::addColumn<int>("numos");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("excluido");
        QTest::newRow("orçamento") << true << 4 << true << true;
        QTest::newRow("O.S. não finalizada") << false << 1 << true << true;
        QTest::newRow("O.S. finalizada") << false << 2 << true << false;
        QTest::newRow("não confirmada") << false << 1 << false << false;
    }
    void exclusao()
    {
        QFETCH(bool, orcamentos);
        QFETCH(int, numos);
        QFETCH(bool, confirma);
        QFETCH(bool, excluido);
        t->exec("UPDATE ORDESERV SET FINALIZADO = 'S' where NUMOS = 2");
        // Every case gets a commission row, so the test can tell that a deletion takes it along
        // and that a refusal leaves it.
        t->exec("INSERT INTO COMISSAO (CODOS, DESCSERV, VALCOMISSAO, PAGOU) VALUES (?, 'SERVICO', 8, 'N')", {numos});
        THistClientes w;
        w.rbOrcamento->setChecked(orcamentos);
        CadastroTeste::mostra(w);
        w.btnVisualizar->click();
        vaiPara(w, numos);
        const QVector<int> antes = listados(w);
        // Counted before the click, because a refused or unconfirmed deletion must leave exactly
        // as many items as there were.
        const int itens = conta("select count(*) from ITENSERV where NUMOS = ?", numos);
        // With no answer queued, the question counts as not confirmed.
        if (confirma)
            msgs->responde(btSim);
        w.btnExcluir->click();

        // The question comes first in every case. The refusal follows only after a yes, so an
        // unconfirmed deletion of order 1 leaves a single message.
        QStringList esperadas{"Confirma a exclusão da ordem de serviço?"};
        if (confirma && !excluido)
            esperadas << "O. S. não pode ser excluida! Tecle <ENTER>.";
        QCOMPARE(msgs->textos(), esperadas);
        QCOMPARE(conta("select count(*) from ORDESERV where NUMOS = ?", numos), excluido ? 0 : 1);
        QCOMPARE(conta("select count(*) from ITENSERV where NUMOS = ?", numos), excluido ? 0 : itens);
        QCOMPARE(conta("select count(*) from COMISSAO where CODOS = ?", numos), excluido ? 0 : 1);
        QCOMPARE(listados(w).contains(numos), !excluido);
        QCOMPARE(listados(w).size(), antes.size() - int(excluido));
        // The two descriptions belong to order 1 and estimate 4, the documents deleted here. The
        // item grid must have moved on to another document or be empty.
        if (excluido)
            QVERIFY(!itensMostrados(w).contains("ALINHAMENTO=JOAO") && !itensMostrados(w).contains("MOTOR=JOAO"));
    }

    // Even after a yes there is no document to delete, and the user gets the same refusal as for a
    // finalised order.
    void exclusaoComListaVazia()
    {
        THistClientes w;
        CadastroTeste::mostra(w);
        msgs->responde(btSim);
        w.btnExcluir->click();
        QCOMPARE(msgs->ultima(), QString("O. S. não pode ser excluida! Tecle <ENTER>."));
    }

    // Another workstation finalises the order after it was listed: the deletion is refused, nothing goes.
    void finalizadaEmOutraEstacao()
    {
        // The test needs a second connection to a real server. Where none is configured it is
        // skipped, not failed.
        if (!TestDatabase::servidorDisponivel())
            QSKIP("no Firebird server configured");
        msgs.reset();
        t.reset(); // the data module goes back to the one before the embedded database only once it has gone
        t = std::make_unique<TestDatabase>(TestDatabase::Modo::Servidor);
        msgs = std::make_unique<MensagensTeste>();
        semeia(*t);
        THistClientes w;
        CadastroTeste::mostra(w);
        w.btnVisualizar->click();
        vaiPara(w, 1);
        auto outra = t->outraConexao();
        // The window listed order 1 before this update, so its own copy is out of date. The
        // refusal has to come from what the database holds at the moment of deletion.
        outra->executa("UPDATE ORDESERV SET FINALIZADO = 'S' where NUMOS = 1").finish();
        msgs->responde(btSim);
        w.btnExcluir->click();
        QCOMPARE(msgs->ultima(), QString("O. S. não pode ser excluida! Tecle <ENTER>."));
        QCOMPARE(conta("select count(*) from ORDESERV where NUMOS = ?", 1), 1);
        QCOMPARE(conta("select count(*) from ITENSERV where NUMOS = ?", 1), 3);
        QVERIFY(listados(w).contains(1));
    }

    // The radio group at the moment of printing decides the printout, whatever kind was listed.
    void reimpressaoPeloTipo()
    {
        // Declared before the window so that it is destroyed after it, and the recording handler
        // is in place for the window's whole life.
        Impressora impressora;
        THistClientes w;
        CadastroTeste::mostra(w);
        // Nothing has been listed yet, so there is no current document and the printout is asked
        // for with number 0, noted as "OS 0".
        w.btnImprimir->click();
        w.btnVisualizar->click();
        vaiPara(w, 2);
        w.btnImprimir->click();
        // The list is not read again: order 2 is still the current row, and only the kind of
        // printout changes, which gives "ORCAMENTO 2".
        w.rbOrcamento->setChecked(true);
        w.btnImprimir->click();
        QCOMPARE(impressora.feitas, QStringList({"OS 0", "OS 2", "ORCAMENTO 2"}));
    }

    // The order editor's history button hands over its customer and plate, and nothing is listed yet.
    void abertoPeloEditorComClienteEPlaca()
    {
        TOrdemServico editor;
        CadastroTeste::mostra(editor);
        // The history is available while the editor is still idle, without starting a new
        // document.
        QVERIFY(editor.historico->isEnabled());
        editor.codcliente->setText("1");
        editor.codplaca->setText("ABC1234");
        DialogosTeste dialogos;
        QString cliente, placa;
        // Starts false so that the last check cannot pass unless the history window was opened and
        // found empty.
        bool vazia = false;
        dialogos.responde([&](QWidget* d) {
            auto* h = qobject_cast<THistClientes*>(d);
            QVERIFY(h);
            cliente = h->edtCodigoCliente->text();
            placa = h->edtPlaca->text();
            vazia = h->Documentos.isEmpty();
            // Closing the window is what lets the click on the history button return.
            h->btnFechar->click();
        });
        QTest::mouseClick(editor.historico, Qt::LeftButton);
        QCOMPARE(dialogos.vistos(), 1);
        QCOMPARE(cliente, QString("1"));
        QCOMPARE(placa, QString("ABC1234"));
        QVERIFY(vazia);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included below,
// after the class is complete.
QTEST_MAIN(tst_histclientes)
#include "tst_histclientes.moc"
