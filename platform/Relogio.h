#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// The program's one way to ask what day and time it is. Every date or time the program stamps on a row or
// offers as a default comes from here, so that a test can set the day it runs on and get the same result on
// every later day.

QDate Hoje();
QDateTime Agora();

// For tests: from now on Hoje() and Agora() answer this moment, frozen (it does not move while the test runs:
// a stamp taken twice is the same stamp, and no day ends midway). Durations are measured with QElapsedTimer,
// which this does not touch.
void FixaRelogio(const QDateTime& momento);
// Back to the wall clock.
void LiberaRelogio();
// The pinned moment, or nothing while the wall clock rules.
std::optional<QDateTime> RelogioFixado();
