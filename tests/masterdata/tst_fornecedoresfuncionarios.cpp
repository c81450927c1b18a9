/*
 * Drives the supplier and employee windows as a user would and then reads the stored row back with
 * SQL. ConfiguraOperacao puts a window in insert, change or delete mode, mostra shows it, fields
 * are typed or set, and btbtnIncluir confirms whichever operation is running, deletion included.
 * The test then looks at msgs for the message boxes, at the window for focus and visibility, and
 * at the table through t and coluna. Several checks select or count without a filter, so a test
 * must begin with FORNEC and FUNCIONA empty. Each slot ending in _data fills the table whose rows
 * Qt Test feeds one at a time to the slot of the same name.
 */
#include "masterdata/TfrmFornecedor.h"
#include "masterdata/TfrmFuncionario.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using CadastroTeste::digitaESai;
using CadastroTeste::mostra;

// The supplier and employee windows, offscreen, rows checked in the database.
class tst_fornecedoresfuncionarios : public TesteCadastro
{
    Q_OBJECT

    int funcionario(const QVariant& admissao)
    {
        // Stores an employee directly, bypassing the window. An empty QVariant as admissao leaves
        // ADMISSAO NULL, and FUNCAO is not listed, so it starts NULL as well;
        // funcionarioSemAdmissaoGuardadaPrecisaDeData depends on both.
        t->exec("INSERT INTO FUNCIONA (NOME, ADMISSAO, COMISSAO, COMSERV) VALUES ('ZECA', ?, 10, 'S')", {admissao});
        // The INSERT names no CODIGO, so the database assigns it. The highest code is the row just
        // added as long as codes grow with each insert.
        return t->valor("select max(CODIGO) from FUNCIONA").toInt();
    }

private slots:
    // Pairs the commission as typed with the number expected in LUCRO. In this percentage box a
    // dot is a decimal mark, so "12.500" must give 12.5 and not 12500, and a lone letter must
    // leave 0.
    void fornecedorInclusaoGravaAsColunas_data()
    {
        QTest::addColumn<QString>("comissao");
        QTest::addColumn<double>("lucro");
        QTest::newRow("percentual com vírgula") << "7,5" << 7.5;
        QTest::newRow("percentual com ponto") << "7.25" << 7.25;
        QTest::newRow("ponto com três casas não é milhar") << "12.500" << 12.5;
        QTest::newRow("letras não entram") << "x" << 0.0;
    }

    // Fills a new supplier by keyboard and by setText, saves it, and compares the columns one by
    // one. The column names given to QFETCH must match those of the _data slot, in spelling and in
    // type.
    void fornecedorInclusaoGravaAsColunas()
    {
        QFETCH(QString, comissao);
        QFETCH(double, lucro);
        TfrmFornecedor w;
        // An insert has no row to load, so the code passed is "0"; the real one is known only
        // after the save.
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        QCOMPARE(w.windowTitle(), QString("Cadastro de Fornecedores [Incluir]"));
        QCOMPARE(w.Data->date(), DiaDoTeste());
        QCOMPARE(w.Estado->currentText(), QString("MG"));
        mostra(w);
        // Focus exists only in a shown, active window, which is why this check follows mostra and
        // why the keys can then go straight to Nome.
        QCOMPARE(QApplication::focusWidget(), w.Nome);
        QTest::keyClicks(w.Nome, "auto pecas ltda");
        // Only digits are typed into the masked boxes; the mask adds the punctuation, so
        // 3133334444 is stored as (31)3333-4444 and 30110000 as 30110-000.
        digitaESai(w.Tel1, "3133334444");
        digitaESai(w.Cep, "30110000");
        // The supplier's e-mail keeps its mixed case, while the contact typed next comes back in
        // capitals.
        digitaESai(w.email, "Vendas@Pecas.com.br");
        digitaESai(w.contato, "maria");
        digitaESai(w.crrncedtComissao, comissao);
        w.Cnpj->setText("11.222.333/0001-81");
        w.Endereco->setText(QString(60, 'R')); // the column holds 50
        w.btbtnIncluir->click();
        // Comparing the list of texts instead of a count makes a failure print the message that
        // was not expected.
        QCOMPARE(msgs->textos(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));

        // No filter is needed, since this supplier is the only row in the table.
        const int codigo = t->valor("select CODIGO from FORNEC").toInt();
        QCOMPARE(w.Codigo->text(), QString::number(codigo));
        QCOMPARE(coluna("FORNEC", "NOME", codigo).toString(), QString("AUTO PECAS LTDA"));
        QCOMPARE(coluna("FORNEC", "TELEFONE", codigo).toString(), QString("(31)3333-4444"));
        // The fax was never typed, yet the empty mask itself is stored, brackets, blanks and
        // hyphen included. It is neither NULL nor an empty string.
        QCOMPARE(coluna("FORNEC", "FAX", codigo).toString(), QString("(  )    -    "));
        QCOMPARE(coluna("FORNEC", "CEP", codigo).toString(), QString("30110-000"));
        QCOMPARE(coluna("FORNEC", "EMAIL", codigo).toString(), QString("Vendas@Pecas.com.br"));
        QCOMPARE(coluna("FORNEC", "CONTATO", codigo).toString(), QString("MARIA"));
        QCOMPARE(coluna("FORNEC", "ESTADO", codigo).toString(), QString("MG"));
        QCOMPARE(coluna("FORNEC", "CNPJ", codigo).toString(), QString("11.222.333/0001-81"));
        // Sixty letters went in and the first fifty come back: text too long for the column is cut
        // without a message and does not stop the save.
        QCOMPARE(coluna("FORNEC", "ENDERECO", codigo).toString(), QString(50, 'R'));
        QCOMPARE(coluna("FORNEC", "LUCRO", codigo).toDouble(), lucro);
        QCOMPARE(coluna("FORNEC", "DATA", codigo).toDate(), DiaDoTeste());
    }

    // A supplier stored without a date opens showing the test's day, and saving any other change
    // writes that day to the row. The stored state must survive the same round trip.
    void fornecedorSemDataCarregaHojeEMantemOEstado()
    {
        t->exec("INSERT INTO FORNEC (NOME, ESTADO, LUCRO) VALUES ('DISTRIBUIDORA', 'SP', 3.5)");
        const int codigo = t->valor("select CODIGO from FORNEC").toInt();
        TfrmFornecedor w;
        QVERIFY(w.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QCOMPARE(w.Data->date(), DiaDoTeste());
        // A new supplier starts with MG, so finding SP here shows that the default does not
        // replace a loaded value.
        QCOMPARE(w.Estado->currentText(), QString("SP"));
        // The raw value counts ten-thousandths: 35000 stands for the 3.5 inserted above.
        QCOMPARE(w.crrncedtComissao->value(), Currency::fromRaw(35000));
        mostra(w);
        w.contato->setText("JOAO");
        w.btbtnIncluir->click();
        QCOMPARE(coluna("FORNEC", "DATA", codigo).toDate(), DiaDoTeste());
        QCOMPARE(coluna("FORNEC", "ESTADO", codigo).toString(), QString("SP"));
        QCOMPARE(coluna("FORNEC", "CONTATO", codigo).toString(), QString("JOAO"));
    }

    // The check box is stored as a letter, S when checked and N when not. Both directions are
    // tested, because the row is loaded again at the end.
    void funcionarioInclusaoGravaAsColunas_data()
    {
        QTest::addColumn<bool>("comServico");
        QTest::addColumn<QString>("comserv");
        QTest::newRow("comissão para serviços") << true << "S";
        QTest::newRow("sem comissão para serviços") << false << "N";
    }

    void funcionarioInclusaoGravaAsColunas()
    {
        QFETCH(bool, comServico);
        QFETCH(QString, comserv);
        TfrmFuncionario w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        QCOMPARE(w.windowTitle(), QString("Cadastro de Funcionários [Incluir]"));
        QCOMPARE(w.admissao->date(), DiaDoTeste());
        mostra(w);
        QTest::keyClicks(w.nome, "pedro");
        digitaESai(w.telefone, "3132221111");
        // A phone typed only in part is accepted: five digits fill the mask from the left and the
        // open places stay blank, giving "(31)999 -    ".
        digitaESai(w.celular, "31999");
        // Unlike the supplier's e-mail, this one is expected in capitals.
        digitaESai(w.email, "pedro@oficina.com");
        // The date is typed day first, so 01032024 is 1 March 2024 and not 3 January.
        digitaESai(w.admissao, "01032024");
        digitaESai(w.funcao, "mecanico");
        w.comserv->setChecked(comServico);
        digitaESai(w.comissao, "15");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList());

        const int codigo = t->valor("select CODIGO from FUNCIONA").toInt();
        QCOMPARE(w.Codigo->text(), QString::number(codigo));
        QCOMPARE(coluna("FUNCIONA", "NOME", codigo).toString(), QString("PEDRO"));
        QCOMPARE(coluna("FUNCIONA", "TELEFONE", codigo).toString(), QString("(31)3222-1111"));
        QCOMPARE(coluna("FUNCIONA", "CELULAR", codigo).toString(), QString("(31)999 -    "));
        QCOMPARE(coluna("FUNCIONA", "EMAIL", codigo).toString(), QString("PEDRO@OFICINA.COM"));
        QCOMPARE(coluna("FUNCIONA", "ADMISSAO", codigo).toDate(), QDate(2024, 3, 1));
        QCOMPARE(coluna("FUNCIONA", "FUNCAO", codigo).toString(), QString("MECANICO"));
        QCOMPARE(coluna("FUNCIONA", "COMISSAO", codigo).toDouble(), 15.0);
        QCOMPARE(coluna("FUNCIONA", "COMSERV", codigo).toString(), comserv);

        // A second window loads the saved row, so these values come from the database and not from
        // what the first window still holds.
        TfrmFuncionario w2;
        QVERIFY(w2.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QCOMPARE(w2.comserv->isChecked(), comServico);
        QCOMPARE(w2.admissao->text(), QString("01/03/2024"));
    }

    // The column foco holds the objectName of the box that must receive the focus. With both
    // fields missing the name wins, which fixes the order in which they are checked.
    void funcionarioObrigatorios_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("comData");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sem data de admissão") << "ANA" << false << "admissao";
        QTest::newRow("sem nome") << "" << true << "nome";
        QTest::newRow("sem nome nem data") << "" << false << "nome";
    }

    void funcionarioObrigatorios()
    {
        QFETCH(QString, nome);
        QFETCH(bool, comData);
        QFETCH(QString, foco);
        TfrmFuncionario w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        w.nome->setText(nome);
        // A new employee opens with the test's day already filled in, so the rows without a date
        // have to clear it.
        if (!comData)
            w.admissao->setText(QString());
        // The focus is parked on a box that is never the expected one; otherwise the check below
        // could pass without the save having moved it.
        w.funcao->setFocus();
        w.btbtnIncluir->click();
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // A missing field is refused silently: the focus moves, no message appears, and the window
        // stays open.
        QCOMPARE(msgs->quantas(), 0);
        QVERIFY(w.isVisible());
        QCOMPARE(t->valor("select count(*) from FUNCIONA").toInt(), 0);
    }

    // 31022025 is a complete date that does not exist, 31 February, while 1203 fills only the day
    // and month of the mask. Both must count as invalid, not as blank.
    void funcionarioDataInvalida_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("dia que não existe") << "Incluir"
                                            << "31022025";
        QTest::newRow("data digitada em parte") << "Incluir"
                                                << "1203";
        QTest::newRow("dia que não existe ao alterar") << "Alterar"
                                                       << "31022025";
    }

    // The save stops with the date's message; correcting it then stores exactly one row.
    void funcionarioDataInvalida()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, digitado);
        // The change case needs a stored row; the insert case uses 0, which later also serves as
        // the flag for "no row to compare".
        const int codigo = operacao == "Alterar" ? funcionario(QDate(2020, 1, 1)) : 0;
        const int antes = t->valor("select count(*) from FUNCIONA").toInt();
        TfrmFuncionario w;
        QVERIFY(w.ConfiguraOperacao(operacao, QString::number(codigo)));
        mostra(w);
        w.nome->setText("ANA");
        digitaESai(w.admissao, digitado);
        w.btbtnIncluir->click();
        // Leaving the box and pressing the button must produce one message between them, not one
        // each.
        QCOMPARE(msgs->quantas(), 1);
        QVERIFY(msgs->ultima().contains("não é uma data válida"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.nome->text(), QString("ANA"));
        // The row made by funcionario is called ZECA, so finding no ANA rules out both a new row
        // and an update of the old one.
        QCOMPARE(t->valor("select count(*) from FUNCIONA where NOME = 'ANA'").toInt(), 0);
        if (codigo)
            QCOMPARE(coluna("FUNCIONA", "ADMISSAO", codigo).toDate(), QDate(2020, 1, 1));

        digitaESai(w.admissao, "28022025");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->quantas(), 1);
        QVERIFY(!w.isVisible());
        // After the correction an insert adds one row, while a change leaves the count as it was.
        QCOMPARE(t->valor("select count(*) from FUNCIONA").toInt(), antes + (codigo ? 0 : 1));
        QCOMPARE(t->valor("select ADMISSAO from FUNCIONA where NOME = 'ANA'").toDate(), QDate(2025, 2, 28));
    }

    // An employee stored without an admission date opens with the box blank, where a supplier
    // would get today's date. Saving is refused until a date is typed, and nothing else is stored
    // meanwhile.
    void funcionarioSemAdmissaoGuardadaPrecisaDeData()
    {
        const int codigo = funcionario(QVariant());
        TfrmFuncionario w;
        QVERIFY(w.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QVERIFY(w.admissao->emBranco());
        QVERIFY(w.comserv->isChecked());
        QCOMPARE(w.comissao->value(), Currency(10));
        mostra(w);
        w.funcao->setText("GERENTE");
        w.btbtnIncluir->click();
        QCOMPARE(QApplication::focusWidget(), w.admissao);
        // The new function was already in the window, so NULL here proves that the refused save
        // wrote no part of the row.
        QVERIFY(coluna("FUNCIONA", "FUNCAO", codigo).isNull());
        digitaESai(w.admissao, "05052020");
        w.btbtnIncluir->click();
        QCOMPARE(coluna("FUNCIONA", "FUNCAO", codigo).toString(), QString("GERENTE"));
        QCOMPARE(coluna("FUNCIONA", "ADMISSAO", codigo).toDate(), QDate(2020, 5, 5));
        QCOMPARE(msgs->quantas(), 0);
    }

    void funcionarioExclusao()
    {
        const int codigo = funcionario(QDate(2020, 1, 1));
        TfrmFuncionario w;
        QVERIFY(w.ConfiguraOperacao("Excluir", QString::number(codigo)));
        mostra(w);
        // The answer has to be set before the click, because the question is asked and answered
        // while click() runs.
        msgs->responde(btSim);
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList{"Confirma a exclusão?"});
        QCOMPARE(t->valor("select count(*) from FUNCIONA").toInt(), 0);
    }
};

// Generates main with the application object the windows need. The .moc include below is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_fornecedoresfuncionarios)
#include "tst_fornecedoresfuncionarios.moc"
