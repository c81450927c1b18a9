#include "core/Senhas.h"

#include <sodium.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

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

// Each check holds CustoSenhaMemoria while it runs: more threads than this buy little on an office machine.
constexpr int MaximoDeLinhas = 4;

int linhasParaUsar(int pedidas, int valores)
{
    int linhas = pedidas > 0 ? pedidas : int(std::thread::hardware_concurrency());
    if (pedidas <= 0)
        linhas = std::min(linhas, MaximoDeLinhas);
    return std::max(1, std::min(linhas, valores));
}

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

bool SenhaPedeNovoResumo(const QString& armazenada)
{
    if (SenhaEmClaro(armazenada))
        return true;
    iniciaSodium();
    // Non-zero also for a value of another function (argon2i) or one that does not parse.
    const QByteArray hash = armazenada.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), CustoSenhaOperacoes, CustoSenhaMemoria) != 0;
}

int PrimeiraSenhaQueConfere(const QString& digitada, const QVector<QString>& armazenadas, int linhas)
{
    iniciaSodium();
    const int total = int(armazenadas.size());
    std::atomic<int> proxima{0};
    // The lowest index found so far; a value after it need not be checked any more.
    std::atomic<int> achada{total};
    auto trabalha = [&] {
        for (int i = proxima++; i < total; i = proxima++) {
            if (i > achada.load())
                return;
            if (!ConfereSenha(digitada, armazenadas[i]))
                continue;
            int atual = achada.load();
            while (i < atual && !achada.compare_exchange_weak(atual, i)) {
            }
        }
    };
    const int quantas = linhasParaUsar(linhas, total);
    std::vector<std::thread> outras;
    outras.reserve(size_t(quantas - 1));
    for (int n = 1; n < quantas; ++n)
        outras.emplace_back(trabalha);
    trabalha();
    for (std::thread& t : outras)
        t.join();
    return achada < total ? achada.load() : -1;
}
