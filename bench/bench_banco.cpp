// The bank statement and the commission report over a busy account and a busy month: "Exibir" of a statement of
// 10,000 entries (target: at most 1.5 times a plain read of its entries) and the commission report of 10,000
// rows laid out into pages (target: at most 3 times a plain read of its rows), each the best of five runs. Run by
// hand:
// build/bench/bench_banco
#include "finance/TExtrato.h"
#include "finance/TRelcomissao.h"
#include "platform/widgets/DateEdit.h"
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <cstdio>

namespace {

const int kLinhas = 10000;
const int kVezes = 5;

// Fills account 1, the one the window is later asked for, with kLinhas entries. All the inserts
// share one transaction, committed once at the end, so the loading does not pay for a commit per
// row.
void lancamentos(TestDatabase& t)
{
    t.exec("INSERT INTO CONCORRE (CODIGO, NOMEBANCO, SALDOINICIAL, LIMITE) VALUES (1, 'BANCO DA PRACA', 1000, 500)");
    Transacao tr(t.conexao());
    QSqlQuery q(t.database());
    q.prepare("INSERT INTO LANCCORR (CODIGOCONTA, DATA, DESCRICAO, VALOR, TIPOLANCAMENTO, CAIXA) "
              "VALUES (1, ?, ?, ?, ?, 'N')");
    for (int i = 0; i < kLinhas; ++i) {
        // March has 31 days, so 1 + i % 31 is a valid date for any i: 30 gives the 31st and 31
        // goes back to the 1st. Every entry therefore falls inside the period measured in main.
        q.bindValue(0, QDate(2026, 3, 1 + i % 31));
        q.bindValue(1, QStringLiteral("LANCAMENTO NUMERO %1 DO MES").arg(i));
        q.bindValue(2, 10.25 + i % 500);
        // Every third entry, starting with the first, is a D and the other two are C, so the
        // statement has both kinds to work through.
        q.bindValue(3, i % 3 ? QStringLiteral("C") : QStringLiteral("D"));
        q.exec();
    }
    tr.commit();
}

// The keys must agree across the three tables, because the plain read in main joins them with
// inner conditions: employee 1, vehicle 1 and customer 10 on both the vehicle and the commission.
// A mismatch would drop rows from that read and spoil the ratio.
void comissoes(TestDatabase& t)
{
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (1, 'ANA')");
    t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, COR, CLIENTE) VALUES (1, 'ABC1234', 'GOL', 'PRATA', 10)");
    Transacao tr(t.conexao());
    QSqlQuery q(t.database());
    q.prepare("INSERT INTO COMISSAO (CODOS, CODMECANICO, CODCLIENTE, ID_VEICULO, PLACAVEICULO, DATACOMISSAO, "
              "VALORSERVICO, VALCOMISSAO, DESCSERV, PAGOU) VALUES (?, 1, 10, 1, 'ABC1234', ?, ?, ?, ?, 'N')");
    for (int i = 0; i < kLinhas; ++i) {
        q.bindValue(0, 1000 + i);
        q.bindValue(1, QDate(2026, 3, 1 + i % 31));
        q.bindValue(2, 100.0 + i % 300);
        q.bindValue(3, 10.0 + i % 30);
        q.bindValue(4, QStringLiteral("SERVICO %1").arg(i));
        q.exec();
    }
    tr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is being built, so this has to be set before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase t;
    MensagensTeste msgs;
    lancamentos(t);
    comissoes(t);

    TExtrato w;
    w.show();
    w.conta->setText("1");
    w.nome->setText("BANCO DA PRACA");
    w.dataInicial()->setDate(QDate(2026, 3, 1));
    w.dataFinal()->setDate(QDate(2026, 3, 31));
    QPushButton* exibir = w.findChild<QPushButton*>("BitBtn1");
    const double planaExtrato = MelhorDe(kVezes, [&] {
        // Same account, period and order as the statement, so the ratio compares work over the
        // same rows.
        MsBuscaPlana(t.database(), "Select DATA, DESCRICAO, VALOR, TIPOLANCAMENTO from LANCCORR where DATA >= "
                                   "'2026-03-01' and DATA <= '2026-03-31' AND CODIGOCONTA = 1 order by DATA, "
                                   "CHAVE");
    });
    const double extrato = MelhorDe(kVezes, [&] { exibir->click(); });

    const double planaComissoes = MelhorDe(kVezes, [&] {
        MsBuscaPlana(t.database(), "Select C.*, V.Cor, V.Modelo, F.Nome from Comissao C, Veiculos V, Funciona F "
                                   "where C.CodMecanico = F.Codigo and C.ID_Veiculo = V.CHAVE and C.CodCliente = "
                                   "V.Cliente and C.datacomissao >= '2026-03-01' and C.datacomissao <= "
                                   "'2026-03-31' order by C.datacomissao, C.Chave");
    });
    ReportDocument doc;
    // Each run builds a new report object; the document is kept outside the lambda so that its
    // pages can be counted afterwards.
    const double relatorio = MelhorDe(kVezes, [&] {
        doc = TRelcomissao().Documento(QDate(2026, 3, 1), QDate(2026, 3, 31), QString(), QString(), 0);
    });

    std::printf("extrato, %d lancamentos: exibir %.1f ms, leitura plana %.1f ms, razao %.2f (meta <= 1.5); "
                "%d linhas, saldo %s\n",
                kLinhas, extrato, planaExtrato, extrato / planaExtrato, w.clntdtstDados.recordCount(),
                qPrintable(w.totais().saldoAtual.toString()));
    std::printf("relatorio de comissoes, %d linhas: %d paginas em %.1f ms, leitura plana %.1f ms, razao %.2f "
                "(meta <= 3)\n",
                kLinhas, doc.pageCount(), relatorio, planaComissoes, relatorio / planaComissoes);
    // The exit code depends only on whether messages were raised. The targets are printed for the
    // reader, and a ratio above them does not fail the run.
    return msgs.quantas() == 0 ? 0 : 1;
}
