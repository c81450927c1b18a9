#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

class QVariant;

// Brazilian regional formats, the same on every workstation whatever the system is set to: dates dd/MM/yyyy,
// times HH:mm, decimal comma, thousands dot, "R$" with two decimals.

// Makes pt_BR the default QLocale; called once at start-up, before any window is built.
void AplicaFormatosRegionais();
QLocale LocaleRegional();

// "dd/MM/yyyy"; an invalid date gives empty text.
QString FormataData(const QDate& data);
// Reads "d/M/yyyy" or "d/M/yy", blanks around the parts ignored (a masked edit leaves them). Strict: 31/02/2025
// gives an invalid QDate, and so does any other text. A two-digit year falls in the hundred years that begin
// 50 years before anoCorrente (0: this year), so in 2026 "76" is 1976 and "75" is 2075.
QDate LeData(const QString& texto, int anoCorrente = 0);
// True for empty text and for the empty date mask "/  /" (blanks around the two slashes).
bool DataEmBranco(const QString& texto);

// "HH:mm"; an invalid time gives empty text.
QString FormataHora(const QTime& hora);
// Reads "H:mm" or "H:mm:ss"; anything else gives an invalid QTime.
QTime LeHora(const QString& texto);

// "R$1.234,56"; a negative amount "(R$ 1.234,56)". Two decimals, a tie rounded away from zero as printed
// money always was (the stored value keeps its four decimals).
QString FormataMoeda(Currency valor);

// A display pattern in the notation of the screens and printouts: "#,0.00", ",0.000", "R$ #,0.00", ",0.",
// "00000000". '0' is a digit always shown, '#' a digit shown when significant, '.' the decimal point (shown
// as a comma, and only when decimals follow), a ',' anywhere before it turns on the thousands dot; other
// characters before the first and after the last digit are printed as they stand; up to three sections
// "positive;negative;zero" (a negative section prints no minus sign of its own). The value is rounded to the
// pattern's decimals, a tie away from zero; a negative value gets a leading "-" unless it rounds to zero.
QString FormataNumero(Currency valor, const QString& formato);
QString FormataNumero(double valor, const QString& formato);
// A value read from the database in such a pattern; no value (NULL) is empty text.
QString FormataValor(const QVariant& valor, const QString& formato);

// Number text as typed in Brazil turned into C notation ("1.234,56" -> "1234.56"), or nothing when it is not
// a number. Blank text is "0". Accepted: an optional sign, "R$" in front and parentheses for a negative amount
// (what FormataMoeda prints), a decimal comma, thousands dots in whole groups of three ("1.234.567,8").
// Without a comma a dot is read as thousands only when the groups say so ("12.500" is twelve thousand five
// hundred); otherwise a single dot is taken for a decimal point typed on the numeric keypad ("12.5", "0.25",
// "1234.567" are decimals). "1.2.3", "1.23,4", "12,3,4" and letters are not numbers.
std::optional<QString> NumeroEmFormatoC(const QString& texto);

// NumeroEmFormatoC read as a double; *ok (when given) tells whether the text was a number (0 when not).
double LeNumero(const QString& texto, bool* ok = nullptr);
