// The cash-closing view and the cash report over a busy month: 10,000 cash rows listed and summed in the
// window, and the same period laid out into pages. Run by hand: build/bench/bench_caixa
#include "finance/TFechCaixa.h"
#include "finance/TRelatFechCaixa.h"
#include "platform/widgets/DateEdit.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase t;
    MensagensTeste msgs;
    const int linhas = 10000;
    {
        // The inner block ends the transaction and the query before the window opens, and the rows
        // are already committed by then.
        Transacao tr(t.conexao());
        QSqlQuery q(t.database());
        q.prepare("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, DEBITO) VALUES (?, ?, ?, ?)");
        for (int i = 0; i < linhas; ++i) {
            q.bindValue(0, QStringLiteral("O.S. : %1 CLIENTE : CLIENTE NUMERO %1").arg(i));
            q.bindValue(1, QDate(2026, 3, 1 + i % 31));
            // Each row fills one side and leaves the other null: row 0 is a debit of 5.50, row 1 a
            // credit of 13.34. Sums over these columns must cope with nulls.
            q.bindValue(2, i % 3 ? QVariant(12.34 + i) : QVariant());
            q.bindValue(3, i % 3 ? QVariant() : QVariant(5.5));
            q.exec();
        }
        tr.commit();
    }

    TFechCaixa w;
    w.show();
    w.findChild<DateEdit*>("DataInicial")->setDate(QDate(2026, 3, 1));
    w.findChild<DateEdit*>("DataFinal")->setDate(QDate(2026, 3, 31));
    QElapsedTimer r;
    r.start();
    // The period is set before the click, and only the click is timed, once, so any first-run cost
    // is part of the figure.
    w.findChild<QPushButton*>("BitBtn1")->click();
    const double lista = r.nsecsElapsed() / 1e6;

    r.restart();
    // The same period as the window's, so both figures cover the same 10,000 rows.
    const ReportDocument doc = TRelatFechCaixa().Documento(QDate(2026, 3, 1), QDate(2026, 3, 31));
    const double relatorio = r.nsecsElapsed() / 1e6;

    std::printf("fechamento de caixa, %d linhas: listar e somar %.1f ms (total recebido %s)\n", linhas, lista,
                qPrintable(w.totais().credito.toString()));
    std::printf("relatorio de fechamento, %d linhas: %d paginas em %.1f ms\n", linhas, doc.pageCount(), relatorio);
    // Any message raised on the way makes the run fail; the timings do not.
    return msgs.quantas() == 0 ? 0 : 1;
}
