/*
 * Checks how dates, times, money and numbers turn into Brazilian text and back again. Where many
 * cases are needed the slots come in pairs: the one ending in _data fills a table, and Qt Test
 * runs its partner once per row, which fetches the columns by name. An invalid QDate or a false
 * flag stands for input that must be refused. The first slot sets the process-wide default locale,
 * which stays set for the slots run after it.
 */
#include "platform/Formatos.h"

#include <QtTest>

class tst_formatos : public QObject
{
    Q_OBJECT
private slots:
    void localeRegional();
    void formataData();
    void leData_data();
    void leData();
    void dataEmBranco_data();
    void dataEmBranco();
    void horas();
    void moeda_data();
    void moeda();
    void numeroCurrency_data();
    void numeroCurrency();
    void numeroDouble_data();
    void numeroDouble();
    void leNumero_data();
    void leNumero();
};

void tst_formatos::localeRegional()
{
    // QLocale() with no arguments is the process default, so these checks pass only if the call
    // replaces that default.
    AplicaFormatosRegionais();
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QCOMPARE(QLocale().groupSeparator(), QStringLiteral("."));
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
}

void tst_formatos::formataData()
{
    QCOMPARE(FormataData(QDate(2025, 3, 7)), QStringLiteral("07/03/2025"));
    QCOMPARE(FormataData(QDate()), QString());
}

void tst_formatos::leData_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("completa") << "31/12/2025" << QDate(2025, 12, 31);
    QTest::newRow("dia e mês de um dígito") << "1/2/2025" << QDate(2025, 2, 1);
    QTest::newRow("29 de fevereiro em ano bissexto") << "29/02/2024" << QDate(2024, 2, 29);
    // The expected QDate() is the invalid date, so these rows demand a refusal and not a shift to
    // 1 March.
    QTest::newRow("29 de fevereiro fora de ano bissexto") << "29/02/2025" << QDate();
    QTest::newRow("31 de fevereiro") << "31/02/2025" << QDate();
    QTest::newRow("mês 13") << "01/13/2025" << QDate();
    QTest::newRow("dia zero") << "00/01/2025" << QDate();
    // Two-digit years fall in a hundred-year window placed by the reference year 2026 that leData
    // passes: it opens 50 years earlier, so 76 gives 1976, while 75 would fall before it and gives
    // 2075.
    QTest::newRow("ano de dois dígitos recente") << "01/02/25" << QDate(2025, 2, 1);
    QTest::newRow("ano de dois dígitos no início da janela") << "01/02/76" << QDate(1976, 2, 1);
    QTest::newRow("ano de dois dígitos antes da janela vai ao século seguinte") << "01/02/75" << QDate(2075, 2, 1);
    QTest::newRow("ano de dois dígitos com brancos da máscara") << "01/02/25  " << QDate(2025, 2, 1);
    QTest::newRow("ano de três dígitos") << "01/02/202" << QDate();
    QTest::newRow("máscara vazia") << "  /  /    " << QDate();
    QTest::newRow("letras") << "ab/cd/efgh" << QDate();
    QTest::newRow("traços") << "01-02-2025" << QDate();
    QTest::newRow("só dia e mês") << "01/02" << QDate();
}

void tst_formatos::leData()
{
    QFETCH(QString, texto);
    QFETCH(QDate, esperada);
    // The reference year is passed in, so the two-digit rows do not change their answer as the
    // calendar advances.
    QCOMPARE(LeData(texto, 2026), esperada);
}

void tst_formatos::dataEmBranco_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("branco");
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("máscara vazia aparada") << "/  /" << true;
    QTest::newRow("máscara vazia inteira") << "  /  /    " << true;
    QTest::newRow("máscara com sublinhados") << "__/__/____" << true;
    QTest::newRow("data") << "01/02/2025" << false;
    // A day alone already counts as typed, which lets a caller tell an unfinished date from a
    // field left empty.
    QTest::newRow("data em parte") << "01/  /    " << false;
}

void tst_formatos::dataEmBranco()
{
    QFETCH(QString, texto);
    QFETCH(bool, branco);
    QCOMPARE(DataEmBranco(texto), branco);
}

void tst_formatos::horas()
{
    QCOMPARE(FormataHora(QTime(9, 5, 30)), QStringLiteral("09:05"));
    QCOMPARE(FormataHora(QTime()), QString());
    QCOMPARE(LeHora("9:05"), QTime(9, 5));
    QCOMPARE(LeHora("23:59:58"), QTime(23, 59, 58));
    // QTime ends just before midnight, so 24:00 has no value and comes back invalid, as does a
    // wrong separator.
    QVERIFY(!LeHora("24:00").isValid());
    QVERIFY(!LeHora("12h30").isValid());
}

void tst_formatos::moeda_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("positivo sem branco") << 1234.56 << "R$1.234,56";
    QTest::newRow("negativo entre parênteses") << -1234.56 << "(R$ 1.234,56)";
    QTest::newRow("zero") << 0.0 << "R$0,00";
    QTest::newRow("milhões") << 1234567.8 << "R$1.234.567,80";
    // 0.125 is exact in binary and so a true tie; rounding half to even would give 0,12.
    QTest::newRow("empate arredonda para longe do zero") << 0.125 << "R$0,13";
    // The sign is judged after rounding, otherwise this row would read (R$ 0,00).
    QTest::newRow("negativo que arredonda a zero") << -0.004 << "R$0,00";
}

void tst_formatos::moeda()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(FormataMoeda(Currency::fromDouble(valor)), texto);
}

void tst_formatos::numeroCurrency_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("texto");
    QTest::newRow("duas casas com milhar") << 1234.5 << "#,0.00"
                                           << "1.234,50";
    QTest::newRow("três casas") << 1234.5678 << "#,0.000"
                                << "1.234,568";
    QTest::newRow("prefixo R$") << 1234.5 << "R$ #,0.00"
                                << "R$ 1.234,50";
    QTest::newRow("negativo com prefixo") << -1234.5 << "R$ #,0.00"
                                          << "-R$ 1.234,50";
    // Each 0 is a digit that must appear, so eight of them pad 42 to 00000042.
    QTest::newRow("inteiro com zeros à esquerda") << 42.0 << "00000000"
                                                  << "00000042";
    QTest::newRow("vírgula antes do zero") << 1234567.0 << ",0.00"
                                           << "1.234.567,00";
    QTest::newRow("sem decimais") << 1234.5 << ",0"
                                  << "1.235";
    QTest::newRow("ponto sem decimais") << 1234.4 << ",0."
                                        << "1.234";
    QTest::newRow("zero") << 0.0 << "#,0.00"
                          << "0,00";
    QTest::newRow("menor que um") << 0.5 << "#,0.00"
                                  << "0,50";
    QTest::newRow("sem milhar") << 1234.5 << "0.00"
                                << "1234,50";
    // A # place is filled only when there is a digit for it: 1.5 against 0.0# drops the second
    // decimal.
    QTest::newRow("decimais opcionais") << 1.5 << "#,0.0#"
                                        << "1,5";
    QTest::newRow("arredonda empate para longe do zero") << 2.345 << "#,0.00"
                                                         << "2,35";
    QTest::newRow("negativo empate") << -2.345 << "#,0.00"
                                     << "-2,35";
    // Rounding comes before grouping: 999.995 carries to 1000.00, and the new digit needs its
    // thousands point.
    QTest::newRow("arredonda até o milhar") << 999.995 << "#,0.00"
                                            << "1.000,00";
    // Semicolons split the format into positive, negative and zero sections. A negative section
    // supplies its own marks, hence (5,00) and not -(5,00).
    QTest::newRow("seção negativa") << -5.0 << "#,0.00;(#,0.00)"
                                    << "(5,00)";
    QTest::newRow("seção do zero") << 0.0 << "#,0.00;-#,0.00;zero"
                                   << "zero";
    QTest::newRow("literal entre aspas") << 3.0 << "0 'un'"
                                         << "3 un";
}

void tst_formatos::numeroCurrency()
{
    QFETCH(double, valor);
    QFETCH(QString, formato);
    QFETCH(QString, texto);
    QCOMPARE(FormataNumero(Currency::fromDouble(valor), formato), texto);
}

void tst_formatos::numeroDouble_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("texto");
    // The double nearest to 1.005 lies just below it, at 1.00499..., so rounding the binary value
    // would give 1,00; the expected 1,01 needs the decimal reading.
    QTest::newRow("1.005 é empate decimal") << 1.005 << "#,0.00"
                                            << "1,01";
    QTest::newRow("mais casas que a moeda") << 0.123456789 << "0.000000"
                                            << "0,123457";
    QTest::newRow("0.1 + 0.2") << (0.1 + 0.2) << "#,0.00"
                               << "0,30";
    QTest::newRow("grande") << 12345678901234.0 << "#,0"
                            << "12.345.678.901.234";
}

void tst_formatos::numeroDouble()
{
    QFETCH(double, valor);
    QFETCH(QString, formato);
    QFETCH(QString, texto);
    QCOMPARE(FormataNumero(valor, formato), texto);
}

void tst_formatos::leNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<double>("valor");
    QTest::newRow("milhar e vírgula") << "1.234,56" << true << 1234.56;
    QTest::newRow("só vírgula") << "1234,56" << true << 1234.56;
    QTest::newRow("vários milhares") << "1.234.567,8" << true << 1234567.8;
    QTest::newRow("vazio") << "" << true << 0.0;
    QTest::newRow("negativo") << "-0,5" << true << -0.5;
    QTest::newRow("vírgula sem inteiros") << ",5" << true << 0.5;
    QTest::newRow("ponto de teclado numérico") << "12.5" << true << 12.5;
    QTest::newRow("ponto com duas casas") << "0.25" << true << 0.25;
    // A single point is ambiguous: with one to three digits before it and exactly three after, it
    // separates thousands, so 12.500 is 12500. In 1234.567 four digits come before it and in 12.5
    // only one comes after, so there it is decimal.
    QTest::newRow("ponto com grupo de três é milhar") << "12.500" << true << 12500.0;
    QTest::newRow("grupo inicial longo com ponto é decimal") << "1234.567" << true << 1234.567;
    QTest::newRow("vários pontos em milhares") << "1.234.567" << true << 1234567.0;
    // Several points can only separate thousands, so groups of the wrong length make the text
    // invalid instead of being joined into 123.
    QTest::newRow("pontos que não são milhar") << "1.2.3" << false << 0.0;
    QTest::newRow("milhar errado antes da vírgula") << "1.23,4" << false << 0.0;
    QTest::newRow("duas vírgulas") << "12,3,4" << false << 0.0;
    QTest::newRow("letras") << "abc" << false << 0.0;
    QTest::newRow("sinal no meio") << "1-2" << false << 0.0;
}

void tst_formatos::leNumero()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(double, valor);
    // The flag starts as the opposite of the expected answer, so the last check fails if LeNumero
    // leaves it untouched.
    bool ok = !valido;
    QCOMPARE(LeNumero(texto, &ok), valor);
    QCOMPARE(ok, valido);
}

// No application object is created for these tests. The moc include below must stay, since the
// Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(tst_formatos)
#include "tst_formatos.moc"
