#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// A field of a Paradox table written for a test; the types are the library's (pxfAlpha, pxfLong, ...).
struct CampoParadox
{
    QString nome;
    int tipo;
    int tamanho;
    int casas = 0;

    static CampoParadox alfa(const QString& nome, int tamanho);
    static CampoParadox longo(const QString& nome);
    static CampoParadox curto(const QString& nome);
    static CampoParadox data(const QString& nome);
    static CampoParadox moeda(const QString& nome);
    static CampoParadox numero(const QString& nome);
    static CampoParadox logico(const QString& nome);
    static CampoParadox momento(const QString& nome);
};

// Writes a Paradox table (without primary index) with the Paradox library itself. Each record is a list of values
// in the order of the fields; a null value leaves the field blank. Texts go in Latin-1; a date is a QDate, or an int
// for the day count stored as it is (a damaged date); a time a QTime, a timestamp a QDateTime, or a double for the
// milliseconds stored as they are; a BCD its decimal text, bytes a QByteArray; memo and binary fields stay blank.
// Fails the test (throws) when the file is not written.
void GravaTabelaParadox(const QString& arquivo, const QVector<CampoParadox>& campos,
                        const QVector<QVariantList>& registros);

// The damage a table of the older system can come with, made by changing a few bytes of one written above.
enum class DanoParadox {
    BlocoQueApontaParaSi,      // the first data block names itself as the next: the library goes round for ever
    CortadaNoMeioDeUmRegistro, // the file ends inside the third record, as a copy that stopped
};
void DanificaTabelaParadox(const QString& arquivo, DanoParadox dano);

// The processes this test started that are still there (running or not yet reaped): none once a reading is over.
QList<qint64> ProcessosFilhos(qint64 pai = 0);
