#pragma once

#include <QLatin1String>
#include <QWidget>
#include <QtGlobal>

namespace JanelasCoreTeste {

// A control of a window under test, found by its object name; a missing one stops the test at once.
template <typename T> T* filho(QWidget& janela, const char* nome)
{
    T* w = janela.findChild<T*>(QLatin1String(nome));
    if (!w)
        qFatal("widget %s not found", nome);
    return w;
}

} // namespace JanelasCoreTeste
