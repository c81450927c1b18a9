/*
 * Draws a frameless start-up window by hand: the constructor fixes its size, places the bar and
 * centres it, and paintEvent fills in the background and texts around the bar, which is a child
 * widget and paints itself.
 */
#include "core/Splash.h"

#include "core/Formulario.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

TfrmSplash* frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(480, 300);
    ProgressBar1 = CriaCampo<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(24, 262, 260, 14);
    // Relies on the fixed size set above. On a 1920x1080 area starting at 0,0 the centres are
    // (959,539) and (239,149), so the window moves to (720,390). Without a screen it is not moved.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TfrmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, QColor(24, 58, 102));
    fundo.setColorAt(1, QColor(8, 22, 44));
    p.fillRect(rect(), fundo);
    p.setPen(QColor(230, 236, 245));
    QFont f = font();
    f.setPointSize(34);
    f.setBold(true);
    // The painter keeps its own copy of the font, so each later change to f needs another
    // setFont().
    p.setFont(f);
    p.drawText(QRect(0, 70, width(), 70), Qt::AlignCenter, QStringLiteral("Corvane"));
    f.setPointSize(13);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 140, width(), 30), Qt::AlignCenter, QStringLiteral("Sistema de Ordem de Serviço 3.0"));
    f.setPointSize(9);
    p.setFont(f);
    p.drawText(QRect(0, 240, width() - 24, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Varnel Software Ltda."));
}
