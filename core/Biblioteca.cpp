/*
 * General helpers that keep no state between calls: document check digits, trimming, decimal
 * rounding, a one-line prompt, a generator's value and INI files. LerIni and GravarIni share one
 * path: leLinhas splits the file, achaSecao finds the section's range and achaChave the line
 * inside it. GravarIni then changes that list and gravaLinhas rewrites the whole file, so comments
 * and unrelated keys survive. File and database failures that are reported leave as exceptions,
 * not as message boxes.
 */
#include "core/Biblioteca.h"

#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/Formatos.h"
#include "platform/data/Conexao.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <stdexcept>

namespace {

// Plain 0 to 9 only; QChar::isDigit would also let digits of other scripts through.
bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The padding AllTrim removes: blanks of any kind (the non-breaking space that a pasted text brings among
// them), control characters and DEL.
bool ehMargem(QChar c)
{
    const char16_t u = c.unicode();
    return u < 33 || (u >= 127 && u <= 160) || c.isSpace();
}

// 11 - (sum mod 11), 0 when that gives 10 or 11.
int digitoVerificador(int soma)
{
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

bool primeirosSaoDigitos(const QString& texto, int quantos)
{
    // The length test comes first, so at(i) stays inside the text; a short text is simply refused.
    if (texto.size() < quantos)
        return false;
    for (int i = 0; i < quantos; ++i)
        if (!ehDigito(texto.at(i)))
            return false;
    return true;
}

// ---- rounding

// Adds one to a string of decimal digits.
void incrementa(QString& digitos)
{
    // Carries from the right: "199" becomes "200". When all digits are 9 the loop ends with zeros
    // only and a 1 goes in front, "999" to "1000".
    for (int i = int(digitos.size()) - 1; i >= 0; --i) {
        if (digitos[i] != QLatin1Char('9')) {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return;
        }
        digitos[i] = QLatin1Char('0');
    }
    digitos.prepend(QLatin1Char('1'));
}

// ---- INI files

struct LinhasIni
{
    // The lines are held without their terminators; gravaLinhas puts fimDeLinha after each one.
    // The default serves a file that does not exist yet.
    QList<QByteArray> linhas;
    QByteArray fimDeLinha = "\n";
};

LinhasIni leLinhas(const QString& arquivo)
{
    LinhasIni ini;
    QFile f(arquivo);
    // A missing file gives no lines: LerIni then returns an empty text and GravarIni creates the
    // file.
    if (!f.open(QIODevice::ReadOnly))
        return ini;
    const QByteArray conteudo = f.readAll();
    // One CR LF pair anywhere makes the whole file be written back with CR LF.
    if (conteudo.contains("\r\n"))
        ini.fimDeLinha = "\r\n";
    ini.linhas = conteudo.split('\n');
    if (!ini.linhas.isEmpty() && ini.linhas.last().isEmpty())
        ini.linhas.removeLast(); // the final line break, not an empty line
    // A carriage return left here would be doubled when the line is written with CR LF.
    for (QByteArray& l : ini.linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return ini;
}

// The section's name when the line is a section header, else a null text.
QString secaoDaLinha(const QByteArray& linha)
{
    const QByteArray t = linha.trimmed();
    if (!t.startsWith('['))
        return {};
    // Text after the closing bracket is ignored, so a header may carry a trailing remark.
    const int fecha = int(t.indexOf(']'));
    if (fecha < 0)
        return {};
    return QString::fromUtf8(t.mid(1, fecha - 1)).trimmed();
}

bool mesmoNome(const QString& a, const QString& b)
{
    // Only the second name is trimmed; callers pass the first one, read from the file, already
    // trimmed.
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A value is one line of the file: a line break inside it would start new keys and sections.
QByteArray valorEmUmaLinha(const QString& valor)
{
    QString uma = valor;
    // The pair goes first, so that a CR LF becomes one space and not two.
    uma.replace(QLatin1String("\r\n"), QLatin1String(" "));
    uma.replace(QLatin1Char('\r'), QLatin1Char(' '));
    uma.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return uma.toUtf8();
}

bool ehDaChave(const QByteArray& linha, const QString& chave)
{
    const QByteArray t = linha.trimmed();
    if (t.startsWith(';') || t.startsWith('#'))
        return false;
    // The first equals sign ends the name, so a value may contain others. A line that begins with
    // it has no name and matches no key.
    const int igual = int(t.indexOf('='));
    return igual > 0 && mesmoNome(QString::fromUtf8(t.left(igual)).trimmed(), chave);
}

// Where the section's lines are: the header's index and one past its last line (-1 when absent).
struct FaixaSecao
{
    int cabecalho = -1;
    int fim = -1;
};

FaixaSecao achaSecao(const QList<QByteArray>& linhas, const QString& secao)
{
    FaixaSecao f;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString nome = secaoDaLinha(linhas[i]);
        if (nome.isNull())
            continue;
        // Once the section is found, the next header of any name closes it, so of two sections
        // with the same name only the first is used.
        if (f.cabecalho >= 0) {
            f.fim = i;
            return f;
        }
        if (mesmoNome(nome, secao))
            f.cabecalho = i;
    }
    if (f.cabecalho >= 0)
        f.fim = int(linhas.size());
    return f;
}

int achaChave(const QList<QByteArray>& linhas, const FaixaSecao& f, const QString& chave)
{
    // The first of repeated keys wins. For an absent section both bounds are -1 and the loop does
    // not run.
    for (int i = f.cabecalho + 1; i < f.fim; ++i)
        if (ehDaChave(linhas[i], chave))
            return i;
    return -1;
}

void gravaLinhas(const QString& arquivo, const LinhasIni& ini)
{
    QByteArray conteudo;
    for (const QByteArray& l : ini.linhas)
        conteudo += l + ini.fimDeLinha;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // partial write leaves the previous file intact.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()).toStdString());
}

// ---- path prompt

// The lines of caminho.txt; an empty file still gives one empty line.
QStringList linhasDoCaminho()
{
    // The name is relative, so the file is looked for in the process's current directory. Its
    // absence is normal and gives an empty list; a file that exists but cannot be read throws.
    QFile f(QStringLiteral("caminho.txt"));
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo caminho.txt: %1").arg(f.errorString()).toStdString());
    QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Sizes of the standard one-line input dialog are in dialog units of its font.
struct UnidadesDialogo
{
    double x;
    double y;
    QRect ret(int l, int t, int w, int h) const
    {
        return QRect(qRound(l * x), qRound(t * y), qRound(w * x), qRound(h * y));
    }
};

UnidadesDialogo unidadesDe(const QWidget& w)
{
    const QFontMetrics fm(w.font());
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The horizontal unit is a quarter of the mean letter width, the vertical one an eighth of the
    // font height. If the 52 letters measure 364 pixels and the height is 16, the units are 1.75
    // and 2, and a 180 by 63 dialog becomes 315 by 126 pixels.
    return {fm.horizontalAdvance(letras) / 52.0 / 4.0, fm.height() / 8.0};
}

QPushButton* botaoDoDialogo(QDialog& dlg, const QString& texto, const QRect& ret)
{
    // The dialog is the button's parent and deletes it.
    auto* b = new QPushButton(texto, &dlg);
    b->setGeometry(ret);
    return b;
}

void centraNaTela(QWidget& w)
{
    // Uses the widget's current size, so the size must be settled before the call. Without a
    // screen the widget stays where it is.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        w.move(tela->availableGeometry().center() - w.rect().center());
}

} // namespace

void CentraNaTela(QWidget& janela)
{
    centraNaTela(janela);
}

// Both values are evaluated before the call, unlike with the ?: operator, so neither argument may
// depend on the condition being true.
QVariant Iif(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}

QString AllTrim(const QString& texto)
{
    int inicio = 0;
    while (inicio < texto.size() && ehMargem(texto.at(inicio)))
        ++inicio;
    // The 255 characters are counted from the first one that is not padding. The end is trimmed
    // after the cut, because the cut itself may leave a blank last.
    const QString pedaco = texto.mid(inicio, 255);
    int fim = int(pedaco.size());
    while (fim > 0 && ehMargem(pedaco.at(fim - 1)))
        --fim;
    return pedaco.left(fim);
}

// Empty text, anything that is not a whole number and a number beyond the range of int give no
// value, which keeps them apart from a typed 0.
std::optional<int> CodigoInteiro(const QString& texto)
{
    bool numero = false;
    const int codigo = texto.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    return codigo;
}

bool ValidaCPF(const QString& cpf)
{
    // The mask must be gone before this call: in "111.444" the dot is already refused.
    if (!primeirosSaoDigitos(cpf, 9) || cpf.size() < 11)
        return false;
    int s1 = 0;
    int s2 = 0;
    for (int i = 0; i < 9; ++i) {
        const int d = cpf.at(i).digitValue();
        s1 += (10 - i) * d;
        s2 += (11 - i) * d;
    }
    // For 11144477735 the first sum is 162, remainder 8, digit 3. The second sum is 198 plus 2 *
    // 3, that is 204, remainder 6, digit 5, which matches the final "35".
    const int dv1 = digitoVerificador(s1);
    const int dv2 = digitoVerificador(s2 + 2 * dv1);
    return QString::number(dv1) + QString::number(dv2) == cpf.mid(9, 2);
}

bool ValidaCNPJ(const QString& cnpj)
{
    if (!primeirosSaoDigitos(cnpj, 12) || cnpj.size() < 14)
        return false;
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    int s1 = 0;
    int s2 = 0;
    for (int i = 0; i < 12; ++i) {
        const int d = cnpj.at(i).digitValue();
        s1 += pesos1[i] * d;
        s2 += pesos2[i] * d;
    }
    // For 11222333000181 the first sum is 102, remainder 3, digit 8; the second is 104 + 16 = 120,
    // remainder 10, digit 1, which matches "81".
    const int dv1 = digitoVerificador(s1);
    const int dv2 = digitoVerificador(s2 + 2 * dv1);
    return QString::number(dv1) + QString::number(dv2) == cnpj.mid(12, 2);
}

QString RetiraMascara(const QString& texto)
{
    // Spaces are not in the set and stay: "(11) 2345-6789" becomes "11 23456789".
    static const QString mascara = QStringLiteral("./,-()\\");
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!mascara.contains(c))
            r += c;
    return r;
}

bool DataValida(const QString& texto)
{
    // The second test accepts a date mask left blank, whose separators are all that remains after
    // trimming; an empty date therefore passes.
    return LeData(texto).isValid() || texto.trimmed() == QLatin1String("/  /");
}

bool ValidaData(const QString& texto)
{
    if (DataValida(texto))
        return true;
    MensagemCorvane(QStringLiteral("Data Inválida"), TipoMensagem::Erro);
    return false;
}

// Rounds on decimal text because binary fractions drift: 2.675 is stored slightly below that
// value, yet here it gives 2.68. A dropped 5 rounds up only when the last kept digit is odd, so
// 2.345 gives 2.34 and 2.355 gives 2.36. Infinities and NaN come back unchanged.
double Arredonda(double valor, int decimais)
{
    if (!std::isfinite(valor))
        return valor;
    decimais = qMax(decimais, 0);
    // The shortest text that reads back as the value: the decimal digits the user or the sum meant.
    const QString texto = QString::number(std::fabs(valor), 'f', QLocale::FloatingPointShortest);
    const int ponto = int(texto.indexOf(QLatin1Char('.')));
    const QString inteira = ponto < 0 ? texto : texto.left(ponto);
    // Padded or cut to exactly one digit more than is kept, so the deciding digit below exists
    // even for a whole number.
    const QString fracao = (ponto < 0 ? QString() : texto.mid(ponto + 1)).leftJustified(decimais + 1, '0', true);

    QString digitos = inteira + fracao.left(decimais);
    const QChar decide = fracao.at(decimais);
    const bool impar = digitos.back().digitValue() % 2 == 1;
    if (decide > QLatin1Char('5') || (decide == QLatin1Char('5') && impar))
        incrementa(digitos);
    // The position is counted from the right, so it holds when the carry adds a digit: 9.995 to
    // two places gives "999", then "1000", then "10.00".
    if (decimais > 0)
        digitos.insert(digitos.size() - decimais, QLatin1Char('.'));
    const double r = digitos.toDouble();
    // The test on r avoids a negative zero: -0.001 to two places returns 0.
    return (valor < 0 && r != 0.0) ? -r : r;
}

void InputCombo(const QString& titulo, const QString& prompt, QString& valor)
{
    // Cleared first, so a cancelled dialog leaves the value empty; the caller cannot tell that
    // from an empty text confirmed with OK.
    valor.clear();
    const QStringList linhas = linhasDoCaminho();

    QDialog dlg(QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("InputCombo"));
    dlg.setWindowTitle(titulo);
    const UnidadesDialogo u = unidadesDe(dlg);
    dlg.setFixedSize(u.ret(0, 0, 180, 63).size());

    auto* rotulo = new QLabel(prompt, &dlg);
    rotulo->move(u.ret(8, 8, 0, 0).topLeft());
    rotulo->adjustSize();

    auto* campo = CriaLista(&dlg, QStringLiteral("cbValor"));
    // Needs CriaLista to return an editable combo box, since lineEdit() is null for any other.
    campo->lineEdit()->setMaxLength(255);
    campo->addItems(linhas);
    // Adding items to an empty combo box selects the first one; this undoes it so the field opens
    // with no choice made.
    campo->setCurrentIndex(-1);
    const QRect retCampo = u.ret(8, 19, 164, 0);
    campo->setGeometry(retCampo.x(), retCampo.y(), retCampo.width(), campo->sizeHint().height());

    QPushButton* ok = botaoDoDialogo(dlg, QStringLiteral("OK"), u.ret(38, 41, 50, 14));
    QPushButton* cancela = botaoDoDialogo(dlg, QStringLiteral("Cancel"), u.ret(92, 41, 50, 14));
    ok->setObjectName(QStringLiteral("btnOK"));
    cancela->setObjectName(QStringLiteral("btnCancel"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancela, &QPushButton::clicked, &dlg, &QDialog::reject);

    centraNaTela(dlg);
    campo->setFocus();
    if (dlg.exec() == QDialog::Accepted)
        valor = campo->currentText();
}

int UltimoCodigo(const QString& gerador, QSqlDatabase db)
{
    // An identifier cannot be bound as a parameter, so the name is placed in the statement's text;
    // this pattern limits it to a plain identifier.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identificador.match(gerador).hasMatch())
        throw std::invalid_argument(QStringLiteral("Nome de gerador inválido: %1").arg(gerador).toStdString());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A step of 0 reads the generator without advancing it. Generators live outside transactions,
    // so another connection may move it right after this read.
    const QString sql = QStringLiteral("Select Cast(Gen_Id(%1,0) as Integer) as Codigo From Rdb$Database").arg(gerador);
    if (!q.exec(sql) || !q.next())
        throw ErroBanco(q.lastError().text(), q.lastError().nativeErrorCode().toInt());
    return q.value(0).toInt();
}

void GravarIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
{
    LinhasIni ini = leLinhas(arquivo);
    const QByteArray umaLinha = valorEmUmaLinha(valor);
    const QByteArray novaLinha = chave.toUtf8() + '=' + umaLinha;
    const FaixaSecao f = achaSecao(ini.linhas, secao);
    // A new section goes at the end of the file, its header followed directly by the key.
    if (f.cabecalho < 0) {
        ini.linhas.append('[' + secao.toUtf8() + ']');
        ini.linhas.append(novaLinha);
    } else if (const int i = achaChave(ini.linhas, f, chave); i >= 0) {
        // The key keeps the spelling the file already has.
        const QByteArray& antiga = ini.linhas[i];
        ini.linhas[i] = antiga.left(antiga.indexOf('=')).trimmed() + '=' + umaLinha;
    } else {
        // After the section's last line that is not blank, so a blank line between sections stays there.
        int fim = f.fim;
        // The bound keeps the new key below the header even when the section holds only blanks.
        // With a header at 0, a key at 1, a blank at 2 and the next header at 3, the insertion
        // point moves from 3 to 2.
        while (fim > f.cabecalho + 1 && ini.linhas[fim - 1].trimmed().isEmpty())
            --fim;
        ini.linhas.insert(fim, novaLinha);
    }
    gravaLinhas(arquivo, ini);
}

QString LerIni(const QString& arquivo, const QString& secao, const QString& chave)
{
    const LinhasIni ini = leLinhas(arquivo);
    const FaixaSecao f = achaSecao(ini.linhas, secao);
    const int i = f.cabecalho < 0 ? -1 : achaChave(ini.linhas, f, chave);
    // A missing file, section or key all end here with the same empty result, and a key with
    // nothing after its equals sign also reads as empty.
    if (i < 0)
        return {};
    const QByteArray& linha = ini.linhas[i];
    return QString::fromUtf8(linha.mid(linha.indexOf('=') + 1)).trimmed();
}

void SubstituiCaracteres(const QString& texto, const QString& c1, const QString& c2, const QString& c3,
                         const QString& c4, const QString& substituto, QString& resultado)
{
    const QString procurados[4] = {c1, c2, c3, c4};
    auto procurado = [&](QChar c) {
        for (const QString& p : procurados)
            if (p.size() == 1 && p.at(0) == c)
                return true;
        return false;
    };
    resultado = texto;
    const int n = int(texto.size());
    for (int i = 0; i < n; ++i) {
        // The size test keeps at(i) in range when an empty substitute has made the result shorter
        // than the original text.
        if (i < resultado.size() && procurado(resultado.at(i)))
            resultado.replace(i, 1, substituto);
    }
}

void RemoveBotaoFechar(const QString& titulo)
{
    // Windows are matched by exact title, so each top-level window bearing it is changed, visible
    // or not.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != titulo)
            continue;
        Qt::WindowFlags flags = w->windowFlags();
        // Taking one button off means spelling out the ones that stay.
        if (!(flags & Qt::CustomizeWindowHint)) {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
            // Only plain windows get the minimize and maximize buttons back; a dialog is left
            // without them.
            if (w->windowType() == Qt::Window)
                flags |= Qt::WindowMinMaxButtonsHint;
        }
        // Read before the flags change, because afterwards the window would already be hidden.
        const bool visivel = w->isVisible();
        w->setWindowFlags(flags & ~Qt::WindowCloseButtonHint);
        if (visivel)
            w->show(); // changing the flags hides the window
    }
}
