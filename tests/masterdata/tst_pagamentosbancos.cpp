/*
 * Checks the payment-method and bank-account windows against the rows they store in FORMPAGA and
 * CONCORRE. The insert tests type into a blank window, confirm with btbtnIncluir and compare the
 * columns; the load tests insert a row by SQL first and look at what the window shows. Typed
 * numbers are the main subject, since a dot means a decimal mark in the interest box and a
 * thousands mark in the balance box. Codes are read with unfiltered selects in several tests,
 * which therefore need their table empty at the start.
 */
#include "masterdata/TFormPagamento.h"
#include "masterdata/TfrmBancos.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

using CadastroTeste::digitaESai;
using CadastroTeste::mostra;

// The payment-method and bank-account windows, offscreen, rows checked in the database.
class tst_pagamentosbancos : public TesteCadastro
{
    Q_OBJECT

private slots:
    // Each row gives the text typed for interest and instalments and the two numbers expected in
    // the table. Letters are dropped and digits kept, so "x2" becomes 2 instalments. "1.125" must
    // stay 1.125, because a percentage has no thousands mark.
    void formaDePagamentoGravaParcelasEJuros_data()
    {
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<double>("jurosGravados");
        QTest::addColumn<int>("parcelasGravadas");
        QTest::newRow("à vista") << ""
                                 << "0" << 0.0 << 0;
        QTest::newRow("três parcelas, juros com vírgula") << "2,5"
                                                          << "3" << 2.5 << 3;
        QTest::newRow("juros com ponto") << "1.5"
                                         << "10" << 1.5 << 10;
        QTest::newRow("letras não entram") << "abc"
                                           << "x2" << 0.0 << 2;
        QTest::newRow("ponto com três casas não é milhar") << "1.125"
                                                           << "2" << 1.125 << 2;
    }

    // Inserts a payment method by keyboard and checks the window before the save, then the stored
    // row.
    void formaDePagamentoGravaParcelasEJuros()
    {
        QFETCH(QString, juros);
        QFETCH(QString, parcelas);
        QFETCH(double, jurosGravados);
        QFETCH(int, parcelasGravadas);
        TFormPagamento w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        QCOMPARE(w.windowTitle(), QString("Cadastro de Formas de Pagamento [Incluir]"));
        QVERIFY(w.edtCodigo->text().isEmpty());
        // Currency() is zero: both number boxes of a new record open at 0.
        QCOMPARE(w.crrncedtJuro->value(), Currency());
        QCOMPARE(w.crrncedtParcela->value(), Currency());
        mostra(w);
        QCOMPARE(QApplication::focusWidget(), w.edtDescricao);
        // The 24 letters typed come back as the first 20 in capitals, "CARTAO CREDITO PARCE", and
        // the cut raises no message.
        QTest::keyClicks(w.edtDescricao, "cartao credito parcelado"); // longer than the column of 20
        digitaESai(w.crrncedtJuro, juros);
        digitaESai(w.crrncedtParcela, parcelas);
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList());

        const int codigo = t->valor("select CODIGO from FORMPAGA").toInt();
        // The box was empty before the save; the window fills in the code the database assigned,
        // and it can still be read after closing.
        QCOMPARE(w.edtCodigo->text(), QString::number(codigo));
        QCOMPARE(coluna("FORMPAGA", "DESCRICAO", codigo).toString(), QString("CARTAO CREDITO PARCE"));
        QCOMPARE(coluna("FORMPAGA", "JUROS", codigo).toDouble(), jurosGravados);
        QCOMPARE(coluna("FORMPAGA", "NUMPARCELA", codigo).toInt(), parcelasGravadas);
    }

    // Both operations can lead to a repeated description, by adding a second row or by renaming an
    // existing one, so the same steps run for each.
    void descricaoRepetidaERecusada_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::newRow("inclusão") << "Incluir";
        QTest::newRow("alteração") << "Alterar";
    }

    // Documents find a method by its description: a second one with the same would pick the wrong code.
    void descricaoRepetidaERecusada()
    {
        QFETCH(QString, operacao);
        // DINHEIRO is the description to collide with; CHEQUE is the row that the change operation
        // edits.
        t->exec("INSERT INTO FORMPAGA (DESCRICAO, NUMPARCELA, JUROS) VALUES ('DINHEIRO', 0, 0)");
        t->exec("INSERT INTO FORMPAGA (DESCRICAO, NUMPARCELA, JUROS) VALUES ('CHEQUE', 2, 0)");
        const int cheque = t->valor("select CODIGO from FORMPAGA where DESCRICAO = 'CHEQUE'").toInt();
        TFormPagamento w;
        // The insert run receives the code of CHEQUE as well, yet it must not touch that row: the
        // final count of 3 requires a new one.
        QVERIFY(w.ConfiguraOperacao(operacao, QString::number(cheque)));
        mostra(w);
        w.edtDescricao->setText("DINHEIRO");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList{"Este registro possui duplicidade no campo DESCRICAO"});
        QVERIFY(w.isVisible()); // the user corrects and confirms again
        // A count of 1 means that the refused save neither added a second DINHEIRO nor renamed
        // CHEQUE to it.
        QCOMPARE(t->valor("select count(*) from FORMPAGA where DESCRICAO = 'DINHEIRO'").toInt(), 1);

        // The same window is used again, showing that a refusal leaves it able to complete the
        // save once the description is free.
        w.edtDescricao->setText("CARTAO");
        w.btbtnIncluir->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(t->valor("select count(*) from FORMPAGA where DESCRICAO = 'CARTAO'").toInt(), 1);
        // Two rows were there at the start. An insert makes three, while a change renames CHEQUE
        // and leaves two.
        QCOMPARE(t->valor("select count(*) from FORMPAGA").toInt(), operacao == "Incluir" ? 3 : 2);
    }

    void formaDePagamentoCarregada()
    {
        t->exec("INSERT INTO FORMPAGA (DESCRICAO, NUMPARCELA, JUROS) VALUES ('BOLETO', 3, 1.5)");
        const int codigo = t->valor("select CODIGO from FORMPAGA").toInt();
        TFormPagamento w;
        QVERIFY(w.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QCOMPARE(w.edtCodigo->text(), QString::number(codigo));
        QCOMPARE(w.edtDescricao->text(), QString("BOLETO"));
        QCOMPARE(w.crrncedtParcela->value(), Currency(3));
        // The raw form carries four decimal places, so 15000 is 1.5. Currency(3) above takes whole
        // units instead.
        QCOMPARE(w.crrncedtJuro->value(), Currency::fromRaw(15000));
    }

    // The expected balance is a QVariant so that an invalid one can stand for NULL, which is what
    // a balance of 0 is stored as. In this money box "1.500,75" is 1500.75: the dot groups
    // thousands and the comma starts the decimals.
    void bancoGravaAsColunas_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QVariant>("saldoGravado");
        QTest::newRow("saldo com vírgula") << "1.500,75" << QVariant(1500.75);
        QTest::newRow("saldo negativo") << "-200,5" << QVariant(-200.5);
        QTest::newRow("zero fica sem valor") << "0" << QVariant();
    }

    // Inserts a bank account and compares its columns, with the balance checked in one of two ways
    // depending on the row.
    void bancoGravaAsColunas()
    {
        QFETCH(QString, saldo);
        QFETCH(QVariant, saldoGravado);
        TfrmBancos w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        QCOMPARE(w.windowTitle(), QString("Cadastro de Bancos [Incluir]"));
        QCOMPARE(w.data->date(), DiaDoTeste());
        mostra(w);
        QCOMPARE(QApplication::focusWidget(), w.nome);
        QTest::keyClicks(w.nome, "banco do brasil");
        digitaESai(w.agencia, "1234-5");
        // The final x of the account number is stored as X, and the hyphen is kept as typed.
        digitaESai(w.numero, "98765-x");
        // The date is set to something other than the test's day; otherwise the check on DATA
        // could not tell a chosen date from the default.
        w.data->setDate(QDate(2025, 1, 2));
        digitaESai(w.Saldo, saldo);
        digitaESai(w.Limite, "1000");
        w.gerente->setText(QString(70, 'G')); // no typing limit; the column holds 60
        digitaESai(w.telefone, "3130001000");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList());

        const int codigo = t->valor("select CODIGO from CONCORRE").toInt();
        QCOMPARE(w.Codigo->text(), QString::number(codigo));
        QCOMPARE(coluna("CONCORRE", "NOMEBANCO", codigo).toString(), QString("BANCO DO BRASIL"));
        QCOMPARE(coluna("CONCORRE", "AGENCIA", codigo).toString(), QString("1234-5"));
        QCOMPARE(coluna("CONCORRE", "NUMCONTA", codigo).toString(), QString("98765-X"));
        QCOMPARE(coluna("CONCORRE", "DATA", codigo).toDate(), QDate(2025, 1, 2));
        if (saldoGravado.isValid())
            QCOMPARE(coluna("CONCORRE", "SALDOINICIAL", codigo).toDouble(), saldoGravado.toDouble());
        else
            QVERIFY(coluna("CONCORRE", "SALDOINICIAL", codigo).isNull());
        QCOMPARE(coluna("CONCORRE", "LIMITE", codigo).toDouble(), 1000.0);
        QCOMPARE(coluna("CONCORRE", "GERENTE", codigo).toString(), QString(60, 'G'));
        QCOMPARE(coluna("CONCORRE", "TELEFONE", codigo).toString(), QString("(31)3000-1000"));
    }

    // Loads an account whose LIMITE was never given and saves it unedited. Opening and confirming
    // must not change the data.
    void bancoCarregado()
    {
        t->exec("INSERT INTO CONCORRE (NOMEBANCO, NUMCONTA, SALDOINICIAL, DATA) VALUES ('CAIXA', '1', 10.5, ?)",
                {QDate(2024, 6, 30)});
        const int codigo = t->valor("select CODIGO from CONCORRE").toInt();
        TfrmBancos w;
        QVERIFY(w.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QCOMPARE(w.nome->text(), QString("CAIXA"));
        QCOMPARE(w.data->date(), QDate(2024, 6, 30));
        // 10.5 in ten-thousandths is 105000.
        QCOMPARE(w.Saldo->value(), Currency::fromRaw(105000));
        QCOMPARE(w.Limite->value(), Currency()); // no value stored reads as 0
        mostra(w);
        w.btbtnIncluir->click();
        // The box showed 0 for the missing limit, but the save must keep NULL and not write that 0
        // back.
        QVERIFY(coluna("CONCORRE", "LIMITE", codigo).isNull());
        QCOMPARE(coluna("CONCORRE", "SALDOINICIAL", codigo).toDouble(), 10.5);
    }
};

// Supplies main and the application object for this test program; the .moc include after it brings
// in the meta-object code of the class above.
QTEST_MAIN(tst_pagamentosbancos)
#include "tst_pagamentosbancos.moc"
