#pragma once

#include <QString>
#include <QValidator>
#include <QVector>

#include <functional>

class QKeyEvent;
class QLineEdit;

// The text boxes take only what the database can keep (ISO-8859-1). As it is typed or pasted, what has a plain
// equivalent becomes it (curly apostrophes and quotes, dashes, the ellipsis, non-breaking spaces), zero-width
// characters and control characters (a NUL, an escape) are dropped, and any other character (a euro sign, an
// emoji, a letter of another alphabet) is refused in the box with a message naming it, so that a save never fails
// over it once the whole form is typed. Every box keeps this one rule: text, memo, number, code and search boxes
// and the editable lists alike.

// What becomes of control characters.
enum class Controles {
    Tira,         // a line box: every one dropped
    QuebrasFicam, // a memo: line breaks and tabs stay, the others are dropped
    Ficam         // the text of a key pressed: Enter, Tab or Backspace are the key itself, never typed text
};

struct TextoAjustado
{
    QString texto;
    int posicao = 0;             // where the cursor given stands in the adjusted text
    QVector<char32_t> recusados; // the characters dropped for having no equivalent, each once
};
TextoAjustado AjustaAoLatin1(const QString& texto, int posicao = 0, Controles controles = Controles::Tira);

// Upper case that stays within ISO-8859-1: "ÿ" and "µ", whose capitals lie outside it, stay as they are.
QString MaiusculasLatin1(const QString& texto);

// Who shows the message of a refused character (the program's message boxes); none: nothing is shown. Returns
// the previous one.
using AvisoDeRecusa = std::function<void(const QString&)>;
AvisoDeRecusa DefineAvisoDeRecusa(AvisoDeRecusa aviso);
// "O caractere "€" (U+20AC) não é aceito neste campo. Tecle <ENTER>."
QString TextoRecusadoNaCaixa(const QVector<char32_t>& recusados);
// Shows that message once the box is done taking the text: never from inside its own key or paste handling.
void AvisaRecusados(QObject* caixa, const QVector<char32_t>& recusados);

// A validator's input and cursor, adjusted in place; the characters refused are told.
void AjustaEntrada(QObject* caixa, QString& entrada, int& posicao);

// A key whose text the box takes as `texto` instead goes on to `entrega` as the same key with that text, so
// that the cursor, the selection and the undo history go as for any key; a key left with no text is taken here.
// The characters refused are told. False, and nothing done, when the key's text is `texto` already.
bool EntregaTeclaComTexto(QObject* caixa, QKeyEvent* evento, const QString& texto, const QVector<char32_t>& recusados,
                          const std::function<void(QKeyEvent*)>& entrega);

// The validator of a line edit of free text. A line edit that has a validator of its own is left alone.
class ValidadorLatin1 : public QValidator
{
    Q_OBJECT
public:
    explicit ValidadorLatin1(QLineEdit* caixa);
    State validate(QString& entrada, int& posicao) const override;

private:
    QLineEdit* m_caixa;
    QString m_aceito; // the box's text as last accepted: seen again, it is no new input
};
void AceitaSoLatin1(QLineEdit* caixa);
