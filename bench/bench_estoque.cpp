// The stock report over 10,000 products and the entries report over 10,000 invoice items, each timed against
// a plain fetch of its own select (the ratio is what counts: the machine's speed cancels out). With a folder
// as argument the first pages of both are written there as PDF files to look at.
// Run by hand: build/bench/bench_estoque [pasta]
#include "platform/report/ReportPainter.h"
#include "stock/TRelatEntradas.h"
#include "stock/TRelatEstoque.h"
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <cstdio>

namespace {

const int Linhas = 10000;
const QDate Inicio(2026, 3, 1);
const QDate Fim(2026, 3, 31);

void preenche(TestDatabase& t)
{
    Transacao tr(t.conexao());
    QSqlQuery p(t.database());
    p.prepare("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE, ESTOQUEMINIMO) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < Linhas; ++i) {
        p.bindValue(0, i + 1);
        p.bindValue(1, QStringLiteral("PRODUTO DE REPOSICAO NUMERO %1").arg(i, 5, 10, QLatin1Char('0')));
        p.bindValue(2, 10.5 + i % 250);
        p.bindValue(3, double(i % 17 - 3));
        p.bindValue(4, double(i % 5));
        p.exec();
    }
    QSqlQuery f(t.database());
    f.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (1, 'DISTRIBUIDORA DE PECAS')");
    // Ten items per invoice, an invoice a day or more.
    QSqlQuery n(t.database());
    n.prepare("INSERT INTO NOTAFISC (NOTA, FORNECEDOR, DATA, TOTAL) VALUES (?, 1, ?, ?)");
    QSqlQuery it(t.database());
    it.prepare("INSERT INTO ITENNTFI (NOTA, PRODUTO, QUANT, PRECOUNIT, TOTAL) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < Linhas; ++i) {
        const QString nota = QString::number(1000 + i / 10);
        if (i % 10 == 0) {
            n.bindValue(0, nota);
            n.bindValue(1, Inicio.addDays((i / 10) % 31));
            n.bindValue(2, 550.0);
            n.exec();
        }
        it.bindValue(0, nota);
        it.bindValue(1, i + 1);
        it.bindValue(2, double(1 + i % 4));
        it.bindValue(3, 12.75);
        it.bindValue(4, 12.75 * (1 + i % 4));
        it.exec();
    }
    tr.commit();
}

void escreve(const ReportDocument& d, const QString& arquivo)
{
    ReportDocument primeiras = d;
    primeiras.pages.resize(std::min(2, d.pageCount()));
    writeReportPdf(primeiras, arquivo);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase t;
    MensagensTeste msgs;
    preenche(t);

    QString entradas = QString::fromLatin1(SqlEntradasDoPeriodo);
    entradas.replace(entradas.indexOf('?'), 1, QStringLiteral("'2026-03-01'"));
    entradas.replace(entradas.indexOf('?'), 1, QStringLiteral("'2026-03-31'"));
    // Once each beforehand, so that neither side pays for a cold cache.
    MsBuscaPlana(t.database(), TRelatEstoque::Sql("Tudo"));
    MsBuscaPlana(t.database(), entradas);

    const double buscaEstoque = MsBuscaPlana(t.database(), TRelatEstoque::Sql("Tudo"));
    ReportDocument estoque;
    const double relEstoque = Ms([&] { estoque = TRelatEstoque().Documento("Tudo", QString()); });
    const double buscaEntradas = MsBuscaPlana(t.database(), entradas);
    ReportDocument doc;
    const double relEntradas = Ms([&] { doc = TRelatEntradas().Documento(Inicio, Fim); });

    std::printf("relatorio de estoque, %d produtos: %d paginas em %.1f ms; busca plana %.1f ms; razao %.2f\n", Linhas,
                estoque.pageCount(), relEstoque, buscaEstoque, relEstoque / buscaEstoque);
    std::printf("relatorio de entradas, %d itens: %d paginas em %.1f ms; busca plana %.1f ms; razao %.2f\n", Linhas,
                doc.pageCount(), relEntradas, buscaEntradas, relEntradas / buscaEntradas);
    if (argc > 1) {
        const QDir pasta(QString::fromLocal8Bit(argv[1]));
        escreve(estoque, pasta.filePath("estoque.pdf"));
        escreve(doc, pasta.filePath("entradas.pdf"));
    }
    return msgs.quantas() == 0 ? 0 : 1;
}
