/*
 * Fills a ColunaCompacta row by row through acrescenta and reads each row back by index, checking
 * it against the source value. The _data functions supply types, values and row counts, chosen
 * around LinhasPorPedaco where a change of form or a piece's end matters. The search test runs one
 * pattern three ways, over the whole column, on a single row and through QString, and wants one
 * answer. No state is shared: each run builds its own column, so the tests can run in any order.
 */
#include "platform/data/ColunaCompacta.h"

#include <QDate>
#include <QDateTime>
#include <QtTest>
#include <cmath>
#include <limits>

// The compact column store of record sets: values come back exactly as they went in, and the searches over a
// whole column find exactly the rows that Qt's own string functions find one by one.
class tst_colunacompacta : public QObject
{
    Q_OBJECT

    static QVariant nulo(QMetaType t) { return QVariant(t); }

    // Stricter than QVariant's own ==, which can convert between numeric types: an int 3 that came
    // back as a double 3.0 must fail here, and so must a NULL that came back as 0 or as an empty
    // text.
    static bool mesmoValor(const QVariant& a, const QVariant& b)
    {
        if (a.metaType() != b.metaType() || a.isNull() != b.isNull())
            return false;
        // NaN is unequal even to itself, so a plain == would reject a NaN that was kept correctly.
        if (a.metaType().id() == QMetaType::Double && std::isnan(a.toDouble()))
            return std::isnan(b.toDouble());
        // -0.0 == 0.0 is true; only the sign bit shows that a negative zero lost its sign.
        if (a.metaType().id() == QMetaType::Double)
            return std::signbit(a.toDouble()) == std::signbit(b.toDouble()) && a == b;
        return a == b;
    }

    // Texts over a small alphabet where case, accents, µ, ß and ÿ meet, so that matches across the end of a
    // row, capitals and folds outside Latin-1 all occur.
    static QStringList amostra(int linhas, bool comEuro)
    {
        const QString letras = QString::fromUtf8("aAbBnN çÇãÃµßÿ09");
        // A fixed seed gives the same rows on every run, so a failing row can be found again. The
        // first step gives 3554416254, whose upper half is 54236; 54236 % 24 makes the first text
        // 20 characters long.
        quint32 semente = 12345;
        QStringList r;
        for (int i = 0; i < linhas; ++i) {
            semente = semente * 1103515245u + 12345u;
            const int tamanho = int((semente >> 16) % 24);
            QString t;
            for (int k = 0; k < tamanho; ++k) {
                semente = semente * 1103515245u + 12345u;
                // The upper half is used because the low bits of such a generator repeat quickly:
                // with 16 letters, the lowest four bits alone would cycle every 16 draws.
                t += letras.at(int((semente >> 16) % letras.size()));
            }
            if (comEuro && i == linhas / 2)
                t += QChar(0x20ac);
            r << t;
        }
        return r;
    }

private slots:
    void valoresVoltamComoVieram_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariantList>("valores");
        const QMetaType texto = QMetaType::fromType<QString>();
        // An empty text is a value and not NULL; the two must stay apart.
        QTest::newRow("textos Latin-1, vazio e nulo")
            << texto.id() << QVariantList{QString::fromUtf8("JOSÉ"), QString(""), nulo(texto), QString("ÿß")};
        QTest::newRow("texto fora do Latin-1 depois de outros")
            << texto.id() << QVariantList{QString("A"), nulo(texto), QString::fromUtf8("€URO"), QString("B")};
        // Both ends of the range are ordinary values, so a column cannot reserve one of them to
        // mean NULL.
        QTest::newRow("inteiros nos extremos")
            << int(QMetaType::Int)
            << QVariantList{std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max(),
                            nulo(QMetaType::fromType<int>())};
        QTest::newRow("inteiros de 64 bits") << int(QMetaType::LongLong)
                                             << QVariantList{std::numeric_limits<qlonglong>::min(), qlonglong(-1),
                                                             nulo(QMetaType::fromType<qlonglong>())};
        QTest::newRow("reais: zero negativo, sem representação exata, NaN, infinito")
            << int(QMetaType::Double)
            << QVariantList{-0.0, 0.1 + 0.2, std::nan(""), std::numeric_limits<double>::infinity(),
                            nulo(QMetaType::fromType<double>())};
        // QDate() is an invalid date inside a variant that is not null, so it must not come back
        // as the NULL in the next row.
        QTest::newRow("datas, inválida e nula")
            << int(QMetaType::QDate) << QVariantList{QDate(2025, 3, 4), QDate(), nulo(QMetaType::fromType<QDate>())};
        QTest::newRow("hora e instante guardados como vieram")
            << int(QMetaType::QDateTime)
            << QVariantList{QDateTime(QDate(2025, 3, 4), QTime(10, 11, 12, 345)),
                            nulo(QMetaType::fromType<QDateTime>())};
        QTest::newRow("valor de outro tipo no meio da coluna")
            << int(QMetaType::Int) << QVariantList{1, QString("DOIS"), 3, QVariant()};
        // The untyped QVariant() must keep its missing type and not turn into a NULL of the
        // column's type.
        QTest::newRow("nulo sem tipo") << texto.id() << QVariantList{QString("A"), QVariant(), QString("B")};
    }

    void valoresVoltamComoVieram()
    {
        QFETCH(int, tipo);
        QFETCH(QVariantList, valores);
        // Braces are needed: with parentheses, this line would declare a function taking a
        // QMetaType named tipo.
        ColunaCompacta c{QMetaType(tipo)};
        for (const QVariant& v : valores)
            c.acrescenta(v);
        c.ajusta();
        QCOMPARE(c.tamanho(), valores.size());
        for (int i = 0; i < valores.size(); ++i) {
            QVERIFY2(mesmoValor(c.valor(i), valores.at(i)), qPrintable(QString::number(i)));
            QCOMPARE(c.nulo(i), valores.at(i).isNull());
        }
    }

    // A column is kept in pieces of a fixed number of rows: values, NULLs and changes of form that land on either
    // side of a piece's end, or pieces after the first, come back as they went in.
    void valoresAtravessamPedacos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("mudaEm"); // the row whose value changes the column's form; -1: none
        QTest::addColumn<QVariant>("diferente");
        const int n = int(ColunaCompacta::LinhasPorPedaco);
        // valorDe fills %1 with the row number, so row 5 would hold €5 and a value read from the
        // wrong row shows.
        const QVariant euro = QString::fromUtf8("€%1");
        const int texto = QMetaType::QString;
        QTest::newRow("textos e nulos em três pedaços") << texto << 2 * n + 100 << -1 << QVariant();
        QTest::newRow("inteiros e nulos em três pedaços") << int(QMetaType::LongLong) << 2 * n + 100 << -1 << QVariant();
        QTest::newRow("UTF-16 no meio do segundo pedaço") << texto << 2 * n + 100 << n + n / 2 << euro;
        QTest::newRow("UTF-16 na primeira linha de um pedaço") << texto << 2 * n + 100 << 2 * n << euro;
        QTest::newRow("UTF-16 na última linha de um pedaço") << texto << 2 * n + 100 << n - 1 << euro;
        // Row 2n + 5 is the sixth of the third piece; the 3n + 7 rows go on into a fourth piece,
        // so values added after the change are checked too.
        QTest::newRow("geral no meio do terceiro pedaço") << texto << 3 * n + 7 << 2 * n + 5 << QVariant(42);
        // The last piece holds a single row. DOIS has no %1, so arg leaves it as it is.
        QTest::newRow("geral na primeira linha de um pedaço")
            << int(QMetaType::LongLong) << 2 * n + 1 << n << QVariant(QString("DOIS"));
    }

    void valoresAtravessamPedacos()
    {
        QFETCH(int, tipo);
        QFETCH(int, linhas);
        QFETCH(int, mudaEm);
        QFETCH(QVariant, diferente);
        const QMetaType t(tipo);
        // Lengths vary so that each piece's texts end at their own place; every 37th row is NULL.
        const auto valorDe = [&](int i) -> QVariant {
            // Tested before the NULL rule, so that the form still changes when mudaEm is a
            // multiple of 37. valorDe depends on i alone, which lets the checks below call it
            // again for the expected value.
            if (i == mudaEm)
                return diferente.metaType().id() == QMetaType::QString ? QVariant(diferente.toString().arg(i))
                                                                       : diferente;
            if (i % 37 == 0)
                return QVariant(t);
            // Row 13 gives "ROW 13 xx"; rows divisible by 11 end in the space, which must survive.
            if (tipo == QMetaType::QString)
                return QString("ROW %1 ").arg(i) + QString(i % 11, QChar(u'x'));
            // Row 1 gives 999998. The product is taken in 64 bits because an int would overflow
            // from row 2148 on.
            return QVariant(qlonglong(i) * 1000003 - 5);
        };
        ColunaCompacta c{t};
        for (int i = 0; i < linhas; ++i)
            c.acrescenta(valorDe(i));
        c.ajusta();
        QCOMPARE(c.tamanho(), qsizetype(linhas));
        for (int i = 0; i < linhas; ++i) {
            QVERIFY2(mesmoValor(c.valor(i), valorDe(i)), qPrintable(QString::number(i)));
            QCOMPARE(c.nulo(i), valorDe(i).isNull());
            // What sorting and searching read of the row: its key, or its text.
            if (c.nulo(i))
                continue;
            // Both start at 0, so the comparison of keys never reads an unset variable, whatever
            // the two calls return.
            quint64 k = 0, esperada = 0;
            // The key read from the stored row must equal the one worked out from the value
            // itself, or a value looked up by key would miss its own row.
            QCOMPARE(c.chave(i, k), c.chaveDe(valorDe(i), esperada));
            QCOMPARE(k, esperada);
            if (c.forma() != ColunaCompacta::Forma::Geral) {
                QString visto;
                // The lambda is generic because the width of a text unit depends on the column's
                // form; unidade brings either width to one character code.
                c.comTexto(i, [&visto](const auto* u, qsizetype n) {
                    for (qsizetype j = 0; j < n; ++j)
                        visto += QChar(BuscaTexto::unidade(u[j]));
                    return true;
                });
                QCOMPARE(visto, valorDe(i).toString());
            }
        }
    }

    void buscaNaColunaIgualAProcuraLinhaALinha_data()
    {
        QTest::addColumn<bool>("comEuro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("caixa");
        // Without case, the Greek capital Μ matches µ, since both fold to U+03BC: a pattern
        // outside Latin-1 can still match a Latin-1 row. The € is found in one row at most.
        const QStringList textos = {"a",
                                    "N",
                                    "an",
                                    "Na",
                                    QString::fromUtf8("çã"),
                                    QString::fromUtf8("µ"),
                                    QString::fromUtf8("Μ"),
                                    "ab ba",
                                    "aaaaaaaaaaaaaaaaa",
                                    QString::fromUtf8("ÿß"),
                                    QString::fromUtf8("€"),
                                    QString::fromUtf8("AAbBnN çÇãÃµ")};
        for (const bool comEuro : {false, true})
            for (const QString& t : textos)
                for (const bool caixa : {true, false})
                    QTest::addRow("%s %s %s", comEuro ? "UTF-16" : "Latin-1", qPrintable(t),
                                  caixa ? "com caixa" : "sem caixa")
                        << comEuro << t << caixa;
    }

    void buscaNaColunaIgualAProcuraLinhaALinha()
    {
        QFETCH(bool, comEuro);
        QFETCH(QString, texto);
        QFETCH(bool, caixa);
        const Qt::CaseSensitivity cs = caixa ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // Two pieces and a half: a text that leaves Latin-1 does so in the middle of the second piece.
        const QStringList linhas = amostra(int(ColunaCompacta::LinhasPorPedaco) * 5 / 2, comEuro);
        ColunaCompacta c{QMetaType::fromType<QString>()};
        // NULL rows read back as empty texts, and no pattern here is empty, so a search must leave
        // them unmarked. The row holding the € must not fall on a multiple of 97, or the column
        // would stay Latin-1 and the next check fail.
        for (int i = 0; i < linhas.size(); ++i)
            c.acrescenta(i % 97 == 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(linhas.at(i)));
        QCOMPARE(c.forma(), comEuro ? ColunaCompacta::Forma::Utf16 : ColunaCompacta::Forma::Latin1);

        const BuscaTexto::Padrao contido(texto, cs);
        // The search for beginnings ignores case in every run; caixa affects only the search for
        // contained text.
        const BuscaTexto::Padrao inicio(texto, Qt::CaseInsensitive);
        QList<quint64> contem, comeca;
        c.marcaContem(contido, contem);
        c.marcaComeca(inicio, comeca);
        for (int i = 0; i < linhas.size(); ++i) {
            const QString v = c.valor(i).toString();
            // One bit per row, 64 to a word: row 70 is bit 6 of word 1. The lists must reach the
            // last row even when nothing matches, since at() does not accept an index past the
            // end.
            const auto marcada = [i](const QList<quint64>& m) { return bool((m.at(i >> 6) >> (i & 63)) & 1); };
            QVERIFY2(marcada(contem) == v.contains(texto, cs), qPrintable(v));
            QVERIFY2(marcada(comeca) == v.startsWith(texto, Qt::CaseInsensitive), qPrintable(v));
            const bool umaLinha = c.comTexto(i, [&](const auto* t, qsizetype n) { return contido.contem(t, n); });
            QCOMPARE(umaLinha, v.contains(texto, cs));
        }
    }
};

// No application object is created, as nothing tested here needs an event loop.
QTEST_APPLESS_MAIN(tst_colunacompacta)
#include "tst_colunacompacta.moc"
