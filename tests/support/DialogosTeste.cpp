/*
 * A 10 ms timer polls for the active modal widget, so answers can run while the code under test is
 * blocked in a dialog's own event loop. Each new dialog uses up one queued answer, in the order
 * they were given. The static functions only build those answers as closures, and nothing in them
 * runs until a dialog appears.
 */
#include "support/DialogosTeste.h"

#include "core/TfrmPesquisaRapidaPadrao.h"
#include "finance/TfrmControleParcelamento.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

DialogosTeste::DialogosTeste()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &DialogosTeste::verifica);
    m_timer.start();
}

void DialogosTeste::verifica()
{
    QWidget* w = QApplication::activeModalWidget();
    // Ticks go on while a dialog is open; without this mark, the next one would spend a second
    // answer on the same dialog.
    if (!w || !w->isVisible() || w->property("respondidoPeloTeste").toBool())
        return;
    w->setProperty("respondidoPeloTeste", true);
    ++m_vistos;
    if (m_respostas.isEmpty()) {
        ++m_semResposta;
        // Only a QDialog can be rejected; another kind of modal widget is counted and left open.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Rejected);
        return;
    }
    const Resposta r = m_respostas.takeFirst();
    r(w);
}

DialogosTeste::Resposta DialogosTeste::preencheEClica(const QString& campo, const QString& texto, const QString& botao)
{
    return [campo, texto, botao](QWidget* d) {
        QWidget* c = d->findChild<QWidget*>(campo);
        // A combo takes its text in one step, while a line edit is emptied and typed into key by
        // key, so its validator and key handlers see the input. With neither, the button is still
        // clicked.
        if (auto* combo = qobject_cast<QComboBox*>(c))
            combo->setEditText(texto);
        else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            edit->clear();
            QTest::keyClicks(edit, texto);
        }
        if (auto* b = d->findChild<QAbstractButton*>(botao))
            b->click();
    };
}

DialogosTeste::Resposta DialogosTeste::clica(const QString& botao)
{
    return [botao](QWidget* d) {
        if (auto* b = d->findChild<QAbstractButton*>(botao))
            b->click();
    };
}

DialogosTeste::Resposta DialogosTeste::escolhe(const QString& codigo, QString* titulo, int* linhas)
{
    // The pointers are captured by value, so the variables they point to must still exist when the
    // dialog is answered.
    return [=](QWidget* d) {
        auto* p = qobject_cast<TfrmPesquisaRapidaPadrao*>(d);
        QVERIFY(p);
        if (titulo)
            *titulo = p->windowTitle();
        if (linhas)
            *linhas = p->SQLDados.recordCount();
        // An empty codigo skips the search and closes the dialog.
        if (codigo.isEmpty() || !p->SQLDados.locateExact(p->campoDaColuna(0), codigo))
            p->btnFechar->click();
        else
            p->Escolhe();
    };
}

DialogosTeste::Resposta DialogosTeste::parcelas(const QStringList& valores, bool salva)
{
    return [=](QWidget* d) {
        auto* frm = qobject_cast<TfrmControleParcelamento*>(d);
        QVERIFY(frm);
        // With {"50", ""}, the first pass types 50 and adds it, and the second adds whatever the
        // editor holds by then. An empty list goes straight to the final button.
        for (const QString& v : valores) {
            if (!v.isEmpty())
                frm->findChild<QLineEdit*>("crrncedtValorParcela")->setText(v);
            frm->findChild<QPushButton*>("btbtnAdicionar")->click();
        }
        frm->findChild<QPushButton*>(salva ? "btbtnSalvar" : "btbtnFechar")->click();
    };
}
