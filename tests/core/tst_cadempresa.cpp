/*
 * Works the company window through its child widgets and checks the outcome mainly in the table
 * EMPRESA. BitBtn1 stores the form and closes it, while close() must discard the edit. BitBtn2,
 * BitBtn3 and BitBtn4 choose the pictures whose paths belong to the columns PAPEL, IMPRESSO and
 * RECIBO. A function installed through defineEscolhaDeArquivo can answer in place of the file
 * dialog, and cleanup() takes it out again after each test.
 */
#include "core/CadEmpresa.h"
#include "core/ColunasIniciais.h"
#include "platform/widgets/MaskEdit.h"
#include "support/JanelasCoreTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using JanelasCoreTeste::filho;

// The company data window on a fresh database: the one row stored by "Fechar" only.
class tst_cadempresa : public QObject
{
    Q_OBJECT

    static void escolhe(const QString& arquivo)
    {
        // The path is captured by value because the function runs later, at the click on a picture
        // button, when the caller's string may be gone.
        TCadastroEmpresa::defineEscolhaDeArquivo([arquivo](QWidget*) { return arquivo; });
    }

    // Makes a real picture file that the window can load and returns its path in the form the
    // table is later compared with. A new QImage starts with uninitialised pixels, so it is filled
    // before it is saved.
    static QString bitmap(const QString& pasta, const QString& nome)
    {
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString caminho = pasta + QLatin1Char('/') + nome;
        img.save(caminho, "BMP");
        return caminho;
    }

private slots:
    // The chooser is set on the class, not on a window, so it would go on answering in the next
    // test. With an empty function the window opens its own dialog, which dialogoDeFiguraComPrevia
    // needs.
    void cleanup() { TCadastroEmpresa::defineEscolhaDeArquivo({}); }

    void fecharGravaAUnicaLinha()
    {
        TestDatabase t;
        MensagensTeste msgs;
        const QString figura = bitmap(t.pasta(), "logo orc.bmp");
        {
            // The block ends this window's life before the second one is built, so what the second
            // shows has to come from the stored row.
            TCadastroEmpresa janela;
            janela.show();
            QVERIFY(filho<QLineEdit>(janela, "nome")->text().isEmpty());
            QCOMPARE(filho<QComboBox>(janela, "Estado")->currentText(), QString());
            QTest::keyClicks(filho<QLineEdit>(janela, "nome"), "Oficina ");
            // The accented part goes in as one piece of text, while the part before it is typed
            // key by key.
            filho<QLineEdit>(janela, "nome")->insert("São José");
            filho<QLineEdit>(janela, "cidade")->setText(QString(70, 'C')); // wider than its column
            filho<QComboBox>(janela, "Estado")->setEditText("mg");
            QTest::keyClicks(filho<MaskEdit>(janela, "Tel1"), "3133334444");
            filho<QPlainTextEdit>(janela, "mmRodapeOS")
                ->setPlainText("Garantia de 90 dias.\nObrigado pela preferência.");
            // The path holds a space and arrives in quotes. PAPEL must receive it without the
            // quotes but with the space.
            escolhe("\"" + figura + "\"");
            QTest::mouseClick(filho<QPushButton>(janela, "BitBtn2"), Qt::LeftButton);
            QVERIFY(!filho<QLabel>(janela, "imgOrcamento")->pixmap().isNull());
            filho<QCheckBox>(janela, "chckbxExporta")->setChecked(true);
            QTest::mouseClick(filho<QPushButton>(janela, "BitBtn1"), Qt::LeftButton);
            QVERIFY(!janela.isVisible());
        }
        QCOMPARE(msgs.textos(), QStringList());
        QCOMPARE(t.valor("select count(*) from EMPRESA").toInt(), 1);
        QCOMPARE(t.valor("select NOME from EMPRESA").toString(), QString("Oficina São José"));
        // Of the 70 characters set, 50 are stored. The surplus is cut without a message, as the
        // empty list of texts above shows.
        QCOMPARE(t.valor("select CIDADE from EMPRESA").toString(), QString(50, 'C'));
        QCOMPARE(t.valor("select ESTADO from EMPRESA").toString(), QString("MG"));
        // The mask's signs are stored along with the digits: 3133334444 typed becomes
        // (31)3333-4444.
        QCOMPARE(t.valor("select TELEFONE from EMPRESA").toString(), QString("(31)3333-4444"));
        QCOMPARE(t.valor("select PAPEL from EMPRESA").toString(), figura);
        // trimmed() keeps the comparison independent of any blanks the column adds behind the
        // letter.
        QCOMPARE(t.valor("select EXPORTA from EMPRESA").toString().trimmed(), QString("S"));
        QVERIFY(ExportacaoClientesPedida(t.dados()));

        // Opened again: the row is shown as stored and a second "Fechar" rewrites that same row.
        {
            TCadastroEmpresa janela;
            janela.show();
            QCOMPARE(filho<QLineEdit>(janela, "nome")->text(), QString("Oficina São José"));
            QCOMPARE(filho<MaskEdit>(janela, "Tel1")->text(), QString("(31)3333-4444"));
            QCOMPARE(filho<QPlainTextEdit>(janela, "mmRodapeOS")->toPlainText(),
                     QString("Garantia de 90 dias.\nObrigado pela preferência."));
            QVERIFY(!filho<QLabel>(janela, "imgOrcamento")->pixmap().isNull());
            QVERIFY(filho<QCheckBox>(janela, "chckbxExporta")->isChecked());
            // Unchecking must write N over the stored S. If just the checked state were written,
            // the export would stay requested for good.
            filho<QCheckBox>(janela, "chckbxExporta")->setChecked(false);
            filho<QLineEdit>(janela, "bairro")->setText("Centro");
            QTest::mouseClick(filho<QPushButton>(janela, "BitBtn1"), Qt::LeftButton);
        }
        QCOMPARE(t.valor("select count(*) from EMPRESA").toInt(), 1);
        QCOMPARE(t.valor("select EXPORTA from EMPRESA").toString().trimmed(), QString("N"));
        QVERIFY(!ExportacaoClientesPedida(t.dados())); // the next start exports nothing
        QCOMPARE(t.valor("select BAIRRO from EMPRESA").toString(), QString("Centro"));
        QCOMPARE(t.valor("select PAPEL from EMPRESA").toString(), figura);
        QCOMPARE(msgs.textos(), QStringList());
    }

    void caixaDeFecharNaoGrava()
    {
        TestDatabase t;
        MensagensTeste msgs;
        t.exec("insert into EMPRESA (NOME, EXPORTA) values ('ANTIGA', 'S')");
        {
            TCadastroEmpresa janela;
            janela.show();
            filho<QLineEdit>(janela, "nome")->setText("NOVA");
            filho<QCheckBox>(janela, "chckbxExporta")->setChecked(false);
            // close() goes through the same close event as the box in the title bar, so this is
            // the way out that must leave the row alone.
            janela.close();
        }
        QVERIFY(!t.dados().Principal.hasChanges());
        // The next use of the chain applies nothing of the discarded edit.
        t.dados().Principal.applyUpdates(-1);
        QCOMPARE(t.valor("select count(*) from EMPRESA").toInt(), 1);
        QCOMPARE(t.valor("select NOME from EMPRESA").toString(), QString("ANTIGA"));
        QCOMPARE(t.valor("select EXPORTA from EMPRESA").toString().trimmed(), QString("S"));
        QCOMPARE(msgs.quantas(), 0);
    }

    // The rows use <pasta> and <antigo> because the temporary folder exists only once the test has
    // built its database. The test function puts the real paths in.
    void escolhaDaFigura_data()
    {
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QString>("esperado"); // the slot's path afterwards; "<antigo>" = unchanged
        QTest::addColumn<QString>("mensagem");
        // 14 + 250 + 4 characters make a path of 268, which is over the limit of 255 named in the
        // message.
        const QString longo = "/home/oficina/" + QString(250, 'x') + ".bmp";
        QTest::newRow("pasta com espaços, aspas tiradas") << "\"<pasta>/logo os.bmp\""
                                                          << "<pasta>/logo os.bmp"
                                                          << "";
        QTest::newRow("cancelado não muda") << ""
                                            << "<antigo>"
                                            << "";
        QTest::newRow("caminho maior que a coluna recusado")
            << longo << "<antigo>"
            << "O caminho da figura tem mais de 255 caracteres e não pode ser gravado. "
               "Escolha um arquivo com um caminho mais curto.";
        // A file that cannot be shown as a picture is reported, yet its path is taken and stored.
        // Among these rows it is the length alone that gets a path refused.
        QTest::newRow("arquivo que não é figura") << "<pasta>/texto.bmp"
                                                  << "<pasta>/texto.bmp"
                                                  << "Não foi possível abrir a figura <pasta>/texto.bmp";
    }

    void escolhaDaFigura()
    {
        QFETCH(QString, escolhido);
        QFETCH(QString, esperado);
        QFETCH(QString, mensagem);
        TestDatabase t;
        MensagensTeste msgs;
        const QString antigo = bitmap(t.pasta(), "antigo.bmp");
        bitmap(t.pasta(), "logo os.bmp");
        QFile texto(t.pasta() + "/texto.bmp");
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("not a picture");
        texto.close();
        // IMPRESSO is filled before the window opens, so a cancelled or refused choice has an
        // earlier path and preview to keep.
        t.exec("insert into EMPRESA (NOME, IMPRESSO) values ('X', ?)", {antigo});
        escolhido.replace("<pasta>", t.pasta());
        esperado.replace("<pasta>", t.pasta()).replace("<antigo>", antigo);
        mensagem.replace("<pasta>", t.pasta());

        TCadastroEmpresa janela;
        janela.show();
        escolhe(escolhido);
        QTest::mouseClick(filho<QPushButton>(janela, "BitBtn3"), Qt::LeftButton);
        QCOMPARE(janela.caminho(TCadastroEmpresa::OS), esperado);
        // Rows with an empty mensagem check for silence here: ultima() must then be empty too.
        QCOMPARE(msgs.ultima(), mensagem);
        // The preview keeps showing a picture: the old one, or the one chosen.
        QVERIFY(!filho<QLabel>(janela, "imgOS")->pixmap().isNull());
        QTest::mouseClick(filho<QPushButton>(janela, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(t.valor("select IMPRESSO from EMPRESA").toString(), esperado);
        QCOMPARE(t.valor("select count(*) from EMPRESA").toInt(), 1);
    }

    // A missing file matters at the moment of choosing, not at loading: the preview stays empty,
    // no message appears, and closing with BitBtn1 writes the old path back unchanged. A folder
    // that is away for a while thus does not cost the user the setting.
    void figuraQueSumiuGuardaOCaminho()
    {
        TestDatabase t;
        MensagensTeste msgs;
        const QString recibo = bitmap(t.pasta(), "recibo.bmp");
        t.exec("insert into EMPRESA (NOME, PAPEL, RECIBO) values ('X', '/nao/existe/logo.bmp', ?)", {recibo});
        TCadastroEmpresa janela;
        janela.show();
        QVERIFY(filho<QLabel>(janela, "imgOrcamento")->pixmap().isNull());
        QVERIFY(!filho<QLabel>(janela, "imgRecibo")->pixmap().isNull()); // the other slots still load
        QTest::mouseClick(filho<QPushButton>(janela, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select PAPEL from EMPRESA").toString(), QString("/nao/existe/logo.bmp"));
    }

    void enterPassaAoProximoControle()
    {
        TestDatabase t;
        MensagensTeste msgs;
        TCadastroEmpresa janela;
        janela.show();
        // Focus is reported for the active window, so without this wait focusWidget() could be
        // null and the keys below would have no target.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QCOMPARE(QApplication::focusWidget(), filho<QLineEdit>(janela, "nome"));
        // The focus widget is asked for anew at each turn, since Return is meant to move it. Eight
        // presses must lead from nome to BitBtn2, so a field added in between changes this number.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), filho<QPushButton>(janela, "BitBtn2"));
        // The footers keep Enter for their line breaks.
        auto* rodape = filho<QPlainTextEdit>(janela, "mmRodapeOS");
        rodape->setFocus();
        QTest::keyClicks(rodape, "A");
        QTest::keyClick(rodape, Qt::Key_Return);
        QTest::keyClicks(rodape, "B");
        QCOMPARE(rodape->toPlainText(), QString("A\nB"));
    }

    void dialogoDeFiguraComPrevia()
    {
        TestDatabase t;
        MensagensTeste msgs;
        const QString figura = bitmap(t.pasta(), "previa.bmp");
        TCadastroEmpresa janela;
        janela.show();
        QStringList filtros;
        bool comPrevia = false;
        // The click further down blocks inside the dialog's own event loop, so the answer is
        // queued before it and runs within that loop. Capturing the locals by reference works
        // because the click returns after the dialog has ended.
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // If no file dialog is on top, nothing is filled in, and the empty filtros fails the
            // comparison after the click.
            if (!dialogo)
                return;
            filtros = dialogo->nameFilters();
            dialogo->setDirectory(t.pasta());
            dialogo->selectFile(figura);
            // The signal is emitted by hand so that the preview gets it whether or not
            // selectFile() raised it.
            emit dialogo->currentChanged(figura);
            auto* previa = dialogo->findChild<QLabel*>("previa");
            comPrevia = previa && !previa->pixmap().isNull();
            // accept() is protected in QFileDialog, but it is a slot and can be called by name.
            QMetaObject::invokeMethod(dialogo, "accept");
        });
        QTest::mouseClick(filho<QPushButton>(janela, "BitBtn4"), Qt::LeftButton);
        QCOMPARE(filtros, QStringList{"Bitmap (*.bmp)"});
        QVERIFY(comPrevia);
        QCOMPARE(janela.caminho(TCadastroEmpresa::Recibo), figura);
        QVERIFY(!filho<QLabel>(janela, "imgRecibo")->pixmap().isNull());
        // The dialog's history went to the test's own folder, never to the real user's configuration.
        QVERIFY(QFile::exists(t.pasta() + "/config/QtProject.conf"));
    }
};

QTEST_MAIN(tst_cadempresa)
#include "tst_cadempresa.moc"
