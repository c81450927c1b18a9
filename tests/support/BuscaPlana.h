#pragma once

#include <QSqlDatabase>
#include <QString>

// The yardstick of the benchmarks: milliseconds to run a select with a plain forward-only query and keep every row
// in memory, as a record set does.
double MsBuscaPlana(QSqlDatabase db, const QString& sql);
