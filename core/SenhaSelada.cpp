/*
 * Turns the database password into text fit for DATA.INI and back, with libsodium's secretbox.
 * SelaSenha fetches or makes the key, encrypts under a fresh nonce and returns prefix plus base64;
 * AbreSenha undoes these steps and hands back a value without the prefix unchanged. Only sealing
 * may create a key: a new one could not open an older value, so AbreSenha goes straight to
 * leChave. Errors leave as std::runtime_error through falha.
 */
#include "core/SenhaSelada.h"

#include <sodium.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>

const char* const PrefixoSenhaSelada = "corvane-sealed:1:";

namespace {

[[noreturn]] void falha(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

void iniciaSodium()
{
    // A repeated call returns 1, not an error, so each public operation may call this first.
    if (sodium_init() < 0)
        falha(QStringLiteral("libsodium não pôde ser iniciada"));
}

QString pastaConfiguracao()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as not set.
    if (!xdg.isEmpty())
        return xdg;
    return qEnvironmentVariable("HOME") + QStringLiteral("/.config");
}

QByteArray leChave()
{
    QFile f(ArquivoChaveDados());
    if (!f.open(QIODevice::ReadOnly))
        falha(QStringLiteral("A chave da senha do banco não pôde ser lida: %1").arg(ArquivoChaveDados()));
    // One byte more than the key is asked for, so a file that is too long shows up as 33 bytes
    // instead of passing as a valid 32.
    QByteArray chave = f.read(crypto_secretbox_KEYBYTES + 1);
    if (chave.size() != int(crypto_secretbox_KEYBYTES)) {
        sodium_memzero(chave.data(), size_t(chave.size()));
        falha(QStringLiteral("A chave da senha do banco está danificada: %1").arg(ArquivoChaveDados()));
    }
    return chave;
}

// The key, made on first need. Only the owner may read it.
QByteArray chaveCriandoSeFaltar()
{
    const QString arquivo = ArquivoChaveDados();
    if (QFileInfo::exists(arquivo))
        return leChave();
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QDir().mkpath(pasta))
        falha(QStringLiteral("A pasta da chave não pôde ser criada: %1").arg(pasta));
    // mkpath also succeeds for a folder that exists already, so its rights are narrowed too.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QByteArray chave(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(chave.data()));
    // A key that was not saved must not be used: nothing sealed with it could be opened later.
    try {
        GravaArquivoSomenteDono(arquivo, chave);
    } catch (...) {
        sodium_memzero(chave.data(), size_t(chave.size()));
        throw;
    }
    return chave;
}

// Wipes the buffer on every way out of the scope, exceptions included. Declare it after the
// buffer, so that it is destroyed first. The buffer must not be shared with another QByteArray, as
// data() would then detach and the wipe would hit the copy.
struct Apagador
{
    QByteArray& b;
    ~Apagador()
    {
        if (!b.isEmpty())
            sodium_memzero(b.data(), size_t(b.size()));
    }
};

} // namespace

void GravaArquivoSomenteDono(const QString& arquivo, const QByteArray& conteudo)
{
    // Written beside the target with owner-only rights from the start, then renamed over it, so that neither
    // a half-written file nor a moment of wider rights is ever seen.
    const QByteArray destino = QFile::encodeName(arquivo);
    const QByteArray temporario = destino + ".tmp";
    auto erro = [&](const char* etapa) {
        // errno is read before unlink, which may change it.
        const QString motivo = QString::fromLocal8Bit(strerror(errno));
        ::unlink(temporario.constData());
        falha(QStringLiteral("Não foi possível gravar %1 (%2: %3).").arg(arquivo, QLatin1String(etapa), motivo));
    };
    ::unlink(temporario.constData());
    // O_EXCL refuses an existing file, hence the unlink just before.
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        erro("open");
    qsizetype feito = 0;
    while (feito < conteudo.size()) {
        // write may take less than asked: if 20 of 32 bytes go out, the next round writes 12 from
        // offset 20.
        const ssize_t n = ::write(fd, conteudo.constData() + feito, size_t(conteudo.size() - feito));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            erro("write");
        }
        feito += n;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        erro("fsync");
    }
    if (::close(fd) != 0)
        erro("close");
    if (::rename(temporario.constData(), destino.constData()) != 0)
        erro("rename");
}

QString ArquivoChaveDados()
{
    return pastaConfiguracao() + QStringLiteral("/corvane/datakey");
}

bool SenhaSelada(const QString& valor)
{
    return valor.startsWith(QLatin1String(PrefixoSenhaSelada));
}

QString SelaSenha(const QString& senha)
{
    iniciaSodium();
    QByteArray chave = chaveCriandoSeFaltar();
    Apagador a1{chave};
    QByteArray claro = senha.toUtf8();
    Apagador a2{claro};

    // Nonce (24), then MAC (16) and ciphertext: an 8-byte password gives 48 bytes, 64 characters
    // in base64.
    QByteArray caixa(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(caixa.data());
    // A nonce must not repeat under one key; a fresh one also makes the same password seal to a
    // different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                          size_t(claro.size()), nonce, reinterpret_cast<const unsigned char*>(chave.constData()));

    // The length counts the closing zero (65 for 48 bytes), at which fromLatin1 stops below.
    const size_t tamanho = sodium_base64_encoded_len(size_t(caixa.size()), sodium_base64_VARIANT_ORIGINAL);
    QByteArray b64(int(tamanho), '\0');
    sodium_bin2base64(b64.data(), tamanho, reinterpret_cast<const unsigned char*>(caixa.constData()),
                      size_t(caixa.size()), sodium_base64_VARIANT_ORIGINAL);
    return QLatin1String(PrefixoSenhaSelada) + QString::fromLatin1(b64.constData());
}

QString AbreSenha(const QString& valor)
{
    if (!SenhaSelada(valor))
        return valor;
    iniciaSodium();
    const QByteArray b64 = valor.mid(int(strlen(PrefixoSenhaSelada))).trimmed().toLatin1();
    // Decoded bytes are fewer than base64 characters, so this size is enough.
    QByteArray caixa(b64.size(), '\0');
    size_t tamanho = 0;
    // Below 40 bytes there is no room for nonce and MAC, and the unsigned subtractions further
    // down would wrap. Exactly 40 is an empty password.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(caixa.data()), size_t(caixa.size()), b64.constData(),
                          size_t(b64.size()), nullptr, &tamanho, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        tamanho < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        falha(QStringLiteral("A senha do banco em DATA.INI está danificada."));

    QByteArray chave = leChave();
    Apagador a1{chave};
    const auto* nonce = reinterpret_cast<const unsigned char*>(caixa.constData());
    const size_t cifrado = tamanho - crypto_secretbox_NONCEBYTES;
    QByteArray claro(int(cifrado - crypto_secretbox_MACBYTES), '\0');
    Apagador a2{claro};
    // The MAC is checked first, so a wrong key or a changed byte ends here and no text is
    // returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   cifrado, nonce, reinterpret_cast<const unsigned char*>(chave.constData())) != 0)
        falha(QStringLiteral("A senha do banco em DATA.INI não confere com a chave %1.").arg(ArquivoChaveDados()));
    return QString::fromUtf8(claro);
}
