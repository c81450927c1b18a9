/*
 * Fits text to ISO-8859-1 and reports what had to be refused. AjustaAoLatin1 does the conversion;
 * key handlers deliver its result through EntregaTeclaComTexto, and validators apply it in place
 * through AjustaEntrada. Both pass the refused characters to AvisaRecusados, which queues a
 * message for the handler set with DefineAvisoDeRecusa. That handler is one shared by all boxes,
 * and while it is empty, characters are still refused but silently.
 */
#include "platform/widgets/TextoLatin1.h"

#include "platform/Caracteres.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// The plain text of a character that has one; nothing for any other.
std::optional<QString> equivalente(char32_t c)
{
    switch (c) {
    case 0x2018: // ‘ ’ ‚ ‛ ′
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
        return QStringLiteral("'");
    case 0x201C: // “ ” „ ‟ ″
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
        return QStringLiteral("\"");
    case 0x2010: // hyphens, dashes and the minus sign
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
        return QStringLiteral("-");
    case 0x2026:
        return QStringLiteral("...");
    case 0x00A0: // the non-breaking spaces and the typographic ones
    case 0x202F:
    case 0x205F:
        return QStringLiteral(" ");
    case 0x200B: // zero width: space, non-joiner, joiner, direction marks, word joiner, byte order mark
    case 0x200C:
    case 0x200D:
    case 0x200E:
    case 0x200F:
    case 0x2060:
    case 0xFEFF:
        return QString();
    default:
        break;
    }
    if (c >= 0x2000 && c <= 0x200A)
        return QStringLiteral(" ");
    if (c >= 0xFE00 && c <= 0xFE0F) // variation selectors: how the character before is drawn
        return QString();
    // Unlike the empty string above, which drops a character silently, nullopt makes
    // AjustaAoLatin1 list it as refused.
    return std::nullopt;
}

AvisoDeRecusa& avisoDeRecusa()
{
    static AvisoDeRecusa aviso;
    return aviso;
}

} // namespace

namespace {

// C0, DEL and C1: nothing a clerk means to store.
bool controle(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool ficaComo(char16_t c, Controles controles)
{
    switch (controles) {
    case Controles::Ficam:
        return true;
    case Controles::QuebrasFicam:
        return c == u'\n' || c == u'\r' || c == u'\t';
    case Controles::Tira:
        break;
    }
    return false;
}

} // namespace

// Builds the result one character at a time and notes its length on reaching the cursor, so
// replacements of another length keep the cursor in place: "…x" with the cursor at 1 becomes
// "...x" with the cursor at 3.
TextoAjustado AjustaAoLatin1(const QString& texto, int posicao, Controles controles)
{
    TextoAjustado r;
    r.texto.reserve(texto.size());
    r.posicao = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (i == posicao)
            r.posicao = int(r.texto.size());
        const QChar u = texto.at(i);
        if (controle(u.unicode())) {
            if (ficaComo(u.unicode(), controles))
                r.texto += u;
            continue;
        }
        // 0xA0 lies within ISO-8859-1 but is held back here so that equivalente turns it into a
        // plain space.
        if (u.unicode() <= 0xFF && u.unicode() != 0xA0) {
            r.texto += u;
            continue;
        }
        char32_t c = u.unicode();
        // A surrogate pair is judged as one character, so an emoji is refused once and not as two
        // halves. An unpaired surrogate keeps its own value and is refused too.
        const bool par = u.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
        if (par)
            c = QChar::surrogateToUcs4(u, texto.at(i + 1));
        if (const auto troca = equivalente(c))
            r.texto += *troca;
        else if (!r.recusados.contains(c))
            r.recusados << c;
        // Skips the low half already consumed; a cursor given between the halves lands after
        // whatever replaced the pair.
        if (par) {
            ++i;
            if (i == posicao)
                r.posicao = int(r.texto.size());
        }
    }
    // The loop never met the cursor: it stood at the end, or outside the text, and goes to the end
    // of the result.
    if (r.posicao < 0)
        r.posicao = int(r.texto.size());
    return r;
}

QString MaiusculasLatin1(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // The capitals of these two are U+0178 and U+039C, which the database could not keep.
        if (c == QChar(0xFF) || c == QChar(0xB5) || c.unicode() > 0xFF)
            r += c;
        else
            r += QString(c).toUpper(); // "ß" becomes "SS"
    }
    return r;
}

AvisoDeRecusa DefineAvisoDeRecusa(AvisoDeRecusa aviso)
{
    return std::exchange(avisoDeRecusa(), std::move(aviso));
}

QString TextoRecusadoNaCaixa(const QVector<char32_t>& recusados)
{
    QStringList nomes;
    for (char32_t c : recusados)
        nomes << DescreveCaractere(c);
    if (nomes.size() == 1)
        return QStringLiteral("O caractere %1 não é aceito neste campo. Tecle <ENTER>.").arg(nomes.first());
    // The list must not be empty, which AvisaRecusados checks beforehand. Three names a, b and c
    // read "a, b e c".
    const QString ultimo = nomes.takeLast();
    return QStringLiteral("Os caracteres %1 e %2 não são aceitos neste campo. Tecle <ENTER>.")
        .arg(nomes.join(QStringLiteral(", ")), ultimo);
}

void AvisaRecusados(QObject* caixa, const QVector<char32_t>& recusados)
{
    if (recusados.isEmpty() || !avisoDeRecusa())
        return;
    const QString texto = TextoRecusadoNaCaixa(recusados);
    // With the box as context, the call is dropped if the box is destroyed first. The handler is
    // tested again inside because it may have been removed in the meantime.
    QTimer::singleShot(0, caixa, [texto] {
        if (avisoDeRecusa())
            avisoDeRecusa()(texto);
    });
}

void AjustaEntrada(QObject* caixa, QString& entrada, int& posicao)
{
    TextoAjustado a = AjustaAoLatin1(entrada, posicao);
    entrada = a.texto;
    posicao = a.posicao;
    AvisaRecusados(caixa, a.recusados);
}

bool EntregaTeclaComTexto(QObject* caixa, QKeyEvent* evento, const QString& texto, const QVector<char32_t>& recusados,
                          const std::function<void(QKeyEvent*)>& entrega)
{
    if (texto == evento->text())
        return false;
    AvisaRecusados(caixa, recusados);
    // Accepting the emptied key keeps it from travelling on to the parent widget as unhandled.
    if (texto.isEmpty()) {
        evento->accept();
        return true;
    }
    QKeyEvent convertido(evento->type(), evento->key(), evento->modifiers(), evento->nativeScanCode(),
                         evento->nativeVirtualKey(), evento->nativeModifiers(), texto, evento->isAutoRepeat(),
                         evento->count());
    entrega(&convertido);
    // The caller's event takes over the outcome of the copy, since Qt decides on propagation from
    // the original.
    evento->setAccepted(convertido.isAccepted());
    return true;
}

ValidadorLatin1::ValidadorLatin1(QLineEdit* caixa) : QValidator(caixa), m_caixa(caixa), m_aceito(caixa->text())
{
    // validate is const and leaves m_aceito alone; it is this signal that records the text the box
    // ended up with.
    connect(caixa, &QLineEdit::textChanged, this, [this](const QString& t) { m_aceito = t; });
}

QValidator::State ValidadorLatin1::validate(QString& entrada, int& posicao) const
{
    // The result is Acceptable even after characters were dropped, as Invalid would make the line
    // edit undo the whole change, including the part of a paste that fits.
    if (entrada != m_aceito)
        AjustaEntrada(m_caixa, entrada, posicao);
    return Acceptable;
}

void AceitaSoLatin1(QLineEdit* caixa)
{
    if (!caixa->validator())
        caixa->setValidator(new ValidadorLatin1(caixa));
}
