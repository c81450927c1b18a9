// The customer history and the listing of issued orders over a busy database (100,000 service orders with
// 1,000,000 items unless other counts are given):
// - "Visualizar" with every filter empty: from the click to the first documents and the first one's items on
//   screen (target <= 1 s), and the whole list read in the background, against a plain fetch of the documents;
// - moving from document to document: the items of each read and painted (target < 16 ms a move), and the items
//   shown against a plain read of the same document's items;
// - the issued-orders report over four days (some 10,000 items), against the plain fetch of its rows (target <= 3).
// Run by hand: build/bench/bench_historico [documents [items per document]]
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
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The statement with its values written in, for the plain fetch that has no parameters.
QString comValores(const ConsultaOS& c)
{
    // The search always takes the first "?" still standing, so the values must come in the order
    // of the placeholders, one for each. A date and time is written as '2025-01-01 00:00:00', and
    // other values, numbers included, go between quotes as their plain text.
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

// 500 customers with a vehicle each, and the documents spread over a year, each with its items: services of an
// employee and parts of a supplier in turn. Written by the server in two blocks.
void semeia(TestDatabase& t, int documentos, int itensPorDocumento)
{
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (1, 'JOAO')");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (1, 'AUTOPECAS')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'DINHEIRO')");
    t.exec("EXECUTE BLOCK AS DECLARE k INTEGER = 1; BEGIN WHILE (k <= 500) DO BEGIN "
           "INSERT INTO CLIENTES (CODIGO, NOME, TELEFONE1) VALUES (:k, 'CLIENTE NUMERO ' || :k, '3333-0000'); "
           "INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, COR, CLIENTE) VALUES (:k, 'ABC' || LPAD(:k, 4, '0'), 'GOL', "
           "'PRATA', :k); k = k + 1; END END");
    t.exec(QStringLiteral(
               "EXECUTE BLOCK AS DECLARE n INTEGER = 1; DECLARE k INTEGER; DECLARE c INTEGER; BEGIN "
               "WHILE (n <= %1) DO BEGIN c = 1 + MOD(n, 500); "
               "INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, VEICULO, ID_VEICULO, ODOMETRO, PAGAMENTO, TOTAL, "
               "DESCONTO, RESPONSAVEL, FECHADO) VALUES (:n, DATEADD(MOD(:n, 36000) SECOND TO DATEADD(MOD(:n, 365) "
               "DAY TO TIMESTAMP '2025-01-01 08:00:00')), :c, 'ABC' || LPAD(:c, 4, '0'), :c, 50000, 1, 500, 0, "
               "'CARLOS', 'S'); k = 1; "
               "WHILE (k <= %2) DO BEGIN "
               "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL, FUNCIONARIO, "
               "FORNECEDOR) VALUES (:n, :k, IIF(MOD(:k, 2) = 1, 'S', 'A'), MOD(:k, 2), 'ITEM ' || :k || ' DA "
               "ORDEM ' || :n, 1, 50, 50, IIF(MOD(:k, 2) = 1, 1, NULL), IIF(MOD(:k, 2) = 1, NULL, 1)); "
               "k = k + 1; END n = n + 1; END END")
               .arg(documentos)
               .arg(itensPorDocumento));
}

// Every pending event handled and the whole window painted.
void pinta(QWidget& w)
{
    QCoreApplication::sendPostedEvents();
    w.repaint();
}

// What the item grid shows, against a plain read of the document's items.
bool mostraOsItensDe(THistClientes& w, TestDatabase& t, int numero)
{
    QStringList grade, plana;
    QAbstractItemModel* m = w.dbgrdItens->model();
    for (int i = 0; i < m->rowCount(); ++i)
        grade << m->index(i, 2).data().toString();
    QSqlQuery q = t.conexao().executa("select DESCPRODUTO from ITENSERV where NUMOS = ? order by ORDEM", {numero});
    while (q.next())
        plana << q.value(0).toString();
    return grade == plana;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int documentos = LinhasDoArgumento(argc, argv, 100000);
    const int itensPorDocumento = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 10;
    std::printf("load before: %s\n", qPrintable(CargaDaMaquina()));
    TestDatabase t;
    MensagensTeste msgs;
    const double semear = Ms([&] { semeia(t, documentos, itensPorDocumento); });
    std::printf("%d documents with %d items made in %.0f ms\n", documentos, documentos * itensPorDocumento, semear);

    const FiltroHistorico todos;
    const QString sqlDocumentos = comValores(DocumentosDoHistorico(todos));
    MsBuscaPlana(t.database(), sqlDocumentos); // warm the cache
    std::vector<double> planas, telas, inteiras;
    for (int i = 0; i < 3; ++i) {
        planas.push_back(MsBuscaPlana(t.database(), sqlDocumentos));
        THistClientes w;
        w.show();
        pinta(w);
        QElapsedTimer r;
        r.start();
        w.btnVisualizar->click();
        pinta(w);
        telas.push_back(r.nsecsElapsed() / 1e6);
        while (w.Documentos.lendo())
            QCoreApplication::processEvents();
        inteiras.push_back(r.nsecsElapsed() / 1e6);
    }
    std::printf("historico, Visualizar with empty filters: first documents and their items on screen %.1f ms "
                "(target <= 1000); whole list read in the background %.1f ms, plain fetch of the documents %.1f ms, "
                "ratio %.2f\n",
                Mediana(telas), Mediana(inteiras), Mediana(planas), Mediana(inteiras) / Mediana(planas));

    THistClientes w;
    w.show();
    w.btnVisualizar->click();
    while (w.Documentos.lendo())
        QCoreApplication::processEvents();
    const int listados = w.Documentos.recordCount();
    // Moves spread over the whole list, each with its items read and the window painted.
    const int movimentos = 1000;
    std::vector<double> moves;
    quint64 idas = 0;
    int diferentes = 0;
    for (int k = 0; k < movimentos; ++k) {
        const int linha = int((qint64(k) * 7919) % listados);
        moves.push_back(Ms([&] {
            idas += IdasDe([&] {
                        w.dbgrdServicos->setCurrentIndex(w.dbgrdServicos->model()->index(linha, 0));
                        QCoreApplication::sendPostedEvents();
                        w.dbgrdServicos->viewport()->repaint();
                        w.dbgrdItens->viewport()->repaint();
                    }).total();
        }));
        if (k % 50 == 0 && !mostraOsItensDe(w, t, w.Documentos.asInt("NUMOS")))
            ++diferentes;
    }
    if (qEnvironmentVariableIsSet("BENCH_DETALHE"))
        for (size_t k = 0; k < moves.size(); ++k)
            if (moves[k] >= 16)
                std::printf("  move %zu: %.2f ms\n", k, moves[k]);
    double soma = 0;
    for (double m : moves)
        soma += m;
    std::printf("historico, %d moves through %d documents, both grids painted: mean %.2f ms, median %.2f ms, worst "
                "%.2f ms, %d moves of 16 ms or more (target < 16); %d of %d documents checked show other items than a "
                "plain read; %.1f round trips a move (the items' read: the debt is read with the list)\n",
                movimentos, listados, soma / moves.size(), Mediana(moves),
                *std::max_element(moves.begin(), moves.end()),
                int(std::count_if(moves.begin(), moves.end(), [](double m) { return m >= 16; })), diferentes,
                movimentos / 50, double(idas) / movimentos);

    if (qEnvironmentVariableIsSet("BENCH_DETALHE")) {
        // The item read alone, for the same documents.
        std::vector<double> leituras;
        for (int k = 0; k < movimentos; ++k) {
            const int numero = 1 + int((qint64(k) * 7919) % documentos);
            leituras.push_back(Ms([&] {
                const ConsultaOS c = ItensDoDocumento(numero);
                QSqlQuery q = t.conexao().executa(c.sql, c.valores);
                while (q.next()) {
                }
            }));
            if (leituras.back() >= 16)
                std::printf("  read %d: %.2f ms\n", k, leituras.back());
        }
        std::printf("  item reads alone: median %.2f ms, worst %.2f ms\n", Mediana(leituras),
                    *std::max_element(leituras.begin(), leituras.end()));
    }

    // The report over four days.
    const QDate inicio(2025, 1, 1), fim(2025, 1, 4);
    ReportDocument doc;
    const double relatorio =
        Ms([&] { doc = TRelatOSEmitida().Documento(QString(), QStringLiteral("S"), inicio, fim); });
    const ConsultaOS emitidos = ItensEmitidos(QString(), QStringLiteral("S"), Periodo{inicio, fim});
    const double planaRelatorio = MsBuscaPlana(t.database(), comValores(emitidos));
    const int itensRelatorio = t.valor("select count(*) from (" + comValores(emitidos) + ")").toInt();
    std::printf("relatorio de O. S. emitidas, %d itens: %d paginas em %.1f ms, busca plana %.1f ms, razao %.2f "
                "(meta <= 3)\n",
                itensRelatorio, doc.pageCount(), relatorio, planaRelatorio, relatorio / planaRelatorio);
    std::printf("load after: %s\n", qPrintable(CargaDaMaquina()));
    return msgs.quantas() == 0 && diferentes == 0 ? 0 : 1;
}
