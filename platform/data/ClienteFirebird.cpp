// The program's stand-ins for the client library's calls that reach the database (the program exports them, see
// CMakeLists.txt, so that Qt's driver, a plugin, calls them too). Each counts its round trip (IdasAoServidor.h)
// and hands the call on, and the statements are prepared once per connection:
//
// Qt's driver prepares every query anew and drops it when the query goes, one round trip each time. Here a
// statement the driver drops is kept prepared instead, its cursor closed, and the next query of the same text on
// the same connection is given it, with nothing sent: the driver's own handle stands for the kept one in every
// call it makes. A statement that changes the database's structure drops every statement kept on its connection
// first (a table in use by a kept statement could not be changed), and a connection that ends takes its kept
// statements with it.
#include "platform/data/IdasAoServidor.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QVector>

#include <ibase.h>

#include <dlfcn.h>

#include <deque>
#include <optional>
#include <unordered_map>

namespace {

using Tipo = IdasAoServidor::Tipo;

// The client library's own definition of a function that this file stands in for.
template <typename F> F* daBiblioteca(F*, const char* nome)
{
    return reinterpret_cast<F*>(dlsym(RTLD_NEXT, nome));
}

// Hands a call on to the client library, counting its round trip.
template <typename F, typename... Argumentos> ISC_STATUS conta(Tipo tipo, F* f, Argumentos... a)
{
    const IdasAoServidor::Chamada ida(tipo);
    return f(a...);
}

// The blobs of this thread that are open: one written waits for its close to send its segments; one read costs a
// round trip for its first segments, the rest come with them.
enum class Blob { Escrito, Lido, LidoEmParte };
thread_local std::unordered_map<FB_API_HANDLE, Blob> blobs;

// Whether an information request asks the server: a statement's type the client keeps from its prepare.
bool perguntaAoServidor(short n, const ISC_SCHAR* itens)
{
    for (short i = 0; i < n; ++i)
        if (itens[i] != isc_info_sql_stmt_type && itens[i] != isc_info_end)
            return true;
    return false;
}

// Statements kept prepared

struct Chave
{
    FB_API_HANDLE banco = 0;
    unsigned short dialeto = 0;
    QByteArray sql;
    bool operator==(const Chave& o) const { return banco == o.banco && dialeto == o.dialeto && sql == o.sql; }
};

size_t qHash(const Chave& c, size_t semente = 0)
{
    return ::qHash(c.sql, semente) ^ ::qHash(c.banco, semente) ^ c.dialeto;
}

// A statement prepared by the client library, with what it was prepared from. Its connection's generation tells
// a statement prepared before the structure last changed, which is never kept.
struct Preparada
{
    Chave chave;
    FB_API_HANDLE real = 0;
    quint64 geracao = 0;
};

// Statements kept at most, per text and in all: each holds its compiled form on the server.
constexpr int MaximoPorTexto = 4;
constexpr size_t MaximoGuardadas = 128;

class Guardadas
{
public:
    QMutex trava;
    QHash<FB_API_HANDLE, FB_API_HANDLE> bancoDe;      // every statement handle the program allocated: its connection
    QHash<FB_API_HANDLE, Preparada> proprias;         // prepared for a handle of the program, to keep when dropped
    QHash<FB_API_HANDLE, Preparada> emprestadas;      // a handle of the program that stands for a kept statement
    QMultiHash<Chave, FB_API_HANDLE> livres;          // kept statements no query uses
    std::deque<std::pair<Chave, FB_API_HANDLE>> fila; // the kept statements, the least recently used first
    QHash<FB_API_HANDLE, quint64> geracoes;           // per connection: changes of its structure so far

    quint64 geracao(FB_API_HANDLE banco) const { return geracoes.value(banco); }

    std::optional<FB_API_HANDLE> retira(const Chave& chave)
    {
        const auto it = livres.find(chave);
        if (it == livres.end())
            return std::nullopt;
        const FB_API_HANDLE h = it.value();
        livres.erase(it);
        for (auto f = fila.begin(); f != fila.end(); ++f)
            if (f->second == h) {
                fila.erase(f);
                break;
            }
        return h;
    }

    // Keeps the statement; returns those to be dropped (too many of that text, or in all).
    QVector<FB_API_HANDLE> guarda(const Preparada& p)
    {
        QVector<FB_API_HANDLE> descartadas;
        if (p.geracao != geracao(p.chave.banco) || livres.count(p.chave) >= MaximoPorTexto) {
            descartadas << p.real;
            return descartadas;
        }
        livres.insert(p.chave, p.real);
        fila.emplace_back(p.chave, p.real);
        while (fila.size() > MaximoGuardadas) {
            const auto [chave, h] = fila.front();
            fila.pop_front();
            livres.remove(chave, h);
            descartadas << h;
        }
        return descartadas;
    }

    // Every statement kept for a connection leaves; those in use are not kept afterwards.
    QVector<FB_API_HANDLE> esquece(FB_API_HANDLE banco)
    {
        QVector<FB_API_HANDLE> descartadas;
        ++geracoes[banco];
        for (auto f = fila.begin(); f != fila.end();) {
            if (f->first.banco == banco) {
                livres.remove(f->first, f->second);
                descartadas << f->second;
                f = fila.erase(f);
            } else {
                ++f;
            }
        }
        return descartadas;
    }
};

Guardadas& guardadas()
{
    static Guardadas g;
    return g;
}

// The statement the client library is to be given for a handle of the program.
FB_API_HANDLE real(FB_API_HANDLE h)
{
    Guardadas& g = guardadas();
    const QMutexLocker trava(&g.trava);
    const auto it = g.emprestadas.constFind(h);
    return it == g.emprestadas.constEnd() ? h : it->real;
}

ISC_STATUS libera(ISC_STATUS* s, isc_stmt_handle* st, unsigned short opcao)
{
    static const auto f = daBiblioteca(&isc_dsql_free_statement, "isc_dsql_free_statement");
    const IdasAoServidor::Chamada chamada(Tipo::Preparo, false); // goes with the next request
    return f(s, st, opcao);
}

void descarta(const QVector<FB_API_HANDLE>& handles)
{
    for (FB_API_HANDLE h : handles) {
        ISC_STATUS_ARRAY s;
        libera(s, &h, DSQL_drop);
    }
}

// A statement goes back to be kept, its cursor closed (an error closing it only means there was none).
void devolve(const Preparada& p)
{
    FB_API_HANDLE h = p.real;
    ISC_STATUS_ARRAY s;
    libera(s, &h, DSQL_close);
    Guardadas& g = guardadas();
    QVector<FB_API_HANDLE> descartadas;
    {
        const QMutexLocker trava(&g.trava);
        descartadas = g.guarda(p);
    }
    descarta(descartadas);
}

// The program's handle no longer stands for a kept statement: that one is kept again.
void desfazEmprestimo(FB_API_HANDLE h)
{
    Guardadas& g = guardadas();
    std::optional<Preparada> p;
    {
        const QMutexLocker trava(&g.trava);
        const auto it = g.emprestadas.find(h);
        if (it == g.emprestadas.end())
            return;
        p = *it;
        g.emprestadas.erase(it);
    }
    devolve(*p);
}

int tipoDaInstrucao(FB_API_HANDLE h)
{
    static const auto f = daBiblioteca(&isc_dsql_sql_info, "isc_dsql_sql_info");
    const char item[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    ISC_STATUS_ARRAY s;
    const IdasAoServidor::Chamada chamada(Tipo::Consulta, false); // known from the prepare
    if (f(s, &h, sizeof item, item, sizeof resposta, resposta) || resposta[0] != isc_info_sql_stmt_type)
        return 0;
    const short tamanho = short(isc_vax_integer(resposta + 1, 2));
    return int(isc_vax_integer(resposta + 3, tamanho));
}

bool guardavel(int tipo)
{
    switch (tipo) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
    case isc_info_sql_stmt_exec_procedure:
    case isc_info_sql_stmt_select_for_upd:
    case isc_info_sql_stmt_savepoint:
        return true;
    default:
        return false;
    }
}

bool mudaEstrutura(int tipo)
{
    return tipo == isc_info_sql_stmt_ddl || tipo == isc_info_sql_stmt_set_generator;
}

} // namespace

extern "C" {

ISC_STATUS ISC_EXPORT isc_dsql_allocate_statement(ISC_STATUS* s, isc_db_handle* db, isc_stmt_handle* st)
{
    static const auto f = daBiblioteca(&isc_dsql_allocate_statement, "isc_dsql_allocate_statement");
    if (IdasAoServidor::Chamada::emCurso())
        return f(s, db, st);
    ISC_STATUS r;
    {
        const IdasAoServidor::Chamada chamada(Tipo::Preparo, false);
        r = f(s, db, st);
    }
    if (!r) {
        Guardadas& g = guardadas();
        const QMutexLocker trava(&g.trava);
        g.bancoDe.insert(*st, *db);
    }
    return r;
}

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short n,
                                       const ISC_SCHAR* sql, unsigned short dialeto, XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_prepare, "isc_dsql_prepare");
    static const auto descreve = daBiblioteca(&isc_dsql_describe, "isc_dsql_describe");
    if (IdasAoServidor::Chamada::emCurso())
        return f(s, tr, st, n, sql, dialeto, da);
    desfazEmprestimo(*st);
    Guardadas& g = guardadas();
    std::optional<Chave> chave;
    {
        const QMutexLocker trava(&g.trava);
        g.proprias.remove(*st);
        const auto banco = g.bancoDe.constFind(*st);
        if (banco != g.bancoDe.constEnd() && sql)
            chave = Chave{*banco, dialeto, n ? QByteArray(sql, n) : QByteArray(sql)};
    }
    if (chave) {
        std::optional<FB_API_HANDLE> guardada;
        quint64 geracao = 0;
        {
            const QMutexLocker trava(&g.trava);
            guardada = g.retira(*chave);
            geracao = g.geracao(chave->banco);
        }
        if (guardada) {
            // The output description the prepare would have given, from the kept statement (nothing is sent).
            FB_API_HANDLE h = *guardada;
            const IdasAoServidor::Chamada chamada(Tipo::Preparo, false);
            if (da ? !descreve(s, &h, da->version, da) : true) {
                const QMutexLocker trava(&g.trava);
                g.emprestadas.insert(*st, Preparada{*chave, h, geracao});
                s[0] = isc_arg_gds;
                s[1] = 0;
                s[2] = isc_arg_end;
                return 0;
            }
            descarta({h});
        }
    }
    ISC_STATUS r;
    {
        const IdasAoServidor::Chamada ida(Tipo::Preparo);
        r = f(s, tr, st, n, sql, dialeto, da);
    }
    if (r || !chave)
        return r;
    const int tipo = tipoDaInstrucao(*st);
    QVector<FB_API_HANDLE> descartadas;
    {
        const QMutexLocker trava(&g.trava);
        if (mudaEstrutura(tipo))
            descartadas = g.esquece(chave->banco);
        else if (guardavel(tipo))
            g.proprias.insert(*st, Preparada{*chave, *st, g.geracao(chave->banco)});
    }
    descarta(descartadas);
    return r;
}

ISC_STATUS ISC_EXPORT isc_dsql_free_statement(ISC_STATUS* s, isc_stmt_handle* st, unsigned short opcao)
{
    if (IdasAoServidor::Chamada::emCurso())
        return libera(s, st, opcao);
    if (opcao & (DSQL_drop | DSQL_unprepare)) {
        desfazEmprestimo(*st);
        std::optional<Preparada> propria;
        {
            Guardadas& g = guardadas();
            const QMutexLocker trava(&g.trava);
            propria = g.proprias.take(*st);
            if (opcao & DSQL_drop) {
                g.bancoDe.remove(*st);
                if (propria && propria->geracao == g.geracao(propria->chave.banco))
                    propria->real = *st;
                else
                    propria.reset();
            } else {
                propria.reset();
            }
        }
        // The statement is kept, and the handle given back as the client library would after dropping it.
        if (propria) {
            devolve(*propria);
            *st = 0;
            s[0] = isc_arg_gds;
            s[1] = 0;
            s[2] = isc_arg_end;
            return 0;
        }
        return libera(s, st, opcao);
    }
    FB_API_HANDLE h = real(*st);
    return libera(s, &h, opcao);
}

ISC_STATUS ISC_EXPORT isc_dsql_describe(ISC_STATUS* s, isc_stmt_handle* st, unsigned short v, XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_describe, "isc_dsql_describe");
    FB_API_HANDLE h = real(*st);
    return f(s, &h, v, da);
}

ISC_STATUS ISC_EXPORT isc_dsql_describe_bind(ISC_STATUS* s, isc_stmt_handle* st, unsigned short v, XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_describe_bind, "isc_dsql_describe_bind");
    FB_API_HANDLE h = real(*st);
    return f(s, &h, v, da);
}

ISC_STATUS ISC_EXPORT isc_dsql_set_cursor_name(ISC_STATUS* s, isc_stmt_handle* st, const ISC_SCHAR* nome,
                                               unsigned short tipo)
{
    static const auto f = daBiblioteca(&isc_dsql_set_cursor_name, "isc_dsql_set_cursor_name");
    FB_API_HANDLE h = real(*st);
    return f(s, &h, nome, tipo);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short v,
                                       const XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_execute, "isc_dsql_execute");
    FB_API_HANDLE h = real(*st);
    return conta(Tipo::Execucao, f, s, tr, &h, v, da);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute2(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short v,
                                        const XSQLDA* entrada, const XSQLDA* saida)
{
    static const auto f = daBiblioteca(&isc_dsql_execute2, "isc_dsql_execute2");
    FB_API_HANDLE h = real(*st);
    return conta(Tipo::Execucao, f, s, tr, &h, v, entrada, saida);
}

ISC_STATUS ISC_EXPORT isc_dsql_fetch(ISC_STATUS* s, isc_stmt_handle* st, unsigned short v, const XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_fetch, "isc_dsql_fetch");
    FB_API_HANDLE h = real(*st);
    return f(s, &h, v, da);
}

ISC_STATUS ISC_EXPORT isc_dsql_sql_info(ISC_STATUS* s, isc_stmt_handle* st, short n, const ISC_SCHAR* itens,
                                        short tamanho, ISC_SCHAR* resposta)
{
    static const auto f = daBiblioteca(&isc_dsql_sql_info, "isc_dsql_sql_info");
    FB_API_HANDLE h = real(*st);
    const IdasAoServidor::Chamada ida(Tipo::Consulta, perguntaAoServidor(n, itens));
    return f(s, &h, n, itens, tamanho, resposta);
}

// A connection that ends takes its statements with it: those kept for it are forgotten.
ISC_STATUS ISC_EXPORT isc_detach_database(ISC_STATUS* s, isc_db_handle* db)
{
    static const auto f = daBiblioteca(&isc_detach_database, "isc_detach_database");
    {
        Guardadas& g = guardadas();
        const QMutexLocker trava(&g.trava);
        g.esquece(*db);
        for (auto it = g.emprestadas.begin(); it != g.emprestadas.end();)
            it = it->chave.banco == *db ? g.emprestadas.erase(it) : std::next(it);
        for (auto it = g.proprias.begin(); it != g.proprias.end();)
            it = it->chave.banco == *db ? g.proprias.erase(it) : std::next(it);
    }
    return f(s, db);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute_immediate(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* tr, unsigned short n,
                                                 const ISC_SCHAR* sql, unsigned short dialeto, const XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_execute_immediate, "isc_dsql_execute_immediate");
    return conta(Tipo::Execucao, f, s, db, tr, n, sql, dialeto, da);
}

ISC_STATUS ISC_EXPORT isc_dsql_exec_immed2(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* tr, unsigned short n,
                                           const ISC_SCHAR* sql, unsigned short dialeto, const XSQLDA* entrada,
                                           const XSQLDA* saida)
{
    static const auto f = daBiblioteca(&isc_dsql_exec_immed2, "isc_dsql_exec_immed2");
    return conta(Tipo::Execucao, f, s, db, tr, n, sql, dialeto, entrada, saida);
}

ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* s, isc_tr_handle* tr)
{
    static const auto f = daBiblioteca(&isc_commit_transaction, "isc_commit_transaction");
    return conta(Tipo::Transacao, f, s, tr);
}

ISC_STATUS ISC_EXPORT isc_commit_retaining(ISC_STATUS* s, isc_tr_handle* tr)
{
    static const auto f = daBiblioteca(&isc_commit_retaining, "isc_commit_retaining");
    return conta(Tipo::Transacao, f, s, tr);
}

ISC_STATUS ISC_EXPORT isc_rollback_transaction(ISC_STATUS* s, isc_tr_handle* tr)
{
    static const auto f = daBiblioteca(&isc_rollback_transaction, "isc_rollback_transaction");
    return conta(Tipo::Transacao, f, s, tr);
}

ISC_STATUS ISC_EXPORT isc_rollback_retaining(ISC_STATUS* s, isc_tr_handle* tr)
{
    static const auto f = daBiblioteca(&isc_rollback_retaining, "isc_rollback_retaining");
    return conta(Tipo::Transacao, f, s, tr);
}

ISC_STATUS ISC_EXPORT isc_create_blob2(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* tr, isc_blob_handle* b,
                                       ISC_QUAD* id, short n, const ISC_SCHAR* bpb)
{
    static const auto f = daBiblioteca(&isc_create_blob2, "isc_create_blob2");
    const IdasAoServidor::Chamada ida(Tipo::Blob);
    const ISC_STATUS r = f(s, db, tr, b, id, n, bpb);
    if (!r)
        blobs[*b] = Blob::Escrito;
    return r;
}

ISC_STATUS ISC_EXPORT isc_open_blob2(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* tr, isc_blob_handle* b,
                                     ISC_QUAD* id, ISC_USHORT n, const ISC_UCHAR* bpb)
{
    static const auto f = daBiblioteca(&isc_open_blob2, "isc_open_blob2");
    const IdasAoServidor::Chamada ida(Tipo::Blob);
    const ISC_STATUS r = f(s, db, tr, b, id, n, bpb);
    if (!r)
        blobs[*b] = Blob::Lido;
    return r;
}

ISC_STATUS ISC_EXPORT isc_get_segment(ISC_STATUS* s, isc_blob_handle* b, unsigned short* lido, unsigned short tamanho,
                                      ISC_SCHAR* buffer)
{
    static const auto f = daBiblioteca(&isc_get_segment, "isc_get_segment");
    const auto it = blobs.find(*b);
    const bool primeira = it != blobs.end() && it->second == Blob::Lido;
    if (primeira)
        it->second = Blob::LidoEmParte;
    const IdasAoServidor::Chamada ida(Tipo::Blob, primeira);
    return f(s, b, lido, tamanho, buffer);
}

ISC_STATUS ISC_EXPORT isc_close_blob(ISC_STATUS* s, isc_blob_handle* b)
{
    static const auto f = daBiblioteca(&isc_close_blob, "isc_close_blob");
    const auto it = blobs.find(*b);
    const bool escrito = it != blobs.end() && it->second == Blob::Escrito;
    if (it != blobs.end())
        blobs.erase(it);
    const IdasAoServidor::Chamada ida(Tipo::Blob, escrito);
    return f(s, b);
}

ISC_STATUS ISC_EXPORT isc_service_query(ISC_STATUS* s, isc_svc_handle* svc, isc_resv_handle* r, unsigned short n,
                                        const ISC_SCHAR* envio, unsigned short nPedido, const ISC_SCHAR* pedido,
                                        unsigned short tamanho, ISC_SCHAR* resposta)
{
    static const auto f = daBiblioteca(&isc_service_query, "isc_service_query");
    return conta(Tipo::Consulta, f, s, svc, r, n, envio, nPedido, pedido, tamanho, resposta);
}

ISC_STATUS ISC_EXPORT isc_service_start(ISC_STATUS* s, isc_svc_handle* svc, isc_resv_handle* r, unsigned short n,
                                        const ISC_SCHAR* pedido)
{
    static const auto f = daBiblioteca(&isc_service_start, "isc_service_start");
    return conta(Tipo::Consulta, f, s, svc, r, n, pedido);
}

} // extern "C"
