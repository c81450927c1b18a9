/*
 * Drives a record set against a temporary database: rows are edited in memory, sent by
 * applyUpdates, and the outcome is checked both in the set and by separate queries on the tables.
 * Most database tests build their tables with criaTabelas or criaNomes, open a RecordSet on a
 * select, change it through insere or setField and then apply. The data module supplies the
 * handlers that turn a refused row into a message, which MensagensTeste collects for comparison.
 * Other tests cover filters, sorting, locating, nested transactions, grid models over a set and
 * lists read in parts. Each database test has its own TestDatabase, so none relies on rows left by
 * another.
 */
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/GradeRegistros.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>

// The record-set layer and the data module's handlers, on tables of the test's own.
class tst_recordset : public QObject
{
    Q_OBJECT

    void criaTabelas(TestDatabase& t)
    {
        // NOME is both NOT NULL and ten characters wide, which the required-field and text-cutting
        // tests depend on. VALOR, DATA and OBS may stay NULL, so a row can be looked up by a
        // missing value as well.
        t.exec("CREATE TABLE TPAI (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10) NOT NULL, "
               "VALOR DOUBLE PRECISION, DATA DATE, OBS BLOB SUB_TYPE TEXT)");
        t.exec("CREATE GENERATOR GEN_TPAI_ID");
        // The key is filled only when it arrives NULL, so insere can leave it to the generator or
        // give its own, such as 7 or 1.
        t.exec("CREATE TRIGGER TPAI_BI FOR TPAI BEFORE INSERT AS BEGIN "
               "IF (NEW.CODIGO IS NULL) THEN NEW.CODIGO = GEN_ID(GEN_TPAI_ID, 1); END");
        // Reconciliation messages are expected to say NOME CURTO, which is what follows the double
        // underscore in this index's name with its underscore shown as a space. Renaming the index
        // changes the expected texts.
        t.exec("CREATE UNIQUE INDEX TPAI__NOME_CURTO ON TPAI (NOME)");
        // The next key drawn is 101, well away from the small keys that the tests write by hand.
        // exclusaoRecusadaNaoPrendeAsOutras counts on exactly that number.
        t.exec("SET GENERATOR GEN_TPAI_ID TO 100");
        // PAI may be NULL, so the transaction tests can write a child with no parent row. The
        // reference to TPAI is what refuses a parent 99 that does not exist and the deletion of a
        // parent in use.
        t.exec("CREATE TABLE TFILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER, "
               "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES TPAI (CODIGO))");
        // The tables were just created by plain statements, so whatever the connection remembers
        // about the structure has to be read again before a record set uses it.
        t.conexao().esqueceMetadados();
    }

    // Enough rows for the searches that read a whole column: names of a few words in mixed case and accents,
    // some of them empty or NULL.
    void criaNomes(TestDatabase& t, int n)
    {
        t.exec("CREATE TABLE TNOME (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), RAZAO VARCHAR(40))");
        t.conexao().esqueceMetadados();
        // Seven entries, picked by remainders of the row number. The mix of upper and lower case,
        // accents and an empty text is what separates a comparison of letters as stored from one
        // that ignores case.
        const QStringList palavras = {
            "ANA", "Beto", QString::fromUtf8("joão"), QString::fromUtf8("JOÃO"), "Ana Maria", "", "BIA",
        };
        // One transaction holds all the inserts, up to 5000 of them, instead of one commit per
        // row. Leaving the block before the commit would undo them all.
        Transacao tr(t.conexao());
        QSqlQuery q(t.database());
        q.prepare("INSERT INTO TNOME VALUES (?, ?, ?)");
        for (int i = 1; i <= n; ++i) {
            q.bindValue(0, i);
            // Every eleventh name is NULL. The others end in a blank and a number, so row 1 is
            // "Beto 1" and row 5, whose word is empty, is " 5": NOME is NULL or has text, but is
            // not an empty string.
            q.bindValue(1, i % 11 ? QVariant(palavras.at(i % 7) + ' ' + QString::number(i % 13)) : QVariant());
            // RAZAO is never NULL but can be empty: row 4 gives 12 % 7 = 5, the empty entry.
            // Between them the two columns cover both kinds of missing text.
            q.bindValue(2, palavras.at((i * 3) % 7));
            q.exec();
        }
        tr.commit();
    }

    // Lists the keys of the rows the set currently shows, in the order shown, so one comparison
    // checks a filter and a sort together. It reads by row position instead of walking the cursor.
    static QList<int> codigos(RecordSet& rs)
    {
        QList<int> r;
        for (int i = 0; i < rs.recordCount(); ++i)
            r << rs.value(i, rs.fieldIndex("CODIGO")).toInt();
        return r;
    }

    // Appends and posts one row, leaving it pending until an apply. A QVERIFY that fails here
    // returns from this helper only; the test is marked as failed, but its caller goes on with the
    // next line.
    void insere(RecordSet& rs, const QString& nome, const QVariant& codigo = QVariant())
    {
        rs.append();
        // The default argument is an invalid QVariant, meaning that no key was given. CODIGO is
        // then left untouched and the trigger draws it when the row is written.
        if (codigo.isValid())
            rs.setField("CODIGO", codigo);
        rs.setField("NOME", nome);
        QVERIFY(rs.post());
    }

private slots:
    // A key drawn by the trigger must come back into the very row that caused it, even when other
    // inserts use the generator in between.
    void insercaoDevolveAChaveDaPropriaLinha()
    {
        TestDatabase t;
        criaTabelas(t);
        // From 40, the insert made outside the set takes 41 and row "A" takes 42 during the apply.
        // Reading the generator's position at the time the row was appended would give the wrong
        // key.
        t.exec("SET GENERATOR GEN_TPAI_ID TO 40");
        RecordSet& rs = t.dados().Principal;
        // A primary key is never NULL, so this select opens an empty set with all of the table's
        // columns, ready for new rows only. Several tests below start the same way.
        rs.setCommandText("select * from TPAI where CODIGO is null");
        rs.open();
        insere(rs, "A");
        insere(rs, "B", 7);
        // Another workstation draws from the generator before the apply: the keys are still our rows'.
        t.exec("INSERT INTO TPAI (NOME) VALUES ('OUTRO')");
        QCOMPARE(rs.applyUpdates(0), 0);
        rs.first();
        QCOMPARE(rs.asInt("CODIGO"), 42);
        rs.next();
        QCOMPARE(rs.asInt("CODIGO"), 7);
        QCOMPARE(t.valor("select NOME from TPAI where CODIGO = 42").toString(), QString("A"));
        QCOMPARE(t.valor("select NOME from TPAI where CODIGO = 7").toString(), QString("B"));
        QVERIFY(!rs.hasChanges());
    }

    // The cut counts characters and not bytes: "JOSÉ DA SI" is ten characters, although É takes
    // two bytes in UTF-8. It is already visible after the post, so the server receives a text that
    // fits.
    void textoCortadoNaLarguraDaColuna()
    {
        TestDatabase t;
        criaTabelas(t);
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI where CODIGO is null");
        rs.open();
        insere(rs, QString::fromUtf8("JOSÉ DA SILVA SAURO"));
        QCOMPARE(rs.asString("NOME"), QString::fromUtf8("JOSÉ DA SI"));
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(t.valor("select NOME from TPAI").toString(), QString::fromUtf8("JOSÉ DA SI"));
    }

    // Only VALOR is filled, so NOME is missing. The failed post does more than return false: it
    // gives one message, throws the appended row away and leaves the set browsing with nothing
    // pending. A missing CODIGO alone does not stop a post, as insere shows.
    void campoObrigatorioVazioCancelaOPost()
    {
        TestDatabase t;
        criaTabelas(t);
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI where CODIGO is null");
        rs.open();
        rs.append();
        rs.setField("VALOR", 1.5);
        QVERIFY(!rs.post());
        QCOMPARE(msgs.textos(), QStringList{QString::fromUtf8("Campos obrigatórios não foram preenchidos")});
        QCOMPARE(rs.state(), RecordSet::Estado::Navegando);
        QCOMPARE(rs.recordCount(), 0);
        QVERIFY(!rs.hasChanges());
    }

    // Each row names a branch of reconciliacao, the beginning of the message it must produce, and
    // the value FechaAposErro must have afterwards. That value is false for duplicates and
    // unstorable characters, which the user can correct in the open window, and true for the rest.
    // A repeated primary key in an update counts among the rest.
    void reconciliacao_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("valor duplicado em índice único")
            << "duplicado" << QString::fromUtf8("Este registro possui duplicidade no campo NOME CURTO") << false;
        QTest::newRow("chave primária repetida")
            << "chave" << QString::fromUtf8("Já existe um registro com esta identificação cadastrado") << false;
        QTest::newRow("inclusão contra chave estrangeira")
            << "fkinclusao"
            << QString::fromUtf8("Este registro não pode ser incluído pois violaria a integridade de TFILHO") << true;
        QTest::newRow("exclusão de registro referenciado")
            << "fkexclusao"
            << QString::fromUtf8("Este registro não pode ser excluído pois violaria a integridade de TFILHO") << true;
        QTest::newRow("valor duplicado numa alteração")
            << "duplicadoalteracao" << QString::fromUtf8("Este registro possui duplicidade no campo NOME CURTO")
            << false;
        // Only the fixed beginning is given here. What follows depends on the server, and the test
        // merely checks that it names TPAI_VALOR.
        QTest::newRow("outro erro do servidor") << "inesperado" << QString::fromUtf8("Erro inesperado \n\n") << true;
        QTest::newRow("alterado por outro usuário")
            << "alterado" << QString::fromUtf8("Este registro foi alterado ou excluído por outro usuário") << true;
        // Same text as for a changed row: in both cases the statement finds no row with the
        // original values, and the message does not tell the two apart.
        QTest::newRow("excluído por outro usuário")
            << "excluido" << QString::fromUtf8("Este registro foi alterado ou excluído por outro usuário") << true;
        // On an insert a repeated key has a message of its own; on an update it falls into the
        // general one and closes the window.
        QTest::newRow("chave primária repetida numa alteração")
            << "chavealteracao" << QString::fromUtf8("Erro inesperado \n\n") << true;
        QTest::newRow("outro erro numa alteração")
            << "inesperadoalteracao" << QString::fromUtf8("Erro inesperado \n\n") << true;
        QTest::newRow("outro erro numa exclusão")
            << "inesperadoexclusao" << QString::fromUtf8("Erro inesperado \n\n") << true;
        // Corrected in the window that is kept open, where what was typed still is.
        QTest::newRow("caractere que a coluna não guarda numa inclusão")
            << "caractereinclusao"
            << QString::fromUtf8("O caractere \"€\" (U+20AC) do campo NOME não pode ser gravado. Troque-o por outro "
                                 "e grave de novo.")
            << false;
        QTest::newRow("caractere que a coluna não guarda numa alteração")
            << "caracterealteracao"
            << QString::fromUtf8("O caractere \"Ł\" (U+0141) do campo NOME não pode ser gravado. Troque-o por outro "
                                 "e grave de novo.")
            << false;
        // This character lies outside the basic plane, so a QString stores it as two units. The
        // message must still show it whole with a single code, not half of the pair.
        QTest::newRow("caractere que o texto longo não guarda")
            << "caractereblob"
            << QString::fromUtf8("O caractere \"😀\" (U+1F600) do campo OBS não pode ser gravado. Troque-o por "
                                 "outro e grave de novo.")
            << false;
    }

    // Provokes one refused change per data row and then runs the same checks for all of them. Each
    // branch leaves exactly one pending change that must fail, which is why one error and one
    // message are expected below.
    void reconciliacao()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(bool, fecha);
        TestDatabase t;
        criaTabelas(t);
        // Row 1 with a child pointing to it serves every case: it is the name to duplicate, the
        // key to repeat, the parent that cannot be deleted and the row others change.
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (1, 'UM')");
        t.exec("INSERT INTO TFILHO (ID, PAI) VALUES (1, 1)");
        MensagensTeste msgs;
        // Starts at the opposite of the expected value, so the check at the end passes only if the
        // error handling really set it.
        t.dados().FechaAposErro = !fecha;
        RecordSet rs(&t.conexao());
        // A set built by hand has to be handed to the data module to get its handlers; the tests
        // that use Principal skip this step.
        t.dados().Prepara(rs);
        const bool filho = caso == "fkinclusao";
        rs.setCommandText(filho ? "select * from TFILHO" : "select * from TPAI");
        rs.open();
        if (caso == "duplicado") {
            insere(rs, "UM");
        } else if (caso == "chave") {
            // A different name with the key of row 1, so the primary key is the only thing
            // violated and not the unique index.
            insere(rs, "DOIS", 1);
        } else if (caso == "fkinclusao") {
            rs.append();
            rs.setField("ID", 2);
            rs.setField("PAI", 99);
            rs.post();
        } else if (caso == "fkexclusao") {
            rs.remove();
        } else if (caso == "duplicadoalteracao") {
            // The row is added after the set was opened, so the set is closed and opened again to
            // read it. last() then stands on DOIS, which is renamed to a name already taken.
            t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (2, 'DOIS')");
            rs.close();
            rs.open();
            rs.last();
            rs.setField("NOME", "UM");
            rs.post();
        } else if (caso == "inesperado") {
            // The existing row has a NULL VALOR, which a CHECK lets through, so the constraint can
            // be added now and refuses only the -1 sent later.
            t.exec("ALTER TABLE TPAI ADD CONSTRAINT TPAI_VALOR CHECK (VALOR >= 0)");
            rs.append();
            rs.setField("NOME", "NEGATIVO");
            rs.setField("VALOR", -1.0);
            rs.post();
        } else if (caso == "alterado") {
            // The row changes after the set has read it. The update looks for the original name
            // UM, finds nothing, and must report that instead of overwriting OUTRO.
            t.exec("UPDATE TPAI SET NOME = 'OUTRO' WHERE CODIGO = 1");
            rs.edit();
            rs.setField("NOME", "MEU");
            rs.post();
        } else if (caso == "chavealteracao") {
            t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (2, 'DOIS')");
            rs.close();
            rs.open();
            rs.last();
            rs.setField("CODIGO", 1);
            rs.post();
        } else if (caso == "inesperadoalteracao") {
            t.exec("ALTER TABLE TPAI ADD CONSTRAINT TPAI_VALOR CHECK (VALOR >= 0)");
            rs.setField("VALOR", -1.0);
            rs.post();
        } else if (caso == "inesperadoexclusao") {
            // The exception carries the same name as the CHECK constraint of the other two
            // unexpected cases, so one test of the message text serves all three.
            t.exec("CREATE EXCEPTION TPAI_VALOR 'não pode'");
            t.exec("CREATE TRIGGER TPAI_BD FOR TPAI BEFORE DELETE AS BEGIN EXCEPTION TPAI_VALOR; END");
            // With the child gone the foreign key has no reason to refuse, which leaves the
            // trigger as the only cause of the error.
            t.exec("DELETE FROM TFILHO");
            rs.remove();
        } else if (caso == "excluido") {
            // Children go first, since the foreign key would refuse to delete a parent still in
            // use.
            t.exec("DELETE FROM TFILHO");
            t.exec("DELETE FROM TPAI");
            rs.remove();
        } else if (caso == "caractereinclusao") {
            insere(rs, QString::fromUtf8("10€"));
        } else if (caso == "caracterealteracao") {
            // Ó can be stored, but Ł and Ź cannot. The message names the first character refused,
            // so Ł is the one expected.
            rs.setField("NOME", QString::fromUtf8("ŁÓDŹ"));
            rs.post();
        } else if (caso == "caractereblob") {
            rs.setField("OBS", QString::fromUtf8("PEÇA OK 😀"));
            rs.post();
        }
        QCOMPARE(rs.applyUpdates(0), 1);
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY2(msgs.ultima().startsWith(mensagem), qPrintable(msgs.ultima()));
        // Covers the insert, the update and the delete, whose case names all begin with
        // "inesperado": the server's own text has to reach the user.
        if (caso.startsWith("inesperado"))
            QVERIFY(msgs.ultima().contains("TPAI_VALOR"));
        QCOMPARE(t.dados().FechaAposErro, fecha);
        QVERIFY(!rs.hasChanges()); // the refused change is dropped
        if (caso == "alterado")
            QCOMPARE(t.valor("select NOME from TPAI where CODIGO = 1").toString(), QString("OUTRO"));
        // A character that cannot be stored stops the row before anything is written: the old name
        // stays, OBS is still NULL and no row was added.
        if (caso.startsWith("caractere")) {
            QCOMPARE(t.valor("select NOME from TPAI where CODIGO = 1").toString(), QString("UM"));
            QVERIFY(t.valor("select OBS from TPAI where CODIGO = 1").isNull());
            QCOMPARE(t.valor("select count(*) from TPAI").toInt(), 1);
        }
    }

    // What a column can hold is its own character set's: the database's ISO-8859-1 refuses what a UTF8 column
    // keeps. Nothing of an apply with a refused text is written; the other rows wait for the next one.
    void textoConfereComOConjuntoDaColuna()
    {
        TestDatabase t;
        t.exec("CREATE TABLE TCONJ (ID INTEGER NOT NULL PRIMARY KEY, LATIN VARCHAR(10), "
               "UNI VARCHAR(10) CHARACTER SET UTF8)");
        t.conexao().esqueceMetadados();
        MensagensTeste msgs;
        RecordSet rs(&t.conexao());
        t.dados().Prepara(rs);
        rs.setCommandText("select * from TCONJ");
        rs.open();
        // A failed QVERIFY in here returns from the lambda and not from the test.
        const auto linha = [&](int id, const QString& latin, const QString& uni) {
            rs.append();
            rs.setField("ID", id);
            rs.setField("LATIN", latin);
            rs.setField("UNI", uni);
            QVERIFY(rs.post());
        };
        // ÿ and µ belong to ISO-8859-1, so LATIN takes them, and the UTF8 column takes characters
        // that LATIN would refuse. A single rule for the whole table would get one of the two
        // columns wrong.
        linha(1, QString::fromUtf8("AÇÃO ÿ µ"), QString::fromUtf8("€ 😀 Ł"));
        // Curly quotes are not in ISO-8859-1. Both would be refused, but the message speaks of the
        // opening one, the first found.
        linha(2, QString::fromUtf8("“BOSCH”"), "B");
        QCOMPARE(rs.applyUpdates(0), 1);
        QCOMPARE(msgs.textos(),
                 QStringList{QString::fromUtf8("O caractere \"“\" (U+201C) do campo LATIN não pode ser gravado. "
                                               "Troque-o por outro e grave de novo.")});
        QCOMPARE(t.valor("select count(*) from TCONJ").toInt(), 0);
        // The refused row 2 was dropped, and row 1, although valid, was not written. It is the one
        // change left for the second apply.
        QCOMPARE(rs.changeCount(), 1);
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(t.valor("select LATIN from TCONJ where ID = 1").toString(), QString::fromUtf8("AÇÃO ÿ µ"));
        QCOMPARE(t.valor("select UNI from TCONJ where ID = 1").toString(), QString::fromUtf8("€ 😀 Ł"));
    }

    // With a limit of 0 a single refusal undoes the whole apply, including rows the server had
    // already accepted.
    void limiteZeroNaoDeixaNadaEscrito()
    {
        TestDatabase t;
        criaTabelas(t);
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (1, 'UM')");
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI");
        rs.open();
        rs.edit();
        rs.setField("VALOR", 10.0);
        rs.post();
        insere(rs, "NOVO");
        insere(rs, "UM"); // duplicate: refused after the two others were written
        insere(rs, "DEPOIS");
        // One refusal is more than the limit of 0, so the update of VALOR and the insert of NOVO
        // are taken back. The table keeps its single row with VALOR still NULL.
        QCOMPARE(rs.applyUpdates(0), 1);
        QCOMPARE(t.valor("select count(*) from TPAI").toInt(), 1);
        QVERIFY(t.valor("select VALOR from TPAI").isNull());
        QCOMPARE(msgs.quantas(), 1);
        // The rows that were not refused are still pending and go in with the next apply.
        QCOMPARE(rs.changeCount(), 3);
        QCOMPARE(rs.applyUpdates(0), 0);
        // The three rows are UM with its new VALOR, NOVO and DEPOIS. The refused duplicate was
        // dropped and is not tried again.
        QCOMPARE(t.valor("select count(*) from TPAI").toInt(), 3);
    }

    // A limit of -1 means no limit: every row is tried, the refused ones are counted, and those
    // accepted stay written.
    void semLimiteAplicaOQuePodeEContaORestante()
    {
        TestDatabase t;
        criaTabelas(t);
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (1, 'UM')");
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI where CODIGO is null");
        rs.open();
        insere(rs, "UM");
        insere(rs, "BOM");
        insere(rs, "DOIS", 1);
        rs.append();
        rs.setField("CODIGO", 1);
        rs.setField("NOME", "TRES");
        rs.post();
        // UM repeats a name, while DOIS and TRES repeat key 1, so three fail and only BOM goes in.
        // The table ends with two rows, and the set shows BOM alone because the refused rows leave
        // it.
        QCOMPARE(rs.applyUpdates(-1), 3);
        QCOMPARE(msgs.quantas(), 3);
        QCOMPARE(t.valor("select count(*) from TPAI").toInt(), 2);
        QCOMPARE(rs.recordCount(), 1);
    }

    // An apply inside an open Transacao joins it instead of committing on its own, so a later
    // failure of the same action takes the applied rows back as well.
    void transacaoDaAcaoDesfazTudo()
    {
        TestDatabase t;
        criaTabelas(t);
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI where CODIGO is null");
        rs.open();
        insere(rs, "A");
        try {
            Transacao tr(t.conexao());
            QCOMPARE(rs.applyUpdates(0), 0);
            t.exec("INSERT INTO TFILHO (ID, PAI) VALUES (1, NULL)");
            // Stands for any later step that fails. The exception leaves the block before a
            // commit, and the guard's destructor undoes both the apply and the child row.
            throw ErroBanco("falhou no meio");
        } catch (const ErroBanco&) {
        }
        QCOMPARE(t.valor("select count(*) from TPAI").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from TFILHO").toInt(), 0);
        {
            // The same child key 1 is accepted now, since the earlier insert left nothing behind,
            // and this time the commit makes it stay.
            Transacao tr(t.conexao());
            t.exec("INSERT INTO TFILHO (ID, PAI) VALUES (1, NULL)");
            tr.commit();
        }
        QCOMPARE(t.valor("select count(*) from TFILHO").toInt(), 1);
    }

    void filtroLocalizacaoEOrdem()
    {
        TestDatabase t;
        criaTabelas(t);
        const char* nomes[] = {"BETO", "ANA", "CARLOS", "ANDRE", "bia"};
        // The odd positions, ANA and ANDRE, get VALOR 10 and the other three get 0, which gives
        // the two-field sort below ties to break by name.
        for (int i = 0; i < 5; ++i)
            t.exec("INSERT INTO TPAI (CODIGO, NOME, VALOR) VALUES (?, ?, ?)", {i + 1, nomes[i], (i % 2) * 10.0});
        RecordSet rs(&t.conexao());
        rs.setCommandText("select * from TPAI order by CODIGO");
        rs.open();
        // Locating ignores case, so "an" finds ANA. The filter further down does not: "b" keeps
        // bia and leaves BETO out.
        QVERIFY(rs.locate("NOME", "an"));
        QCOMPARE(rs.asString("NOME"), QString("ANA"));
        QVERIFY(!rs.locate("NOME", "Z"));
        rs.setFiltro("NOME", "b");
        QCOMPARE(rs.recordCount(), 1);
        rs.limpaFiltro();
        // A leading minus sorts that field downwards. The two rows with 10 come first, then the
        // three with 0, each group by name without regard to case.
        rs.setOrdenacao({"-VALOR", "NOME"});
        QStringList ordem;
        for (rs.first(); !rs.eof(); rs.next())
            ordem << rs.asString("NOME");
        QCOMPARE(ordem, (QStringList{"ANA", "ANDRE", "BETO", "bia", "CARLOS"}));
    }

    // The contains-filter compares letters as stored; an empty text keeps the rows whose field has a value, and a
    // NULL matches no text, not even the "0" a NULL number would read as.
    void filtroComparaComoGuardado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("codigos");
        QTest::newRow("maiúsculas como guardadas") << "NOME"
                                                   << "SIL" << QList<int>{2};
        QTest::newRow("minúsculas como guardadas") << "NOME"
                                                   << "sil" << QList<int>{5};
        QTest::newRow("acento como guardado") << "NOME" << QString::fromUtf8("Á") << QList<int>{6};
        QTest::newRow("acento em outra caixa") << "NOME" << QString::fromUtf8("á") << QList<int>();
        QTest::newRow("apóstrofo") << "NOME"
                                   << "D'" << QList<int>{6};
        QTest::newRow("texto vazio: quem tem nome") << "NOME"
                                                    << "" << QList<int>{1, 2, 5, 6};
        QTest::newRow("texto vazio num número: quem tem valor") << "VALOR"
                                                                << "" << QList<int>{1, 3};
        // The texts "10" and "0.5" both contain a 0, so rows 1 and 3 match. The other rows have a
        // NULL VALOR, which converted to a number would also read as 0 and slip in.
        QTest::newRow("zero num número: o nulo fica de fora") << "VALOR"
                                                              << "0" << QList<int>{1, 3};
        QTest::newRow("nenhuma") << "NOME"
                                 << "XYZ" << QList<int>();
    }

    void filtroComparaComoGuardado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QList<int>, codigos);
        TestDatabase t;
        criaTabelas(t);
        // criaTabelas makes NOME required, but row 4 needs a NULL name to compare with the empty
        // one in row 3.
        t.exec("ALTER TABLE TPAI ALTER NOME DROP NOT NULL");
        t.exec("DROP INDEX TPAI__NOME_CURTO");
        const QVariant nulo;
        const QVariantList linhas[] = {{1, "Silvana", 10.0},   {2, "SILVANA", nulo},
                                       {3, "", 0.5},           {4, nulo, nulo},
                                       {5, "ana silva", nulo}, {6, QString::fromUtf8("D'ÁVILA"), nulo}};
        for (const QVariantList& l : linhas)
            t.exec("INSERT INTO TPAI (CODIGO, NOME, VALOR) VALUES (?, ?, ?)", l);
        RecordSet rs(&t.conexao());
        rs.setCommandText("select * from TPAI order by CODIGO");
        rs.open();
        rs.setFiltro(campo, texto);
        // The fetched column has the same name as the helper and hides it, hence the explicit
        // this.
        QCOMPARE(this->codigos(rs), codigos);
    }

    // The rows a filter keeps while the text grows, shrinks or changes field, found from the rows it kept before,
    // are the rows a plain search of every row finds, in the order shown.
    void filtroQueCresceMostraOQueUmFiltroNovoMostra_data()
    {
        // An empty list leaves the rows as read. The other two orders sort by a field other than
        // NOME and by NOME itself, since narrowing the rows already kept must also preserve
        // whichever order is in force.
        QTest::addColumn<QStringList>("ordem");
        QTest::newRow("na ordem lida") << QStringList();
        QTest::newRow("ordenada por outro campo, descendente") << QStringList{"-RAZAO"};
        QTest::newRow("ordenada pelo campo filtrado") << QStringList{"NOME"};
    }

    void filtroQueCresceMostraOQueUmFiltroNovoMostra()
    {
        QFETCH(QStringList, ordem);
        TestDatabase t;
        // Every eleventh name is NULL and the others have text, so the first step, NOME with an
        // empty text, must keep 4546 of the 5000 rows.
        criaNomes(t, 5000);
        RecordSet rs(&t.conexao());
        rs.setCommandText("select * from TNOME order by CODIGO");
        rs.open();
        struct Linha
        {
            int codigo;
            QVariant nome, razao;
        };
        // A copy of all the rows, taken before any sort or filter touches the set. The expected
        // result of each step is worked out from it without using the code under test.
        QList<Linha> lidas;
        for (int i = 0; i < rs.recordCount(); ++i)
            lidas.append({rs.value(i, 0).toInt(), rs.value(i, 1), rs.value(i, 2)});
        if (!ordem.isEmpty()) {
            rs.setOrdenacao(ordem);
            const bool desc = ordem.first().startsWith('-');
            const bool porNome = ordem.first().endsWith("NOME");
            // The sort has to be stable, because the names repeat and equal rows keep the order
            // they were read in. Going down tests r > 0 instead of reversing the list, which would
            // also turn the ties around.
            std::stable_sort(lidas.begin(), lidas.end(), [&](const Linha& a, const Linha& b) {
                const QVariant& x = porNome ? a.nome : a.razao;
                const QVariant& y = porNome ? b.nome : b.razao;
                // A NULL counts as lower than any text, the empty one included: NULL against a
                // value gives 0 - 1 = -1, and two NULLs give 0.
                const int r = x.isNull() || y.isNull() ? int(!x.isNull()) - int(!y.isNull())
                                                       : x.toString().compare(y.toString(), Qt::CaseInsensitive);
                return desc ? r > 0 : r < 0;
            });
        }
        // The order of the steps matters, as each starts from the rows the previous one kept. The
        // text grows from A to "Ana ", shrinks back to A, moves to another field, is cleared with
        // no field at all, and finally grows from xyz, which already matched nothing.
        const QList<QPair<QString, QString>> passos = {
            {"NOME", ""},   {"NOME", "A"},   {"NOME", "An"},    {"NOME", "Ana "}, {"NOME", "A"},
            {"NOME", "ão"}, {"RAZAO", "ão"}, {"RAZAO", "JOÃO"}, {"RAZAO", ""},    {"", ""},
            {"NOME", "1"},  {"NOME", "12"},  {"NOME", "xyz"},   {"NOME", "xyzw"},
        };
        for (const auto& [campo, texto] : passos) {
            rs.setFiltro(campo, texto);
            QList<int> esperados;
            for (const Linha& l : lidas) {
                const QVariant& v = campo == "NOME" ? l.nome : l.razao;
                // No field means no filter. Otherwise the value must be neither NULL nor empty and
                // must contain the text with the same case; the empty text is contained in any
                // value, so it keeps every filled one.
                if (campo.isEmpty() || (!v.isNull() && !v.toString().isEmpty() && v.toString().contains(texto)))
                    esperados << l.codigo;
            }
            // The steps run in a loop, so the message gives the field and text of the one that
            // differed.
            QVERIFY2(codigos(rs) == esperados, qPrintable(campo + " " + texto));
        }
    }

    // A row added to a sorted, filtered list takes its place in the order when the text grows.
    void linhaIncluidaEntraNaOrdemQuandoOFiltroCresce()
    {
        TestDatabase t;
        criaTabelas(t);
        const char* nomes[] = {"CARLA", "ANA", "BARBARA"};
        for (int i = 0; i < 3; ++i)
            t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (?, ?)", {i + 1, nomes[i]});
        RecordSet rs(&t.conexao());
        rs.setCommandText("select * from TPAI order by CODIGO");
        rs.open();
        rs.setOrdenacao({"NOME"});
        rs.setFiltro("NOME", "A");
        insere(rs, "AARAO");
        // Growing from A to AR drops ANA and keeps the rest. AARAO was added last, yet it must
        // come first, so filtering the previous rows in the order they stood would not be enough.
        rs.setFiltro("NOME", "AR");
        QStringList vistos;
        for (rs.first(); !rs.eof(); rs.next())
            vistos << rs.asString("NOME");
        QCOMPARE(vistos, (QStringList{"AARAO", "BARBARA", "CARLA"}));
    }

    // Locating as the user types: a growing prefix goes on from the row its shorter form found, a shorter one
    // starts again, and a change of the rows or of the order forgets what was found.
    void localizacaoAcompanhaODigitado()
    {
        TestDatabase t;
        criaTabelas(t);
        const char* nomes[] = {"ANA", "ANDRE", "BETO", "bia", "CARLOS"};
        for (int i = 0; i < 5; ++i)
            t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (?, ?)", {i + 1, nomes[i]});
        RecordSet rs(&t.conexao());
        rs.setCommandText("select * from TPAI order by CODIGO");
        rs.open();
        // Returns the name of the row found or, after a minus, the name of the row the cursor is
        // still on. One comparison thus checks both the result and the position.
        auto acha = [&rs](const char* campo, const char* texto) {
            return rs.locate(campo, texto) ? rs.asString("NOME") : QStringLiteral("-") + rs.asString("NOME");
        };
        QCOMPARE(acha("NOME", "a"), QString("ANA"));
        QCOMPARE(acha("NOME", "an"), QString("ANA"));
        QCOMPARE(acha("NOME", "and"), QString("ANDRE"));
        // The shorter text must go back to ANA. A search that went on from ANDRE, the row found
        // for "and", would stay there, since ANDRE also begins with "an".
        QCOMPARE(acha("NOME", "an"), QString("ANA"));
        QCOMPARE(acha("NOME", "z"), QString("-ANA")); // none: the cursor stays
        QCOMPARE(acha("NOME", "ze"), QString("-ANA"));
        rs.last();
        insere(rs, "ZELIA");
        // "ze" found nothing a moment ago, and a longer text could not match either if the rows
        // were the same. The new row ZELIA makes that remembered failure worthless.
        QCOMPARE(acha("NOME", "zel"), QString("ZELIA"));
        QCOMPARE(acha("CODIGO", "3"), QString("BETO"));
        // Going down by name the rows are ZELIA, CARLOS, bia, BETO, ANDRE, ANA, so "b" now meets
        // bia first and "be" has to go on to BETO.
        rs.setOrdenacao({"-NOME"});
        QCOMPARE(acha("NOME", "b"), QString("bia"));
        QCOMPARE(acha("NOME", "be"), QString("BETO"));
    }

    // Sorting compares texts without regard to case, numbers and dates by value; NULLs come first going up and
    // last going down, and rows that compare equal keep the order they were read in.
    void ordemPorCampos_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QList<int>>("codigos");
        // Row 3 is NULL and row 5 empty, in that order. ANA and ana tie and stay as read, 2 before
        // 6. Ágata comes after beto because accented letters are compared by their code and not by
        // the alphabet.
        QTest::newRow("texto sem caixa, nulo e vazio primeiro") << QStringList{"NOME"} << QList<int>{3, 5, 2, 6, 1, 4};
        QTest::newRow("texto descendente, empates na ordem lida")
            << QStringList{"-NOME"} << QList<int>{4, 1, 2, 6, 5, 3};
        QTest::newRow("número com nulo e empates") << QStringList{"VALOR"} << QList<int>{4, 2, 6, 3, 1, 5};
        QTest::newRow("data descendente, nula por último") << QStringList{"-DATA"} << QList<int>{1, 4, 6, 3, 5, 2};
        // The two rows with 10 are put in order by name, the empty one (5) before beto (1). Rows 2
        // and 6 tie on both fields and keep their reading order, and the NULL VALOR of row 4 goes
        // last because the first field goes down.
        QTest::newRow("dois campos") << QStringList{"-VALOR", "NOME"} << QList<int>{5, 1, 3, 2, 6, 4};
        // A field the set does not have leaves the order alone instead of failing.
        QTest::newRow("campo que não existe") << QStringList{"XYZ"} << QList<int>{1, 2, 3, 4, 5, 6};
    }

    void ordemPorCampos()
    {
        QFETCH(QStringList, campos);
        QFETCH(QList<int>, codigos);
        TestDatabase t;
        criaTabelas(t);
        const QVariant nulo;
        // The values are chosen for ties and gaps: the same amount in rows 1 and 5 and in 2 and 6,
        // the same date in 1, 4 and 6, and one NULL each in NOME, VALOR and DATA.
        const QVariantList linhas[] = {
            {1, "beto", 10.0, QDate(2025, 1, 2)}, {2, "ANA", -5.5, nulo},
            {3, nulo, 0.0, QDate(2024, 12, 31)},  {4, QString::fromUtf8("Ágata"), nulo, QDate(2025, 1, 2)},
            {5, "", 10.0, QDate(2023, 5, 5)},     {6, "ana", -5.5, QDate(2025, 1, 2)}};
        t.exec("ALTER TABLE TPAI ALTER NOME DROP NOT NULL");
        t.exec("DROP INDEX TPAI__NOME_CURTO");
        for (const QVariantList& l : linhas)
            t.exec("INSERT INTO TPAI (CODIGO, NOME, VALOR, DATA) VALUES (?, ?, ?, ?)", l);
        RecordSet rs(&t.conexao());
        rs.setCommandText("select * from TPAI order by CODIGO");
        rs.open();
        rs.setOrdenacao(campos);
        QCOMPARE(this->codigos(rs), codigos);
    }

    // Grids over a record set follow each added or removed row without being reset; the set of rows is reset
    // once when it is opened, closed or written.
    void gradeAcompanhaInclusoesEExclusoes()
    {
        TestDatabase t;
        criaTabelas(t);
        MensagensTeste msgs;
        for (int i = 1; i <= 3; ++i)
            t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (?, ?)", {i, QString("N%1").arg(i)});
        RecordSet& rs = t.dados().Principal;
        rs.close();
        rs.setCommandText("select * from TPAI order by CODIGO");
        // The model is attached while the set is closed, so the spies created below see the first
        // opening as well.
        RecordSetModel modelo(&rs);
        modelo.setColunas({{"NOME", "Nome", {}}, {"VALOR", "Valor", {}}});
        // Checks the model's signals against its contents at every change, and fails the test if
        // rows are announced wrongly.
        QAbstractItemModelTester verificador(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reinicios(&modelo, &QAbstractItemModel::modelReset);
        QSignalSpy inseridas(&modelo, &QAbstractItemModel::rowsInserted);
        QSignalSpy removidas(&modelo, &QAbstractItemModel::rowsRemoved);
        rs.open();
        rs.close();
        rs.close(); // a closed record set has nothing to tell
        rs.open();
        // Open, close and open make three; the second close changes nothing and must send no
        // signal.
        QCOMPARE(reinicios.count(), 3);
        // New column titles must reach the headers without resetting the rows, which is why the
        // count of resets is still 3 further down.
        modelo.setColunas({{"NOME", "Nome do Pai", {}}, {"VALOR", "R$ Valor", {}}});
        QCOMPARE(modelo.headerData(0, Qt::Horizontal).toString(), QString("Nome do Pai"));

        insere(rs, "N4");
        // An appended row that is cancelled still counts as one insertion and one removal. With N4
        // and the deletion of N1 that makes two of each.
        rs.append();
        rs.cancel();
        rs.first();
        rs.remove();
        QCOMPARE(inseridas.count(), 2);
        QCOMPARE(removidas.count(), 2);
        QCOMPARE(reinicios.count(), 3);
        QCOMPARE(modelo.rowCount(), 3);
        QCOMPARE(modelo.data(modelo.index(0, 0)).toString(), QString("N2"));
        QCOMPARE(modelo.data(modelo.index(2, 0)).toString(), QString("N4"));
        QCOMPARE(rs.applyUpdates(0), 0);
        // The apply resets the rows once, however many changes it wrote.
        QCOMPARE(reinicios.count(), 4);
        QCOMPARE(t.valor("select list(NOME, ',') from (select NOME from TPAI order by CODIGO)").toString(),
                 QString("N2,N3,N4"));
    }

    // Rows whose statements differ (a value left empty, another column changed, a NULL to find) go in one
    // apply, each with its own statement and its own values.
    // A window's record set is destroyed before the grids over it (its members go before its child widgets): from
    // then on the grids show no rows and read nothing of it.
    void gradeSobreviveAoRecordSet()
    {
        TestDatabase t;
        criaTabelas(t);
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (1, 'UM')");
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (2, 'DOIS')");
        // Held by pointer so that the set can be destroyed while the grid over it is still alive
        // and visible.
        auto rs = std::make_unique<RecordSet>(&t.conexao());
        rs->setCommandText("select * from TPAI order by CODIGO");
        rs->open();
        GradeRegistros grade(rs.get());
        grade.setColunas({{"NOME", "Nome", {}}});
        QAbstractItemModelTester verificador(grade.modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grade.show();
        // The grid must really be on screen, so that it has painted rows and holds a selection
        // when the set goes away.
        QVERIFY(QTest::qWaitForWindowExposed(&grade));
        grade.selectRow(1);
        QSignalSpy reinicios(grade.modelo(), &QAbstractItemModel::modelReset);

        // The destruction alone has to tell the model: one reset, no record set and no rows from
        // here on.
        rs.reset();
        QCOMPARE(reinicios.count(), 1);
        QCOMPARE(grade.modelo()->recordSet(), nullptr);
        QCOMPARE(grade.modelo()->rowCount(), 0);
        // With no rows, index(0, 0) is invalid; writing through it must answer false and not reach
        // for the destroyed set.
        QVERIFY(!grade.modelo()->setData(grade.modelo()->index(0, 0), "X"));
        // Forces a full paint with no set behind the grid, which would fail if any drawing code
        // still used the old pointer.
        grade.grab();
        grade.setColunas({{"VALOR", "Valor", {}}});
        QCOMPARE(grade.campoAtual(), QString("VALOR"));
    }

    // Five changes of five shapes: row 1 alters only VALOR, row 2 only NOME, row 3 is deleted,
    // QUATRO has no DATA and CINCO has no VALOR. One prepared statement with fixed columns could
    // not serve them all.
    void linhasDeFormasDiferentesNumSoApply()
    {
        TestDatabase t;
        criaTabelas(t);
        MensagensTeste msgs;
        t.exec("INSERT INTO TPAI (CODIGO, NOME, VALOR) VALUES (1, 'UM', 1.5)");
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (2, 'DOIS')");
        t.exec("INSERT INTO TPAI (CODIGO, NOME, DATA) VALUES (3, 'TRES', '2025-03-04')");
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI order by CODIGO");
        rs.open();
        rs.setField("VALOR", 2.5);
        // No post() is needed here: setField opened the edit by itself, and moving to another row
        // posts it. The second append below posts QUATRO in the same way.
        rs.next();
        rs.setField("NOME", "DOIS NOVO");
        rs.next();
        rs.remove(); // found by its NULL VALOR
        rs.append();
        rs.setField("NOME", "QUATRO");
        rs.setField("VALOR", 4.0);
        rs.append();
        rs.setField("NOME", "CINCO");
        rs.setField("DATA", QDate(2025, 5, 5));
        QVERIFY(rs.post());
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(msgs.quantas(), 0);
        // Amounts are multiplied by ten and shown as integers to keep the text free of decimal
        // formatting: 2.5 becomes 25 and 4.0 becomes 40. TRES is absent because it was deleted.
        QCOMPARE(t.valor("select list(NOME || '/' || cast(coalesce(VALOR, 0) * 10 as integer) || '/' || "
                         "coalesce(DATA, '-'), ',') from (select * from TPAI order by NOME)")
                     .toString(),
                 QString("CINCO/0/2025-05-05,DOIS NOVO/0/-,QUATRO/40/-,UM/25/-"));
    }

    // The width a text is cut to follows the table as it is now, once the metadata is read anew.
    void larguraSegueOsMetadadosRelidos()
    {
        TestDatabase t;
        t.exec("CREATE TABLE TLARGO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10))");
        t.exec("INSERT INTO TLARGO VALUES (1, 'UM')");
        t.exec("INSERT INTO TLARGO VALUES (2, 'DOIS')");
        t.conexao().esqueceMetadados();
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TLARGO order by ID");
        rs.open();
        // Fifteen letters go into a column of ten, so the last five are lost.
        rs.setField("NOME", "ABCDEFGHIJKLMNO");
        QVERIFY(rs.post());
        QCOMPARE(rs.asString("NOME"), QString("ABCDEFGHIJ"));
        t.exec("ALTER TABLE TLARGO ALTER NOME TYPE VARCHAR(20)");
        // The set remains open across the change. Once the metadata is forgotten, the next text is
        // measured against the new width of 20 without opening the set again.
        t.conexao().esqueceMetadados();
        rs.next();
        rs.setField("NOME", "ABCDEFGHIJKLMNO");
        // Checked before any post: the cut is made as soon as the field is set. The apply that
        // follows also takes this still open edit along.
        QCOMPARE(rs.asString("NOME"), QString("ABCDEFGHIJKLMNO"));
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(t.valor("select NOME from TLARGO where ID = 2").toString(), QString("ABCDEFGHIJKLMNO"));
    }

    // Updates and deletes find their row by every original value, whatever the column's type holds.
    void alteracaoEExclusaoAchamALinha_data()
    {
        // An empty type selects the existing EMPRESA table instead of a new one; otherwise the
        // type and the literal define the column V that the row must be found by.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("literal");
        const auto linha = [](const char* nome, const char* tipo, const char* literal) {
            QTest::newRow(nome) << QString::fromUtf8(tipo) << QString::fromUtf8(literal);
        };
        linha("CHAR(1) da empresa, devolvido com brancos", "", "'S'");
        linha("CHAR(5) acentuado", "CHAR(5)", "'JOSÉ'");
        linha("VARCHAR com brancos no fim", "VARCHAR(10)", "'JOSÉ  '");
        linha("DATE", "DATE", "'2025-03-04'");
        // Firebird keeps four decimals of a second, but QDateTime and QTime only three. A value
        // that went through them would return as .345 and no longer equal the stored .3456, in
        // this case and the next.
        linha("TIMESTAMP com décimos de milissegundo", "TIMESTAMP", "'2025-03-04 10:11:12.3456'");
        linha("TIME com décimos de milissegundo", "TIME", "'10:11:12.3456'");
        // Needs 17 significant digits to survive as text; rounded to fewer it becomes 0.3, which
        // is another number.
        linha("DOUBLE sem representação exata", "DOUBLE PRECISION", "0.30000000000000004");
        // 1.1 in single precision is not the same number as 1.1 in double precision, so comparing
        // the two directly finds no row.
        linha("FLOAT", "FLOAT", "1.1");
        // 0.29 has no exact binary form: multiplied by 100 as a double it falls just short of 29,
        // and cutting off the decimals would look for 0.28.
        linha("NUMERIC(15,2)", "NUMERIC(15,2)", "0.29");
    }

    void alteracaoEExclusaoAchamALinha()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, literal);
        TestDatabase t;
        MensagensTeste msgs;
        const bool empresa = tipo.isEmpty();
        if (empresa) {
            t.exec("INSERT INTO EMPRESA (NOME, EXPORTA) VALUES ('OFICINA', " + literal + ")");
        } else {
            // The table has no primary key, so the row can only be found by its values, V among
            // them.
            t.exec("CREATE TABLE TTIPO (ID INTEGER, V " + tipo + ", NOME VARCHAR(10))");
            t.exec("INSERT INTO TTIPO VALUES (1, " + literal + ", 'OFICINA')");
            t.conexao().esqueceMetadados();
        }
        const QString tabela = empresa ? "EMPRESA" : "TTIPO";
        RecordSet rs(&t.conexao());
        t.dados().Prepara(rs);
        rs.setCommandText("select * from " + tabela);
        rs.open();
        // Only NOME changes, so V takes part purely as an original value to search by. If it does
        // not match exactly, the update finds no row and the apply reports an error.
        rs.setField("NOME", "NOVA");
        QVERIFY(rs.post());
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(t.valor("select NOME from " + tabela).toString(), QString("NOVA"));
        // The same set goes on after its own apply, so the delete must look for NOVA, the name
        // just written, and not for the one first read.
        rs.remove();
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(t.valor("select count(*) from " + tabela).toInt(), 0);
        QCOMPARE(msgs.quantas(), 0);
    }

    // Deletes go first, then updates, then inserts, so that a value freed by one row can be taken by another.
    void exclusoesAlteracoesEInclusoesEmOrdem()
    {
        TestDatabase t;
        criaTabelas(t);
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (1, 'UM')");
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (2, 'DOIS')");
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI order by CODIGO");
        rs.open();
        // The changes are made in an order that could not be written as it stands: both inserts
        // come first, and each needs a name that is freed only by a later change.
        insere(rs, "DOIS"); // taken until row 2 is renamed
        insere(rs, "UM");   // taken until row 1 is deleted
        rs.first();
        rs.remove();
        QVERIFY(rs.locateExact("CODIGO", 2));
        rs.setField("NOME", "DOIS ANT");
        QVERIFY(rs.post());
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select list(NOME, ',') from (select NOME from TPAI order by NOME)").toString(),
                 QString("DOIS,DOIS ANT,UM"));
    }

    // Without a limit, a refused delete brings its row back and the changes after it still go in.
    void exclusaoRecusadaNaoPrendeAsOutras()
    {
        TestDatabase t;
        criaTabelas(t);
        for (int i = 1; i <= 3; ++i)
            t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (?, ?)", {i, QString("N%1").arg(i)});
        t.exec("INSERT INTO TFILHO (ID, PAI) VALUES (1, 1)");
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI order by CODIGO");
        rs.open();
        // After a deletion the cursor stands on the following row, so the second remove() takes
        // row 2 and the edit below falls on row 3.
        rs.remove(); // 1: referenced
        rs.remove(); // 2
        rs.setField("NOME", "NOVO3");
        QVERIFY(rs.post());
        insere(rs, "N4");
        QCOMPARE(rs.applyUpdates(-1), 1);
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(!rs.hasChanges());
        // Row 1 survives because its child refers to it, row 2 is gone, row 3 has its new name and
        // N4 got the generator's first key, 101.
        QCOMPARE(t.valor("select list(CODIGO || NOME, ',') from (select * from TPAI order by CODIGO)").toString(),
                 QString("1N1,3NOVO3,101N4"));
        // The three rows are the restored 1, the changed 3 and the new 101, so the refused delete
        // is undone in the set too and not only in the table.
        QCOMPARE(rs.recordCount(), 3);
        QVERIFY(rs.locateExact("CODIGO", 1));
        QCOMPARE(rs.asString("NOME"), QString("N1"));
        QVERIFY(rs.locateExact("CODIGO", 101));
    }

    // An apply over its limit inside a user action's transaction undoes its own rows: they stay pending, so
    // the action's commit must not write them behind the record set's back.
    void limiteEstouradoDentroDaTransacaoDesfazSoOApply()
    {
        TestDatabase t;
        criaTabelas(t);
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (1, 'UM')");
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI where CODIGO is null");
        rs.open();
        insere(rs, "A");
        insere(rs, "UM");
        rs.append();
        rs.setField("CODIGO", 1);
        rs.setField("NOME", "B");
        QVERIFY(rs.post());
        {
            Transacao tr(t.conexao());
            t.exec("INSERT INTO TFILHO (ID, PAI) VALUES (1, NULL)");
            // Two refusals, the repeated name UM and the repeated key 1, exceed the limit of 1.
            // The accepted row "A" is taken back, while the child written earlier in the same
            // transaction stays and is committed.
            QCOMPARE(rs.applyUpdates(1), 2);
            tr.commit();
        }
        QCOMPARE(t.valor("select count(*) from TPAI").toInt(), 1);
        QCOMPARE(t.valor("select count(*) from TFILHO").toInt(), 1);
        QCOMPARE(rs.changeCount(), 1); // "A", still to be written
    }

    // Only the outermost guard commits; an inner one left without commit undoes the whole action.
    void transacoesAninhadas()
    {
        TestDatabase t;
        criaTabelas(t);
        {
            Transacao fora(t.conexao());
            {
                Transacao dentro(t.conexao());
                t.exec("INSERT INTO TFILHO (ID) VALUES (1)");
                // Ends the inner guard without writing anything yet: the transaction is still open
                // afterwards, and the missing commit outside undoes the row.
                dentro.commit();
            }
            QVERIFY(t.conexao().emTransacao());
        } // no commit outside
        QCOMPARE(t.valor("select count(*) from TFILHO").toInt(), 0);
        bool recusou = false;
        try {
            Transacao fora(t.conexao());
            t.exec("INSERT INTO TFILHO (ID) VALUES (2)");
            {
                Transacao dentro(t.conexao());
                t.exec("INSERT INTO TFILHO (ID) VALUES (3)");
            } // left without commit
            // The inner guard left without a commit, so this one must throw instead of writing row
            // 2 without row 3. Afterwards no transaction may remain open.
            fora.commit();
        } catch (const ErroBanco&) {
            recusou = true;
        }
        QVERIFY(recusou);
        QVERIFY(!t.conexao().emTransacao());
        QCOMPARE(t.valor("select count(*) from TFILHO").toInt(), 0);
    }

    // A commit the server refuses: nothing written, the apply's changes still pending, and the rows it touched
    // not left locked by a transaction that nobody can end any more.
    void commitRecusadoNaoDeixaALinhaPresa_data()
    {
        // Runs both with the embedded engine and through a server; the second is skipped when no
        // server is configured.
        QTest::addColumn<bool>("servidor");
        QTest::newRow("embutido") << false;
        QTest::newRow("servidor") << true;
    }

    void commitRecusadoNaoDeixaALinhaPresa()
    {
        QFETCH(bool, servidor);
        if (servidor && !TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        TestDatabase t(servidor ? TestDatabase::Modo::Servidor : TestDatabase::Modo::Embutido);
        criaTabelas(t);
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (1, 'UM')");
        t.exec("CREATE EXCEPTION RECUSA_COMMIT 'recusado'");
        // The trigger fires at the commit and not at the update, so the row itself is accepted and
        // only the end of the transaction fails. That is the path this test needs.
        t.exec("CREATE TRIGGER TRG_RECUSA ON TRANSACTION COMMIT AS BEGIN "
               "IF (EXISTS(SELECT 1 FROM TPAI WHERE NOME = 'RUIM')) THEN EXCEPTION RECUSA_COMMIT; END");
        MensagensTeste msgs;
        RecordSet& rs = t.dados().Principal;
        rs.setCommandText("select * from TPAI");
        rs.open();
        rs.setField("NOME", "RUIM");
        QVERIFY(rs.post());
        // No row was refused, yet the failed commit counts as one error. Unlike a refused row,
        // which is dropped, the change stays pending and can be sent again.
        QCOMPARE(rs.applyUpdates(0), 1);
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(msgs.ultima().contains("RECUSA_COMMIT"));
        QCOMPARE(rs.changeCount(), 1);
        QCOMPARE(t.valor("select NOME from TPAI").toString(), QString("UM"));

        t.exec("UPDATE TPAI SET VALOR = 5 WHERE CODIGO = 1"); // would conflict with the lost transaction
        t.exec("DROP TRIGGER TRG_RECUSA");
        // Closing drops the pending change, and opening reads the new VALOR. With the old
        // originals the next update would look for a NULL VALOR and find no row.
        rs.close();
        rs.open();
        rs.setField("NOME", "BOM");
        QVERIFY(rs.post());
        QCOMPARE(rs.applyUpdates(0), 0);
        QCOMPARE(t.valor("select NOME from TPAI").toString(), QString("BOM"));
    }

    // The keep-alive leaves a user action's transaction alone, even when its own query fails.
    void keepAliveNaoInterrompeATransacao()
    {
        TestDatabase t;
        criaTabelas(t);
        // The timer must not fire by itself, so that the handler runs only at the two direct calls
        // below.
        t.dados().Timer1.stop();
        t.exec("ALTER TABLE EMPRESA DROP ESTADO"); // the keep-alive's query now fails and would reconnect
        Transacao tr(t.conexao());
        t.exec("INSERT INTO TFILHO (ID) VALUES (1)");
        // Its query fails here. Reconnecting now would lose the open transaction and the child row
        // in it, so the handler has to leave the connection as it is.
        t.dados().Timer1Timer();
        QVERIFY(t.conexao().emTransacao());
        tr.commit();
        QCOMPARE(t.valor("select count(*) from TFILHO").toInt(), 1);
        t.dados().Timer1Timer(); // outside a transaction it reconnects, silently
        QVERIFY(t.conexao().aberta());
    }

    // An error in the middle of fetching must come out as an exception. Taken for the end of the
    // rows, it would look like an empty table.
    void falhaAoBuscarAsLinhasNaoEResultadoVazio()
    {
        TestDatabase t;
        criaTabelas(t);
        t.exec("INSERT INTO TPAI (CODIGO, NOME) VALUES (1, 'UM')");
        // A pattern longer than the column fails while the rows are fetched, not when the query starts.
        const QString longo = QString("%") + QString(20, 'X') + "%";
        RecordSet rs(&t.conexao());
        rs.setCommandText("select * from TPAI where NOME like ?", {longo});
        QVERIFY_THROWS_EXCEPTION(ErroBanco, rs.open());
        QVERIFY(!rs.active());
        QCOMPARE(rs.recordCount(), 0);
        // The connection's shorter ways to read a value, a row or a list of texts have to pass the
        // same failure on instead of returning nothing.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.conexao().valor("select NOME from TPAI where NOME like ?", {longo}));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.conexao().linha("select NOME from TPAI where NOME like ?", {longo}));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.conexao().textos("select NOME from TPAI where NOME like ?", {longo}));
    }

    // A list read in parts answers every search as the list read whole does, whatever was typed before the last row
    // came: a locate that finds nothing yet waits for the rows still to come, a filter takes them as they come, a
    // sort reads them first.
    void leituraEmPartesDaOMesmoQueInteira_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("texto");
        // Lower case on purpose: locating ignores case, while the filter case for the same row
        // needs ZUL as it is stored.
        QTest::newRow("localiza o que só vem no fim") << "localiza" << "zul";
        QTest::newRow("localiza o que já veio") << "localiza" << "bia";
        QTest::newRow("localiza o que não há: o cursor fica") << "localiza" << "XYZ";
        QTest::newRow("filtra o que vem em toda parte") << "filtra" << "Ana";
        QTest::newRow("filtra o que só vem no fim") << "filtra" << "ZUL";
        QTest::newRow("ordena pelo nome, decrescente") << "ordena" << "-NOME";
    }

    void leituraEmPartesDaOMesmoQueInteira()
    {
        QFETCH(QString, acao);
        QFETCH(QString, texto);
        TestDatabase t;
        criaNomes(t, 3000);
        // The only name with ZUL has the highest key, so in key order it is the last row to arrive
        // and is still unread when the search is made.
        t.exec("INSERT INTO TNOME VALUES (3001, 'ZULEICA', 'X')");
        auto abre = [&t](RecordSet& rs) {
            rs.setConexao(&t.conexao());
            rs.setCommandText("select CODIGO, NOME from TNOME order by CODIGO");
            rs.open();
        };
        auto age = [&](RecordSet& rs) {
            if (acao == "localiza")
                rs.locate("NOME", texto);
            else if (acao == "filtra")
                rs.setFiltro("NOME", texto);
            else
                rs.setOrdenacao({texto});
        };
        // The same action on a set read in one go gives the expected rows and cursor.
        RecordSet inteira;
        abre(inteira);
        age(inteira);

        RecordSet emPartes;
        // Set before the opening, which is when the reading starts.
        emPartes.setLeituraEmPartes(true);
        RecordSetModel grade(&emPartes);
        grade.setColunas({{"CODIGO", "Código", {}}, {"NOME", "Nome", {}}});
        // Rows now reach the model in batches while a filter or a locate is active, and each batch
        // must be announced correctly to the grid.
        QAbstractItemModelTester testador(&grade, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy terminou(&emPartes, &RecordSet::leituraTerminou);
        abre(emPartes);
        // Guards the test itself: if the list were complete at this point, the action would not
        // run during the reading and nothing would be proved.
        QVERIFY(emPartes.lendo());
        QVERIFY(emPartes.recordCount() < 3001);
        age(emPartes);
        if (acao == "ordena")
            QVERIFY(!emPartes.lendo()); // every row in before the sort
        // Runs the event loop until the reading ends, since the remaining rows come in from there.
        QTRY_VERIFY(!emPartes.lendo());
        // The end of the reading is announced once, also when a sort forced it early.
        QCOMPARE(terminou.count(), 1);
        QCOMPARE(codigos(emPartes), codigos(inteira));
        QCOMPARE(emPartes.recNo(), inteira.recNo());
        QCOMPARE(grade.rowCount(), inteira.recordCount());
    }

    // A locate still waiting for its row gives way when the user moves the cursor himself.
    void localizacaoPendenteCedeAoUsuario()
    {
        TestDatabase t;
        criaNomes(t, 3000);
        t.exec("INSERT INTO TNOME VALUES (3001, 'ZULEICA', 'X')");
        RecordSet rs(&t.conexao());
        rs.setLeituraEmPartes(true);
        rs.setCommandText("select CODIGO, NOME from TNOME order by CODIGO");
        rs.open();
        // The row exists but has not been read, so the answer is false for now and the search
        // stays waiting for it.
        QVERIFY(!rs.locate("NOME", "ZUL"));
        // Moving the cursor by hand cancels the waiting search. Otherwise the cursor would jump to
        // row 3001 when that row arrived, away from where the user had put it.
        rs.setRecNo(5);
        QTRY_VERIFY(!rs.lendo());
        QCOMPARE(rs.recNo(), 5);
        // Once every row is in, the same text finds it at once.
        QVERIFY(rs.locate("NOME", "ZULE"));
        QCOMPARE(rs.asInt("CODIGO"), 3001);
    }

    // The rows read in parts are all of one moment: what another workstation commits meanwhile is not among them.
    void leituraEmPartesVeUmSoMomento()
    {
        TestDatabase t;
        criaNomes(t, 3000);
        RecordSet rs(&t.conexao());
        rs.setLeituraEmPartes(true);
        rs.setCommandText("select CODIGO, NOME from TNOME"); // no sort: rows are read from the table as they go
        rs.open();
        QVERIFY(rs.lendo());
        // Read before the other connection changes it, to compare with what the set finally shows
        // for this row.
        const QVariant nome = t.valor("select NOME from TNOME where CODIGO = 2990");
        // The three changes touch keys at the end of the table, where the set has not read yet. A
        // reading that saw newly committed data would pick them up.
        auto outra = t.outraConexao();
        outra->executa("update TNOME set NOME = 'MUDOU' where CODIGO = 2990");
        outra->executa("delete from TNOME where CODIGO = 2999");
        outra->executa("insert into TNOME (CODIGO, NOME) values (5000, 'NOVO')");
        QTRY_VERIFY(!rs.lendo());
        QCOMPARE(rs.recordCount(), 3000);
        QVERIFY(rs.locateExact("CODIGO", 2990));
        QCOMPARE(rs.field("NOME"), nome);
        QVERIFY(rs.locateExact("CODIGO", 2999));
        QVERIFY(!rs.locateExact("CODIGO", 5000));
        // The next opening sees them.
        rs.open();
        // Reads the remaining rows at once, without waiting for the event loop.
        rs.leRestante();
        // One row deleted and one inserted leave the count at 3000 again, so the count alone
        // proves nothing; the missing key 2999 shows that the data is new.
        QCOMPARE(rs.recordCount(), 3000);
        QVERIFY(!rs.locateExact("CODIGO", 2999));
    }

    // A change of a set still being read takes every row first, so that an apply writes against the whole list.
    void alteracaoDuranteALeituraLeTudo()
    {
        TestDatabase t;
        criaNomes(t, 3000);
        RecordSet rs(&t.conexao());
        rs.setLeituraEmPartes(true);
        rs.setCommandText("select CODIGO, NOME from TNOME order by CODIGO");
        rs.open();
        QVERIFY(rs.lendo());
        // The cursor is on the first row, which has long been read. Even so, the edit must bring
        // in the other rows before it goes on.
        rs.setField("NOME", "PRIMEIRO");
        QVERIFY(!rs.lendo());
        QCOMPARE(rs.recordCount(), 3000);
        QVERIFY(rs.post());
        QCOMPARE(rs.applyUpdates(), 0);
        QCOMPARE(t.valor("select NOME from TNOME where CODIGO = 1").toString(), QString("PRIMEIRO"));
    }

    // The last digit is a check digit: the others are weighted 3 and 1 alternately from the right,
    // and the total with it must be a multiple of ten. For 7891000315507 the sum is 73, so 7 is
    // right and 8 is not.
    void gtin_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("valido");
        QTest::newRow("EAN-13") << "7891000315507" << true;
        QTest::newRow("EAN-13 dígito errado") << "7891000315508" << false;
        QTest::newRow("EAN-8") << "96385074" << true;
        QTest::newRow("UPC-12") << "036000291452" << true;
        QTest::newRow("GTIN-14") << "17891000315504" << true;
        // Dots and hyphens are ignored; what remains is the valid thirteen-digit code of the first
        // case.
        QTest::newRow("com pontuação") << "789.1000.315-507" << true;
        // A letter must not be skipped the way punctuation is: without the A, the twelve digits
        // left would pass as a valid code.
        QTest::newRow("letras") << "78910003155A7" << false;
        // Ten digits is not a length these codes have, whatever the check digit says.
        QTest::newRow("tamanho 10") << "7891000315" << false;
        QTest::newRow("vazio") << "" << false;
    }

    void gtin()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, valido);
        QCOMPARE(TDados::ValidaGTIN(codigo), valido);
    }
};

// GradeRegistros is a widget and the reading in parts needs an event loop, so the tests run under
// the application object that QTEST_MAIN creates.
QTEST_MAIN(tst_recordset)
#include "tst_recordset.moc"
