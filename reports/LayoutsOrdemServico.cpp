#include "reports/LayoutsOrdemServico.h"

namespace LayoutsOrdemServico {

namespace {

// Each layout reads like its page: an object to a line.
// clang-format off
// A label and its value on one line.
void campo(BandBuilder& b, double x, double y, double wLabel, double wValue, const QString& label, const QString& value)
{
    b.text(x, y, wLabel, 5, label).size(9).text(x + wLabel, y, wValue, 5, value).size(9);
}

// Company picture (or, without one, the company's lines in its place), document number, date, page, then the
// customer and vehicle blocks: 61 mm.
void cabecalho(BandBuilder b, const QString& titulo)
{
    b.picture(0, 0, 60, 20, "[FIGURA]")
        .text(0, 0, 105, 6, "[EMPRESA_NOME]").bold().size(11)
        .text(0, 6.5, 105, 4.5, "[EMPRESA_ENDERECO]").size(8)
        .text(0, 11, 105, 4.5, "[EMPRESA_CIDADE]").size(8)
        .text(0, 15.5, 105, 4.5, "[EMPRESA_TELEFONE]").size(8)
        .text(110, 0, 45, 7, titulo).bold().size(12).align(Qt::AlignRight)
        .text(155, 0, 35, 7, "[NUMOS]").format("00000000").bold().size(12).align(Qt::AlignRight)
        .text(110, 8, 45, 5, "Data :").size(9).align(Qt::AlignRight)
        .text(155, 8, 35, 5, "[DATAEMISSAO]").bold().size(9).align(Qt::AlignRight)
        .text(110, 14, 80, 5, "Pg.: [PAGE]").size(9).align(Qt::AlignRight)
        .line(0, 21, 190, 21);
    campo(b, 0, 22, 15, 108, "Nome :", "[NOME]");
    campo(b, 125, 22, 20, 45, "CPF :", "[CPF]");
    campo(b, 0, 27, 20, 103, "Telefones :", "[TELEFONE1]  [TELEFONE2]  [FAX]  [CELULAR]");
    campo(b, 125, 27, 20, 45, "Identidade :", "[IDENTIDADE]");
    campo(b, 0, 32, 18, 105, "Endereço :", "[ENDERECO]");
    campo(b, 125, 32, 20, 45, "CNPJ :", "[CNPJ]");
    // Widths hold the longest values the columns take (a city or district of 25 letters, a model of 40).
    campo(b, 0, 37, 15, 108, "Bairro :", "[BAIRRO]");
    campo(b, 125, 37, 27, 38, "Insc. Estadual :", "[INSCRICAO]");
    campo(b, 0, 42, 15, 60, "Cidade :", "[CIDADE]");
    campo(b, 77, 42, 9, 10, "UF :", "[ESTADO]");
    campo(b, 98, 42, 10, 25, "CEP :", "[CEP]");
    b.line(0, 48, 190, 48);
    campo(b, 0, 49, 14, 50, "Marca :", "[MARCA]");
    campo(b, 66, 49, 11, 82, "Mod.:", "[MODELO]");
    campo(b, 160, 49, 13, 17, "Placa :", "[PLACA]");
    campo(b, 0, 54, 10, 10, "Ano :", "[ANOFAB]");
    campo(b, 22, 54, 9, 22, "Cor :", "[COR]");
    campo(b, 55, 54, 9, 18, "Km :", "[ODOMETRO]");
    campo(b, 84, 54, 18, 34, "Renavan :", "[RENAVAN]");
    campo(b, 138, 54, 14, 38, "Chassi :", "[CHASSI]");
    b.line(0, 60, 190, 60);
}

// Payment method, remarks and the person responsible; the remarks grow their band and push the rest down,
// and share a band with their heading so that it never stays alone at the foot of a page.
void fecho(ReportLayout& r, double top)
{
    r.band(BandKind::Summary, top + 16)
        .text(0, top, 38, 5, "Forma de Pagamento :").size(9)
        .text(38, top, 100, 5, "[FORMA_PAGAMENTO]").size(9)
        .text(0, top + 6, 40, 5, "Observação").size(9).underline()
        .text(0, top + 11, 190, 5, "[OBSERVACAO]").size(9).stretch();
    r.band(BandKind::Summary, 7).text(0, 1, 12, 5, "Resp.:").size(9).text(12, 1, 100, 5, "[RESPONSAVEL]").size(9);
}

} // namespace

QStringList Campos(Tipo tipo)
{
    QStringList campos = {"NUMOS",     "DATAEMISSAO", "TOTAL",       "ODOMETRO",  "OBSERVACAO", "DESCONTO",
                          "SERVICO",   "VALPAGO",     "RESPONSAVEL", "DESCSERV",  "DESCPRODUTO", "QUANT",
                          "VALOR",     "TOTAL_ITEM",  "TIPO",        "FORMA_PAGAMENTO", "NOME", "ENDERECO",
                          "BAIRRO",    "CIDADE",      "ESTADO",      "CEP",       "CNPJ",       "INSCRICAO",
                          "CPF",       "IDENTIDADE",  "TELEFONE1",   "TELEFONE2", "FAX",        "CELULAR",
                          "MODELO",    "PLACA",       "MARCA",       "COR",       "ANOFAB",     "RENAVAN",
                          "CHASSI"};
    if (tipo == Tipo::OrdemServico)
        campos << "MENSAGEMOS" << "IMPRESSO";
    else
        campos << "MENSAGEMORC" << "PAPEL";
    return campos;
}

QStringList Variaveis()
{
    return QStringList{Parcelas, Figura} + LinhasEmpresa;
}

ReportLayout CopiaOficina()
{
    ReportLayout r;
    BandBuilder header = r.band(BandKind::PageHeader, 68);
    cabecalho(header, "NUMERO O.S.");
    header.text(0, 62, 150, 6, "Descrição dos Serviços").bold().text(150, 62, 40, 6, "Quantidade").bold().align(Qt::AlignHCenter);
    r.band(BandKind::Detail, 5, Servicos)
        .text(0, 0, 150, 5, "[DESCPRODUTO]").size(9).stretch()
        .text(150, 0, 40, 5, "[QUANT]").size(9).align(Qt::AlignHCenter);
    r.band(BandKind::DetailHeader, 9, Produtos)
        .text(0, 3, 150, 6, "Descrição das Peças").bold()
        .text(150, 3, 40, 6, "Quantidade").bold().align(Qt::AlignHCenter);
    r.band(BandKind::Detail, 5, Produtos)
        .text(0, 0, 150, 5, "[DESCPRODUTO]").size(9).stretch()
        .text(150, 0, 40, 5, "[QUANT]").size(9).align(Qt::AlignHCenter);
    fecho(r, 3);
    return r;
}
// clang-format on

} // namespace LayoutsOrdemServico
