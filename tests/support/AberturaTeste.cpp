/*
 * Opens a registered window as administrator or not and reports which modal window came up,
 * closing it so the test can go on.
 */
#include "support/AberturaTeste.h"

#include "core/Janelas.h"
#include "core/SessaoUsuario.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

void DefineAdministrador(bool administrador)
{
    Sessao.Administrador = administrador ? QStringLiteral("S") : QStringLiteral("N");
}

QString JanelaAberta(const QString& nome, bool administrador)
{
    QString aberta;
    DefineAdministrador(administrador);
    // Stopped with the function when no window came up, so that it never fires on a later test.
    QTimer fecha;
    fecha.setSingleShot(true);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            aberta = QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    // AbreJanela blocks while a modal window runs, so the zero timer fires inside that window's
    // event loop.
    fecha.start(0);
    const bool registrada = AbreJanela(nome, nullptr);
    // Restored before the failure report below.
    DefineAdministrador(false);
    if (!registrada)
        QTest::qFail(qPrintable(QStringLiteral("%1 is not registered").arg(nome)), __FILE__, __LINE__);
    return aberta;
}
