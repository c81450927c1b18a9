/*
 * Supplies the clock and file dates as replaceable functions, and builds the file names of backups
 * and restored databases. The name functions work on text alone and never look at the disk; the
 * weekday is found by parsing the date text back.
 */
#include "NomesBackup.h"

#include <QFileInfo>

namespace {
const char* const diasDaSemana[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
}

Relogio relogioDoSistema()
{
    return [] { return QDateTime::currentDateTime(); };
}

FonteDataCriacao dataCriacaoDoSistema()
{
    return [](const QString& arquivo) -> std::optional<QDateTime> {
        const QFileInfo info(arquivo);
        if (!info.exists())
            return std::nullopt;
        // Not every Linux file system keeps a birth time; a backup file is written once, so its last
        // change is its creation.
        QDateTime quando = info.birthTime();
        if (!quando.isValid())
            quando = info.lastModified();
        if (!quando.isValid())
            return std::nullopt;
        return quando.toLocalTime();
    };
}

QString UltimosCaracteres(int n, const QString& texto)
{
    // A text shorter than n comes back whole, so short paths simply fail the extension
    // comparisons.
    return texto.size() <= n ? texto : texto.right(n);
}

QString textoData(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DiaDaSemana(const QString& dataTexto)
{
    const QDate data = QDate::fromString(dataTexto, QStringLiteral("dd/MM/yyyy"));
    // Must come before the lookup: an invalid date has weekday 0, which would read as Sunday.
    if (!data.isValid())
        return {};
    // Qt counts Monday as 1 and Sunday as 7; the table starts on Sunday.
    return QString::fromLatin1(diasDaSemana[data.dayOfWeek() % 7]);
}

QString nomeArquivoBackup(const QDate& hoje, const QString& caminhoBanco)
{
    const QString data = textoData(hoje);
    const QString extensao = UltimosCaracteres(3, caminhoBanco).toUpper() == QLatin1String("FDB")
                                 ? QStringLiteral(".fbk")
                                 : QStringLiteral(".gbk");
    // Positions 2 and 5 of dd/MM/yyyy are the slashes, left out because a file name cannot hold
    // them.
    return QStringLiteral("BACKUP-") + data.mid(0, 2) + data.mid(3, 2) + data.mid(6, 4) + QLatin1Char('-') +
           DiaDaSemana(data) + extensao;
}

QString nomeBancoRestaurado(const QString& arquivoBackup)
{
    // Only the last three characters are compared, without the dot and in any case.
    return UltimosCaracteres(3, arquivoBackup).toUpper() == QLatin1String("FBK") ? QStringLiteral("BDDADOS.FDB")
                                                                                 : QStringLiteral("BDDADOS.GDB");
}

QString nomeAntigo(const QString& arquivo)
{
    // The dot stays: "BDDADOS.FDB" becomes "BDDADOS.old". The path must end in a three-letter
    // extension.
    return arquivo.left(arquivo.size() - 3) + QStringLiteral("old");
}
