// corvane-paradox: reads one Paradox table of the older system and prints its records for the program's import.
//   corvane-paradox <table file> [column ...]
#include "platform/paradox/leitor/LeitorTabela.h"

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("uso: corvane-paradox <tabela.DB> [coluna ...]\n", stderr);
        return int(ResultadoLeitura::Uso);
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const std::vector<std::string> colunas(argv + 2, argv + argc);
    return int(LeTabela(argv[1], colunas, stdout, stderr));
}
