#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// A database error with the server's text and its SQLCODE (0 when the error is not the server's).
class ErroBanco : public std::runtime_error
{
public:
    ErroBanco(const QString& texto, int codigo = 0);
    const QString& texto() const { return m_texto; }
    int codigo() const { return m_codigo; }

private:
    QString m_texto;
    int m_codigo;
};

// SQLCODE of a row that another transaction changed, deleted or kept locked past the wait: the driver reports
// every such error of the engine with it, whatever the statement (see isc_sqlcode in Conexao.cpp).
constexpr int CodigoConflito = -913;
// What the user is told of such a row, whatever statement met it.
const QString& TextoRegistroAlterado();
// What the user is told of a row to be changed that another workstation deleted.
const QString& TextoRegistroExcluido();

// What the program knows of a table's column, read from the database's own catalogue.
struct ColunaInfo
{
    QString nome;
    int tipo = 0;    // RDB$FIELD_TYPE
    int escala = 0;  // RDB$FIELD_SCALE: below 0 for NUMERIC and DECIMAL
    int tamanho = 0; // characters, for text columns; 0 otherwise
    bool obrigatoria = false;
    bool chave = false; // part of the primary key
    bool blob = false;
    bool blobTexto = false; // a BLOB of text (sub type 1), not of raw bytes
    int conjunto = 0;       // character set of a text column (RDB$CHARACTER_SET_ID)
    bool padrao = false;    // has a default value (or is an identity): left out of an insert, it gets that
    bool calculada = false; // COMPUTED BY: never written
    bool texto() const { return tamanho > 0; }
};

struct TabelaInfo
{
    QString nome;
    QVector<ColunaInfo> colunas;
    bool chaveGerada = false; // a GEN_<TABLE>_ID generator fills an empty key
    const ColunaInfo* coluna(const QString& nome) const;
};

// The program's one connection to the database (embedded file or server), with the transaction
// of the user action in progress. Statements run outside a transaction commit on their own.
//
// Every transaction of the program, the user action's and a lone statement's alike, is read committed (a row
// is read as last committed, never waited for) and waits for a row that another workstation holds locked only
// for esperaPorBloqueio() seconds: then the statement fails as an update conflict, and the workstation is never
// stuck behind another that left a message box up.
class Conexao
{
public:
    struct Parametros
    {
        QString banco; // a plain path opens the file embedded; host:path reaches a server
        QString usuario = QStringLiteral("SYSDBA");
        QString senha;
    };

    Conexao();
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    void abre(const Parametros& p); // throws ErroBanco
    void fecha();                   // rolls back the transaction still open, then detaches
    bool reabre(); // closes and opens again with the same parameters
    bool aberta() const;
    const Parametros& parametros() const { return m_param; }
    QSqlDatabase database() const;

    // A prepared query bound to the values, executed; throws ErroBanco on failure.
    QSqlQuery executa(const QString& sql, const QVariantList& valores = {});
    // A select in a read-only snapshot transaction of its own, for a reading that goes on while the user works:
    // every row it gives is as the rows stood when it ran, whatever other workstations commit meanwhile. Inside a
    // user action's transaction it runs in that one, as any statement does. The snapshot ends with the query.
    QSqlQuery executaInstantaneo(const QString& sql, const QVariantList& valores = {});
    // The first column of the first row (invalid when no row).
    QVariant valor(const QString& sql, const QVariantList& valores = {});
    // The first row whole, or nothing when there is none.
    std::optional<QSqlRecord> linha(const QString& sql, const QVariantList& valores = {});
    // The first column of every row, as text (the entries of a drop-down list).
    QStringList textos(const QString& sql, const QVariantList& valores = {});

    // Transactions of a user action nest: only the outermost commits or rolls back. An action begun inteira
    // stands or falls whole: a record set's apply refused within it undoes the action, so its applies need no
    // savepoint of their own.
    void iniciaTransacao(bool inteira = false);
    void confirmaTransacao();
    void desfazTransacao();
    bool emTransacao() const { return m_profundidade > 0; }
    bool acaoInteira() const { return m_profundidade > 0 && m_inteira; }
    // What the action wrote is not to stand: its outermost commit rolls back instead, and says so.
    void recusaAcao()
    {
        if (m_profundidade > 0)
            m_desfeita = true;
    }
    // Runs f once the outermost transaction has ended (committed, rolled back, or lost with the connection); at
    // once when none is open.
    void aoTerminarTransacao(std::function<void()> f);

    // The wait for a locked row, in seconds, of every transaction the program starts from then on.
    static constexpr int EsperaPadraoPorBloqueio = 5;
    static void defineEsperaPorBloqueio(int segundos);
    static int esperaPorBloqueio();

    const TabelaInfo& tabela(const QString& nome); // cached; throws when the table does not exist
    void esqueceMetadados();
    // Changes whenever the metadata is to be read anew, and is never the same for two connections.
    quint64 geracaoMetadados() const { return m_geracaoMetadados; }

    // The server's error in the user's words where it has them: a row changed, deleted or locked by another
    // workstation, a character the database cannot hold (named when it is among the values bound).
    static ErroBanco erroDe(const QSqlError& e, const QVariantList& valores = {});

    // A transaction whose commit the server refused: Qt's driver forgets it, while the server keeps it open with
    // the rows it wrote locked. The connection is opened anew, and the attachment that held it is ended.
    void encerraTransacaoPerdida();

private:
    void terminouTransacao();

    QString m_nome;
    Parametros m_param;
    int m_profundidade = 0;
    bool m_desfeita = false;
    bool m_inteira = false;
    QHash<QString, TabelaInfo> m_tabelas;
    quint64 m_geracaoMetadados;
    std::vector<std::function<void()>> m_aoTerminar;
};

// Moves the query to its next row; false past the last one. A row that fails to arrive raises ErroBanco, so
// that a failed read never passes for a shorter result (a document saved back with fewer lines).
bool ProximaLinha(QSqlQuery& q);

// Holds one user action's transaction: rolls back unless commit() succeeded. What a refused apply within it
// undoes: its own rows (the action may go on), or the whole action, which then cannot be committed.
class Transacao
{
public:
    enum class RecusaDesfaz { OApply, AAcao };
    explicit Transacao(Conexao& c, RecusaDesfaz recusa = RecusaDesfaz::OApply);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void commit();

private:
    Conexao& m_c;
    bool m_feita = false;
};
