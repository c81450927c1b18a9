#include "platform/paradox/leitor/LeitorTabela.h"

#include "platform/paradox/FormatoParadox.h"

// The library's header does not declare C linkage itself.
extern "C" {
#include <paradox.h>
}

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

namespace F = FormatoParadox;

// The library gives a blank date, time, long or autoincrement field as this value, with a result that says
// "not blank"; no real value of those kinds has it.
constexpr long LongEmBranco = -2147483647L - 1;
// Paradox counts days from 1 January of year 1; the library's calendar routine takes Julian day numbers.
constexpr long DiaZeroParadox = 1721425;
constexpr long long MsPorDia = 86400000LL;
// Beyond these a value is a damaged field, not a date or a memo of a workshop's table.
constexpr double MaiorMomentoMs = 1e15;
constexpr int MaiorMemo = 16 * 1024 * 1024;
constexpr int MaisCasasBcd = 32;
constexpr int MaiorNomeCampo = 256;
// A memo field ends with the ten bytes that point into the memo file.
constexpr int PonteiroMemo = 10;

// The program's watch on a reader: the lines go out at least this often, so that a reader at work is never
// taken for one stuck on a damaged file.
constexpr int RegistrosPorEntrega = 1000;
// Paradox counts a block's size in kilobytes.
constexpr unsigned long long BytesPorKb = 1024;

// What the library's callbacks need: where its complaints go, and whether a read of the file came back short.
struct Contexto
{
    std::FILE* erros = nullptr;
    size_t (*leOriginal)(pxdoc_t*, pxstream_t*, size_t, void*) = nullptr;
    bool leituraCurta = false;
};

void erroDaBiblioteca(pxdoc_t*, int, const char* texto, void* dados)
{
    std::fprintf(static_cast<Contexto*>(dados)->erros, "pxlib: %s\n", texto ? texto : "");
}

// The library takes a read past the end of the file for a record of zeros: every read is checked here.
size_t leConferindo(pxdoc_t* doc, pxstream_t* fluxo, size_t bytes, void* destino)
{
    auto* c = static_cast<Contexto*>(doc->errorhandler_user_data);
    const size_t lidos = c->leOriginal(doc, fluxo, bytes, destino);
    if (lidos < bytes)
        c->leituraCurta = true;
    return lidos;
}

// deslocamento and tamanho are in bytes of the raw record; casas matters to BCD fields only.
struct Campo
{
    std::string nome;
    int tipo = 0;
    int deslocamento = 0;
    int tamanho = 0;
    int casas = 0;
};

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// accented bytes have where char is signed.
bool iguaisSemCaixa(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ehMemo(int tipo)
{
    return tipo == pxfMemoBLOb || tipo == pxfFmtMemoBLOb;
}

// The letter must agree with the one Leitura::acrescenta puts before the values of the same type.
// An ignored type still gets its column line, and its place in each record stays empty.
char letraDoTipo(int tipo)
{
    switch (tipo) {
    case pxfAlpha:
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
        return F::Texto;
    case pxfShort:
    case pxfLong:
    case pxfAutoInc:
        return F::Inteiro;
    case pxfNumber:
    case pxfCurrency:
    case pxfBCD:
        return F::Numero;
    case pxfLogical:
        return F::Logico;
    case pxfDate:
        return F::Data;
    case pxfTime:
        return F::Hora;
    case pxfTimestamp:
        return F::Momento;
    default:
        return F::Ignorado; // binary data, OLE, pictures, bytes
    }
}

// The memo file beside the table: the same name with the extension .MB, in any case.
std::string arquivoMemo(const std::string& tabela)
{
    namespace fs = std::filesystem;
    const fs::path caminho(tabela);
    // A bare file name has an empty parent path, which cannot be listed, so the current folder
    // stands in for it.
    const fs::path pasta = caminho.parent_path().empty() ? fs::path(".") : caminho.parent_path();
    const std::string nome = caminho.stem().string();
    std::error_code erro;
    // The error_code forms keep a folder that cannot be listed from throwing: the loop ends, the
    // result is empty and the memos come out blank. For CLIENTES.DB a file clientes.mb is
    // accepted.
    for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        const fs::path& p = it->path();
        if (iguaisSemCaixa(p.stem().string(), nome) && iguaisSemCaixa(p.extension().string(), ".MB") &&
            it->is_regular_file(erro))
            return p.string();
    }
    return {};
}

// Line breaks and tabs become escapes so that a value stays in its place on the record's single
// line. The backslash is doubled so that a stored backslash followed by t is not taken for a tab.
// Zero bytes are dropped.
void acrescentaTexto(std::string& linha, const char* texto, size_t tamanho)
{
    linha += F::Texto;
    for (size_t i = 0; i < tamanho; ++i) {
        switch (const char c = texto[i]) {
        case '\\':
            linha += "\\\\";
            break;
        case '\t':
            linha += "\\t";
            break;
        case '\n':
            linha += "\\n";
            break;
        case '\r':
            linha += "\\r";
            break;
        case '\0':
            break;
        default:
            linha += c;
        }
    }
}

// Day 730120 gives 730120 + 1721425 = 2451545, the Julian day of 2000-01-01. The letter is a
// parameter because momento writes its date part through here too.
void acrescentaData(std::string& linha, long dias, char letra)
{
    int ano = 0, mes = 0, dia = 0;
    PX_SdnToGregorian(dias + DiaZeroParadox, &ano, &mes, &dia);
    char b[48];
    std::snprintf(b, sizeof b, "%c%04d-%02d-%02d", letra, ano, mes, dia);
    linha += b;
}

// Expects 0 to 86399999, which both callers ensure. 45296789 comes out as 12:34:56.789.
void acrescentaHora(std::string& linha, long long ms)
{
    char b[32];
    std::snprintf(b, sizeof b, "%02lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    linha += b;
}

// BCD text goes to the line without escaping, so only digits, minus and point may pass; null and
// empty are refused.
bool textoDeNumero(const char* s)
{
    if (!s || !*s)
        return false;
    for (const char* p = s; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != '-' && *p != '.')
            return false;
    return true;
}

class Leitura
{
public:
    // The document is borrowed: the Documento in LeTabela owns it and must outlive this object.
    Leitura(pxdoc_t* doc, bool memoAberto) : m_doc(doc), m_memoAberto(memoAberto) {}

    // One field of the record, every result of the library checked before it is used.
    void acrescenta(const Campo& c, char* registro, std::string& linha)
    {
        // lerCampos has checked that the field's bytes end within the record. A blank or refused
        // value appends nothing, not even its letter, so that its place between separators stays
        // empty.
        char* p = registro + c.deslocamento;
        switch (c.tipo) {
        case pxfAlpha:
            alfa(p, c.tamanho, linha);
            break;
        case pxfShort: {
            short v = 0;
            if (PX_get_data_short(m_doc, p, c.tamanho, &v) > 0)
                linha += F::Inteiro + std::to_string(v);
            break;
        }
        case pxfLong:
        case pxfAutoInc: {
            long v = 0;
            if (PX_get_data_long(m_doc, p, c.tamanho, &v) > 0 && v != LongEmBranco)
                linha += F::Inteiro + std::to_string(v);
            break;
        }
        case pxfNumber:
        case pxfCurrency: {
            double v = 0;
            if (PX_get_data_double(m_doc, p, c.tamanho, &v) > 0 && std::isfinite(v)) {
                char b[40];
                // Seventeen significant digits bring the same double back when the text is parsed;
                // 0.1 is written as 0.10000000000000001.
                std::snprintf(b, sizeof b, "%c%.17g", F::Numero, v);
                linha += b;
            }
            break;
        }
        case pxfBCD:
            bcd(p, c.casas, linha);
            break;
        case pxfLogical: {
            char v = 0;
            if (PX_get_data_byte(m_doc, p, c.tamanho, &v) > 0)
                linha += std::string(1, F::Logico) + (v ? '1' : '0');
            break;
        }
        case pxfDate: {
            long v = 0;
            if (PX_get_data_long(m_doc, p, c.tamanho, &v) > 0 && v != LongEmBranco)
                acrescentaData(linha, v, F::Data);
            break;
        }
        case pxfTime: {
            long v = 0;
            // The lower bound also shuts out LongEmBranco, which is negative.
            if (PX_get_data_long(m_doc, p, c.tamanho, &v) > 0 && v >= 0 && v < MsPorDia) {
                linha += F::Hora;
                acrescentaHora(linha, v);
            }
            break;
        }
        case pxfTimestamp:
            momento(p, c.tamanho, linha);
            break;
        case pxfMemoBLOb:
        case pxfFmtMemoBLOb:
            memo(p, c.tamanho, linha);
            break;
        default:
            break;
        }
    }

private:
    void alfa(char* p, int tamanho, std::string& linha)
    {
        char* v = nullptr;
        if (PX_get_data_alpha(m_doc, p, tamanho, &v) > 0 && v)
            acrescentaTexto(linha, v, std::strlen(v));
        // The library allocates the text, so it is given back through the document's own free
        // function, also when the result was not positive.
        if (v)
            m_doc->free(m_doc, v);
    }

    void bcd(char* p, int casas, std::string& linha)
    {
        // The number of decimals comes from the table's header, so it is checked before the
        // library works with it.
        if (casas < 0 || casas > MaisCasasBcd)
            return;
        char* v = nullptr;
        if (PX_get_data_bcd(m_doc, reinterpret_cast<unsigned char*>(p), casas, &v) > 0 && textoDeNumero(v))
            linha += F::Numero + std::string(v);
        if (v)
            m_doc->free(m_doc, v);
    }

    void momento(char* p, int tamanho, std::string& linha)
    {
        double v = 0;
        if (PX_get_data_double(m_doc, p, tamanho, &v) <= 0 || !std::isfinite(v) || std::fabs(v) > MaiorMomentoMs)
            return;
        // A day before year 1 is written as the day it is, for the program to take as no date.
        const long long ms = std::llround(v);
        const long long dias = ms >= 0 ? ms / MsPorDia : -((-ms + MsPorDia - 1) / MsPorDia);
        acrescentaData(linha, long(dias), F::Momento);
        linha += ' ';
        acrescentaHora(linha, ms - dias * MsPorDia);
    }

    // Read only from the memo file: without it the library would follow a null pointer.
    void memo(char* p, int tamanho, std::string& linha)
    {
        if (!m_memoAberto || tamanho <= PonteiroMemo)
            return;
        int modificacao = 0, tamanhoMemo = 0;
        char* v = nullptr;
        const int r = PX_get_data_blob(m_doc, p, tamanho, &modificacao, &tamanhoMemo, &v);
        // The length reported by the library is used instead of strlen, so a zero byte inside the
        // memo does not cut it. A memo above MaiorMemo comes out blank but is still freed below.
        if (r > 0 && v && tamanhoMemo > 0 && tamanhoMemo <= MaiorMemo)
            acrescentaTexto(linha, v, size_t(tamanhoMemo));
        if (r > 0 && v)
            m_doc->free(m_doc, v);
    }

    pxdoc_t* m_doc;
    bool m_memoAberto;
};

// The table's fields with their place in the record, or false when the header describes no sensible record.
bool lerCampos(pxdoc_t* doc, std::vector<Campo>& campos)
{
    const int n = PX_get_num_fields(doc);
    const int tamanhoRegistro = PX_get_recordsize(doc);
    pxfield_t* f = PX_get_fields(doc);
    if (n <= 0 || !f || tamanhoRegistro <= 0)
        return false;
    int deslocamento = 0;
    for (int i = 0; i < n; ++i) {
        // Comparing with the space left avoids a sum that could overflow. In a record of 50 bytes
        // with 40 taken, a field of 10 is accepted and one of 11 makes the table damaged.
        if (f[i].px_flen <= 0 || f[i].px_flen > tamanhoRegistro - deslocamento)
            return false;
        Campo c;
        if (f[i].px_fname)
            c.nome.assign(f[i].px_fname, strnlen(f[i].px_fname, MaiorNomeCampo));
        // Names are written unescaped in the column lines, where a tab or line break would split
        // them.
        for (char& ch : c.nome)
            if (ch == '\t' || ch == '\n' || ch == '\r')
                ch = ' ';
        c.tipo = static_cast<unsigned char>(f[i].px_ftype);
        c.deslocamento = deslocamento;
        c.tamanho = f[i].px_flen;
        c.casas = f[i].px_fdc;
        // Every field moves the offset on, wanted or not, so the choice of columns has to come
        // after this loop.
        deslocamento += c.tamanho;
        campos.push_back(c);
    }
    return true;
}

// The result follows the order of the request, not of the table. A name the table lacks is left
// out without an error, and of equal names in the table the first is taken.
std::vector<Campo> escolhe(const std::vector<Campo>& campos, const std::vector<std::string>& pedidas)
{
    if (pedidas.empty())
        return campos;
    std::vector<Campo> escolhidos;
    for (const std::string& nome : pedidas)
        for (const Campo& c : campos)
            if (iguaisSemCaixa(c.nome, nome)) {
                escolhidos.push_back(c);
                break;
            }
    return escolhidos;
}

bool escreve(std::FILE* saida, const std::string& linha)
{
    return std::fwrite(linha.data(), 1, linha.size(), saida) == linha.size() && std::fputc('\n', saida) != EOF;
}

// The header counts the blocks of the table after it: a file shorter than that was cut short (a copy that
// stopped, a full disk), and its last records would come out as zeros.
ResultadoLeitura confereTamanho(const pxhead_t* h, const std::string& arquivo)
{
    if (h->px_headersize <= 0 || h->px_maxtablesize <= 0)
        return ResultadoLeitura::Danificada;
    std::error_code erro;
    const unsigned long long tamanho = std::filesystem::file_size(arquivo, erro);
    const unsigned long long esperado = (unsigned long long)(h->px_headersize) +
                                        (unsigned long long)(h->px_fileblocks) * h->px_maxtablesize * BytesPorKb;
    return !erro && tamanho >= esperado ? ResultadoLeitura::Lida : ResultadoLeitura::Incompleta;
}

// Releases the document on every way out of LeTabela. Closing is tied to aberto because a document
// whose opening failed is only deleted.
struct Documento
{
    pxdoc_t* doc = nullptr;
    bool aberto = false;
    ~Documento()
    {
        if (aberto)
            PX_close(doc);
        if (doc)
            PX_delete(doc);
    }
};

} // namespace

ResultadoLeitura LeTabela(const std::string& arquivo, const std::vector<std::string>& colunas, std::FILE* saida,
                          std::FILE* erros)
{
    PX_boot();
    Contexto contexto;
    contexto.erros = erros;
    Documento d;
    d.doc = PX_new3(erroDaBiblioteca, nullptr, nullptr, nullptr, &contexto);
    if (!d.doc || PX_open_file(d.doc, arquivo.c_str()) < 0) {
        std::fprintf(erros, "%s: não é uma tabela Paradox\n", arquivo.c_str());
        return ResultadoLeitura::NaoEParadox;
    }
    d.aberto = true;
    // Opening sets the library's own reader; from here on each read goes through the check.
    contexto.leOriginal = d.doc->read;
    d.doc->read = leConferindo;
    // Text comes out in Latin-1, the database's own character set; without the conversion it stays as stored.
    PX_set_targetencoding(d.doc, "ISO-8859-1");

    std::vector<Campo> campos;
    const int registros = PX_get_num_records(d.doc);
    if (!lerCampos(d.doc, campos) || registros < 0) {
        std::fprintf(erros, "%s: cabeçalho danificado\n", arquivo.c_str());
        return ResultadoLeitura::Danificada;
    }
    if (const ResultadoLeitura r = confereTamanho(d.doc->px_head, arquivo); r != ResultadoLeitura::Lida) {
        std::fprintf(erros, "%s: o arquivo acaba antes dos blocos que o cabeçalho conta\n", arquivo.c_str());
        return r;
    }
    const std::vector<Campo> escolhidos = escolhe(campos, colunas);

    // The memo file is opened only when a memo is wanted: the library fails on some memo files.
    bool memoAberto = false;
    for (const Campo& c : escolhidos)
        if (ehMemo(c.tipo)) {
            const std::string mb = arquivoMemo(arquivo);
            memoAberto = !mb.empty() && PX_set_blob_file(d.doc, mb.c_str()) >= 0;
            break;
        }

    bool ok = escreve(saida, F::Cabecalho) &&
              escreve(saida, std::string(1, F::Anunciados) + F::Separador + std::to_string(registros));
    for (const Campo& c : escolhidos)
        ok = ok &&
             escreve(saida, std::string(1, F::Coluna) + F::Separador + c.nome + F::Separador + letraDoTipo(c.tipo));
    ok = ok && std::fflush(saida) == 0;
    std::vector<char> registro(size_t(PX_get_recordsize(d.doc)));
    Leitura leitura(d.doc, memoAberto);
    std::string linha;
    for (int r = 0; ok && r < registros; ++r) {
        if (!PX_get_record(d.doc, r, registro.data())) {
            std::fprintf(erros, "%s: registro %d ilegível\n", arquivo.c_str(), r + 1);
            return ResultadoLeitura::RegistroIlegivel;
        }
        if (contexto.leituraCurta) {
            std::fprintf(erros, "%s: o registro %d passa do fim do arquivo\n", arquivo.c_str(), r + 1);
            return ResultadoLeitura::Incompleta;
        }
        linha.assign(1, F::Registro);
        for (const Campo& c : escolhidos) {
            linha += F::Separador;
            leitura.acrescenta(c, registro.data(), linha);
        }
        ok = escreve(saida, linha) && ((r + 1) % RegistrosPorEntrega != 0 || std::fflush(saida) == 0);
    }
    ok = ok && escreve(saida, std::string(1, F::Fim) + F::Separador + std::to_string(registros));
    if (!ok || std::fflush(saida) != 0)
        return ResultadoLeitura::SaidaFalhou;
    return ResultadoLeitura::Lida;
}
