// Saving a service order of 50 and of 200 items ("Gerar O.S."): a new order, and an order saved before saved
// again (header, commissions, items and the deletion of its money rows), with the embedded engine and, when
// CORVANE_TEST_SERVER is set (scripts/fbserver.sh), through the Firebird server. Prints the round trips of each
// save (the same on any machine: platform/data/IdasAoServidor.h says what is counted) and its median time.
// Run by hand: build/bench/bench_salva_os
#include "orders/DocumentoOS.h"
#include "platform/Relogio.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

const int Vezes = 20;

void cadastros(TestDatabase& t)
{
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (1, 'MARIA')");
    t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, CLIENTE) VALUES (10, 'ABC1234', 1)");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'DINHEIRO', 0)");
    for (int f = 1; f <= 5; ++f)
        t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, COMISSAO) VALUES (?, ?, 10)", {f, QString("FUNC %1").arg(f)});
}

// Three services of every five items, each by one of five employees with a commission; the rest products.
std::unique_ptr<DocumentoOS> documento(TestDatabase& t, int itens)
{
    auto d = std::make_unique<DocumentoOS>(t.dados());
    d->novo(Hoje());
    d->buscaCliente("1");
    d->buscaVeiculo("ABC1234");
    d->formaPagamento = "DINHEIRO";
    d->observacao = "Cliente pediu revisao completa";
    for (int k = 0; k < itens; ++k) {
        if (k % 5 < 3)
            d->incluiServico(QString("SERVICO %1").arg(k), QString("FUNC %1").arg(k % 5 + 1),
                             Currency::fromDouble(40 + k), Currency(1), 0);
        else
            d->incluiProduto("1", QString("PECA %1").arg(k), Currency::fromDouble(12.5), Currency(2), 0);
    }
    d->descontoServico = Currency(25);
    return d;
}

bool gravou(DocumentoOS& d)
{
    if (d.geraOS() == DocumentoOS::Resultado::Gravado)
        return true;
    std::printf("a gravação falhou\n");
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const auto& [modo, nomeModo] : ModosDeBanco()) {
        for (int itens : {50, 200}) {
            TestDatabase t(modo);
            MensagensTeste msgs;
            cadastros(t);
            std::unique_ptr<DocumentoOS> d;
            bool ok = true;
            const Acao nova = MedeAcao(
                Vezes, [&] { ok = ok && gravou(*d); }, [&] { d = documento(t, itens); });
            const int num = d->numero;
            const Acao denovo = MedeAcao(
                Vezes, [&] { ok = ok && gravou(*d); },
                [&] {
                    // A closed order's money rows, which saving it again deletes.
                    t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA) VALUES ('FECHAMENTO', ?)", {num});
                    t.exec("INSERT INTO CONTAS (DESCRICAO, NUMSAIDA) VALUES ('PARCELA', ?)", {num});
                });
            if (!ok || msgs.quantas() > 0)
                return 1;
            const int comissoes = t.valor("select count(*) from COMISSAO where CODOS = ?", {num}).toInt();
            std::printf("%s, O.S. de %d itens (%d comissões), mediana de %d:\n", nomeModo, itens, comissoes, Vezes);
            std::printf("  %-17s %s\n", "nova:", qPrintable(nova.texto()));
            std::printf("  %-17s %s\n", "gravada de novo:", qPrintable(denovo.texto()));
        }
    }
    return 0;
}
