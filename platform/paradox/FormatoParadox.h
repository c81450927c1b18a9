#pragma once

// The lines in which the reader corvane-paradox hands one Paradox table to the program. The tables of the older
// system are years-old files from another program, and the Paradox library may abort or crash on one of them:
// read in a process of its own, such a file ends that reader and never the program with its database open.
//
//   corvane-paradox 2               first line
//   A <tab> count                   the records the table's header announces
//   C <tab> name <tab> kind         one per column asked for that the table has, in the order asked
//   R <tab> value <tab> value ...   one per record, a value per C line
//   F <tab> count                   last line: the table was read to its end, count R lines before it
//
// The reader hands its lines over after the C lines and then at least every thousand records: a reader that
// sends nothing for long is stuck on a damaged file (the Paradox library can loop for ever on one), and the
// program ends it.
//
// A blank field is an empty value; any other value starts with the letter of its kind:
//   T text: the table's bytes in Latin-1, with \ tab, line feed and carriage return written as \\ \t \n \r
//   I whole number   N number in C notation   L logical, 0 or 1
//   D date yyyy-mm-dd (as stored, which may be no date at all)
//   H time hh:mm:ss.zzz   S timestamp yyyy-mm-dd hh:mm:ss.zzz
// A column of a kind that is not read (binary data, pictures, bytes) has the kind '-' and only empty values.
namespace FormatoParadox {

constexpr const char* Cabecalho = "corvane-paradox 2";
constexpr char Anunciados = 'A';
constexpr char Coluna = 'C';
constexpr char Registro = 'R';
constexpr char Fim = 'F';
constexpr char Separador = '\t';

constexpr char Texto = 'T';
constexpr char Inteiro = 'I';
constexpr char Numero = 'N';
constexpr char Logico = 'L';
constexpr char Data = 'D';
constexpr char Hora = 'H';
constexpr char Momento = 'S';
constexpr char Ignorado = '-';

} // namespace FormatoParadox

// How a reading ended; the reader exits with this code, and the program names the cause from it.
enum class ResultadoLeitura : int {
    Lida = 0,
    Uso = 1,         // no table given
    NaoEParadox = 2, // the file could not be opened as a Paradox table
    Danificada = 3,  // its header describes no sensible record
    RegistroIlegivel = 4,
    SaidaFalhou = 5,
    Incompleta = 6, // the file ends before the blocks its header counts, or a read of it came back short
};
