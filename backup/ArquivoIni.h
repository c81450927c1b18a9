#pragma once

#include <QString>
#include <stdexcept>

class ErroGravacaoIni : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An INI file read and written one key at a time. Sections and keys are found without regard to case; a
// write changes only the line of its key (or adds the section or the key), so every other line of the file,
// those of other programs included, stays as it was.
namespace ArquivoIni {

// The value of the key, trimmed; empty when the file, the section or the key is missing.
QString le(const QString& arquivo, const QString& secao, const QString& chave);

// Writes the key, creating the file, the section or the key as needed; a line break inside the value is
// written as a blank, so the value stays on its own line. Throws ErroGravacaoIni.
void grava(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);

// The first "key=value" line of the file whose key matches, whatever section it is in; empty when none.
QString primeiroValor(const QString& arquivo, const QString& chave, bool* achou = nullptr);

} // namespace ArquivoIni
