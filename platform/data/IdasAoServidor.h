#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Round trips to the database: the requests that the program's client library sends to the database and waits
// for, counted as the program makes them (Qt's Firebird driver and our own code alike), so that what an action
// costs over a workshop's network can be read on any machine, with the embedded engine as with a server.
//
// Counted, one each: preparing a statement; executing one (a select's execute goes with the fetch of its first
// buffer of rows: the two are one round trip); starting, committing or rolling back a transaction; creating or
// opening a blob, reading its first segments and closing a blob written (its segments go with the close);
// asking how many rows a statement changed, or a service for its answer. Not counted: what the client answers
// by itself (a statement's description and type, known from its prepare; the rows of a select already in its
// buffer; freeing a statement, which goes with the next request). A select of many rows costs a round trip
// more on the wire for each further buffer the server fills (some hundreds of short rows): the count leaves
// those out, so it reads the same whatever the rows' width.
class IdasAoServidor
{
public:
    enum class Tipo {
        Preparo,   // isc_dsql_prepare
        Execucao,  // isc_dsql_execute, execute2, execute_immediate, exec_immed2
        Transacao, // start, commit, rollback (and their retaining forms)
        Blob,      // create, open, first read, close of a blob written
        Consulta,  // rows changed by a statement (isc_dsql_sql_info); service start and query
        Quantos
    };

    struct Contagem
    {
        std::array<quint64, size_t(Tipo::Quantos)> porTipo{};
        quint64 total() const;
        quint64 de(Tipo t) const { return porTipo[size_t(t)]; }
        Contagem operator-(const Contagem& antes) const;
        // "12 idas ao servidor (3 preparos, 6 execuções, ...)": the total and each kind that occurred.
        QString texto() const;
    };

    // Every round trip of this process so far (all threads).
    static Contagem contagem();

    // Counts one call (when conta) while it lasts; a call the client library makes from inside another is part of
    // that one.
    class Chamada
    {
    public:
        explicit Chamada(Tipo t, bool conta = true);
        // Whether a call is in progress on this thread: the client library calling its own entry points.
        static bool emCurso();
        ~Chamada();
        Chamada(const Chamada&) = delete;
        Chamada& operator=(const Chamada&) = delete;
    };
};
