/*
 * Packs the values of one column into pieces, each a set of typed lists, and gives back the
 * values, sort keys and search marks. The constructor picks the narrowest form for the declared
 * type; acrescenta appends rows and widens the whole column when a value does not fit. The form in
 * m_forma says which lists of a piece are filled, so form and lists have to change together. Rows
 * are numbered by m_tamanho, which rises only after a row is stored. For a search, Padrao folds
 * the pattern once and marcaComeca or marcaContem sets one bit per matching row.
 */
#include "platform/data/ColunaCompacta.h"

#include <QDate>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace BuscaTexto {

// Folds one UTF-16 unit to one unit, so a text keeps its length (ß stays ß). Results for Latin-1
// come from a table built on the first call; they are kept as char16_t because µ (0xb5) folds to
// 0x3bc, beyond a byte.
char16_t dobraForaDoAscii(char16_t c)
{
    static const std::array<char16_t, 256> latin1 = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = QChar(char16_t(i)).toCaseFolded().unicode();
        return t;
    }();
    return c < 256 ? latin1[c] : QChar(c).toCaseFolded().unicode();
}

QString dobrado(QStringView s)
{
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        r[i] = QChar(dobra(s[i].unicode()));
    return r;
}

// Builds, beside the text, a target and a mask per byte: a byte b matches when (b | mask) ==
// target. For "a" the target is 0x61 and the mask 0x20, so "A" (0x41) matches too.
Padrao::Padrao(QStringView texto, Qt::CaseSensitivity cs)
    : m_texto(cs == Qt::CaseInsensitive ? dobrado(texto) : texto.toString()), m_dobra(cs == Qt::CaseInsensitive)
{
    for (const QChar c : std::as_const(m_texto)) {
        const char16_t p = c.unicode();
        unsigned char mascara = 0;
        if (m_dobra && p == 0x3bc) { // µ, the one Latin-1 letter that folds outside Latin-1
            m_alvos.append(char(0xb5));
            m_mascaras.append(char(0));
            continue;
        }
        // The byte lists are left incomplete here, so they stand for the pattern only while
        // m_latin1 holds.
        if (p > 0xff) {
            m_latin1 = false;
            break;
        }
        // A Latin-1 letter and its capital differ only in the bit 0x20 (÷ and ÿ have no capital there).
        if (m_dobra && ((p >= u'a' && p <= u'z') || (p >= 0xe0 && p <= 0xfe && p != 0xf7)))
            mascara = 0x20;
        m_alvos.append(char(p));
        m_mascaras.append(char(mascara));
    }
}

} // namespace BuscaTexto

namespace {

// Text starts as Latin1, one byte per character, and is widened only when acrescenta meets a
// character that needs it.
ColunaCompacta::Forma formaDoTipo(int tipo)
{
    switch (tipo) {
    case QMetaType::QString:
        return ColunaCompacta::Forma::Latin1;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return ColunaCompacta::Forma::Inteiro;
    case QMetaType::Double:
        return ColunaCompacta::Forma::Real;
    case QMetaType::QDate:
        return ColunaCompacta::Forma::Data;
    default:
        return ColunaCompacta::Forma::Geral;
    }
}

bool cabeEmLatin1(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

// Unsigned order of signed 64-bit values.
quint64 ordemDe(qint64 n)
{
    // Flipping the sign bit puts negatives below positives: -1 becomes 0x7fff…ff and 0 becomes
    // 0x8000…00.
    return quint64(n) ^ (quint64(1) << 63);
}

bool ordemDoReal(double d, quint64& k)
{
    if (std::isnan(d))
        return false;
    if (d == 0)
        d = 0; // -0 and 0 are one value
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    // Among negative doubles a greater magnitude has greater bits, so all are inverted; positives
    // only get the top bit. Thus -2.0 gives 0x3fff…, -1.0 gives 0x400f… and 1.0 gives 0xbff0…, in
    // ascending order.
    k = (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
    return true;
}

} // namespace

ColunaCompacta::ColunaCompacta(QMetaType tipo) : m_tipo(tipo.id()), m_forma(formaDoTipo(tipo.id())) {}

// Has to run before m_tamanho is raised, since the row's bit comes from it: row 64 opens a new
// word and takes its bit 0.
void ColunaCompacta::marcaNulo(Pedaco& p, bool nulo)
{
    if ((m_tamanho & 63) == 0)
        p.nulos.append(0);
    if (nulo)
        p.nulos.last() |= quint64(1) << (m_tamanho & 63);
}

void ColunaCompacta::acrescenta(const QVariant& v)
{
    const int tipo = v.metaType().id();
    // An invalid QVariant has another type as well, so it also turns the column general. Past this
    // test the cast to QString below is valid.
    if (m_forma != Forma::Geral && tipo != m_tipo)
        paraGeral();
    if (noPedaco(m_tamanho) == 0) {
        // The piece before is whole: it gives back its spare room, and the new one takes at once about the room
        // the last one needed, so that it seldom moves while it fills (nor leaves the holes of its moves behind).
        m_pedacos.emplace_back();
        if (m_pedacos.size() > 1) {
            Pedaco& anterior = m_pedacos[m_pedacos.size() - 2];
            anterior.ajusta();
            m_pedacos.back().reservaComo(anterior);
        }
    }
    // Taken after the emplace_back, which may move the pieces. paraUtf16 and paraGeral change
    // pieces in place, so the reference outlives them.
    Pedaco& p = m_pedacos.back();
    const bool nulo = v.isNull();
    switch (m_forma) {
    case Forma::Latin1:
    case Forma::Utf16: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (m_forma == Forma::Latin1 && !cabeEmLatin1(s))
            paraUtf16();
        const qsizetype fim = p.inicio(noPedaco(m_tamanho)) + s.size();
        // Offsets are 32 bits: a column with more text than that in a piece keeps its values as they came.
        if (fim > qsizetype(std::numeric_limits<quint32>::max())) {
            paraGeral();
            p.gerais.append(v);
            break;
        }
        if (m_forma == Forma::Latin1) {
            const qsizetype de = p.latin1.size();
            p.latin1.resize(de + s.size());
            char* d = p.latin1.data() + de;
            for (const QChar c : s)
                *d++ = char(c.unicode());
        } else {
            const qsizetype de = p.utf16.size();
            p.utf16.resize(de + s.size());
            std::memcpy(p.utf16.data() + de, s.constData(), size_t(s.size()) * sizeof(char16_t));
        }
        // Only ends are stored, each row starting where the one before ended: "ana", "" and "li"
        // give 3, 3 and 5. A null text looks like an empty one here; its null bit tells them
        // apart.
        p.fim.append(quint32(fim));
        marcaNulo(p, nulo);
        break;
    }
    case Forma::Inteiro:
        p.numeros.append(nulo ? 0 : v.toLongLong());
        marcaNulo(p, nulo);
        break;
    case Forma::Real: {
        const double d = nulo ? 0.0 : v.toDouble();
        qint64 bits;
        // The double's bits are copied unchanged, so that reals share the list of 64-bit numbers
        // with integers and dates.
        std::memcpy(&bits, &d, sizeof bits);
        p.numeros.append(bits);
        marcaNulo(p, nulo);
        break;
    }
    case Forma::Data:
        p.numeros.append(nulo ? 0 : v.toDate().toJulianDay());
        marcaNulo(p, nulo);
        break;
    case Forma::Geral:
        p.gerais.append(v);
        break;
    }
    ++m_tamanho;
}

void ColunaCompacta::paraGeral()
{
    if (m_forma == Forma::Geral)
        return;
    std::vector<QList<QVariant>> valores(m_pedacos.size());
    // The values are read while m_forma still names the old lists, because valor chooses by it.
    // The row being appended is not yet counted, so acrescenta adds it itself.
    for (qsizetype i = 0; i < m_tamanho; ++i)
        valores[size_t(i >> BitsPorPedaco)].append(valor(i));
    m_forma = Forma::Geral;
    for (size_t k = 0; k < m_pedacos.size(); ++k)
        m_pedacos[k] = Pedaco{{}, {}, {}, {}, {}, std::move(valores[k])};
}

void ColunaCompacta::paraUtf16()
{
    // The ends in fim stay right, since one byte becomes one unit. Each piece frees its bytes
    // before the next is converted, so only one piece is held twice at a time.
    for (Pedaco& p : m_pedacos) {
        p.utf16.reserve(p.latin1.size());
        for (const char c : std::as_const(p.latin1))
            p.utf16.append(BuscaTexto::unidade(c));
        p.latin1 = QByteArray();
    }
    m_forma = Forma::Utf16;
}

void ColunaCompacta::Pedaco::ajusta()
{
    latin1.squeeze();
    utf16.squeeze();
    fim.squeeze();
    numeros.squeeze();
    nulos.squeeze();
    gerais.squeeze();
}

void ColunaCompacta::Pedaco::reservaComo(const Pedaco& p)
{
    // Text length varies between pieces, so it gets a sixteenth more (1600 gives 1700); the other
    // lists grow by rows and need no margin.
    const auto folgado = [](qsizetype n) { return n + n / 16; };
    latin1.reserve(folgado(p.latin1.size()));
    utf16.reserve(folgado(p.utf16.size()));
    fim.reserve(p.fim.size());
    numeros.reserve(p.numeros.size());
    nulos.reserve(p.nulos.size());
    gerais.reserve(p.gerais.size());
}

void ColunaCompacta::ajusta()
{
    // Earlier pieces were shrunk by acrescenta when their successor began.
    if (!m_pedacos.empty())
        m_pedacos.back().ajusta();
}

QVariant ColunaCompacta::deNumero(qint64 n) const
{
    switch (m_forma) {
    case Forma::Inteiro:
        return m_tipo == QMetaType::Int ? QVariant(int(n)) : QVariant(qlonglong(n));
    case Forma::Real: {
        double d;
        std::memcpy(&d, &n, sizeof d);
        return QVariant(d);
    }
    default:
        return QVariant(QDate::fromJulianDay(n));
    }
}

QVariant ColunaCompacta::valor(qsizetype i) const
{
    const Pedaco& p = pedaco(i);
    const qsizetype j = noPedaco(i);
    // Comes before the null test because a general column fills no null bits; its QVariants carry
    // their own nullness.
    if (m_forma == Forma::Geral)
        return p.gerais.at(j);
    if (nulo(i))
        return QVariant(QMetaType(m_tipo));
    switch (m_forma) {
    case Forma::Latin1: {
        const qsizetype de = p.inicio(j);
        return QString::fromLatin1(p.latin1.constData() + de, qsizetype(p.fim.at(j)) - de);
    }
    case Forma::Utf16: {
        const qsizetype de = p.inicio(j);
        return QString(reinterpret_cast<const QChar*>(p.utf16.constData() + de), qsizetype(p.fim.at(j)) - de);
    }
    default:
        return deNumero(p.numeros.at(j));
    }
}

// A null row yields the key of the 0 stored for it, so whoever compares keys has to ask nulo
// separately. NaN has no key and returns false.
bool ColunaCompacta::chave(qsizetype i, quint64& k) const
{
    if (!ordenaPorChave())
        return false;
    const qint64 n = pedaco(i).numeros.at(noPedaco(i));
    if (m_forma != Forma::Real) {
        k = ordemDe(n);
        return true;
    }
    double d;
    std::memcpy(&d, &n, sizeof d);
    return ordemDoReal(d, k);
}

// Gives a key comparable with those of chave, hence the demand for exactly the column's type.
bool ColunaCompacta::chaveDe(const QVariant& v, quint64& k) const
{
    if (!ordenaPorChave() || v.metaType().id() != m_tipo)
        return false;
    switch (m_forma) {
    case Forma::Real:
        return ordemDoReal(v.toDouble(), k);
    case Forma::Data:
        k = ordemDe(v.toDate().toJulianDay());
        return true;
    default:
        k = ordemDe(v.toLongLong());
        return true;
    }
}

void ColunaCompacta::marcaComeca(const BuscaTexto::Padrao& p, QList<quint64>& marcas) const
{
    // One bit per row, rounded up to whole words: 130 rows take 3, and row 129 is bit 1 of the
    // third.
    marcas.fill(0, (m_tamanho + 63) / 64);
    quint64* bits = marcas.data();
    for (qsizetype i = 0; i < m_tamanho; ++i)
        if (comTexto(i, [&p](const auto* t, qsizetype n) { return p.comeca(t, n); }))
            bits[i >> 6] |= quint64(1) << (i & 63);
}

void ColunaCompacta::marcaContem(const BuscaTexto::Padrao& p, QList<quint64>& marcas) const
{
    marcas.fill(0, (m_tamanho + 63) / 64);
    quint64* bits = marcas.data();
    if (m_forma != Forma::Latin1) {
        for (qsizetype i = 0; i < m_tamanho; ++i)
            if (!nulo(i) && comTexto(i, [&p](const auto* t, qsizetype n) { return p.contem(t, n); }))
                bits[i >> 6] |= quint64(1) << (i & 63);
        return;
    }
    // Rows of single bytes cannot hold a pattern that goes beyond Latin-1, and an empty one has no
    // first or last byte to look for; either way no row is marked.
    if (!p.emLatin1() || p.size() == 0)
        return;
    for (size_t k = 0; k < m_pedacos.size(); ++k)
        marcaContemLatin1(m_pedacos[k], qsizetype(k) << BitsPorPedaco, p, bits);
}

void ColunaCompacta::marcaContemLatin1(const Pedaco& pedaco, qsizetype primeira, const BuscaTexto::Padrao& p,
                                       quint64* bits)
{
    // The piece's bytes are searched as one text: the candidates are found sixteen positions at a time by the
    // pattern's first and last bytes, and a match counts when it lies within one row.
    const qsizetype m = p.size();
    const unsigned char primeiro = p.alvo(0), mascaraPrimeiro = p.mascara(0);
    const unsigned char ultimo = p.alvo(m - 1), mascaraUltimo = p.mascara(m - 1);
    const char* a = pedaco.latin1.constData();
    const qsizetype total = pedaco.latin1.size();
    const quint32* fins = pedaco.fim.constData();
    qsizetype linha = 0;
    qsizetype proximo = 0; // the rest of a row that matched is not searched again
    // Has to be called with rising positions, as linha only moves forward.
    auto testa = [&](qsizetype i) {
        if (i < proximo)
            return;
        // Passes empty rows too, whose end equals their start. It stops within the list because a
        // candidate lies before the last row's end.
        while (qsizetype(fins[linha]) <= i)
            ++linha;
        const qsizetype fim = fins[linha];
        // With rows "ab" and "cd" stored as "abcd", "bc" is found at 1 but would end at 3, past
        // the row's end 2, and is refused.
        if (i + m <= fim && p.em(a, total, i)) {
            const qsizetype marcada = primeira + linha;
            bits[marcada >> 6] |= quint64(1) << (marcada & 63);
            proximo = fim;
        }
    };
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i vp = _mm_set1_epi8(char(primeiro)), vmp = _mm_set1_epi8(char(mascaraPrimeiro));
    const __m128i vu = _mm_set1_epi8(char(ultimo)), vmu = _mm_set1_epi8(char(mascaraUltimo));
    for (;;) {
        if (i < proximo)
            i = proximo;
        // The second load reads up to i + m + 14, which has to stay inside the text. With m = 3
        // and total = 20 one block runs, and the loop at the end tests 16 and 17.
        if (i + m - 1 + 16 > total)
            break;
        const __m128i x = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)), vmp);
        const __m128i y = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i + m - 1)), vmu);
        unsigned candidatos = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, vp), _mm_cmpeq_epi8(y, vu))));
        while (candidatos) {
            testa(i + __builtin_ctz(candidatos));
            // Clears the lowest set bit, so candidates reach testa in ascending order.
            candidatos &= candidatos - 1;
        }
        i += 16;
    }
#endif
    // Covers the tail too short for a block, or the whole text without SSE2.
    for (; i + m <= total; ++i)
        if ((uchar(a[i]) | mascaraPrimeiro) == primeiro && (uchar(a[i + m - 1]) | mascaraUltimo) == ultimo)
            testa(i);
}
