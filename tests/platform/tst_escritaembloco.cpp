#include "platform/data/BlocoSql.h"
#include "platform/data/IdasAoServidor.h"
#include "platform/data/RecordSet.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QtTest>

// A record set's changes written together (many rows in one round trip), and statements sent in one lot: the
// same rows, keys and refusals as written one by one.
class tst_escritaembloco : public QObject
{
    Q_OBJECT

    // TITEM's key from a generator; VALOR has a default, DOBRO is computed; a trigger refuses the name RECUSA.
    static void criaTabela(TestDatabase& t)
    {
        t.exec("CREATE TABLE TITEM (CHAVE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), VALOR DOUBLE PRECISION "
               "DEFAULT 7, DATA DATE, DOBRO COMPUTED BY (VALOR * 2))");
        t.exec("CREATE GENERATOR GEN_TITEM_ID");
        t.exec("CREATE TRIGGER TITEM_BI FOR TITEM BEFORE INSERT AS BEGIN "
               "IF (NEW.CHAVE IS NULL) THEN NEW.CHAVE = GEN_ID(GEN_TITEM_ID, 1); END");
        t.exec("CREATE EXCEPTION RECUSA 'nome recusado'");
        t.exec("CREATE TRIGGER TITEM_RECUSA FOR TITEM BEFORE INSERT OR UPDATE AS BEGIN "
               "IF (NEW.NOME = 'RECUSA') THEN EXCEPTION RECUSA; END");
        t.exec("CREATE TABLE TOUTRA (ID INTEGER NOT NULL PRIMARY KEY)");
        t.conexao().esqueceMetadados();
    }

    static void abre(TestDatabase& t, RecordSet& rs, const char* sql = "select * from TITEM where CHAVE is null")
    {
        t.dados().Prepara(rs);
        rs.setCommandText(sql);
        rs.open();
    }

    // Rows named after their order; every other one leaves VALOR to its default, unless all get one.
    static void inclui(RecordSet& rs, int n, const QString& prefixo = "ITEM", bool todasComValor = false)
    {
        for (int i = 0; i < n; ++i) {
            rs.append();
            rs.setField("NOME", QString("%1 %2").arg(prefixo).arg(i));
            if (todasComValor || i % 2)
                rs.setField("VALOR", double(i));
            QVERIFY(rs.post());
        }
    }

    // Rows 1 to 3 stored as ANTES, each changed to DEPOIS in the record set.
    static void tresAlteradas(TestDatabase& t, RecordSet& rs)
    {
        for (int k = 1; k <= 3; ++k)
            t.exec("INSERT INTO TITEM (CHAVE, NOME) VALUES (?, 'ANTES')", {k});
        abre(t, rs, "select * from TITEM order by CHAVE");
        for (rs.first(); !rs.eof(); rs.next()) {
            rs.setField("NOME", "DEPOIS");
            QVERIFY(rs.post());
        }
    }

    static QStringList linhas(TestDatabase& t)
    {
        QStringList r;
        QSqlQuery q = t.conexao().executa("select CHAVE, NOME, VALOR from TITEM order by CHAVE");
        while (ProximaLinha(q))
            r << QString("%1|%2|%3").arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(q.value(2).toDouble());
        return r;
    }

private slots:
    // Rows of one shape go in one round trip, each with the key its own insert was given and, where it left a
    // column with a default empty, that default.
    void muitasLinhasNumaIda()
    {
        TestDatabase t;
        criaTabela(t);
        RecordSet rs(&t.conexao());
        abre(t, rs);
        inclui(rs, 100);
        const IdasAoServidor::Contagem i = IdasDe([&] { QCOMPARE(rs.applyUpdates(0), 0); });
        QCOMPARE(i.de(IdasAoServidor::Tipo::Execucao), 1u);
        const QStringList gravadas = linhas(t);
        QCOMPARE(gravadas.size(), 100);
        QCOMPARE(gravadas.at(0), QString("1|ITEM 0|7"));
        QCOMPARE(gravadas.at(1), QString("2|ITEM 1|1"));
        QCOMPARE(gravadas.at(99), QString("100|ITEM 99|99"));
        for (int k = 0; k < 100; ++k)
            QCOMPARE(rs.value(k, rs.fieldIndex("CHAVE")).toInt(), k + 1);
        QCOMPARE(t.valor("select DOBRO from TITEM where CHAVE = 1").toDouble(), 14.0);
    }

    // A block keeps room for a power of two of rows: a few more or fewer rows use the statement already prepared.
    void quantidadesVizinhasUsamOMesmoTexto()
    {
        TestDatabase t;
        criaTabela(t);
        RecordSet rs(&t.conexao());
        abre(t, rs);
        inclui(rs, 3, "ITEM", true);
        QCOMPARE(rs.applyUpdates(0), 0);
        abre(t, rs);
        inclui(rs, 4, "ITEM", true);
        const IdasAoServidor::Contagem i = IdasDe([&] { QCOMPARE(rs.applyUpdates(0), 0); });
        QCOMPARE(i.de(IdasAoServidor::Tipo::Preparo), 0u);
        QCOMPARE(linhas(t).size(), 7);
    }

    // Deletes, changes (each found by what was read) and inserts of one apply, in that order, in one round trip.
    void exclusoesAlteracoesEInclusoesJuntas()
    {
        TestDatabase t;
        criaTabela(t);
        for (int k = 1; k <= 4; ++k)
            t.exec("INSERT INTO TITEM (CHAVE, NOME, VALOR) VALUES (?, ?, ?)", {k, QString("ANTES %1").arg(k), k});
        t.exec("SET GENERATOR GEN_TITEM_ID TO 10");
        RecordSet rs(&t.conexao());
        abre(t, rs, "select * from TITEM order by CHAVE");
        rs.first();
        rs.remove();
        rs.setField("NOME", "MUDOU 2");
        QVERIFY(rs.post());
        rs.next();
        rs.setField("VALOR", 30.0);
        QVERIFY(rs.post());
        inclui(rs, 2, "NOVO");
        const IdasAoServidor::Contagem i = IdasDe([&] { QCOMPARE(rs.applyUpdates(0), 0); });
        QCOMPARE(i.de(IdasAoServidor::Tipo::Execucao), 1u);
        QCOMPARE(linhas(t), QStringList({"2|MUDOU 2|2", "3|ANTES 3|30", "4|ANTES 4|4", "11|NOVO 0|7", "12|NOVO 1|1"}));
    }

    // A refused row in a block: the same message as alone, nothing of the apply stays; as many as possible, the
    // others stand.
    void recusaNoMeioDoBloco_data()
    {
        QTest::addColumn<int>("maxErros");
        QTest::addColumn<int>("gravadas");
        QTest::newRow("tudo ou nada") << 0 << 0;
        QTest::newRow("o quanto puder") << -1 << 4;
    }
    void recusaNoMeioDoBloco()
    {
        QFETCH(int, maxErros);
        QFETCH(int, gravadas);
        TestDatabase t;
        criaTabela(t);
        MensagensTeste msgs;
        RecordSet rs(&t.conexao());
        abre(t, rs);
        inclui(rs, 2);
        inclui(rs, 1, "RECUSA");
        rs.setField("NOME", "RECUSA");
        QVERIFY(rs.post());
        inclui(rs, 2, "DEPOIS");
        QCOMPARE(rs.applyUpdates(maxErros), 1);
        QCOMPARE(linhas(t).size(), gravadas);
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(msgs.ultima().contains("nome recusado"));
    }

    // An apply of more rows than a block holds stands or falls whole inside a user action: the action's own
    // write before it stays, unless the action was begun to fall whole, when nothing of it can be committed.
    void variosBlocosDentroDaAcao_data()
    {
        QTest::addColumn<bool>("inteira");
        QTest::newRow("a recusa desfaz o apply") << false;
        QTest::newRow("a recusa desfaz a ação") << true;
    }
    void variosBlocosDentroDaAcao()
    {
        QFETCH(bool, inteira);
        TestDatabase t;
        criaTabela(t);
        MensagensTeste msgs;
        RecordSet rs(&t.conexao());
        abre(t, rs);
        inclui(rs, 600);
        rs.setField("NOME", "RECUSA"); // the last row, in the last block
        QVERIFY(rs.post());
        bool recusada = false;
        try {
            Transacao tr(t.conexao(), inteira ? Transacao::RecusaDesfaz::AAcao : Transacao::RecusaDesfaz::OApply);
            t.exec("INSERT INTO TOUTRA VALUES (1)");
            QCOMPARE(rs.applyUpdates(0), 1);
            tr.commit();
        } catch (const ErroBanco&) {
            recusada = true;
        }
        QCOMPARE(recusada, inteira);
        QCOMPARE(t.valor("select count(*) from TITEM").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from TOUTRA").toInt(), inteira ? 0 : 1);
        QCOMPARE(rs.changeCount(), 599); // the refused row is dropped, the rest still to be written
    }

    // A row changed since it was read, in the middle of a block of changes: none of them is written.
    void linhaAlteradaNoMeioDoBloco()
    {
        TestDatabase t;
        criaTabela(t);
        MensagensTeste msgs;
        RecordSet rs(&t.conexao());
        tresAlteradas(t, rs);
        t.exec("UPDATE TITEM SET VALOR = 1 WHERE CHAVE = 2");
        QCOMPARE(rs.applyUpdates(0), 1);
        QCOMPARE(t.valor("select count(*) from TITEM where NOME = 'DEPOIS'").toInt(), 0);
        QCOMPARE(msgs.textos(), QStringList{TextoRegistroAlterado()});
    }

    // A row another workstation holds locked ends the apply after one block, its wait waited once.
    void linhaPresaPorOutraEstacao()
    {
        if (!TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        Conexao::defineEsperaPorBloqueio(1);
        TestDatabase t(TestDatabase::Modo::Servidor);
        criaTabela(t);
        MensagensTeste msgs;
        RecordSet rs(&t.conexao());
        tresAlteradas(t, rs);
        auto outra = t.outraConexao();
        {
            Transacao presa(*outra);
            outra->executa("UPDATE TITEM SET NOME = 'PRESA' WHERE CHAVE = 2").finish();
            const IdasAoServidor::Contagem i = IdasDe([&] { QCOMPARE(rs.applyUpdates(0), 1); });
            QCOMPARE(i.de(IdasAoServidor::Tipo::Execucao), 1u);
        }
        Conexao::defineEsperaPorBloqueio(Conexao::EsperaPadraoPorBloqueio);
        QCOMPARE(msgs.textos(), QStringList{TextoRegistroAlterado()});
        QCOMPARE(t.valor("select count(*) from TITEM where NOME = 'DEPOIS'").toInt(), 0);
    }

    // A row as written holds what the database gives back for it: a null text, date or time is NULL, a text put
    // into a blob its bytes; so a save can tell the row it wrote from one another workstation changed since.
    void linhaComoGravadaEComoLida()
    {
        TestDatabase t;
        t.exec("CREATE TABLE TVALORES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), VAZIO VARCHAR(10), "
               "DIA DATE, HORA TIMESTAMP, OBS BLOB SUB_TYPE TEXT)");
        RecordSet rs(&t.conexao());
        abre(t, rs, "select * from TVALORES where ID is null");
        rs.append();
        rs.setField("ID", 1);
        rs.setField("NOME", QString());
        rs.setField("VAZIO", QString(""));
        rs.setField("DIA", QDate());
        rs.setField("HORA", QDateTime(QDate(2025, 3, 14), QTime(10, 0, 1, 250)));
        rs.setField("OBS", QString::fromUtf8("AÇÃO"));
        QCOMPARE(rs.applyUpdates(0), 0);
        RecordSet lida(&t.conexao());
        abre(t, lida, "select * from TVALORES");
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant escrito = rs.field(c), gravado = lida.field(c);
            QVERIFY2(escrito.isNull() == gravado.isNull() && (escrito.isNull() || escrito == gravado),
                     qPrintable(rs.fieldNames().at(c)));
        }
        QCOMPARE(lida.field("OBS").toString(), QString::fromUtf8("AÇÃO"));
        // Set again to what it holds, the row has nothing to write.
        lida.setField("OBS", QString::fromUtf8("AÇÃO"));
        lida.setField("NOME", QString());
        QVERIFY(lida.post());
        QCOMPARE(lida.changeCount(), 0);
    }

    // Statements sent in one lot: one round trip; when one fails, its own words, and nothing of the lot stays.
    void loteDeInstrucoes()
    {
        TestDatabase t;
        criaTabela(t);
        for (int k = 1; k <= 3; ++k)
            t.exec("INSERT INTO TITEM (CHAVE, NOME) VALUES (?, 'A')", {k});
        t.exec("INSERT INTO TOUTRA VALUES (1)");
        {
            Transacao tr(t.conexao());
            LoteDeInstrucoes lote(t.conexao());
            lote.acrescenta("delete from TITEM where CHAVE = ?", {1});
            lote.acrescenta("update TITEM set NOME = ? where CHAVE = ?", {QString("B"), 2});
            lote.acrescenta("delete from TOUTRA where ID = ? and 'S' <> '?'", {1});
            QCOMPARE(IdasDe([&] { lote.envia(); }).de(IdasAoServidor::Tipo::Execucao), 1u);
            tr.commit();
        }
        QCOMPARE(t.valor("select list(CHAVE || NOME) from TITEM").toString(), QString("2B,3A"));
        QCOMPARE(t.valor("select count(*) from TOUTRA").toInt(), 0);

        LoteDeInstrucoes lote(t.conexao());
        lote.acrescenta("delete from TITEM where CHAVE = ?", {2});
        lote.acrescenta("update TITEM set NOME = ? where CHAVE = ?", {QString("RECUSA"), 3});
        QString texto;
        try {
            Transacao tr(t.conexao());
            lote.envia();
            tr.commit();
        } catch (const ErroBanco& e) {
            texto = e.texto();
        }
        QVERIFY(texto.contains("nome recusado"));
        QCOMPARE(t.valor("select list(CHAVE || NOME) from TITEM").toString(), QString("2B,3A"));
    }
};

QTEST_MAIN(tst_escritaembloco)
#include "tst_escritaembloco.moc"
