#include "platform/report/ReportFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace {

bool isPatternChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

bool isNumberFormat(const QString& f)
{
    return f.contains(QLatin1Char('#')) || f.contains(QLatin1Char('0'));
}

bool isDateFormat(const QString& f)
{
    for (QChar c : f)
        if (QStringLiteral("dMyHhms").contains(c))
            return true;
    return false;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// The general format: as many decimals as the value needs, decimal comma.
QString generalNumber(double v)
{
    QString s = QString::number(v, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString defaultText(const QVariant& value)
{
    switch (value.typeId()) {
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

QString reportFormatNumber(double value, const QString& format)
{
    const QString f = format.section(QLatin1Char(';'), 0, 0);
    int start = -1;
    for (int i = 0; i < f.size(); ++i) {
        if (f[i] == QLatin1Char('#') || f[i] == QLatin1Char('0')) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return generalNumber(value);
    int end = start;
    while (end < f.size() &&
           (isPatternChar(f[end]) || (f[end] == QLatin1Char(' ') && end + 1 < f.size() && isPatternChar(f[end + 1]))))
        ++end;
    const QString prefix = f.left(start);
    const QString suffix = f.mid(end);
    const QString pattern = f.mid(start, end - start);
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString decPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool thousands = intPart.contains(QLatin1Char(','));
    const int minInt = intPart.count(QLatin1Char('0'));
    const int minDec = decPart.count(QLatin1Char('0'));
    const int maxDec = decPart.count(QLatin1Char('0')) + decPart.count(QLatin1Char('#'));

    QString intDigits;
    QString decDigits;
    bool negative = false;
    if (maxDec <= 4 && std::fabs(value) < 9e14) {
        // Four decimals first (as money is held), then half away from zero to the format's decimals.
        long long scaled = std::llround(value * 10000.0);
        negative = scaled < 0;
        unsigned long long a = negative ? -scaled : scaled;
        long long unit = 1;
        for (int i = maxDec; i < 4; ++i)
            unit *= 10;
        a = (a + unit / 2) / unit;
        long long pow = 1;
        for (int i = 0; i < maxDec; ++i)
            pow *= 10;
        intDigits = QString::number(a / pow);
        if (maxDec > 0)
            decDigits = QString::number(a % pow).rightJustified(maxDec, QLatin1Char('0'));
        if (a == 0)
            negative = false;
    } else {
        QString s = QString::number(std::fabs(value), 'f', maxDec);
        negative = value < 0 && s.count(QLatin1Char('0')) + s.count(QLatin1Char('.')) != s.size();
        const int p = s.indexOf(QLatin1Char('.'));
        intDigits = p < 0 ? s : s.left(p);
        decDigits = p < 0 ? QString() : s.mid(p + 1);
    }
    while (decDigits.size() > minDec && decDigits.endsWith(QLatin1Char('0')))
        decDigits.chop(1);
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    if (intDigits.size() < minInt)
        intDigits = intDigits.rightJustified(minInt, QLatin1Char('0'));
    QString out = thousands ? groupThousands(intDigits) : intDigits;
    if (!decDigits.isEmpty())
        out += QLatin1Char(',') + decDigits;
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

QString reportFormatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (format.isEmpty())
        return defaultText(value);
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime) {
        if (!isDateFormat(format))
            return defaultText(value);
        if (type == QMetaType::QDate)
            return value.toDate().toString(format);
        if (type == QMetaType::QTime)
            return value.toTime().toString(format);
        return value.toDateTime().toString(format);
    }
    if (numericType(value) && isNumberFormat(format))
        return reportFormatNumber(value.toDouble(), format);
    return defaultText(value);
}
