#pragma once

#include <cstdio>
#include <string>
#include <vector>

// How a reading ended; the process exits with this code.
enum class ResultadoLeitura : int {
    Lida = 0,
    Uso = 1,         // no table given
    NaoEParadox = 2, // the file could not be opened as a Paradox table
    Danificada = 3,  // its header describes no sensible record
    RegistroIlegivel = 4,
    SaidaFalhou = 5,
};

// Writes the table's records, in the lines of FormatoParadox.h, to `saida`: the columns named in `colunas`
// (matched without regard to case; all of them when none is named), or an error text to `erros`.
ResultadoLeitura LeTabela(const std::string& arquivo, const std::vector<std::string>& colunas, std::FILE* saida,
                          std::FILE* erros);
