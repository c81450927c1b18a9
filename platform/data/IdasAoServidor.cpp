#include "platform/data/IdasAoServidor.h"

#include <QAtomicInteger>
#include <QStringList>

#include <ibase.h>

#include <dlfcn.h>

#include <unordered_map>

namespace {

std::array<QAtomicInteger<quint64>, size_t(IdasAoServidor::Tipo::Quantos)> contadores;

// The client library calls its own entry points too (an execute is an execute2 inside it): those calls are part
// of the one the program made.
thread_local int profundidade = 0;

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

// The client library's own definition of a function that this file stands in for.
template <typename F> F* daBiblioteca(F*, const char* nome)
{
    return reinterpret_cast<F*>(dlsym(RTLD_NEXT, nome));
}

} // namespace

IdasAoServidor::Chamada::Chamada(Tipo t, bool conta)
{
    if (profundidade++ == 0 && conta)
        contadores[size_t(t)].fetchAndAddRelaxed(1);
}

IdasAoServidor::Chamada::~Chamada()
{
    --profundidade;
}

quint64 IdasAoServidor::Contagem::total() const
{
    quint64 n = 0;
    for (quint64 v : porTipo)
        n += v;
    return n;
}

IdasAoServidor::Contagem IdasAoServidor::Contagem::operator-(const Contagem& antes) const
{
    Contagem d;
    for (size_t i = 0; i < porTipo.size(); ++i)
        d.porTipo[i] = porTipo[i] - antes.porTipo[i];
    return d;
}

QString IdasAoServidor::Contagem::texto() const
{
    static const char* const nomes[] = {"preparos", "execuções", "transações", "blobs", "consultas"};
    QStringList partes;
    for (size_t i = 0; i < porTipo.size(); ++i)
        if (porTipo[i] > 0)
            partes << QStringLiteral("%1 %2").arg(porTipo[i]).arg(QString::fromUtf8(nomes[i]));
    const QString n = QStringLiteral("%1 idas ao servidor").arg(total());
    return partes.isEmpty() ? n : n + QStringLiteral(" (") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

IdasAoServidor::Contagem IdasAoServidor::contagem()
{
    Contagem c;
    for (size_t i = 0; i < c.porTipo.size(); ++i)
        c.porTipo[i] = contadores[i].loadRelaxed();
    return c;
}

// These stand in for the client library's functions (the program exports them, see CMakeLists.txt, so that Qt's
// driver, a plugin, calls them too): each counts its call and hands it on unchanged.
using Tipo = IdasAoServidor::Tipo;

extern "C" {

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short n,
                                       const ISC_SCHAR* sql, unsigned short dialeto, XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_prepare, "isc_dsql_prepare");
    const IdasAoServidor::Chamada ida(Tipo::Preparo);
    return f(s, tr, st, n, sql, dialeto, da);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short v,
                                       const XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_execute, "isc_dsql_execute");
    const IdasAoServidor::Chamada ida(Tipo::Execucao);
    return f(s, tr, st, v, da);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute2(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short v,
                                        const XSQLDA* entrada, const XSQLDA* saida)
{
    static const auto f = daBiblioteca(&isc_dsql_execute2, "isc_dsql_execute2");
    const IdasAoServidor::Chamada ida(Tipo::Execucao);
    return f(s, tr, st, v, entrada, saida);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute_immediate(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* tr,
                                                 unsigned short n, const ISC_SCHAR* sql, unsigned short dialeto,
                                                 const XSQLDA* da)
{
    static const auto f = daBiblioteca(&isc_dsql_execute_immediate, "isc_dsql_execute_immediate");
    const IdasAoServidor::Chamada ida(Tipo::Execucao);
    return f(s, db, tr, n, sql, dialeto, da);
}

ISC_STATUS ISC_EXPORT isc_dsql_exec_immed2(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* tr, unsigned short n,
                                           const ISC_SCHAR* sql, unsigned short dialeto, const XSQLDA* entrada,
                                           const XSQLDA* saida)
{
    static const auto f = daBiblioteca(&isc_dsql_exec_immed2, "isc_dsql_exec_immed2");
    const IdasAoServidor::Chamada ida(Tipo::Execucao);
    return f(s, db, tr, n, sql, dialeto, entrada, saida);
}

ISC_STATUS ISC_EXPORT isc_dsql_sql_info(ISC_STATUS* s, isc_stmt_handle* st, short n, const ISC_SCHAR* itens,
                                        short tamanho, ISC_SCHAR* resposta)
{
    static const auto f = daBiblioteca(&isc_dsql_sql_info, "isc_dsql_sql_info");
    const IdasAoServidor::Chamada ida(Tipo::Consulta, perguntaAoServidor(n, itens));
    return f(s, st, n, itens, tamanho, resposta);
}

ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* s, isc_tr_handle* tr)
{
    static const auto f = daBiblioteca(&isc_commit_transaction, "isc_commit_transaction");
    const IdasAoServidor::Chamada ida(Tipo::Transacao);
    return f(s, tr);
}

ISC_STATUS ISC_EXPORT isc_commit_retaining(ISC_STATUS* s, isc_tr_handle* tr)
{
    static const auto f = daBiblioteca(&isc_commit_retaining, "isc_commit_retaining");
    const IdasAoServidor::Chamada ida(Tipo::Transacao);
    return f(s, tr);
}

ISC_STATUS ISC_EXPORT isc_rollback_transaction(ISC_STATUS* s, isc_tr_handle* tr)
{
    static const auto f = daBiblioteca(&isc_rollback_transaction, "isc_rollback_transaction");
    const IdasAoServidor::Chamada ida(Tipo::Transacao);
    return f(s, tr);
}

ISC_STATUS ISC_EXPORT isc_rollback_retaining(ISC_STATUS* s, isc_tr_handle* tr)
{
    static const auto f = daBiblioteca(&isc_rollback_retaining, "isc_rollback_retaining");
    const IdasAoServidor::Chamada ida(Tipo::Transacao);
    return f(s, tr);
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

ISC_STATUS ISC_EXPORT isc_get_segment(ISC_STATUS* s, isc_blob_handle* b, unsigned short* lido,
                                      unsigned short tamanho, ISC_SCHAR* buffer)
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
    const IdasAoServidor::Chamada ida(Tipo::Consulta);
    return f(s, svc, r, n, envio, nPedido, pedido, tamanho, resposta);
}

ISC_STATUS ISC_EXPORT isc_service_start(ISC_STATUS* s, isc_svc_handle* svc, isc_resv_handle* r, unsigned short n,
                                        const ISC_SCHAR* pedido)
{
    static const auto f = daBiblioteca(&isc_service_start, "isc_service_start");
    const IdasAoServidor::Chamada ida(Tipo::Consulta);
    return f(s, svc, r, n, pedido);
}

} // extern "C"
