#include "platform/data/Conexao.h"

#include "platform/Caracteres.h"
#include "platform/SinalEncerramento.h"
#include "platform/data/IdasAoServidor.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlRecord>

#include <ibase.h>

#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <utility>

namespace {
QAtomicInt contadorConexoes;
QAtomicInteger<quint64> contadorMetadados;
QAtomicInt segundosDeEspera = Conexao::EsperaPadraoPorBloqueio;
// Set while a statement that reads in a snapshot of its own starts its transaction, on the thread that runs it.
thread_local bool transacaoInstantanea = false;

// The first character among the texts bound that the database's ISO-8859-1 cannot hold.
std::optional<char32_t> caractereRecusado(const QVariantList& valores)
{
    for (const QVariant& v : valores)
        if (v.metaType().id() == QMetaType::QString)
            if (const auto c = CaractereForaDoLatin1(v.toString()))
                return c;
    return std::nullopt;
}

} // namespace

// Qt's Firebird driver starts its transactions (QSqlDatabase::transaction() and the one of each statement run
// outside it) with no parameters, that is snapshot with an endless wait for a locked row, and gives no way to
// pass any: the handle it hands out is a copy of the attachment's, and a SET TRANSACTION statement cannot run
// through it. This definition stands in for the client library's: a transaction asked for without parameters
// gets the program's, one asked for with its own parameters keeps them.
extern "C" ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status, isc_tr_handle* transacao,
                                                              short bancos, ...)
{
    const IdasAoServidor::Chamada ida(IdasAoServidor::Tipo::Transacao);
    const int espera = segundosDeEspera.loadRelaxed();
    static const char instantanea[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    const char tpb[] = {isc_tpb_version3,
                        isc_tpb_write,
                        isc_tpb_read_committed,
                        isc_tpb_rec_version,
                        isc_tpb_wait,
                        isc_tpb_lock_timeout,
                        4,
                        char(espera & 0xFF),
                        char((espera >> 8) & 0xFF),
                        char((espera >> 16) & 0xFF),
                        char((espera >> 24) & 0xFF)};
    // The client library's own block of one database for isc_start_multiple.
    struct Bloco
    {
        isc_db_handle* banco;
        long tamanho;
        const char* parametros;
    };
    std::vector<Bloco> blocos(bancos > 0 ? size_t(bancos) : 0);
    va_list args;
    va_start(args, bancos);
    for (Bloco& b : blocos) {
        b.banco = va_arg(args, isc_db_handle*);
        b.tamanho = va_arg(args, int);
        b.parametros = va_arg(args, const char*);
        if ((b.tamanho == 0 || !b.parametros) && transacaoInstantanea) {
            b.tamanho = long(sizeof instantanea);
            b.parametros = instantanea;
        } else if (b.tamanho == 0 || !b.parametros) {
            b.tamanho = long(sizeof tpb);
            b.parametros = tpb;
        }
    }
    va_end(args);
    return isc_start_multiple(status, transacao, bancos, blocos.data());
}

namespace {

// True when the engine's status vector says that the row was changed or deleted by another transaction, or kept
// locked by one past the wait. A metadata change that meets a table in use is no such row.
bool conflitoDeRegistro(const ISC_STATUS* status)
{
    bool conflito = false;
    for (const ISC_STATUS* p = status; p && *p != isc_arg_end; p += *p == isc_arg_cstring ? 3 : 2) {
        if (p[0] != isc_arg_gds)
            continue;
        switch (p[1]) {
        case isc_no_meta_update:
            return false;
        case isc_deadlock:
        case isc_update_conflict:
        case isc_lock_conflict:
        case isc_lock_timeout:
            conflito = true;
            break;
        case isc_random:
            // A read-committed statement that waited for a transaction which then committed the row's deletion:
            // the engine has no code of its own for it, only this text as the argument of its generic one.
            if (p[2] == isc_arg_string &&
                std::strcmp(reinterpret_cast<const char*>(p[3]), "cannot update erased record") == 0)
                conflito = true;
            break;
        default:
            break;
        }
    }
    return conflito;
}

} // namespace

// Qt's Firebird driver reports an error with the SQLCODE that the client library's isc_sqlcode gives for the
// engine's status vector, and the status itself goes no further. A row of another workstation comes under several
// SQLCODEs (-913 for an update conflict, -901 for a row erased while waited for, as for a full disk), so this
// definition stands in for the library's: such a status is the one code of a conflict, any other keeps its own.
extern "C" ISC_LONG ISC_EXPORT isc_sqlcode(const ISC_STATUS* status)
{
    using Original = ISC_LONG (*)(const ISC_STATUS*);
    static const auto original = reinterpret_cast<Original>(dlsym(RTLD_NEXT, "isc_sqlcode"));
    if (conflitoDeRegistro(status))
        return CodigoConflito;
    return original ? original(status) : -999;
}

const QString& TextoRegistroAlterado()
{
    static const QString t = QStringLiteral("Este registro foi alterado ou excluído por outro usuário");
    return t;
}

const QString& TextoRegistroExcluido()
{
    static const QString t = QStringLiteral("Registro foi excluído por outro usuário");
    return t;
}

void Conexao::defineEsperaPorBloqueio(int segundos)
{
    segundosDeEspera.storeRelaxed(qMax(1, segundos));
}

int Conexao::esperaPorBloqueio()
{
    return segundosDeEspera.loadRelaxed();
}

ErroBanco::ErroBanco(const QString& texto, int codigo)
    : std::runtime_error(texto.toStdString()), m_texto(texto), m_codigo(codigo)
{
}

const ColunaInfo* TabelaInfo::coluna(const QString& n) const
{
    for (const ColunaInfo& c : colunas)
        if (c.nome.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

Conexao::Conexao()
    : m_nome(QStringLiteral("corvane-%1").arg(contadorConexoes.fetchAndAddRelaxed(1))),
      m_geracaoMetadados(contadorMetadados.fetchAndAddRelaxed(1))
{
}

void Conexao::esqueceMetadados()
{
    m_tabelas.clear();
    m_geracaoMetadados = contadorMetadados.fetchAndAddRelaxed(1);
}

Conexao::~Conexao()
{
    fecha();
    QSqlDatabase::removeDatabase(m_nome);
}

QSqlDatabase Conexao::database() const
{
    return QSqlDatabase::database(m_nome, false);
}

ErroBanco Conexao::erroDe(const QSqlError& e, const QVariantList& valores)
{
    const QString texto = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
    const int codigo = e.nativeErrorCode().toInt();
    // A row of another workstation, whatever statement met it: the engine's words never reach the user.
    if (codigo == CodigoConflito)
        return ErroBanco(TextoRegistroAlterado(), CodigoConflito);
    // A driver that gives no text at all (a lost connection) still tells the user something.
    if (texto.isEmpty())
        return ErroBanco(codigo ? QStringLiteral("Erro inesperado no banco de dados (código %1).").arg(codigo)
                                : QStringLiteral("Erro inesperado no banco de dados."),
                         codigo);
    if (texto.contains(QLatin1String("Cannot transliterate character between character sets"))) {
        const auto c = caractereRecusado(valores);
        return ErroBanco(c ? TextoCaractereRecusado(*c) : TextoCaractereRecusado(), codigo);
    }
    return ErroBanco(texto, codigo);
}

void Conexao::abre(const Parametros& p)
{
    fecha();
    m_param = p;
    QSqlDatabase db = QSqlDatabase::contains(m_nome) ? QSqlDatabase::database(m_nome, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nome);
    if (!db.isValid())
        throw ErroBanco(QStringLiteral("O driver do banco de dados (QIBASE) não está instalado."));
    db.setDatabaseName(p.banco);
    db.setUserName(p.usuario);
    db.setPassword(p.senha);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=ISO8859_1;ISC_DPB_SQL_DIALECT=3"));
    const bool abriu = db.open();
    // The embedded engine has just put in its own signal handlers (a refused attach too): the program's take
    // their place again.
    SinalEncerramento::reinstala();
    if (!abriu)
        throw erroDe(db.lastError());
}

void Conexao::fecha()
{
    if (!QSqlDatabase::contains(m_nome))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_nome, false);
    // The engine refuses to detach while a transaction is open, and the connection would stay attached.
    if (db.isOpen() && m_profundidade > 0)
        db.rollback();
    if (db.isOpen())
        db.close();
    m_profundidade = 0;
    m_desfeita = false;
    terminouTransacao();
}

bool Conexao::reabre()
{
    if (!QSqlDatabase::contains(m_nome))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_nome, false);
    db.close();
    m_profundidade = 0;
    m_desfeita = false;
    terminouTransacao();
    return db.open();
}

bool Conexao::aberta() const
{
    return QSqlDatabase::contains(m_nome) && database().isOpen();
}

QSqlQuery Conexao::executa(const QString& sql, const QVariantList& valores)
{
    QSqlDatabase db = database();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw erroDe(q.lastError());
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        throw erroDe(q.lastError(), valores);
    return q;
}

QSqlQuery Conexao::executaInstantaneo(const QString& sql, const QVariantList& valores)
{
    // Qt's driver starts a statement's own transaction as it prepares it, through the definition above.
    struct Instantanea
    {
        Instantanea() { transacaoInstantanea = true; }
        ~Instantanea() { transacaoInstantanea = false; }
    } instantanea;
    return executa(sql, valores);
}

bool ProximaLinha(QSqlQuery& q)
{
    if (q.next())
        return true;
    if (q.lastError().type() != QSqlError::NoError)
        throw Conexao::erroDe(q.lastError());
    return false;
}

QVariant Conexao::valor(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = executa(sql, valores);
    return ProximaLinha(q) ? q.value(0) : QVariant();
}

std::optional<QSqlRecord> Conexao::linha(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = executa(sql, valores);
    if (!ProximaLinha(q))
        return std::nullopt;
    return q.record();
}

QStringList Conexao::textos(const QString& sql, const QVariantList& valores)
{
    QStringList r;
    QSqlQuery q = executa(sql, valores);
    while (ProximaLinha(q))
        r << q.value(0).toString();
    return r;
}

void Conexao::iniciaTransacao(bool inteira)
{
    if (m_profundidade == 0) {
        if (!database().transaction())
            throw erroDe(database().lastError());
        m_desfeita = false;
        m_inteira = inteira;
    }
    ++m_profundidade;
}

void Conexao::confirmaTransacao()
{
    if (m_profundidade <= 0)
        return;
    if (--m_profundidade > 0)
        return;
    if (m_desfeita) {
        database().rollback();
        m_desfeita = false;
        terminouTransacao();
        throw ErroBanco(QStringLiteral("A operação foi desfeita."));
    }
    if (!database().commit()) {
        ErroBanco e = erroDe(database().lastError());
        encerraTransacaoPerdida();
        terminouTransacao();
        throw e;
    }
    terminouTransacao();
}

void Conexao::aoTerminarTransacao(std::function<void()> f)
{
    if (!emTransacao()) {
        f();
        return;
    }
    m_aoTerminar.push_back(std::move(f));
}

void Conexao::terminouTransacao()
{
    // Taken out first: what runs here may start the next transaction and ask to be told of its end.
    const std::vector<std::function<void()>> pendentes = std::exchange(m_aoTerminar, {});
    for (const auto& f : pendentes) {
        try {
            f();
        } catch (...) {
            // Runs also while an error unwinds the transaction's guard: nothing may leave it.
        }
    }
}

void Conexao::encerraTransacaoPerdida()
{
    // Qt's driver forgets a transaction whose commit failed, but the server keeps it open with the rows it
    // wrote locked (later edits of them would wait or conflict), and it cannot be rolled back without its
    // handle. Ending this attachment from a new one is what undoes it.
    QVariant anterior;
    try {
        anterior = valor(QStringLiteral("select current_connection from rdb$database"));
    } catch (const ErroBanco&) {
        // The connection itself is gone: the server drops its transaction with it.
    }
    if (!reabre() || !anterior.isValid())
        return;
    try {
        executa(QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"), {anterior}).finish();
    } catch (const ErroBanco&) {
    }
}

void Conexao::desfazTransacao()
{
    if (m_profundidade <= 0)
        return;
    if (--m_profundidade > 0) {
        m_desfeita = true;
        return;
    }
    database().rollback();
    m_desfeita = false;
    terminouTransacao();
}

const TabelaInfo& Conexao::tabela(const QString& nomeTabela)
{
    const QString chave = nomeTabela.trimmed().toUpper();
    auto it = m_tabelas.constFind(chave);
    if (it != m_tabelas.constEnd())
        return it.value();

    TabelaInfo t;
    t.nome = chave;
    QSqlQuery q = executa(
        QStringLiteral("select trim(rf.rdb$field_name), f.rdb$field_type, coalesce(f.rdb$character_length, 0), "
                       "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), coalesce(f.rdb$field_sub_type, 0), "
                       "coalesce(f.rdb$character_set_id, 0), "
                       "iif(rf.rdb$default_value is null and f.rdb$default_value is null and "
                       "rf.rdb$identity_type is null, 0, 1), iif(f.rdb$computed_blr is null, 0, 1), "
                       "coalesce(f.rdb$field_scale, 0) "
                       "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = ? order by rf.rdb$field_position"),
        {chave});
    while (ProximaLinha(q)) {
        ColunaInfo c;
        c.nome = q.value(0).toString();
        c.tipo = q.value(1).toInt();
        const bool textual = c.tipo == 14 || c.tipo == 37; // CHAR, VARCHAR
        c.tamanho = textual ? q.value(2).toInt() : 0;
        c.obrigatoria = q.value(3).toInt() == 1;
        c.blob = c.tipo == 261;
        c.blobTexto = c.blob && q.value(4).toInt() == 1;
        c.conjunto = q.value(5).toInt();
        c.padrao = q.value(6).toInt() == 1;
        c.calculada = q.value(7).toInt() == 1;
        c.escala = q.value(8).toInt();
        t.colunas.append(c);
    }
    if (t.colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Tabela %1 não existe no banco de dados.").arg(chave));

    QSqlQuery pk = executa(QStringLiteral("select trim(s.rdb$field_name) from rdb$relation_constraints rc "
                                          "join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
                                          "where rc.rdb$relation_name = ? and rc.rdb$constraint_type = 'PRIMARY KEY'"),
                           {chave});
    while (ProximaLinha(pk))
        for (ColunaInfo& c : t.colunas)
            if (c.nome == pk.value(0).toString())
                c.chave = true;
    t.chaveGerada = valor(QStringLiteral("select count(*) from rdb$generators where rdb$generator_name = ?"),
                          {QStringLiteral("GEN_%1_ID").arg(chave)})
                        .toInt() > 0;
    return m_tabelas.insert(chave, t).value();
}

Transacao::Transacao(Conexao& c, RecusaDesfaz recusa) : m_c(c)
{
    m_c.iniciaTransacao(recusa == RecusaDesfaz::AAcao);
}

Transacao::~Transacao()
{
    if (!m_feita)
        m_c.desfazTransacao();
}

void Transacao::commit()
{
    m_feita = true;
    m_c.confirmaTransacao();
}
