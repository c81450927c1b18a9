// The accounts list and the receivables report grouped by customer over 10,000 open bills: reading the list
// with its totals (and coming back to the current bill), and laying the report out into pages, each against
// fetching the same rows with a plain query. Run by hand: build/bench/bench_contas
#include "finance/Contas.h"
#include "finance/TConsContPagRec.h"
#include "finance/TRelContas.h"
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

// One bill in five is payable, which leaves 8,000 receivables for the grouped report.
const int Contas = 10000;
const int Clientes = 200;

// The report's rows fetched plainly: the same columns, joins, period and order.
const char* const SelectAgrupado =
    "Select C.DATA, COALESCE(C.CREDITO, 0) AS CREDITO, COALESCE(C.DEBITO, 0) AS DEBITO, C.DESCRICAO, C.NUMSAIDA, "
    "F.DESCRICAO AS FORMAPAGAMENTO, CL.NOME from CONTAS C LEFT JOIN FORMPAGA F ON (F.CODIGO = C.PAGAMENTO) "
    "LEFT JOIN CLIENTES CL ON (CL.CODIGO = C.CLIENTE) where C.DATA >= '2026-01-01' AND C.DATA <= '2026-12-31' "
    "AND C.TIPO = '0' ORDER BY CL.NOME, C.DATA, C.CONTROLE";

// Seeds the bills in one transaction, with the payment form, supplier and customers they point to
// inserted first.
void povoa(TestDatabase& t)
{
    Transacao tr(t.conexao());
    QSqlQuery q(t.database());
    q.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'BOLETO')");
    q.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (1, 'AUTOPECAS DO BAIRRO')");
    q.prepare("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (?, ?)");
    for (int c = 1; c <= Clientes; ++c) {
        q.bindValue(0, c);
        q.bindValue(1, QStringLiteral("CLIENTE NUMERO %1").arg(c));
        q.exec();
    }
    q.prepare("INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, DEBITO, TIPO, CLIENTE, FORNEC, PAGAMENTO, NUMSAIDA) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)");
    for (int i = 0; i < Contas; ++i) {
        const bool pagar = i % 5 == 0; // one payable in five
        q.bindValue(0, QStringLiteral("O.S. : %1 CLIENTE : %2 Parcela N.: %3").arg(i).arg(i % Clientes).arg(i % 3));
        // Days stop at 28 so that the date is valid in every month, February included, and every
        // bill falls in 2026.
        q.bindValue(1, QDate(2026, 1 + i % 12, 1 + i % 28));
        // Receivables vary from 100 to 468.52, since i % 997 is taken before the multiplication:
        // bill 1 is worth 100.37.
        q.bindValue(2, pagar ? 0.0 : 100 + i % 997 * 0.37);
        q.bindValue(3, pagar ? 55.5 : 0.0);
        q.bindValue(4, pagar ? QStringLiteral("1") : QStringLiteral("0"));
        // Payables have no customer. As 200 is a multiple of 5, they always land on the same
        // customer numbers (1, 6, 11 and so on), so those have no bills and the receivables form
        // 160 groups of 50.
        q.bindValue(5, pagar ? QVariant() : QVariant(1 + i % Clientes));
        q.bindValue(6, pagar ? QVariant(1) : QVariant());
        q.bindValue(7, i);
        // A failed insert is printed and the loop goes on, so the run would then measure fewer
        // bills than the output states.
        if (!q.exec())
            std::printf("insert: %s\n", qPrintable(q.lastError().text()));
    }
    tr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase t;
    MensagensTeste msgs;
    povoa(t);

    TConsContPagRec lista;
    lista.show();
    // Makes a bill halfway down the list the current one, so that each timed refresh has to come
    // back to it from far beyond the first row.
    lista.clntdtstDados.setRecNo(Contas / 2);
    // The baseline runs the list's own select, so the ratio shows what filling the list and adding
    // up the totals cost on top of the query.
    const double planoLista = MelhorDe(5, [&] { MsBuscaPlana(t.database(), QString::fromLatin1(SqlListaContas)); });
    const double msLista = MelhorDe(5, [&] { lista.AtualizaContas(); });
    std::printf("accounts list, %d bills: plain query %.1f ms, list with totals %.1f ms, ratio %.2f (target <= 1.5); "
                "to receive %s, to pay %s\n",
                Contas, planoLista, msLista, msLista / planoLista, qPrintable(lista.totais().credito.toString()),
                qPrintable(lista.totais().debito.toString()));

    const double planoRelatorio = MelhorDe(3, [&] { MsBuscaPlana(t.database(), QString::fromLatin1(SelectAgrupado)); });
    int paginas = 0;
    const double msRelatorio = MelhorDe(3, [&] {
        // The period must match the dates written into SelectAgrupado; changing one alone would
        // compare different sets of rows.
        paginas = TRelContas().Documento(QDate(2026, 1, 1), QDate(2026, 12, 31), QString(), true).pageCount();
    });
    std::printf("receivables grouped by customer, %d bills: plain query %.1f ms, report %.1f ms (%d pages), ratio "
                "%.2f (target <= 3)\n",
                Contas, planoRelatorio, msRelatorio, paginas, msRelatorio / planoRelatorio);
    return msgs.quantas() == 0 ? 0 : 1;
}
