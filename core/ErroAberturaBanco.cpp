/*
 * Turns a Firebird status vector into an ErroAberturaBanco whose Motivo tells why a database could
 * not be opened or created, and makes a trial attach or a drop by direct client calls. deStatus()
 * splits the vector into entries, picks the motive from the first code and, for an I/O error,
 * looks further for the open or create code and the system error after it. TestaAberturaBanco()
 * and ApagaBanco() both attach through anexa(), but a failure is an exception in the first and
 * false in the second.
 */
#include "core/ErroAberturaBanco.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

QString textoStatus(const ISC_STATUS* status)
{
    QString texto;
    char buffer[1024];
    const ISC_STATUS* p = status;
    // fb_interpret moves p past each message it writes and returns 0 when none is left, so the
    // loop gathers the whole chain, joined by " - ".
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" - ");
        texto += QString::fromLocal8Bit(buffer);
    }
    return texto;
}

// One entry of a status vector: an error code, or what follows it (a text, a number, the system's error).
struct Argumento
{
    ISC_STATUS tipo;
    ISC_STATUS numero = 0;
    QString texto;
};

// The vector {isc_arg_gds, isc_io_error, isc_arg_string, "open", isc_arg_gds, isc_io_open_err,
// isc_arg_unix, 2, isc_arg_end} gives four entries. Texts are copied, so the result does not
// depend on the vector afterwards.
std::vector<Argumento> argumentos(const ISC_STATUS* status)
{
    std::vector<Argumento> lidos;
    const ISC_STATUS* p = status;
    // A zero code in first place means no error; the empty list then leads deStatus() to
    // Motivo::Outro.
    if (*p == isc_arg_gds && p[1] == 0)
        return lidos;
    while (*p != isc_arg_end) {
        Argumento a{*p++, 0, QString()};
        switch (a.tipo) {
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            a.texto = QString::fromLocal8Bit(reinterpret_cast<const char*>(*p++));
            break;
        // This kind takes three slots (type, length, pointer) where the others take two. Each case
        // must consume exactly its own slots, or the following entries are misread.
        case isc_arg_cstring: {
            const auto tamanho = int(*p++);
            a.texto = QString::fromLocal8Bit(reinterpret_cast<const char*>(*p++), tamanho);
            break;
        }
        default:
            a.numero = *p++;
        }
        lidos.push_back(a);
    }
    return lidos;
}

// The system error a server sends over the network comes as its text, the embedded engine's as its number.
bool ehErroDoSistema(const Argumento& a, int erro, const char* textoEmIngles)
{
    if (a.tipo == isc_arg_unix)
        return a.numero == erro;
    // The text may be in English or in this process's language; any other wording leaves the
    // general motive, SemAcesso or NaoCriado.
    return a.texto == QLatin1String(textoEmIngles) || a.texto == QString::fromLocal8Bit(std::strerror(erro));
}

// A database parameter block with the user and the password, wiped when it goes: it holds the password.
class Parametros
{
public:
    // The block is a version byte followed by one item per value: its code, a length byte and the
    // bytes.
    Parametros(const QString& usuario, const QString& senha)
    {
        m_dados.push_back(char(isc_dpb_version1));
        poe(isc_dpb_user_name, usuario.toUtf8());
        QByteArray s = senha.toUtf8();
        poe(isc_dpb_password, s);
        std::fill(s.begin(), s.end(), '\0');
    }
    ~Parametros() { std::fill(m_dados.begin(), m_dados.end(), '\0'); }
    Parametros(const Parametros&) = delete;
    Parametros& operator=(const Parametros&) = delete;
    const char* dados() const { return m_dados.data(); }
    // At most 1 + 257 + 257 = 515 bytes, so the size fits a short.
    short tamanho() const { return short(m_dados.size()); }

private:
    void poe(char item, const QByteArray& valor)
    {
        m_dados.push_back(item);
        // The length has a single byte, so a value of 300 bytes is written as 255 and cut there;
        // the append below must use the same limit. These are UTF-8 bytes, not characters.
        m_dados.push_back(char(qMin(valor.size(), 255)));
        m_dados.append(valor.constData(), size_t(qMin(valor.size(), 255)));
    }
    std::string m_dados;
};

// Attaches to the database as `usuario`; false, with the status filled in, when it cannot.
bool anexa(const QString& banco, const QString& usuario, const QString& senha, isc_db_handle* db, ISC_STATUS* status)
{
    const QByteArray nome = banco.toLocal8Bit();
    const Parametros dpb(usuario, senha);
    // The call returns zero on success, hence the negation; *db must be zero on entry.
    return !isc_attach_database(status, 0, nome.constData(), db, dpb.tamanho(), dpb.dados());
}

} // namespace

ErroAberturaBanco::ErroAberturaBanco(Motivo motivo, const QString& texto, const QString& causa, int codigo)
    : ErroBanco(texto, codigo), m_motivo(motivo), m_causa(causa)
{
}

ErroAberturaBanco ErroAberturaBanco::deStatus(const ISC_STATUS* status)
{
    const std::vector<Argumento> lidos = argumentos(status);
    Motivo motivo = Motivo::Outro;
    QString causa;
    const ISC_STATUS primeiro = lidos.empty() ? 0 : lidos.front().numero;
    if (primeiro == isc_network_error) {
        motivo = Motivo::SemResposta;
    } else if (primeiro == isc_login) {
        motivo = Motivo::SenhaRecusada;
    } else if (primeiro == isc_bad_db_format) {
        motivo = Motivo::NaoEBanco;
    } else if (primeiro == isc_io_error) {
        // A file too short to hold a database header fails on its first read.
        motivo = Motivo::NaoEBanco;
        // Entry 0 is isc_io_error itself. Without an open or create code further on, the motive
        // stays NaoEBanco.
        for (size_t i = 1; i < lidos.size(); ++i) {
            const Argumento& a = lidos[i];
            // The type is tested too, since a number of another kind could equal one of these
            // codes.
            if (a.tipo != isc_arg_gds || (a.numero != isc_io_open_err && a.numero != isc_io_create_err))
                continue;
            const bool abrindo = a.numero == isc_io_open_err;
            motivo = abrindo ? Motivo::SemAcesso : Motivo::NaoCriado;
            if (i + 1 < lidos.size()) {
                // The system error comes right after the code. With isc_io_open_err followed by
                // isc_arg_unix and ENOENT, causa gets the system's text and the motive goes from
                // SemAcesso to NaoExiste.
                const Argumento& sistema = lidos[i + 1];
                causa = sistema.tipo == isc_arg_unix ? QString::fromLocal8Bit(std::strerror(int(sistema.numero)))
                                                     : sistema.texto;
                if (abrindo && ehErroDoSistema(sistema, ENOENT, "No such file or directory"))
                    motivo = Motivo::NaoExiste;
                else if (!abrindo && ehErroDoSistema(sistema, EEXIST, "File exists"))
                    motivo = Motivo::JaExiste;
            }
            break;
        }
    }
    return ErroAberturaBanco(motivo, textoStatus(status), causa, int(isc_sqlcode(status)));
}

void TestaAberturaBanco(const QString& banco, const QString& usuario, const QString& senha)
{
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    if (!anexa(banco, usuario, senha, &db, status))
        throw ErroAberturaBanco::deStatus(status);
    isc_detach_database(status, &db);
}

bool ApagaBanco(const QString& banco, const QString& usuario, const QString& senha)
{
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    if (!anexa(banco, usuario, senha, &db, status))
        return false;
    // The drop works on an attached database and ends the attachment when it succeeds; only after
    // a failure is there still one to detach.
    if (isc_drop_database(status, &db)) {
        isc_detach_database(status, &db);
        return false;
    }
    return true;
}
