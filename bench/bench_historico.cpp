// The customer history and the listing of issued orders over a busy database: "Visualizar" with every filter
// empty over 10,000 service orders with 100,000 items, moving through 1,000 of them, and the issued-orders
// report on 10,000 items. Each time is also given as a ratio to the plain fetch of the same rows (targets:
// listing <= 1.5, report <= 3). Run by hand: build/bench/bench_historico
#include "core/TConsultaPeriodo.h"
#include "orders/ConsultasOS.h"
#include "orders/THistClientes.h"
#include "orders/TRelatOSEmitida.h"
#include "platform/widgets/GradeRegistros.h"
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>

namespace {

// The statement with its values written in, for the plain fetch that has no parameters.
QString comValores(const ConsultaOS& c)
{
    QString sql = c.sql;
    for (const QVariant& v : c.valores) {
        const int i = int(sql.indexOf(QLatin1Char('?')));
        const QString literal = v.metaType().id() == QMetaType::QDateTime
                                    ? QStringLiteral("'%1'").arg(v.toDateTime().toString("yyyy-MM-dd HH:mm:ss"))
                                    : QStringLiteral("'%1'").arg(v.toString());
        sql.replace(i, 1, literal);
    }
    return sql;
}

void semeia(TestDatabase& t, int documentos, int itensPorDocumento)
{
    Transacao tr(t.conexao());
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (1, 'JOAO')");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (1, 'AUTOPECAS')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'DINHEIRO')");
    QSqlQuery c(t.database());
    c.prepare("INSERT INTO CLIENTES (CODIGO, NOME, TELEFONE1) VALUES (?, ?, '3333-0000')");
    QSqlQuery v(t.database());
    v.prepare("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, COR, CLIENTE) VALUES (?, ?, 'GOL', 'PRATA', ?)");
    for (int k = 1; k <= 500; ++k) {
        c.bindValue(0, k);
        c.bindValue(1, QStringLiteral("CLIENTE NUMERO %1").arg(k));
        c.exec();
        v.bindValue(0, k);
        v.bindValue(1, QStringLiteral("ABC%1").arg(k, 4, 10, QLatin1Char('0')));
        v.bindValue(2, k);
        v.exec();
    }
    QSqlQuery o(t.database());
    o.prepare("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, VEICULO, ID_VEICULO, ODOMETRO, PAGAMENTO, TOTAL, "
              "DESCONTO, RESPONSAVEL, FECHADO) VALUES (?, ?, ?, ?, ?, 50000, 1, 500, 0, 'CARLOS', 'S')");
    QSqlQuery i(t.database());
    i.prepare("INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL, FUNCIONARIO, "
              "FORNECEDOR) VALUES (?, ?, ?, ?, ?, 1, 50, 50, ?, ?)");
    for (int n = 1; n <= documentos; ++n) {
        const int cliente = 1 + n % 500;
        o.bindValue(0, n);
        o.bindValue(1, QDateTime(QDate(2025, 1, 1).addDays(n % 365), QTime(8, 0).addSecs(n % 36000)));
        o.bindValue(2, cliente);
        o.bindValue(3, QStringLiteral("ABC%1").arg(cliente, 4, 10, QLatin1Char('0')));
        o.bindValue(4, cliente);
        o.exec();
        for (int k = 1; k <= itensPorDocumento; ++k) {
            const bool servico = k % 2;
            i.bindValue(0, n);
            i.bindValue(1, k);
            i.bindValue(2, servico ? "S" : "A");
            i.bindValue(3, servico ? 1 : 0);
            i.bindValue(4, QStringLiteral("ITEM %1 DA ORDEM %2").arg(k).arg(n));
            i.bindValue(5, servico ? QVariant(1) : QVariant());
            i.bindValue(6, servico ? QVariant() : QVariant(1));
            i.exec();
        }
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
    const int documentos = 10000;
    semeia(t, documentos, 10);

    THistClientes w;
    w.show();
    const double lista = Ms([&] { w.btnVisualizar->click(); });
    const FiltroHistorico todos;
    const double plana = MsBuscaPlana(t.database(), comValores(DocumentosDoHistorico(todos))) +
                         MsBuscaPlana(t.database(), comValores(ItensDoHistorico(todos)));

    // The report over the orders of 37 days: some 1,000 orders, 10,000 items.
    const QDate inicio(2025, 1, 1), fim(2025, 2, 6);
    ReportDocument doc;
    const double relatorio =
        Ms([&] { doc = TRelatOSEmitida().Documento(QString(), QStringLiteral("S"), inicio, fim); });
    const ConsultaOS emitidos = ItensEmitidos(QString(), QStringLiteral("S"), Periodo{inicio, fim});
    const double planaRelatorio = MsBuscaPlana(t.database(), comValores(emitidos));
    const int itensRelatorio = t.valor("select count(*) from (" + comValores(emitidos) + ")").toInt();

    // With the items gone from the database, the item grid still follows the list: moving reads no item.
    t.exec("DELETE FROM ITENSERV");
    const int movimentos = 1000;
    int semItens = 0;
    const IdasAoServidor::Contagem antes = IdasAoServidor::contagem();
    const double movendo = Ms([&] {
        for (int k = 1; k <= movimentos; ++k) {
            w.dbgrdServicos->setCurrentIndex(w.dbgrdServicos->model()->index(k, 0));
            if (w.dbgrdItens->model()->rowCount() != 10)
                ++semItens;
        }
    });
    const IdasAoServidor::Contagem idas = IdasAoServidor::contagem() - antes;

    std::printf("historico, %d documentos e %d itens: Visualizar %.1f ms, busca plana %.1f ms, razao %.2f (meta <= "
                "1.5)\n",
                w.Documentos.recordCount(), w.Itens.recordCount(), lista, plana, lista / plana);
    std::printf("historico, %d movimentos pela lista: %.1f ms, %.3f ms cada, %d sem os itens do documento, %s\n",
                movimentos, movendo, movendo / movimentos, semItens, qPrintable(idas.texto()));
    std::printf("relatorio de O. S. emitidas, %d itens: %d paginas em %.1f ms, busca plana %.1f ms, razao %.2f "
                "(meta <= 3)\n",
                itensRelatorio, doc.pageCount(), relatorio, planaRelatorio, relatorio / planaRelatorio);
    return msgs.quantas() == 0 && semItens == 0 ? 0 : 1;
}
