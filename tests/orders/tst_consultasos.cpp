/*
 * Tests how service documents are listed, printed and deleted, on a database filled by semeia().
 * The history tests run the SQL and bound values held in a ConsultaOS and compare the numbers,
 * columns and debts that come back. The deletion tests count rows before and after
 * ExcluiDocumentoOS, including a case in which a trigger makes it fail halfway. The report tests
 * build a ReportDocument through TRelatOSEmitida and read its bands as text, so a change to the
 * seeded rows shifts expected values in many places.
 */
#include "orders/ConsultasOS.h"
#include "orders/ExclusaoOS.h"
#include "orders/TRelatOSEmitida.h"
#include "support/DocumentosTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace DocumentosTeste;

namespace {

// Keeps the order in which the statement returns the rows, so comparing the result checks the
// sorting as well as the selection.
QVector<int> numeros(TestDatabase& t, const ConsultaOS& c)
{
    QVector<int> r;
    QSqlQuery q = t.conexao().executa(c.sql, c.valores);
    while (q.next())
        r << q.value(QStringLiteral("NUMOS")).toInt();
    return r;
}

// The lines a band of that kind printed, each its texts from left to right joined by "|".
QStringList linhasDaFaixa(const ReportDocument& d, BandKind faixa)
{
    // Texts are grouped by the top of their rectangle and, within that, by the left edge. QMap
    // keeps its keys sorted, which gives the reading order whatever order the items were added in.
    // Texts belong to one line only if their tops are exactly equal.
    QStringList linhas;
    for (const ReportPage& p : d.pages) {
        // Starts anew for each page, so lines at the same height on two pages are not merged.
        QMap<double, QMap<double, QString>> porAltura;
        for (const PageItem& i : p.items)
            if (i.band == faixa && i.kind == PageItem::Text)
                porAltura[i.rect.top()][i.rect.left()] = i.text;
        for (const auto& linha : porAltura)
            linhas << QStringList(linha.values()).join('|');
    }
    return linhas;
}

// A group header holds many texts; the filter leaves the one with the number, so the result has
// one entry per printed header.
QStringList documentosImpressos(const ReportDocument& d)
{
    return daFaixa(d, BandKind::GroupHeader).filter(QStringLiteral("Nº O.S. : "));
}

} // namespace

// The statements of the customer history and of the issued documents' listing, the shared deletion of a
// document, against a real database.
class tst_consultasos : public QObject
{
    Q_OBJECT

    int conta(TestDatabase& t, const char* sql, int numos) { return t.valor(sql, {numos}).toInt(); }

private slots:
    void filtrosDoHistorico_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<bool>("orcamentos");
        QTest::addColumn<QVector<int>>("esperados");
        // Among the seeded documents, 4 is the only quote and the others are service orders; the
        // flag chooses one kind or the other, never both. Document 3 is listed although it has no
        // items, unlike in the printed report.
        QTest::newRow("sem filtro: toda O.S., a mais nova primeiro") << ""
                                                                     << "" << false << QVector<int>{5, 3, 2, 1};
        QTest::newRow("sem filtro: todo orçamento") << ""
                                                    << "" << true << QVector<int>{4};
        QTest::newRow("cliente") << "1"
                                 << "" << false << QVector<int>{2, 1};
        QTest::newRow("cliente com espaços") << " 1 "
                                             << "" << false << QVector<int>{2, 1};
        QTest::newRow("cliente e placa") << "1"
                                         << "ABC1234" << false << QVector<int>{1};
        QTest::newRow("placa de outro cliente") << "2"
                                                << "ABC1234" << false << QVector<int>{};
        QTest::newRow("só a placa") << ""
                                    << "ABC1234" << false << QVector<int>{1};
        // This plate is the one kept in document 5 itself; the vehicle registered for it has
        // another, as colunasDoHistorico() shows.
        QTest::newRow("placa guardada no documento") << ""
                                                     << "XXX0001" << false << QVector<int>{5};
        QTest::newRow("orçamentos do cliente") << "1"
                                               << "" << true << QVector<int>{4};
        // Text that is not a number must give an empty list, neither a conversion error nor the
        // unfiltered list.
        QTest::newRow("código que não é número") << "A1"
                                                 << "" << false << QVector<int>{};
        QTest::newRow("cliente que não existe") << "99"
                                                << "" << false << QVector<int>{};
    }
    void filtrosDoHistorico()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, placa);
        QFETCH(bool, orcamentos);
        QFETCH(QVector<int>, esperados);
        TestDatabase t;
        semeia(t);
        const FiltroHistorico f{cliente, placa, orcamentos};
        QCOMPARE(numeros(t, DocumentosDoHistorico(f)), esperados);
    }

    // The plate shown is that of the document's vehicle; the executor the employee, else the supplier.
    void colunasDoHistorico()
    {
        TestDatabase t;
        semeia(t);
        // Found by the stored plate XXX0001, yet the row has to show GHI9012, which tells the two
        // sources of a plate apart.
        const ConsultaOS docs = DocumentosDoHistorico({QString(), QStringLiteral("XXX0001"), false});
        QSqlQuery d = t.conexao().executa(docs.sql, docs.valores);
        QVERIFY(d.next());
        QCOMPARE(d.value("VEICULO").toString(), QString("GHI9012"));
        QCOMPARE(d.value("MODELO").toString(), QString("FIAT"));
        QCOMPARE(d.value("NOME").toString(), QString("BRUNO"));
        QCOMPARE(d.value("DESCRICAO").toString(), QString("DINHEIRO"));

        // One document's items in their order, and nothing of another document.
        const ConsultaOS itens = ItensDoDocumento(1);
        // The three items cover the three cases: JOAO is an employee, AUTOPECAS a supplier, and
        // the product has no executor, so its text ends at the equals sign.
        QSqlQuery i = t.conexao().executa(itens.sql, itens.valores);
        QStringList executantes;
        while (i.next()) {
            QCOMPARE(i.value("NUMOS").toInt(), 1);
            executantes << i.value("DESCPRODUTO").toString() + "=" + i.value("EXECUTANTE").toString();
        }
        QCOMPARE(executantes, QStringList({"ALINHAMENTO=JOAO", "PASTILHA=AUTOPECAS", "FILTRO DE OLEO="}));
        // Document 3 exists but has no items, so the statement has to come back without a row.
        const ConsultaOS nenhum = ItensDoDocumento(3);
        QVERIFY(!t.conexao().executa(nenhum.sql, nenhum.valores).next());
    }

    // The documents in debt, of exactly those the filter lists: an account of another kind of document or of
    // another customer does not count, nor does a document counted twice for two accounts.
    void debitoDosDocumentos()
    {
        TestDatabase t;
        semeia(t);
        // Document 1 gets two open instalments, 4 is a quote and 3 belongs to someone other than
        // customer 1.
        for (int numos : {1, 1, 4, 3})
            t.exec("INSERT INTO CONTAS (DESCRICAO, DATA, CREDITO, TIPO, NUMSAIDA) VALUES ('PARCELA', '2025-04-01', "
                   "50, '0', ?)",
                   {numos});
        // An empty filter means service orders of any customer: 1 appears once in spite of its two
        // accounts, and the quote 4 is left out. The next lines narrow this to customer 1, switch
        // to quotes, and take a plate whose documents owe nothing.
        QCOMPARE(DocumentosEmDebito(t.conexao(), {}), (QSet<int>{1, 3}));
        QCOMPARE(DocumentosEmDebito(t.conexao(), {QStringLiteral("1"), QString(), false}), QSet<int>{1});
        QCOMPARE(DocumentosEmDebito(t.conexao(), {QString(), QString(), true}), QSet<int>{4});
        QCOMPARE(DocumentosEmDebito(t.conexao(), {QString(), QStringLiteral("DEF5678"), false}), QSet<int>());
    }

    // A finished order, marked "S", is refused; "N" and null let the deletion through. Number 99
    // matches no document, so the answer is false without anything having been refused.
    void exclusao_data()
    {
        QTest::addColumn<int>("numos");
        QTest::addColumn<QVariant>("finalizado");
        QTest::addColumn<bool>("excluido");
        QTest::newRow("orçamento") << 4 << QVariant() << true;
        QTest::newRow("O.S. não finalizada") << 2 << QVariant("N") << true;
        QTest::newRow("O.S. finalizada") << 2 << QVariant("S") << false;
        QTest::newRow("documento que não existe mais") << 99 << QVariant() << false;
    }
    void exclusao()
    {
        QFETCH(int, numos);
        QFETCH(QVariant, finalizado);
        QFETCH(bool, excluido);
        TestDatabase t;
        semeia(t);
        t.exec("UPDATE ORDESERV SET FINALIZADO = ? where NUMOS = ?", {finalizado, numos});
        // With the insert after the loop, each document has three commissions: one paid, one
        // unpaid and one with PAGOU left null.
        for (const char* pagou : {"S", "N"})
            t.exec("INSERT INTO COMISSAO (CODOS, DESCSERV, VALCOMISSAO, PAGOU) VALUES (?, 'SERVICO', 10, ?)",
                   {numos, pagou});
        // The null matters because in SQL it is neither equal to 'S' nor different from it, so a
        // plain comparison would leave this row behind. After a deletion just the paid one may
        // remain: 1 of 3.
        t.exec("INSERT INTO COMISSAO (CODOS, DESCSERV, VALCOMISSAO) VALUES (?, 'SEM BAIXA', 10)", {numos});
        // Counted before the deletion, as a refused document has to keep exactly these items.
        const int itens = conta(t, "select count(*) from ITENSERV where NUMOS = ?", numos);

        QCOMPARE(ExcluiDocumentoOS(t.conexao(), numos), excluido);
        // Adding 0 turns the bool into the int that QCOMPARE needs for equal types: 1 for a
        // document that was refused and exists, 0 for a deleted one and for 99.
        QCOMPARE(conta(t, "select count(*) from ORDESERV where NUMOS = ?", numos), 0 + (!excluido && numos != 99));
        QCOMPARE(conta(t, "select count(*) from ITENSERV where NUMOS = ?", numos), excluido ? 0 : itens);
        // A paid commission stays: it was paid.
        QCOMPARE(conta(t, "select count(*) from COMISSAO where CODOS = ?", numos), excluido ? 1 : 3);
        QCOMPARE(conta(t, "select count(*) from COMISSAO where CODOS = ? and PAGOU = 'S'", numos), 1);
        // The other documents are untouched.
        QCOMPARE(t.valor("select count(*) from ORDESERV where NUMOS <> ?", {numos}).toInt(), numos == 99 ? 5 : 4);
    }

    // The items' delete fails after the document's: nothing stays deleted.
    void exclusaoQueFalhaNaoDeixaMetade()
    {
        TestDatabase t;
        semeia(t);
        t.exec("CREATE EXCEPTION ITENS_PRESOS 'itens presos'");
        // Raises an exception whenever an item is about to be deleted. Document 2 has one item, so
        // its deletion is certain to hit the trigger.
        t.exec("CREATE TRIGGER ITENSERV_RECUSA FOR ITENSERV BEFORE DELETE AS BEGIN EXCEPTION ITENS_PRESOS; END");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, ExcluiDocumentoOS(t.conexao(), 2));
        QCOMPARE(conta(t, "select count(*) from ORDESERV where NUMOS = ?", 2), 1);
        QCOMPARE(conta(t, "select count(*) from ITENSERV where NUMOS = ?", 2), 1);
        // The failed call must also close its transaction, or later work on this connection would
        // run inside it.
        QVERIFY(!t.conexao().emTransacao());
    }

    // A document at 00:00:00 of the first day is out; 00:00:01 and 23:59:59 of the last day are in.
    void limitesDoPeriodo()
    {
        TestDatabase t;
        semeia(t);
        const QDate inicio(2025, 4, 1), fim(2025, 4, 3);
        // One document on each side of both limits: 11 and 14 have to stay out, 12 and 13 have to
        // be printed.
        const struct
        {
            int numos;
            QDateTime emissao;
        } docs[] = {{11, QDateTime(inicio, QTime(0, 0, 0))},
                    {12, QDateTime(inicio, QTime(0, 0, 1))},
                    {13, QDateTime(fim, QTime(23, 59, 59))},
                    {14, QDateTime(fim.addDays(1), QTime(0, 0, 0))}};
        for (const auto& d : docs) {
            // Each document gets an item, because one without items is not printed and would be
            // missing for the wrong reason.
            documento(t, d.numos, "S", 1, "ABC1234", 10, d.emissao);
            item(t, d.numos, 1, "S", 1, "SERVICO", 1, 10, 5);
        }
        // An empty customer means documents of any customer, so the dates decide what is printed;
        // the seeded documents lie outside these three days.
        const ReportDocument r = TRelatOSEmitida().Documento(QString(), QStringLiteral("S"), inicio, fim);
        QCOMPARE(documentosImpressos(r), QStringList({"Nº O.S. : 12", "Nº O.S. : 13"}));
        QVERIFY(daFaixa(r, BandKind::PageHeader).contains("Período 01/04/2025 até 03/04/2025"));
    }

    // Order 1: two services, a loose part and a product print four lines, the product's executor empty.
    void quatroLinhasPorDocumento()
    {
        TestDatabase t;
        semeia(t);
        // A fourth item joins the three seeded ones, with quantity 2 so that the line total,
        // 20,00, differs from the unit price.
        item(t, 1, 4, "S", 1, "CAMBAGEM", 2, 10, 5);
        const ReportDocument r =
            TRelatOSEmitida().Documento(QStringLiteral("1"), QStringLiteral("S"), QDate(2025, 3, 1), QDate(2025, 3, 1));
        QCOMPARE(documentosImpressos(r), QStringList{"Nº O.S. : 1"});
        // Each line reads code, description, executor, quantity, unit price and total. The
        // product's line has five parts instead of six, since no text is printed for its missing
        // executor.
        QCOMPARE(linhasDaFaixa(r, BandKind::Detail),
                 QStringList({"1|ALINHAMENTO|JOAO|1|80,00|80,00", "0|PASTILHA|AUTOPECAS|2|30,00|60,00",
                              "30|FILTRO DE OLEO|1|25,50|25,50", "1|CAMBAGEM|JOAO|2|10,00|20,00"}));
        const QStringList cabeca = daFaixa(r, BandKind::GroupHeader);
        for (const char* esperado : {"Veículo : GOL", "Cliente : ANA", "Data : 01/03/2025 09:00", "Cor : PRATA",
                                     "Fone : 3333-0001", "Resp. : CARLOS", "Placa : ABC1234", "Razão S. : ANA ME"})
            QVERIFY2(cabeca.contains(QString::fromUtf8(esperado)), esperado);
        // 80,00 + 60,00 + 25,50 + 20,00 give 185,50. The discount of 5,00 is printed in its own
        // place and the total beside it is the plain sum of the lines.
        QCOMPARE(daFaixa(r, BandKind::GroupFooter), QStringList({"Desconto :", "R$ 5,00", "Total :", "185,50"}));
        QCOMPARE(daFaixa(r, BandKind::Summary), QStringList({"Total Geral :", "R$ 185,50"}));
    }

    // Kind and customer choose the documents; one without items, or of another kind, is not listed.
    void escolhaDosDocumentos_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QString>("titulo");
        // Document 3 is a service order too, but is absent here because it has no items.
        QTest::newRow("O.S. de todos") << ""
                                       << "S" << QStringList({"Nº O.S. : 1", "Nº O.S. : 2", "Nº O.S. : 5"})
                                       << "RELATORIO DE O. S. EMITIDAS";
        QTest::newRow("orçamentos") << ""
                                    << "N" << QStringList({"Nº O.S. : 4"}) << "RELATORIO DE ORÇAMENTOS EMITIDOS";
        QTest::newRow("de um cliente") << "2"
                                       << "S" << QStringList({"Nº O.S. : 5"}) << "RELATORIO DE O. S. EMITIDAS";
    }
    void escolhaDosDocumentos()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, tipo);
        QFETCH(QStringList, esperados);
        QFETCH(QString, titulo);
        TestDatabase t;
        semeia(t);
        const ReportDocument r = TRelatOSEmitida().Documento(cliente, tipo, QDate(2025, 3, 1), QDate(2025, 3, 31));
        QCOMPARE(documentosImpressos(r), esperados);
        // value(0) gives an empty text when no header was printed, so the comparison fails instead
        // of reading past the end of the list.
        QCOMPARE(daFaixa(r, BandKind::PageHeader).value(0), titulo);
    }

    void nadaParaImprimir_data()
    {
        QTest::addColumn<QString>("cliente");
        // Customer 1 has documents, but none in the period from 11 to 31 March used below.
        QTest::newRow("cliente sem documentos no período") << "1";
        // A code that is not a number has to end in the same message as an empty period, not in a
        // database error.
        QTest::newRow("código que não é número") << "A";
    }
    void nadaParaImprimir()
    {
        QFETCH(QString, cliente);
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        // Goes through ImprimeEmitidos and not Documento, since this is the call that tells the
        // user there is nothing to print. Comparing the whole list of messages also rules out a
        // second one.
        TRelatOSEmitida().ImprimeEmitidos(cliente, QStringLiteral("S"), QDate(2025, 3, 11), QDate(2025, 3, 31));
        QCOMPARE(msgs.textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
    }
};

QTEST_MAIN(tst_consultasos)
#include "tst_consultasos.moc"
