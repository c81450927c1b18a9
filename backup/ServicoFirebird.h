#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <ibase.h>
#include <stdexcept>

class QIODevice;

// Where a configured database lives: a plain path is opened by the embedded engine of this process,
// "host:path" by the Firebird server on that host.
struct LocalBanco
{
    QString servidor; // empty for the embedded engine
    QString caminho;  // the file as the engine that opens it sees it

    static LocalBanco de(const QString& texto);
    bool embutido() const { return servidor.isEmpty(); }
    QString nomeServiceManager() const;
    QString nomeConexao() const; // what an attach takes: the path, or "host:path"
    QString noMesmoServidor(const QString& outroCaminho) const;
};

// An error reported by the client library, with its status codes interpreted into text. The codes are kept
// too, so that the tool can tell the user what happened without reading the engine's English.
class ErroFirebird : public std::runtime_error
{
public:
    ErroFirebird(const QString& texto, long codigo);
    static ErroFirebird doStatus(const ISC_STATUS* status);
    QString texto() const { return QString::fromUtf8(what()); }
    long codigo() const { return m_codigos.value(0); }
    bool tem(long codigo) const { return m_codigos.contains(codigo); }
    // The operating system's error numbers (errno) the engine passed on, such as ENOSPC.
    bool temErroDoSistema(int erro) const { return m_errosDoSistema.contains(erro); }
    bool loginRecusado() const;
    bool bancoEmUso() const;

private:
    QVector<long> m_codigos; // every engine code of the status, in its order; none for the tool's own errors
    QVector<int> m_errosDoSistema;
};

struct Credenciais
{
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;
    bool senhaLida = false; // false when the setting was missing or could not be opened
};

using RecebeLinha = std::function<void(const QString&)>;

// The server's backup and restore services. Each call attaches, starts the service, hands every line of
// its report to the caller as it arrives and detaches, whatever happens. A failure, whether the calls report
// it or only the service's own output does, is thrown as ErroFirebird.
class ServicoFirebird
{
public:
    ServicoFirebird(const LocalBanco& local, const Credenciais& credenciais);
    ~ServicoFirebird();
    ServicoFirebird(const ServicoFirebird&) = delete;
    ServicoFirebird& operator=(const ServicoFirebird&) = delete;

    void backup(const QString& banco, const QString& arquivo, const RecebeLinha& linha);
    // The backup file is read by this process and handed to the service as its input.
    void restaura(const QString& arquivo, const QString& banco, const RecebeLinha& linha);

private:
    void conecta();
    void desconecta();
    // `entrada`, when given, is what the service reads as its standard input.
    void executa(const std::string& pedido, const RecebeLinha& linha, QIODevice* entrada = nullptr);

    LocalBanco m_local;
    Credenciais m_credenciais;
    isc_svc_handle m_handle = 0;
};

// Number of user connections to a database other than this trial one. Throws ErroFirebird when the database
// cannot be opened; bancoEmUso() on that error tells a database held by another engine instance.
int outrasConexoes(const QString& nomeConexao, const Credenciais& credenciais);
