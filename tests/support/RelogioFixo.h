#pragma once

#include "platform/Relogio.h"

#include <QDateTime>

#include <optional>

// The moment every test runs at unless it pins another: a weekday, mid-morning, mid-month, so no default
// date falls on a month's or a year's edge by chance.
QDateTime MomentoDoTeste();
QDate DiaDoTeste();

// Pins the program's clock for the life of the object, then gives back what was there before (another pin or
// the wall clock). TestDatabase holds one, so every test with a database runs on DiaDoTeste().
class RelogioFixo
{
public:
    explicit RelogioFixo(const QDateTime& momento = MomentoDoTeste());
    ~RelogioFixo();
    RelogioFixo(const RelogioFixo&) = delete;
    RelogioFixo& operator=(const RelogioFixo&) = delete;

private:
    std::optional<QDateTime> m_anterior;
};
