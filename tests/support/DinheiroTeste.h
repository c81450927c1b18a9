#pragma once

#include "platform/Currency.h"

#include <QString>

// An amount written in a test as a clerk types it ("45,50", "100"); the text must be a number.
inline Currency Reais(const char* texto)
{
    return *Currency::fromText(QString::fromLatin1(texto));
}
