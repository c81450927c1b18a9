/*
 * Builds one order of 50 items in memory, saves it once untimed and then saves it 20 more times
 * under the clock. Before each timed save it puts back the money rows tied to the order's number,
 * so every round has the same work to do. The times are sorted for the median, and the statement
 * count of the last save is split into items, commissions and the rest.
 */
#include "orders/DocumentoOS.h"
#include "platform/Relogio.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// Saving a 50-item service order that was saved before ("Gerar O.S." again: header, commissions, items and the
// deletion of its money rows) on an embedded database. Prints the time of each save and the statements issued.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestDatabase t;
    MensagensTeste msgs;
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (1, 'MARIA')");
    t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, CLIENTE) VALUES (10, 'ABC1234', 1)");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'DINHEIRO', 0)");
    for (int f = 1; f <= 5; ++f)
        t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, COMISSAO) VALUES (?, ?, 10)", {f, QString("FUNC %1").arg(f)});

    DocumentoOS d(t.dados());
    d.novo(Hoje());
    d.buscaCliente("1");
    d.buscaVeiculo("ABC1234");
    d.formaPagamento = "DINHEIRO";
    for (int k = 0; k < 50; ++k) {
        // Three of every five items are services, so there are 30 services and 20 parts. The
        // services go to FUNC 1, 2 and 3 in turn.
        if (k % 5 < 3)
            d.incluiServico(QString("SERVICO %1").arg(k), QString("FUNC %1").arg(k % 5 + 1),
                            Currency::fromDouble(40 + k), Currency(1), 0);
        else
            d.incluiProduto("1", QString("PECA %1").arg(k), Currency::fromDouble(12.5), Currency(2), 0);
    }
    d.descontoServico = Currency(25);
    // This first save stays outside the timing, so the loop measures only saving again.
    d.geraOS();

    const int vezes = 20;
    QVector<double> ms;
    int instrucoes = 0;
    for (int v = 0; v < vezes; ++v) {
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA) VALUES ('FECHAMENTO', ?)", {d.numero});
        t.exec("INSERT INTO CONTAS (DESCRICAO, NUMSAIDA) VALUES ('PARCELA', ?)", {d.numero});
        QElapsedTimer relogio;
        relogio.start();
        // A single failed save ends the run with 1, since its time would mean nothing.
        if (d.geraOS() != DocumentoOS::Resultado::Gravado) {
            std::printf("save failed\n");
            return 1;
        }
        ms << relogio.nsecsElapsed() / 1e6;
        instrucoes = d.instrucoes();
    }
    std::sort(ms.begin(), ms.end());
    const int comissoes = t.valor("select count(*) from COMISSAO").toInt();
    // With 20 sorted times, index 10 is the upper of the two middle ones.
    std::printf(
        "50-item order (%d commissions), %d saves: median %.1f ms, min %.1f ms, max %.1f ms (target < 100 ms)\n",
        comissoes, vezes, ms[vezes / 2], ms.first(), ms.last());
    // The fixed part is what remains after items and commissions, so a query added per item would
    // swell it by about 50.
    std::printf("statements per save: %d = 50 item rows + %d commission rows + %d fixed (no per-item query)\n",
                instrucoes, comissoes, instrucoes - 50 - comissoes);
    return 0;
}
