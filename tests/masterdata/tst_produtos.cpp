/*
 * Exercises the product, service and loose-part windows and the bar-code rules behind the product
 * window. The bar-code function is first tested on its own, then through the window, where the
 * check is queued when the box is left and may show a message, empty the box and bring the focus
 * back. Tests must therefore let pending events run before they look at messages or focus, which
 * the local digitaESai does. The remaining tests save, change or delete through btbtnIncluir and
 * read the result from PRODUTOS, SERVICO or PECAAVULSA, relying on those tables being empty at the
 * start.
 */
#include "masterdata/RegrasCadastros.h"
#include "masterdata/TfrmCadastroPecaAvulsa.h"
#include "masterdata/TfrmCadastroServico.h"
#include "masterdata/TfrmServicos.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using CadastroTeste::digita;
using CadastroTeste::mostra;

// Types into a box and leaves it with Tab, as a user would, and lets the queued check on leaving run.
void digitaESai(QLineEdit* campo, const QString& texto)
{
    // The namespace has to be written out here: an unqualified call would find this very function
    // and recurse without end.
    CadastroTeste::digitaESai(campo, texto);
    // The check on leaving is queued, so without this step a test would look at messages and focus
    // before it had run.
    CadastroTeste::assenta();
}

// Shared by two tests. As a plain C string it can be streamed into a data row, where Qt Test turns
// it into a QString, and also put in a QStringList.
const char* const Incorreto = "Código de barras incorreto! Tecle <ENTER>.";

} // namespace

// Products (with the bar-code check), services and loose parts, offscreen, rows checked in the database.
class tst_produtos : public TesteCadastro
{
    Q_OBJECT

    int produto(const QString& descricao, const QString& codbarra, double estoque = 0)
    {
        // Stores a product without using the window, so any bar code goes in unchecked. The values
        // are bound in the order of the question marks, and the stock is 0 unless given.
        t->exec("INSERT INTO PRODUTOS (DESCRICAO, CODBARRA, ESTOQUE) VALUES (?, ?, ?)", {descricao, codbarra, estoque});
        return t->valor("select max(CODIGO) from PRODUTOS").toInt();
    }

private slots:
    // Lists codes by expected outcome. Valid lengths are 8, 12, 13 and 14 digits, and the last
    // digit must agree with the others. For 96385074, weighting the first seven digits
    // 3,1,3,1,3,1,3 gives 27+6+9+8+15+0+21 = 86, and 4 more reaches 90, so the final 4 is right.
    // Dots, hyphens, slashes and outer blanks are tolerated, but a blank in the middle is not.
    void gtin_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("situacao");
        // The outcomes travel as int, which fits a plain data column without a metatype for the
        // enum.
        const int vazio = int(VerificacaoCodigoBarra::Situacao::Vazio);
        const int invalido = int(VerificacaoCodigoBarra::Situacao::Invalido);
        const int livre = int(VerificacaoCodigoBarra::Situacao::Livre);
        QTest::newRow("vazio não é verificado") << "" << vazio;
        QTest::newRow("só brancos não é verificado") << "    " << vazio;
        QTest::newRow("13 dígitos") << "7891000315507" << livre;
        QTest::newRow("13 dígitos com ponto e hífen") << "7891000-315507" << livre;
        QTest::newRow("13 dígitos com barra") << "7891000/315507" << livre;
        QTest::newRow("12 dígitos") << "036000291452" << livre;
        QTest::newRow("8 dígitos") << "96385074" << livre;
        QTest::newRow("14 dígitos") << "10012345678902" << livre;
        QTest::newRow("brancos em volta") << " 96385074 " << livre;
        QTest::newRow("13 dígitos com dígito errado") << "7891000315508" << invalido;
        QTest::newRow("14 dígitos com o último errado") << "10012345678903" << invalido;
        // This is the valid 12-digit code above without its last digit, so the length alone is
        // enough to refuse it.
        QTest::newRow("11 dígitos") << "03600029145" << invalido;
        QTest::newRow("com uma letra") << "789100031550A" << invalido;
        QTest::newRow("letras") << "ABCDEFGH" << invalido;
        QTest::newRow("branco no meio") << "9638 5074" << invalido;
    }

    void gtin()
    {
        QFETCH(QString, codigo);
        QFETCH(int, situacao);
        // The other two arguments are the same for every row, so the outcome depends on the text
        // of the code alone.
        QCOMPARE(int(VerificaCodigoBarra(codigo, true, QString()).situacao), situacao);
    }

    // An empty mensagem means the code must be accepted. A product may keep its own code, and a
    // code used by another product is refused in all three operations, even deletion.
    void codigoDeOutroProduto_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        // The expected text comes from the same function that builds messages for the program; its
        // exact wording is pinned in confirmarDaCaixaDoCodigoVerificaAntes_data.
        const QString emUso = MensagemCodigoBarraEmUso("PASTILHA DE FREIO");
        QTest::newRow("inclusão com o código de outro") << "Incluir"
                                                        << "7891000315507" << emUso;
        QTest::newRow("alteração com o código de outro") << "Alterar"
                                                         << "7891000315507" << emUso;
        QTest::newRow("exclusão também verifica") << "Excluir"
                                                  << "7891000315507" << emUso;
        QTest::newRow("alteração com o próprio código") << "Alterar"
                                                        << "96385074"
                                                        << "";
        // Codes are compared as written: 789.1000315507 in the table and 7891000315507 typed count
        // as different. The test recognises this row by the first word of its name, so renaming it
        // also changes the setup.
        QTest::newRow("mesmos dígitos sem a pontuação não são o mesmo código") << "Incluir"
                                                                               << "7891000315507"
                                                                               << "";
        QTest::newRow("código livre") << "Incluir"
                                      << "036000291452"
                                      << "";
    }

    void codigoDeOutroProduto()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        // For the row starting with "mesmos" the other product is stored with a dot in its code;
        // every other row stores the plain digits.
        const bool pontuado = QString(QTest::currentDataTag()).startsWith("mesmos");
        produto("PASTILHA DE FREIO", pontuado ? "789.1000315507" : "7891000315507");
        // This is the product being edited or deleted. Its own code is 96385074, the one typed in
        // the row that expects no message.
        const int proprio = produto("FILTRO", "96385074");
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao(operacao, QString::number(proprio)));
        mostra(w);
        digitaESai(w.edtCodBarra, digitado);
        QCOMPARE(msgs->textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // The steps below apply only to a refused code, so the accepted rows end here.
        if (mensagem.isEmpty())
            return;
        // The focus may return only after more events have run, so the comparison is retried until
        // it holds or times out.
        QTRY_COMPARE(QApplication::focusWidget(), w.edtCodBarra);
        QCOMPARE(w.edtCodBarra->text(), digitado); // kept, so leaving again repeats the check
        QTest::keyClick(w.edtCodBarra, Qt::Key_Tab);
        CadastroTeste::assenta();
        // One message from the first exit and one from this second exit make two: the check must
        // not remember that it has already complained.
        QCOMPARE(msgs->quantas(), 2);
    }

    // The key is stored as int and turned back into Qt::Key by the test. Tab and Enter both leave
    // the box, so both must trigger the check.
    void codigoIncorretoEsvaziaACaixa_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("tecla");
        QTest::newRow("dígito verificador errado") << "7891000315508" << int(Qt::Key_Tab);
        QTest::newRow("letras") << "78910A0315507" << int(Qt::Key_Tab);
        QTest::newRow("11 dígitos, saindo com Enter") << "03600029145" << int(Qt::Key_Return);
    }

    // Sends the keys one step at a time instead of calling digitaESai, since the leaving key
    // varies and the state before the queued check has to be seen.
    void codigoIncorretoEsvaziaACaixa()
    {
        QFETCH(QString, digitado);
        QFETCH(int, tecla);
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        w.edtCodBarra->setFocus();
        QTest::keyClicks(w.edtCodBarra, digitado);
        QTest::keyClick(w.edtCodBarra, Qt::Key(tecla));
        // At this moment the focus has already moved on and the check is still waiting. This line
        // must stay before assenta, which lets the check run.
        QCOMPARE(QApplication::focusWidget(), w.preco);
        CadastroTeste::assenta();
        QCOMPARE(msgs->textos(), QStringList{Incorreto});
        QCOMPARE(msgs->mostradas().first().titulo, QString("Corvane"));
        QTRY_COMPARE(QApplication::focusWidget(), w.edtCodBarra);
        // An incorrect code is wiped from the box, whereas one belonging to another product is
        // kept for the user to see.
        QVERIFY(w.edtCodBarra->text().isEmpty());
        QCOMPARE(t->valor("select count(*) from PRODUTOS").toInt(), 0);
    }

    // The column ficou is what must remain in the box afterwards: nothing for an incorrect code,
    // the typed digits for one already in use.
    void confirmarDaCaixaDoCodigoVerificaAntes_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("ficou");
        QTest::newRow("código incorreto") << "7891000315508" << Incorreto << "";
        QTest::newRow("código de outro produto") << "7891000315507"
                                                 << "Codigo de Barra já utilizado no produto -> PASTILHA DE FREIO"
                                                 << "7891000315507";
    }

    // Clicking "Confirmar" straight from "Cód. Barra" leaves the box: its check runs first and stops the save.
    void confirmarDaCaixaDoCodigoVerificaAntes()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, ficou);
        // The product is stored for both rows, which is why the final count is 1 and not 0: it
        // shows that FILTRO was never added.
        produto("PASTILHA DE FREIO", "7891000315507");
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        w.descricao->setText("FILTRO");
        w.edtCodBarra->setFocus();
        QTest::keyClicks(w.edtCodBarra, digitado);
        // A real mouse press is needed, because it takes the focus away from the code box. Calling
        // click() would press the button without moving the focus, and the check on leaving would
        // not be involved.
        QTest::mouseClick(w.btbtnIncluir, Qt::LeftButton);
        CadastroTeste::assenta();
        QCOMPARE(msgs->textos(), QStringList{mensagem}); // once, not again when the queued check comes
        QVERIFY(w.isVisible());
        QCOMPARE(w.edtCodBarra->text(), ficou);
        QCOMPARE(QApplication::focusWidget(), w.edtCodBarra);
        QCOMPARE(t->valor("select count(*) from PRODUTOS").toInt(), 1);
    }

    // Fills a new product, compares the stored columns, then loads the row into a second window to
    // check the way back.
    void inclusaoGravaAsColunas()
    {
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        QCOMPARE(w.windowTitle(), QString("Cadastro de Produtos [Incluir]"));
        QCOMPARE(w.data->date(), DiaDoTeste());
        QCOMPARE(w.estoque->value(), Currency());
        mostra(w);
        QCOMPARE(QApplication::focusWidget(), w.descricao);
        // The accent must be capitalised too, and the quote with the SQL words must be stored as
        // ordinary text without disturbing the statement.
        digita(w.descricao, "óleo 5w30 ' or 1=1");
        digitaESai(w.edtSerie, "abc");
        // The dotted form passes the check and is stored as typed, dot included, not reduced to
        // its digits.
        digitaESai(w.edtCodBarra, "789.1000315507");
        // In the price box the dot groups thousands and the comma starts the decimals, so this is
        // 1234.5.
        digitaESai(w.preco, "1.234,5");
        digitaESai(w.MargemLucro, "12.5"); // a dot as the keypad gives it: a decimal point
        digitaESai(w.estoqueminimo, "2,5");
        w.edtEndereco->setText("PRATELEIRA 12 B"); // longer than its column of 12
        w.mmObservacao->setPlainText("linha um\nação");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));

        const int codigo = t->valor("select CODIGO from PRODUTOS").toInt();
        QCOMPARE(w.Codigo->text(), QString::number(codigo));
        QCOMPARE(coluna("PRODUTOS", "DESCRICAO", codigo).toString(), QString("ÓLEO 5W30 ' OR 1=1"));
        QCOMPARE(coluna("PRODUTOS", "SERIE", codigo).toString(), QString("ABC"));
        QCOMPARE(coluna("PRODUTOS", "CODBARRA", codigo).toString(), QString("789.1000315507"));
        QCOMPARE(coluna("PRODUTOS", "PRECO", codigo).toDouble(), 1234.5);
        QCOMPARE(coluna("PRODUTOS", "MARGEMLUCRO", codigo).toDouble(), 12.5);
        QCOMPARE(coluna("PRODUTOS", "ESTOQUEMINIMO", codigo).toDouble(), 2.5);
        QCOMPARE(coluna("PRODUTOS", "ESTOQUE", codigo).toDouble(), 0.0);
        // The fifteen characters set above are cut to the first twelve, which ends the text in the
        // middle of the number 12.
        QCOMPARE(coluna("PRODUTOS", "ENDERECO", codigo).toString(), QString("PRATELEIRA 1"));
        QCOMPARE(coluna("PRODUTOS", "DATA", codigo).toDate(), DiaDoTeste());

        // Loading shows what was stored, the observation whole.
        TfrmServicos w2;
        QVERIFY(w2.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QCOMPARE(w2.mmObservacao->toPlainText(), QString("linha um\nação"));
        // 1234.5 times 10000 is the raw 12345000.
        QCOMPARE(w2.preco->value(), Currency::fromRaw(12345000));
        QCOMPARE(w2.edtCodBarra->text(), QString("789.1000315507"));
    }

    // Letters leave the price at 0, and a negative price is not refused: "-10,50" goes into the
    // table as -10.5.
    void entradaRuimNosNumeros_data()
    {
        QTest::addColumn<QString>("preco");
        QTest::addColumn<double>("gravado");
        QTest::newRow("letras não entram") << "abc" << 0.0;
        QTest::newRow("preço negativo gravado como digitado") << "-10,50" << -10.5;
        QTest::newRow("vírgula e ponto de milhar") << "1.000,25" << 1000.25;
    }

    // Only the description and the price are filled in, which is enough for a product to be saved
    // without a message.
    void entradaRuimNosNumeros()
    {
        QFETCH(QString, preco);
        QFETCH(double, gravado);
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        w.descricao->setText("PECA");
        digitaESai(w.preco, preco);
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList());
        QCOMPARE(t->valor("select PRECO from PRODUTOS").toDouble(), gravado);
    }

    // Comma and dot must lead to the same margin. "1.125" is the telling row, since the price
    // box's rule for dots would make it 1125.
    void margemDigitada_data()
    {
        QTest::addColumn<QString>("margem");
        QTest::addColumn<double>("gravada");
        QTest::newRow("vírgula") << "12,5" << 12.5;
        QTest::newRow("ponto") << "12.5" << 12.5;
        QTest::newRow("ponto com três casas não é milhar") << "1.125" << 1.125;
    }

    // A percentage takes no thousands dot: a dot is the decimal comma, whatever the key that typed it.
    void margemDigitada()
    {
        QFETCH(QString, margem);
        QFETCH(double, gravada);
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        w.descricao->setText("PECA");
        digitaESai(w.MargemLucro, margem);
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList());
        // The select has no filter because the product just saved is the only one.
        QCOMPARE(t->valor("select MARGEMLUCRO from PRODUTOS").toDouble(), gravada);
    }

    // A bar code is optional but a description is not. The first save is refused for the missing
    // description; the second succeeds with the code still blank.
    void semCodigoDeBarrasNemDescricao()
    {
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        // The focus starts on another box, so finding it on descricao afterwards proves that the
        // refused save moved it.
        w.edtSerie->setFocus();
        w.btbtnIncluir->click();
        QCOMPARE(QApplication::focusWidget(), w.descricao); // no description: nothing stored, no message
        QCOMPARE(t->valor("select count(*) from PRODUTOS").toInt(), 0);
        w.descricao->setText("SEM CODIGO");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->quantas(), 0);
        // A null and an empty QString compare equal, so this holds whether the column is NULL or
        // an empty text.
        QCOMPARE(t->valor("select CODBARRA from PRODUTOS").toString(), QString());
    }

    // Simulates two stations editing one product. The window loads a stock of 5, the row changes
    // behind it, and the save must be refused as a whole instead of putting the old 5 back.
    void estoqueMudadoEmOutraEstacaoNaoESobrescrito()
    {
        const int codigo = produto("FILTRO", "", 5);
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QCOMPARE(w.estoque->value(), Currency(5));
        mostra(w);
        // The update has to come after ConfiguraOperacao has read the row and before the save; in
        // any other order there would be no conflict.
        t->exec("UPDATE PRODUTOS SET ESTOQUE = 0 WHERE CODIGO = ?", {codigo}); // a stock zeroing elsewhere
        w.descricao->setText("FILTRO DE AR");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList{"Este registro foi alterado ou excluído por outro usuário"});
        QCOMPARE(coluna("PRODUTOS", "ESTOQUE", codigo).toDouble(), 0.0);
        // The new description is rejected along with the stock, so no part of the window's data
        // reaches the row.
        QCOMPARE(coluna("PRODUTOS", "DESCRICAO", codigo).toString(), QString("FILTRO"));
    }

    // Creates a service, then renames it through a second window, comparing the table after each
    // save.
    void servicoInclusaoEAlteracao()
    {
        TfrmCadastroServico w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        QCOMPARE(w.windowTitle(), QString("Cadastro de Serviços [Incluir]"));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        // This hint combines the minimise and maximise flags, so the test passes only if both are
        // absent.
        QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
        mostra(w);
        digita(w.edtDescricao, "troca de óleo");
        w.btbtnIncluir->click();
        const int codigo = t->valor("select CODIGO from SERVICO").toInt();
        QCOMPARE(coluna("SERVICO", "DESCRICAO", codigo).toString(), QString("TROCA DE ÓLEO"));

        TfrmCadastroServico w2;
        QVERIFY(w2.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QCOMPARE(w2.edtCodigo->text(), QString::number(codigo));
        QCOMPARE(w2.edtDescricao->text(), QString("TROCA DE ÓLEO"));
        // The text is changed before the window is shown, so the save also proves that showing it
        // does not load the record again.
        w2.edtDescricao->setText("ALINHAMENTO");
        mostra(w2);
        w2.btbtnIncluir->click();
        QCOMPARE(coluna("SERVICO", "DESCRICAO", codigo).toString(), QString("ALINHAMENTO"));
        QCOMPARE(msgs->quantas(), 0);
    }

    // Text being typed must survive the window losing and regaining activation. If the record were
    // read again at that point, the box would go back to JUNTA and the typing would be lost.
    void pecaAvulsaNaoPerdeODigitadoAoVoltarAJanela()
    {
        t->exec("INSERT INTO PECAAVULSA (DESCRICAO) VALUES ('JUNTA')");
        const int codigo = t->valor("select CODIGO from PECAAVULSA").toInt();
        TfrmCadastroPecaAvulsa w;
        QVERIFY(w.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint)); // left only through its own buttons
        mostra(w);
        QCOMPARE(w.edtDescricao->text(), QString("JUNTA"));
        // With the old text selected, the first key replaces it; otherwise the new text would be
        // added to JUNTA.
        w.edtDescricao->selectAll();
        digita(w.edtDescricao, "junta do cabeçote");
        // Another window takes the focus and gives it back, as a message box does.
        QWidget outra;
        mostra(outra);
        // Showing the part window a second time brings it back to the front, the moment at which a
        // reload would wipe the typed text.
        mostra(w);
        QCOMPARE(w.edtDescricao->text(), QString("JUNTA DO CABEÇOTE"));
        w.btbtnIncluir->click();
        QCOMPARE(coluna("PECAAVULSA", "DESCRICAO", codigo).toString(), QString("JUNTA DO CABEÇOTE"));
    }

    // The box accepts all 120 letters, but the save stores only the first 100, without a message.
    void pecaAvulsaDescricaoLongaECortada()
    {
        TfrmCadastroPecaAvulsa w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        QVERIFY(w.edtCodigo->text().isEmpty());
        mostra(w);
        QTest::keyClicks(w.edtDescricao, QString(120, 'x'));
        QCOMPARE(w.edtDescricao->text(), QString(120, 'X')); // no typing limit in the window
        w.btbtnIncluir->click();
        QCOMPARE(msgs->quantas(), 0);
        QCOMPARE(t->valor("select DESCRICAO from PECAAVULSA").toString(), QString(100, 'X'));
        // The code box was empty before the save and now shows the code assigned to the new row.
        QCOMPARE(w.edtCodigo->text(), t->valor("select CODIGO from PECAAVULSA").toString());
    }

    // Deleting asks first. A "no" keeps the window open so the user can confirm again, and only a
    // "yes" removes the row and closes it.
    void exclusaoPerguntaAntes()
    {
        const int codigo = produto("FILTRO", "");
        TfrmServicos w;
        QVERIFY(w.ConfiguraOperacao("Excluir", QString::number(codigo)));
        mostra(w);
        // No answer has been set yet, so the question gets the default refusal.
        w.btbtnIncluir->click(); // answered "Não"
        QCOMPARE(msgs->textos(), QStringList{"Confirma a exclusão?"});
        QVERIFY(w.isVisible());
        // This changes the reply for the question that the next click brings up, so it must come
        // between the two clicks.
        msgs->responde(btSim);
        w.btbtnIncluir->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(t->valor("select count(*) from PRODUTOS").toInt(), 0);
    }
};

// Provides main with the application object the windows need; the .moc include below completes the
// class, whose Q_OBJECT code has no header to come from.
QTEST_MAIN(tst_produtos)
#include "tst_produtos.moc"
