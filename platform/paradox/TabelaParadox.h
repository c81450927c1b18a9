#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <stdexcept>

// A table that could not be read: missing, not a Paradox table, damaged, or its reader failed.
class ErroParadox : public std::runtime_error
{
public:
    explicit ErroParadox(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

// A reading that stopped because the caller asked for it (the user gave up waiting).
class LeituraInterrompida : public ErroParadox
{
public:
    using ErroParadox::ErroParadox;
};

// One Paradox table of the older system, read whole by the reader program corvane-paradox (a process of its
// own, so that a failure of the Paradox library on an old file never takes the program down) and then walked
// record by record like a table of the older platform.
class TabelaParadox
{
public:
    // The reader: by default corvane-paradox beside the executable. Tests name another program, with the
    // arguments it takes before the table's; an empty program restores the default.
    static void defineLeitor(const QString& programa, const QStringList& argumentosIniciais = {});

    // The file of that name in the folder, the name compared without regard to case; empty when there is none.
    static QString arquivoNaPasta(const QString& pasta, const QString& nome);

    // A reader that sends nothing for this long is stuck on a damaged file (the Paradox library can go round a
    // chain of blocks that leads back to itself for ever) and is ended. Only the time spent waiting for the
    // reader counts, not the time the caller keeps for itself.
    static constexpr int LimitePadraoSemRespostaMs = 15000;
    void defineLimiteSemResposta(int ms) { m_limiteSemRespostaMs = ms; }

    // Runs now and then while the reader works, and once more when it has sent its last line, with the records
    // received and those the table's header announces (0 until the reader has said). Returning false ends the
    // reader, and abre() throws LeituraInterrompida.
    using Acompanha = std::function<bool(int lidos, int anunciados)>;

    // Reads the named columns of every record (those the table has: a missing one is an error only when it is
    // asked for). Throws ErroParadox with the cause, and then holds no record: a table read in part is not
    // read. The reader never outlives the program: it is ended with the thread that started it, which is the
    // program's main thread.
    void abre(const QString& arquivo, const QStringList& colunas, const Acompanha& acompanha = {});
    void fecha();

    int recordCount() const { return int(m_registros.size()); }
    bool isEmpty() const { return m_registros.isEmpty(); }
    void first() { m_atual = 0; }
    void next() { ++m_atual; }
    bool eof() const { return m_atual >= m_registros.size(); }

    bool hasField(const QString& nome) const { return indice(nome) >= 0; }
    // A blank field is a null value; dates are QDate, except a stored value that is no date, which is the
    // text dd/mm/yyyy of what was stored. Throws ErroParadox for a column the table does not have.
    QVariant field(const QString& nome) const;
    // The value as the older platform showed it: dd/MM/yyyy dates, decimal comma, empty for a blank field.
    QString asString(const QString& nome) const;

private:
    int indice(const QString& nome) const;

    QStringList m_colunas;
    QVector<QVector<QVariant>> m_registros;
    int m_atual = 0;
    int m_limiteSemRespostaMs = LimitePadraoSemRespostaMs;
};
