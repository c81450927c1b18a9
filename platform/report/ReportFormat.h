#pragma once

#include <QString>
#include <QVariant>

// How a report prints a value, in Brazilian Portuguese: decimal comma, thousands dot, dates dd/MM/yyyy.
// Number formats follow the pattern letters of the layouts: "#,0.00", "R$ #,0.00", "00000000", "#0.00";
// date formats use Qt's letters: "dd/MM/yyyy", "dd/MM/yyyy HH:mm", "HH:mm".
// Without a format, numbers print with as many decimals as they need and no thousands separator,
// a date-time whose time is midnight prints as its date, a null value prints nothing, and neither does a text
// of a mask's punctuation and blanks alone (a masked box left blank).
QString reportFormatValue(const QVariant& value, const QString& format = {});

// A number in a number format (FormataNumero: a tie rounded away from zero).
QString reportFormatNumber(double value, const QString& format);

// Whether the format is one for numbers ("#,0.00", "00000000"), not for dates.
bool reportIsNumberFormat(const QString& format);
