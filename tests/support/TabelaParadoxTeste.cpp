/*
 * Writes small Paradox tables through pxlib for tests, damages them on purpose, and lists a
 * process's children from /proc. GravaTabelaParadox lays the fields of a record side by side in
 * one buffer, and poe encodes each value at its field's offset. DanificaTabelaParadox works on the
 * bytes of a finished file, so the table must have been written and closed first. Failures to
 * write or damage a table are thrown as std::runtime_error.
 */
#include "support/TabelaParadoxTeste.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace {

constexpr long DiaZeroParadox = 1721425;
constexpr double MsPorDia = 86400000.0;

// Paradox counts days from 1 January of year 1, which is day 1; 01/03/2025 is day 739311.
long diasParadox(const QDate& d)
{
    return PX_GregorianToSdn(d.year(), d.month(), d.day()) - DiaZeroParadox;
}

int msDoDia(const QTime& t)
{
    return t.msecsSinceStartOfDay();
}

// Writes one value that is not null at p, which must have room for the field. Types without a case
// write nothing, so their bytes stay zero.
void poe(pxdoc_t* doc, char* p, const CampoParadox& c, const QVariant& v)
{
    switch (c.tipo) {
    case pxfAlpha: {
        QByteArray texto = v.toString().toLatin1();
        PX_put_data_alpha(doc, p, c.tamanho, texto.data());
        break;
    }
    // A QDate is converted to its day number; any other value is stored as the raw number, so a
    // test can write a day count of its own choosing.
    case pxfDate:
        PX_put_data_long(doc, p, c.tamanho,
                         int(v.metaType().id() == QMetaType::QDate ? diasParadox(v.toDate()) : v.toInt()));
        break;
    case pxfShort:
        PX_put_data_short(doc, p, c.tamanho, short(v.toInt()));
        break;
    case pxfLong:
    case pxfAutoInc:
        PX_put_data_long(doc, p, c.tamanho, v.toInt());
        break;
    case pxfCurrency:
    case pxfNumber:
        PX_put_data_double(doc, p, c.tamanho, v.toDouble());
        break;
    case pxfLogical:
        PX_put_data_byte(doc, p, c.tamanho, v.toBool() ? 1 : 0);
        break;
    case pxfTime:
        PX_put_data_long(doc, p, c.tamanho, msDoDia(v.toTime()));
        break;
    // A timestamp is one double, the milliseconds since day 0: day 1 at 00:00:01 is 86400000 +
    // 1000 = 86401000. A double is stored as given, without conversion.
    case pxfTimestamp: {
        const QDateTime m = v.toDateTime();
        PX_put_data_double(doc, p, c.tamanho,
                           v.metaType().id() == QMetaType::Double ? v.toDouble()
                                                                  : diasParadox(m.date()) * MsPorDia + msDoDia(m.time()));
        break;
    }
    // This call takes the number of decimal places where the others take the field's width.
    case pxfBCD: {
        QByteArray texto = v.toString().toLatin1();
        PX_put_data_bcd(doc, p, c.casas, texto.data());
        break;
    }
    case pxfBytes: {
        // Padded with zeros or cut to exactly the field's width, since the library copies that
        // many bytes: "AB" in a field of 4 becomes 41 42 00 00.
        QByteArray bytes = v.toByteArray().leftJustified(c.tamanho, '\0', true);
        PX_put_data_bytes(doc, p, c.tamanho, bytes.data());
        break;
    }
    default:
        break;
    }
}

} // namespace

CampoParadox CampoParadox::alfa(const QString& nome, int tamanho)
{
    return {nome, pxfAlpha, tamanho};
}
CampoParadox CampoParadox::longo(const QString& nome)
{
    return {nome, pxfLong, 4};
}
CampoParadox CampoParadox::curto(const QString& nome)
{
    return {nome, pxfShort, 2};
}
CampoParadox CampoParadox::data(const QString& nome)
{
    return {nome, pxfDate, 4};
}
CampoParadox CampoParadox::moeda(const QString& nome)
{
    return {nome, pxfCurrency, 8};
}
CampoParadox CampoParadox::numero(const QString& nome)
{
    return {nome, pxfNumber, 8};
}
CampoParadox CampoParadox::logico(const QString& nome)
{
    return {nome, pxfLogical, 1};
}
CampoParadox CampoParadox::momento(const QString& nome)
{
    return {nome, pxfTimestamp, 8};
}

void GravaTabelaParadox(const QString& arquivo, const QVector<CampoParadox>& campos,
                        const QVector<QVariantList>& registros)
{
    pxdoc_t* doc = PX_new();
    // The library frees the field array and every name when the document is deleted: they must be malloc'ed.
    auto* f = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * size_t(campos.size())));
    for (int i = 0; i < campos.size(); ++i) {
        // The Latin-1 bytes are a temporary that is gone after this statement, so the name has to
        // be copied.
        f[i].px_fname = strdup(campos.at(i).nome.toLatin1().constData());
        f[i].px_ftype = char(campos.at(i).tipo);
        f[i].px_flen = campos.at(i).tamanho;
        f[i].px_fdc = campos.at(i).casas;
    }
    // The table is created without a primary key, so records with equal values are accepted.
    if (!doc ||
        PX_create_file(doc, f, int(campos.size()), QFile::encodeName(arquivo).constData(), pxfFileTypNonIndexDB) < 0)
        throw std::runtime_error("could not create the Paradox table");
    // Must agree with poe, which hands text over as Latin-1; otherwise accented letters would be
    // misread.
    PX_set_inputencoding(doc, "ISO-8859-1");
    std::vector<char> registro(size_t(PX_get_recordsize(doc)));
    for (const QVariantList& valores : registros) {
        // The buffer is reused, so it is cleared to keep the previous record's values out. Zero
        // bytes are also how Paradox marks a null, which is what null values and a list shorter
        // than the fields leave behind.
        std::fill(registro.begin(), registro.end(), '\0');
        int deslocamento = 0;
        for (int i = 0; i < campos.size(); ++i) {
            if (i < valores.size() && !valores.at(i).isNull())
                poe(doc, registro.data() + deslocamento, campos.at(i), valores.at(i));
            // Moves on for skipped values too, or later fields would shift. Widths 10, 4 and 8
            // start at 0, 10 and 14, so tamanho must be the bytes the field takes in the record.
            deslocamento += campos.at(i).tamanho;
        }
        if (PX_put_record(doc, registro.data()) < 0)
            throw std::runtime_error("could not write a Paradox record");
    }
    PX_close(doc);
    PX_delete(doc);
}

namespace {

// The header's first words: the record's size, then the header's own size, where the first block begins.
int palavraDoCabecalho(const QByteArray& cabecalho, int posicao)
{
    // Low byte first: 00 08 gives 2048. The uchar casts keep bytes from 80 up from turning
    // negative.
    return uchar(cabecalho.at(posicao)) | uchar(cabecalho.at(posicao + 1)) << 8;
}

} // namespace

void DanificaTabelaParadox(const QString& arquivo, DanoParadox dano)
{
    QFile f(arquivo);
    // ReadWrite keeps the contents, where WriteOnly alone would empty the file.
    if (!f.open(QIODevice::ReadWrite))
        throw std::runtime_error("could not open the Paradox table");
    const QByteArray cabecalho = f.read(4);
    const int registro = palavraDoCabecalho(cabecalho, 0);
    const int primeiroBloco = palavraDoCabecalho(cabecalho, 2);
    // A data block begins with the number of the next block, then the previous one and the size of its data.
    constexpr int CabecalhoDoBloco = 6;
    bool ok = false;
    switch (dano) {
    case DanoParadox::BlocoQueApontaParaSi:
        // Blocks are numbered from 1, so a next-block number of 1 in the first block makes a
        // reader that follows the chain loop. The length is explicit because the second byte is
        // zero.
        ok = f.seek(primeiroBloco) && f.write(QByteArray("\x01\x00", 2)) == 2;
        break;
    case DanoParadox::CortadaNoMeioDeUmRegistro:
        // Keeps two whole records and half of the third, so the table needs at least three. With a
        // header of 2048 and records of 20, the file ends at 2048 + 6 + 40 + 10 = 2104.
        ok = f.resize(primeiroBloco + CabecalhoDoBloco + 2 * registro + registro / 2);
        break;
    }
    if (!ok)
        throw std::runtime_error("could not damage the Paradox table");
}

// Finds direct children only, not grandchildren; 0 stands for the current process.
QList<qint64> ProcessosFilhos(qint64 pai)
{
    if (pai == 0)
        pai = QCoreApplication::applicationPid();
    QList<qint64> filhos;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process may end between the listing and this open, so one that cannot be read is
        // skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks and brackets, so the fields after its last ')'.
        const QByteArray linha = stat.readAll();
        // For "42 (a) b) S 7 ..." the split starts at "S", which puts the parent, 7, at index 1.
        const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 1 && campos.at(1).toLongLong() == pai)
            filhos << pid.toLongLong();
    }
    return filhos;
}
