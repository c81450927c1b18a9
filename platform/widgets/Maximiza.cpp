/*
 * Fills a window's available screen area, then adds the maximised flag without disturbing its
 * other state flags.
 */
#include "platform/widgets/Maximiza.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void Maximiza(QWidget* janela)
{
    if (const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen())
        janela->setGeometry(tela->availableGeometry());
    janela->setWindowState(janela->windowState() | Qt::WindowMaximized);
}
