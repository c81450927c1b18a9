// The purchases report over a busy month (10,000 purchase items) against a plain fetch of its own select (the
// target is a ratio of at most 3), and the financial movement's "Exibir" over a month of 100,000 service-order
// items, whose sums the database makes (against fetching those items one by one).
// Run by hand: build/bench/bench_compras
#include "finance/MovimentacaoFinanceira.h"
#include "finance/TfrmReportConsultaCompra.h"
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

// The seeding spreads its dates with addDays(n % 31), which reaches at most 30 days past Inicio,
// that is Fim itself. Shortening the period without changing the 31 would leave rows outside it.
const QDate Inicio(2025, 3, 1);
const QDate Fim(2025, 3, 31);

// Writes one purchase note for every five items, so 10,000 items make 2,000 notes. itens should be
// a multiple of 5: with 12, only NF0 and NF1 would exist while items 10 and 11 name NF2.
void compras(TestDatabase& t, int itens)
{
    Transacao tr(t.conexao());
    QSqlQuery q(t.database());
    for (int f = 1; f <= 5; ++f)
        t.exec("INSERT INTO FORNEC (CODIGO, NOME, LUCRO) VALUES (?, ?, 10)",
               {f, QStringLiteral("FORNECEDOR %1").arg(f)});
    for (int p = 1; p <= 200; ++p)
        t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (?, ?)",
               {p, QStringLiteral("PECA AVULSA %1").arg(p)});
    q.prepare("INSERT INTO COMPRA (NUM_NOTA, DATA, COD_FORNECEDOR, NUM_OS, DESCONTO, TOTAL, PAGO) "
              "VALUES (?, ?, ?, ?, 0, 50, ?)");
    const int notas = itens / 5;
    for (int n = 0; n < notas; ++n) {
        q.bindValue(0, QStringLiteral("NF%1").arg(n));
        q.bindValue(1, Inicio.addDays(n % 31));
        q.bindValue(2, 1 + n % 5);
        q.bindValue(3, n);
        q.bindValue(4, n % 2 ? QStringLiteral("S") : QStringLiteral("N"));
        q.exec();
    }
    q.prepare("INSERT INTO ITENCOMP (NUM_NOTA, COD_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES (?, ?, 2, 5, 10)");
    for (int i = 0; i < itens; ++i) {
        // Items 0 to 4 go to NF0, 5 to 9 to NF1, and so on; five items of 10 add up to the 50
        // stored as the note's total.
        q.bindValue(0, QStringLiteral("NF%1").arg(i / 5));
        q.bindValue(1, 1 + i % 200);
        q.exec();
    }
    tr.commit();
}

// Writes one closed and finished order for every ten items, so itens should be a multiple of 10:
// the last of 100,000 items goes to order 10,000, the last one inserted.
void ordens(TestDatabase& t, int itens)
{
    Transacao tr(t.conexao());
    QSqlQuery q(t.database());
    q.prepare("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, FECHADO, FINALIZADO, DESCSERV, DESCONTO) "
              "VALUES (?, ?, 'S', 'S', 1, 2)");
    const int numOrdens = itens / 10;
    for (int o = 1; o <= numOrdens; ++o) {
        q.bindValue(0, o);
        // Emission carries a time between 8:30 and 17:30. Order 30 falls on 31 March at 8:30, so
        // the period's last day must be taken whole for it to be counted.
        q.bindValue(1, QDateTime(Inicio.addDays(o % 31), QTime(8 + o % 10, 30)));
        q.exec();
    }
    q.prepare("INSERT INTO ITENSERV (NUMOS, TIPO, PRODUTO, QUANT, TOTAL, CUSTO_UNITARIO) VALUES (?, ?, ?, 2, 30, 7)");
    for (int i = 0; i < itens; ++i) {
        q.bindValue(0, 1 + i / 10);
        // One item in three is an S, always with product 1; the rest are P, with products 100 to
        // 149.
        q.bindValue(1, i % 3 ? QStringLiteral("P") : QStringLiteral("S"));
        q.bindValue(2, i % 3 ? 100 + i % 50 : 1);
        q.exec();
    }
    tr.commit();
}

// The select with the period written in, for the plain fetch.
QString comDatas(QString sql)
{
    // Each call replaces the first question mark still left, so the start date takes the first and
    // the end date the second. The select has to ask for them in that order.
    sql.replace(sql.indexOf('?'), 1, QStringLiteral("'2025-03-01'"));
    sql.replace(sql.indexOf('?'), 1, QStringLiteral("'2025-03-31'"));
    return sql;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase t;
    MensagensTeste msgs;

    const int itensCompra = 10000;
    compras(t, itensCompra);
    int paginas = 0;
    const double relatorio =
        MelhorDe(5, [&] { paginas = TfrmReportConsultaCompra().Documento(Inicio, Fim, std::nullopt).pageCount(); });
    const QString sqlPlano = comDatas(TfrmReportConsultaCompra::Sql(false));
    const double plano = MelhorDe(5, [&] { MsBuscaPlana(t.database(), sqlPlano); });
    std::printf("consulta de compras, %d itens: %d paginas em %.1f ms; busca plana %.1f ms; razao %.2f (alvo <= 3)\n",
                itensCompra, paginas, relatorio, plano, relatorio / plano);

    const int itensOS = 100000;
    // These rows go in after the purchases report has been timed, so they do not weigh on its
    // figures.
    ordens(t, itensOS);
    const Periodo marco{Inicio, Fim};
    SomasDasOrdens s = SomaOrdens(t.conexao(), marco, true); // the first pass reads the pages in from disk
    const double somas = MelhorDe(5, [&] { s = SomaOrdens(t.conexao(), marco, true); });
    RecordSet listagem(&t.conexao());
    t.dados().Prepara(listagem);
    const double exibir = MelhorDe(5, [&] { MontaMovimento(listagem, marco, true); });
    // No period is needed here: every seeded order is dated inside March 2025, so this fetches the
    // same items the sums cover.
    const double itens = MelhorDe(5, [&] {
        MsBuscaPlana(t.database(), QStringLiteral("SELECT I.CUSTO_UNITARIO, I.QUANT, I.TOTAL, I.TIPO, I.PRODUTO "
                                                  "FROM ITENSERV I JOIN ORDESERV O ON O.NUMOS = I.NUMOS"));
    });
    std::printf("movimentacao financeira, %d itens de O.S.: somas %.1f ms, exibir %.1f ms; buscar os itens um a um "
                "%.1f ms (total geral %s)\n",
                itensOS, somas, exibir, itens, qPrintable(s.totalGeral.toString()));
    return msgs.quantas() == 0 ? 0 : 1;
}
