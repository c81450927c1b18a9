/*
 * Translates a mask into Qt's input mask notation and keeps beside it a list of positions, each a
 * literal or a typed slot. text() and setText() walk that list to convert between what is
 * displayed and the stored form, in which a blank is a space and the literals may be left out. The
 * walk relies on entry i of the list being character i of the display, so case marks, which take
 * no place there, go into the Qt mask only. With no positions the edit behaves as a plain
 * QLineEdit.
 */
#include "platform/widgets/MaskEdit.h"

namespace {

// Characters with a meaning in a Qt mask; as literals they need a backslash.
const QString ReservadosQt = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");

// The Qt letter for a slot, or a null character when c is not one. The digits swap: 0 is the
// required digit here and 9 the optional one, the reverse of Qt.
QChar letraQt(QChar c)
{
    switch (c.unicode()) {
    case '0':
        return QLatin1Char('9');
    case '9':
        return QLatin1Char('0');
    case '#':
        return QLatin1Char('#');
    case 'L':
        return QLatin1Char('A');
    case 'l':
        return QLatin1Char('a');
    case 'A':
        return QLatin1Char('N');
    case 'a':
        return QLatin1Char('n');
    case 'C':
        return QLatin1Char('X');
    case 'c':
        return QLatin1Char('x');
    default:
        return QChar();
    }
}

// Whether Qt's mask letter takes c, so that a stored character Qt would refuse counts as a blank.
bool aceita(QChar letra, QChar c)
{
    switch (letra.unicode()) {
    case '9':
    case '0':
        return c.isDigit();
    case '#':
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'A':
    case 'a':
        return c.isLetter();
    case 'N':
    case 'n':
        return c.isLetterOrNumber();
    default:
        return !c.isSpace();
    }
}

// Splits at semicolons except escaped ones, leaving the backslash for traduz() to resolve. The
// list has at least one entry, even for an empty mask, so the first can be read unchecked.
QStringList partes(const QString& mascara)
{
    QStringList lista;
    QString atual;
    for (int i = 0; i < mascara.size(); ++i) {
        if (mascara[i] == QLatin1Char('\\') && i + 1 < mascara.size()) {
            atual += mascara.mid(i, 2);
            ++i;
        } else if (mascara[i] == QLatin1Char(';')) {
            lista << atual;
            atual.clear();
        } else {
            atual += mascara[i];
        }
    }
    lista << atual;
    return lista;
}

} // namespace

MaskEdit::Mascara MaskEdit::traduz(const QString& mascara)
{
    Mascara m;
    const QStringList campos = partes(mascara);
    if (campos.size() >= 2)
        m.salvaLiterais = campos[1] != QLatin1String("0");
    if (campos.size() >= 3 && !campos[2].isEmpty())
        m.branco = campos[2][0];

    const QString& corpo = campos[0];
    auto literal = [&m](QChar c) {
        m.posicoes.append({true, c});
        if (ReservadosQt.contains(c))
            m.qt += QLatin1Char('\\');
        m.qt += c;
    };
    for (int i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 < corpo.size())
                literal(corpo[++i]);
        } else if (c == QLatin1Char('<') && i + 1 < corpo.size() && corpo[i + 1] == QLatin1Char('>')) {
            // Qt ends case conversion with "!", which is written "<>" here.
            m.qt += QLatin1Char('!');
            ++i;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            m.qt += c;
        } else if (c == QLatin1Char('!')) {
            // Copied over, it would end case conversion in Qt, so it is dropped.
            continue;
        } else if (c == QLatin1Char('_')) {
            literal(QLatin1Char(' '));
        } else if (!letraQt(c).isNull()) {
            m.posicoes.append({false, letraQt(c)});
            m.qt += letraQt(c);
        } else {
            literal(c);
        }
    }
    // "!99/99/9999;1;_" becomes "00/00/0000;_" with ten positions, two of them literals.
    if (!m.posicoes.isEmpty())
        m.qt += QLatin1Char(';') + m.branco;
    return m;
}

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

MaskEdit::MaskEdit(const QString& mascara, QWidget* parent) : QLineEdit(parent)
{
    setMascara(mascara);
}

void MaskEdit::setMascara(const QString& mascara)
{
    m_original = mascara;
    m_mascara = traduz(mascara);
    setInputMask(m_mascara.posicoes.isEmpty() ? QString() : m_mascara.qt);
}

// QLineEdit::text() is not virtual: a call through a QLineEdit pointer gets Qt's text, not this
// stored form.
QString MaskEdit::text() const
{
    if (m_mascara.posicoes.isEmpty())
        return QLineEdit::text();
    // displayText() keeps the blanks, which QLineEdit::text() leaves out, so the indexes match the
    // positions. "12/__/____" is stored as "12/  /    " when literals are kept.
    const QString visto = displayText();
    QString gravado;
    for (int i = 0; i < m_mascara.posicoes.size(); ++i) {
        const Posicao& p = m_mascara.posicoes[i];
        if (p.literal) {
            if (m_mascara.salvaLiterais)
                gravado += p.caractere;
        } else {
            const QChar c = i < visto.size() ? visto[i] : m_mascara.branco;
            gravado += (c == m_mascara.branco) ? QChar(QLatin1Char(' ')) : c;
        }
    }
    return gravado;
}

void MaskEdit::setText(const QString& texto)
{
    if (m_mascara.posicoes.isEmpty()) {
        QLineEdit::setText(texto);
        return;
    }
    // What each position receives; a null character leaves it blank.
    QVector<QChar> valores(m_mascara.posicoes.size());
    // j moves past a literal only if the text has it there, so with literals kept "01022025" and
    // "01/02/2025" fill the same slots.
    int j = 0;
    int ultimo = -1;
    for (int i = 0; i < m_mascara.posicoes.size() && j < texto.size(); ++i) {
        const Posicao& p = m_mascara.posicoes[i];
        if (p.literal) {
            if (m_mascara.salvaLiterais && texto[j] == p.caractere)
                ++j;
            continue;
        }
        const QChar c = texto[j++];
        // A refused character still uses up its slot, so those after it keep their places.
        if (c != QLatin1Char(' ') && c != m_mascara.branco && aceita(p.caractere, c)) {
            valores[i] = c;
            ultimo = i;
        }
    }
    // A blank before a typed position would make Qt move the following characters left, so such a value is
    // put in position by position.
    QString seguido;
    // "12/  /    " stops at its last typed slot, position 1, and has no gap; "  /02/2025" has two
    // blanks before its last one.
    bool lacuna = false;
    for (int i = 0; i <= ultimo; ++i) {
        const Posicao& p = m_mascara.posicoes[i];
        if (p.literal)
            seguido += p.caractere;
        else if (!valores[i].isNull())
            seguido += valores[i];
        else
            lacuna = true;
    }
    if (!lacuna) {
        QLineEdit::setText(seguido);
    } else {
        QLineEdit::setText(QString());
        for (int i = 0; i <= ultimo; ++i) {
            if (m_mascara.posicoes[i].literal || valores[i].isNull())
                continue;
            setCursorPosition(i);
            insert(QString(valores[i]));
        }
        // insert() marks the edit as modified, unlike setText(); clearing the flag makes both
        // paths end alike.
        setModified(false);
    }
    setCursorPosition(0);
}

bool MaskEdit::vazio() const
{
    if (m_mascara.posicoes.isEmpty())
        return QLineEdit::text().isEmpty();
    // Literals do not count: a date mask showing only its slashes and blanks is empty.
    const QString visto = displayText();
    for (int i = 0; i < m_mascara.posicoes.size() && i < visto.size(); ++i)
        if (!m_mascara.posicoes[i].literal && visto[i] != m_mascara.branco)
            return false;
    return true;
}
