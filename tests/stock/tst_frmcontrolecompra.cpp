/*
 * Drives the purchase window TfrmControleCompra the way a clerk does, by typing, leaving boxes and
 * clicking buttons, and compares what the screen shows with what the database holds. Janela wraps
 * the window and its widgets, MensagensTeste collects the messages and can answer them, and
 * DialogosTeste deals with dialogs that open on the way. Typed items wait in clntdtstItens until
 * "Salvar" writes them with the header. After a refused save the tests therefore look at both
 * sides: no change in the database, and the typed items still on screen.
 */
#include "EstoqueTeste.h"
#include "core/Janelas.h"
#include "platform/data/Conexao.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "stock/TfrmControleCompra.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QTableView>
#include <QtTest>

using namespace CadastroTeste;
using EstoqueTeste::Conta;

namespace {

// Purchase 77, settled, of supplier 5 for order 9: one retainer.
void compraBaixada(TestDatabase& t)
{
    // The header total of 8 is the item of 10 less the discount of 2, the sum the window has to
    // show after loading.
    t.exec("INSERT INTO COMPRA (NUM_NOTA, DATA, COD_FORNECEDOR, NUM_OS, DESCONTO, TOTAL, PAGO) "
           "VALUES ('77', '2025-03-01', 5, 9, 2, 8, 'S')");
    t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES ('77', 11, 1, 10, 10)");
}

// Widgets are reached through their names as strings, so a renamed widget is noticed when the
// tests run and not when they compile.
struct Janela : EstoqueTeste::JanelaTeste<TfrmControleCompra>
{
    void cabecalho(const QString& numero, const QString& fornecedor, const QString& data, const QString& os)
    {
        digitaESai(campo<QLineEdit>("cmbedtNota"), numero);
        // The name is put in as text, which lets salvarIncorreto try suppliers that are not in the
        // list.
        campo<QComboBox>("cmbbxFornecedor")->setCurrentText(fornecedor);
        digitaData(data);
        digitaESai(campo<QLineEdit>("cmbedtNumeroOS"), os);
    }
    void digitaData(const QString& data)
    {
        auto* d = campo<DateEdit>("mskedtData");
        // Emptied first so that no digit of an earlier date mixes with the new ones.
        d->setDate(QDate());
        d->setFocus();
        // Typing goes in at the cursor, so it has to stand at the start of the box.
        d->home(false);
        // Only the digits are typed: 12/03/2025 goes in as 12032025. An empty text sends no digit
        // and leaves the date blank.
        QTest::keyClicks(d, QString(data).remove('/'));
        // Leaving the box is what sets off the date check seen in dataAoSair.
        QTest::keyClick(d, Qt::Key_Tab);
    }
    // An item as a clerk types it: the code (or none) left with Tab, the description when the part is new.
    void item(const QString& codigo, const QString& descricao, const char* quantidade, const char* valor)
    {
        // The code has to be left before anything else, because leaving it fills in the
        // description of a known part.
        digitaESai(campo<CodeEdit>("cmbedtCodigo"), codigo);
        if (!descricao.isEmpty())
            digitaESai(campo<QLineEdit>("edtDescricao"), descricao);
        digitaESai(campo<CurrencyEdit>("crrncedtQuantidade"), QString::fromLatin1(quantidade));
        digitaESai(campo<CurrencyEdit>("crrncedtValor"), QString::fromLatin1(valor));
        // click() does nothing on a disabled button, so "Novo" or a loaded purchase must have
        // enabled the item boxes before.
        botao("btbtnIncluir")->click();
    }
    Currency total() { return campo<CurrencyEdit>("crrncedtTotalNota")->value(); }
    // Looks at the four entry boxes, not at the list of items; the list is checked through
    // clntdtstItens.
    bool itensVazios()
    {
        return campo<QLineEdit>("cmbedtCodigo")->text().isEmpty() &&
               campo<QLineEdit>("edtDescricao")->text().isEmpty() &&
               campo<CurrencyEdit>("crrncedtQuantidade")->value().isZero() &&
               campo<CurrencyEdit>("crrncedtValor")->value().isZero();
    }
    // The state between two purchases: one can start, find or close, while saving, deleting,
    // cancelling and the item and total areas are off. Tests use it to see that an operation has
    // really ended.
    bool ociosa()
    {
        return botao("btbtnNovo")->isEnabled() && botao("btbtnLocalizar")->isEnabled() &&
               botao("btbtnFechar")->isEnabled() && !botao("btbtnSalvar")->isEnabled() &&
               !botao("btbtnExcluir")->isEnabled() && !botao("btbtnCancelar")->isEnabled() &&
               !campo<QWidget>("grpEditarItens")->isEnabled() && !campo<QWidget>("pnlTotais")->isEnabled();
    }
};

QStringList itensGravados(TestDatabase& t, const QString& numero)
{
    QStringList l;
    // Ordered by key, so the items come in the order in which they were stored. The join leaves
    // out an item whose part is not in PECAAVULSA, so a listed item also proves that its part
    // exists.
    QSqlQuery q =
        t.conexao().executa("select I.COD_PRODUTO, P.DESCRICAO, I.QUANTIDADE, I.PRECO, I.TOTAL from ITENCOMP I "
                            "join PECAAVULSA P on P.CODIGO = I.COD_PRODUTO where I.NUM_NOTA = ? order by I.CHAVE",
                            {numero});
    while (q.next())
        l << QString("%1 %2 %3 x %4 = %5")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toString())
                 .arg(q.value(2).toDouble())
                 .arg(q.value(3).toDouble())
                 .arg(q.value(4).toDouble());
    return l;
}

} // namespace

// Each test builds its own database, and the database comes before the window in all of them,
// since the window reads its data from there.
class tst_frmcontrolecompra : public QObject
{
    Q_OBJECT

private slots:
    // A new purchase with a part the catalogue gets at "Incluir" and a known one; the discount taken off the
    // items; after saving, the same number again is refused.
    void compraComPecaNova()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        MensagensTeste msgs;
        Janela j;
        QVERIFY(j.ociosa());
        QCOMPARE(j.campo<QComboBox>("cmbbxFornecedor")->count(), 2);
        j.botao("btbtnNovo")->click();
        QCOMPARE(j.w.focusWidget(), j.campo<QWidget>("cmbedtNota"));
        // The window cannot be closed with its button while a purchase is being typed.
        QVERIFY(!j.botao("btbtnFechar")->isEnabled());
        j.cabecalho("nf 123", "AUTOPECAS LIMA", "12/03/2025", "321");
        // The number typed in small letters ends up in capitals, and it is stored that way too.
        QCOMPARE(j.campo<QLineEdit>("cmbedtNota")->text(), QString("NF 123"));

        // Without a code the item is a new part, which enters the catalogue as 12, next after 10
        // and 11.
        j.item("", "bomba d'agua", "1", "180");
        QVERIFY(j.itensVazios());
        QCOMPARE(j.w.focusWidget(), j.campo<QWidget>("cmbedtCodigo"));
        QCOMPARE(t.valor("select DESCRICAO from PECAAVULSA where CODIGO = 12").toString(), QString("BOMBA D'AGUA"));
        QCOMPARE(j.w.clntdtstItens.asInt("COD_PRODUTO"), 12);

        // Typed once here just to look at the description, then again inside item().
        digitaESai(j.campo<CodeEdit>("cmbedtCodigo"), "10");
        QCOMPARE(j.campo<QLineEdit>("edtDescricao")->text(), QString("JUNTA DO CABECOTE"));
        // The pump before it was a new part, so the mark has to be off again; otherwise the gasket
        // would count as new too.
        QVERIFY(!j.w.PecaNova);
        j.item("10", "", "2", "12,5");
        // 180 + 2 x 12.50, and 200 once the discount of 5 is taken off.
        QCOMPARE(j.total(), Reais("205"));
        digitaESai(j.campo<CurrencyEdit>("crrncedtDesconto"), "5");
        QCOMPARE(j.total(), Reais("200"));
        QCOMPARE(Conta(t, "select count(*) from ITENCOMP"), 0); // nothing stored before "Salvar"

        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select PAGO from COMPRA where NUM_NOTA = 'NF 123'").toString(), QString("N"));
        QCOMPARE(t.valor("select COD_FORNECEDOR from COMPRA").toInt(), 4);
        QCOMPARE(t.valor("select NUM_OS from COMPRA").toInt(), 321);
        QCOMPARE(t.valor("select DATA from COMPRA").toDate(), QDate(2025, 3, 12));
        QCOMPARE(t.valor("select DESCONTO from COMPRA").toDouble(), 5.0);
        QCOMPARE(t.valor("select TOTAL from COMPRA").toDouble(), 200.0);
        // The pump comes first although its code is higher, because this list follows the order of
        // storage.
        QCOMPARE(itensGravados(t, "NF 123"),
                 (QStringList{"12 BOMBA D'AGUA 1 x 180 = 180", "10 JUNTA DO CABECOTE 2 x 12.5 = 25"}));

        // Ready for the next: what was typed in the header stays, the supplier and the items go.
        QVERIFY(j.ociosa());
        QVERIFY(j.campo<QComboBox>("cmbbxFornecedor")->currentText().isEmpty());
        QCOMPARE(j.campo<QLineEdit>("cmbedtNota")->text(), QString("NF 123"));
        QCOMPARE(j.campo<DateEdit>("mskedtData")->date(), QDate(2025, 3, 12));
        QCOMPARE(j.campo<QLineEdit>("cmbedtNumeroOS")->text(), QString("321"));
        QCOMPARE(j.campo<CurrencyEdit>("crrncedtDesconto")->value(), Reais("5"));
        QCOMPARE(j.total(), Reais("200"));

        // The number is not typed again: the "NF 123" left in the box by the last save is what
        // makes this purchase a duplicate.
        j.botao("btbtnNovo")->click();
        QVERIFY(j.w.clntdtstItens.isEmpty());
        j.campo<QComboBox>("cmbbxFornecedor")->setCurrentText("DISTRIBUIDORA SUL");
        j.item("11", "", "1", "3");
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.textos(), QStringList{"Já existe uma compra com este número! Tecle <ENTER>."});
        // The refused purchase named supplier 5, so a 4 here shows that the stored header was not
        // overwritten.
        QCOMPARE(t.valor("select COD_FORNECEDOR from COMPRA").toInt(), 4);
        QCOMPARE(Conta(t, "select count(*) from ITENCOMP"), 2);
        // The window stays in editing after the refusal, so the number can be corrected and saved.
        QVERIFY(j.botao("btbtnSalvar")->isEnabled());
    }

    void incluirIncorreto_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("valor");
        QTest::newRow("sem descrição") << ""
                                       << "1"
                                       << "10";
        QTest::newRow("quantidade zero") << "VELA"
                                         << "0"
                                         << "10";
        QTest::newRow("valor zero") << "VELA"
                                    << "1"
                                    << "0";
        // A negative price is refused just like zero.
        QTest::newRow("valor negativo") << "VELA"
                                        << "1"
                                        << "-3";
    }
    void incluirIncorreto()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, quantidade);
        QFETCH(QString, valor);
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        MensagensTeste msgs;
        Janela j;
        // In the idle window the item boxes are disabled and item() would add nothing, so no
        // message would come either.
        j.botao("btbtnNovo")->click();
        // The byte arrays live until the call ends, long enough for item() to read from their
        // pointers.
        j.item("", descricao, quantidade.toLatin1(), valor.toLatin1());
        QCOMPARE(msgs.textos(), QStringList{"Informe os dados corretamente."});
        // The boxes are cleared even though the item was refused, so it has to be typed again from
        // the start.
        QVERIFY(j.itensVazios());
        QVERIFY(j.w.clntdtstItens.isEmpty());
        // Still the two parts of the setup: the check has to come before the part is created, or
        // the refused item would leave VELA in the catalogue.
        QCOMPARE(Conta(t, "select count(*) from PECAAVULSA"), 2);
    }

    // A settled purchase loads with its notice and can still be changed; saving keeps it settled.
    void localizaBaixadaEAltera()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        compraBaixada(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        Janela j;
        j.localiza(dialogos, "77");
        QCOMPARE(msgs.textos(), QStringList{"Esta nota já foi baixada! Tecle <ENTER>."});
        QCOMPARE(j.campo<QComboBox>("cmbbxFornecedor")->currentText(), QString("DISTRIBUIDORA SUL"));
        QCOMPARE(j.campo<DateEdit>("mskedtData")->date(), QDate(2025, 3, 1));
        QCOMPARE(j.campo<QLineEdit>("cmbedtNumeroOS")->text(), QString("9"));
        QCOMPARE(j.campo<CurrencyEdit>("crrncedtDesconto")->value(), Reais("2"));
        // The stored total, 10 - 2, before any change.
        QCOMPARE(j.total(), Reais("8"));
        // Once a purchase is loaded its number is fixed on screen; the items and the rest of the
        // header can change.
        QVERIFY(!j.campo<QLineEdit>("cmbedtNota")->isEnabled());
        QVERIFY(j.botao("btbtnExcluir")->isEnabled());

        j.item("10", "", "3", "4");
        j.excluiLinha("dbgrdItens", 0); // the retainer; the new item comes after it
        // 3 x 4 = 12 for the new item, less the discount of 2 that was loaded.
        QCOMPARE(j.total(), Reais("10"));
        j.botao("btbtnSalvar")->click();
        // The one message is the notice shown at loading; the save added none.
        QCOMPARE(msgs.quantas(), 1);
        QCOMPARE(t.valor("select PAGO from COMPRA").toString(), QString("S"));
        QCOMPARE(t.valor("select TOTAL from COMPRA").toDouble(), 10.0);
        QCOMPARE(itensGravados(t, "77"), QStringList{"10 JUNTA DO CABECOTE 3 x 4 = 12"});
        QVERIFY(j.ociosa());
    }

    // Another workstation saved, settled or deleted the purchase loaded here before this one saves: the save is
    // refused in the workshop's words, nothing of it is written, and what was typed stays on screen.
    void outraEstacaoGravouAntes_data()
    {
        // The SQL that the other workstation runs between the load and the save.
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("mensagem");
        const QString alterado = TextoRegistroAlterado();
        QTest::newRow("item acrescentado")
            << "INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES ('78', 10, 2, 3, 6)"
            << alterado;
        // The header row is untouched here, so comparing the header alone would not notice the
        // change.
        QTest::newRow("item alterado, cabeçalho igual")
            << "UPDATE ITENCOMP SET QUANTIDADE = 2, TOTAL = 20 WHERE NUM_NOTA = '78'" << alterado;
        QTest::newRow("cabeçalho alterado") << "UPDATE COMPRA SET DESCONTO = 1 WHERE NUM_NOTA = '78'" << alterado;
        QTest::newRow("baixada") << "UPDATE COMPRA SET PAGO = 'S' WHERE NUM_NOTA = '78'" << alterado;
        // Just the header goes and its item stays in the table, so what tells this case apart is
        // the missing COMPRA row and its own message.
        QTest::newRow("compra excluída") << "DELETE FROM COMPRA WHERE NUM_NOTA = '78'"
                                         << QString("Registro foi excluído por outro usuário");
    }
    void outraEstacaoGravouAntes()
    {
        QFETCH(QString, outra);
        QFETCH(QString, mensagem);
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        t.exec("INSERT INTO COMPRA (NUM_NOTA, DATA, COD_FORNECEDOR, NUM_OS, DESCONTO, TOTAL, PAGO) "
               "VALUES ('78', '2025-03-01', 5, 9, 0, 10, 'N')");
        t.exec("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES ('78', 11, 1, 10, 10)");
        MensagensTeste msgs;
        DialogosTeste dialogos;
        Janela j;
        j.localiza(dialogos, "78");
        j.item("10", QString(), "1", "5");
        // The loaded 10 plus the typed 1 x 5.
        QCOMPARE(j.total(), Reais("15"));

        // It has to run after the load and before "Salvar", on a connection of its own; earlier,
        // the window would simply load the new state.
        t.outraConexao()->executa(outra).finish();
        const auto retrato = [&t] {
            return t.linhas("select NUM_NOTA, DESCONTO, TOTAL, PAGO from COMPRA") +
                   t.linhas("select COD_PRODUTO, QUANTIDADE, TOTAL from ITENCOMP order by CHAVE");
        };
        // Taken after the other workstation's change, so a difference later can come only from the
        // save attempted here.
        const QStringList antes = retrato();
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QCOMPARE(retrato(), antes);
        QCOMPARE(j.campo<QLineEdit>("cmbedtNota")->text(), QString("78"));
        // The loaded item and the typed one, of which only the typed one is pending.
        QCOMPARE(j.w.clntdtstItens.recordCount(), 2);
        QCOMPARE(j.w.clntdtstItens.changeCount(), 1);
        QCOMPARE(j.total(), Reais("15"));
        QVERIFY(j.botao("btbtnSalvar")->isEnabled());
    }

    void localizarSemEscolha()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        compraBaixada(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        Janela j;
        // Left in the box on purpose, to see that a search without a choice clears it.
        j.campo<QLineEdit>("cmbedtNota")->setText("OUTRA");
        // The null text means that nothing is chosen, although purchase 77 exists.
        j.localiza(dialogos, QString());
        QCOMPARE(msgs.quantas(), 0);
        QVERIFY(j.campo<QLineEdit>("cmbedtNota")->text().isEmpty());
        QVERIFY(j.ociosa());
    }

    void salvarIncorreto_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("mensagem");
        const QString incorretas = "Existem informações incorretas! Verifique.";
        QTest::newRow("sem número") << ""
                                    << "AUTOPECAS LIMA"
                                    << "12/03/2025"
                                    << "321" << incorretas;
        QTest::newRow("sem fornecedor") << "1"
                                        << ""
                                        << "12/03/2025"
                                        << "321" << incorretas;
        // A blank date causes no message when the box is left, so it is caught only at "Salvar".
        QTest::newRow("sem data") << "1"
                                  << "AUTOPECAS LIMA"
                                  << ""
                                  << "321" << incorretas;
        QTest::newRow("sem O.S.") << "1"
                                  << "AUTOPECAS LIMA"
                                  << "12/03/2025"
                                  << "" << incorretas;
        // Digits followed by a letter must not pass as order 32.
        QTest::newRow("O.S. que não é número") << "1"
                                               << "AUTOPECAS LIMA"
                                               << "12/03/2025"
                                               << "32A" << incorretas;
        // The beginning of a registered name is not accepted for the whole one, and this case has
        // a message of its own.
        QTest::newRow("fornecedor que não existe") << "1"
                                                   << "AUTOPECAS"
                                                   << "12/03/2025"
                                                   << "321"
                                                   << "Fornecedor não encontrado! Informe corretamente.";
    }
    void salvarIncorreto()
    {
        QFETCH(QString, numero);
        QFETCH(QString, fornecedor);
        QFETCH(QString, data);
        QFETCH(QString, os);
        QFETCH(QString, mensagem);
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        MensagensTeste msgs;
        Janela j;
        j.botao("btbtnNovo")->click();
        j.cabecalho(numero, fornecedor, data, os);
        // A correct item, so that the header is the only reason for the refusal.
        j.item("10", "", "1", "5");
        j.botao("btbtnSalvar")->click();
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QCOMPARE(Conta(t, "select count(*) from COMPRA"), 0);
        QCOMPARE(Conta(t, "select count(*) from ITENCOMP"), 0);
        // The typed item remains, and only the header needs correcting.
        QCOMPARE(j.w.clntdtstItens.recordCount(), 1);
    }

    // An impossible date is refused when the box is left, and a blank one passes until "Salvar".
    void dataAoSair()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        MensagensTeste msgs;
        Janela j;
        j.botao("btbtnNovo")->click();
        // Eight digits in the right places, but February has no day 31, so a check of the format
        // alone would let it pass.
        j.digitaData("31/02/2025");
        QCOMPARE(msgs.textos(), QStringList{"Data Inválida"});
        QCOMPARE(msgs.mostradas().first().tipo, TipoMensagem::Erro);
        QVERIFY(j.campo<DateEdit>("mskedtData")->emBranco());
        // Tab had moved on, so the focus has to be brought back to the emptied box.
        QCOMPARE(j.w.focusWidget(), j.campo<QWidget>("mskedtData"));
        // Starts the count again, so the check at the end sees only what the blank date causes.
        msgs.limpa();
        j.cabecalho("1", "AUTOPECAS LIMA", "", "321");
        QCOMPARE(msgs.quantas(), 0);
    }

    void exclui()
    {
        TestDatabase t;
        EstoqueTeste::CadastrosCompra(t);
        compraBaixada(t);
        // The cash entry for the settled purchases has to remain when one of them is deleted.
        t.exec("INSERT INTO CAIXA (DESCRICAO, DEBITO) VALUES ('COMPRAS: 01/03/2025 A 01/03/2025', 8)");
        MensagensTeste msgs;
        // Answers are given in the order in which the messages come: OK for the notice that
        // purchase 77 is settled, then yes for the deletion.
        msgs.responde(btOK);
        msgs.responde(btSim);
        DialogosTeste dialogos;
        Janela j;
        j.localiza(dialogos, "77");
        j.botao("btbtnExcluir")->click();
        QCOMPARE(msgs.textos().last(), QString("Confirma a exclusão desta compra?"));
        QCOMPARE(Conta(t, "select count(*) from COMPRA"), 0);
        QCOMPARE(Conta(t, "select count(*) from ITENCOMP"), 0);
        QCOMPARE(Conta(t, "select count(*) from CAIXA"), 1);
        QVERIFY(j.ociosa());
    }

    void abertaPelaJanelaPrincipal()
    {
        TestDatabase t;
        // Makes the windows known by name, which AbreJanela below needs to find this one.
        RegistraJanelasDoSistema();
        DialogosTeste dialogos;
        // Set before the window opens, because the dialog has to be closed from inside: reject()
        // ends it and lets AbreJanela return.
        dialogos.responde([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QString("Controle de Compras"));
            qobject_cast<QDialog*>(d)->reject();
        });
        QVERIFY(AbreJanela("TfrmControleCompra", nullptr));
        // Exactly one dialog appeared, so the check of the title really ran.
        QCOMPARE(dialogos.vistos(), 1);
    }
};

// The window tests need a full widget application, which this macro creates together with main().
// The .moc include has to stay below the class it belongs to.
QTEST_MAIN(tst_frmcontrolecompra)
#include "tst_frmcontrolecompra.moc"
