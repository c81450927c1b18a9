/*
 * Gives window tests a database and message recorder renewed around every case, and helpers that
 * type into widgets and let queued events settle.
 */
#include "support/CadastroTeste.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QtTest>

QVariant TesteCadastro::coluna(const char* tabela, const char* campo, int codigo)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // code is bound.
    return t->valor(QStringLiteral("select %1 from %2 where CODIGO = ?").arg(campo, tabela), {codigo});
}

void TesteCadastro::init()
{
    t = std::make_unique<TestDatabase>();
    msgs = std::make_unique<MensagensTeste>();
}

void TesteCadastro::cleanup()
{
    // Released in the reverse order of init.
    msgs.reset();
    t.reset();
}

namespace CadastroTeste {

void mostra(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

void digita(QWidget* w, const QString& texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void digitaESai(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

void assenta()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace CadastroTeste
