/*
 * Finds DATA.INI and the key file, and turns the user and password lines into credentials. le
 * takes a plain password as it stands; for a sealed one it loads the key, lets abre decode and
 * decrypt the text, then wipes the key. Failures are reported through senhaLida, not by
 * exceptions.
 */
#include "SenhaBanco.h"

#include "ArquivoIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sodium.h>
#include <vector>

namespace {

const QString prefixoSelado = QStringLiteral("corvane-sealed:1:");

QByteArray leChave(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Asks for one byte more than a key holds, so that an overlong file fails the size check in
    // abre instead of being silently cut.
    return f.read(crypto_secretbox_KEYBYTES + 1);
}

} // namespace

namespace SenhaBanco {

QString arquivoDataIni(const QString& pastaTrabalho, const QString& pastaPrograma)
{
    const QString naPastaDeTrabalho = QDir(pastaTrabalho).filePath(QStringLiteral("DATA.INI"));
    if (QFileInfo::exists(naPastaDeTrabalho))
        return naPastaDeTrabalho;
    return QDir(pastaPrograma).filePath(QStringLiteral("DATA.INI"));
}

QString arquivoChave()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/corvane/datakey");
}

bool abre(const QString& selado, const QByteArray& chave, QString* senha)
{
    if (sodium_init() < 0 || chave.size() != int(crypto_secretbox_KEYBYTES))
        return false;
    // The decoder is told to ignore no characters, so blanks around the base64 text must go first.
    const QByteArray texto = selado.mid(prefixoSelado.size()).trimmed().toLatin1();
    std::vector<unsigned char> bruto(size_t(texto.size()) + 1);
    size_t tamanho = 0;
    if (sodium_base642bin(bruto.data(), bruto.size(), texto.constData(), size_t(texto.size()), nullptr, &tamanho,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    // Keeps the unsigned subtractions below from wrapping round.
    if (tamanho < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return false;
    const unsigned char* nonce = bruto.data();
    const unsigned char* cifrado = bruto.data() + crypto_secretbox_NONCEBYTES;
    const size_t tamanhoCifrado = tamanho - crypto_secretbox_NONCEBYTES;
    // With a 24-byte nonce and a 16-byte tag, 45 decoded bytes leave 21 of ciphertext and 5 of
    // password. The extra byte keeps the buffer non-empty when the password is empty.
    std::vector<unsigned char> aberto(tamanhoCifrado - crypto_secretbox_MACBYTES + 1);
    const bool ok = crypto_secretbox_open_easy(aberto.data(), cifrado, tamanhoCifrado, nonce,
                                               reinterpret_cast<const unsigned char*>(chave.constData())) == 0;
    if (ok)
        *senha = QString::fromUtf8(reinterpret_cast<const char*>(aberto.data()),
                                   int(tamanhoCifrado - crypto_secretbox_MACBYTES));
    // Clears the buffer whether or not it opened; the caller's QString still holds the password.
    sodium_memzero(aberto.data(), aberto.size());
    return ok;
}

Credenciais le(const QString& dataIni, const QString& arquivoChave)
{
    Credenciais c;
    bool achouUsuario = false;
    const QString usuario = ArquivoIni::primeiroValor(dataIni, QStringLiteral("User_Name"), &achouUsuario).trimmed();
    // An empty user line leaves the default of Credenciais in place.
    if (achouUsuario && !usuario.isEmpty())
        c.usuario = usuario;

    bool achou = false;
    const QString valor = ArquivoIni::primeiroValor(dataIni, QStringLiteral("Password"), &achou);
    if (!achou)
        return c;
    // The prefix must follow "=" directly; any other value is taken as a plain password, blanks
    // included.
    if (!valor.startsWith(prefixoSelado)) {
        c.senha = valor;
        c.senhaLida = true;
        return c;
    }
    QByteArray chave = leChave(arquivoChave);
    // A missing key file gives an empty key, which abre rejects by its size.
    c.senhaLida = abre(valor, chave, &c.senha);
    if (!chave.isEmpty())
        sodium_memzero(chave.data(), size_t(chave.size()));
    return c;
}

} // namespace SenhaBanco
