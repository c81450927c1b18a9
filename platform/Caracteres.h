#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// What a character set of the database can hold. The workshop's texts are kept in ISO-8859-1, while what is typed
// or pasted may come from anywhere (a curly apostrophe from a word processor, a euro sign, an emoji): a character
// the column cannot hold makes the server refuse the whole statement, so it is named to the user instead.

// Character set identifiers as the database's catalogue gives them (RDB$CHARACTER_SET_ID).
namespace ConjuntoCaracteres {
constexpr int Nenhum = 0;  // NONE: bytes as sent
constexpr int Octetos = 1; // OCTETS
constexpr int Ascii = 2;   // ASCII
constexpr int UnicodeFss = 3;
constexpr int Utf8 = 4;
constexpr int Latin1 = 21; // ISO8859_1
} // namespace ConjuntoCaracteres

// The first character of the text that the character set cannot hold; nothing when all fit, and also for a set
// whose repertoire is not known here (the server then decides).
std::optional<char32_t> CaractereForaDoConjunto(QStringView texto, int conjunto);
inline std::optional<char32_t> CaractereForaDoLatin1(QStringView texto)
{
    return CaractereForaDoConjunto(texto, ConjuntoCaracteres::Latin1);
}

// The character between quotes with its code point, so that an invisible one is named as well: "€" (U+20AC).
QString DescreveCaractere(char32_t c);

// The message for a text that cannot be stored because of that character, of that column when it is known.
QString TextoCaractereRecusado(char32_t c, const QString& coluna = QString());
// The same without knowing which character it was.
QString TextoCaractereRecusado();
// True for a text made by TextoCaractereRecusado.
bool EhCaractereRecusado(const QString& texto);
