/*
 * Exports the customer table to a workbook and checks the file from outside: a test fills a fresh
 * database, runs the export into a temporary folder, unzips the sheet and parses its XML into rows
 * keyed by column letter. The letters are worked out from the database's own catalogue, so a cell
 * is addressed by its field name. The direct export and the one on a second thread meet the same
 * two failures, a workbook that cannot be written and a table that cannot be read. The number of
 * messages shown is checked beside the file, since a failure may come as a message or as an
 * exception.
 */
#include "core/TfrmExportaCliente.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// The customer list written to ListaCliente.xls, read back from the workbook's sheet.
class tst_exportacliente : public QObject
{
    Q_OBJECT

    struct Celula
    {
        QString tipo;  // the cell's t attribute: "inlineStr" for a text, "b" for a logical, empty for a number
        QString valor; // the number, or the text
        bool comFormato = false;
    };
    using Folha = QVector<QMap<QString, Celula>>; // the rows, each its cells by column letter

    // Needs the unzip command on the path; its -p option sends the one entry to standard output,
    // so nothing is extracted into the test's folder. It returns a value, which rules out QVERIFY
    // and QCOMPARE here, as those leave with a bare return; a failure ends the whole test program
    // through qFatal instead.
    static Folha leFolha(const QString& arquivo)
    {
        QProcess unzip;
        unzip.start("unzip", {"-p", arquivo, "xl/worksheets/sheet1.xml"});
        if (!unzip.waitForFinished() || unzip.exitCode() != 0)
            qFatal("unzip failed on %s", qPrintable(arquivo));
        QXmlStreamReader xml(unzip.readAllStandardOutput());
        Folha folha;
        // Lives across turns of the loop: the c element sets it, and the v or t element met later
        // inside that cell uses it to find where its text goes.
        QString coluna;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"row") {
                folha.append(QMap<QString, Celula>());
            } else if (xml.name() == u"c") {
                // The cell reference without its row number: "B12" becomes "B".
                coluna = xml.attributes().value("r").toString().remove(QRegularExpression("[0-9]"));
                // The cell is entered as soon as its element opens, still without a value, so a
                // test can tell a cell that is present but empty from one that was not written. It
                // relies on a row element having come first, as last() needs a row to return.
                folha.last()[coluna] = {xml.attributes().value("t").toString(), QString(),
                                        xml.attributes().hasAttribute("s")};
            } else if (xml.name() == u"v" || xml.name() == u"t") {
                folha.last()[coluna].valor = xml.readElementText();
            }
        }
        // atEnd() is also true after a parse error, so without this check a cut or malformed sheet
        // would pass for a short one.
        if (xml.hasError())
            qFatal("bad sheet: %s", qPrintable(xml.errorString()));
        return folha;
    }

    // Column letters of the sheet by the column names of CLIENTES, in the table's order.
    static QMap<QString, QString> letras(TestDatabase& t)
    {
        QMap<QString, QString> r;
        // The catalogue pads its names with blanks, hence the trim; untrimmed, neither the
        // comparison with FOTO nor the lookups by field name would match.
        QSqlQuery q = t.conexao().executa("select trim(rdb$field_name) from rdb$relation_fields "
                                          "where rdb$relation_name = 'CLIENTES' order by rdb$field_position");
        // The letter moves on only for a column that is kept, so FOTO leaves no gap and the next
        // field takes the letter it would have had. One letter per column holds for up to 26
        // exported columns.
        for (char letra = 'A'; q.next();)
            if (q.value(0).toString() != "FOTO") // raw bytes: not exported
                r[q.value(0).toString()] = QString(QChar(letra++));
        return r;
    }

private slots:
    // The customers are inserted with codes 7, 12 and 3 and must come out by name: ALVARO, MARIA,
    // Zélia, which is neither the order of insertion nor that of the codes.
    void exportaCadaClientePorNome()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        // Two blobs, one binary and one text: the first must be left out, the second written as
        // text. FOTO comes before OBS, so a column kept for it would shift OBS and fail the check
        // of the titles.
        t.exec("alter table CLIENTES add FOTO blob sub_type 0, add OBS blob sub_type text");
        t.conexao().esqueceMetadados();
        // The length of 6 is given because the bytes hold a zero; taken as a plain C string, the
        // value would stop after 4.
        t.exec("insert into CLIENTES (CODIGO, NOME, DATA, CIDADE, FOTO, OBS) values (7, ?, '2019-05-10', ?, ?, ?)",
               {QString::fromUtf8("Zélia Peçanha"), QString::fromUtf8("São Paulo"), QByteArray("\x89PNG\0\1", 6),
                QString::fromUtf8("Cliente desde a abertura")});
        t.exec("insert into CLIENTES (CODIGO, NOME) values (12, 'ALVARO')");
        t.exec("insert into CLIENTES (CODIGO, NOME, PESSOA) values (3, 'MARIA', '1')");

        TfrmExportaCliente exportacao;
        exportacao.definePasta(pasta.path());
        exportacao.ExportaClientes();
        QCOMPARE(msgs.quantas(), 0);

        const QString arquivo = pasta.filePath("ListaCliente.xls");
        // The mask keeps the read and write bits of group and others, so an empty result means
        // that none of the four is set.
        QCOMPARE(QFileInfo(arquivo).permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        // The workbook is alone in the folder: no temporary file is left beside it.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList({"ListaCliente.xls"}));
        const Folha folha = leFolha(arquivo);
        const QMap<QString, QString> coluna = letras(t);
        // One row of titles and three customers.
        QCOMPARE(folha.size(), 4);
        QCOMPARE(folha.at(0).size(), coluna.size());
        for (auto it = coluna.cbegin(); it != coluna.cend(); ++it)
            QCOMPARE(folha.at(0).value(it.value()).valor, it.key());

        QCOMPARE(folha.at(1).value(coluna["NOME"]).valor, QString("ALVARO"));
        QCOMPARE(folha.at(2).value(coluna["NOME"]).valor, QString("MARIA"));
        const auto zelia = folha.at(3);
        QCOMPARE(zelia.value(coluna["NOME"]).tipo, QString("inlineStr"));
        QCOMPARE(zelia.value(coluna["NOME"]).valor, QString::fromUtf8("Zélia Peçanha"));
        // A number has no t attribute, so its type reads as empty; a code written as text would
        // show "inlineStr" here.
        QCOMPARE(zelia.value(coluna["CODIGO"]).tipo, QString());
        QCOMPARE(zelia.value(coluna["CODIGO"]).valor, QString("7"));
        // A date is the spreadsheet's day number (from 30/12/1899), shown through a date format.
        QCOMPARE(zelia.value(coluna["DATA"]).valor.toInt(), int(QDate(1899, 12, 30).daysTo(QDate(2019, 5, 10))));
        // Without a format the cell would show 43595, the day number of 10/05/2019.
        QVERIFY(zelia.value(coluna["DATA"]).comFormato);
        QVERIFY(!zelia.contains(coluna["RAZAO"])); // blank: no cell
        QCOMPARE(zelia.value(coluna["CIDADE"]).valor, QString::fromUtf8("São Paulo"));
        QCOMPARE(zelia.value(coluna["OBS"]).valor, QString::fromUtf8("Cliente desde a abertura"));
    }

    // A table without rows is no error: the workbook is still written, with its titles, and no
    // message is shown.
    void semClientesSoOTitulo()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        TfrmExportaCliente exportacao;
        exportacao.definePasta(pasta.path());
        exportacao.ExportaClientes();
        QCOMPARE(msgs.quantas(), 0);
        const Folha folha = leFolha(pasta.filePath("ListaCliente.xls"));
        QCOMPARE(folha.size(), 1);
        QCOMPARE(folha.at(0).value("A").valor, QString("CODIGO"));
    }

    void falhaAoGravarGuardaOArquivoAnterior()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        t.exec("insert into CLIENTES (CODIGO, NOME) values (1, 'ANA')");
        QFile anterior(pasta.filePath("ListaCliente.xls"));
        QVERIFY(anterior.open(QIODevice::WriteOnly));
        anterior.write("exportação de ontem");
        anterior.close();
        // The new workbook is written beside the old one first; a folder in its way makes that write fail (also for
        // root, for whom no folder is read-only).
        const QString nova = QStringLiteral("ListaCliente.xls.%1.tmp").arg(QCoreApplication::applicationPid());
        // The name carries the process id. The export runs inside this same process, so the test
        // can foresee the name and occupy it with a folder.
        QVERIFY(QDir(pasta.path()).mkdir(nova));

        TfrmExportaCliente exportacao;
        exportacao.definePasta(pasta.path());
        exportacao.ExportaClientes();
        // A failure to write is told to the user in a message and does not leave ExportaClientes
        // as an exception, unlike a failure to read the customers.
        QCOMPARE(msgs.textos(), QStringList({"erro ao exportar clientes"}));
        QCOMPARE(msgs.mostradas().first().titulo, QString("Corvane"));
        QVERIFY(anterior.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(anterior.readAll()), QString::fromUtf8("exportação de ontem"));
        // Only files are listed, so the folder put in the way does not appear.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList({"ListaCliente.xls"}));
    }

    // The start-up's export runs on its own connection and thread; its outcome is told on the user-interface thread,
    // in the same words as the export run there.
    void exportacaoEmSegundoPlano_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("mensagem");
        // An empty message stands for success. The other rows give a part of the text expected, as
        // the database's own error holds more than these words.
        QTest::newRow("planilha gravada") << "" << "";
        QTest::newRow("planilha que não se grava") << "gravacao" << "erro ao exportar clientes";
        QTest::newRow("clientes que não se leem") << "leitura" << "Table unknown";
    }

    void exportacaoEmSegundoPlano()
    {
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        TestDatabase t;
        MensagensTeste msgs;
        QThread* linhaDaMensagem = nullptr;
        // Setting an empty responder returns the one MensagensTeste had installed. The wrapper set
        // next notes the thread and passes the message on to it, so the messages are still
        // recorded.
        const RespondedorMensagem registra = DefineRespondedor({});
        DefineRespondedor([&](const MensagemMostrada& m) {
            linhaDaMensagem = QThread::currentThread();
            return registra(m);
        });
        QTemporaryDir pasta;
        t.exec("insert into CLIENTES (CODIGO, NOME) values (1, 'ANA')");
        t.exec("insert into CLIENTES (CODIGO, NOME) values (2, 'ALVARO')");
        if (falha == "gravacao")
            QVERIFY(QDir(pasta.path())
                        .mkdir(QStringLiteral("ListaCliente.xls.%1.tmp").arg(QCoreApplication::applicationPid())));
        if (falha == "leitura")
            t.exec("drop table CLIENTES");

        QObject dono;
        ExportacaoClientes* exportacao = ExportaClientesEmSegundoPlano(&dono, pasta.path());
        QSignalSpy terminou(exportacao, &ExportacaoClientes::terminou);
        // wait() runs this thread's event loop, without which nothing queued to it from the
        // export's thread would be delivered.
        QVERIFY(terminou.wait(30000));
        // The wrapper refers to locals of this test, so the recorder is put back before they go
        // out of scope.
        DefineRespondedor(registra);
        const QString arquivo = pasta.filePath("ListaCliente.xls");
        if (mensagem.isEmpty()) {
            QCOMPARE(msgs.quantas(), 0);
            const Folha folha = leFolha(arquivo);
            QCOMPARE(folha.size(), 3);
            QCOMPARE(folha.at(1).value(letras(t)["NOME"]).valor, QString("ALVARO"));
            return;
        }
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY2(msgs.ultima().contains(mensagem), qPrintable(msgs.ultima()));
        QCOMPARE(msgs.mostradas().first().titulo, QString("Corvane"));
        // The message must be raised on the application's own thread, the one where Qt allows
        // widgets, though the failure happened on another.
        QCOMPARE(linhaDaMensagem, qApp->thread());
        QVERIFY(!QFile::exists(arquivo));
    }

    // The same lost table as in the background case, but here there is a caller to take the error:
    // ErroBanco reaches it, no message is shown and no file is begun.
    void erroAoLerOsClientesChegaAQuemChamou()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        t.exec("drop table CLIENTES");
        TfrmExportaCliente exportacao;
        exportacao.definePasta(pasta.path());
        QVERIFY_THROWS_EXCEPTION(ErroBanco, exportacao.ExportaClientes());
        QCOMPARE(msgs.quantas(), 0);
        QVERIFY(!QFile::exists(pasta.filePath("ListaCliente.xls")));
    }
};

QTEST_MAIN(tst_exportacliente)
#include "tst_exportacliente.moc"
