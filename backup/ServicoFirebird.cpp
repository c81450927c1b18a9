#include "ServicoFirebird.h"

#include "SinalEncerramento.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

QString textoDoStatus(const ISC_STATUS* status)
{
    QStringList partes;
    const ISC_STATUS* p = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        partes << QString::fromUtf8(buffer);
    return partes.join(QLatin1Char('\n'));
}

bool falhou(const ISC_STATUS* status)
{
    return status[0] == 1 && status[1] != 0;
}

[[noreturn]] void lanca(const ISC_STATUS* status)
{
    throw ErroFirebird::doStatus(status);
}

void confere(const ISC_STATUS* status)
{
    if (falhou(status))
        lanca(status);
}

// An item and its bytes, after their length in one byte (two, low byte first, for a long one).
void poeBytes(std::string& spb, char item, const QByteArray& bytes, bool longo)
{
    spb.push_back(item);
    spb.push_back(char(bytes.size() & 0xff));
    if (longo)
        spb.push_back(char((bytes.size() >> 8) & 0xff));
    spb.append(bytes.constData(), size_t(bytes.size()));
}

// Clumplets carry their length in one byte (two for a long one): a longer text would be cut and the rest of
// it read as further items.
void poeTexto(std::string& spb, char item, const QString& valor, bool longo)
{
    const QByteArray bytes = valor.toUtf8();
    const int limite = longo ? 0xffff : 0xff;
    if (bytes.size() > limite)
        throw ErroFirebird(
            longo ? QStringLiteral("O caminho \"%1\" passa de %2 bytes.").arg(valor).arg(limite)
                  : QStringLiteral("O usuário ou a senha do banco de dados passa de %1 bytes.").arg(limite),
            0);
    poeBytes(spb, item, bytes, longo);
}

void poeInteiro(std::string& spb, char item, unsigned int valor)
{
    spb.push_back(item);
    for (int i = 0; i < 4; ++i)
        spb.push_back(char((valor >> (8 * i)) & 0xff));
}

// The next piece of the service's input: never more than it asked for (it refuses that), and an empty piece
// once the input has ended, which the service reads as its end.
void poeEntrada(std::string& envio, QIODevice& entrada, unsigned pedidos)
{
    // The whole query goes in a buffer of at most 64 KiB, and a piece carries a two-byte length.
    constexpr unsigned maximo = 32768;
    const QByteArray pedaco = entrada.read(qint64(std::min(pedidos, maximo)));
    if (pedaco.isEmpty() && !entrada.atEnd())
        throw ErroFirebird(QStringLiteral("Não foi possível ler o arquivo de backup: %1").arg(entrada.errorString()),
                           0);
    poeBytes(envio, char(isc_info_svc_line), pedaco, true);
}

// The service reports a failure that happens after it started only in its output.
bool linhaDeErro(const QString& linha)
{
    return linha.contains(QLatin1String("ERROR:"), Qt::CaseSensitive);
}

} // namespace

LocalBanco LocalBanco::de(const QString& texto)
{
    LocalBanco local;
    // "host:path" and "host/port:path" name a server; a path of this machine begins with "/" or ".".
    const int doisPontos = texto.indexOf(QLatin1Char(':'));
    const bool caminhoLocal = texto.startsWith(QLatin1Char('/')) || texto.startsWith(QLatin1Char('.'));
    if (doisPontos > 0 && !caminhoLocal) {
        local.servidor = texto.left(doisPontos);
        local.caminho = texto.mid(doisPontos + 1);
    } else {
        local.caminho = texto;
    }
    return local;
}

QString LocalBanco::nomeServiceManager() const
{
    return embutido() ? QStringLiteral("service_mgr") : servidor + QStringLiteral(":service_mgr");
}

QString LocalBanco::nomeConexao() const
{
    return noMesmoServidor(caminho);
}

QString LocalBanco::noMesmoServidor(const QString& outroCaminho) const
{
    return embutido() ? outroCaminho : servidor + QLatin1Char(':') + outroCaminho;
}

ErroFirebird::ErroFirebird(const QString& texto, long codigo) : std::runtime_error(texto.toStdString())
{
    if (codigo != 0)
        m_codigos << codigo;
}

ErroFirebird ErroFirebird::doStatus(const ISC_STATUS* status)
{
    ErroFirebird erro(textoDoStatus(status), 0);
    // Pairs of a kind and a value, but a counted string takes a length and a pointer.
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS tipo = *p;
        if (tipo == isc_arg_gds)
            erro.m_codigos << long(p[1]);
        else if (tipo == isc_arg_unix)
            erro.m_errosDoSistema << int(p[1]);
        p += tipo == isc_arg_cstring ? 3 : 2;
    }
    return erro;
}

bool ErroFirebird::loginRecusado() const
{
    return tem(isc_login);
}

bool ErroFirebird::bancoEmUso() const
{
    // Another engine instance (another process's embedded engine, or the server) holds the file.
    return tem(isc_lock_conflict) || texto().contains(QLatin1String("already opened"));
}

ServicoFirebird::ServicoFirebird(const LocalBanco& local, const Credenciais& credenciais)
    : m_local(local), m_credenciais(credenciais)
{
}

ServicoFirebird::~ServicoFirebird()
{
    desconecta();
}

void ServicoFirebird::conecta()
{
    std::string spb;
    spb.push_back(char(isc_spb_version));
    spb.push_back(char(isc_spb_current_version));
    poeTexto(spb, char(isc_spb_user_name), m_credenciais.usuario, false);
    poeTexto(spb, char(isc_spb_password), m_credenciais.senha, false);
    ISC_STATUS_ARRAY status;
    const QByteArray nome = m_local.nomeServiceManager().toUtf8();
    isc_service_attach(status, 0, nome.constData(), &m_handle, static_cast<unsigned short>(spb.size()), spb.data());
    // The engine puts in its own signal handlers when first used: the tool's take their place again.
    SinalEncerramento::reinstala();
    // The buffer held the password: do not leave it in memory longer than needed.
    std::fill(spb.begin(), spb.end(), '\0');
    if (falhou(status)) {
        m_handle = 0;
        lanca(status);
    }
}

void ServicoFirebird::desconecta()
{
    if (!m_handle)
        return;
    ISC_STATUS_ARRAY status;
    isc_service_detach(status, &m_handle);
    m_handle = 0;
}

void ServicoFirebird::backup(const QString& banco, const QString& arquivo, const RecebeLinha& linha)
{
    std::string pedido;
    pedido.push_back(char(isc_action_svc_backup));
    poeTexto(pedido, char(isc_spb_dbname), banco, true);
    poeTexto(pedido, char(isc_spb_bkp_file), arquivo, true);
    pedido.push_back(char(isc_spb_verbose));
    poeInteiro(pedido, char(isc_spb_options), isc_spb_bkp_ignore_limbo | isc_spb_bkp_non_transportable);
    executa(pedido, linha);
}

void ServicoFirebird::restaura(const QString& arquivo, const QString& banco, const RecebeLinha& linha)
{
    // The tool reads the backup and hands it to the service, which may run as another user (a server) and
    // need not be able to read the user's files: a backup is kept for its owner only.
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErroFirebird(
            QStringLiteral("Não foi possível ler o arquivo de backup %1: %2").arg(arquivo, entrada.errorString()), 0);
    std::string pedido;
    pedido.push_back(char(isc_action_svc_restore));
    poeTexto(pedido, char(isc_spb_bkp_file), QStringLiteral("stdin"), true);
    poeTexto(pedido, char(isc_spb_dbname), banco, true);
    pedido.push_back(char(isc_spb_verbose));
    poeInteiro(pedido, char(isc_spb_options), isc_spb_res_create);
    poeInteiro(pedido, char(isc_spb_res_page_size), 4096);
    executa(pedido, linha, &entrada);
}

void ServicoFirebird::executa(const std::string& pedido, const RecebeLinha& linha, QIODevice* entrada)
{
    struct Desconecta
    {
        ServicoFirebird* servico;
        ~Desconecta() { servico->desconecta(); }
    } desconectaNoFim{this};

    conecta();
    ISC_STATUS_ARRAY status;
    isc_service_start(status, &m_handle, nullptr, static_cast<unsigned short>(pedido.size()), pedido.data());
    confere(status);

    // With an input, the service also tells how many bytes of it it wants next.
    const char itens[] = {isc_info_svc_line, isc_info_svc_stdin};
    const short quantosItens = entrada ? 2 : 1;
    std::vector<char> resposta(16384);
    std::string envio;
    unsigned pedidos = 0;
    QStringList erros;
    for (;;) {
        envio.clear();
        if (entrada && pedidos > 0)
            poeEntrada(envio, *entrada, pedidos);
        isc_service_query(status, &m_handle, nullptr, static_cast<unsigned short>(envio.size()), envio.data(),
                          quantosItens, itens, static_cast<unsigned short>(resposta.size()), resposta.data());
        confere(status);
        const char* p = resposta.data();
        const char* fim = p + resposta.size();
        bool escreveu = false;
        bool aindaNao = false;
        pedidos = 0;
        while (p < fim && *p != isc_info_end) {
            const char item = *p++;
            if (item == isc_info_svc_line) {
                const int tamanho = int(isc_vax_integer(p, 2));
                p += 2;
                if (tamanho == 0)
                    continue;
                escreveu = true;
                const QString texto = QString::fromUtf8(p, tamanho);
                p += tamanho;
                if (linhaDeErro(texto))
                    erros << texto;
                linha(texto);
            } else if (item == isc_info_svc_stdin) {
                pedidos = unsigned(isc_vax_integer(p, 4));
                p += 4;
            } else if (item == isc_info_truncated || item == isc_info_svc_timeout || item == isc_info_data_not_ready) {
                aindaNao = true;
            } else {
                break;
            }
        }
        // Over when the service has nothing more to say and wants nothing more.
        if (!escreveu && pedidos == 0 && !aindaNao)
            break;
    }
    // All of them: the cause often comes in the line after the first.
    if (!erros.isEmpty())
        throw ErroFirebird(erros.join(QLatin1Char('\n')), 0);
}

int outrasConexoes(const QString& nomeConexao, const Credenciais& credenciais)
{
    std::string dpb;
    dpb.push_back(char(isc_dpb_version1));
    poeTexto(dpb, char(isc_dpb_user_name), credenciais.usuario, false);
    poeTexto(dpb, char(isc_dpb_password), credenciais.senha, false);
    ISC_STATUS_ARRAY status;
    isc_db_handle banco = 0;
    const QByteArray nome = nomeConexao.toUtf8();
    isc_attach_database(status, 0, nome.constData(), &banco, static_cast<short>(dpb.size()), dpb.data());
    SinalEncerramento::reinstala();
    std::fill(dpb.begin(), dpb.end(), '\0');
    confere(status);

    isc_tr_handle transacao = 0;
    isc_stmt_handle comando = 0;
    auto fecha = [&] {
        ISC_STATUS_ARRAY s;
        if (comando)
            isc_dsql_free_statement(s, &comando, DSQL_drop);
        if (transacao)
            isc_rollback_transaction(s, &transacao);
        isc_detach_database(s, &banco);
    };
    try {
        isc_start_transaction(status, &transacao, 1, &banco, 0, nullptr);
        confere(status);
        isc_dsql_allocate_statement(status, &banco, &comando);
        confere(status);
        std::vector<char> memoria(XSQLDA_LENGTH(1));
        auto* saida = reinterpret_cast<XSQLDA*>(memoria.data());
        saida->version = SQLDA_VERSION1;
        saida->sqln = 1;
        static const char sql[] = "SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                  "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0";
        isc_dsql_prepare(status, &transacao, &comando, 0, sql, SQL_DIALECT_V6, saida);
        confere(status);
        ISC_INT64 quantos = 0;
        short indicador = 0;
        saida->sqlvar[0].sqltype = SQL_INT64 + 1;
        saida->sqlvar[0].sqlscale = 0;
        saida->sqlvar[0].sqllen = sizeof quantos;
        saida->sqlvar[0].sqldata = reinterpret_cast<char*>(&quantos);
        saida->sqlvar[0].sqlind = &indicador;
        isc_dsql_execute(status, &transacao, &comando, SQL_DIALECT_V6, nullptr);
        confere(status);
        isc_dsql_fetch(status, &comando, SQL_DIALECT_V6, saida);
        confere(status);
        fecha();
        return int(quantos);
    } catch (...) {
        fecha();
        throw;
    }
}
