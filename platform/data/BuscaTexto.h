#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstring>

// How searching as the user types compares a value's text with what was typed. Texts come either as Latin-1
// bytes (how record sets keep what the database sends) or as UTF-16, so each test takes the text's units of
// either kind.
namespace BuscaTexto {

inline char16_t unidade(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}

inline char16_t unidade(char16_t c)
{
    return c;
}

// Case folding of one UTF-16 unit, as Qt's case-insensitive comparisons fold it; Latin-1 from a table, since a
// search folds every character of every row it looks at.
char16_t dobraForaDoAscii(char16_t c);

inline char16_t dobra(char16_t c)
{
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return dobraForaDoAscii(c);
}

QString dobrado(QStringView s);

// A typed text prepared once to be tested against many rows. Without regard to case, a unit of a text matches
// a unit of the pattern (folded) when it is equal to it or folds to it. In Latin-1 that comes down to one test
// per byte, (byte | mascara) == alvo, so eight bytes are compared at a time.
class Padrao
{
public:
    Padrao(QStringView texto, Qt::CaseSensitivity cs);

    const QString& texto() const { return m_texto; } // folded when case is ignored
    qsizetype size() const { return m_texto.size(); }
    bool emLatin1() const { return m_latin1; } // false: no Latin-1 text holds it
    unsigned char alvo(qsizetype k) const { return uchar(m_alvos.at(k)); }
    unsigned char mascara(qsizetype k) const { return uchar(m_mascaras.at(k)); }

    // t (n units) holds the pattern at position de.
    bool em(const char* t, qsizetype n, qsizetype de) const;
    bool em(const char16_t* t, qsizetype n, qsizetype de) const;
    template <typename U> bool comeca(const U* t, qsizetype n) const { return em(t, n, 0); }
    template <typename U> bool contem(const U* t, qsizetype n) const;

private:
    bool aceita(const char*) const { return m_latin1; }
    bool aceita(const char16_t*) const { return true; }
    bool primeiro(char c) const { return (uchar(c) | uchar(m_mascaras.at(0))) == uchar(m_alvos.at(0)); }
    bool primeiro(char16_t c) const
    {
        const char16_t p = m_texto.at(0).unicode();
        return c == p || (m_dobra && dobra(c) == p);
    }

    QString m_texto;
    bool m_dobra;
    bool m_latin1 = true;
    QByteArray m_alvos;
    QByteArray m_mascaras;
};

inline bool Padrao::em(const char* t, qsizetype n, qsizetype de) const
{
    const qsizetype m = m_alvos.size();
    if (!m_latin1 || n - de < m)
        return false;
    const char* a = t + de;
    qsizetype k = 0;
    for (; k + 8 <= m; k += 8) {
        quint64 w, alvos, mascaras;
        std::memcpy(&w, a + k, 8);
        std::memcpy(&alvos, m_alvos.constData() + k, 8);
        std::memcpy(&mascaras, m_mascaras.constData() + k, 8);
        if ((w | mascaras) != alvos)
            return false;
    }
    for (; k < m; ++k)
        if ((uchar(a[k]) | uchar(m_mascaras.at(k))) != uchar(m_alvos.at(k)))
            return false;
    return true;
}

inline bool Padrao::em(const char16_t* t, qsizetype n, qsizetype de) const
{
    const qsizetype m = m_texto.size();
    if (n - de < m)
        return false;
    for (qsizetype k = 0; k < m; ++k) {
        const char16_t a = t[de + k];
        const char16_t p = m_texto.at(k).unicode();
        if (a != p && (!m_dobra || dobra(a) != p))
            return false;
    }
    return true;
}

template <typename U> bool Padrao::contem(const U* t, qsizetype n) const
{
    if (m_texto.isEmpty())
        return true;
    if (!aceita(t))
        return false;
    for (qsizetype i = 0, fim = n - m_texto.size(); i <= fim; ++i)
        if (primeiro(t[i]) && em(t, n, i))
            return true;
    return false;
}

} // namespace BuscaTexto
