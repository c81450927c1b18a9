/*
 * Runs a separate reader process over one table, parses its output lines while it works, then
 * serves the records from memory through a cursor. abre() feeds each block of output to an
 * Interpretacao, which builds columns and typed values, and moves them into the object only once
 * the exit code and the end mark have been checked. Bad format, a failed exit, long silence or a
 * refusal by the caller becomes an exception and leaves the object empty. The choice of reader
 * program is shared by all tables, and field() and asString() need a current record.
 */
#include "platform/paradox/TabelaParadox.h"

#include "platform/paradox/FormatoParadox.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTime>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

namespace F = FormatoParadox;

// How often the program looks up from a reader at work, so that its own window stays drawn.
constexpr int IntervaloMs = 40;
// The years a date of the database can have; a stored day outside them is a damaged field.
constexpr int PrimeiroAno = 1;
constexpr int UltimoAno = 9999;

struct Leitor
{
    QString programa;
    QStringList argumentos;
};

// One setting for the whole process, read again at each abre(). An empty programa stands for the
// default reader.
Leitor& leitor()
{
    static Leitor l;
    return l;
}

// The parts of a line between the separators (a view into the reader's output, not a copy).
QVector<QByteArrayView> partes(QByteArrayView linha, char separador)
{
    QVector<QByteArrayView> r;
    qsizetype de = 0;
    // Two separators in a row give an empty part, which is how a blank field arrives: R, tab, tab,
    // I5 splits into "R", "" and "I5". Dropping empty parts would shift the later values to the
    // wrong columns.
    for (qsizetype s; (s = linha.indexOf(separador, de)) >= 0; de = s + 1)
        r.append(linha.sliced(de, s - de));
    r.append(linha.sliced(de));
    return r;
}

// Being noreturn, it lets the callers go straight on to use what they have just checked.
[[noreturn]] void saidaInvalida()
{
    throw ErroParadox(QStringLiteral("o leitor de tabelas Paradox respondeu fora do formato"));
}

// Undoes the escapes in a single pass, since replacing one kind after another would misread an
// escaped backslash followed by a letter: the three characters \\t must give a backslash and a t,
// not a tab. A backslash that ends the text stays as it is.
QByteArray semEscapes(QByteArrayView texto)
{
    QByteArray r;
    r.reserve(texto.size());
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
    // The hyphens are sought from the right because the year may carry a minus sign: in
    // -0001-12-31 they are found at 8 and 5, which leaves -0001 as the year.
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
    // What is no calendar day, or lies outside the accepted years, is kept as text so that the
    // record can still be read: 2023-02-30 becomes 30/02/2023.
    return QString::asprintf("%02d/%02d/%04d", d, m, a);
}

// The first character picks the kind and the rest is the value. An empty field gives a null
// variant, while a lone T gives a string with no characters, so the two stay distinct. A kind
// letter not listed here rejects the whole reading.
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
        // Values that fit become int and larger ones stay 64-bit: 2147483647 is an int, 2147483648
        // a qlonglong.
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
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case F::Momento: {
        const qsizetype espaco = resto.indexOf(' ');
        if (espaco < 0)
            saidaInvalida();
        const QVariant d = data(resto.first(espaco));
        const QTime t =
            QTime::fromString(QString::fromLatin1(resto.sliced(espaco + 1)), QStringLiteral("hh:mm:ss.zzz"));
        // A day that is no date (before year 1) is kept as its text, as for a date field.
        if (d.metaType().id() != QMetaType::QDate)
            return d;
        if (!t.isValid())
            saidaInvalida();
        return QDateTime(d.toDate(), t);
    }
    default:
        ok = false;
    }
    if (!ok)
        saidaInvalida();
    return v;
}

// The reader's lines taken in as they come, so that the records can be counted while it works.
class Interpretacao
{
public:
    enum class Etapa { Cabecalho, Anunciados, Colunas, Registros, Terminada };

    // Blocks may be cut anywhere, even inside a value. If one ends in "R, tab, I4" and the next
    // begins with "2" and a line feed, the first piece waits in m_resto and is completed to I42
    // before the rest of the new block is read.
    void acrescenta(const QByteArray& bloco)
    {
        qsizetype de = 0;
        if (!m_resto.isEmpty()) {
            const qsizetype fim = bloco.indexOf('\n');
            if (fim < 0) {
                m_resto += bloco;
                return;
            }
            m_resto += QByteArrayView(bloco).first(fim);
            linha(m_resto);
            m_resto.clear();
            de = fim + 1;
        }
        for (qsizetype fim; (fim = bloco.indexOf('\n', de)) >= 0; de = fim + 1)
            linha(QByteArrayView(bloco).sliced(de, fim - de));
        // Empty when the block ended in a line feed, which confereFim() relies on to know that the
        // last line was whole.
        m_resto = bloco.sliced(de);
    }

    // The reader ended well: its last line must be the end mark, followed by nothing but its line feed.
    void confereFim() const
    {
        if (m_etapa != Etapa::Terminada || !m_resto.isEmpty())
            saidaInvalida();
    }

    int lidos() const { return int(registros.size()); }
    int anunciados() const { return m_anunciados; }

    QStringList colunas;
    QVector<QVector<QVariant>> registros;

private:
    void linha(QByteArrayView l)
    {
        switch (m_etapa) {
        case Etapa::Cabecalho:
            if (l != F::Cabecalho)
                saidaInvalida();
            m_etapa = Etapa::Anunciados;
            return;
        case Etapa::Anunciados:
            m_anunciados = contagem(l, F::Anunciados);
            m_etapa = Etapa::Colunas;
            return;
        case Etapa::Colunas:
            if (l.startsWith(F::Coluna)) {
                const QVector<QByteArrayView> c = partes(l, F::Separador);
                if (c.size() != 3)
                    saidaInvalida();
                colunas << QString::fromLatin1(c.at(1));
                return;
            }
            // The first line that is not a column closes the list and is itself handled below, as
            // a record or, in an empty table, as the end mark.
            m_etapa = Etapa::Registros;
            break;
        case Etapa::Registros:
            break;
        case Etapa::Terminada:
            saidaInvalida();
        }
        if (l.startsWith(F::Registro)) {
            registro(l);
            return;
        }
        // The end mark must agree with the records actually received, so lines lost on the way are
        // noticed even if the reader reported success.
        if (contagem(l, F::Fim) != registros.size())
            saidaInvalida();
        m_etapa = Etapa::Terminada;
    }

    void registro(QByteArrayView l)
    {
        const QVector<QByteArrayView> valores = partes(l, F::Separador);
        // The extra part is the letter R itself. With no columns a line holding only R is
        // accepted, so the records are still counted.
        if (valores.size() != colunas.size() + 1)
            saidaInvalida();
        QVector<QVariant> r;
        r.reserve(colunas.size());
        for (qsizetype c = 1; c < valores.size(); ++c)
            r.append(valor(valores.at(c)));
        registros.append(std::move(r));
    }

    // "<letter> <tab> count"
    static int contagem(QByteArrayView l, char letra)
    {
        const QVector<QByteArrayView> c = partes(l, F::Separador);
        bool ok = false;
        // A wrong letter or number of parts leaves ok false, as does a count too large for an int,
        // and each of these is rejected together with negative counts.
        const int n = c.size() == 2 && c.at(0) == QByteArrayView(&letra, 1) ? c.at(1).toInt(&ok) : -1;
        if (!ok || n < 0)
            saidaInvalida();
        return n;
    }

    Etapa m_etapa = Etapa::Cabecalho;
    int m_anunciados = 0;
    QByteArray m_resto;
};

// Why a reader that ended by itself gave no table, from its exit code.
QString causaDoFim(const QProcess& p, const QString& nome)
{
    // Checked first because the exit code has no meaning after a crash.
    if (p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("a leitura de %1 falhou: o leitor terminou de forma anormal").arg(nome);
    switch (ResultadoLeitura(p.exitCode())) {
    case ResultadoLeitura::Lida:
        return QString();
    case ResultadoLeitura::NaoEParadox:
        return QStringLiteral("%1 não é uma tabela Paradox").arg(nome);
    case ResultadoLeitura::Danificada:
        return QStringLiteral("o cabeçalho de %1 está danificado").arg(nome);
    case ResultadoLeitura::RegistroIlegivel:
        return QStringLiteral("%1 tem um registro ilegível").arg(nome);
    case ResultadoLeitura::Incompleta:
        return QStringLiteral("%1 está incompleta: o arquivo acaba antes dos registros que o cabeçalho conta")
            .arg(nome);
    case ResultadoLeitura::Uso:
    case ResultadoLeitura::SaidaFalhou:
        break;
    }
    // Also reached for an exit code outside the enum, such as the 127 with which abre() ends a
    // child that has lost its parent.
    return QStringLiteral("a leitura de %1 falhou").arg(nome);
}

// Kills the reader and waits for it without a limit, so that no process is still running when the
// QProcess is destroyed. Does nothing if it has already ended.
void encerra(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(-1);
}

} // namespace

void TabelaParadox::defineLeitor(const QString& programa, const QStringList& argumentosIniciais)
{
    leitor() = {programa, programa.isEmpty() ? QStringList() : argumentosIniciais};
}

// When several names differ only in case, the first one in the directory listing is returned.
QString TabelaParadox::arquivoNaPasta(const QString& pasta, const QString& nome)
{
    const QDir dir(pasta);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files))
        if (f.fileName().compare(nome, Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return QString();
}

void TabelaParadox::abre(const QString& arquivo, const QStringList& colunas, const Acompanha& acompanha)
{
    // Emptied before anything can throw, so a failed reading never leaves the previous table's
    // records behind.
    fecha();
    const QString nome = QFileInfo(arquivo).fileName();
    if (!QFileInfo(arquivo).isFile())
        throw ErroParadox(QStringLiteral("tabela %1 não encontrada").arg(arquivo));
    const Leitor& l = leitor();
    QProcess p;
    p.setProgram(l.programa.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-paradox")
                                      : l.programa);
    p.setArguments(l.argumentos + QStringList{arquivo} + colunas);
    p.setStandardInputFile(QProcess::nullDevice());
    // Error text is discarded; the cause shown to the user comes from the exit code.
    p.setStandardErrorFile(QProcess::nullDevice());
    // Taken before the fork, for the child to compare with its parent.
    const pid_t programa = getpid();
    p.setChildProcessModifier([programa] {
        // The reader dies with the program, even one killed from outside: never a reader left going on its own.
        // The system sends the signal when the thread that started the reader ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that ends after the request. If the program was
        // already gone by then, the child has another parent and must leave by itself.
        if (getppid() != programa)
            _exit(127);
    });
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted())
        throw ErroParadox(QStringLiteral("o leitor de tabelas Paradox não iniciou: %1").arg(p.errorString()));

    Interpretacao leitura;
    try {
        qint64 semResposta = 0; // ms waited for the reader with nothing from it
        QElapsedTimer desdeAviso;
        for (bool terminou = false; !terminou;) {
            // Output is drained before the state is looked at, since a reader that has ended may
            // have left its last lines in the buffer.
            if (p.bytesAvailable() > 0) {
                leitura.acrescenta(p.readAllStandardOutput());
                semResposta = 0;
            } else if (p.state() == QProcess::NotRunning) {
                terminou = true;
            } else {
                QElapsedTimer espera;
                espera.start();
                // Only fruitless waits add up, and any output sets the sum back to zero. With the
                // default limit of 15000 ms that is about 375 waits of 40 ms in a row.
                if (!p.waitForReadyRead(IntervaloMs))
                    semResposta += espera.elapsed();
            }
            if (semResposta >= m_limiteSemRespostaMs)
                throw ErroParadox(QStringLiteral("a leitura de %1 parou de responder").arg(nome));
            // The caller hears at the first pass, then at most once per interval, and again at the
            // end. That last call comes before the exit code is examined, so it does not mean
            // success, and returning false there still discards the reading.
            if (acompanha && (terminou || !desdeAviso.isValid() || desdeAviso.elapsed() >= IntervaloMs)) {
                desdeAviso.start();
                if (!acompanha(leitura.lidos(), leitura.anunciados()))
                    throw LeituraInterrompida(QStringLiteral("a leitura de %1 foi interrompida").arg(nome));
            }
        }
    } catch (...) {
        // Stuck, given up or answering out of format: the reader is ended before the error goes on.
        encerra(p);
        throw;
    }
    // The exit code goes before the end mark: a reader that failed midway sends no end mark, and
    // confereFim() could then only report a bad format instead of the real cause.
    if (const QString causa = causaDoFim(p, nome); !causa.isEmpty())
        throw ErroParadox(causa);
    leitura.confereFim();
    m_colunas = std::move(leitura.colunas);
    m_registros = std::move(leitura.registros);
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
    if (i < 0)
        throw ErroParadox(QStringLiteral("campo %1 não encontrado").arg(nome));
    // Also covers an empty table and a cursor moved past the last record.
    if (eof())
        throw ErroParadox(QStringLiteral("não há registro atual"));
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
        // Uses the fewest digits that read back as the same double, so 0.1 shows as 0,1 without
        // trailing noise.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).replace('.', ',');
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // Takes whole numbers and text, including the dd/mm/yyyy text kept for a stored date that
        // is no calendar day.
        return v.toString();
    }
}
