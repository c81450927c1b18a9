// The customer export and the import from the older system on 10,000 customers.
//   export: writing ListaCliente.xls against fetching the same select with a plain query (target <= 3);
//   import: 10,000 customers and 10,000 vehicles from Paradox tables, read by the reader process, against plain
//   prepared inserts of the same rows.
// Run by hand: build/bench/bench_importacao (import only: build/bench/bench_importacao importacao [rows])
#include "core/ImportacaoSistemaAntigo.h"
#include "core/TfrmExportaCliente.h"
#include "platform/paradox/TabelaParadox.h"
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TabelaParadoxTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Set at most once, by main before either benchmark starts. The row makers, both loops and the
// per-row divisors read it, so changing it mid-run would make tables and figures disagree.
int Clientes = 10000; // and as many vehicles; another count: the argument after "importacao"
// The order is a contract: cliente() returns its values in this order, camposClientes() takes the
// first name as the numeric column and the rest as text, and the insert has one placeholder for
// each of the twelve names plus one for DATA.
const QStringList ColunasCliente = {"CODIGO", "NOME", "RAZAO", "ENDERECO",  "BAIRRO",  "CIDADE",
                                    "ESTADO", "CEP",  "CPF",   "TELEFONE1", "CELULAR", "EMAIL"};

QVariantList cliente(int i)
{
    // RAZAO counts down while the code counts up: with 10,000 rows, row 1 gets OFICINA 9999 LTDA
    // and row 10000 gets OFICINA 0 LTDA.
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
    // The plate is the letter and six zero-padded digits, so 42 gives A000042. That fills the
    // seven characters PLACA has in the Paradox table, and holds up to row 999,999. The last value
    // ties vehicle i to the customer with CODIGO i.
    return {QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0')),
            QStringLiteral("FIAT"),
            QStringLiteral("UNO"),
            QStringLiteral("2005"),
            QStringLiteral("2006"),
            QStringLiteral("PRATA"),
            QStringLiteral("9BD1580000%1").arg(i),
            i};
}

// What storing a table's rows cost: the time and the round trips (see platform/data/IdasAoServidor.h).
struct Custo
{
    double ms = 0;
    quint64 idas = 0;
    void soma(const Custo& c)
    {
        ms += c.ms;
        idas += c.idas;
    }
};

// Runs f once and takes both figures from that run: Ms times it inside the block whose round trips
// IdasDe counts.
template <typename F> Custo CustoDe(F&& f)
{
    Custo c;
    c.idas = IdasDe([&] { c.ms = Ms(f); }).total();
    return c;
}

// Plain prepared inserts of the same rows; in one transaction, or each committed on its own as the import does.
Custo insereClientes(TestDatabase& t, bool umaTransacao = true)
{
    return CustoDe([&] {
        // Left empty, no transaction is opened here and each exec commits on its own. Filled, one
        // transaction spans the loop.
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
            // DATA is not among the values of cliente(), so it goes to the thirteenth placeholder,
            // index 12. The dates repeat every 1,000 rows, by the same formula as in
            // gravaTabelasAntigas, so both sides store equal values.
            q.bindValue(int(v.size()), QDate(2019, 1, 1).addDays(i % 1000));
            // A failed insert is printed and the loop goes on, so a timing printed after such
            // lines covers fewer stored rows.
            if (!q.exec())
                std::printf("insert: %s\n", qPrintable(q.lastError().text()));
        }
        // Committed inside the timed block, so the cost of the commit is part of the result.
        if (tr)
            tr->commit();
    });
}

Custo insereVeiculos(TestDatabase& t, bool umaTransacao)
{
    return CustoDe([&] {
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

double exporta(const QString& pasta)
{
    // The form is built and destroyed inside the timed block, so both count along with the
    // writing.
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
    // Starts above any expected time so that the first run replaces it. The smallest of five is
    // kept on each side, since other load on the machine can only lengthen a run.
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
    // These eight columns stay empty: gravaTabelasAntigas adds eight null values at this position.
    // A name added here needs one more null there, or DATA shifts out of its column.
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
        // Last of 21 values: twelve from cliente(), eight nulls and this date, matching
        // camposClientes() one to one.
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

// One table's rows, and both, stored by the import or by the plain inserts.
struct Medida
{
    Custo clientes, veiculos;
    Custo ambos() const
    {
        Custo c = clientes;
        c.soma(veiculos);
        return c;
    }
};

Medida insercoesPlanas(bool umaTransacao)
{
    TestDatabase t;
    // Values in braces are evaluated left to right, so the customers are stored before the
    // vehicles that refer to them.
    return {insereClientes(t, umaTransacao), insereVeiculos(t, umaTransacao)};
}

// One run of the import into a fresh database: what each step cost (from its progress line to the next step's),
// and what it stored and showed.
struct Importacao
{
    Medida medida;
    int clientes = 0;
    int veiculos = 0;
    int mensagens = 0;
};

Importacao importa(const QString& pasta)
{
    TestDatabase t;
    MensagensTeste msgs;
    Importacao r;
    QElapsedTimer relogio;
    IdasAoServidor::Contagem inicio;
    // Points to the cost being measured; null while the import is in a step that is not measured.
    Custo* passo = nullptr;
    // Does nothing while no step is measured, which also keeps the clock from being read before
    // its first start. It assigns rather than adds, so a step holds its latest stretch only.
    auto fechaPasso = [&] {
        if (passo)
            *passo = {relogio.nsecsElapsed() / 1e6, (IdasAoServidor::contagem() - inicio).total()};
    };
    auto registra = [&](const QString& linha) {
        // The two known titles select their own cost, another line starting with "Importando "
        // stops the measuring, and any other line belongs to the step already running.
        Custo* proximo = linha == QLatin1String("Importando Clientes")   ? &r.medida.clientes
                         : linha == QLatin1String("Importando Veiculos") ? &r.medida.veiculos
                         : linha.startsWith(QLatin1String("Importando ")) ? nullptr
                                                                          : passo;
        if (proximo == passo)
            return;
        // The old step must be closed before the pointer, the counter and the clock move on, or
        // its figures would go to the next step.
        fechaPasso();
        passo = proximo;
        inicio = IdasAoServidor::contagem();
        relogio.start();
    };
    ImportacaoSistemaAntigo(t.dados(), registra).executa(pasta);
    // No later line closes the last step. Done before the counts below, so that their queries are
    // not charged to it.
    fechaPasso();
    r.clientes = t.valor("select count(*) from CLIENTES").toInt();
    r.veiculos = t.valor("select count(*) from VEICULOS").toInt();
    r.mensagens = msgs.quantas();
    return r;
}

void imprime(const char* nome, int linhas, const Custo& importacao, const Custo& plano, const char* meta = "")
{
    std::printf("  %-10s %8.0f ms %6.2f idas/linha   %8.0f ms %6.2f idas/linha   %5.2f%s\n", nome, importacao.ms,
                double(importacao.idas) / linhas, plano.ms, double(plano.idas) / linhas, importacao.ms / plano.ms,
                meta);
}

void bancoDeImportacao()
{
    QTemporaryDir pasta;
    gravaTabelasAntigas(pasta.path());
    // Must come before the first table is opened, here or by the import.
    TabelaParadox::defineLeitor(QStringLiteral(CORVANE_LEITOR_PARADOX));

    TabelaParadox leitura;
    const double so = Ms([&] {
        QStringList colunas;
        for (const CampoParadox& c : camposClientes())
            colunas << c.nome;
        leitura.abre(pasta.filePath("Clientes.DB"), colunas);
    });

    // Both are bound by the commits, whose cost follows the load of a shared machine: the runs alternate, and
    // the best of each table is compared.
    constexpr int Rodadas = 3;
    Importacao melhor;
    Medida plano;
    // A time of zero means nothing measured yet. Time and round trips are replaced together, so
    // they come from the same run: 900, 850 and 870 ms leave 850 with its own trips.
    auto menor = [](Custo& m, const Custo& c) {
        if (m.ms == 0 || c.ms < m.ms)
            m = c;
    };
    for (int i = 0; i < Rodadas; ++i) {
        const Importacao r = importa(pasta.path());
        menor(melhor.medida.clientes, r.medida.clientes);
        menor(melhor.medida.veiculos, r.medida.veiculos);
        melhor.clientes = r.clientes;
        melhor.veiculos = r.veiculos;
        // The highest count is kept, so a message shown in just one run still appears in the
        // report; the row counts are those of the last run.
        melhor.mensagens = std::max(melhor.mensagens, r.mensagens);
        const Medida p = insercoesPlanas(false);
        menor(plano.clientes, p.clientes);
        menor(plano.veiculos, p.veiculos);
    }
    // Measured once, not as a best of several.
    const Custo numaTransacao = insercoesPlanas(true).ambos();
    std::printf("import %d customers and %d vehicles (reading Clientes.DB alone %.0f ms), %d messages\n"
                "  %-10s %28s   %28s   %5s\n",
                melhor.clientes, melhor.veiculos, so, melhor.mensagens, "", "import",
                "plain inserts, each committed", "ratio");
    imprime("customers", Clientes, melhor.medida.clientes, plano.clientes);
    imprime("vehicles", Clientes, melhor.medida.veiculos, plano.veiculos);
    // Adds the best of each table, which may come from different runs, over twice the rows because
    // customers and vehicles both count.
    imprime("both", 2 * Clientes, melhor.medida.ambos(), plano.ambos(), " (target <= 1.1)");
    std::printf("  plain inserts of both in one transaction: %.0f ms, %.2f idas/linha (ratio %.1f)\n"
                "  best of %d alternating runs, each table on its own; load %s\n",
                numaTransacao.ms, double(numaTransacao.idas) / (2 * Clientes),
                melhor.medida.ambos().ms / numaTransacao.ms, Rodadas, qPrintable(CargaDaMaquina()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool soImportacao = argc > 1 && qstrcmp(argv[1], "importacao") == 0;
    // Shifted by one so that "importacao" stands where the program name would: for "importacao
    // 500", the helper gets two arguments and finds 500 as the first real one.
    if (soImportacao)
        Clientes = LinhasDoArgumento(argc - 1, argv + 1, Clientes);
    if (!soImportacao)
        bancoDeExportacao();
    bancoDeImportacao();
    return 0;
}
