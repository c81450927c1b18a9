/*
 * Writes dates, times, money and numbers as Brazilian text and reads such text back. A number to
 * be shown first becomes a Decimal, its digits held as text, so that rounding and grouping work on
 * characters. FormataMoeda dresses those digits itself; the pattern functions go through formata,
 * which splits the pattern, picks a section by the value's sign, has leSecao parse it and
 * aplicaSecao print it. Typed numbers take another path: NumeroEmFormatoC checks the text and
 * rewrites it in C notation, which LeNumero converts to a double.
 */
#include "platform/Formatos.h"

#include "platform/Relogio.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// A number as its decimal digits, so that rounding for display happens on what the user sees.
struct Decimal
{
    // May be set on a zero, as "-0.00" gives, so the sign is read together with eZero.
    bool negativo = false;
    std::string inteiros; // no leading zeros; empty for zero
    std::string decimais;
};

// Expects an optional "-", digits and an optional "." with decimals, and checks none of this.
// "-007.50" gives negativo, inteiros "7" and decimais "50".
Decimal deTexto(const std::string& c)
{
    Decimal d;
    std::size_t i = 0;
    if (i < c.size() && c[i] == '-') {
        d.negativo = true;
        ++i;
    }
    std::size_t ponto = c.find('.', i);
    d.inteiros = c.substr(i, ponto == std::string::npos ? std::string::npos : ponto - i);
    if (ponto != std::string::npos)
        d.decimais = c.substr(ponto + 1);
    d.inteiros.erase(0, std::min(d.inteiros.find_first_not_of('0'), d.inteiros.size()));
    return d;
}

Decimal deCurrency(Currency v)
{
    return deTexto(v.toString().toStdString());
}

Decimal deDouble(double v)
{
    char buf[400];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // So 1.005 arrives as "1.005" and rounds to 1.01, although the binary value lies slightly
    // below the tie.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return r.ec == std::errc() ? deTexto(std::string(buf, r.ptr)) : Decimal();
}

bool eZero(const Decimal& d)
{
    // inteiros is searched for zeros too, because aplicaSecao pads it with them before asking.
    return d.inteiros.find_first_not_of('0') == std::string::npos &&
           d.decimais.find_first_not_of('0') == std::string::npos;
}

// Cuts to casas decimals, a tie (or more) going away from zero.
void arredondaLonge(Decimal& d, int casas)
{
    if (int(d.decimais.size()) <= casas) {
        d.decimais.append(casas - d.decimais.size(), '0');
        return;
    }
    // The first digit cut off decides alone; the digits after it cannot change which side of the
    // tie the value is on.
    const bool sobe = d.decimais[casas] >= '5';
    d.decimais.resize(casas);
    if (!sobe)
        return;
    // The carry runs over both parts as one string. For 0.995 at two decimals, "" and "99" join as
    // "99", turn into "00" and gain a "1" in front; "100" is then split into "1" and "00".
    std::string digitos = d.inteiros + d.decimais;
    int k = int(digitos.size()) - 1;
    while (k >= 0 && digitos[k] == '9')
        digitos[k--] = '0';
    if (k >= 0)
        ++digitos[k];
    else
        digitos.insert(digitos.begin(), '1');
    d.inteiros = digitos.substr(0, digitos.size() - casas);
    d.decimais = digitos.substr(digitos.size() - casas);
}

QString agrupaMilhar(const std::string& inteiros)
{
    QString s;
    const int n = int(inteiros.size());
    for (int k = 0; k < n; ++k) {
        // A dot goes in wherever a multiple of three digits remains: in "1234567" before k = 1
        // (six left) and k = 4 (three left), giving "1.234.567".
        if (k > 0 && (n - k) % 3 == 0)
            s += QLatin1Char('.');
        s += QLatin1Char(inteiros[k]);
    }
    return s;
}

struct Secao
{
    QString prefixo, sufixo;
    // Digit counts taken from the placeholders: "#,0.0#" gives minInteiros 1, minDecimais 1 and
    // maxDecimais 2.
    int minInteiros = 0;
    int minDecimais = 0;
    int maxDecimais = 0;
    bool milhar = false;
    bool temDigitos = false;
};

Secao leSecao(const QString& s)
{
    Secao sec;
    bool depoisPonto = false;
    QString literais; // literals since the last digit placeholder
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text is literal even where it contains placeholder characters. A quote that
            // is never closed runs to the end of the section.
            int fim = s.indexOf(c, i + 1);
            if (fim < 0)
                fim = s.size();
            literais += s.mid(i + 1, fim - i - 1);
            i = fim;
            continue;
        }
        const bool marcador =
            c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
        if (!marcador) {
            literais += c;
            continue;
        }
        if (!sec.temDigitos)
            sec.prefixo = literais;
        sec.temDigitos = true;
        // Each placeholder empties the literals, so what is left at the end is the text after the
        // last one, the suffix.
        literais.clear();
        if (c == QLatin1Char('.')) {
            depoisPonto = true;
        } else if (c == QLatin1Char(',')) {
            if (!depoisPonto)
                sec.milhar = true;
        } else if (depoisPonto) {
            // A '0' makes the decimals before it compulsory as well: ".#0" ends with both minimum
            // and maximum at 2.
            ++sec.maxDecimais;
            if (c == QLatin1Char('0'))
                sec.minDecimais = sec.maxDecimais;
        } else if (c == QLatin1Char('0')) {
            ++sec.minInteiros;
        }
    }
    if (sec.temDigitos)
        sec.sufixo = literais;
    else
        sec.prefixo = literais;
    return sec;
}

// Splits at semicolons outside quotes. The quotes stay in the parts, for leSecao to interpret, and
// there is at least one part even for an empty pattern, which formata relies on for partes[0].
QStringList secoes(const QString& formato)
{
    QStringList partes;
    QString atual;
    QChar aspas;
    for (QChar c : formato) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(';')) {
            partes << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    partes << atual;
    return partes;
}

QString aplicaSecao(Decimal d, const Secao& sec, bool poeSinal)
{
    if (!sec.temDigitos)
        return sec.prefixo;
    arredondaLonge(d, sec.maxDecimais);
    // Optional decimals go only while they are trailing zeros: under "0.0#", 1.50 prints as "1,5"
    // and 1.00 as "1,0".
    while (int(d.decimais.size()) > sec.minDecimais && d.decimais.back() == '0')
        d.decimais.pop_back();
    d.inteiros.erase(0, std::min(d.inteiros.find_first_not_of('0'), d.inteiros.size()));
    if (int(d.inteiros.size()) < sec.minInteiros)
        d.inteiros.insert(0, sec.minInteiros - d.inteiros.size(), '0');
    // Grouping comes after the zero padding, so padded zeros are grouped like other digits.
    QString numero = sec.milhar ? agrupaMilhar(d.inteiros) : QString::fromStdString(d.inteiros);
    if (!d.decimais.empty())
        numero += QLatin1Char(',') + QString::fromStdString(d.decimais);
    // Tested after rounding, so that -0.004 under "0.00" prints "0,00" and not "-0,00".
    const bool sinal = poeSinal && d.negativo && !eZero(d);
    return (sinal ? QStringLiteral("-") : QString()) + sec.prefixo + numero + sec.sufixo;
}

// Chooses the section by the value before rounding. An empty second or third section falls back to
// the first, where a negative value gets its minus sign from aplicaSecao.
QString formata(Decimal d, const QString& formato)
{
    const QStringList partes = secoes(formato);
    if (partes.size() >= 3 && eZero(d) && !partes[2].isEmpty())
        return aplicaSecao(d, leSecao(partes[2]), false);
    if (partes.size() >= 2 && d.negativo && !eZero(d) && !partes[1].isEmpty()) {
        d.negativo = false;
        return aplicaSecao(d, leSecao(partes[1]), false);
    }
    return aplicaSecao(d, leSecao(partes[0]), true);
}

// Accepts ASCII digits only, and is true for empty text, so callers that need a digit test for
// emptiness themselves.
bool soDigitos(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567" as thousands: a first group of one to three digits, then groups of exactly three.
bool gruposDeMilhar(const QStringList& grupos)
{
    if (grupos.size() < 2 || grupos[0].isEmpty() || grupos[0].size() > 3)
        return false;
    for (int k = 0; k < grupos.size(); ++k)
        if (!soDigitos(grupos[k]) || (k > 0 && grupos[k].size() != 3))
            return false;
    return true;
}

int anoComJanela(int doisDigitos, int anoCorrente)
{
    // The hundred years that begin 50 years before the current one.
    const int limite = anoCorrente - 50;
    // With anoCorrente 2026 limite is 1976 and the century 1900: 80 gives 1980 and stays, 30 gives
    // 1930, which is below the limit and becomes 2030.
    int ano = limite / 100 * 100 + doisDigitos;
    if (ano < limite)
        ano += 100;
    return ano;
}

} // namespace

void AplicaFormatosRegionais()
{
    // Affects QLocale objects constructed without arguments from now on; existing ones keep their
    // locale.
    QLocale::setDefault(LocaleRegional());
}

QLocale LocaleRegional()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString FormataData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate LeData(const QString& texto, int anoCorrente)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3)
        return QDate();
    const QString dia = partes[0].trimmed(), mes = partes[1].trimmed(), ano = partes[2].trimmed();
    const bool formaCerta = !dia.isEmpty() && dia.size() <= 2 && !mes.isEmpty() && mes.size() <= 2 &&
                            (ano.size() == 2 || ano.size() == 4) && soDigitos(dia) && soDigitos(mes) && soDigitos(ano);
    if (!formaCerta)
        return QDate();
    int a = ano.toInt();
    // Hoje() follows a clock pinned with FixaRelogio, and the two-digit window moves with it.
    if (ano.size() == 2)
        a = anoComJanela(a, anoCorrente > 0 ? anoCorrente : Hoje().year());
    return QDate(a, mes.toInt(), dia.toInt()); // QDate is invalid for 31/02 and the like
}

bool DataEmBranco(const QString& texto)
{
    QString resto = texto;
    // Underscores count as blanks too, so "__/__/____" is reduced to "//".
    resto.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return resto.isEmpty() || resto == QLatin1String("//");
}

QString FormataHora(const QTime& hora)
{
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm")) : QString();
}

QTime LeHora(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch())
        return QTime();
    // Without seconds the third capture is empty and toInt gives 0. The pattern lets "25:00"
    // through; QTime's own range check then makes it invalid.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString FormataMoeda(Currency valor)
{
    Decimal d = deCurrency(valor);
    arredondaLonge(d, 2);
    // Asked after rounding, so -0.004 is shown as plain "R$0,00", without parentheses.
    const bool negativo = d.negativo && !eZero(d);
    const QString numero = agrupaMilhar(d.inteiros.empty() ? std::string("0") : d.inteiros) + QLatin1Char(',') +
                           QString::fromStdString(d.decimais);
    return negativo ? QStringLiteral("(R$ %1)").arg(numero) : QStringLiteral("R$") + numero;
}

QString FormataNumero(Currency valor, const QString& formato)
{
    return formata(deCurrency(valor), formato);
}

QString FormataNumero(double valor, const QString& formato)
{
    // Infinity and NaN have no digits; to_chars would write them as words, which deTexto would
    // take for a number.
    if (!std::isfinite(valor))
        return QString();
    return formata(deDouble(valor), formato);
}

QString FormataValor(const QVariant& valor, const QString& formato)
{
    return valor.isNull() ? QString() : FormataNumero(valor.toDouble(), formato);
}

std::optional<QString> NumeroEmFormatoC(const QString& texto)
{
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negativo = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        // Parentheses already mean negative, so a second sign inside them, as in "(-5)", is
        // refused.
        if (negativo)
            return std::nullopt;
        negativo = t[0] == QLatin1Char('-');
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    // Something was typed but only a sign, "R$" or parentheses were in it: that is no number,
    // whereas blank text is zero.
    if (t.isEmpty())
        return texto.trimmed().isEmpty() ? std::optional<QString>(QStringLiteral("0")) : std::nullopt;

    QString inteiros, decimais;
    const QStringList porVirgula = t.split(QLatin1Char(','));
    if (porVirgula.size() > 2)
        return std::nullopt;
    // With a comma present, dots can only be thousands. In "1,234.5" the decimals become "234.5"
    // and fail the digit test below.
    if (porVirgula.size() == 2) {
        decimais = porVirgula[1];
        const QStringList grupos = porVirgula[0].split(QLatin1Char('.'));
        if (grupos.size() > 1 && !gruposDeMilhar(grupos))
            return std::nullopt;
        inteiros = grupos.join(QString());
    } else {
        const QStringList grupos = t.split(QLatin1Char('.'));
        if (grupos.size() == 1) {
            inteiros = t;
        } else if (gruposDeMilhar(grupos)) {
            // Must be tried before the decimal reading, since "12.500" also has exactly two
            // groups.
            inteiros = grupos.join(QString());
        } else if (grupos.size() == 2) {
            inteiros = grupos[0];
            decimais = grupos[1];
        } else {
            return std::nullopt;
        }
    }
    // One side may be missing: ",5" becomes "0.5" and "5," becomes "5", but a lone comma or dot is
    // refused.
    if (!soDigitos(inteiros) || !soDigitos(decimais) || (inteiros.isEmpty() && decimais.isEmpty()))
        return std::nullopt;
    QString c = (negativo ? QStringLiteral("-") : QString()) + (inteiros.isEmpty() ? QStringLiteral("0") : inteiros);
    if (!decimais.isEmpty())
        c += QLatin1Char('.') + decimais;
    return c;
}

double LeNumero(const QString& texto, bool* ok)
{
    const auto c = NumeroEmFormatoC(texto);
    if (ok)
        *ok = c.has_value();
    return c ? c->toDouble() : 0.0;
}
