#include "core/Senhas.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace {

void iniciaSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium não pôde ser iniciada");
}

// Wipes the bytes of a typed password once it has been checked.
struct BytesSecretos
{
    QByteArray b;
    explicit BytesSecretos(const QString& s) : b(s.toUtf8()) {}
    ~BytesSecretos()
    {
        if (!b.isEmpty())
            sodium_memzero(b.data(), size_t(b.size()));
    }
};

} // namespace

bool SenhaEmClaro(const QString& armazenada)
{
    return armazenada.size() <= 10;
}

QString GeraHashSenha(const QString& senha)
{
    iniciaSodium();
    BytesSecretos s(senha);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, s.b.constData(), size_t(s.b.size()), CustoSenhaOperacoes, CustoSenhaMemoria) != 0)
        throw std::runtime_error("Não foi possível gerar o resumo da senha (memória insuficiente).");
    return QString::fromLatin1(hash);
}

bool ConfereSenha(const QString& digitada, const QString& armazenada)
{
    iniciaSodium();
    BytesSecretos s(digitada);
    if (SenhaEmClaro(armazenada)) {
        BytesSecretos a(armazenada);
        return s.b.size() == a.b.size() && sodium_memcmp(s.b.constData(), a.b.constData(), size_t(s.b.size())) == 0;
    }
    const QByteArray hash = armazenada.toLatin1();
    if (!hash.startsWith("$argon2"))
        return false;
    return crypto_pwhash_str_verify(hash.constData(), s.b.constData(), size_t(s.b.size())) == 0;
}
