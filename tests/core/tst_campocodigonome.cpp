#include "core/CampoCodigoNome.h"
#include "core/SessaoUsuario.h"
#include "platform/widgets/CodeEdit.h"
#include "support/DialogosTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

Q_DECLARE_METATYPE(CampoCodigoNome::SeDesconhecido)

namespace {

const QString naoEncontrado = QStringLiteral("Fornecedor não encontrado! Informe corretamente.");

// A supplier box as the purchase windows have it, with a field after it to leave to.
struct Janela
{
    QDialog w;
    CampoCodigoNome* campo;
    QLineEdit* seguinte;
    QList<QSqlRecord> achados;

    explicit Janela(CampoCodigoNome::SeDesconhecido seDesconhecido = CampoCodigoNome::SeDesconhecido::MantemCodigo)
    {
        auto* v = new QVBoxLayout(&w);
        campo = CampoCodigoNome::cria(&w, QStringLiteral("codfornecedor"), QStringLiteral("nomfornecedor"));
        seguinte = new QLineEdit(&w);
        v->addWidget(campo->codigo());
        v->addWidget(campo->nome());
        v->addWidget(seguinte);
        campo->defineBusca("Select CODIGO, NOME, LUCRO from FORNEC where CODIGO = ?", QStringLiteral("NOME"));
        campo->defineMensagem(naoEncontrado, seDesconhecido);
        campo->definePesquisa(ConfigPesquisa::daTabela(QStringLiteral("Fornecedores"), "FORNEC", " ORDER BY NOME ",
                                                       "CODIGO, NOME", QStringLiteral("Código, Razão Social"), 2));
        QObject::connect(campo, &CampoCodigoNome::encontrado, &w, [this](const QSqlRecord& r) { achados << r; });
        w.show();
        w.activateWindow();
    }
    CodeEdit* codigo() const { return campo->codigo(); }
    // Types the code over what the box holds and leaves it with Tab.
    void digitaESai(const QString& texto)
    {
        codigo()->setFocus();
        codigo()->selectAll();
        QTest::keyClicks(codigo(), texto);
        sai();
    }
    void sai()
    {
        codigo()->setFocus();
        QTest::keyClick(codigo(), Qt::Key_Tab);
    }
};

} // namespace

// The code box with its lookup and name, as a window would use it for a supplier.
class tst_campocodigonome : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    QTemporaryDir pasta;

private slots:
    void init()
    {
        t = std::make_unique<TestDatabase>();
        t->exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (7, 'AUTOPECAS', 12.5)");
        t->exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (8, 'RETIFICA', 3)");
        Sessao = SessaoUsuario{"ANA", QString(), "N", QString()};
        DefineArquivoConfig(pasta.filePath("Config.ini"));
    }
    void cleanup() { t.reset(); }

    void aoSair_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<CampoCodigoNome::SeDesconhecido>("seDesconhecido");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("codigoFica");
        QTest::addColumn<bool>("focoVolta");
        using S = CampoCodigoNome::SeDesconhecido;
        QTest::newRow("código conhecido") << "7" << S::MantemCodigo << "AUTOPECAS"
                                          << "7" << false;
        QTest::newRow("desconhecido fica para corrigir") << "99" << S::MantemCodigo << ""
                                                         << "99" << true;
        QTest::newRow("desconhecido apagado") << "99" << S::LimpaCodigo << ""
                                              << "" << true;
        QTest::newRow("letras são código desconhecido, não erro do banco") << "7A" << S::MantemCodigo << ""
                                                                           << "7A" << true;
    }
    void aoSair()
    {
        QFETCH(QString, digitado);
        QFETCH(CampoCodigoNome::SeDesconhecido, seDesconhecido);
        QFETCH(QString, nome);
        QFETCH(QString, codigoFica);
        QFETCH(bool, focoVolta);
        MensagensTeste msgs;
        Janela j(seDesconhecido);
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.campo->nome()->setText("ANTERIOR"); // an earlier code's name never stays beside a new code
        j.digitaESai(digitado);
        QCOMPARE(j.campo->nome()->text(), nome);
        QCOMPARE(j.codigo()->text(), codigoFica);
        QCOMPARE(msgs.textos(), focoVolta ? QStringList{naoEncontrado} : QStringList());
        QCOMPARE(QApplication::focusWidget(),
                 focoVolta ? static_cast<QWidget*>(j.codigo()) : static_cast<QWidget*>(j.seguinte));
        QCOMPARE(j.achados.size(), focoVolta ? 0 : 1);
        if (!focoVolta)
            QCOMPARE(j.achados[0].value("LUCRO").toDouble(), 12.5);
    }

    // A name longer than its box is shown from its start, however often it is put there; a user who clicks
    // into the box may still move along it to read the rest.
    void nomeLongoMostraOInicio()
    {
        const QString longo = QStringLiteral("DISTRIBUIDORA DE AUTOPECAS E ACESSORIOS SANTOS SILVA E FILHOS LTDA");
        t->exec("UPDATE FORNEC SET NOME = ? WHERE CODIGO = 7", {longo});
        MensagensTeste msgs;
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        QLineEdit* nome = j.campo->nome();
        nome->setFixedWidth(120);
        j.digitaESai("7");
        QCOMPARE(nome->text(), longo);
        QCOMPARE(nome->cursorPosition(), 0);
        QVERIFY(nome->isReadOnly());
        j.campo->mostra(QStringLiteral("7"), longo);
        QCOMPARE(nome->cursorPosition(), 0);
        nome->setFocus();
        QTest::keyClick(nome, Qt::Key_End);
        QCOMPARE(nome->cursorPosition(), int(longo.size()));
    }

    // A code already found, or shown by the program with its name, is not looked up again when the box is
    // only passed through; an unknown one is reported at every leave until it is corrected.
    void soCodigoNovoEProcurado()
    {
        MensagensTeste msgs;
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.digitaESai("7");
        t->exec("UPDATE FORNEC SET NOME = 'MUDOU' WHERE CODIGO = 7");
        j.sai();
        QCOMPARE(j.campo->nome()->text(), QString("AUTOPECAS"));
        QCOMPARE(j.achados.size(), 1);
        j.digitaESai("8");
        QCOMPARE(j.campo->nome()->text(), QString("RETIFICA"));
        QCOMPARE(j.achados.size(), 2);

        j.campo->mostra("7", "GRAVADO NO DOCUMENTO");
        j.sai();
        QCOMPARE(j.campo->nome()->text(), QString("GRAVADO NO DOCUMENTO"));
        QCOMPARE(j.achados.size(), 2);

        j.digitaESai("99");
        j.sai();
        QCOMPARE(msgs.textos(), (QStringList{naoEncontrado, naoEncontrado}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.codigo()));
    }

    // The button and F3 open the lookup; the chosen code's row reaches the window when the box is left, and
    // nothing chosen empties both boxes.
    void pesquisa()
    {
        MensagensTeste msgs;
        DialogosTeste dialogos;
        dialogos.responde(DialogosTeste::escolhe("8"));
        dialogos.responde(DialogosTeste::escolhe(QString()));
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.seguinte->setFocus();
        j.codigo()->botao()->click();
        QCOMPARE(dialogos.vistos(), 1);
        QCOMPARE(j.codigo()->text(), QString("8"));
        QCOMPARE(j.campo->nome()->text(), QString("RETIFICA"));
        QCOMPARE(j.w.focusWidget(), static_cast<QWidget*>(j.codigo()));
        j.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.sai();
        QCOMPARE(j.achados.size(), 1);
        QCOMPARE(j.achados[0].value("LUCRO").toDouble(), 3.0);

        QTest::keyClick(j.codigo(), Qt::Key_F3);
        QCOMPARE(dialogos.vistos(), 2);
        j.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        QVERIFY(j.codigo()->text().isEmpty());
        QVERIFY(j.campo->nome()->text().isEmpty());
        j.sai();
        QCOMPARE(j.achados.size(), 1);
        QCOMPARE(msgs.quantas(), 0);
    }

    // Checked at every change, as the bills window shows a customer's name: unknown codes say nothing.
    void aoMudarEmSilencio()
    {
        MensagensTeste msgs;
        Janela j;
        j.campo->defineMensagem(QString());
        j.campo->defineMomento(CampoCodigoNome::Momento::AoMudar);
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.codigo()->setFocus();
        QTest::keyClick(j.codigo(), Qt::Key_7);
        QCOMPARE(j.campo->nome()->text(), QString("AUTOPECAS"));
        QTest::keyClick(j.codigo(), Qt::Key_7);
        QVERIFY(j.campo->nome()->text().isEmpty());
        j.codigo()->setText("8"); // a bill loaded into the window
        QCOMPARE(j.campo->nome()->text(), QString("RETIFICA"));
        QCOMPARE(j.achados.size(), 2);
        QCOMPARE(msgs.quantas(), 0);
    }
};

QTEST_MAIN(tst_campocodigonome)
#include "tst_campocodigonome.moc"
