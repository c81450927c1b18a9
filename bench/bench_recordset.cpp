// Record-set layer against plain QSqlQuery: opening 100,000 customers and applying 1,000 inserted rows.
// Run by hand: build/bench/bench_recordset
#include "support/BuscaPlana.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {

void povoa(TestDatabase& t, int n)
{
    Transacao tr(t.conexao());
    QSqlQuery q(t.database());
    q.prepare("INSERT INTO CLIENTES (CODIGO, NOME, CIDADE, ESTADO, TELEFONE1) VALUES (?, ?, ?, ?, ?)");
    for (int i = 1; i <= n; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("CLIENTE NUMERO %1").arg(i));
        q.bindValue(2, QStringLiteral("SAO PAULO"));
        q.bindValue(3, QStringLiteral("SP"));
        q.bindValue(4, QStringLiteral("(11) 3333-4444"));
        q.exec();
    }
    tr.commit();
    t.exec("SET GENERATOR GEN_CLIENTES_ID TO 1000000");
}

double abrePlano(TestDatabase& t)
{
    return MsBuscaPlana(t.database(), "select * from CLIENTES order by NOME");
}

double abreRecordSet(TestDatabase& t)
{
    QElapsedTimer r;
    r.start();
    RecordSet rs(&t.conexao());
    rs.setCommandText("select * from CLIENTES order by NOME");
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
    TestDatabase t;
    povoa(t, 100000);
    abrePlano(t); // warm the cache
    double plano = 1e9, rs = 1e9, insP = 1e9, insR = 1e9;
    for (int i = 0; i < 3; ++i) {
        plano = std::min(plano, abrePlano(t));
        rs = std::min(rs, abreRecordSet(t));
        insP = std::min(insP, inserePlano(t, 1000));
        insR = std::min(insR, insereRecordSet(t, 1000));
    }
    std::printf("open 100000 CLIENTES: plain QSqlQuery %.1f ms, RecordSet %.1f ms, ratio %.2f (target <= 1.30)\n",
                plano, rs, rs / plano);
    std::printf("apply 1000 inserts:   plain QSqlQuery %.1f ms, RecordSet %.1f ms, ratio %.2f (target <= 1.30)\n",
                insP, insR, insR / insP);
    return 0;
}
