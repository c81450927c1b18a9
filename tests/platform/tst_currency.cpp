/*
 * Tests an amount held as a 64-bit integer count of ten-thousandths, so that 1.2345 is raw 12345.
 * Conversions, products, quotients, percentages and rounding to fewer places are checked against
 * exact expected values, with ties going to the even neighbour. Qt Test runs each function that
 * has a _data partner once per row of that partner's table. Most tables include ties and negative
 * amounts, and values that do not fit must raise an exception or, for text, give no value.
 */
#include "platform/Currency.h"

#include <QtTest>

#include <limits>
#include <stdexcept>

namespace {
// Builds an amount from its raw count, bypassing the conversions under test: R(15) is 0.0015, not
// 15.
Currency R(std::int64_t raw)
{
    return Currency::fromRaw(raw);
}
} // namespace

class tst_currency : public QObject
{
    Q_OBJECT
private slots:
    void deDouble_data();
    void deDouble();
    void deDoubleForaDoLimite();
    void deTexto_data();
    void deTexto();
    void paraDouble();
    void somaExata();
    void produto_data();
    void produto();
    void quociente_data();
    void quociente();
    void porInteiro();
    void percentual_data();
    void percentual();
    void arredondado_data();
    void arredondado();
    void estouroEDivisaoPorZero();
    void comparacaoESinal();
};

void tst_currency::deDouble_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("inteiro") << 12.0 << qint64(120000);
    QTest::newRow("quatro casas exatas") << 1.2345 << qint64(12345);
    QTest::newRow("0.125 cabe sem arredondar") << 0.125 << qint64(1250);
    QTest::newRow("empate na quinta casa vai ao par abaixo") << 0.00005 << qint64(0);
    // 0.00015 has no exact binary form, yet it must count as the decimal tie it is written as: 1.5
    // ten-thousandths go to the even 2. Likewise 1.00025 is 10002.5 and goes to 10002.
    QTest::newRow("0.00015 é empate decimal, vai ao par acima") << 0.00015 << qint64(2);
    QTest::newRow("1.00025 empate decimal vai ao par") << 1.00025 << qint64(10002);
    QTest::newRow("acima do meio sobe") << 1.000251 << qint64(10003);
    QTest::newRow("negativo empate vai ao par") << -0.00015 << qint64(-2);
    QTest::newRow("negativo abaixo do meio") << -2.00004 << qint64(-20000);
    // The double is slightly above 0.3, but the excess is far below half a ten-thousandth and
    // disappears.
    QTest::newRow("0.1 + 0.2 em double") << (0.1 + 0.2) << qint64(3000);
    QTest::newRow("valor grande") << 123456789012.3456 << qint64(1234567890123456);
    QTest::newRow("zero negativo") << -0.0 << qint64(0);
}

void tst_currency::deDouble()
{
    QFETCH(double, valor);
    QFETCH(qint64, raw);
    QCOMPARE(Currency::fromDouble(valor).raw(), raw);
}

void tst_currency::deDoubleForaDoLimite()
{
    QVERIFY_THROWS_EXCEPTION(std::range_error, Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY_THROWS_EXCEPTION(std::range_error, Currency::fromDouble(std::numeric_limits<double>::infinity()));
    // 1e15 would need raw 1e19, beyond the 64-bit limit of about 9.22e18. NaN and infinity have no
    // raw value at all.
    QVERIFY_THROWS_EXCEPTION(std::range_error, Currency::fromDouble(1e15));
}

void tst_currency::deTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("milhar e vírgula") << "1.234,56" << true << qint64(12345600);
    QTest::newRow("sem milhar") << "1234,5" << true << qint64(12345000);
    QTest::newRow("negativo") << "-3,33" << true << qint64(-33300);
    // Empty and blank texts are valid and mean zero, whereas a lone sign, letters or a second
    // comma are rejected. The raw column is not looked at for rejected texts.
    QTest::newRow("vazio é zero") << "" << true << qint64(0);
    QTest::newRow("só brancos é zero") << "   " << true << qint64(0);
    QTest::newRow("brancos em volta") << " 12 " << true << qint64(120000);
    QTest::newRow("quinta casa empate vai ao par") << "0,00005" << true << qint64(0);
    QTest::newRow("quinta casa empate sobe ao par") << "0,00015" << true << qint64(2);
    // The digits after the fifth decimal place still count: 0.50001 ten-thousandths is past the
    // tie and rounds up to 1, while exactly 0.5 goes to 0.
    QTest::newRow("além do meio sobe") << "0,000050001" << true << qint64(1);
    QTest::newRow("moeda formatada") << "R$1.234,56" << true << qint64(12345600);
    // Parentheses mark a negative amount, as in accounting notation.
    QTest::newRow("moeda negativa formatada") << "(R$ 1.234,56)" << true << qint64(-12345600);
    QTest::newRow("letras") << "12a" << false << qint64(0);
    QTest::newRow("duas vírgulas") << "1,2,3" << false << qint64(0);
    QTest::newRow("só o sinal") << "-" << false << qint64(0);
    QTest::newRow("grande demais") << "99999999999999999999" << false << qint64(0);
}

void tst_currency::deTexto()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(qint64, raw);
    const auto c = Currency::fromText(texto);
    QCOMPARE(c.has_value(), valido);
    // Rejected texts give an empty optional, which must not be dereferenced.
    if (valido)
        QCOMPARE(c->raw(), raw);
}

void tst_currency::paraDouble()
{
    QCOMPARE(R(1000).toDouble(), 0.1);
    QCOMPARE(R(-33300).toDouble(), -3.33);
    QCOMPARE(Currency::fromDouble(0.1).toDouble(), 0.1);
    QCOMPARE(Currency::fromDouble(19.99).toDouble(), 19.99);
    // The double is the one its decimal text reads as, for small and large amounts and both signs.
    for (qint64 raw : {qint64(1), qint64(3), qint64(7), qint64(123456789), qint64(99999999999), (qint64(1) << 53) - 1,
                       qint64(1) << 53, qint64(9199999999999999999)})
        for (qint64 passo = 0; passo < 2000; passo += 7)
            for (qint64 sinal : {1, -1}) {
                // Steps down from raw, but goes up instead where that would reach zero or below:
                // raw 3 with passo 7 becomes 10. The amount stays positive until sinal is applied,
                // and the largest start value leaves room for the steps within 64 bits.
                const Currency c = R(sinal * (raw - passo > 0 ? raw - passo : raw + passo));
                // Parsing the decimal text gives the nearest double and serves as the reference.
                // Above 2^53 not every raw value fits a double exactly, so converting it and then
                // dividing by 10000 could round twice and miss that double.
                QCOMPARE(c.toDouble(), c.toString().toDouble());
            }
}

void tst_currency::somaExata()
{
    // 0.1 + 0.2 in doubles is 0.30000000000000004; in currency it is 0.3.
    const Currency soma = Currency::fromDouble(0.1) + Currency::fromDouble(0.2);
    QCOMPARE(soma, Currency::fromDouble(0.3));
    QCOMPARE(soma.toDouble(), 0.3);
    Currency total;
    for (int k = 0; k < 1000; ++k)
        total += Currency::fromDouble(0.01);
    // Each 0.01 is exactly raw 100, so a thousand of them make 100000, which is 10 whole units.
    // Repeated addition in doubles would gather error.
    QCOMPARE(total, Currency(10));
    QCOMPARE(Currency(5) - Currency::fromDouble(7.25), Currency::fromDouble(-2.25));
}

// The product of two raw values carries the scale twice and must be divided by 10000 once: 25000 x
// 199900 / 10000 = 499750. A tie such as 15 x 1000 / 10000 = 1.5 goes to the even 2.
void tst_currency::produto_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("esperado");
    QTest::newRow("quantidade vezes preço exato") << qint64(25000) << qint64(199900) << qint64(499750);
    QTest::newRow("empate vai ao par abaixo") << qint64(5) << qint64(1000) << qint64(0); // 0.0005 * 0.1
    QTest::newRow("empate vai ao par acima") << qint64(15) << qint64(1000) << qint64(2); // 0.0015 * 0.1
    QTest::newRow("acima do meio") << qint64(16) << qint64(1000) << qint64(2);           // 0.0016 * 0.1
    QTest::newRow("negativo empate ao par") << qint64(-15) << qint64(1000) << qint64(-2);
    QTest::newRow("negativo abaixo do meio") << qint64(-14) << qint64(1000) << qint64(-1);
    QTest::newRow("1,333 x 3,3333") << qint64(13330) << qint64(33333) << qint64(44433); // 4.44328889
    QTest::newRow("grande sem estourar no meio") << qint64(90000000000000) << qint64(100000) << qint64(900000000000000);
}

void tst_currency::produto()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, esperado);
    QCOMPARE((R(a) * R(b)).raw(), esperado);
    // Swapping the operands must not change the result, rounding included.
    QCOMPARE((R(b) * R(a)).raw(), esperado);
}

// The dividend has to be scaled up before the division to keep four decimal places: 20000 x 10000
// / 30000 = 6666.67, which rounds to 6667.
void tst_currency::quociente_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("esperado");
    QTest::newRow("dez por três") << qint64(100000) << qint64(30000) << qint64(33333);
    QTest::newRow("dois por três sobe") << qint64(20000) << qint64(30000) << qint64(6667);
    QTest::newRow("empate ao par abaixo") << qint64(1) << qint64(20000) << qint64(0); // 0.0001 / 2
    QTest::newRow("empate ao par acima") << qint64(3) << qint64(20000) << qint64(2);  // 0.0003 / 2
    // The quotient is -1.5 ten-thousandths and goes to the even -2, so a sign on the divisor
    // counts just as one on the dividend does.
    QTest::newRow("divisor negativo") << qint64(3) << qint64(-20000) << qint64(-2);
    QTest::newRow("dividendo negativo") << qint64(-100000) << qint64(30000) << qint64(-33333);
}

void tst_currency::quociente()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, esperado);
    QCOMPARE((R(a) / R(b)).raw(), esperado);
}

void tst_currency::porInteiro()
{
    // A plain integer is a bare factor or divisor without the scale of 10000, so 12345 x 3 is
    // simply 37035. Only the division can need rounding: 15 / 2 = 7.5 goes to 8.
    QCOMPARE(R(12345) * 3, R(37035));
    QCOMPARE(3 * R(12345), R(37035));
    QCOMPARE(R(100000) / 3, R(33333));
    QCOMPARE(R(5) / 2, R(2));  // 0.00025 -> 0.0002
    QCOMPARE(R(15) / 2, R(8)); // 0.00075 -> 0.0008
    QCOMPARE(R(-15) / 2, R(-8));
}

void tst_currency::percentual_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("taxa");
    QTest::addColumn<double>("esperado");
    QTest::newRow("10 por cento") << 250.0 << 10.0 << 25.0;
    // In raw values this is 1999900 x 75000 / 1000000 = 149992.5, a tie that goes to the even
    // 149992. The divisor combines the scale of 10000 with the 100 of the percentage.
    QTest::newRow("taxa fracionária com empate") << 199.99 << 7.5 << 14.9992; // 14.99925 -> par
    QTest::newRow("empate ao par abaixo") << 0.01 << 0.5 << 0.0000;           // 0.00005
    QTest::newRow("empate ao par acima") << 0.03 << 0.5 << 0.0002;            // 0.00015
    QTest::newRow("valor negativo") << -0.03 << 0.5 << -0.0002;
    QTest::newRow("cem por cento") << 1234.5678 << 100.0 << 1234.5678;
}

void tst_currency::percentual()
{
    QFETCH(double, valor);
    QFETCH(double, taxa);
    QFETCH(double, esperado);
    QCOMPARE(Currency::fromDouble(valor).percentual(Currency::fromDouble(taxa)), Currency::fromDouble(esperado));
}

// Rounding to n places works in steps of 10^(4-n) raw units. For 2.345 at two places that is 23450
// / 100 = 234.5, which goes to the even 234, giving 2.34.
void tst_currency::arredondado_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<double>("esperado");
    QTest::newRow("empate ao par abaixo") << 2.345 << 2 << 2.34;
    QTest::newRow("empate ao par acima") << 2.355 << 2 << 2.36;
    QTest::newRow("0.125 a duas casas") << 0.125 << 2 << 0.12;
    QTest::newRow("0.375 a duas casas") << 0.375 << 2 << 0.38;
    QTest::newRow("acima do meio") << 2.3451 << 2 << 2.35;
    QTest::newRow("negativo empate") << -2.345 << 2 << -2.34;
    // Past the tie a negative amount moves away from zero: -123.51 hundredths become -124.
    QTest::newRow("negativo acima do meio") << -1.2351 << 2 << -1.24;
    QTest::newRow("a inteiro empate par") << 2.5 << 0 << 2.0;
    QTest::newRow("a inteiro empate ímpar") << 3.5 << 0 << 4.0;
    QTest::newRow("quatro casas não muda") << 1.2345 << 4 << 1.2345;
    // The carry runs through all the digits: 999.5 hundredths tie between 999 and 1000, and the
    // even one is 10.00.
    QTest::newRow("vai ao próximo inteiro") << 9.995 << 2 << 10.0;
}

void tst_currency::arredondado()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(double, esperado);
    QCOMPARE(Currency::fromDouble(valor).arredondado(casas), Currency::fromDouble(esperado));
}

void tst_currency::estouroEDivisaoPorZero()
{
    const Currency maximo = R(std::numeric_limits<std::int64_t>::max());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, maximo + R(1));
    // The smallest 64-bit integer has no positive counterpart, so even a change of sign can
    // overflow.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, -R(std::numeric_limits<std::int64_t>::min()));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, maximo * Currency(2));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, maximo * 2);
    // A default-constructed amount is zero. Division by it and by the integer 0 are separate
    // operators, and both must throw domain_error rather than overflow_error.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Currency(1) / Currency());
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Currency(1) / 0);
}

void tst_currency::comparacaoESinal()
{
    QVERIFY(Currency().isZero());
    QVERIFY(!R(1).isZero());
    QVERIFY(R(-1) < R(0));
    QVERIFY(R(2) >= R(2));
    QVERIFY(R(3) != R(2));
    QCOMPARE(-R(12345), R(-12345));
    // Raw -1 is the negative amount closest to zero, so the sign test may not depend on whole
    // units. fromInt, by contrast, takes whole units: -7 is raw -70000.
    QVERIFY(R(-1).isNegative());
    QCOMPARE(Currency::fromInt(-7), R(-70000));
}

QTEST_APPLESS_MAIN(tst_currency)
#include "tst_currency.moc"
