#include "platform/Caracteres.h"

namespace {

// Every message about a refused character ends so; the data module recognises them by it.
const QString fimRecusa = QStringLiteral(" não pode ser gravado. Troque-o por outro e grave de novo.");

char32_t limiteDoConjunto(int conjunto)
{
    switch (conjunto) {
    case ConjuntoCaracteres::Ascii:
        return 0x7F;
    case ConjuntoCaracteres::Latin1:
        return 0xFF;
    case ConjuntoCaracteres::UnicodeFss:
    case ConjuntoCaracteres::Utf8:
        return 0x10FFFF;
    default:
        return 0; // NONE, OCTETS and the code pages: not checked here
    }
}

} // namespace

std::optional<char32_t> CaractereForaDoConjunto(QStringView texto, int conjunto)
{
    const char32_t limite = limiteDoConjunto(conjunto);
    if (limite == 0)
        return std::nullopt;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar u = texto.at(i);
        char32_t c = u.unicode();
        if (u.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(u, texto.at(++i));
        else if (u.isSurrogate())
            return c; // half of a pair cut apart is no character at all: no set holds it
        if (c > limite)
            return c;
    }
    return std::nullopt;
}

QString DescreveCaractere(char32_t c)
{
    const bool imprimivel = c <= 0x10FFFF && !QChar::isSurrogate(c);
    const QString visivel = imprimivel ? QString::fromUcs4(&c, 1) : QStringLiteral("?");
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(visivel, QString::number(quint32(c), 16).toUpper().rightJustified(4, '0'));
}

QString TextoCaractereRecusado(char32_t c, const QString& coluna)
{
    const QString onde = coluna.isEmpty() ? QString() : QStringLiteral(" do campo %1").arg(coluna);
    return QStringLiteral("O caractere %1%2").arg(DescreveCaractere(c), onde) + fimRecusa;
}

QString TextoCaractereRecusado()
{
    return QStringLiteral("Um dos textos tem um caractere que") + fimRecusa;
}

bool EhCaractereRecusado(const QString& texto)
{
    return texto.endsWith(fimRecusa);
}
