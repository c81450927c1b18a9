/*
 * Runs the order editor through complete sessions: composing a document, saving it as an estimate
 * or as an order, searching, locking, deleting and printing. Most tests create a database, fill it
 * with semeia, open a TOrdemServico and let compoe build the same two-line document, worth 171, on
 * which later totals rest. Dialog answers are queued before the click that opens the dialog, since
 * the click returns only once the dialog is closed. Results are checked twice, in the window's
 * widgets and in the stored rows. init replaces the preview by a recorder and resets the session;
 * cleanup gives the earlier preview handler back.
 */
#include "core/SessaoUsuario.h"
#include "core/TfrmPesquisaRapidaPadrao.h"
#include "finance/TfrmControleParcelamento.h"
#include "orders/ImpressaoOS.h"
#include "orders/TOrdemServico.h"
#include "orders/TfrmDadosCliente.h"
#include "orders/TfrmSelecionaVendedor.h"
#include "platform/Formatos.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "support/CadastroTeste.h"
#include "support/DialogosTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The order editor as the user drives it, offscreen: typing, Enter, clicks, picks and answers.
class tst_ordemservico : public QObject
{
    Q_OBJECT

    QStringList impressos; // titles of the previews shown
    // The handler in force before the test. init stores it and cleanup puts it back, because the
    // recorder points at this test object.
    ReportPreviewHandler previewAnterior;
    // One temporary folder for the whole run, holding the settings file. It is removed together
    // with the test object.
    QTemporaryDir pasta;

    // Picks the row whose first grid column holds codigo in the lookup dialog and notes its caption.
    static DialogosTeste::Resposta escolhe(const QString& codigo, QString* titulo = nullptr)
    {
        // The code and the pointer are copied into the answer, so the string behind titulo must
        // still exist when the dialog opens. An empty code, or one that is not listed, closes the
        // dialog without a choice. A missing row therefore does not fail here but in the checks
        // that follow.
        return [=](QWidget* d) {
            auto* p = qobject_cast<TfrmPesquisaRapidaPadrao*>(d);
            QVERIFY(p);
            if (titulo)
                *titulo = p->windowTitle();
            if (codigo.isEmpty() || !p->SQLDados.locateExact(p->campoDaColuna(0), codigo))
                p->btnFechar->click();
            else
                p->Escolhe();
        };
    }

    // The figures matter to the tests: employee 5 earns 10% commission, payment method 1 has no
    // instalments, and product 30 costs 25.50 and can be found by its bar code. Vehicle 10 belongs
    // to customer 1, so the plate is accepted for that customer.
    void semeia(TestDatabase& t)
    {
        t.exec("INSERT INTO EMPRESA (NOME) VALUES ('OFICINA')");
        t.exec("INSERT INTO CLIENTES (CODIGO, NOME, TELEFONE1, CELULAR) VALUES (1, 'MARIA SILVA', '3333-1111', "
               "'99999-1111')");
        t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, MARCA, ANOFAB, COR, CLIENTE) VALUES "
               "(10, 'ABC1234', 'GOL', 'VW', '2010', 'PRATA', 1)");
        t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, COMISSAO) VALUES (5, 'JOAO', 10)");
        t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS')");
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (1, 'DINHEIRO', 0, 0)");
        t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE, ENDERECO, CODBARRA) VALUES "
               "(30, 'FILTRO DE OLEO', 25.5, 4, 'A1', '7891234567895')");
    }

    // Types into a box and presses Enter, which moves the focus on and so runs the box's look-up.
    void digita(QWidget* w, const QString& texto)
    {
        // Text goes in after whatever the box already holds, so a box with a refused code is
        // emptied before this is called again.
        w->setFocus();
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Return);
    }

    // A new estimate for customer 1, plate ABC1234, with a service and a product found by its bar code.
    void compoe(TOrdemServico& w)
    {
        // Needs the editor idle and its window active, since the look-ups hang on focus changes.
        // It leaves the document unsaved, with the service as the first line and the product as
        // the second.
        QTest::mouseClick(w.novo, Qt::LeftButton);
        QCOMPARE(w.estado(), EstadoEditor::Novo);
        digita(w.codcliente, "1");
        QCOMPARE(w.nomcliente->text(), QString("MARIA SILVA"));
        digita(w.codplaca, "ABC1234");
        QCOMPARE(w.modelo->text(), QString("GOL"));
        w.odometro->setValue(Currency(45210));
        digita(w.servico, "alinhamento e balanceamento");
        w.cmbbxFuncionario->setCurrentText("JOAO");
        w.valorservico->setValue(Currency(120));
        w.quantidadeservico->setValue(Currency(1));
        QTest::mouseClick(w.incluirservico, Qt::LeftButton);
        digita(w.edtCodigoProduto, "7891234567895");
        // The bar code typed has been replaced by the product's own code, and the price has come
        // with it.
        QCOMPARE(w.edtCodigoProduto->text(), QString("30"));
        QCOMPARE(w.valor->value(), Currency::fromDouble(25.5));
        w.quant->setValue(Currency(2));
        QTest::mouseClick(w.incluir, Qt::LeftButton);
        QCOMPARE(w.dbgrdDados->model()->rowCount(), 2);
        // One service at 120 plus two filters at 25.50 make 171. Changing any figure here changes
        // the totals expected in several tests.
        QCOMPARE(w.crrncedtTotal->value(), Currency(171));
    }

private slots:
    void init()
    {
        impressos.clear();
        // Previews are not opened, only their titles are kept. When the environment variable names
        // a folder, each report is also written there as a PDF for looking at; the tests pass
        // without it.
        previewAnterior = setReportPreviewHandler([this](const ReportDocument& doc, const QString& titulo) {
            impressos << titulo;
            const QString png = qEnvironmentVariable("CORVANE_PNG_DIR");
            if (!png.isEmpty())
                writeReportPdf(doc, png + "/" + titulo + ".pdf");
        });
        // Set anew before every test and data row, so the administrator flag changed by
        // designerSoParaAdministradores does not carry over. The name given here is the one
        // expected later in RESPONSAVEL.
        Sessao = SessaoUsuario{"ANA", QString(), "N", QString()};
        // Points the settings at the temporary folder instead of a file of the machine running the
        // tests.
        DefineArquivoConfig(pasta.filePath("Config.ini"));
    }
    void cleanup() { setReportPreviewHandler(previewAnterior); }

    void compoeESalvaOrcamento()
    {
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        TOrdemServico w;
        CadastroTeste::mostra(w);
        // Before "novo" is pressed the data panel is disabled, yet the list of payment methods is
        // already filled and its only entry chosen.
        QCOMPARE(w.estado(), EstadoEditor::Ocioso);
        QVERIFY(!w.pnlDados->isEnabled());
        QCOMPARE(w.cmbbxFormaPagamento->currentText(), QString("DINHEIRO"));
        compoe(w);
        QCOMPARE(w.dbgrdDados->model()->index(0, 2).data().toString(), QString("ALINHAMENTO E BALANCEAMENTO"));
        // The discount is an amount, not a percentage: 171 less 12 gives the 159 checked below,
        // while 12% of the service would have given 156.60.
        w.descontoServico->setValue(Currency(12));
        const QString png = qEnvironmentVariable("CORVANE_PNG_DIR");
        // The picture is taken before the save, while the document is still in the window.
        if (!png.isEmpty())
            w.grab().save(png + "/TOrdemServico.png");

        QTest::mouseClick(w.salvaorcamento, Qt::LeftButton);
        QCOMPARE(msgs.textos(), QStringList());
        // The number is known only after the save, so the test reads it from the table and
        // compares the window with it later.
        const int num = t.valor("select NUMOS from ORDESERV").toInt();
        QCOMPARE(impressos, QStringList{"Relatório de Orçamento"});
        QVERIFY(num > 0);
        QCOMPARE(t.valor("select TOTAL from ORDESERV").toDouble(), 159.0);
        QCOMPARE(t.valor("select RESPONSAVEL from ORDESERV").toString(), QString("ANA"));
        QCOMPARE(t.valor("select ODOMETRO from ORDESERV").toDouble(), 45210.0);
        // The service discount is stored on the service line. With just one service in the
        // document, that line takes all 12.
        QCOMPARE(t.valor("select DESC_ITEM from ITENSERV where TIPO = 'S'").toDouble(), 12.0);
        QCOMPARE(t.valor("select count(*) from ITENSERV").toInt(), 2);
        QCOMPARE(w.estado(), EstadoEditor::Ocioso);
        // The saved number stays in view until the next document is begun.
        QCOMPARE(w.numero->text(), QString::number(num));
        QTest::mouseClick(w.novo, Qt::LeftButton);
        QVERIFY(w.numero->text().isEmpty());
    }

    // A 50-line estimate with one loose part pasted as “BOSCH” (curly quotes from a supplier's e-mail): the box
    // turns the quotes plain and the estimate is stored. Quotes that reach a line all the same (the grid's text,
    // set from its model) are named at the save, and the editor keeps every line for the clerk to correct.
    void ordemGrandeComAspasCurvas()
    {
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        TOrdemServico w;
        CadastroTeste::mostra(w);
        compoe(w);
        // compoe left two lines and this loop adds 47, from 3 to 49. The loose part that follows
        // is the fiftieth, at grid row 49.
        for (int i = 3; i < 50; ++i) {
            w.servico->setText(QString("SERVICO %1").arg(i));
            w.cmbbxFuncionario->setCurrentText("JOAO");
            w.valorservico->setValue(Currency(10));
            w.quantidadeservico->setValue(Currency(1));
            QTest::mouseClick(w.incluirservico, Qt::LeftButton);
        }
        // Pasted through the clipboard and the keyboard shortcut, because the conversion of quotes
        // and capitals is expected from the box's own input.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("pastilha “bosch”"));
        w.edtavulso->setFocus();
        QTest::keySequence(w.edtavulso, QKeySequence::Paste);
        QCOMPARE(w.edtavulso->text(), QString("PASTILHA \"BOSCH\""));
        w.cmbbxFornecedor->setCurrentText("AUTOPECAS");
        w.valoravulso->setValue(Currency(80));
        w.quantidadeavulso->setValue(Currency(1));
        QTest::mouseClick(w.incluiravulso, Qt::LeftButton);
        QAbstractItemModel* itens = w.dbgrdDados->model();
        QCOMPARE(itens->rowCount(), 50);

        // Writes straight into the grid's model and so passes by the box that would have replaced
        // the quotes.
        QVERIFY(itens->setData(itens->index(49, 2), QString::fromUtf8("PASTILHA “BOSCH”")));
        QTest::mouseClick(w.salvaorcamento, Qt::LeftButton);
        // The message has to name the character, its code point and the field, so the user can
        // find it among fifty lines.
        QCOMPARE(msgs.textos(),
                 QStringList{QString::fromUtf8("O caractere \"“\" (U+201C) do campo DESCPRODUTO não "
                                               "pode ser gravado. Troque-o por outro e grave de novo.")});
        QVERIFY(w.isVisible());
        QCOMPARE(w.estado(), EstadoEditor::Novo);
        QCOMPARE(itens->rowCount(), 50);
        // Neither the order nor any of its items may remain after a refused save: all of the
        // document is stored or none of it.
        QCOMPARE(t.valor("select count(*) from ORDESERV").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from ITENSERV").toInt(), 0);

        // The same document is saved again without typing the rest anew. The message count stays
        // at one, which shows that the second save raised no complaint. ORDEM counts from 1, so
        // row 49 is stored as 50.
        QVERIFY(itens->setData(itens->index(49, 2), QString("PASTILHA \"BOSCH\"")));
        QTest::mouseClick(w.salvaorcamento, Qt::LeftButton);
        QCOMPARE(msgs.quantas(), 1);
        QCOMPARE(t.valor("select count(*) from ITENSERV").toInt(), 50);
        QCOMPARE(t.valor("select DESCPRODUTO from ITENSERV where ORDEM = 50").toString(),
                 QString("PASTILHA \"BOSCH\""));
    }

    // Enter walks the boxes a clerk fills, in the window's order; the buttons that act on the document are
    // never landed on, an "Incluir" is (it ends its group and takes the focus back to the group's first box),
    // a group whose first box is left empty is passed over whole (products, services, loose parts, payment),
    // and the remarks are reached by Tab and keep Enter for their lines.
    void tecladoSegueAsCaixas_data()
    {
        // Each row names the box to start from, the text typed into it, the key pressed and the
        // box where the focus must land. The names are object names, looked up at run time, so
        // renaming a widget breaks rows here without any compile error.
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("texto"); // typed into the box first
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("para");
        const int enter = Qt::Key_Return;
        const QString nada;
        QTest::newRow("cliente: placa, não Dados Cliente") << "codcliente" << nada << enter << "codplaca";
        QTest::newRow("placa: odômetro") << "codplaca" << nada << enter << "odometro";
        QTest::newRow("odômetro: produto, não as observações") << "odometro" << nada << enter << "edtCodigoProduto";
        // Tab and Enter part ways at the odometer: Tab stops at the remarks, Enter goes straight
        // to the product.
        QTest::newRow("odômetro, Tab: observações") << "odometro" << nada << int(Qt::Key_Tab) << "mmObservacao";
        QTest::newRow("observações guardam o Enter") << "mmObservacao" << nada << enter << "mmObservacao";
        QTest::newRow("observações, Tab: produto") << "mmObservacao" << nada << int(Qt::Key_Tab) << "edtCodigoProduto";
        QTest::newRow("produto: valor") << "edtCodigoProduto"
                                        << "30" << enter << "valor";
        QTest::newRow("produto vazio: serviços") << "edtCodigoProduto" << nada << enter << "servico";
        // Only Enter skips a group whose first box is empty. Tab still goes to the next box inside
        // the group.
        QTest::newRow("produto vazio, Tab: valor") << "edtCodigoProduto" << nada << int(Qt::Key_Tab) << "valor";
        QTest::newRow("valor: quantidade") << "valor" << nada << enter << "quant";
        QTest::newRow("quantidade: ordem") << "quant" << nada << enter << "crrncedtOrdemProduto";
        QTest::newRow("ordem: Incluir") << "crrncedtOrdemProduto" << nada << enter << "incluir";
        QTest::newRow("Incluir: de volta ao produto") << "incluir" << nada << enter << "edtCodigoProduto";
        QTest::newRow("serviço: funcionário") << "servico"
                                              << "ALINHAMENTO" << enter << "cmbbxFuncionario";
        QTest::newRow("serviço vazio: peças avulsas") << "servico" << nada << enter << "edtavulso";
        QTest::newRow("funcionário: valor") << "cmbbxFuncionario" << nada << enter << "valorservico";
        QTest::newRow("valor do serviço: quantidade") << "valorservico" << nada << enter << "quantidadeservico";
        QTest::newRow("quantidade do serviço: ordem") << "quantidadeservico" << nada << enter << "crrncedtOrdemServico";
        QTest::newRow("ordem do serviço: Incluir") << "crrncedtOrdemServico" << nada << enter << "incluirservico";
        QTest::newRow("Incluir serviço: de volta ao serviço") << "incluirservico" << nada << enter << "servico";
        QTest::newRow("avulsa: fornecedor") << "edtavulso"
                                            << "PARAFUSO" << enter << "cmbbxFornecedor";
        QTest::newRow("avulsa vazia: pagamento") << "edtavulso" << nada << enter << "cmbbxFormaPagamento";
        QTest::newRow("fornecedor: valor") << "cmbbxFornecedor" << nada << enter << "valoravulso";
        QTest::newRow("valor avulso: quantidade") << "valoravulso" << nada << enter << "quantidadeavulso";
        QTest::newRow("quantidade avulsa: ordem") << "quantidadeavulso" << nada << enter << "crrncedtOrdemAvulsa";
        QTest::newRow("ordem avulsa: Incluir") << "crrncedtOrdemAvulsa" << nada << enter << "incluiravulso";
        QTest::newRow("Incluir avulsa: de volta à avulsa") << "incluiravulso" << nada << enter << "edtavulso";
        QTest::newRow("pagamento: desconto do serviço") << "cmbbxFormaPagamento" << nada << enter << "descontoServico";
        QTest::newRow("desconto do serviço: da peça") << "descontoServico" << nada << enter << "desconto";
        // The last box leads back to the first, so Enter goes round within the boxes and does not
        // reach the buttons that store a document.
        QTest::newRow("desconto da peça: cliente, não Gerar O.S.") << "desconto" << nada << enter << "codcliente";
    }
    void tecladoSegueAsCaixas()
    {
        QFETCH(QString, de);
        QFETCH(QString, texto);
        QFETCH(int, tecla);
        QFETCH(QString, para);
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        // No answer is queued. The object is here for its count, which must still be zero at the
        // end.
        DialogosTeste dialogos;
        TOrdemServico w;
        CadastroTeste::mostra(w);
        QTest::mouseClick(w.novo, Qt::LeftButton);
        // A name missing from the window fails at the next check instead of crashing on a null
        // pointer.
        auto* origem = w.findChild<QWidget*>(de);
        QVERIFY(origem);
        origem->setFocus();
        QVERIFY(QApplication::focusWidget());
        // Keys are sent to the widget that really has the focus, since a box may hand it to an
        // inner text field when setFocus is called.
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
        // A list's text box is the list's own.
        QWidget* foco = QApplication::focusWidget();
        // An inner text field has no object name, so the loop climbs to the nearest named parent.
        // It ends with null if there is none, which the next check catches.
        while (foco && foco->objectName().isEmpty())
            foco = foco->parentWidget();
        QVERIFY(foco);
        QCOMPARE(foco->objectName(), para);
        // Nothing was pressed on the way: no document stored, no window opened, nothing said.
        QCOMPARE(w.estado(), EstadoEditor::Novo);
        QCOMPARE(t.valor("select count(*) from ORDESERV").toInt(), 0);
        QCOMPARE(dialogos.vistos(), 0);
        QCOMPARE(msgs.textos(), QStringList());
        // Staying in the remarks is not enough: the Enter must also have started a new line in the
        // text.
        if (de == "mmObservacao" && tecla == Qt::Key_Return)
            QCOMPARE(w.mmObservacao->toPlainText(), QString("\n"));
    }

    // An unknown customer, plate or product gives one message and brings the focus back to the box
    // that holds the wrong code, before the user can go on.
    void codigosNaoEncontradosDevolvemOFoco()
    {
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        TOrdemServico w;
        CadastroTeste::mostra(w);
        QTest::mouseClick(w.novo, Qt::LeftButton);
        digita(w.codcliente, "99");
        QCOMPARE(msgs.ultima(), QString("Cliente não encontrado! Tecle <ENTER>."));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.codcliente));
        w.codcliente->clear();
        digita(w.codcliente, "1");
        digita(w.codplaca, "XYZ0000");
        QCOMPARE(msgs.ultima(), QString("Veículo não encontrado! Tecle <ENTER>."));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.codplaca));
        // A wrong plate keeps the focus until it is corrected or emptied.
        w.codplaca->clear();
        // The plate was just emptied, so leaving it for the product box is allowed and says
        // nothing. The count of three at the end confirms that neither the empty plate nor the
        // valid customer added a message.
        digita(w.edtCodigoProduto, "ABC");
        QCOMPARE(msgs.ultima(), QString("Produto não encontrado! Tecle <ENTER>."));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.edtCodigoProduto));
        QCOMPARE(msgs.quantas(), 3);
    }

    void excluiItemPelaTeclaDelete()
    {
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        TOrdemServico w;
        CadastroTeste::mostra(w);
        compoe(w);
        w.dbgrdDados->setFocus();
        w.dbgrdDados->selectRow(0);
        // The deletion asks first, so the yes has to be waiting before the key is pressed.
        msgs.responde(btSim);
        QTest::keyClick(w.dbgrdDados, Qt::Key_Delete);
        QCOMPARE(msgs.ultima(), QString("Tem certeza que deseja EXCLUIR o item selecionado?"));
        QCOMPARE(w.dbgrdDados->model()->rowCount(), 1);
        // The remaining product line was number 2 and is renumbered to 1. Without the service the
        // total falls to twice 25.50, which is 51.
        QCOMPARE(w.dbgrdDados->model()->index(0, 0).data().toInt(), 1);
        QCOMPARE(w.crrncedtTotal->value(), Currency(51));
        // Letters typed into a price in the grid are refused; the line keeps its price.
        QVERIFY(!w.dbgrdDados->model()->setData(w.dbgrdDados->model()->index(0, 3), "abc"));
        // A new quantity typed into the grid recalculates the line at once: 3 times 25.50 gives
        // 76.50.
        QVERIFY(w.dbgrdDados->model()->setData(w.dbgrdDados->model()->index(0, 4), "3"));
        QCOMPARE(w.documento().itens()[0].total, Currency::fromDouble(76.5));

        // The line just added is the current one: the arrows move it without a click on it first.
        digita(w.edtavulso, "parafuso");
        w.cmbbxFornecedor->setCurrentText("AUTOPECAS");
        w.valoravulso->setValue(Currency(2));
        w.quantidadeavulso->setValue(Currency(4));
        // Asking for position 1 puts the new line ahead of the product instead of at the end, and
        // the product becomes the second line.
        w.crrncedtOrdemAvulsa->setValue(Currency(1));
        QTest::mouseClick(w.incluiravulso, Qt::LeftButton);
        QCOMPARE(w.dbgrdDados->currentIndex().row(), 0);
        QCOMPARE(w.dbgrdDados->model()->index(0, 2).data().toString(), QString("PARAFUSO"));
        // One step down swaps the part with the product. Its order number becomes 2 and the
        // selection stays on the part, so a further press would act on the same line.
        QTest::mouseClick(w.btbtnRegistroProximo, Qt::LeftButton);
        QCOMPARE(w.dbgrdDados->model()->index(1, 2).data().toString(), QString("PARAFUSO"));
        QCOMPARE(w.dbgrdDados->model()->index(1, 0).data().toInt(), 2);
        QCOMPARE(w.dbgrdDados->currentIndex().row(), 1);
    }

    // The level is what the password question leaves in NivelAcesso: 1 when the password belongs
    // to an administrator, 2 for another user, 0 when the question is cancelled. Only level 1
    // opens the finalised order for editing.
    void osFinalizadaPedeSupervisor_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("editavel");
        QTest::newRow("administrador") << 1 << true;
        QTest::newRow("outro usuario") << 2 << false;
        QTest::newRow("cancelado") << 0 << false;
    }
    void osFinalizadaPedeSupervisor()
    {
        QFETCH(int, nivel);
        QFETCH(bool, editavel);
        TestDatabase t;
        semeia(t);
        // Order 77 is finalised and has its payment in the cash table, so the test can see both
        // undone when an administrator generates the order again.
        t.exec("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, VEICULO, ID_VEICULO, PAGAMENTO, TOTAL, FECHADO, "
               "FINALIZADO) VALUES (77, ?, 1, 'ABC1234', 10, 1, 100, 'S', 'S')",
               {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
        t.exec("INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, SERVICO, DESCPRODUTO, QUANT, VALOR, TOTAL, "
               "FUNCIONARIO) VALUES (77, 1, 'S', 1, 'S', 'MOTOR', 1, 100, 100, 5)");
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA, CREDITO) VALUES ('O.S. : 77', 77, 100)");
        t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA) VALUES ('CHEFE', 'CHEFE123', 'S')");
        t.exec("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA) VALUES ('ANA', 'ANA123', 'N')");
        QString configurado;
        DialogosTeste dialogos;
        // Answers are used in the order they were queued: first the search for the order, then the
        // password question that loading a finalised order brings up.
        dialogos.responde(escolhe("77", &configurado));
        if (nivel == 0)
            dialogos.responde(DialogosTeste::clica("cancelar"));
        else
            dialogos.responde(DialogosTeste::preencheEClica("senha", nivel == 1 ? "CHEFE123" : "ANA123", "ok"));
        MensagensTeste msgs;
        TOrdemServico w;
        CadastroTeste::mostra(w);
        QTest::mouseClick(w.buscaos, Qt::LeftButton);
        QCOMPARE(configurado, QString("Pesquisa rápida de Ordem de Serviço"));
        QCOMPARE(dialogos.vistos(), 2);
        QCOMPARE(NivelAcesso, nivel);
        QCOMPARE(w.edtStatus->text(), QString("FINALIZADO"));
        QCOMPARE(w.numero->text(), QString("77"));
        // A locked order is still loaded and shown; only its panels and the generate button are
        // disabled. Saving as an estimate is off in every case, while deleting and cancelling stay
        // enabled.
        QCOMPARE(w.pnlDados->isEnabled(), editavel);
        QCOMPARE(w.Panel2->isEnabled(), editavel);
        QCOMPARE(w.finalizar->isEnabled(), editavel);
        QVERIFY(!w.salvaorcamento->isEnabled());
        QVERIFY(w.excluir->isEnabled() && w.btbtnCancelar->isEnabled());
        if (editavel) {
            QTest::mouseClick(w.finalizar, Qt::LeftButton);
            QCOMPARE(msgs.textos(), QStringList());
            // Generating the order again takes it out of the finalised state and removes its cash
            // entry. The commission is worked out anew: 10% of 100 is 10.
            QCOMPARE(t.valor("select FINALIZADO from ORDESERV").toString(), QString("N"));
            QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
            QCOMPARE(t.valor("select VALCOMISSAO from COMISSAO").toDouble(), 10.0);
            QCOMPARE(impressos.size(), 1);
        } else {
            const QString png = qEnvironmentVariable("CORVANE_PNG_DIR");
            if (!png.isEmpty() && nivel == 2)
                w.grab().save(png + "/TOrdemServico_bloqueada.png");
            // The delete button is enabled even on a locked order, but a yes still ends in a
            // refusal and the row stays.
            msgs.responde(btSim);
            QTest::mouseClick(w.excluir, Qt::LeftButton);
            QCOMPARE(msgs.ultima(), QString("O. S. não pode ser excluida! Tecle <ENTER>."));
            QCOMPARE(t.valor("select count(*) from ORDESERV").toInt(), 1);
            // Cancelling leaves the locked order and returns the editor to idle.
            QTest::mouseClick(w.btbtnCancelar, Qt::LeftButton);
            QCOMPARE(w.estado(), EstadoEditor::Ocioso);
        }
    }

    void buscasSemEscolha()
    {
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        // An estimate listed when the dialog opened and deleted before the load.
        t.exec("INSERT INTO ORDESERV (NUMOS, CLIENTE, ID_VEICULO, FECHADO, FINALIZADO) VALUES (555, 1, 10, 'N', 'N')");
        DialogosTeste dialogos;
        // The row is deleted while the search is open and already shows it. The choice then
        // succeeds in the dialog, and it is the loading that finds nothing.
        dialogos.responde([&](QWidget* d) {
            t.exec("DELETE FROM ORDESERV");
            escolhe("555")(d);
        });
        // The second search is closed without a choice.
        dialogos.responde(escolhe(QString()));
        TOrdemServico w;
        CadastroTeste::mostra(w);
        QTest::mouseClick(w.buscaorcamento, Qt::LeftButton);
        QCOMPARE(msgs.ultima(), QString("Orçamento não encontrado! Tecle <ENTER>."));
        QCOMPARE(w.estado(), EstadoEditor::Ocioso);
        QTest::mouseClick(w.buscaos, Qt::LeftButton);
        QCOMPARE(w.estado(), EstadoEditor::Ocioso);
        // Still one message: closing a search without choosing is silent and leaves the editor
        // idle.
        QCOMPARE(msgs.quantas(), 1);
    }

    // An item of type "S" is done by an employee, any other type by a supplier. The names come
    // sorted, so ANA stands before JOAO although her code is higher.
    void seletorDeExecutante_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("servico lista funcionarios") << "S"
                                                    << "Seleciona Funcionário" << QStringList{"ANA", "JOAO"};
        QTest::newRow("outro lista fornecedores") << "A"
                                                  << "Seleciona Fornecedor" << QStringList{"AUTOPECAS"};
    }
    void seletorDeExecutante()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, nomes);
        TestDatabase t;
        semeia(t);
        t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, COMISSAO) VALUES (8, 'ANA', 5)");
        TfrmSelecionaVendedor s;
        // The type is set before the window is shown; the title and the rows checked below follow
        // from it.
        s.TipoItem = tipo;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.windowTitle(), titulo);
        QStringList lidos;
        for (int r = 0; r < s.DBAdvGrid1->model()->rowCount(); ++r)
            lidos << s.DBAdvGrid1->model()->index(r, 1).data().toString();
        QCOMPARE(lidos, nomes);
        // Takes the last row. For employees this is not the row that is current on opening, so the
        // code 5 proves that the choice was followed.
        const QModelIndex ultimo = s.DBAdvGrid1->model()->index(nomes.size() - 1, 1);
        s.DBAdvGrid1->setCurrentIndex(ultimo);
        emit s.DBAdvGrid1->doubleClicked(ultimo);
        QCOMPARE(s.CodigoEscolhido, tipo == "S" ? QString("5") : QString("7"));
        QVERIFY(!s.isVisible());

        // Leaving by the close button must not return a code, even though a row is current.
        TfrmSelecionaVendedor v;
        v.TipoItem = tipo;
        v.show();
        QTest::mouseClick(v.btbtnFechar, Qt::LeftButton);
        QVERIFY(v.CodigoEscolhido.isEmpty());

        // A double click beside the rows chooses the current one; on an empty list it closes with nothing.
        TfrmSelecionaVendedor b;
        b.TipoItem = tipo;
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // The point lies below the few rows. The first row is current on opening, which is why
        // employees give code 8, the first by name, and not 5.
        QTest::mouseDClick(b.DBAdvGrid1->viewport(), Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(!b.isVisible());
        QCOMPARE(b.CodigoEscolhido, tipo == "S" ? QString("8") : QString("7"));
        // The table is emptied before another selector is created, so that one opens with no rows
        // and has no current line to return.
        t.exec(tipo == "S" ? "DELETE FROM FUNCIONA" : "DELETE FROM FORNEC");
        TfrmSelecionaVendedor vazio;
        vazio.TipoItem = tipo;
        vazio.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vazio));
        QCOMPARE(vazio.DBAdvGrid1->model()->rowCount(), 0);
        QTest::mouseDClick(vazio.DBAdvGrid1->viewport(), Qt::LeftButton, {}, QPoint(50, 40));
        QVERIFY(!vazio.isVisible());
        QVERIFY(vazio.CodigoEscolhido.isEmpty());
    }

    void duploCliqueTrocaOFuncionario()
    {
        TestDatabase t;
        semeia(t);
        // Sorted by name, this second employee becomes the first row of the selector, which is the
        // row picked below.
        t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, COMISSAO) VALUES (8, 'ANA', 5)");
        MensagensTeste msgs;
        TOrdemServico w;
        CadastroTeste::mostra(w);
        compoe(w);
        QString titulo;
        // The timer is started before the double click, because the selector is modal and blocks
        // the code after the signal. It fires inside the selector's own event loop.
        QTimer::singleShot(0, [&] {
            auto* s = qobject_cast<TfrmSelecionaVendedor*>(QApplication::activeModalWidget());
            if (!s)
                return;
            titulo = s->windowTitle();
            const QModelIndex ana = s->DBAdvGrid1->model()->index(0, 1);
            s->DBAdvGrid1->setCurrentIndex(ana);
            emit s->DBAdvGrid1->doubleClicked(ana);
        });
        // Column 6 holds the executor. The first line is a service, so the selector must offer
        // employees.
        const QModelIndex linha = w.dbgrdDados->model()->index(0, 6);
        w.dbgrdDados->setCurrentIndex(linha);
        emit w.dbgrdDados->doubleClicked(linha);
        QCOMPARE(titulo, QString("Seleciona Funcionário"));
        // The line keeps the employee's code while the grid shows the name belonging to it, so
        // both are checked.
        QCOMPARE(w.documento().itens()[0].funcionario.value_or(0), 8);
        QCOMPARE(linha.data().toString(), QString("ANA"));
    }

    void dadosDoCliente()
    {
        TestDatabase t;
        // The person type is stored as a bare digit; the window has to find the list entry that
        // begins with it, so '2' shows as "2 - Jurídica".
        t.exec("INSERT INTO CLIENTES (CODIGO, NOME, PESSOA, CPF, CEP, ESTADO, DATA) VALUES "
               "(3, 'OFICINA LTDA', '2', '123.456.789-01', '30110-000', 'SP', '2020-05-04')");
        TfrmDadosCliente c;
        c.CarregaCliente("3");
        QCOMPARE(c.windowTitle(), QString("Dados Completo do Cliente"));
        QCOMPARE(c.Nome->text(), QString("OFICINA LTDA"));
        QCOMPARE(c.Pessoa->currentText(), QString("2 - Jurídica"));
        QCOMPARE(c.Estado->currentText(), QString("SP"));
        QVERIFY(!c.Data->isEnabled());
        const QString png = qEnvironmentVariable("CORVANE_PNG_DIR");
        if (!png.isEmpty())
            c.grab().save(png + "/TfrmDadosCliente.png");
        // Closing throws the change away: the name read back from the table is still the first
        // one.
        c.Nome->setText("OUTRO NOME");
        QTest::mouseClick(c.fechar, Qt::LeftButton);
        QCOMPARE(t.valor("select NOME from CLIENTES where CODIGO = 3").toString(), QString("OFICINA LTDA"));

        TfrmDadosCliente vazio;
        // A code that is not a number loads nobody. The text stays empty, and the two lists show
        // their starting entries.
        vazio.CarregaCliente("1A");
        QVERIFY(vazio.Nome->text().isEmpty());
        QCOMPARE(vazio.Pessoa->currentText(), QString("1 - Física"));
        QCOMPARE(vazio.Estado->currentText(), QString("MG"));
    }

    // A payment method with instalments opens the plan editor for the order; its text reaches the printout
    // and no money row is written. The next save without instalments prints no plan.
    void geraOSComParcelamento()
    {
        TestDatabase t;
        semeia(t);
        // Three instalments without interest, so the 171 of the document divides evenly into 57.00
        // each.
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (2, 'CARTAO 3X', 3, 0)");
        QStringList planos;
        // The handler refers to a local list, so it must be removed before the method ends. It
        // joins the kind and the plan text with a colon, which makes a printout without a plan end
        // right after the colon.
        DefineImpressoraOS([&](const QString& tipo, int, const QString& plano) { planos << tipo + ":" + plano; });
        MensagensTeste msgs; // "Parcelamento com entrada ?" answered No
        QString origem, parcelas, numeroDoc;
        DialogosTeste dialogos;
        dialogos.responde([&](QWidget* d) {
            auto* p = qobject_cast<TfrmControleParcelamento*>(d);
            QVERIFY(p);
            origem = p->Origem;
            parcelas = p->findChild<QLineEdit*>("edtNumParcela")->text();
            numeroDoc = p->findChild<QLineEdit*>("edtNumeroVenda")->text();
            // One press adds one instalment; the plan is complete, and can be saved, after the
            // third.
            for (int i = 0; i < 3; ++i)
                p->findChild<QPushButton*>("btbtnAdicionar")->click();
            p->findChild<QPushButton*>("btbtnSalvar")->click();
        });
        TOrdemServico w;
        CadastroTeste::mostra(w);
        compoe(w);
        w.cmbbxFormaPagamento->setCurrentText("CARTAO 3X");
        QTest::mouseClick(w.finalizar, Qt::LeftButton);
        const QString num = t.valor("select NUMOS from ORDESERV").toString();
        QCOMPARE(origem, QString("OS"));
        QCOMPARE(parcelas, QString("3"));
        // The plan editor receives the number of the order just stored, so the save comes before
        // the instalments.
        QCOMPARE(numeroDoc, num);
        QCOMPARE(planos.size(), 1);
        QVERIFY2(planos[0].startsWith("OS:Relação das Parcelas\n1.ª   Data : "), qPrintable(planos[0]));
        QVERIFY(planos[0].endsWith("Valor R$ : 57,00"));
        // The two counts are added so that one comparison shows both money tables empty.
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt() + t.valor("select count(*) from CONTAS").toInt(), 0);
        QCOMPARE(w.estado(), EstadoEditor::Ocioso);

        // The plan dialog took the activation away. compoe types through the focus, so the window
        // must be active again before it runs.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        compoe(w);
        w.cmbbxFormaPagamento->setCurrentText("DINHEIRO");
        QTest::mouseClick(w.salvaorcamento, Qt::LeftButton);
        QCOMPARE(planos.size(), 2);
        // Nothing follows the colon: the plan of the previous order must not stay behind in the
        // editor. The dialog count also stays at one.
        QCOMPARE(planos[1], QString("ORCAMENTO:"));
        QCOMPARE(dialogos.vistos(), 1);
        DefineImpressoraOS({});
    }

    // The designer opens from the context menu of the generate button. Anyone can open the menu,
    // but only an administrator gets past its entry.
    void designerSoParaAdministradores_data()
    {
        QTest::addColumn<bool>("administrador");
        QTest::newRow("administrador") << true;
        QTest::newRow("usuario comum") << false;
    }
    void designerSoParaAdministradores()
    {
        QFETCH(bool, administrador);
        TestDatabase t;
        // Overrides what init set, and does so before the editor is created.
        Sessao.Administrador = administrador ? "S" : "N";
        DialogosTeste dialogos;
        MensagensTeste msgs;
        TOrdemServico w;
        CadastroTeste::mostra(w);
        // The menu blocks until it is closed, so the keys are scheduled first. Down moves to the
        // first entry and Enter triggers it; if no menu is open, nothing is pressed.
        QTimer::singleShot(0, [] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QTest::keyClick(m, Qt::Key_Down);
                QTest::keyClick(m, Qt::Key_Return);
            }
        });
        emit w.finalizar->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(msgs.textos(), administrador ? QStringList() : QStringList{"Usuário não tem permissão."});
        // No answer was queued for the designer; the count alone shows that it opened.
        QCOMPARE(dialogos.vistos(), administrador ? 1 : 0); // the designer
    }
};

// A single test object serves all the methods, so what its members hold passes from one to the
// next unless init resets it. init and cleanup run around every data row.
QTEST_MAIN(tst_ordemservico)
#include "tst_ordemservico.moc"
