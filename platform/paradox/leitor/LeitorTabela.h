#pragma once

#include "platform/paradox/FormatoParadox.h"

#include <cstdio>
#include <string>
#include <vector>

// Writes the table's records, in the lines of FormatoParadox.h, to `saida`: the columns named in `colunas`
// (matched without regard to case; all of them when none is named), or an error text to `erros`.
ResultadoLeitura LeTabela(const std::string& arquivo, const std::vector<std::string>& colunas, std::FILE* saida,
                          std::FILE* erros);
