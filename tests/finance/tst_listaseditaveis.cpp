/*
 * Pastes awkward text into the boxes of the bill and commission windows and checks what stays in
 * the box, which message appears and what happens when the text is used. daConta() and
 * daComissao() each return a Caixa: the window, the line edit under test and an action that sends
 * its text on. The test seeds the master data first, pastes through the clipboard with the
 * keyboard shortcut, and then runs that action, looking for error texts of the database engine.
 */
#include "finance/TControleComissao.h"
#include "finance/TfrmContas.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "support/CadastroTeste.h"
#include "support/DinheiroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString Euro = QStringLiteral("O caractere \"€\" (U+20AC) não é aceito neste campo. Tecle <ENTER>.");

void cadastros(TestDatabase& t)
{
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (1, 'ANA')");
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (1, 'ANA')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'BOLETO')");
}

// A box of a window, pasted into as a clerk does, and the button that then takes its text to the database.
struct Caixa
{
    // Owns the window; texto points into it and usa holds a plain pointer to it, so neither may be
    // used once the Caixa is gone.
    std::unique_ptr<QWidget> janela;
    QLineEdit* texto = nullptr;
    std::function<void()> usa;
};

Caixa daConta(TestDatabase&, const QString& qual)
{
    auto* w = new TfrmContas;
    Caixa c;
    c.janela.reset(w);
    w->IniciaConta(QStringLiteral("Incluir"), QString());
    CadastroTeste::mostra(*w);
    // The whole bill is filled in with valid data first and just the box under test is emptied
    // below, so the pasted text is what decides the outcome.
    w->descricao->setText("LUZ");
    CadastroTeste::digitaESai(w->cmbedtCodigoCliente, "1");
    w->pagamento->setEditText("BOLETO");
    w->valor->setValue(Reais("10"));
    c.texto = qual == "pagamento" ? w->pagamento->lineEdit() : w->descricao;
    c.texto->clear();
    c.usa = [w] { w->btbtnIncluir->click(); };
    return c;
}

Caixa daComissao(TestDatabase&, const QString& qual)
{
    auto* w = new TControleComissao;
    Caixa c;
    c.janela.reset(w);
    CadastroTeste::mostra(*w);
    // qual is the object name of the list. lineEdit() would be null for a list that is not
    // editable.
    auto* lista = w->findChild<QComboBox*>(qual);
    c.texto = lista->lineEdit();
    c.texto->clear();
    c.usa = [w] { w->findChild<QPushButton*>("filtrar")->click(); };
    return c;
}

} // namespace

// The editable lists of the bill and commission windows keep to the text boxes' rule and to their column's
// width: a long paste, a euro sign or a control character never reaches the database as the engine's error.
class tst_listaseditaveis : public QObject
{
    Q_OBJECT

private slots:
    void colado_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("mensagem");
        const QString longo(10000, QLatin1Char('X'));
        // 10000 characters are cut to 20 here and to 40 for the employee, without a message.
        QTest::newRow("conta: pagamento longo") << "conta" << "pagamento" << longo << QString(20, 'X') << QString();
        QTest::newRow("conta: pagamento com euro")
            << "conta" << "pagamento" << QString::fromUtf8("BOLETO€") << "BOLETO" << Euro;
        // The NUL is appended as a QChar because inside a C string literal it would end the text.
        // NUL and ESC both vanish silently and "LUZ" remains.
        QTest::newRow("conta: descrição com NUL")
            << "conta" << "descricao" << QString("LUZ") + QChar(0) + "\x1B" << "LUZ" << QString();
        QTest::newRow("comissão: funcionário longo")
            << "comissao" << "funcionario" << longo << QString(40, 'X') << QString();
        QTest::newRow("comissão: funcionário com controle")
            << "comissao" << "funcionario" << QString("ANA") + QChar(0x07) << "ANA" << QString();
        QTest::newRow("comissão: pagamento longo") << "comissao" << "pagamento" << longo << QString(20, 'X')
                                                   << QString();
        // Just the euro sign is dropped; the space after it stays, hence the leading blank in "
        // BOLETO".
        QTest::newRow("comissão: pagamento com euro")
            << "comissao" << "pagamento" << QString::fromUtf8("€ BOLETO") << " BOLETO" << Euro;
    }
    void colado()
    {
        QFETCH(QString, janela);
        QFETCH(QString, caixa);
        QFETCH(QString, colado);
        QFETCH(QString, esperado);
        QFETCH(QString, mensagem);
        TestDatabase t;
        cadastros(t);
        MensagensTeste msgs;
        Caixa c = janela == "conta" ? daConta(t, caixa) : daComissao(t, caixa);
        c.texto->setFocus();
        QGuiApplication::clipboard()->setText(colado);
        // The shortcut takes the same path as a user's paste, including the box's own handling of
        // it, which setText() would bypass.
        QTest::keySequence(c.texto, QKeySequence::Paste);
        QCOMPARE(c.texto->text(), esperado);
        // Waits with the event loop running, as the message may arrive after the paste has
        // returned.
        if (!mensagem.isEmpty())
            QTRY_COMPARE(msgs.textos(), QStringList{mensagem});
        // Forgets the paste's message, so the loop below sees what the action itself brought up.
        msgs.limpa();
        c.usa();
        // Ordinary messages are allowed here, since a cut text need not match any registered name.
        for (const QString& m : msgs.textos())
            QVERIFY2(!m.contains("truncation") && !m.contains("Erro inesperado"), qPrintable(m));
        if (caixa == "descricao")
            QCOMPARE(t.valor("select DESCRICAO from CONTAS").toString(), QString("LUZ"));
    }
};

QTEST_MAIN(tst_listaseditaveis)
#include "tst_listaseditaveis.moc"
