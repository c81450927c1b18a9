#pragma once

#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

class QLineEdit;
class QWidget;

// What the master-data window tests share: a fresh database and a message recorder for every test case.
class TesteCadastro : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<MensagensTeste> msgs;

    // One column of the row with that CODIGO.
    QVariant coluna(const char* tabela, const char* campo, int codigo);

private slots:
    void init();
    void cleanup();
};

namespace CadastroTeste {

// Shows the window and waits until it is active (a failed wait fails the test).
void mostra(QWidget& w);
// Types text as a user would, accented letters included (QTest::keyClicks takes ASCII only).
void digita(QWidget* w, const QString& texto);
// Replaces a box's text by typing and leaves it with Tab.
void digitaESai(QLineEdit* campo, const QString& texto);
// Runs what the window queued for after the current event (the checks made once the focus has settled), so a
// test sees their outcome however busy the machine is, and also sees that none came.
void assenta();

} // namespace CadastroTeste
