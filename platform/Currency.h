#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>
#include <type_traits>

class QVariant;

// Money as a whole number of ten-thousandths of a real (four decimals), so that sums are exact and every
// product or quotient is rounded once, to four places, ties to even. The database keeps doubles; values
// cross that boundary only through fromDouble() and toDouble().
//
// Every operation whose result does not fit in 64 bits throws std::overflow_error; a division by zero throws
// std::domain_error; fromDouble() of a NaN, an infinity or a value beyond the range throws std::range_error.
class Currency
{
public:
    static constexpr int Casas = 4;
    static constexpr std::int64_t Escala = 10000;

    constexpr Currency() = default;
    constexpr explicit Currency(int reais) : m_valor(std::int64_t(reais) * Escala) {}

    // The exact number of ten-thousandths.
    static constexpr Currency fromRaw(std::int64_t decimosMilesimos)
    {
        Currency c;
        c.m_valor = decimosMilesimos;
        return c;
    }
    static Currency fromInt(std::int64_t reais);

    // Rounds the decimal value the double stands for (its shortest round-trip decimal form, so 0.00015 is
    // the tie it looks like, not the 0.000149999... it is in binary) to four places, ties to even.
    static Currency fromDouble(double valor);

    // Text as typed in Brazil: "1.234,56", "1234,5", "-3,33", " 12 ". Blank text is zero. Up to four decimals
    // are kept exactly; more are rounded ties to even. The reading of dots is that of LeNumero (Formatos.h).
    // Gives nothing for text that is not a number.
    static std::optional<Currency> fromText(const QString& texto);

    constexpr std::int64_t raw() const { return m_valor; }
    double toDouble() const;
    // Plain C-locale text with four decimals ("-1234.5600"), for logs and test output.
    QString toString() const;

    constexpr bool isZero() const { return m_valor == 0; }
    constexpr bool isNegative() const { return m_valor < 0; }

    Currency operator-() const;
    Currency operator+(Currency b) const;
    Currency operator-(Currency b) const;
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }

    // Quantity x price and the like: the exact product rounded to four places, ties to even.
    Currency operator*(Currency b) const;
    template <typename I, std::enable_if_t<std::is_integral_v<I>, int> = 0> Currency operator*(I n) const
    {
        return vezesInteiro(n);
    }
    // The exact quotient rounded to four places, ties to even.
    Currency operator/(Currency b) const;
    template <typename I, std::enable_if_t<std::is_integral_v<I>, int> = 0> Currency operator/(I n) const
    {
        return divididoPorInteiro(n);
    }
    // A double would be cut to a whole number without a word: go through fromDouble() instead.
    template <typename F, std::enable_if_t<std::is_floating_point_v<F>, int> = 0> Currency operator*(F) const = delete;
    template <typename F, std::enable_if_t<std::is_floating_point_v<F>, int> = 0> Currency operator/(F) const = delete;
    Currency& operator*=(Currency b) { return *this = *this * b; }
    Currency& operator/=(Currency b) { return *this = *this / b; }

    // taxa percent of this amount: amount x taxa / 100, rounded once to four places, ties to even.
    Currency percentual(Currency taxa) const;

    // Rounded to 0..4 decimals, ties to even (2.345 -> 2.34, 2.355 -> 2.36).
    Currency arredondado(int casas) const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_valor == b.m_valor; }
    friend constexpr bool operator!=(Currency a, Currency b) { return a.m_valor != b.m_valor; }
    friend constexpr bool operator<(Currency a, Currency b) { return a.m_valor < b.m_valor; }
    friend constexpr bool operator<=(Currency a, Currency b) { return a.m_valor <= b.m_valor; }
    friend constexpr bool operator>(Currency a, Currency b) { return a.m_valor > b.m_valor; }
    friend constexpr bool operator>=(Currency a, Currency b) { return a.m_valor >= b.m_valor; }

private:
    Currency vezesInteiro(std::int64_t n) const;
    Currency divididoPorInteiro(std::int64_t n) const;

    std::int64_t m_valor = 0;
};

template <typename I, std::enable_if_t<std::is_integral_v<I>, int> = 0> inline Currency operator*(I n, Currency c)
{
    return c * n;
}

// A stored amount read back from the database; no value (NULL) is zero.
Currency ValorDoBanco(const QVariant& valor);

// Found by QTest's QCOMPARE, so that a failed comparison shows the amounts; the caller frees it (delete[]).
char* toString(const Currency& valor);

Q_DECLARE_METATYPE(Currency)
