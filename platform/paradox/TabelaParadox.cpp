/*
 * Reads a Paradox table by running a separate reader program and parsing the lines it prints.
 * abre() starts the process, collects its whole output while calling back to the program, and
 * hands it to interpreta(), which checks every line and turns the values into QVariants. The
 * members are filled only after the entire output has passed, so a failed opening leaves the table
 * closed and empty. From then on field() and asString() work from memory, on the record at
 * m_atual.
 */
#include "platform/paradox/TabelaParadox.h"

#include "platform/paradox/FormatoParadox.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTime>

namespace {

namespace F = FormatoParadox;

// How often the program looks up from a reader at work, so that its own window stays drawn.
constexpr int IntervaloMs = 40;
// The years a date of the database can have; a stored day outside them is a damaged field.
constexpr int PrimeiroAno = 1;
constexpr int UltimoAno = 9999;

// An empty programa stands for the default reader, corvane-paradox in the application's own
// folder.
struct Leitor
{
    QString programa;
    QStringList argumentos;
};

// One setting for the whole process: a change made by defineLeitor() holds for each later abre(),
// whichever table object calls it.
Leitor& leitor()
{
    static Leitor l;
    return l;
}

// The parts of a line between the separators (a view into the reader's output, not a copy).
QVector<QByteArrayView> partes(QByteArrayView linha, char separador)
{
    // Empty parts are kept, so n separators give n + 1 parts: an R line with a blank first field
    // and the whole number 5 splits into R, an empty part and I5. Blank fields thus hold their
    // place in the record.
    QVector<QByteArrayView> r;
    qsizetype de = 0;
    for (qsizetype s; (s = linha.indexOf(separador, de)) >= 0; de = s + 1)
        r.append(linha.sliced(de, s - de));
    r.append(linha.sliced(de));
    return r;
}

// Being noreturn, it lets the callers go on after a failed check without a return of their own.
[[noreturn]] void saidaInvalida()
{
    throw ErroParadox(QStringLiteral("O leitor de tabelas Paradox respondeu fora do formato."));
}

QByteArray semEscapes(QByteArrayView texto)
{
    QByteArray r;
    r.reserve(texto.size());
    // One pass from left to right, because an escaped backslash followed by the letter t must give
    // those two characters and not a tab, which replacing one escape after another could get
    // wrong. A lone backslash at the end is kept.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char c = texto[i];
        if (c == '\\' && i + 1 < texto.size()) {
            switch (texto[++i]) {
            case 't':
                c = '\t';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            default:
                c = texto[i];
            }
        }
        r += c;
    }
    return r;
}

// yyyy-mm-dd as the reader wrote it; the year may be anything a damaged field held.
QVariant data(QByteArrayView texto)
{
    // Split from the right, since the year may itself carry a minus sign: in -5-03-01 the last two
    // hyphens delimit month and day, and -5 is left as the year.
    const qsizetype dia = texto.lastIndexOf('-');
    const qsizetype mes = dia > 0 ? texto.first(dia).lastIndexOf('-') : -1;
    if (mes <= 0)
        saidaInvalida();
    bool okA = false, okM = false, okD = false;
    const int a = texto.first(mes).toInt(&okA);
    const int m = texto.sliced(mes + 1, dia - mes - 1).toInt(&okM);
    const int d = texto.sliced(dia + 1).toInt(&okD);
    if (!okA || !okM || !okD)
        saidaInvalida();
    const QDate valida(a, m, d);
    if (a >= PrimeiroAno && a <= UltimoAno && valida.isValid())
        return valida;
    // A day that does not exist is kept as text for the user to see: 2024-02-31 gives 31/02/2024.
    // Callers can therefore get a string from a date column.
    return QString::asprintf("%02d/%02d/%04d", d, m, a);
}

QVariant valor(QByteArrayView campo)
{
    if (campo.isEmpty())
        return QVariant();
    const QByteArrayView resto = campo.sliced(1);
    bool ok = true;
    QVariant v;
    switch (campo[0]) {
    case F::Texto:
        return QString::fromLatin1(semEscapes(resto));
    case F::Inteiro: {
        const qlonglong n = resto.toLongLong(&ok);
        // Whole numbers become int when they fit and stay 64-bit otherwise, as 3000000000 does.
        v = n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n);
        break;
    }
    case F::Numero:
        v = resto.toDouble(&ok);
        break;
    case F::Logico:
        ok = resto == "0" || resto == "1";
        v = resto == "1";
        break;
    case F::Data:
        return data(resto);
    case F::Hora: {
        const QTime t = QTime::fromString(QString::fromLatin1(resto), QStringLiteral("hh:mm:ss.zzz"));
        // A time that cannot be one is treated as a blank field, while a malformed number ends the
        // whole read.
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case F::Momento: {
        const qsizetype espaco = resto.indexOf(' ');
        if (espaco < 0)
            saidaInvalida();
        const QVariant d = data(resto.first(espaco));
        const QTime t =
            QTime::fromString(QString::fromLatin1(resto.sliced(espaco + 1)), QStringLiteral("hh:mm:ss.zzz"));
        // data() gives text for an impossible day, which cannot form a timestamp, so the whole
        // value becomes blank.
        if (d.metaType().id() != QMetaType::QDate || !t.isValid())
            return QVariant();
        return QDateTime(d.toDate(), t);
    }
    default:
        // Also reached by a value under the unread kind '-', whose fields must be empty.
        ok = false;
    }
    if (!ok)
        saidaInvalida();
    return v;
}

} // namespace

void TabelaParadox::defineLeitor(const QString& programa, const QStringList& argumentosIniciais)
{
    // An empty program name drops the arguments too, which brings back the default reader.
    leitor() = {programa, programa.isEmpty() ? QStringList() : argumentosIniciais};
}

QString TabelaParadox::arquivoNaPasta(const QString& pasta, const QString& nome)
{
    // Names are compared without regard to case, so the file is found on case-sensitive file
    // systems as well. With no match the result is empty.
    const QDir dir(pasta);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files))
        if (f.fileName().compare(nome, Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return QString();
}

void TabelaParadox::abre(const QString& arquivo, const QStringList& colunas, const std::function<void()>& enquantoLe)
{
    // Closing first means that each throw below leaves no records of the previous table behind.
    fecha();
    if (!QFileInfo(arquivo).isFile())
        throw ErroParadox(QStringLiteral("Tabela %1 não encontrada.").arg(arquivo));
    const Leitor& l = leitor();
    QProcess p;
    p.setProgram(l.programa.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-paradox")
                                      : l.programa);
    p.setArguments(l.argumentos + QStringList{arquivo} + colunas);
    // With input and error output on the null device, the reader cannot wait for input and only
    // its standard output has to be collected.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted())
        throw ErroParadox(QStringLiteral("O leitor de tabelas Paradox não iniciou: %1").arg(p.errorString()));
    QByteArray saida;
    // waitForFinished() returns false on a timeout but also when the process has already ended,
    // for instance if its end was handled during enquantoLe(). The state test tells the two apart
    // and stops the loop.
    while (!p.waitForFinished(IntervaloMs) && p.state() != QProcess::NotRunning) {
        saida += p.readAllStandardOutput();
        if (enquantoLe)
            enquantoLe();
    }
    // Picks up what arrived after the last round of the loop.
    saida += p.readAllStandardOutput();
    // Checked before parsing: the output of a reader that crashed or reported failure is
    // discarded, however much of it came.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw ErroParadox(QStringLiteral("A leitura de %1 falhou.").arg(arquivo));
    interpreta(saida);
}

void TabelaParadox::interpreta(const QByteArray& saida)
{
    // These are views into saida, which outlives them here; the names and values stored further
    // down are copies.
    const QVector<QByteArrayView> linhas = partes(saida, '\n');
    // The last line is the end mark, followed by nothing but its line feed: a reader cut short has none.
    if (linhas.size() < 3 || linhas.first() != F::Cabecalho || !linhas.last().isEmpty())
        saidaInvalida();
    QStringList colunas;
    QVector<QVector<QVariant>> registros;
    qsizetype i = 1;
    for (; i < linhas.size() - 1 && linhas.at(i).startsWith(F::Coluna); ++i) {
        const QVector<QByteArrayView> c = partes(linhas.at(i), F::Separador);
        if (c.size() != 3)
            saidaInvalida();
        // The kind in the third part is not used, as each value carries its own letter.
        colunas << QString::fromLatin1(c.at(1));
    }
    for (; i < linhas.size() - 1 && linhas.at(i).startsWith(F::Registro); ++i) {
        const QVector<QByteArrayView> valores = partes(linhas.at(i), F::Separador);
        // One part more than the columns, for the leading R: three columns need four parts.
        if (valores.size() != colunas.size() + 1)
            saidaInvalida();
        QVector<QVariant> r;
        r.reserve(colunas.size());
        for (qsizetype c = 1; c < valores.size(); ++c)
            r.append(valor(valores.at(c)));
        registros.append(std::move(r));
    }
    const QVector<QByteArrayView> fim = partes(linhas.at(i), F::Separador);
    bool ok = false;
    // The F line has to come right after the last record and directly before the final empty part,
    // and its count must match: after two R lines only 2 is accepted.
    if (i != linhas.size() - 2 || fim.size() != 2 || fim.at(0) != QByteArrayView(&F::Fim, 1) ||
        fim.at(1).toLongLong(&ok) != registros.size() || !ok)
        saidaInvalida();
    m_colunas = colunas;
    m_registros = std::move(registros);
    m_atual = 0;
}

void TabelaParadox::fecha()
{
    m_colunas.clear();
    m_registros.clear();
    m_atual = 0;
}

int TabelaParadox::indice(const QString& nome) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TabelaParadox::field(const QString& nome) const
{
    const int i = indice(nome);
    // The name is tested before the position, so an unknown field is reported even when the table
    // is empty.
    if (i < 0)
        throw ErroParadox(QStringLiteral("Campo %1 não encontrado.").arg(nome));
    if (eof())
        throw ErroParadox(QStringLiteral("Não há registro atual."));
    return m_registros.at(m_atual).at(i);
}

QString TabelaParadox::asString(const QString& nome) const
{
    const QVariant v = field(nome);
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
        // The shortest digits that read back as the same number, so 0.1 gives 0,1; nothing is
        // rounded to a fixed number of decimals.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).replace('.', ',');
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}
