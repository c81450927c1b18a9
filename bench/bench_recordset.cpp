// Record-set layer against plain Qt over n six-column customers: opening them against a plain fetch, applying
// 1,000 inserted rows against plain prepared inserts, sorting by a text and by a number, and the memory the open
// rows hold. Run by hand: build/bench/bench_recordset [rows, 100000 by default]
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

const char* const Lista = "Select CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR from CLIENTES ORDER BY NOME ";

double abreRecordSet(TestDatabase& t)
{
    QElapsedTimer r;
    r.start();
    RecordSet rs(&t.conexao());
    rs.setCommandText(Lista);
    rs.open();
    return r.nsecsElapsed() / 1e6;
}

double inserePlano(TestDatabase& t, int n)
{
    QElapsedTimer r;
    r.start();
    Transacao tr(t.conexao());
    QSqlQuery q(t.database());
    q.prepare("INSERT INTO CLIENTES (NOME, CIDADE, ESTADO) VALUES (?, ?, ?) RETURNING CODIGO");
    for (int i = 0; i < n; ++i) {
        q.bindValue(0, QStringLiteral("NOVO PLANO %1").arg(i));
        q.bindValue(1, QStringLiteral("CAMPINAS"));
        q.bindValue(2, QStringLiteral("SP"));
        q.exec();
        q.next();
        q.finish();
    }
    tr.commit();
    return r.nsecsElapsed() / 1e6;
}

double insereRecordSet(TestDatabase& t, int n)
{
    QElapsedTimer r;
    r.start();
    RecordSet rs(&t.conexao());
    rs.setCommandText("select * from CLIENTES where CODIGO is null");
    rs.open();
    for (int i = 0; i < n; ++i) {
        rs.append();
        rs.setField("NOME", QStringLiteral("NOVO RS %1").arg(i));
        rs.setField("CIDADE", QStringLiteral("CAMPINAS"));
        rs.setField("ESTADO", QStringLiteral("SP"));
        rs.post();
    }
    rs.applyUpdates(0);
    return r.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int linhas = LinhasDoArgumento(argc, argv, 100000);
    const int vezes = 7;
    std::printf("load before: %s\n", qPrintable(CargaDaMaquina()));
    TestDatabase t;
    PovoaClientes(t, linhas);

    // Memory first, before a plain fetch has grown the process: what the open rows hold in the heap, and how much
    // the process grew to hold them.
    const double residenteAntes = MbResidente();
    const double heapAntes = MbHeapEmUso();
    RecordSet aberto(&t.conexao());
    aberto.setCommandText(Lista);
    aberto.open();
    const double heap = MbHeapEmUso() - heapAntes;
    std::printf("memory held once open (%d rows): %.1f MB of heap, %.0f bytes per row, the process grew by %.1f MB "
                "(target < 300 MB at 1,000,000 rows)\n",
                aberto.recordCount(), heap, heap * 1024 * 1024 / aberto.recordCount(), MbResidente() - residenteAntes);

    MsBuscaPlana(t.database(), Lista); // warm the cache

    // The order of the timed runs alternates, so that neither side always runs on a warmer machine. The opens go
    // first, before the inserts add rows.
    std::vector<double> plano, rs, insP, insR;
    for (int i = 0; i < vezes; ++i) {
        if (i % 2) {
            plano.push_back(MsBuscaPlana(t.database(), Lista));
            rs.push_back(abreRecordSet(t));
        } else {
            rs.push_back(abreRecordSet(t));
            plano.push_back(MsBuscaPlana(t.database(), Lista));
        }
    }
    // Each apply ends in a commit that waits for the disk: its time varies more than the opens'.
    for (int i = 0; i < 11; ++i) {
        if (i % 2) {
            insP.push_back(inserePlano(t, 1000));
            insR.push_back(insereRecordSet(t, 1000));
        } else {
            insR.push_back(insereRecordSet(t, 1000));
            insP.push_back(inserePlano(t, 1000));
        }
    }
    std::printf("open %d customers:  plain fetch %.1f ms, RecordSet %.1f ms, ratio %.2f (target <= 1.10)\n", linhas,
                Mediana(plano), Mediana(rs), Mediana(rs) / Mediana(plano));
    std::printf("apply 1000 inserts:  plain prepared inserts %.1f ms, RecordSet %.1f ms, ratio %.2f (target <= 1.20)\n",
                Mediana(insP), Mediana(insR), Mediana(insR) / Mediana(insP));

    std::vector<double> porRazao, porNomeDesc, porCodigo;
    for (int i = 0; i < 3; ++i) {
        porRazao.push_back(Ms([&] { aberto.setOrdenacao({"RAZAO"}); }));
        porNomeDesc.push_back(Ms([&] { aberto.setOrdenacao({"-NOME"}); }));
        porCodigo.push_back(Ms([&] { aberto.setOrdenacao({"-CODIGO"}); }));
    }
    std::printf("sort %d rows: by a text column %.1f ms, by the name descending %.1f ms, by the code %.1f ms "
                "(target < 1000 ms at 1,000,000 rows)\n",
                aberto.recordCount(), Mediana(porRazao), Mediana(porNomeDesc), Mediana(porCodigo));
    std::printf("peak resident memory of the run: %.1f MB (the plain fetch's copy included)\n", MbPicoResidente());
    std::printf("load after: %s\n", qPrintable(CargaDaMaquina()));
    return 0;
}
