#include "support/DialogosTeste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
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
    if (!w || !w->isVisible() || w->property("respondidoPeloTeste").toBool())
        return;
    w->setProperty("respondidoPeloTeste", true);
    ++m_vistos;
    if (m_respostas.isEmpty()) {
        ++m_semResposta;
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
