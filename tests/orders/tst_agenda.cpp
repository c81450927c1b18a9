/*
 * Exercises the contact window against a small seeded database: its three tabs, the search while
 * typing, the search by plate and the editing of the current person. Each test builds its own
 * TfrmAgenda after init has seeded the tables and set the administrator flag, acts on the widgets,
 * then reads the result from the window's Agenda dataset. Messages are collected instead of being
 * answered by a user, and cleanup demands that none is left, so a test that expects one has to
 * clear it.
 */
#include "orders/TfrmAgenda.h"
#include "platform/widgets/GradeRegistros.h"
#include "platform/widgets/UpperEdit.h"
#include "support/AberturaTeste.h"
#include "support/CadastroTeste.h"
#include "support/DialogosTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Customers 1 ANA (ABC1234 and XAB9999), 2 bruno (DEF5678), 3 CARLA (no vehicle); one employee, one supplier.
void semeia(TestDatabase& t)
{
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME, RAZAO, TELEFONE1) VALUES (1, 'ANA', 'TRANSPORTES ANA', '3333-0001')");
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME, RAZAO) VALUES (2, 'bruno', 'BRUNO ME')");
    // Both this RAZAO and that of customer 1 begin with "TRA", so a search in that column needs
    // the fourth letter to tell them apart.
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME, RAZAO) VALUES (3, 'CARLA', 'TRATORES CARLA')");
    t.exec("INSERT INTO VEICULOS (PLACA, MODELO, CLIENTE) VALUES ('ABC1234', 'GOL', 1)");
    t.exec("INSERT INTO VEICULOS (PLACA, MODELO, CLIENTE) VALUES ('XAB9999', 'UNO', 1)");
    t.exec("INSERT INTO VEICULOS (PLACA, MODELO, CLIENTE) VALUES ('DEF5678', 'FIAT', 2)");
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, FUNCAO) VALUES (5, 'JOAO', 'MECANICO')");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS')");
}

// Names in the dataset's own order, so a comparison with this list checks the sorting as well as
// the contents.
QStringList nomes(TfrmAgenda& w)
{
    QStringList r;
    for (int i = 0; i < w.Agenda.recordCount(); ++i)
        r << w.Agenda.value(i, w.Agenda.fieldIndex("NOME")).toString();
    return r;
}

} // namespace

// The contact list: the tabs, the search by the first letters, the customers of a plate and "Editar".
class tst_agenda : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<MensagensTeste> msgs;

private slots:
    void init()
    {
        t = std::make_unique<TestDatabase>();
        msgs = std::make_unique<MensagensTeste>();
        semeia(*t);
        // The flag lives outside the window and outlasts a test, so it is set again before each
        // data row; editarSoParaAdministrador then overrides it.
        DefineAdministrador(true);
    }
    void cleanup()
    {
        QCOMPARE(msgs->textos(), QStringList());
        msgs.reset();
        t.reset();
    }

    void abasRecarregamALista()
    {
        TfrmAgenda w;
        QCOMPARE(w.pgcAgenda->currentIndex(), 0);
        // The lower-case "bruno" comes last because the order is by character code, where capitals
        // precede small letters.
        QCOMPARE(nomes(w), QStringList({"ANA", "CARLA", "bruno"}));
        w.pgcAgenda->setCurrentIndex(1);
        QCOMPARE(nomes(w), QStringList{"JOAO"});
        QCOMPARE(w.gradeAtiva()->model()->headerData(2, Qt::Horizontal).toString(), QString("TELEFONE"));
        w.pgcAgenda->setCurrentIndex(2);
        QCOMPARE(nomes(w), QStringList{"AUTOPECAS"});
    }

    // The search moves the cursor, ignoring case, in the current column; the list is never filtered.
    void pesquisaPeloComeco_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nome em minúsculas") << 0 << "br"
                                            << "bruno";
        QTest::newRow("nome em maiúsculas") << 0 << "CAR"
                                            << "CARLA";
        // The letters are searched as they arrive: C, A and R lead to CARLA, then X matches nobody
        // and the cursor stays there instead of returning to the first row.
        QTest::newRow("nenhum nome começa assim: o cursor fica") << 0 << "CARX"
                                                                 << "CARLA";
        // "A" matches ANA, "AR" and "ARL" match no beginning, so the cursor stays on ANA although
        // CARLA contains "ARL".
        QTest::newRow("o meio do nome não conta") << 0 << "ARL"
                                                  << "ANA";
        QTest::newRow("coluna clicada: razão social") << 1 << "trat"
                                                      << "CARLA";
    }
    void pesquisaPeloComeco()
    {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        TfrmAgenda w;
        CadastroTeste::mostra(w);
        GradeRegistros* g = w.gradeAtiva();
        // Column 0 is current from the start. For another one the header's signal is emitted
        // directly, in place of a mouse click.
        if (coluna > 0)
            g->horizontalHeader()->sectionClicked(coluna);
        QCOMPARE(g->colunaAtual(), coluna);
        w.edtPesquisa->setFocus();
        // No Enter follows: typing alone has to move the cursor.
        QTest::keyClicks(w.edtPesquisa, texto);
        QCOMPARE(w.Agenda.recordCount(), 3);
        QCOMPARE(w.Agenda.asString("NOME"), esperado);
        // The grid and the dataset must point at the same record; both count rows from 0.
        QCOMPARE(g->currentIndex().row(), w.Agenda.recNo());
    }

    void clientesPelaPlaca_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QStringList>("esperados");
        // The list has one row for each matching vehicle, not for each customer: ABC1234 and
        // XAB9999 both contain "AB", so ANA appears twice.
        QTest::newRow("no meio de duas placas do mesmo cliente") << "AB" << QStringList({"ANA", "ANA"});
        QTest::newRow("no começo") << "DEF" << QStringList{"bruno"};
        QTest::newRow("no fim") << "678" << QStringList{"bruno"};
        QTest::newRow("nenhuma placa") << "ZZZ" << QStringList();
        // Blanks count as no plate and bring back all three customers.
        QTest::newRow("placa vazia: a lista inteira") << "  " << QStringList({"ANA", "CARLA", "bruno"});
    }
    void clientesPelaPlaca()
    {
        QFETCH(QString, placa);
        QFETCH(QStringList, esperados);
        TfrmAgenda w;
        CadastroTeste::mostra(w);
        w.edtPlaca->setFocus();
        // A first search narrows the list to bruno, whose DEF5678 contains "F56". The second
        // therefore starts from a filtered list and must search all the customers again, not just
        // those left.
        QTest::keyClicks(w.edtPlaca, "F56");
        QTest::keyClick(w.edtPlaca, Qt::Key_Return);
        QCOMPARE(nomes(w), QStringList{"bruno"});
        w.edtPlaca->clear();
        QTest::keyClicks(w.edtPlaca, placa);
        // The keypad Enter must work like the Return key used above.
        QTest::keyClick(w.edtPlaca, Qt::Key_Enter);
        QCOMPARE(nomes(w), esperados);
        // Another tab undoes the search.
        w.pgcAgenda->setCurrentIndex(1);
        w.pgcAgenda->setCurrentIndex(0);
        QCOMPARE(nomes(w).size(), 3);
    }

    // On the supplier tab a plate followed by Return leaves the list as it was.
    void placaSoNaAbaDeClientes()
    {
        TfrmAgenda w;
        CadastroTeste::mostra(w);
        w.pgcAgenda->setCurrentIndex(2);
        w.edtPlaca->setFocus();
        QTest::keyClicks(w.edtPlaca, "AB");
        QTest::keyClick(w.edtPlaca, Qt::Key_Return);
        QCOMPARE(nomes(w), QStringList{"AUTOPECAS"});
    }

    void editarSoParaAdministrador_data()
    {
        QTest::addColumn<bool>("administrador");
        QTest::newRow("administrador") << true;
        QTest::newRow("outro usuário") << false;
    }
    void editarSoParaAdministrador()
    {
        QFETCH(bool, administrador);
        DefineAdministrador(administrador);
        TfrmAgenda w;
        CadastroTeste::mostra(w);
        // isVisible is false for a child of a window that is not shown, so without the mostra call
        // the administrator's row would fail.
        QCOMPARE(w.BitBtn2->isVisible(), administrador);
    }

    // "Editar" opens the current person's window on that person; the list then shows what changed.
    void editarAbreOCadastroDaPessoa_data()
    {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("codigo");
        QTest::newRow("cliente") << 0 << "CARLA"
                                 << "frmClientes"
                                 << "CLIENTES" << 3;
        QTest::newRow("funcionário") << 1 << "JOAO"
                                     << "frmFuncionario"
                                     << "FUNCIONA" << 5;
        QTest::newRow("fornecedor") << 2 << "AUTOPECAS"
                                    << "frmFornecedor"
                                    << "FORNEC" << 7;
    }
    void editarAbreOCadastroDaPessoa()
    {
        QFETCH(int, aba);
        QFETCH(QString, nome);
        QFETCH(QString, janela);
        QFETCH(QString, tabela);
        QFETCH(int, codigo);
        TfrmAgenda w;
        CadastroTeste::mostra(w);
        w.pgcAgenda->setCurrentIndex(aba);
        // The button acts on the dataset's current record, so the cursor is put on the person
        // first.
        QVERIFY(w.Agenda.locate("NOME", nome));
        DialogosTeste dialogos;
        QString aberta, codigoMostrado;
        // Runs while the edit window is open inside the click below. It only gathers values, and
        // the comparisons wait until click has returned, because a failed QCOMPARE in here would
        // leave just the lambda and not the test.
        dialogos.responde([&](QWidget* d) {
            aberta = d->objectName();
            codigoMostrado = d->findChild<QLineEdit*>("Codigo")->text();
            t->exec(QStringLiteral("UPDATE %1 SET NOME = 'ZELIA' where CODIGO = ?").arg(tabela), {codigo});
            // The window is closed as rejected, yet the new name must appear: the list has to be
            // reloaded whatever the window returns.
            static_cast<QDialog*>(d)->done(QDialog::Rejected);
        });
        w.BitBtn2->click();
        QCOMPARE(dialogos.vistos(), 1);
        QCOMPARE(aberta, janela);
        QCOMPARE(codigoMostrado, QString::number(codigo));
        QVERIFY(nomes(w).contains("ZELIA"));
        // The cursor is still on the edited person although the name it was located by is gone.
        // For the customer the order becomes ANA, ZELIA, bruno.
        QCOMPARE(w.Agenda.asString("NOME"), QString("ZELIA"));
    }

    // A person deleted at another workstation: the message, no window, and the list without the person.
    void editarPessoaExcluida()
    {
        TfrmAgenda w;
        CadastroTeste::mostra(w);
        QVERIFY(w.Agenda.locate("NOME", "CARLA"));
        // Deleted after the window has loaded its list, so CARLA is still the current row when the
        // button is clicked.
        t->exec("DELETE FROM CLIENTES where CODIGO = 3");
        DialogosTeste dialogos;
        w.BitBtn2->click();
        QCOMPARE(dialogos.vistos(), 0);
        QCOMPARE(msgs->textos(), QStringList{"Registro foi excluído por outro usuário"});
        // Without this the check in cleanup would fail on the message just verified.
        msgs->limpa();
        QCOMPARE(nomes(w), QStringList({"ANA", "bruno"}));
    }
};

QTEST_MAIN(tst_agenda)
#include "tst_agenda.moc"
