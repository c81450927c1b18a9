#pragma once

#include "platform/data/BuscaTexto.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <charconv>
#include <vector>

// One column of a query's rows, held compactly: a million customers must fit in the memory of an office
// computer. Texts lie one after another as Latin-1 bytes (as UTF-16 once a value needs it), integers,
// floating-point numbers and dates as 64-bit values, NULLs as bits. A column whose values are of another kind,
// or stop matching the kind of the first ones, keeps them as they came.
//
// The rows are kept in pieces of a fixed number of them, each with its own storage: a column that grows never
// copies what it holds already, so that a list read while the user types never stops to move megabytes.
class ColunaCompacta
{
public:
    enum class Forma : quint8 { Latin1, Utf16, Inteiro, Real, Data, Geral };
    static constexpr int BitsPorPedaco = 14;
    static constexpr qsizetype LinhasPorPedaco = qsizetype(1) << BitsPorPedaco; // a multiple of 64

    // tipo: the type the database gives the column's values (and its NULLs).
    explicit ColunaCompacta(QMetaType tipo = QMetaType());

    void acrescenta(const QVariant& v);
    void ajusta(); // gives back the spare room of the last piece once every row is in
    qsizetype tamanho() const { return m_tamanho; }
    Forma forma() const { return m_forma; }
    QVariant valor(qsizetype i) const;
    bool nulo(qsizetype i) const;

    // Calls f(units, count) with the text that searching sees in row i, the units being Latin-1 bytes or UTF-16.
    template <typename F> bool comTexto(qsizetype i, F&& f) const;
    template <typename F> static bool comTextoDe(const QVariant& v, F&& f);

    // Sets in marcas (a bit per row) the rows whose value holds p (not empty; a NULL never does), or whose text
    // starts with it.
    void marcaContem(const BuscaTexto::Padrao& p, QList<quint64>& marcas) const;
    void marcaComeca(const BuscaTexto::Padrao& p, QList<quint64>& marcas) const;

    // Sort keys: a number, integer or date as 64 bits whose unsigned order is the values' order. False for a
    // value that has no place in that order (NaN), and for a column that holds no such values.
    bool chave(qsizetype i, quint64& k) const;
    bool chaveDe(const QVariant& v, quint64& k) const; // a value of this column's type, held elsewhere
    bool ordenaPorChave() const
    {
        return m_forma == Forma::Inteiro || m_forma == Forma::Real || m_forma == Forma::Data;
    }
    bool ordenaPorTexto() const { return m_forma == Forma::Latin1 || m_forma == Forma::Utf16; }
    int tipo() const { return m_tipo; }

private:
    // The rows from a multiple of LinhasPorPedaco on; a row's place in its piece is its number's low bits.
    struct Pedaco
    {
        QByteArray latin1;
        QList<char16_t> utf16;
        QList<quint32> fim; // texts: where each row's text ends, from the start of the piece
        QList<qint64> numeros;
        QList<quint64> nulos;
        QList<QVariant> gerais;

        qsizetype inicio(qsizetype j) const { return j == 0 ? 0 : qsizetype(fim.at(j - 1)); }
        void ajusta();
        void reservaComo(const Pedaco& p); // room for as many values as p holds, texts a little longer
    };
    static qsizetype noPedaco(qsizetype i) { return i & (LinhasPorPedaco - 1); }
    const Pedaco& pedaco(qsizetype i) const { return m_pedacos[size_t(i >> BitsPorPedaco)]; }
    void marcaNulo(Pedaco& p, bool nulo);
    void paraGeral();
    void paraUtf16();
    QVariant deNumero(qint64 n) const;
    // Marks the rows of one Latin-1 piece that hold p, its first row being primeira.
    static void marcaContemLatin1(const Pedaco& pedaco, qsizetype primeira, const BuscaTexto::Padrao& p,
                                  quint64* bits);

    int m_tipo;
    Forma m_forma;
    qsizetype m_tamanho = 0;
    std::vector<Pedaco> m_pedacos;
};

inline bool ColunaCompacta::nulo(qsizetype i) const
{
    const Pedaco& p = pedaco(i);
    const qsizetype j = noPedaco(i);
    if (m_forma == Forma::Geral)
        return p.gerais.at(j).isNull();
    return (p.nulos.at(j >> 6) >> (j & 63)) & 1;
}

template <typename F> bool ColunaCompacta::comTextoDe(const QVariant& v, F&& f)
{
    if (v.metaType().id() == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(v.constData());
        return f(reinterpret_cast<const char16_t*>(s.constData()), s.size());
    }
    const QString s = v.toString();
    return f(reinterpret_cast<const char16_t*>(s.constData()), s.size());
}

template <typename F> bool ColunaCompacta::comTexto(qsizetype i, F&& f) const
{
    const Pedaco& p = pedaco(i);
    const qsizetype j = noPedaco(i);
    switch (m_forma) {
    case Forma::Latin1: {
        const qsizetype de = p.inicio(j);
        return f(p.latin1.constData() + de, qsizetype(p.fim.at(j)) - de);
    }
    case Forma::Utf16: {
        const qsizetype de = p.inicio(j);
        return f(p.utf16.constData() + de, qsizetype(p.fim.at(j)) - de);
    }
    case Forma::Inteiro:
        if (!nulo(i)) {
            char digitos[24];
            const auto r = std::to_chars(digitos, digitos + sizeof digitos, p.numeros.at(j));
            return f(static_cast<const char*>(digitos), qsizetype(r.ptr - digitos));
        }
        break;
    case Forma::Geral:
        return comTextoDe(p.gerais.at(j), f);
    default:
        break;
    }
    return comTextoDe(valor(i), f);
}
