/*
 * Checks what service orders and estimates look like once printed, from database rows to the
 * texts, pictures and positions on the preview pages. A test that prints builds an Oficina, which
 * holds a database and a folder of layouts, adds an order with its items, and runs
 * TRelOrdemServico or TRelOrcamento on the order number. Previews must exist before the printing
 * starts, because it takes over the preview handler and keeps the documents that the assertions
 * then read. Messages are counted by a MensagensTeste, which likewise has to be created before the
 * call under test.
 */
#include "platform/report/LayoutFile.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"
#include "reports/LayoutsOrdemServico.h"
#include "reports/TRelOrcamento.h"
#include "reports/TRelOrdemServico.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Every preview shown while it lives, kept instead of shown.
struct Previews
{
    QList<ReportDocument> docs;
    QStringList titles;
    // Handler that was active before, put back by the destructor so that one test's capture does
    // not reach into the next.
    ReportPreviewHandler previous;
    Previews()
    {
        // The lambda captures this and appends to the members, so the object has to stay where it
        // was built for as long as the handler is installed.
        previous = setReportPreviewHandler([this](const ReportDocument& d, const QString& t) {
            docs.append(d);
            titles.append(t);
            // To look at the pages: CORVANE_PNG_DIR names a folder for a PDF of each preview.
            const QString pasta = qEnvironmentVariable("CORVANE_PNG_DIR");
            // The name comes only from the data row and the title, so several previews of one
            // title within a row share one file name.
            if (!pasta.isEmpty())
                writeReportPdf(d, QStringLiteral("%1/%2 %3.pdf").arg(pasta, QTest::currentDataTag(), t));
        });
    }
    ~Previews() { setReportPreviewHandler(previous); }
    // Reads the latest preview only. At least one must have been captured, since last() needs a
    // list that is not empty.
    QStringList texts(int page = 0) const { return docs.last().pages[page].texts(); }
    bool has(const QString& text, int page = 0) const { return docs.last().pages[page].findText(text); }
};

// A small workshop: one company, one payment form, one customer and one vehicle. Orders are added
// by each test, which may also change or delete the layouts, as they are copies in a temporary
// folder.
struct Oficina
{
    TestDatabase db;
    QTemporaryDir pasta; // the executable's folder, with the shipped layouts
    // Built from pasta, so it has to stay declared after it: members are initialized in the order
    // of their declaration.
    QString logo = pasta.filePath("papel.png");

    Oficina()
    {
        for (const char* nome : {"RelOrdemServico.fr3", "RelOrcamento.fr3"})
            QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/reports/") + nome, pasta.filePath(nome));
        QImage img(60, 20, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(logo);
        // IMPRESSO names a picture that does not exist and PAPEL the one just saved. The service
        // order is thus printed without a picture and the estimate with one.
        db.exec("insert into EMPRESA (NOME, IMPRESSO, PAPEL, MENSAGEMOS, MENSAGEMORC) values (?, ?, ?, ?, ?)",
                {"OFICINA", pasta.filePath("nao-existe.bmp"), logo, "Garantia de 90 dias", "Validade de 10 dias"});
        db.exec("insert into FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) values (3, 'CHEQUE', 2)");
        // The keys 7 (customer), 9 (vehicle) and 3 (payment form) are written as literals in
        // ordem(), so they must change there too.
        db.exec("insert into CLIENTES (CODIGO, NOME, TELEFONE1, CIDADE) values (7, 'MARIA DA SILVA', '3333-4444', "
                "'SÃO PAULO')");
        db.exec("insert into VEICULOS (CHAVE, PLACA, MARCA, MODELO, CLIENTE) values (9, 'ABC1234', 'FIAT', 'UNO', 7)");
    }

    // An order with its header; items are added with item().
    void ordem(int numos, double descserv = 0, double desconto = 0)
    {
        // TOTAL 500 and SERVICO 200 are the same for every order and do not follow from its items.
        // DESCONTO is bound before DESCSERV, the reverse of the parameter order, so the two values
        // in the list must not be swapped.
        db.exec("insert into ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, ID_VEICULO, PAGAMENTO, TOTAL, SERVICO, DESCONTO, "
                "DESCSERV, RESPONSAVEL, OBSERVACAO, ODOMETRO) values (?, ?, 7, 9, 3, 500, 200, ?, ?, 'JOÃO', ?, 12345)",
                {numos, QDateTime(QDate(2026, 3, 5), QTime(0, 0)), desconto, descserv, "Cliente aguarda"});
    }

    void item(int numos, int ordem, const QString& tipo, const QString& descricao, double quant, double valor)
    {
        // Counts on through the whole run and never restarts, so CHAVE is unique within each
        // test's database without any test choosing it.
        static int chave = 0;
        db.exec("insert into ITENSERV (CHAVE, NUMOS, ORDEM, TIPO, DESCPRODUTO, QUANT, VALOR, TOTAL) values "
                "(?, ?, ?, ?, ?, ?, ?, ?)",
                {++chave, numos, ordem, tipo, descricao, quant, valor, quant * valor});
    }

    // Order 42: two services and two parts, inserted out of their order.
    void ordemCompleta()
    {
        // 10 is the discount on services and 5 the one on parts.
        ordem(42, 10, 5);
        item(42, 2, "S", "BALANCEAMENTO", 1, 40);
        // ORDEM 1 goes in after ORDEM 2, and 3 after 4, so a printout in insertion order would
        // fail the tests. Types "P" and "A" are both expected under the parts, "S" under the
        // services.
        item(42, 1, "S", "ALINHAMENTO", 1, 80.5);
        item(42, 4, "A", "PARAFUSO AVULSO", 4, 2.5);
        item(42, 3, "P", "PASTILHA DE FREIO", 2, 60);
    }

    // A template because it serves both report classes, which each have a pastaLayouts. Call it
    // before printing or editing, so that the report uses the temporary folder.
    template <typename Rel>
    void prepara(Rel& rel)
    {
        rel.pastaLayouts = pasta.path();
    }

    // The estimate (the same for every user), or the service order as that user sees it; with the plan text.
    bool imprime(int numos, bool orcamento, bool administrador, const QString& plano = {})
    {
        // The administrador argument has no effect on this branch. The result is the report's own:
        // false when there is nothing to print, as noItemsShowsNothing checks.
        if (orcamento) {
            TRelOrcamento rel;
            prepara(rel);
            rel.Memo1 = plano;
            return rel.ImprimeOrcamento(numos);
        }
        TRelOrdemServico rel;
        prepara(rel);
        rel.administrador = administrador;
        rel.Memo1 = plano;
        return rel.ImprimeOrdemServico(numos);
    }

    // The service order printed as an administrator sees it, priced from the layout file.
    bool imprimeComValores(int numos) { return imprime(numos, false, true); }
};

// The texts of the page from the one that equals `from` on.
QStringList after(const QStringList& texts, const QString& from)
{
    // The test for -1 matters: mid(-1) would give the whole list, whereas an empty one makes the
    // comparison in the caller fail clearly.
    const int i = texts.indexOf(from);
    return i < 0 ? QStringList() : texts.mid(i);
}

} // namespace

// Qt Test runs each private slot as a test, and takes a slot with the suffix _data as the source
// of rows for the test of the same name.
class tst_relordemservico : public QObject
{
    Q_OBJECT
private slots:
    void shopCopyForNonAdministrator();
    void administratorAndEstimateUseLayoutFiles_data();
    void administratorAndEstimateUseLayoutFiles();
    void itemsInOrderInTheirSectionsWithSums();
    void onlyPartsStillPrintsTheHeader();
    void secondPageRepeatsTheHeader();
    void noItemsShowsNothing_data();
    void noItemsShowsNothing();
    void missingLayoutGivesEmptyPreview();
    void buildBringsBackADeletedLayout();
    void unreadableLayoutIsReported();
    void designerChangeReachesTheNextPrintout();
    void pdfHoldsTheOrderNumber();
    void longestValuesAreNotCut_data();
    void longestValuesAreNotCut();
    void blankMaskPrintsNothing();
    void remarksHeadingKeepsItsText_data();
    void remarksHeadingKeepsItsText();
    void shopCopyHeaderIsTheShippedOne();
    void companyLinesStandInForAMissingPicture_data();
    void companyLinesStandInForAMissingPicture();
    void emptyBlockPrintsZeros_data();
    void emptyBlockPrintsZeros();
};

void tst_relordemservico::shopCopyForNonAdministrator()
{
    Oficina o;
    o.ordemCompleta();
    Previews p;
    TRelOrdemServico rel;
    o.prepara(rel);
    // Set although the shop copy must not print it: the loop at the end looks for "parcela" to
    // prove that it stays out.
    rel.Memo1 = "1ª parcela 10/04/2026";
    QVERIFY(rel.ImprimeOrdemServico(42));
    QCOMPARE(p.titles, QStringList{"OrdemServico"});
    const QStringList t = p.texts();
    QVERIFY(p.docs[0].pages[0].findText("3333-4444", true));
    for (const char* s : {"NUMERO O.S.", "00000042", "Pg.: 1", "MARIA DA SILVA", "SÃO PAULO", "UNO",
                             "ABC1234", "12345", "05/03/2026", "Forma de Pagamento :", "CHEQUE", "Observação",
                             "Cliente aguarda", "JOÃO"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    // Compares everything from the services heading to the end of the page, so an extra column or
    // a sum anywhere below would show up. Amounts are printed with a decimal comma, which is why
    // the loop further down can take any comma as a sign of a price.
    QCOMPARE(after(t, "Descrição dos Serviços"),
             (QStringList{"Descrição dos Serviços", "Quantidade", "ALINHAMENTO", "1", "BALANCEAMENTO", "1",
                          "Descrição das Peças", "Quantidade", "PASTILHA DE FREIO", "2", "PARAFUSO AVULSO", "4",
                          "Forma de Pagamento :", "CHEQUE", "Observação", "Cliente aguarda", "Resp.:", "JOÃO"}));
    // No value, total, discount, company message or plan text; the missing picture is left out silently.
    for (const QString& s : t)
        QVERIFY2(!s.contains(',') && !s.contains("Total") && !s.contains("Garantia") && !s.contains("parcela"),
                 qPrintable(s));
    QVERIFY(p.docs[0].pages[0].itemsOf(PageItem::Picture).isEmpty());
}

void tst_relordemservico::administratorAndEstimateUseLayoutFiles_data()
{
    QTest::addColumn<bool>("orcamento");
    QTest::addColumn<bool>("administrador");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("cabecalho");
    QTest::addColumn<QString>("mensagem");
    // The messages come from different columns, MENSAGEMOS here and MENSAGEMORC for the estimate,
    // so a mix-up of the two is noticed. The estimate's row passes false for administrador, as an
    // ordinary user gets the priced estimate as well.
    QTest::newRow("O.S. do administrador") << false << true << "Relatório da Ordem de Serviço" << "NUMERO O.S."
                                           << "Garantia de 90 dias";
    QTest::newRow("orçamento de qualquer usuário") << true << false << "Relatório de Orçamento" << "ORÇAMENTO"
                                                   << "Validade de 10 dias";
}

void tst_relordemservico::administratorAndEstimateUseLayoutFiles()
{
    QFETCH(bool, orcamento);
    QFETCH(bool, administrador);
    QFETCH(QString, titulo);
    QFETCH(QString, cabecalho);
    QFETCH(QString, mensagem);
    Oficina o;
    o.ordemCompleta();
    Previews p;
    const QString plano = "1ª 10/04/2026 R$ 250,00\n2ª 10/05/2026 R$ 250,00";
    QVERIFY(o.imprime(42, orcamento, administrador, plano));
    QCOMPARE(p.titles, QStringList{titulo});
    QVERIFY(p.has(cabecalho));
    QVERIFY(p.has("Subtotal de Serviços :"));
    QVERIFY(p.has(mensagem));
    // The line break is part of the text, so both instalments have to arrive together in one text
    // item.
    QVERIFY(p.has(plano)); // the plan text is printed
    QVERIFY(p.has("500,00"));
    // Only the estimate's picture exists.
    QCOMPARE(p.docs[0].pages[0].itemsOf(PageItem::Picture).size(), orcamento ? 1 : 0);
}

void tst_relordemservico::itemsInOrderInTheirSectionsWithSums()
{
    Oficina o;
    o.ordemCompleta();
    Previews p;
    QVERIFY(o.imprimeComValores(42));
    const QStringList t = p.texts();
    // The 26 texts are 4 headings, 2 services of 4 texts, 6 for the sums, 4 headings and the first
    // part with 4. The sums follow from the items: 80,50 + 40,00 = 120,50, less the discount of
    // 10,00 gives 110,50.
    QCOMPARE(after(t, "Descrição dos Serviços").mid(0, 26),
             (QStringList{"Descrição dos Serviços", "Quantidade", "Valor", "Total",
                          "ALINHAMENTO", "1", "80,50", "80,50",
                          "BALANCEAMENTO", "1", "40,00", "40,00",
                          "Subtotal de Serviços :", "120,50", "Desconto :", "10,00", "Total de Serviços :", "110,50",
                          "Descrição das Peças", "Quantidade", "Valor", "Total",
                          "PASTILHA DE FREIO", "2", "60,00", "120,00"}));
    // The parts add up to 2 x 60,00 + 4 x 2,50 = 130,00, and less their own discount of 5,00 to
    // 125,00. The type "A" item is included in that sum.
    QCOMPARE(after(t, "PARAFUSO AVULSO").mid(0, 10),
             (QStringList{"PARAFUSO AVULSO", "4", "2,50", "10,00", "Subtotal de peças :", "130,00", "Desconto :", "5,00",
                          "Total de peças :", "125,00"}));
    // These two are the stored TOTAL and SERVICO of the order. The blocks above come to 110,50 +
    // 125,00 = 235,50, so a total computed from the items would fail here.
    QCOMPARE(after(t, "Valor Total :").mid(0, 4), (QStringList{"Valor Total :", "500,00", "M. Obra :", "200,00"}));
}

void tst_relordemservico::onlyPartsStillPrintsTheHeader()
{
    Oficina o;
    // No service is added, so the customer and the order number have to be printed without any row
    // in the services section to bring them along.
    o.ordem(50);
    o.item(50, 1, "P", "FILTRO DE ÓLEO", 1, 35);
    Previews p;
    TRelOrdemServico rel;
    o.prepara(rel);
    QVERIFY(rel.ImprimeOrdemServico(50));
    QVERIFY(p.has("MARIA DA SILVA"));
    QVERIFY(p.has("00000050"));
    QCOMPARE(after(p.texts(), "Descrição das Peças").mid(0, 4),
             (QStringList{"Descrição das Peças", "Quantidade", "FILTRO DE ÓLEO", "1"}));
}

void tst_relordemservico::secondPageRepeatsTheHeader()
{
    Oficina o;
    o.ordem(60);
    // 70 lines of 10,00 are more than one page holds and give the subtotal of 700,00 looked for
    // below.
    for (int i = 1; i <= 70; ++i)
        o.item(60, i, "S", QStringLiteral("SERVIÇO %1").arg(i), 1, 10);
    Previews p;
    TRelOrdemServico rel;
    o.prepara(rel);
    rel.administrador = true;
    QVERIFY(rel.ImprimeOrdemServico(60));
    const ReportDocument& doc = p.docs.last();
    QVERIFY(doc.pageCount() >= 2);
    QVERIFY(p.has("Pg.: 2", 1));
    QVERIFY(p.has("MARIA DA SILVA", 1));
    QVERIFY(p.has("00000060", 1));
    // The header is repeated on the second page but the items are not: the first stays behind and
    // the last is already there, so two pages take all 70 lines.
    QVERIFY(!p.has("SERVIÇO 1", 1));
    QVERIFY(p.has("SERVIÇO 70", 1));
    bool subtotal = false;
    // Accepts the subtotal on any page after the first, because it may move on to a further page
    // when the second is full.
    for (int i = 1; i < doc.pageCount(); ++i)
        subtotal = subtotal || p.has("700,00", i);
    QVERIFY(subtotal);
}

void tst_relordemservico::noItemsShowsNothing_data()
{
    QTest::addColumn<int>("numos");
    QTest::addColumn<bool>("semEmpresa");
    // Order 70 has a header row but no items, 999 has no row at all, and 42 is complete but loses
    // the company row. Each of them must leave the report with nothing to print.
    QTest::newRow("ordem sem itens") << 70 << false;
    QTest::newRow("número inexistente") << 999 << false;
    QTest::newRow("tabela EMPRESA vazia") << 42 << true;
}

void tst_relordemservico::noItemsShowsNothing()
{
    QFETCH(int, numos);
    QFETCH(bool, semEmpresa);
    Oficina o;
    o.ordemCompleta();
    o.ordem(70);
    if (semEmpresa)
        o.db.exec("delete from EMPRESA");
    MensagensTeste m;
    Previews p;
    TRelOrdemServico os;
    o.prepara(os);
    os.administrador = true;
    // Having nothing to print is told by the return value alone: false, with no preview and no
    // message. A missing or unreadable layout returns true instead, as the tests below show.
    QVERIFY(!os.ImprimeOrdemServico(numos));
    TRelOrcamento orc;
    o.prepara(orc);
    QVERIFY(!orc.ImprimeOrcamento(numos));
    QVERIFY(p.docs.isEmpty());
    QCOMPARE(m.quantas(), 0);
}

void tst_relordemservico::missingLayoutGivesEmptyPreview()
{
    Oficina o;
    o.ordemCompleta();
    QFile::remove(o.pasta.filePath("RelOrdemServico.fr3"));
    MensagensTeste m;
    Previews p;
    TRelOrdemServico rel;
    o.prepara(rel);
    rel.administrador = true;
    // The order has data, so the result is true even without a layout. The preview is then one
    // page without items, and nobody is told by a message, unlike with a file that exists but
    // cannot be read.
    QVERIFY(rel.ImprimeOrdemServico(42));
    QCOMPARE(p.docs.size(), 1);
    QCOMPARE(p.docs[0].pageCount(), 1);
    QVERIFY(p.docs[0].pages[0].items.isEmpty());
    QCOMPARE(m.quantas(), 0);
    // The shop copy does not depend on the file.
    rel.administrador = false;
    QVERIFY(rel.ImprimeOrdemServico(42));
    QVERIFY(p.has("ALINHAMENTO"));
}

// The README's promise: a deleted layout is the shipped one again after the next build, which copies it from
// reports/ as this does; a layout saved from the designer stays as the shop saved it.
void tst_relordemservico::buildBringsBackADeletedLayout()
{
    Oficina o;
    o.ordemCompleta();
    const QString ordem = o.pasta.filePath("RelOrdemServico.fr3");
    const QString orcamento = o.pasta.filePath("RelOrcamento.fr3");
    LayoutLoadResult daOficina = LayoutFile::load(orcamento);
    QCOMPARE(daOficina.status, LayoutLoadResult::Loaded);
    // Moving one object makes the estimate's file differ from the shipped one. Without that, the
    // comparison at the end could not tell a file left alone from one copied over.
    daOficina.layout.bands[0].objects[0].rect.translate(-5, 0);
    QVERIFY(LayoutFile::save(daOficina.layout, orcamento));
    // The expected bytes, taken from the layout in memory. They equal the file only as long as
    // save() writes exactly what toXml() returns.
    const QByteArray salvo = LayoutFile::toXml(daOficina.layout);
    QVERIFY(QFile::remove(ordem));

    QProcess build;
    // Puts the error output into the same stream, so that the failure message below shows what
    // CMake complained about.
    build.setProcessChannelMode(QProcess::MergedChannels);
    // The -D definitions must come before -P, since CMake passes to the script only those given
    // ahead of it.
    build.start(QStringLiteral(CORVANE_CMAKE),
                {QStringLiteral("-DORIGEM=" CORVANE_SOURCE_DIR "/reports"), "-DDESTINO=" + o.pasta.path(),
                 QStringLiteral("-P"), QStringLiteral(CORVANE_SOURCE_DIR "/scripts/copia-layouts.cmake")});
    QVERIFY(build.waitForFinished(60000));
    QVERIFY2(build.exitCode() == 0, build.readAll().constData());

    QFile enviado(QStringLiteral(CORVANE_SOURCE_DIR "/reports/RelOrdemServico.fr3"));
    QVERIFY(enviado.open(QIODevice::ReadOnly));
    QFile devolvido(ordem);
    QVERIFY(devolvido.open(QIODevice::ReadOnly));
    // Byte for byte, so a copy that changed line ends or encoding would fail too.
    QCOMPARE(devolvido.readAll(), enviado.readAll());
    QFile mantido(orcamento);
    QVERIFY(mantido.open(QIODevice::ReadOnly));
    QCOMPARE(mantido.readAll(), salvo);

    Previews p;
    QVERIFY(o.imprimeComValores(42));
    QVERIFY(p.has("00000042"));
}

void tst_relordemservico::unreadableLayoutIsReported()
{
    Oficina o;
    o.ordemCompleta();
    QFile f(o.pasta.filePath("RelOrcamento.fr3"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Well-formed XML with nothing in it to make a layout of, so it is the content that gets
    // refused and not the XML syntax.
    f.write("<?xml version=\"1.0\"?><TfrxReport/>");
    f.close();
    MensagensTeste m;
    Previews p;
    TRelOrcamento rel;
    o.prepara(rel);
    // True although nothing is shown: there was an order to print, and the single message reports
    // why no preview came.
    QVERIFY(rel.ImprimeOrcamento(42));
    QCOMPARE(m.quantas(), 1);
    QVERIFY2(m.ultima().contains("\"RelOrcamento.fr3\" não pôde ser lido como um layout"), qPrintable(m.ultima()));
    QVERIFY(p.docs.isEmpty());
}

void tst_relordemservico::designerChangeReachesTheNextPrintout()
{
    Oficina o;
    o.ordemCompleta();
    MensagensTeste m;
    Previews p;
    TRelOrdemServico rel;
    o.prepara(rel);
    rel.administrador = true;

    // Move the order number 5 mm left, save and close, as a user would.
    QString opened;
    // Runs in place of the user when EditaLayout opens the designer. A QVERIFY2 that fails in here
    // returns from the lambda only, so the test body carries on after EditaLayout.
    const ReportDesigner::Handler previous = ReportDesigner::setHandler([&](ReportDesigner& d) {
        opened = d.windowTitle();
        d.show();
        // The field list offers the plan text and the company picture besides the columns.
        auto* campos = d.findChild<QTreeWidget*>("camposTree");
        for (const char* v : {"PARCELAS", "FIGURA", "DESCSERV"})
            QVERIFY2(!campos->findItems(v, Qt::MatchExactly | Qt::MatchRecursive).isEmpty(), v);
        const ReportLayout& l = d.layout();
        // Finds the object by its text rather than by a fixed position in the band, so objects
        // added to the layout do not break the test. It stays -1 if no object has that text.
        int numero = -1;
        for (int i = 0; i < l.bands[0].objects.size(); ++i)
            if (l.bands[0].objects[i].text == QLatin1String("[NUMOS]"))
                numero = i;
        d.select(0, numero);
        // Ten presses for 5 mm, so each arrow key moves the selection by 0.5 mm.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(d.canvas(), Qt::Key_Left);
        QTest::mouseClick(d.findChild<QPushButton*>("salvarButton"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("fecharButton"), Qt::LeftButton);
    });
    rel.EditaLayout();
    ReportDesigner::setHandler(previous);
    QVERIFY(opened.endsWith("RelOrdemServico.fr3"));
    QCOMPARE(m.quantas(), 0); // saved, so leaving asks nothing

    // The same report object is used again, so this also proves that the layout is not kept from
    // before the edit.
    QVERIFY(rel.ImprimeOrdemServico(42));
    const PageItem* numero = p.docs.last().pages[0].findText("00000042");
    QVERIFY(numero);
    // The box would start at 165 without the edit and starts at 160 after it.
    QCOMPARE(numero->rect.x(), 10 + 155 - 5.0);
}

void tst_relordemservico::pdfHoldsTheOrderNumber()
{
    Oficina o;
    o.ordemCompleta();
    Previews p;
    TRelOrdemServico rel;
    o.prepara(rel);
    rel.administrador = true;
    QVERIFY(rel.ImprimeOrdemServico(42));
    const QString pdf = o.pasta.filePath("os.pdf");
    QString error;
    QVERIFY2(writeReportPdf(p.docs.last(), pdf, &error), qPrintable(error));
    QProcess text;
    // Needs the pdftotext program on the path. The final "-" sends the text to standard output,
    // and waitForFinished returns false if the program cannot be started.
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(out.contains("00000042"), qPrintable(out.left(500)));
    QVERIFY(out.contains("Total de Serviços :"));
    QVERIFY(out.contains("MARIA DA SILVA"));
}

void tst_relordemservico::longestValuesAreNotCut_data()
{
    QTest::addColumn<bool>("orcamento");
    QTest::addColumn<bool>("administrador");
    QTest::newRow("cópia da oficina") << false << false;
    QTest::newRow("O.S. com valores") << false << true;
    QTest::newRow("orçamento") << true << false;
}

void tst_relordemservico::longestValuesAreNotCut()
{
    // Values as long as their columns allow: every text fits its box whole, made smaller or wrapped within it
    // where it must, and a long description wraps and pushes the next line down.
    QFETCH(bool, orcamento);
    QFETCH(bool, administrador);
    Oficina o;
    const QString nome = QString("MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALMEIDA CAVALCANTI DE ALBUQUERQUE "
                                 "MENDONÇA FURTADO DE VASCONCELOS")
                             .left(100);
    const QString endereco = QString("RUA DOUTOR JOSÉ MARIA DE ALBUQUERQUE CAVALCANTI FILHO, 1234, BLOCO B, "
                                     "APARTAMENTO 1201, FUNDOS DO TERRENO")
                                 .left(100);
    // left(100) gives back a shorter string unchanged, so these two lines make sure that the
    // samples really reach 100 characters.
    QCOMPARE(nome.size(), 100);
    QCOMPARE(endereco.size(), 100);
    // No where clause is needed, as the database holds just this one customer. The same goes for
    // the vehicle below.
    o.db.exec("update CLIENTES set NOME = ?, ENDERECO = ?, BAIRRO = 'CONJUNTO HABITACIONAL VIL', CIDADE = "
              "'SANTO ANTÔNIO DA PLATINA', ESTADO = 'SP', CEP = '12345-678', CPF = '123.456.789-09', IDENTIDADE = "
              "'12.345.678-9', CNPJ = '12.345.678/0001-90', INSCRICAO = '123.456.789.012', TELEFONE2 = "
              "'(12)3333-5555', FAX = '(12)3333-6666', CELULAR = '(12)99999-8888'",
              {nome, endereco});
    o.db.exec("update VEICULOS set MARCA = 'MERCEDES-BENZ', MODELO = 'CORSA CLASSIC SEDAN 1.0 LIFE FLEX 4P ABC', "
              "COR = 'VERMELHO', ANOFAB = '2019', RENAVAN = '01234567890', CHASSI = '9BWZZZ377VT004251'");
    o.ordem(80);
    const QString longa = QString("TROCA DO JOGO COMPLETO DE EMBREAGEM COM PLATÔ, DISCO E ROLAMENTO, INCLUINDO "
                                  "REGULAGEM DO CABO E TESTE").left(100);
    o.item(80, 1, "S", longa, 1, 1234.5);
    o.item(80, 2, "P", "PASTILHA", 2, 60);
    Previews p;
    QVERIFY(o.imprime(80, orcamento, administrador));
    // Only a device to measure on: at 720 dots per inch the font metrics are fine-grained and do
    // not depend on the screen. The resolution is set in dots per metre, hence the division by
    // 0.0254.
    QImage device(4, 4, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(720 / 0.0254));
    device.setDotsPerMeterY(qRound(720 / 0.0254));
    const ReportPage& page = p.docs.last().pages[0];
    for (const PageItem* item : page.itemsOf(PageItem::Text)) {
        const QFontMetricsF fm(reportQFont(item->font), &device);
        // The usable width in dots, after 1 mm is taken off the box. A box of 26.4 mm leaves 25.4
        // mm, which is 720 dots.
        const double largura = (item->rect.width() - 1) * 720 / 25.4;
        // Wrapped text is laid out in the usable width with practically unlimited height, so its
        // rectangle shows the height it really needs. Other text is measured as one line.
        const QRectF r = item->wordWrap ? fm.boundingRect(QRectF(0, 0, largura, 1e7), Qt::TextWordWrap, item->text)
                                        : QRectF(0, 0, fm.horizontalAdvance(item->text), fm.height());
        // For wrapped text this catches a single word wider than the box, which wrapping cannot
        // break.
        QVERIFY2(r.width() <= largura, qPrintable(item->text));
        if (item->wordWrap)
            QVERIFY2(r.height() * 25.4 / 720 <= item->rect.height() + 0.5, qPrintable(item->text));
    }
    for (const QString& inteiro : {nome, endereco}) {
        const PageItem* item = page.findText(inteiro);
        QVERIFY2(item, qPrintable(inteiro));
        // Text may be made smaller to fit, but not below 5 points.
        QVERIFY(item->font.pointSize >= 5);
        QCOMPARE(item->rect.height(), 5.0); // within its line of the header
    }
    const PageItem* descricao = page.findText(longa);
    QVERIFY(descricao);
    // Higher than the 5 mm of a single line, which shows that the description was wrapped. The
    // next item must then start below it, with 0.01 allowed for rounding.
    QVERIFY(descricao->rect.height() > 5);
    QVERIFY(page.findText("PASTILHA")->rect.top() >= descricao->rect.bottom() - 0.01);
}

void tst_relordemservico::blankMaskPrintsNothing()
{
    // An individual has a CPF; the CNPJ box was left blank and stored with its mask's punctuation.
    Oficina o;
    // Three masks with different leftovers: blanks between punctuation, underscores and empty
    // brackets. All of them have to count as no value.
    o.db.exec("update CLIENTES set CPF = '123.456.789-09', CNPJ = '  .   .   /    -  ', CEP = '_____-___', "
              "TELEFONE2 = '(  )    -    '");
    o.ordemCompleta();
    Previews p;
    QVERIFY(o.imprimeComValores(42));
    const QStringList textos = p.texts();
    // The label stays even though its value is left out.
    QVERIFY(textos.contains("CNPJ :"));
    QVERIFY(textos.contains("123.456.789-09"));
    // The blank second telephone must add nothing to the first, not even its brackets or its
    // hyphen.
    QCOMPARE(p.docs.last().pages[0].findText("3333-4444", true)->text.trimmed(), QString("3333-4444"));
    // Each text needs a letter or a digit. The class is spelled out because \w would also accept
    // the underscores of an unfilled mask.
    for (const QString& t : textos)
        QVERIFY2(t.contains(QRegularExpression("[A-Za-z0-9]")), qPrintable(t));
}

void tst_relordemservico::remarksHeadingKeepsItsText_data()
{
    QTest::addColumn<bool>("administrador");
    QTest::newRow("cópia da oficina") << false;
    QTest::newRow("O.S. com valores") << true;
}

void tst_relordemservico::remarksHeadingKeepsItsText()
{
    // However many items push the end of the order down the page, "Observação" is on the page of the remarks.
    QFETCH(bool, administrador);
    Oficina o;
    o.ordem(90);
    Previews p;
    TRelOrdemServico rel;
    o.prepara(rel);
    rel.administrador = administrador;
    // The order gains one item per round and is printed again, so its end moves down step by step
    // and at some point meets the page break, where the heading could be parted from its remarks.
    for (int n = 1; n <= 50; ++n) {
        o.item(90, n, "S", QStringLiteral("SERVIÇO %1").arg(n), 1, 10);
        QVERIFY(rel.ImprimeOrdemServico(90));
        const ReportDocument& doc = p.docs.last();
        // Pages without the heading are passed over. A page that has it must have the remarks too,
        // and a failure names the number of items.
        for (const ReportPage& page : doc.pages)
            if (page.findText("Observação"))
                QVERIFY2(page.findText("Cliente aguarda"), qPrintable(QString::number(n)));
    }
}

namespace {

// Turns each page header object into one string of its kind, place, size, text, format, font and
// line settings, so two layouts can be compared as lists. An object at 10,5 measuring 30 by 5 has
// "10,5 30x5" in it, so even a small shift makes the strings differ.
QStringList objetosDoCabecalho(const ReportLayout& l)
{
    QStringList r;
    for (const ReportBand& b : l.bands)
        if (b.kind == BandKind::PageHeader)
            for (const ReportObject& o : b.objects)
                r << QStringLiteral("%1 %2,%3 %4x%5 [%6] [%7] %8 %9 %10%11%12 %13 %14%15 %16 %17")
                         .arg(int(o.kind))
                         .arg(o.rect.x())
                         .arg(o.rect.y())
                         .arg(o.rect.width())
                         .arg(o.rect.height())
                         .arg(o.text, o.format, o.font.family)
                         .arg(o.font.pointSize)
                         .arg(o.font.bold)
                         .arg(o.font.italic)
                         .arg(o.font.underline)
                         .arg(int(o.alignment))
                         .arg(o.wordWrap)
                         .arg(o.stretch)
                         .arg(o.frame)
                         .arg(o.lineWidth);
    return r;
}

} // namespace

// The shop copy is drawn in code, the priced order from its shipped layout: both show the customer and the
// vehicle in the same header, so that a change to the shipped one cannot leave the other behind.
void tst_relordemservico::shopCopyHeaderIsTheShippedOne()
{
    // Loaded from the source folder, as the test compares two layouts and needs neither an order
    // nor a database.
    const LayoutLoadResult enviado =
        LayoutFile::load(QStringLiteral(CORVANE_SOURCE_DIR "/reports/RelOrdemServico.fr3"));
    QCOMPARE(int(enviado.status), int(LayoutLoadResult::Loaded));
    const QStringList doArquivo = objetosDoCabecalho(enviado.layout);
    const QStringList daCopia = objetosDoCabecalho(LayoutsOrdemServico::CopiaOficina());
    // Keeps the loop from passing on a header that came out empty or nearly so.
    QVERIFY(doArquivo.size() > 30);
    // Checks one direction only: the copy must have each object of the file, but may have more of
    // its own.
    for (const QString& o : doArquivo)
        QVERIFY2(daCopia.contains(o), qPrintable(o));
}

void tst_relordemservico::companyLinesStandInForAMissingPicture_data()
{
    QTest::addColumn<int>("impresso"); // 0 shop copy, 1 priced order, 2 estimate
    QTest::addColumn<bool>("comFigura");
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QStringList>("linhas");
    // Each line joins several columns: address and district, then city, state and postal code. The
    // customer lives in SÃO PAULO, so CAMPINAS can only come from the company.
    const QStringList todas{"AUTO CENTER SÃO JOÃO", "RUA DAS OFICINAS, 10 - CENTRO", "CAMPINAS - SP - CEP 13000-000",
                            "Telefone: (19)3333-4444"};
    QTest::newRow("orçamento sem figura") << 2 << false << "(19)3333-4444" << todas;
    QTest::newRow("O.S. com valores sem figura") << 1 << false << "(19)3333-4444" << todas;
    QTest::newRow("cópia da oficina sem figura") << 0 << false << "(19)3333-4444" << todas;
    // The number is just an empty mask, so the telephone line is dropped as a whole, label
    // included, and the first three lines remain.
    QTest::newRow("telefone em branco fica fora") << 2 << false << "(  )    -    " << todas.mid(0, 3);
    QTest::newRow("orçamento com figura: só a figura") << 2 << true << "(19)3333-4444" << QStringList();
}

// A workshop that has chosen no header picture still heads its printouts: its name, address and telephone
// stand where the picture would be.
void tst_relordemservico::companyLinesStandInForAMissingPicture()
{
    QFETCH(int, impresso);
    QFETCH(bool, comFigura);
    QFETCH(QString, telefone);
    QFETCH(QStringList, linhas);
    Oficina o;
    // PAPEL and IMPRESSO get the same value, so the row means the same whichever of them a
    // printout reads.
    o.db.exec("update EMPRESA set NOME = ?, ENDERECO = 'RUA DAS OFICINAS, 10', BAIRRO = 'CENTRO', CIDADE = "
              "'CAMPINAS', ESTADO = 'SP', CEP = '13000-000', TELEFONE = ?, PAPEL = ?, IMPRESSO = ?",
              {QString::fromUtf8("AUTO CENTER SÃO JOÃO"), telefone, comFigura ? o.logo : QString(),
               comFigura ? o.logo : QString()});
    o.ordemCompleta();
    Previews p;
    // 2 selects the estimate and 1 the administrator's order; 0 makes both false, which is the
    // shop copy.
    QVERIFY(o.imprime(42, impresso == 2, impresso == 1));
    const ReportPage& page = p.docs.last().pages[0];
    QCOMPARE(page.itemsOf(PageItem::Picture).size(), comFigura ? 1 : 0);
    // Texts come in printing order, so the ones before "Nome :" are those above the customer. The
    // filter then picks the company's lines, and comparing with the full list checks their order
    // and, when there is a picture, that there are none.
    const QStringList t = p.texts();
    // Above the customer, in the picture's place.
    QCOMPARE(t.mid(0, t.indexOf("Nome :")).filter(QRegularExpression("SÃO JOÃO|CENTRO|CAMPINAS|Telefone")), linhas);
    // Each line must end by 115 across and 31 down, so that long company data does not run into
    // the rest of the header.
    for (const QString& linha : linhas) {
        const PageItem* item = page.findText(linha);
        QVERIFY2(item && item->rect.right() <= 10 + 105 + 0.01 && item->rect.bottom() <= 10 + 21, qPrintable(linha));
    }
}

void tst_relordemservico::emptyBlockPrintsZeros_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("total");
    // The tipo is that of the single item, and the labels are those of the other block: a part
    // leaves the services empty.
    QTest::newRow("orçamento sem serviços") << "P"
                                            << "Subtotal de Serviços :"
                                            << "Total de Serviços :";
    QTest::newRow("orçamento sem peças") << "S"
                                         << "Subtotal de peças :"
                                         << "Total de peças :";
}

// The block of the kind the document has none of prints its subtotal, discount and total as 0,00 alike.
void tst_relordemservico::emptyBlockPrintsZeros()
{
    QFETCH(QString, tipo);
    QFETCH(QString, subtotal);
    QFETCH(QString, total);
    Oficina o;
    // Both discounts are set on purpose. The empty block must still print 0,00 for its discount,
    // and a total of 0,00 rather than a negative one such as -10,00.
    o.ordem(95, 10, 5);
    o.item(95, 1, tipo, "ITEM", 1, 50);
    Previews p;
    TRelOrcamento rel;
    o.prepara(rel);
    QVERIFY(rel.ImprimeOrcamento(95));
    QCOMPARE(after(p.texts(), subtotal).mid(0, 6),
             (QStringList{subtotal, "0,00", "Desconto :", "0,00", total, "0,00"}));
}

// Provides main() with the application object that the designer's widgets and the fonts need. The
// .moc include after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_relordemservico)
#include "tst_relordemservico.moc"
