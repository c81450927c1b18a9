// The saves that write many rows, other than the service order's (bench_salva_os): a stock entry of 50 lines paid
// at once and one paid in 6 instalments, a purchase of 20 loose parts, an instalment plan of 6 with a down
// payment, a bank day of 30 entries (20 through the cash box) stored and stored again, and the import from the
// older system (its rows per customer and per vehicle). With the embedded engine and, when CORVANE_TEST_SERVER
// is set (scripts/fbserver.sh), through the Firebird server. Prints the round trips of each action (the same on
// any machine: platform/data/IdasAoServidor.h says what is counted) and its median time.
// Run by hand: build/bench/bench_gravacoes
#include "core/ImportacaoSistemaAntigo.h"
#include "finance/ContaCorrente.h"
#include "finance/ControleParcelamento.h"
#include "platform/data/RegistrosLidos.h"
#include "stock/ControleCompra.h"
#include "stock/EntradaEstoque.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TabelaParadoxTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Passed to MedeAcao for the timed actions and printed in each heading, so the heading states the
// count behind their medians.
const int Vezes = 10;

// The label is padded to the same width that importacao uses, which keeps both sets of results in
// one column.
void imprime(const char* acao, const Acao& a)
{
    std::printf("  %-54s %s\n", acao, qPrintable(a.texto()));
}

// The rows the later steps name by code or description: supplier 7, the two forms of payment,
// products 1 to 50, loose parts 1 to 20 and account 1. It has to run first on a new database, and
// a code changed here must change in those steps too.
void cadastros(TestDatabase& t)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS LIMA')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'DINHEIRO', 0)");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (2, 'BOLETO 6X', 6, 0)");
    for (int p = 1; p <= 50; ++p)
        t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, MARGEMLUCRO) VALUES (?, ?, 40)",
               {p, QString("PRODUTO %1").arg(p)});
    for (int p = 1; p <= 20; ++p)
        t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (?, ?)", {p, QString("PECA %1").arg(p)});
    t.exec("INSERT INTO CONCORRE (CODIGO, NOMEBANCO, SALDOINICIAL, LIMITE) VALUES (1, 'BANCO DA PRACA', 1000, 500)");
}

// The number is fixed, so every entry built here is the same NF-123 that entradas looks up again;
// only the form of payment varies.
NotaEntrada nota(const QString& pagamento)
{
    NotaEntrada n;
    n.nota = "NF-123";
    n.fornecedor = 7;
    n.nomeFornecedor = "AUTOPECAS LIMA";
    n.data = QDate(2026, 3, 10);
    n.pagamento = pagamento;
    return n;
}

// Leaves 50 unsaved lines in the set for the caller to store. The figures vary with the product:
// product 3 gets quantity 1 + 3 % 4 = 4 and the amounts 13.25 and 17.35.
void linhasDaEntrada(RecordSet& itens, const QString& numero)
{
    AbreItensEntrada(itens, QString());
    for (int p = 1; p <= 50; ++p)
        IncluiItemEntrada(itens, numero,
                          {p, QString("PRODUTO %1").arg(p), Currency(1 + p % 4), Currency::fromDouble(10.25 + p),
                           Currency::fromDouble(14.35 + p)});
}

// The six instalments of a plan, the first paid at once.
PlanoParcelamento plano(const DadosParcelamento& d)
{
    // The down payment is chosen before the first instalment is added, and date and value are
    // asked of the plan again on each turn, so each instalment follows from the plan's state at
    // that point.
    PlanoParcelamento p;
    p.inicia(d, QDate(2026, 3, 10));
    p.defineEntrada(true);
    for (int i = 0; i < d.NumParcelas; ++i)
        p.adiciona(p.dataPagamento(), p.valorSugerido(), d.FormaPagamento);
    return p;
}

void entradas(TestDatabase& t)
{
    {
        // Stored once outside the measurement, because localiza needs an NF-123 to find. Nothing
        // was read beforehand, hence the empty RegistrosLidos.
        RecordSet novas(&t.conexao());
        linhasDaEntrada(novas, "NF-123");
        GravaEntradaAVista(t.conexao(), nota("DINHEIRO"), novas, RegistrosLidos());
    }
    // Found as "Localizar" finds it, its lines changed, and saved again.
    RecordSet itens(&t.conexao());
    RegistrosLidos lida;
    std::optional<NotaEntrada> achada;
    // The preparation for both stock entry measurements. It forgets the records of the previous
    // reading before loading, so that lida describes only the entry about to be saved, and it
    // raises one quantity so that each save has a change to write.
    auto localiza = [&] {
        lida.esquece();
        achada = CarregaEntrada(t.conexao(), "NF-123", &lida);
        AbreItensEntrada(itens, "NF-123");
        itens.first();
        itens.setField("QUANT", itens.asDouble("QUANT") + 1);
        itens.post();
    };
    // The action dereferences achada, which is empty until localiza has run, so this measurement
    // can't do without its preparation.
    imprime("entrada de estoque, 50 linhas, à vista:",
            MedeAcao(
                Vezes, [&] { GravaEntradaAVista(t.conexao(), *achada, itens, lida); }, localiza));

    const NotaEntrada aPrazo = nota("BOLETO 6X");
    DadosParcelamento d = ParcelamentoDaEntrada(aPrazo, Currency(1000), 6, 0);
    // The plan's save writes the invoice and its lines through this callback, so it is set before
    // the plan is built from d. The captures are references: each run stores what localiza loaded
    // last, and aPrazo, itens and lida must outlive the plan. The 2 is the code of BOLETO 6X in
    // cadastros.
    d.GravaDocumento = [&](Currency) { GravaNotaEItens(t.conexao(), aPrazo, 2, itens, lida); };
    const PlanoParcelamento p = plano(d);
    imprime("entrada de estoque, 50 linhas, em 6 parcelas:", MedeAcao(
                                                                 Vezes, [&] { p.grava(t.conexao()); }, localiza));

    // No GravaDocumento is set here, so the figure is for the plan without a stock entry's invoice
    // and lines.
    DadosParcelamento fechamento;
    fechamento.Origem = "FECHAMENTO";
    fechamento.Tipo = "SAIDA";
    fechamento.NumParcelas = 6;
    fechamento.CodCliente = 7;
    fechamento.NomeCliente = "MARIA";
    fechamento.ValorTotal = Currency(600);
    fechamento.FormaPagamento = "BOLETO 6X";
    fechamento.DataLancamento = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    fechamento.NumeroDocumento = "120";
    const PlanoParcelamento deFechamento = plano(fechamento);
    imprime("plano de 6 parcelas com entrada (fechamento):", MedeAcao(Vezes, [&] { deFechamento.grava(t.conexao()); }));
}

void compras(TestDatabase& t)
{
    int numero = 0;
    RecordSet itens(&t.conexao());
    CompraPecas c;
    const Acao a = MedeAcao(
        Vezes,
        [&] {
            // A purchase that is refused would still give a time, so the result is checked and
            // reported beside the figures.
            if (GravaCompra(t.conexao(), c, itens, true, RegistrosLidos()) != ResultadoCompra::Gravada)
                std::printf("a compra não foi gravada\n");
        },
        [&] {
            // The counter lives outside the lambda and gives C1, C2 and so on, so each run stores
            // a new purchase instead of meeting the one before.
            c.numero = QString("C%1").arg(++numero);
            c.fornecedor = "AUTOPECAS LIMA";
            c.data = QDate(2026, 3, 10);
            c.numOs = 321;
            AbreItensCompra(itens, QString());
            for (int p = 1; p <= 20; ++p)
                IncluiItemCompra(itens, QString(), {p, QString("PECA %1").arg(p), Currency(2), Currency(15)});
        });
    imprime("compra de peças, 20 itens, nova:", a);
}

void diaDeBanco(TestDatabase& t)
{
    LancamentosDoDia dia(t.conexao());
    const QDate hoje(2026, 3, 9);
    auto lanca = [&](const QString& prefixo) {
        // Entry 0 is a D of 10 through the cash box, entry 29 a C of 39 outside it; i < 20 gives
        // the 20 cash box entries the label speaks of.
        for (int i = 0; i < 30; ++i)
            dia.salva(1, {hoje, QString("%1 %2").arg(prefixo).arg(i), Currency(10 + i), i % 2 ? "C" : "D", i < 20});
    };
    const Acao novo = MedeAcao(
        Vezes, [&] { dia.grava(); },
        [&] {
            // Both tables are emptied before the day is shown again; the other way round, the list
            // would still hold the last run's entries and the save would not be of a new day.
            t.exec("delete from LANCCORR");
            t.exec("delete from CAIXA");
            dia.exibe(1, hoje);
            lanca("LANCAMENTO");
        });
    // Every entry changed: the mirrors rewritten, the entries updated.
    int vez = 0;
    // Works on the 30 entries left by the last run above, so the two measurements must keep this
    // order.
    const Acao denovo = MedeAcao(
        Vezes, [&] { dia.grava(); },
        [&] {
            dia.exibe(1, hoje);
            // The run's number goes into the description (ALTERADO 1 0, then ALTERADO 2 0), so
            // that every entry differs from what the previous run stored.
            ++vez;
            for (int i = 0; i < dia.lista().recordCount(); ++i) {
                LancamentoBancario l = dia.edita(i);
                l.descricao = QString("ALTERADO %1 %2").arg(vez).arg(i);
                dia.salva(1, l);
            }
        });
    imprime("dia de banco, 30 lançamentos (20 pelo caixa), novos:", novo);
    imprime("o mesmo dia, todos alterados:", denovo);
}

// The older system's tables with every column the import copies.
QVector<CampoParadox> camposClientes()
{
    QVector<CampoParadox> c{CampoParadox::longo("CODIGO")};
    for (const char* nome :
         {"NOME", "RAZAO", "ENDERECO", "BAIRRO", "CIDADE", "ESTADO", "CEP", "TELEFONE1", "TELEFONE2", "FAX", "CELULAR",
          "CPF", "CNPJ", "INSCRICAO", "IDENTIDADE", "EMAIL", "DATANASC", "ESPOSA", "DOCESPOSA"})
        c << CampoParadox::alfa(nome, 20);
    c << CampoParadox::data("DATA");
    return c;
}

// The values follow the order of camposClientes, 21 in all: code, name, 18 fillers and the date.
// Position 12 is CPF, the one filler with a number in it; a column added there needs its value
// here.
QVariantList cliente(int i)
{
    QVariantList l{i, QString("CLIENTE %1").arg(i)};
    for (int k = 2; k < 20; ++k)
        l << (k == 12 ? QVariant("123.456.789-09") : QVariant("X"));
    l << QDate(2019, 1, 1);
    return l;
}

QVector<CampoParadox> camposVeiculos()
{
    return {CampoParadox::alfa("PLACA", 7),   CampoParadox::alfa("MARCA", 30), CampoParadox::alfa("MODELO", 40),
            CampoParadox::alfa("ANOFAB", 4),  CampoParadox::alfa("ANOMOD", 4), CampoParadox::alfa("COR", 10),
            CampoParadox::alfa("CHASSI", 20), CampoParadox::longo("CLIENTE")};
}

// In the order of camposVeiculos. Vehicle 1 becomes A000001, exactly the 7 characters of PLACA,
// and belongs to customer 1.
QVariantList veiculo(int i)
{
    return {QString("A%1").arg(i, 6, 10, QLatin1Char('0')), "FIAT", "UNO", "2005", "2006", "PRATA", "9BD15800", i};
}

// The round trips of importing n customers, or n vehicles (the other tables are missing: their steps stop at once).
quint64 importa(TestDatabase::Modo modo, bool veiculos, int n, double& ms)
{
    QTemporaryDir pasta;
    QVector<QVariantList> linhas;
    for (int i = 1; i <= n; ++i)
        linhas << (veiculos ? veiculo(i) : cliente(i));
    GravaTabelaParadox(pasta.filePath(veiculos ? "VEICULOS.DB" : "Clientes.DB"),
                       veiculos ? camposVeiculos() : camposClientes(), linhas);
    // A new database for each call, so that no rows of an earlier import affect the count.
    TestDatabase t(modo);
    MensagensTeste msgs;
    if (veiculos)
        t.exec("INSERT INTO VEICULOS (PLACA, CLIENTE) VALUES ('ZZZ0001', 1)"); // one there already, as always
    QStringList log;
    // Taken after the database is made and seeded, which keeps that work out. The row count read
    // below does fall inside the total, but it is the same for any n and cancels out in
    // importacao's subtraction.
    const IdasAoServidor::Contagem antes = IdasAoServidor::contagem();
    ms = Ms([&] { ImportacaoSistemaAntigo(t.dados(), [&](const QString& l) { log << l; }).executa(pasta.path()); });
    const int lidas = t.valor(veiculos ? "select count(*) from VEICULOS" : "select count(*) from CLIENTES").toInt();
    if (lidas < n)
        std::printf("importou %d de %d: %s\n", lidas, n, qPrintable(log.join(" | ")));
    return (IdasAoServidor::contagem() - antes).total();
}

void importacao(TestDatabase::Modo modo)
{
    TabelaParadox::defineLeitor(QStringLiteral(CORVANE_LEITOR_PARADOX));
    for (bool veiculos : {false, true}) {
        // 200 rows more: what one row costs.
        double ms100 = 0, ms300 = 0;
        // The fixed cost of an import is in both runs, so the difference leaves 200 rows' worth.
        // With 50 fixed round trips and 3 a row, 350 and 950 give 600 / 200 = 3.00. The time comes
        // from these two single runs, not from a median.
        const quint64 cem = importa(modo, veiculos, 100, ms100);
        const quint64 trezentos = importa(modo, veiculos, 300, ms300);
        std::printf("  %-54s %.2f idas ao servidor, %.2f ms\n",
                    veiculos ? "importação, por veículo:" : "importação, por cliente:", (trezentos - cem) / 200.0,
                    (ms300 - ms100) / 200);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const auto& [modo, nomeModo] : ModosDeBanco()) {
        std::printf("%s, mediana de %d:\n", nomeModo, Vezes);
        // Each mode has a database of its own, filled by cadastros before anything is measured;
        // importacao makes its own and takes only the mode.
        TestDatabase t(modo);
        MensagensTeste msgs;
        cadastros(t);
        entradas(t);
        compras(t);
        diaDeBanco(t);
        importacao(modo);
        // A message means some step did not run as intended, so the benchmark ends with 1 without
        // going on to the next mode.
        if (msgs.quantas() > 0) {
            std::printf("mensagens: %s\n", qPrintable(msgs.textos().join(" | ")));
            return 1;
        }
    }
    return 0;
}
