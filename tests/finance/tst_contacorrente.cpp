/*
 * Drives the bank entry window and the statement window as a clerk would, against a test database,
 * and checks the rows, messages, focus and printed text that result. Entries typed through
 * JanelaLancamentos stay in the window's list until "btbtnGravar" stores them in LANCCORR, and
 * those passing through the cash box also get a row in CAIXA, tied to the entry by CODCAIXA. The
 * statement tests insert their rows directly and compare the lines TExtrato builds. Each test sets
 * up its own TestDatabase first, then MensagensTeste, then the window, so the window is destroyed
 * before the objects it runs against. Answers to questions are queued with responde before the
 * click that asks them.
 */
#include "finance/ContaCorrente.h"
#include "finance/TExtrato.h"
#include "finance/TLancContaCorrente.h"
#include "finance/TRelatExtrato.h"
#include "platform/data/Conexao.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "support/CadastroTeste.h"
#include "support/DialogosTeste.h"
#include "support/DinheiroTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Account 1 starts with 1.000,00 and may go 500,00 below; account 2 is another bank.
void contas(TestDatabase& t)
{
    // The statement tests rest on these amounts: the running balance of account 1 opens at 1000 +
    // 500 = 1500, so changing either figure shifts the balances expected in extrato_data and the
    // texts looked for in imprimir.
    t.exec("INSERT INTO CONCORRE (CODIGO, NOMEBANCO, NUMCONTA, AGENCIA, SALDOINICIAL, LIMITE) "
           "VALUES (1, 'BANCO DA PRACA', '1234-5', '0001', 1000, 500)");
    // Account 2 is there to be left out: rows booked on it must not show up in the list or the
    // statement of account 1. It is also the one picked in localizarBanco.
    t.exec("INSERT INTO CONCORRE (CODIGO, NOMEBANCO, SALDOINICIAL, LIMITE) VALUES (2, 'OUTRO BANCO', 0, 0)");
}

// The entry window with account 1 chosen on 2026-03-09.
struct JanelaLancamentos
{
    // The window is a member, so it lives exactly as long as the helper. Tests reach its list
    // through j.w when the grid alone does not tell enough.
    TLancContaCorrente w;
    // Pass false to leave "btbtnExibir" unpressed, for tests that look at the window before a day
    // is loaded or that replace the account first.
    explicit JanelaLancamentos(bool exibe = true)
    {
        // The window is shown before any field is filled, since many tests depend on keyboard
        // focus, which a hidden window does not get.
        CadastroTeste::mostra(w);
        // Account and name are written straight into their fields, bypassing the search dialog,
        // and the day is fixed so that the expected dates do not depend on when the test runs.
        campo<QLineEdit>("conta")->setText("1");
        campo<QLineEdit>("nomebanco")->setText("BANCO DA PRACA");
        campo<DateEdit>("data")->setDate(QDate(2026, 3, 9));
        if (exibe)
            clica("btbtnExibir");
    }
    // Looks a widget up by its objectName and its class. findChild gives null when either does not
    // match, and the callers use the result at once, so renaming a widget in the window means
    // changing the strings here.
    template <typename T> T* campo(const char* n) { return w.findChild<T*>(n); }
    // click() needs an enabled button but not a visible one, so this also works on a window that
    // has been closed.
    void clica(const char* botao) { campo<QPushButton>(botao)->click(); }
    // Fills the input fields as the clerk types them and presses "Salvar".
    void lanca(const QString& descricao, const char* valor, const QString& tipo, bool caixa)
    {
        // The fields are set directly, with no key events, so the check made when Enter leaves
        // "creddebi" does not run. That is how espelhoNoCaixa gets types such as "X" and "" into
        // an entry.
        campo<UpperEdit>("descricao")->setText(descricao);
        campo<CurrencyEdit>("valor")->setValue(Reais(valor));
        campo<UpperEdit>("creddebi")->setText(tipo);
        campo<QCheckBox>("Caixa")->setChecked(caixa);
        // Adds a new entry, or changes the one last double-clicked if duploClique came before.
        // Either way the database is untouched until "btbtnGravar" is pressed.
        clica("salvar");
    }
    QTableView* grade() { return campo<QTableView>("DBGrid1"); }
    void duploClique(int linha)
    {
        // Makes the row current and then emits the view's signal by hand, which spares the test
        // from working out mouse positions. Rows are counted from 0 in the list as it stands now,
        // so earlier deletions shift them.
        const QModelIndex i = grade()->model()->index(linha, 1);
        grade()->setCurrentIndex(i);
        emit grade()->doubleClicked(i);
    }
    void apaga(int linha)
    {
        // The key goes through the grid as a real press would. On an empty list the index is
        // invalid and no row is current, the case exibir relies on. With a row there the window
        // asks for confirmation, so an answer must have been queued.
        grade()->setFocus();
        grade()->setCurrentIndex(grade()->model()->index(linha, 0));
        QTest::keyClick(grade(), Qt::Key_Delete);
    }
    int linhas() { return grade()->model()->rowCount(); }
};

// The cash row of an entry as "DESCRICAO|DATA|CREDITO|DEBITO|PAGAMENTO", or "-" when it has none.
QString espelho(TestDatabase& t, const QString& descricao)
{
    // Follows the link from the entry to its cash row instead of searching CAIXA by text, so a
    // mirror that exists but is not tied to its entry still gives "-". The description must be
    // unique in LANCCORR for the result to be definite.
    const QVariant codigo = t.valor("select CODCAIXA from LANCCORR where DESCRICAO = ?", {descricao});
    if (codigo.isNull() || !codigo.isValid())
        return "-";
    const QVariant pagamento = t.valor("select PAGAMENTO from CAIXA where CODIGO = ?", {codigo});
    // A deposit of 100 comes out as "DEPOSITO|2026-03-09|0|100|-": nothing in CREDITO, 100 in
    // DEBITO, and a last "-" that stands for a null PAGAMENTO, not for a missing mirror.
    return QStringList{t.valor("select DESCRICAO from CAIXA where CODIGO = ?", {codigo}).toString(),
                       t.valor("select DATA from CAIXA where CODIGO = ?", {codigo}).toDate().toString(Qt::ISODate),
                       t.valor("select CREDITO from CAIXA where CODIGO = ?", {codigo}).toString(),
                       t.valor("select DEBITO from CAIXA where CODIGO = ?", {codigo}).toString(),
                       pagamento.isNull() ? "-" : pagamento.toString()}
        .join('|');
}

// Runs a query for a single number, in these tests a count(*). A null would turn into 0 here, so
// columns that may be null are read with t.valor and checked with isNull instead.
int conta(TestDatabase& t, const char* sql)
{
    return t.valor(sql).toInt();
}

// The statement's lines as "text|credit|debit|balance", empty amounts left blank.
QStringList linhasDoExtrato(const RecordSet& rs)
{
    QStringList r;
    // Keeps null apart from zero: a null amount gives an empty text, while a stored 0 gives
    // "0.0000". The totals of a day without entries depend on this difference.
    auto v = [&](int linha, const char* campo) {
        const QVariant x = rs.value(linha, rs.fieldIndex(campo));
        return x.isNull() ? QString() : Currency::fromDouble(x.toDouble()).toString();
    };
    // Reads by row number and leaves the record set's current row where it was. An entry line
    // comes out as "05/03/2026  DEPOSITO|300.5000||1800.5000", with the debit blank.
    for (int i = 0; i < rs.recordCount(); ++i)
        r << QStringList{rs.value(i, rs.fieldIndex("CAM_001")).toString(), v(i, "CREDITO"), v(i, "DEBITO"),
                         v(i, "SALDO")}
                 .join('|');
    return r;
}

// Builds the answer for the account search dialog: it checks that the right dialog opened, then
// hands over to the general helper of the same name, which is why that call is qualified.
DialogosTeste::Resposta escolhe(const QString& codigo)
{
    // The code is captured by copy because the lambda runs later, when the dialog opens, after the
    // caller's argument is gone. A failed QCOMPARE returns from the lambda only, so the choice
    // after it is skipped.
    return [=](QWidget* d) {
        QCOMPARE(d->windowTitle().contains("Conta Bancária"), true);
        DialogosTeste::escolhe(codigo)(d);
    };
}

} // namespace

// Bank entries with their cash mirrors, and the account statement.
class tst_contacorrente : public QObject
{
    Q_OBJECT

private slots:
    // A deposit takes money out of the cash box, a withdrawal brings it in; any other type counts as one.
    void espelhoNoCaixa_data()
    {
        // QtTest runs this function first and then calls espelhoNoCaixa once for each row. Column
        // names and types must match the QFETCH lines there.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("caixa");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("depósito: débito no caixa") << "C" << true << "DEPOSITO|2026-03-09|0|100|-";
        QTest::newRow("saque: crédito no caixa") << "D" << true << "DEPOSITO|2026-03-09|100|0|-";
        QTest::newRow("outro tipo conta como saque") << "X" << true << "DEPOSITO|2026-03-09|100|0|-";
        QTest::newRow("tipo vazio conta como saque") << "" << true << "DEPOSITO|2026-03-09|100|0|-";
        // The one row with the box unticked: the entry is still stored, but CAIXA stays empty and
        // espelho answers "-".
        QTest::newRow("sem caixa, sem espelho") << "C" << false << "-";
    }
    void espelhoNoCaixa()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, caixa);
        QFETCH(QString, esperado);
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        msgs.responde(btSim);
        JanelaLancamentos j;
        j.lanca("DEPOSITO", "100", tipo, caixa);
        QCOMPARE(conta(t, "select count(*) from LANCCORR"), 0); // in memory until stored
        j.clica("btbtnGravar");
        // Comparing the whole list of messages, not just the last one, also proves that pressing
        // "Salvar" with an odd or empty type raised no warning.
        QCOMPARE(msgs.textos(), QStringList{"Confirma a gravação dos lançamentos realizados?"});
        QCOMPARE(conta(t, "select count(*) from LANCCORR"), 1);
        // The type is stored as typed, "X" or empty included. Only the side of the cash book
        // treats it as a withdrawal.
        QCOMPARE(t.valor("select TIPOLANCAMENTO from LANCCORR").toString(), tipo);
        QCOMPARE(t.valor("select CODIGOCONTA from LANCCORR").toInt(), 1);
        QCOMPARE(t.valor("select VALOR from LANCCORR").toDouble(), 100.0);
        QCOMPARE(espelho(t, "DEPOSITO"), esperado);
        QCOMPARE(conta(t, "select count(*) from CAIXA"), caixa ? 1 : 0);
        // The mirror's key came from its own insert and stands in the list too.
        const QVariant guardado = t.valor("select CODCAIXA from LANCCORR");
        // Null is compared before the number because toInt turns a null into 0. Without the list
        // knowing the key, a second storing could not find the mirror it has to rewrite.
        QCOMPARE(j.w.lancamentos().lista().field("CODCAIXA").isNull(), guardado.isNull());
        QCOMPARE(j.w.lancamentos().lista().field("CODCAIXA").toInt(), guardado.toInt());
    }

    // Storing again rewrites the mirrors; a deleted entry takes its mirror with it; an entry no longer passing
    // through the cash box leaves the cash book.
    void gravarDeNovo()
    {
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        // Six answers cover the whole test: three times "btbtnGravar" and three deletions. An
        // added storing or deletion needs one more.
        for (int i = 0; i < 6; ++i)
            msgs.responde(btSim);
        JanelaLancamentos j;
        j.lanca("DEPOSITO", "100", "C", true);
        j.lanca("SAQUE", "40", "D", true);
        j.lanca("TARIFA", "5", "D", true);
        j.clica("btbtnGravar");
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 3);
        // Remembered so that the second storing can be shown to keep the mirror's key even though
        // text and amount change.
        const int codigoDeposito = t.valor("select CODCAIXA from LANCCORR where DESCRICAO = 'DEPOSITO'").toInt();

        // The rows are 0 DEPOSITO, 1 SAQUE and 2 TARIFA. The three edits cover a changed mirror, a
        // mirror given up and an entry deleted, all settled by a single storing.
        j.duploClique(0);
        QCOMPARE(j.campo<UpperEdit>("descricao")->text(), QString("DEPOSITO"));
        QVERIFY(j.campo<QCheckBox>("Caixa")->isChecked());
        j.lanca("DEPOSITO EM CHEQUE", "150", "C", true);
        j.duploClique(1);
        j.lanca("SAQUE", "40", "D", false); // no longer through the cash box
        j.apaga(2);
        QCOMPARE(msgs.ultima(), QString("Tem certeza que deseja EXCLUIR o item selecionado?"));
        QCOMPARE(j.linhas(), 2);
        j.clica("btbtnGravar");

        // Of three entries TARIFA is gone, leaving 2; of three mirrors only the deposit's remains,
        // since SAQUE is still an entry but no longer has a cash row.
        QCOMPARE(conta(t, "select count(*) from LANCCORR"), 2);
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 1);
        QCOMPARE(espelho(t, "DEPOSITO EM CHEQUE"), QString("DEPOSITO EM CHEQUE|2026-03-09|0|150|-"));
        QCOMPARE(t.valor("select CODCAIXA from LANCCORR where DESCRICAO = 'DEPOSITO EM CHEQUE'").toInt(),
                 codigoDeposito);
        QVERIFY(t.valor("select CODCAIXA from LANCCORR where DESCRICAO = 'SAQUE'").isNull());
        QCOMPARE(t.valor("select CAIXA from LANCCORR where DESCRICAO = 'SAQUE'").toString(), QString("N"));

        // Every entry of the day deleted: all of them leave both tables.
        j.apaga(0);
        // Again row 0, because the first deletion moved the remaining entry up.
        j.apaga(0);
        QCOMPARE(j.linhas(), 0);
        j.clica("btbtnGravar");
        QCOMPARE(conta(t, "select count(*) from LANCCORR"), 0);
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 0);
    }

    // Another workstation stored the day's entries after they were shown here: every mirror would be rewritten
    // from what this list shows. The storing is refused, nothing written, the list keeps what was typed.
    void outraEstacaoGravouODia_data()
    {
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<QString>("mensagem");
        // Each case changes what the list was loaded with in a different way: an amount, an extra
        // row, a missing row. The first two share one message and the last has its own, so
        // comparing only the rows still present would not catch them all.
        QTest::newRow("valor mudado")
            << QStringList{"UPDATE LANCCORR SET VALOR = 150", "UPDATE CAIXA SET DEBITO = 150"}
            << TextoRegistroAlterado();
        QTest::newRow("lançamento acrescentado")
            << QStringList{"INSERT INTO LANCCORR (DATA, DESCRICAO, VALOR, TIPOLANCAMENTO, CAIXA, CODIGOCONTA) "
                           "VALUES ('2026-03-09', 'TARIFA', 5, 'D', 'N', 1)"}
            << TextoRegistroAlterado();
        QTest::newRow("lançamento excluído") << QStringList{"DELETE FROM LANCCORR", "DELETE FROM CAIXA"}
                                             << TextoRegistroExcluido();
    }
    void outraEstacaoGravouODia()
    {
        QFETCH(QStringList, outra);
        QFETCH(QString, mensagem);
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        msgs.responde(btSim);
        JanelaLancamentos j;
        j.lanca("DEPOSITO", "100", "C", true);
        j.clica("btbtnGravar");
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 1);

        // Typed here but not yet stored when the other connection steps in. This is the one
        // pending change that must survive the refusal.
        j.lanca("SAQUE", "40", "D", true);
        auto estacao = t.outraConexao();
        for (const QString& sql : outra)
            estacao->executa(sql).finish();
        // Takes both tables as text, keys included and in a fixed order, so that equal lists mean
        // equal contents. It captures the database by reference and reads it afresh at each call.
        const auto retrato = [&t] {
            return t.linhas("select CHAVE, DESCRICAO, VALOR, CODCAIXA from LANCCORR order by CHAVE") +
                   t.linhas("select CODIGO, CREDITO, DEBITO from CAIXA order by CODIGO");
        };
        // Taken after the other station's changes, so the comparison proves that the refused
        // storing neither added SAQUE nor put the old values back.
        const QStringList antes = retrato();
        msgs.responde(btSim);
        j.clica("btbtnGravar");
        QCOMPARE(msgs.ultima(), mensagem);
        QCOMPARE(retrato(), antes);
        // DEPOSITO and SAQUE are both still listed, and changeCount 1 shows that only SAQUE is
        // pending: the refusal did not mark it as stored.
        QCOMPARE(j.linhas(), 2);
        QCOMPARE(j.w.lancamentos().lista().changeCount(), 1);
    }

    // A failure anywhere in "Gravar Lançamentos" stores nothing at all; the list keeps what was typed, and the
    // next attempt stores it once.
    void falhaAoGravarNaoMudaNada_data()
    {
        // The three triggers stop the storing at different points: writing a mirror, writing an
        // entry, removing a mirror. Work done before that point has to be undone as well.
        QTest::addColumn<QString>("gatilho");
        QTest::newRow("espelho recusado") << "CREATE TRIGGER RECUSA FOR CAIXA BEFORE INSERT AS BEGIN "
                                             "EXCEPTION RECUSA; END";
        QTest::newRow("lançamento recusado") << "CREATE TRIGGER RECUSA FOR LANCCORR BEFORE INSERT AS BEGIN "
                                                "EXCEPTION RECUSA; END";
        QTest::newRow("exclusão do espelho falha") << "CREATE TRIGGER RECUSA FOR CAIXA BEFORE DELETE AS BEGIN "
                                                      "EXCEPTION RECUSA; END";
    }
    void falhaAoGravarNaoMudaNada()
    {
        QFETCH(QString, gatilho);
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        JanelaLancamentos j;
        j.lanca("ANTIGO", "10", "D", true);
        j.lanca("FICA", "20", "C", true);
        msgs.responde(btSim);
        j.clica("btbtnGravar");
        // Kept as the whole text of the mirror, so a change of amount, side or date after the
        // failure would show.
        const QString antes = espelho(t, "FICA");

        // The exception must exist before a trigger can name it, and both are created only after
        // the first storing so that it goes through.
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        t.exec(gatilho);
        msgs.responde(btSim);
        // The edits give every trigger something to hit: NOVO needs inserts in both tables, while
        // deleting ANTIGO and unticking FICA each call for a mirror to be removed. Once ANTIGO is
        // gone FICA is row 0, hence the double click there.
        j.apaga(0);
        j.duploClique(0);
        j.lanca("FICA", "25", "C", false);
        j.lanca("NOVO", "30", "C", true);
        msgs.limpa();
        msgs.responde(btSim);
        j.clica("btbtnGravar");
        // The confirmation question and the error, counted from the limpa above. The deletion's
        // question was cleared with it.
        QCOMPARE(msgs.quantas(), 2);
        QVERIFY(msgs.ultima().contains("recusado"));
        // The database still holds ANTIGO and FICA with their mirrors, exactly as after the first
        // storing, although the list has moved on.
        QCOMPARE(conta(t, "select count(*) from LANCCORR"), 2);
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 2);
        QCOMPARE(espelho(t, "FICA"), antes);
        QCOMPARE(espelho(t, "ANTIGO"), QString("ANTIGO|2026-03-09|10|0|-"));

        // Whether the window stays open after an error depends on this setting, so the test
        // follows it rather than assuming one value. The clicks below work in both cases.
        QCOMPARE(j.w.isVisible(), !t.dados().FechaAposErro);

        // Stored again once the database takes it: the noted and the unticked mirrors go, none doubles.
        t.exec("DROP TRIGGER RECUSA");
        msgs.limpa();
        msgs.responde(btSim);
        j.clica("btbtnGravar");
        QCOMPARE(msgs.quantas(), 1);
        // The expected counts come from the list and from the CAIXA column rather than fixed
        // numbers: one row for each entry listed, and one mirror for each entry marked 'S'. A
        // doubled insert or a mirror left behind would break one of them.
        QCOMPARE(conta(t, "select count(*) from LANCCORR"), j.linhas());
        QCOMPARE(conta(t, "select count(*) from LANCCORR where DESCRICAO = 'ANTIGO'"), 0);
        QCOMPARE(espelho(t, "FICA"), QString("-"));
        QCOMPARE(conta(t, "select count(*) from CAIXA"), conta(t, "select count(*) from LANCCORR where CAIXA = 'S'"));
    }

    // A refused commit leaves the list showing what the database holds, never rows it only believes stored.
    void commitRecusadoRecarregaODia()
    {
        TestDatabase t;
        contas(t);
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        // Fires on the commit itself, when every insert has already succeeded, and only if a row
        // 'RUIM' exists. The first storing therefore passes and the second fails at the last step,
        // after the list could have taken its rows for stored.
        t.exec("CREATE TRIGGER RECUSA ON TRANSACTION COMMIT AS BEGIN "
               "IF (EXISTS(SELECT 1 FROM LANCCORR WHERE DESCRICAO = 'RUIM')) THEN EXCEPTION RECUSA; END");
        MensagensTeste msgs;
        msgs.responde(btSim);
        msgs.responde(btSim);
        JanelaLancamentos j;
        j.lanca("BOM", "10", "C", true);
        j.clica("btbtnGravar");
        j.lanca("RUIM", "20", "C", true);
        j.clica("btbtnGravar");
        QVERIFY(msgs.ultima().contains("recusado"));
        QCOMPARE(conta(t, "select count(*) from LANCCORR"), 1);
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 1);
        // Unlike a failure during the writing, which keeps the typed entries, here RUIM leaves the
        // list and only BOM remains, with nothing pending.
        QCOMPARE(j.linhas(), 1);
        QCOMPARE(j.w.lancamentos().lista().hasChanges(), false);
    }

    // The rows also fix the order of the checks: the cases without a description and with a zero
    // amount have no account either, yet the message is about the description or the amount, so
    // the account is looked at later.
    void salvarRecusado_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigoConta");
        QTest::addColumn<bool>("dataValida");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sem descrição") << "  "
                                       << "10"
                                       << "" << true << "É obrigatório a descrição do lançamento."
                                       << "descricao";
        QTest::newRow("valor zero") << "LUZ"
                                    << "0"
                                    << "" << true << "É obrigatório informar o valor do lançamento."
                                    << "valor";
        QTest::newRow("valor negativo") << "LUZ"
                                        << "-5"
                                        << "1" << true << "É obrigatório informar o valor do lançamento."
                                        << "valor";
        QTest::newRow("sem conta") << "LUZ"
                                   << "10"
                                   << "" << true << "Não foi informado o banco."
                                   << "localiza";
        QTest::newRow("sem data") << "LUZ"
                                  << "10"
                                  << "1" << false << "Data inválida! Tecle <ENTER>."
                                  << "data";
    }
    void salvarRecusado()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, valor);
        QFETCH(QString, codigoConta);
        QFETCH(bool, dataValida);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        JanelaLancamentos j(false);
        // Overwrites the "1" set by the helper, so the empty code of some rows really reaches the
        // window.
        j.campo<QLineEdit>("conta")->setText(codigoConta);
        if (!dataValida)
            j.campo<DateEdit>("data")->setDate(QDate());
        // The byte array from toLatin1 is a temporary that lives until the end of this statement,
        // long enough for the pointer lanca receives.
        j.lanca(descricao, valor.toLatin1(), "C", false);
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QCOMPARE(j.linhas(), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // The clerk's text stays in its box after a refusal, even the two spaces of the first row,
        // so it can be corrected rather than typed again.
        QCOMPARE(j.campo<UpperEdit>("descricao")->text(), descricao);
    }

    // The type is checked when Enter leaves its box, and only there.
    void tipoConferidoNoEnter_data()
    {
        // Here "X" and the empty type bring a warning, while espelhoNoCaixa saves both without
        // one: the check belongs to the Enter key, not to "Salvar".
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("crédito") << "C" << false;
        QTest::newRow("débito") << "D" << false;
        QTest::newRow("outra letra") << "X" << true;
        QTest::newRow("vazio") << "" << true;
    }
    void tipoConferidoNoEnter()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, avisa);
        TestDatabase t;
        MensagensTeste msgs;
        JanelaLancamentos j(false);
        auto* creddebi = j.campo<UpperEdit>("creddebi");
        creddebi->setFocus();
        // Typed in lower case and expected in upper case, so the box's own conversion is covered
        // before the check sees the letter.
        QTest::keyClicks(creddebi, tipo.toLower());
        QCOMPARE(creddebi->text(), tipo);
        QTest::keyClick(creddebi, Qt::Key_Return);
        QCOMPARE(msgs.textos(), avisa ? QStringList{"Informe \"C\" para Crédito e \"D\" para Débito."} : QStringList());
        // After a warning the focus stays in the box; otherwise it moves on to "Caixa". The cast
        // gives both branches of the conditional the same pointer type.
        QCOMPARE(QApplication::focusWidget(), avisa ? static_cast<QWidget*>(creddebi) : j.campo<QWidget>("Caixa"));
    }

    // The clerk's path: Enter from box to box, and on "Salvar", which adds the entry and starts the next.
    void caminhoDoTeclado()
    {
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        JanelaLancamentos j;
        auto* descricao = j.campo<UpperEdit>("descricao");
        descricao->setFocus();
        QTest::keyClicks(descricao, "tarifa");
        QTest::keyClick(descricao, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.campo<QWidget>("valor"));
        // Keys go to whichever widget has the focus, not to a named one, so a wrong step in the
        // Enter order makes the following checks fail. The comma is the decimal sign: "12,50" must
        // arrive as 12.5.
        QTest::keyClicks(QApplication::focusWidget(), "12,50");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.campo<QWidget>("creddebi"));
        QTest::keyClicks(QApplication::focusWidget(), "d");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Space ticks "Caixa", which is why the entry carries 'S' below; the Enter after it moves
        // on to "salvar".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.campo<QWidget>("salvar"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(j.linhas(), 1);
        const RecordSet& l = j.w.lancamentos().lista();
        QCOMPARE(l.asString("DESCRICAO"), QString("TARIFA"));
        QCOMPARE(l.asDouble("VALOR"), 12.5);
        QCOMPARE(l.asString("TIPOLANCAMENTO"), QString("D"));
        QCOMPARE(l.asString("CAIXA"), QString("S"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(descricao));
        QVERIFY(descricao->text().isEmpty());
    }

    // "Salvar" after a double click changes the entry double-clicked, wherever the cursor went since.
    void alteraOEscolhidoNoDuploClique()
    {
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        msgs.responde(btSim);
        JanelaLancamentos j;
        j.lanca("PRIMEIRO", "1", "C", false);
        j.lanca("SEGUNDO", "2", "C", false);
        j.lanca("TERCEIRO", "3", "C", false);
        // TERCEIRO is picked at row 2 and slides to row 1 when row 0 is deleted. A remembered row
        // number would point past the end and the current row could be another entry, so the
        // change has to follow the entry itself.
        j.duploClique(2);
        j.apaga(0); // the rows above it move up
        j.lanca("TERCEIRO ALTERADO", "33", "D", false);
        QCOMPARE(j.linhas(), 2);
        const RecordSet& l = j.w.lancamentos().lista();
        QCOMPARE(l.value(0, l.fieldIndex("DESCRICAO")).toString(), QString("SEGUNDO"));
        QCOMPARE(l.value(1, l.fieldIndex("DESCRICAO")).toString(), QString("TERCEIRO ALTERADO"));
        QCOMPARE(l.value(1, l.fieldIndex("TIPOLANCAMENTO")).toString(), QString("D"));
        // "Cancelar" ends the change: the next "Salvar" adds an entry.
        j.duploClique(0);
        j.clica("btbtnCancela");
        QVERIFY(j.campo<UpperEdit>("descricao")->text().isEmpty());
        // Grows the list from 2 to 3. Had the cancelled change still been active, SEGUNDO would
        // have been overwritten and the count would stay at 2.
        j.lanca("QUARTO", "4", "C", false);
        QCOMPARE(j.linhas(), 3);
    }

    // Before any "Exibir" the list is there and empty; "Exibir" reloads the day and forgets noted deletions.
    void exibir()
    {
        TestDatabase t;
        contas(t);
        // Stands for a cash row already stored, with a known key, so the noted deletion can be
        // compared with exactly 70.
        t.exec("INSERT INTO CAIXA (CODIGO, DESCRICAO) VALUES (70, 'ESPELHO')");
        t.exec("INSERT INTO LANCCORR (CODIGOCONTA, DATA, DESCRICAO, VALOR, TIPOLANCAMENTO, CAIXA, CODCAIXA) "
               "VALUES (1, '2026-03-09', 'DO DIA', 10, 'C', 'S', 70)");
        // This row and the next differ from the first in one thing each, the day and then the
        // account, so the single line shown proves that both are used to filter.
        t.exec("INSERT INTO LANCCORR (CODIGOCONTA, DATA, DESCRICAO, VALOR, TIPOLANCAMENTO, CAIXA) "
               "VALUES (1, '2026-03-10', 'OUTRO DIA', 10, 'C', 'N')");
        t.exec("INSERT INTO LANCCORR (CODIGOCONTA, DATA, DESCRICAO, VALOR, TIPOLANCAMENTO, CAIXA) "
               "VALUES (2, '2026-03-09', 'OUTRA CONTA', 10, 'C', 'N')");
        MensagensTeste msgs;
        msgs.responde(btSim);
        msgs.responde(btSim);
        JanelaLancamentos j(false);
        QCOMPARE(j.linhas(), 0);
        j.apaga(0); // nothing to delete, nothing asked
        QCOMPARE(msgs.quantas(), 0);
        j.clica("btbtnExibir");
        QCOMPARE(j.linhas(), 1);
        j.apaga(0);
        // Deleting only notes the mirror's key for the next storing; the cash row itself is still
        // there.
        QCOMPARE(j.w.lancamentos().caixasExcluidos(), QVector<int>{70});
        j.clica("btbtnExibir");
        QCOMPARE(j.linhas(), 1);
        QVERIFY(j.w.lancamentos().caixasExcluidos().isEmpty());
        // With the note dropped by the reload, this storing must leave cash row 70 in place. Its
        // question and the one for the deletion make up the two messages.
        j.clica("btbtnGravar");
        QCOMPARE(conta(t, "select count(*) from CAIXA where CODIGO = 70"), 1);
        QCOMPARE(msgs.quantas(), 2);
    }

    // Choosing the account fills its code and name and sets the day to today.
    void localizarBanco()
    {
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        dialogos.responde(escolhe("2"));
        JanelaLancamentos j(false);
        // Starts from another day, so the date compared below must have been set by the choice
        // itself.
        j.campo<DateEdit>("data")->setDate(QDate(2026, 1, 2));
        j.clica("localiza");
        QCOMPARE(j.campo<QLineEdit>("conta")->text(), QString("2"));
        QCOMPARE(j.campo<QLineEdit>("nomebanco")->text(), QString("OUTRO BANCO"));
        QCOMPARE(j.campo<DateEdit>("data")->date(), DiaDoTeste());
        QCOMPARE(j.w.focusWidget(), j.campo<QWidget>("data"));
        QCOMPARE(dialogos.vistos(), 1);
        QCOMPARE(msgs.quantas(), 0);
    }

    // In each line the fields are text, credit, debit and balance. The running balance opens at
    // initial balance plus limit and leaves the previous balance out: 1000 + 500 = 1500, + 300.50
    // = 1800.50, - 120.25 = 1680.25, - 30 = 1650.25. The 140 is shown but not added.
    void extrato_data()
    {
        QTest::addColumn<int>("codigoConta");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QStringList>("linhas");
        const QString conta = "EXTRATO C. CORRENTE : BANCO DA PRACA";
        const QString anterior = "____________________________SALDO ANTERIOR ->";
        const QString limite = "______________________________________LIMITE ->";
        const QString inicial = "_______________________________SALDO INICIAL ->";
        const QString regua = "_______________________________________________";
        const QString totais = "______________________________________TOTAIS ->";
        // Before March: 200 in, 50 and 10 out (another type counts as a withdrawal).
        QTest::newRow("março, com saldo anterior e tipos diversos")
            << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 31)
            << QStringList{conta + "|||",
                           "PERIODO.............: 01/03/2026 A 31/03/2026|||",
                           anterior + "|140.0000||",
                           limite + "|500.0000||",
                           inicial + "|1000.0000||",
                           regua + "|||",
                           "05/03/2026  DEPOSITO|300.5000||1800.5000",
                           "10/03/2026  SAQUE||120.2500|1680.2500",
                           "10/03/2026  TARIFA SEM TIPO||30.0000|1650.2500",
                           regua + "|||",
                           totais + "|300.5000|150.2500|1650.2500"};
        // The previous balance now takes in March up to the 19th: 140 + 300.50 - 150.25 = 290.25.
        // With no entry lines the two rules stand next to each other, and the closing balance is
        // just 1000 + 500.
        QTest::newRow("um dia sem lançamentos: totais zerados, saldo do limite")
            << 1 << QDate(2026, 3, 20) << QDate(2026, 3, 20)
            << QStringList{conta + "|||",
                           "PERIODO.............: 20/03/2026 A 20/03/2026|||",
                           anterior + "|290.2500||",
                           limite + "|500.0000||",
                           inicial + "|1000.0000||",
                           regua + "|||",
                           regua + "|||",
                           totais + "|0.0000|0.0000|1500.0000"};
        // The heading still shows the bank's name because it comes from the window's name field,
        // which the test fills in, not from the account's row.
        QTest::newRow("conta que não existe: limite e saldo inicial zero")
            << 9 << QDate(2026, 3, 1) << QDate(2026, 3, 31)
            << QStringList{"EXTRATO C. CORRENTE : BANCO DA PRACA|||",
                           "PERIODO.............: 01/03/2026 A 31/03/2026|||",
                           anterior + "|0.0000||",
                           limite + "|0.0000||",
                           inicial + "|0.0000||",
                           regua + "|||",
                           regua + "|||",
                           totais + "|0.0000|0.0000|0.0000"};
    }
    void extrato()
    {
        QFETCH(int, codigoConta);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QStringList, linhas);
        TestDatabase t;
        contas(t);
        movimento(t);
        MensagensTeste msgs;
        TExtrato w;
        CadastroTeste::mostra(w);
        // Checked before the test sets its own dates, as this is the value the window opens with.
        QCOMPARE(w.dataInicial()->date(), DiaDoTeste());
        w.conta->setText(QString::number(codigoConta));
        w.nome->setText("BANCO DA PRACA");
        w.dataInicial()->setDate(inicio);
        w.dataFinal()->setDate(fim);
        w.findChild<QPushButton*>("BitBtn1")->click();
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(linhasDoExtrato(w.clntdtstDados), linhas);
        // The grid must show as many rows as the record set holds, head lines and rules included.
        QCOMPARE(w.findChild<QTableView*>("extrato")->model()->rowCount(), linhas.size());
    }

    // A line's text is cut to the statement's width; a bank name of forty letters does not fit after its label.
    void linhaCortada()
    {
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        TExtrato w;
        CadastroTeste::mostra(w);
        const QString nome = QString("BANCO COOPERATIVO DOS MECANICOS DO VALE");
        w.conta->setText("1");
        w.nome->setText(nome);
        w.findChild<QPushButton*>("BitBtn1")->click();
        // The label takes 22 characters and this name 39, 61 in all, so the cut at 55 drops the
        // last 6. The totals keep the name whole, so other uses of it do not inherit the cut.
        QCOMPARE(w.clntdtstDados.value(0, 0).toString(), ("EXTRATO C. CORRENTE : " + nome).left(55));
        QCOMPARE(w.totais().nomeBanco, nome);
    }

    // The focus lands on the control that can cure the refusal: the bank button or the first date.
    // The end date is fixed at 31 March, so only the second row has its dates reversed.
    void extratoRecusado_data()
    {
        QTest::addColumn<QString>("codigoConta");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sem banco") << "" << QDate(2026, 3, 1) << "Não foi informado o banco."
                                   << "banco";
        QTest::newRow("início depois do fim") << "1" << QDate(2026, 4, 1) << "Data inicial maior que a data final."
                                              << "dataini";
    }
    void extratoRecusado()
    {
        QFETCH(QString, codigoConta);
        QFETCH(QDate, inicio);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        TExtrato w;
        CadastroTeste::mostra(w);
        w.conta->setText(codigoConta);
        w.dataInicial()->setDate(inicio);
        w.dataFinal()->setDate(QDate(2026, 3, 31));
        w.findChild<QPushButton*>("BitBtn1")->click();
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // A refused request must not count as a statement, since a statement has to exist before
        // anything can be printed.
        QVERIFY(!w.construido());
    }

    // The printout heads the statement itself: its first run takes the head lines and the rule above the totals
    // off the statement on screen, once; before any "Exibir" nothing prints.
    void imprimir()
    {
        TestDatabase t;
        contas(t);
        movimento(t);
        MensagensTeste msgs;
        PreviewTeste previews;
        TExtrato w;
        CadastroTeste::mostra(w);
        w.findChild<QPushButton*>("imprime")->click();
        QCOMPARE(previews.documentos.size(), 0);
        QCOMPARE(msgs.quantas(), 0);

        w.conta->setText("1");
        w.nome->setText("BANCO DA PRACA");
        w.dataInicial()->setDate(QDate(2026, 3, 1));
        w.dataFinal()->setDate(QDate(2026, 3, 31));
        w.findChild<QPushButton*>("BitBtn1")->click();
        const QStringList completo = linhasDoExtrato(w.clntdtstDados);
        // Of the eleven lines, 0 to 5 are the head with its rule, 6 to 8 the entries, 9 the second
        // rule and 10 the totals. What stays is 6 to 8 and 10, four lines.
        const QStringList semCabecalho = completo.mid(6, 3) + completo.mid(10);
        // Printing twice shows that the removal happens once: if it ran again, the second pass
        // would take entry lines away, as they have moved up to the top.
        for (int vez = 0; vez < 2; ++vez) {
            w.findChild<QPushButton*>("imprime")->click();
            QCOMPARE(linhasDoExtrato(w.clntdtstDados), semCabecalho);
        }
        QCOMPARE(previews.documentos.size(), 2);
        const ReportPage& p = previews.documentos.first().pages.first();
        QVERIFY(p.findText("Extrato Bancário"));
        QVERIFY(p.findText("EXTRATO C. CORRENTE : BANCO DA PRACA"));
        QVERIFY(p.findText("PERIODO.............: 01/03/2026 A 31/03/2026"));
        QVERIFY(p.findText("SALDO ANTERIOR -> 140"));
        QVERIFY(p.findText("LIMITE -> 500,00"));
        QVERIFY(p.findText("SALDO INICIAL -> 1.000,00"));
        QVERIFY(p.findText("Data : ", true));
        QVERIFY(p.findText("Hora : ", true));
        QVERIFY(!p.findText("Pagina", true));
        QVERIFY(p.findText("Descrição"));
        QVERIFY(p.findText("05/03/2026  DEPOSITO"));
        QVERIFY(p.findText("1.650,25"));
        // The counts guard against printing things twice: the head data comes from the report's
        // own heading, so the statement's rule and its "SALDO ANTERIOR" line must not appear again
        // among the printed lines.
        QCOMPARE(p.texts().filter("TOTAIS").size(), 1);
        QCOMPARE(p.texts().count("_______________________________________________"), 0);
        QCOMPARE(p.texts().filter("SALDO ANTERIOR").size(), 1);

        // A new statement starts whole again.
        w.findChild<QPushButton*>("BitBtn1")->click();
        QCOMPARE(linhasDoExtrato(w.clntdtstDados), completo);
    }

    // The entry window opens the statement on its own account.
    void extratoDaConta()
    {
        TestDatabase t;
        contas(t);
        MensagensTeste msgs;
        DialogosTeste dialogos;
        // Runs when the statement window opens. The cast is checked before use, as another kind of
        // window would give null, and the handler closes the window itself once the fields are
        // compared.
        dialogos.responde([](QWidget* d) {
            auto* e = qobject_cast<TExtrato*>(d);
            QVERIFY(e);
            QCOMPARE(e->conta->text(), QString("1"));
            QCOMPARE(e->nome->text(), QString("BANCO DA PRACA"));
            e->close();
        });
        JanelaLancamentos j(false);
        j.clica("btbtnExtrato");
        // Without this the test would pass even if no window opened, because the comparisons sit
        // inside the handler.
        QCOMPARE(dialogos.vistos(), 1);
    }

private:
    // Kept out of the private slots, since QtTest would otherwise run it as a test. Up to the end
    // of February account 1 has 200 - 50 - 10 = 140, the previous balance expected for March.
    void movimento(TestDatabase& t)
    {
        const char* sql = "INSERT INTO LANCCORR (CODIGOCONTA, DATA, DESCRICAO, VALOR, TIPOLANCAMENTO, CAIXA) "
                          "VALUES (?, ?, ?, ?, ?, 'N')";
        t.exec(sql, {1, QDate(2026, 2, 10), "ANTES", 200.0, "C"});
        t.exec(sql, {1, QDate(2026, 2, 11), "ANTES", 50.0, "D"});
        t.exec(sql, {1, QDate(2026, 2, 12), "ANTES", 10.0, "?"});
        // Inserted before the deposit of 5 March, so the expected order of lines proves that the
        // statement sorts by date and not by insertion.
        t.exec(sql, {1, QDate(2026, 3, 10), "SAQUE", 120.25, "D"});
        t.exec(sql, {1, QDate(2026, 3, 5), "DEPOSITO", 300.5, "C"});
        // An empty QVariant binds a null type, which counts as a withdrawal just like the "?"
        // above.
        t.exec(sql, {1, QDate(2026, 3, 10), "TARIFA SEM TIPO", 30.0, QVariant()});
        // This row and the next must never show: one belongs to account 2, the other falls a day
        // after the period. Their 999 would stand out in any total.
        t.exec(sql, {2, QDate(2026, 3, 6), "OUTRA CONTA", 999.0, "C"});
        t.exec(sql, {1, QDate(2026, 4, 1), "DEPOIS", 999.0, "C"});
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the class with Q_OBJECT is declared in a source file rather than a header.
QTEST_MAIN(tst_contacorrente)
#include "tst_contacorrente.moc"
