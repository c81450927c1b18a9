#include "platform/Formatos.h"
#include "platform/paradox/TabelaParadox.h"
#include "support/TabelaParadoxTeste.h"

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <paradox.h>
}

// The older system's Paradox tables read through the reader process: every kind of field, and every way a
// reading can go wrong ending in an error for that table, never in the program's end.
class tst_tabelaparadox : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;

    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }

    // A stand-in for the reader: a shell script with the given body.
    void leitorFalso(const QString& corpo)
    {
        const QString script = caminho(QStringLiteral("leitor.sh"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(corpo.toUtf8());
        f.close();
        TabelaParadox::defineLeitor(QStringLiteral("/bin/sh"), {script});
    }

    static QVector<CampoParadox> todosOsTipos()
    {
        return {CampoParadox::alfa("NOME", 20), CampoParadox::data("DATA"),   CampoParadox::curto("CURTO"),
                CampoParadox::longo("LONGO"),   CampoParadox::moeda("MOEDA"), CampoParadox::numero("NUMERO"),
                CampoParadox::logico("LOGICO"), {"OBS", pxfMemoBLOb, 20},     {"FOTO", pxfBLOb, 10},
                {"HORA", pxfTime, 4},           {"MOMENTO", pxfTimestamp, 8}, {"AUTO", pxfAutoInc, 4},
                {"VALORBCD", pxfBCD, 17, 2},    {"BYTES", pxfBytes, 5}};
    }

    // A table with a memo file beside it; the library aborts when it opens such a file.
    QString tabelaComMemo()
    {
        const QString arquivo = caminho(QStringLiteral("COMMEMO.DB"));
        pxdoc_t* doc = PX_new();
        auto* f = static_cast<pxfield_t*>(std::malloc(2 * sizeof(pxfield_t)));
        f[0] = {strdup("CODIGO"), pxfLong, 4, 0};
        f[1] = {strdup("OBS"), pxfMemoBLOb, 15, 0};
        if (PX_create_file(doc, f, 2, QFile::encodeName(arquivo).constData(), pxfFileTypNonIndexDB) < 0)
            qFatal("could not create the table");
        pxblob_t* memo = PX_new_blob(doc);
        if (PX_create_blob_file(memo, QFile::encodeName(caminho("COMMEMO.MB")).constData()) < 0)
            qFatal("could not create the memo file");
        doc->px_blob = memo;
        std::vector<char> r(size_t(PX_get_recordsize(doc)), '\0');
        PX_put_data_long(doc, r.data(), 4, 1);
        char texto[] = "Cliente antigo, paga sempre em dia; texto longo o bastante para o arquivo de memo.";
        PX_put_data_blob(doc, r.data() + 4, 15, texto, int(std::strlen(texto)));
        PX_put_record(doc, r.data());
        PX_close_blob(memo);
        PX_close(doc);
        PX_delete(doc);
        return arquivo;
    }

    // A table of n names, written anew.
    QString tabelaDeNomes(const QString& nome, int n)
    {
        const QString arquivo = caminho(nome);
        QFile::remove(arquivo);
        QVector<QVariantList> registros;
        for (int i = 0; i < n; ++i)
            registros.append({QStringLiteral("NOME %1").arg(i)});
        GravaTabelaParadox(arquivo, {CampoParadox::alfa("NOME", 30)}, registros);
        return arquivo;
    }

    // A table of names whose reading never ends.
    QString tabelaSemFim()
    {
        const QString arquivo = tabelaDeNomes(QStringLiteral("SEMFIM.DB"), 200);
        DanificaTabelaParadox(arquivo, DanoParadox::BlocoQueApontaParaSi);
        return arquivo;
    }

private slots:
    void init() { TabelaParadox::defineLeitor(QStringLiteral(CORVANE_LEITOR_PARADOX)); }
    // Whatever became of a reading, no reader is left behind.
    void cleanup() { QCOMPARE(ProcessosFilhos(), QList<qint64>()); }
    void cleanupTestCase() { TabelaParadox::defineLeitor(QString()); }

    void leCadaTipoDeCampo()
    {
        const QString arquivo = caminho(QStringLiteral("TIPOS.DB"));
        GravaTabelaParadox(arquivo, todosOsTipos(),
                           {{QString::fromUtf8("JOSÉ\tç\\"), QDate(2020, 2, 29), -7, 123456, 12.3456, -0.5, true,
                             QVariant(), QVariant(), QTime(13, 5, 7, 250), QDateTime(QDate(2021, 3, 4), QTime(10, 0)),
                             5, QStringLiteral("-123.45"), QByteArray("ab")},
                            {QVariant(), QVariant(), 0, 0, 0.0, 0.0, false},
                            {}});
        TabelaParadox t;
        QStringList colunas;
        for (const CampoParadox& c : todosOsTipos())
            colunas << c.nome.toLower();
        t.abre(arquivo, colunas + QStringList{"NAO_EXISTE"});
        QCOMPARE(t.recordCount(), 3);
        QVERIFY(!t.hasField("NAO_EXISTE"));
        QVERIFY_THROWS_EXCEPTION(ErroParadox, t.field("NAO_EXISTE"));

        t.first();
        QCOMPARE(t.field("NOME"), QVariant(QString::fromUtf8("JOSÉ\tç\\")));
        QCOMPARE(t.field("DATA"), QVariant(QDate(2020, 2, 29)));
        QCOMPARE(t.asString("DATA"), QString("29/02/2020"));
        QCOMPARE(t.field("CURTO"), QVariant(-7));
        QCOMPARE(t.field("LONGO"), QVariant(123456));
        QCOMPARE(t.field("MOEDA"), QVariant(12.3456));
        QCOMPARE(t.asString("NUMERO"), QString("-0,5"));
        QCOMPARE(t.field("LOGICO"), QVariant(true));
        QVERIFY(t.field("OBS").isNull()); // no memo file: the memo is not read
        QVERIFY(t.field("FOTO").isNull());
        QCOMPARE(t.field("HORA"), QVariant(QTime(13, 5, 7, 250)));
        QCOMPARE(t.field("MOMENTO"), QVariant(QDateTime(QDate(2021, 3, 4), QTime(10, 0))));
        QCOMPARE(t.field("AUTO"), QVariant(5));
        QCOMPARE(t.field("VALORBCD").toDouble(), -123.45);
        QVERIFY(t.field("BYTES").isNull());

        // Zero and false are values, not blanks.
        t.next();
        QVERIFY(t.field("NOME").isNull());
        QVERIFY(t.field("DATA").isNull());
        QCOMPARE(t.field("CURTO"), QVariant(0));
        QCOMPARE(t.field("LONGO"), QVariant(0));
        QCOMPARE(t.field("MOEDA"), QVariant(0.0));
        QCOMPARE(t.field("LOGICO"), QVariant(false));

        t.next();
        for (const CampoParadox& c : todosOsTipos())
            QVERIFY2(t.field(c.nome).isNull(), qPrintable(c.nome));
        QCOMPARE(t.asString("DATA"), QString());
        t.next();
        QVERIFY(t.eof());
    }

    void dataQueNaoEData()
    {
        const QString arquivo = caminho(QStringLiteral("DATAS.DB"));
        constexpr double Dia = 86400000.0;
        // Days before year 1, and far beyond 9999; timestamps by their milliseconds.
        GravaTabelaParadox(arquivo, {CampoParadox::data("DATA"), CampoParadox::momento("MOMENTO")},
                           {{-800000, -5 * Dia}, {-1721425, 1000.0}, {5000000, -1.0}});
        TabelaParadox t;
        t.abre(arquivo, {"DATA", "MOMENTO"});
        // Kept as text, so that the date check refuses it as it refuses any text that is no date.
        for (t.first(); !t.eof(); t.next())
            for (const char* coluna : {"DATA", "MOMENTO"}) {
                QCOMPARE(t.field(coluna).metaType().id(), int(QMetaType::QString));
                QVERIFY2(!LeData(t.asString(coluna)).isValid(), qPrintable(t.asString(coluna)));
            }
    }

    void memoSoComColunaDeMemoPedida()
    {
        const QString arquivo = tabelaComMemo();
        TabelaParadox t;
        // The memo file is there, but no memo is asked for: it is never opened, and the table reads.
        t.abre(arquivo, {"CODIGO"});
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.field("CODIGO"), QVariant(1));

        // Asked for, the memo is read from its file, or the reader fails on it (the library of this system aborts
        // there): either way the program carries on.
        try {
            t.abre(arquivo, {"CODIGO", "OBS"});
            QVERIFY(t.asString("OBS").startsWith("Cliente antigo"));
        } catch (const ErroParadox&) {
            QCOMPARE(t.recordCount(), 0);
        }
    }

    void leituraQueFalha_data()
    {
        QTest::addColumn<QString>("leitor");    // a script in place of the reader, or empty for the real one
        QTest::addColumn<QByteArray>("tabela"); // the table file's content, a damage, or empty for a good table
        QTest::addColumn<QString>("causa"); // how the error begins (the system's own words may follow)
        const QString parcial = QStringLiteral("printf 'corvane-paradox 2\\nA\\t2\\nC\\tNOME\\tT\\nR\\tTJOAO\\n'\n");
        const QString anormal = QStringLiteral("a leitura de FALHA.DB falhou: o leitor terminou de forma anormal");
        const QString foraDoFormato = QStringLiteral("o leitor de tabelas Paradox respondeu fora do formato");
        QTest::newRow("arquivo que não é tabela")
            << QString() << QByteArray("isto não é uma tabela Paradox\n") << "FALHA.DB não é uma tabela Paradox";
        QTest::newRow("arquivo vazio") << QString() << QByteArray(" ") << "FALHA.DB não é uma tabela Paradox";
        const QString incompleta =
            QStringLiteral("FALHA.DB está incompleta: o arquivo acaba antes dos registros que o cabeçalho conta");
        QTest::newRow("tabela cortada ao meio") << QString() << QByteArray("cortada") << incompleta;
        QTest::newRow("tabela cortada no meio de um registro") << QString() << QByteArray("registro") << incompleta;
        QTest::newRow("bloco que aponta para si")
            << QString() << QByteArray("bloco") << "a leitura de FALHA.DB parou de responder";
        QTest::newRow("leitor que aborta no meio") << parcial + "kill -ABRT $$\n" << QByteArray() << anormal;
        QTest::newRow("leitor morto no meio") << parcial + "kill -KILL $$\n" << QByteArray() << anormal;
        QTest::newRow("leitor que para sem a linha final") << parcial + "exit 0\n" << QByteArray() << foraDoFormato;
        QTest::newRow("leitor que responde outra coisa") << QStringLiteral("echo ok\n") << QByteArray() << foraDoFormato;
        QTest::newRow("leitor que falta") << QStringLiteral("-") << QByteArray()
                                          << "o leitor de tabelas Paradox não iniciou: ";
    }

    void leituraQueFalha()
    {
        QFETCH(QString, leitor);
        QFETCH(QByteArray, tabela);
        QFETCH(QString, causa);
        const QString arquivo = tabelaDeNomes(QStringLiteral("FALHA.DB"), 200);
        if (tabela == "cortada") {
            QFile f(arquivo);
            QVERIFY(f.resize(f.size() / 2));
        } else if (tabela == "registro") {
            DanificaTabelaParadox(arquivo, DanoParadox::CortadaNoMeioDeUmRegistro);
        } else if (tabela == "bloco") {
            DanificaTabelaParadox(arquivo, DanoParadox::BlocoQueApontaParaSi);
        } else if (!tabela.isEmpty()) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(tabela.trimmed());
        }
        if (leitor == "-")
            TabelaParadox::defineLeitor(caminho(QStringLiteral("nao-existe")));
        else if (!leitor.isEmpty())
            leitorFalso(leitor);

        TabelaParadox t;
        t.defineLimiteSemResposta(2000);
        try {
            t.abre(arquivo, {"NOME"});
            QFAIL("the table was read");
        } catch (const ErroParadox& e) {
            QVERIFY2(QString::fromStdString(e.what()).startsWith(causa), e.what());
        }
        QVERIFY(t.isEmpty()); // a table read in part is not read at all
    }

    void leituraAcompanhada()
    {
        const QString arquivo = tabelaDeNomes(QStringLiteral("MUITOS.DB"), 3000);
        QVector<QPair<int, int>> avisos;
        TabelaParadox t;
        t.abre(arquivo, {"NOME"}, [&](int lidos, int anunciados) {
            avisos.append({lidos, anunciados});
            return true;
        });
        QCOMPARE(t.recordCount(), 3000);
        QVERIFY(!avisos.isEmpty());
        QCOMPARE(avisos.last(), qMakePair(3000, 3000));
        for (int i = 1; i < avisos.size(); ++i)
            QVERIFY(avisos.at(i).first >= avisos.at(i - 1).first);
    }

    void leituraInterrompida()
    {
        const QString arquivo = tabelaSemFim();
        TabelaParadox t;
        // The reader goes round for ever; the caller gives up at once, long before the watch would end it.
        QVERIFY_THROWS_EXCEPTION(LeituraInterrompida, t.abre(arquivo, {"NOME"}, [](int, int) { return false; }));
        QVERIFY(t.isEmpty());
    }

    void leitorNaoSobreviveAoPrograma()
    {
        // This very test program, started to read a table that never ends, is killed while its reader works.
        QProcess programa;
        programa.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--le-sem-fim"), tabelaSemFim()});
        QVERIFY(programa.waitForStarted());
        QList<qint64> leitores;
        QTRY_VERIFY_WITH_TIMEOUT(!(leitores = ProcessosFilhos(programa.processId())).isEmpty(), 20000);
        programa.kill();
        QVERIFY(programa.waitForFinished());
        const QString stat = QStringLiteral("/proc/%1/stat").arg(leitores.first());
        auto leitorVivo = [&] {
            QFile f(stat);
            return f.open(QIODevice::ReadOnly) && !f.readAll().contains(") Z ");
        };
        QTRY_VERIFY_WITH_TIMEOUT(!leitorVivo(), 20000);
    }

    void tabelaQueNaoExiste()
    {
        TabelaParadox t;
        QVERIFY_THROWS_EXCEPTION(ErroParadox, t.abre(caminho(QStringLiteral("NENHUMA.DB")), {"NOME"}));
    }

    void arquivoAchadoSemDistinguirCaixa()
    {
        GravaTabelaParadox(caminho(QStringLiteral("Clientes.db")), {CampoParadox::longo("CODIGO")}, {});
        QCOMPARE(TabelaParadox::arquivoNaPasta(m_pasta.path(), "CLIENTES.DB"), caminho(QStringLiteral("Clientes.db")));
        QCOMPARE(TabelaParadox::arquivoNaPasta(m_pasta.path(), "FORNEC.DB"), QString());
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // As started by leitorNaoSobreviveAoPrograma: read the table until killed.
    if (argc == 3 && std::strcmp(argv[1], "--le-sem-fim") == 0) {
        TabelaParadox::defineLeitor(QStringLiteral(CORVANE_LEITOR_PARADOX));
        TabelaParadox t;
        try {
            t.abre(QString::fromLocal8Bit(argv[2]), {});
        } catch (const ErroParadox&) {
        }
        return 0;
    }
    tst_tabelaparadox testes;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&testes, argc, argv);
}

#include "tst_tabelaparadox.moc"
