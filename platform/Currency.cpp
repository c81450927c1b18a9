/*
 * Does money arithmetic on a 64-bit count of ten-thousandths. The operators here widen to 128
 * bits, so the exact sum or product exists before divideParaPar rounds it, where a division is
 * needed, and paraInt64 narrows it or throws. Typed text and doubles both become plain decimal
 * text and meet in decimalParaRaw, which rounds by the same ties-to-even rule.
 */
#include "platform/Currency.h"

#include "platform/Formatos.h"

#include <QByteArray>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using Int128 = __int128;

constexpr std::int64_t Maximo = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Minimo = std::numeric_limits<std::int64_t>::min();

std::int64_t paraInt64(Int128 v)
{
    if (v > Maximo || v < Minimo)
        throw std::overflow_error("Valor monetário fora do limite");
    return static_cast<std::int64_t>(v);
}

// n / d rounded to the nearest whole number, an exact half going to the even neighbour.
Int128 divideParaPar(Int128 n, Int128 d)
{
    if (d == 0)
        throw std::domain_error("Divisão por zero");
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Int128 q = n / d;
    Int128 r = n % d; // carries the sign of n
    // Doubling the remainder avoids a fractional half when d is odd. -25/10 gives q -2 and r -5, a
    // tie on an even q, and stays -2; -35/10 goes from -3 to -4. The step takes its sign from n
    // because q may be 0, as in -7/10.
    Int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro > d || (dobro == d && q % 2 != 0))
        q += (n < 0) ? -1 : 1;
    return q;
}

// A plain decimal "[-]digits[.digits]" to ten-thousandths, ties to even beyond the fourth decimal.
std::optional<std::int64_t> decimalParaRaw(const std::string& s)
{
    std::size_t i = 0;
    bool negativo = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negativo = s[i++] == '-';
    std::string inteiros, decimais;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        inteiros += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            decimais += s[i++];
    }
    if (i != s.size() || (inteiros.empty() && decimais.empty()))
        return std::nullopt;

    // Leading zeros go first so that they do not count towards the 16 digits; for all zeros npos
    // is cut to the length and the string empties.
    inteiros.erase(0, std::min(inteiros.find_first_not_of('0'), inteiros.size()));
    if (inteiros.size() > 16) // well beyond what 64 bits of ten-thousandths hold
        return std::nullopt;
    Int128 v = 0;
    for (char c : inteiros)
        v = v * 10 + (c - '0');
    // Absent decimals count as zeros: "12.5" becomes 125000.
    for (int k = 0; k < Currency::Casas; ++k)
        v = v * 10 + (k < int(decimais.size()) ? decimais[k] - '0' : 0);

    if (decimais.size() > std::size_t(Currency::Casas)) {
        const std::string resto = decimais.substr(Currency::Casas);
        // "0.00015" leaves v at 1 with "5" over, a tie on an odd v, and becomes 2; "0.00025" stays
        // 2; "0.000251" is past the half and becomes 3.
        const bool maisQueMeio =
            resto[0] > '5' || (resto[0] == '5' && resto.find_first_not_of('0', 1) != std::string::npos);
        const bool meio = resto[0] == '5' && !maisQueMeio;
        if (maisQueMeio || (meio && v % 2 != 0))
            v += 1;
    }
    if (negativo)
        v = -v;
    if (v > Maximo || v < Minimo)
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

} // namespace

Currency Currency::fromInt(std::int64_t reais)
{
    return fromRaw(paraInt64(Int128(reais) * Escala));
}

Currency Currency::fromDouble(double valor)
{
    // The limit sits just under the largest amount 64 bits hold, about 9.223e14.
    if (!std::isfinite(valor) || std::fabs(valor) >= 9.2e14)
        throw std::range_error("Valor monetário fora do limite");
    // The shortest text that reads back as the same double is the decimal the user or the database meant.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    auto raw = decimalParaRaw(std::string(buf, r.ptr));
    if (!raw)
        throw std::range_error("Valor monetário fora do limite");
    return fromRaw(*raw);
}

// "1.234,56" becomes "1234.56" and then 12345600. A number too large for 64 bits gives nothing,
// like text that is no number; it does not throw.
std::optional<Currency> Currency::fromText(const QString& texto)
{
    auto c = NumeroEmFormatoC(texto);
    if (!c)
        return std::nullopt;
    auto raw = decimalParaRaw(c->toStdString());
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

double Currency::toDouble() const
{
    // The double nearest to the decimal amount (0.1 gives the double nearest to 0.1). Below 2^53 the count of
    // ten-thousandths and the scale are exact doubles, and their quotient, rounded once as every IEEE division is,
    // is that very double; beyond, the decimal text is read.
    constexpr std::int64_t exato = std::int64_t(1) << 53;
    if (m_valor > -exato && m_valor < exato)
        return double(m_valor) / double(Escala);
    return toString().toDouble();
}

QString Currency::toString() const
{
    const bool negativo = m_valor < 0;
    // Negated as unsigned, because the magnitude of the lowest int64 does not fit in an int64.
    const std::uint64_t abs = negativo ? 0 - static_cast<std::uint64_t>(m_valor) : static_cast<std::uint64_t>(m_valor);
    QString frac = QString::number(abs % Escala).rightJustified(Casas, QLatin1Char('0'));
    return QStringLiteral("%1%2.%3").arg(negativo ? "-" : "").arg(abs / Escala).arg(frac);
}

Currency Currency::operator-() const
{
    // Widened before the sign changes, so negating the lowest value throws instead of overflowing.
    return fromRaw(paraInt64(-Int128(m_valor)));
}

Currency Currency::operator+(Currency b) const
{
    return fromRaw(paraInt64(Int128(m_valor) + b.m_valor));
}

Currency Currency::operator-(Currency b) const
{
    return fromRaw(paraInt64(Int128(m_valor) - b.m_valor));
}

Currency Currency::operator*(Currency b) const
{
    // The raw product carries the scale twice, and one division takes it off: 1.5 x 2.25 is 15000
    // x 22500 / 10000 = 33750, or 3.3750.
    return fromRaw(paraInt64(divideParaPar(Int128(m_valor) * b.m_valor, Escala)));
}

Currency Currency::vezesInteiro(std::int64_t n) const
{
    return fromRaw(paraInt64(Int128(m_valor) * n));
}

Currency Currency::operator/(Currency b) const
{
    // The two scales cancel in a quotient, so the numerator is scaled again first: 1 / 3 is
    // 100000000 / 30000, rounded to 3333.
    return fromRaw(paraInt64(divideParaPar(Int128(m_valor) * Escala, b.m_valor)));
}

Currency Currency::divididoPorInteiro(std::int64_t n) const
{
    return fromRaw(paraInt64(divideParaPar(Int128(m_valor), n)));
}

Currency Currency::percentual(Currency taxa) const
{
    // The rate's scale and the hundred go in one division; two would round twice.
    return fromRaw(paraInt64(divideParaPar(Int128(m_valor) * taxa.m_valor, Int128(Escala) * 100)));
}

Currency Currency::arredondado(int casas) const
{
    if (casas >= Casas)
        return *this;
    if (casas < 0)
        throw std::domain_error("Número de casas decimais negativo");
    Int128 passo = 1;
    for (int k = casas; k < Casas; ++k)
        passo *= 10;
    // For two decimals passo is 100: 23450 / 100 is a tie that goes to 234, and multiplying back
    // gives 23400.
    return fromRaw(paraInt64(divideParaPar(Int128(m_valor), passo) * passo));
}

char* toString(const Currency& valor)
{
    // The UTF-8 bytes are a temporary that dies with this statement, hence the copy.
    return qstrdup(valor.toString().toUtf8().constData());
}

Currency ValorDoBanco(const QVariant& valor)
{
    if (valor.isNull())
        return Currency();
    return Currency::fromDouble(valor.toDouble());
}
