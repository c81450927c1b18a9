#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>
#include <type_traits>

class QWidget;

// Free routines that the windows of every module share. None keeps state between calls.

// The second argument when the condition holds, else the third.
QVariant Iif(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

template <typename T, typename = std::enable_if_t<!std::is_array_v<T>>>
T Iif(bool condicao, const T& seVerdadeiro, const T& seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}

// The text without blanks of any kind (non-breaking ones included) and control characters at both ends, taking
// at most 255 characters from the first one kept. Accented letters are text, not padding: "JOSÉ " stays "JOSÉ".
QString AllTrim(const QString& texto);

// A code as typed (a customer's, a supplier's, an employee's, a bank account's, an order's): nothing unless the
// text is a whole number (codes are integers, so a text that is none names nobody).
std::optional<int> CodigoInteiro(const QString& texto);

// Check digits of a CPF (11 digits) and a CNPJ (14 digits), mask already removed.
// Short texts or a non-digit among the digits checked give false, never an error.
bool ValidaCPF(const QString& cpf);
bool ValidaCNPJ(const QString& cnpj);

// The text without ".", "/", ",", "-", "(", ")" and "\"; blanks stay.
QString RetiraMascara(const QString& texto);

// True for a date in dd/mm/yyyy (or dd/mm/yy, 50-year window) and for the empty date mask "  /  /    ";
// otherwise shows "Data Inválida" and gives false.
bool ValidaData(const QString& texto);
// The same check without the message, for a caller that reports it in its own way.
bool DataValida(const QString& texto);

// Rounds to n decimals deciding on the (n+1)-th decimal alone (later ones are dropped first), a tie going to
// the even neighbour. Worked on the shortest decimal text of the value, so 1.15 is 1.15 and not 1.1499…
double Arredonda(double valor, int decimais);

// The one-line prompt whose field is an editable list of the lines of caminho.txt (current directory).
// valor is emptied first and receives the field's text only when the dialog closes with "OK".
// Throws std::runtime_error when caminho.txt exists but cannot be read.
void InputCombo(const QString& titulo, const QString& prompt, QString& valor);

// The generator's current value (it is not advanced). The name must be a plain identifier, since it is part of
// the statement: anything else throws std::invalid_argument. A database error throws ErroBanco.
int UltimoCodigo(const QString& gerador, QSqlDatabase db);

// One value of an INI file; section and key are found without regard to case, and every other line of the file
// is kept as it was. LerIni gives the empty text when the file, section or key is missing. GravarIni throws
// std::runtime_error naming the file when it cannot be written. A line break inside the value is written as a
// blank, so the value stays on its own line.
void GravarIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);
QString LerIni(const QString& arquivo, const QString& secao, const QString& chave);

// Replaces each occurrence of c1..c4 (one character each; an empty one never matches) by substituto. The scan
// runs over the positions of the original length: with an empty substituto, of two adjacent matches only the
// first goes.
void SubstituiCaracteres(const QString& texto, const QString& c1, const QString& c2, const QString& c3,
                         const QString& c4, const QString& substituto, QString& resultado);

// Moves a top-level window to the centre of the primary screen's available area.
void CentraNaTela(QWidget& janela);

// Takes the close button off the top-level window with exactly this title; nothing when there is none.
void RemoveBotaoFechar(const QString& titulo);
