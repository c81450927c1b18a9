#pragma once

#include <QLineEdit>
#include <QVector>

// A masked edit that keeps what the user sees: text() is the stored form, with the mask's punctuation and a
// blank for every position not typed, e.g. "(11)3333-    " or, untouched, "   .   .   -  ".
//
// Masks are written in the notation the windows were designed with, not in Qt's (whose letters differ):
//   0 digit, required        9 digit, optional        # digit or sign, optional
//   L letter, required       l letter, optional       A / a letter or digit, required / optional
//   C / c any character, required / optional
//   > upper case from here   < lower case from here   <> neither
//   \ the next character is a literal    _ a literal blank    ! accepted and ignored (it only moved blanks)
//   : and / the time and date separators (":" and "/" here); any other character is a literal.
// After the mask, ";1" keeps the literals in the stored text (the default) and ";0" leaves them out; a third
// part gives the character shown for a blank (default "_"). The stored text always holds a plain blank there.
// So "999\.999\.999\-99;1; " and "999.999.999-99" are the same CPF mask: "\" changes nothing before a
// character that is a literal anyway.
class MaskEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)
public:
    struct Posicao
    {
        bool literal = false;
        QChar caractere; // the literal itself, or Qt's mask letter for a position the user types
    };
    struct Mascara
    {
        QString qt; // for QLineEdit::setInputMask
        QVector<Posicao> posicoes;
        bool salvaLiterais = true;
        QChar branco = QLatin1Char('_');
    };
    static Mascara traduz(const QString& mascara);

    explicit MaskEdit(QWidget* parent = nullptr);
    explicit MaskEdit(const QString& mascara, QWidget* parent = nullptr);

    void setMascara(const QString& mascara);
    QString mascara() const { return m_original; }

    // The stored form (see above). Without a mask, the plain text.
    QString text() const;
    // Shows a stored value: position by position, a blank standing for a position not typed; a literal
    // missing from the value (a CEP kept as "30110000") is supplied rather than taking a digit's place.
    void setText(const QString& texto);

    // True when no position has been typed.
    bool vazio() const;

private:
    QString m_original;
    Mascara m_mascara;
};
