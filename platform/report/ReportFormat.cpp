/*
 * Turns report values into printed text. A value passes through one dispatcher, which drops nulls
 * first, then picks by the value's type between the caller's format and a default text. A format
 * that does not suit the type is ignored rather than reported, so a wrong format still prints the
 * value. The functions keep no state and can be called in any order.
 */
#include "platform/report/ReportFormat.h"

#include "platform/Formatos.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace {

bool isNumberFormat(const QString& f)
{
    return f.contains(QLatin1Char('#')) || f.contains(QLatin1Char('0'));
}

// One matching letter anywhere is enough, so literal text in a number format that holds one of
// these letters makes reportIsNumberFormat answer false.
bool isDateFormat(const QString& f)
{
    for (QChar c : f)
        if (QStringLiteral("dMyHhms").contains(c))
            return true;
    return false;
}

// The general format: as many decimals as the value needs, decimal comma.
QString generalNumber(double v)
{
    // Ten decimals is the limit: 1234.5 becomes "1234.5000000000", loses its zeros and ends as
    // "1234,5".
    QString s = QString::number(v, 'f', 10);
    // Trimming needs the point as a stop; without this test, zeros of a whole part could be cut.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative such as -0.00000000001 rounds to "-0.0000000000" and is trimmed to "-0",
    // hence this test after the trimming.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// A masked box left blank keeps its punctuation and blanks ("  .   .   /    -  ", "(  )    -    ",
// "_____-___"): a value with nothing else in it holds nothing to print.
bool blankMask(const QString& s)
{
    // One letter or digit is enough to keep the whole text; an empty text counts as blank, and so
    // does a lone "-".
    for (const QChar c : s)
        if (!c.isSpace() && !QStringLiteral("./-():_").contains(c))
            return false;
    return true;
}

QString defaultText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        return blankMask(s) ? QString() : s;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return generalNumber(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray: {
        // Text blobs arrive as bytes in the connection's character set (ISO8859_1) unless already UTF-8.
        const QByteArray bytes = value.toByteArray();
        // Bytes that are not valid UTF-8 decode to the replacement character, which triggers the
        // Latin-1 reading: a lone byte E7 prints as "ç".
        const QString utf8 = QString::fromUtf8(bytes);
        return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
    }
    default:
        return value.toString();
    }
}

bool numericType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

bool reportIsNumberFormat(const QString& format)
{
    return isNumberFormat(format) && !isDateFormat(format);
}

QString reportFormatNumber(double value, const QString& format)
{
    if (!isNumberFormat(format))
        return generalNumber(value);
    return FormataNumero(value, format);
}

QString reportFormatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (format.isEmpty())
        return defaultText(value);
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime) {
        // A date given "#,0.00" falls back to its default text.
        if (!isDateFormat(format))
            return defaultText(value);
        if (type == QMetaType::QDate)
            return value.toDate().toString(format);
        if (type == QMetaType::QTime)
            return value.toTime().toString(format);
        return value.toDateTime().toString(format);
    }
    // Text is never converted: the string "12" with "#,0.00" prints as "12".
    if (numericType(value) && isNumberFormat(format))
        return reportFormatNumber(value.toDouble(), format);
    return defaultText(value);
}
