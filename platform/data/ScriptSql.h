#pragma once

#include <QStringList>

// Splits an isql script into its statements: comments dropped, "SET TERM" honoured, strings kept whole.
// COMMIT lines are dropped (each statement is committed as it runs).
QStringList DivideScriptSql(const QString& script);
