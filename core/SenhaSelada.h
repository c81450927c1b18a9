#pragma once

#include <QString>

// The database password as DATA.INI keeps it: "corvane-sealed:1:" followed by standard base64 (with padding)
// of a 24-byte nonce and the secretbox ciphertext of the UTF-8 password, under the 32-byte key in the file
// corvane/datakey of the user's configuration folder ($XDG_CONFIG_HOME, else $HOME/.config). The backup tool
// reads the same value with its own code, so this layout is fixed.

extern const char* const PrefixoSenhaSelada;

// Writes a whole file readable and writable by its owner only (0600); throws std::runtime_error naming the file.
class QByteArray;
void GravaArquivoSomenteDono(const QString& arquivo, const QByteArray& conteudo);

// The path of the key file.
QString ArquivoChaveDados();

// Seals a password; creates the key (0600, folder 0700) when there is none. Throws std::runtime_error.
QString SelaSenha(const QString& senha);

// True when the value is in the sealed form (by its prefix).
bool SenhaSelada(const QString& valor);

// The password a DATA.INI value stands for: a sealed value is opened with the key, any other value is the
// password itself. Throws std::runtime_error when a sealed value cannot be opened (no key, wrong key, damage).
QString AbreSenha(const QString& valor);
