// The customer export and the import from the older system on 10,000 customers.
//   export: writing ListaCliente.xls against fetching the same select with a plain query (target <= 3);
//   import: 10,000 customers and 10,000 vehicles from Paradox tables, read by the reader process, against plain
//   prepared inserts of the same rows.
// Run by hand: build/bench/bench_importacao (import only: build/bench/bench_importacao importacao)
#include "core/ImportacaoSistemaAntigo.h"
#include "core/TfrmExportaCliente.h"
#include "platform/paradox/TabelaParadox.h"
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TabelaParadoxTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int Clientes = 10000;
const QStringList ColunasCliente = {"CODIGO", "NOME", "RAZAO", "ENDERECO",  "BAIRRO",  "CIDADE",
                                    "ESTADO", "CEP",  "CPF",   "TELEFONE1", "CELULAR", "EMAIL"};

QVariantList cliente(int i)
{
    return {i,
            QStringLiteral("CLIENTE NÚMERO %1").arg(i),
            QStringLiteral("OFICINA %1 LTDA").arg(Clientes - i),
            QStringLiteral("RUA DAS FLORES, %1").arg(i),
            QStringLiteral("CENTRO"),
            QStringLiteral("SÃO PAULO"),
            QStringLiteral("SP"),
            QStringLiteral("01001-000"),
            QStringLiteral("123.456.789-09"),
            QStringLiteral("(11)3333-4444"),
            QStringLiteral("(11)98888-7777"),
            QStringLiteral("cliente%1@exemplo.com.br").arg(i)};
}

QVariantList veiculo(int i)
{
    return {QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0')),
            QStringLiteral("FIAT"),
            QStringLiteral("UNO"),
            QStringLiteral("2005"),
            QStringLiteral("2006"),
            QStringLiteral("PRATA"),
            QStringLiteral("9BD1580000%1").arg(i),
            i};
}

// Plain prepared inserts of the customers; in one transaction, or each committed on its own as the import does.
void insereClientes(TestDatabase& t, bool umaTransacao = true)
{
    std::optional<Transacao> tr;
    if (umaTransacao)
        tr.emplace(t.conexao());
    QSqlQuery q(t.database());
    q.prepare(QStringLiteral("INSERT INTO CLIENTES (%1, DATA) VALUES (?,?,?,?,?,?,?,?,?,?,?,?, ?)")
                  .arg(ColunasCliente.join(',')));
    for (int i = 1; i <= Clientes; ++i) {
        const QVariantList v = cliente(i);
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v.at(k));
        q.bindValue(int(v.size()), QDate(2019, 1, 1).addDays(i % 1000));
        if (!q.exec())
            std::printf("insert: %s\n", qPrintable(q.lastError().text()));
    }
    if (tr)
        tr->commit();
}

double exporta(const QString& pasta)
{
    return Ms([&] {
        TfrmExportaCliente e;
        e.definePasta(pasta);
        e.ExportaClientes();
    });
}

void bancoDeExportacao()
{
    TestDatabase t;
    MensagensTeste msgs;
    QTemporaryDir pasta;
    insereClientes(t);
    const QString sql = QStringLiteral("select * from CLIENTES order by NOME");
    MsBuscaPlana(t.database(), sql); // warm the cache
    double plano = 1e9, exportacao = 1e9;
    for (int i = 0; i < 5; ++i) {
        plano = std::min(plano, MsBuscaPlana(t.database(), sql));
        exportacao = std::min(exportacao, exporta(pasta.path()));
    }
    std::printf("export %d CLIENTES: plain fetch %.1f ms, ListaCliente.xls %.1f ms (%.0f KiB), ratio %.2f "
                "(target <= 3)%s\n",
                Clientes, plano, exportacao, QFileInfo(pasta.filePath("ListaCliente.xls")).size() / 1024.0,
                exportacao / plano, msgs.quantas() ? " MESSAGES SHOWN" : "");
}

QVector<CampoParadox> camposClientes()
{
    QVector<CampoParadox> c = {CampoParadox::longo("CODIGO")};
    for (const QString& nome : ColunasCliente.mid(1))
        c << CampoParadox::alfa(nome, 60);
    for (const char* nome : {"TELEFONE2", "FAX", "CNPJ", "INSCRICAO", "IDENTIDADE", "DATANASC", "ESPOSA", "DOCESPOSA"})
        c << CampoParadox::alfa(nome, 20);
    c << CampoParadox::data("DATA");
    return c;
}

void gravaTabelasAntigas(const QString& pasta)
{
    QVector<QVariantList> clientes, veiculos;
    for (int i = 1; i <= Clientes; ++i) {
        QVariantList c = cliente(i);
        for (int k = 0; k < 8; ++k)
            c << QVariant();
        c << QDate(2019, 1, 1).addDays(i % 1000);
        clientes << c;
        veiculos << veiculo(i);
    }
    GravaTabelaParadox(pasta + "/Clientes.DB", camposClientes(), clientes);
    GravaTabelaParadox(pasta + "/VEICULOS.DB",
                       {CampoParadox::alfa("PLACA", 7), CampoParadox::alfa("MARCA", 30),
                        CampoParadox::alfa("MODELO", 40), CampoParadox::alfa("ANOFAB", 4),
                        CampoParadox::alfa("ANOMOD", 4), CampoParadox::alfa("COR", 10),
                        CampoParadox::alfa("CHASSI", 20), CampoParadox::longo("CLIENTE")},
                       veiculos);
}

double insercoesPlanas(bool umaTransacao)
{
    TestDatabase t;
    return Ms([&] {
        insereClientes(t, umaTransacao);
        std::optional<Transacao> tr;
        if (umaTransacao)
            tr.emplace(t.conexao());
        QSqlQuery q(t.database());
        q.prepare("INSERT INTO VEICULOS (PLACA, MARCA, MODELO, ANOFAB, ANOMOD, COR, CHASSI, CLIENTE) "
                  "VALUES (?,?,?,?,?,?,?,?)");
        for (int i = 1; i <= Clientes; ++i) {
            const QVariantList v = veiculo(i);
            for (int k = 0; k < v.size(); ++k)
                q.bindValue(k, v.at(k));
            if (!q.exec())
                std::printf("insert: %s\n", qPrintable(q.lastError().text()));
        }
        if (tr)
            tr->commit();
    });
}

// One run of the import into a fresh database: its time, and what it stored and showed.
struct Importacao
{
    double ms = 0;
    int clientes = 0;
    int veiculos = 0;
    int mensagens = 0;
};

Importacao importa(const QString& pasta)
{
    TestDatabase t;
    MensagensTeste msgs;
    Importacao r;
    r.ms = Ms([&] { ImportacaoSistemaAntigo(t.dados(), [](const QString&) {}).executa(pasta); });
    r.clientes = t.valor("select count(*) from CLIENTES").toInt();
    r.veiculos = t.valor("select count(*) from VEICULOS").toInt();
    r.mensagens = msgs.quantas();
    return r;
}

void bancoDeImportacao()
{
    QTemporaryDir pasta;
    gravaTabelasAntigas(pasta.path());
    TabelaParadox::defineLeitor(QStringLiteral(CORVANE_LEITOR_PARADOX));

    TabelaParadox leitura;
    const double so = Ms([&] {
        QStringList colunas;
        for (const CampoParadox& c : camposClientes())
            colunas << c.nome;
        leitura.abre(pasta.filePath("Clientes.DB"), colunas);
    });

    // Both are bound by the commits, whose cost follows the load of a shared machine: the runs alternate, and
    // the best of each is compared.
    constexpr int Rodadas = 3;
    Importacao melhor;
    melhor.ms = 1e300;
    double planoPorLinha = 1e300;
    for (int i = 0; i < Rodadas; ++i) {
        const Importacao r = importa(pasta.path());
        if (r.ms < melhor.ms)
            melhor = r;
        planoPorLinha = std::min(planoPorLinha, insercoesPlanas(false));
    }
    const double plano = insercoesPlanas(true);
    std::printf("import %d customers and %d vehicles: %.0f ms (reading Clientes.DB alone %.0f ms), %d messages\n"
                "  plain prepared inserts of the same rows: in one transaction %.0f ms (ratio %.1f); "
                "each committed on its own, as the import stores them, %.0f ms (ratio %.2f, target <= 1.1)\n"
                "  best of %d alternating runs; load %s\n",
                melhor.clientes, melhor.veiculos, melhor.ms, so, melhor.mensagens, plano, melhor.ms / plano,
                planoPorLinha, melhor.ms / planoPorLinha, Rodadas, qPrintable(CargaDaMaquina()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool soImportacao = argc > 1 && qstrcmp(argv[1], "importacao") == 0;
    if (!soImportacao)
        bancoDeExportacao();
    bancoDeImportacao();
    return 0;
}
