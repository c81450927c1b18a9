/*
 * Builds a closure that drives the instalment editor through its named child widgets, for use in a
 * DialogosTeste queue.
 */
#include "support/ParcelamentoTeste.h"

#include "finance/TfrmControleParcelamento.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

DialogosTeste::Resposta ParcelamentoTeste::parcelas(const QStringList& valores, bool salva)
{
    return [=](QWidget* d) {
        auto* frm = qobject_cast<TfrmControleParcelamento*>(d);
        // On another kind of dialog this records a failure and leaves only the closure, with no
        // button clicked.
        QVERIFY(frm);
        for (const QString& v : valores) {
            if (!v.isEmpty())
                frm->findChild<QLineEdit*>("crrncedtValorParcela")->setText(v);
            frm->findChild<QPushButton*>("btbtnAdicionar")->click();
        }
        frm->findChild<QPushButton*>(salva ? "btbtnSalvar" : "btbtnFechar")->click();
    };
}
