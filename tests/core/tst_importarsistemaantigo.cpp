/*
 * Runs the import of the seven Paradox tables end to end and checks both what it says and what it
 * stores. The tests write source tables into a temporary folder, hand that folder to importa or to
 * the window, then compare the log line by line and query the database. The expected log of a full
 * run is kept in one place and the failure tests replace only the lines of the step they damage,
 * so that list and the sample tables must change together. The reader program and the folder
 * chooser are settings shared by the whole process, which is why init and cleanup put them back
 * around each test.
 */
#include "core/ImportacaoSistemaAntigo.h"
#include "core/TfrmImportarSistemaAntigo.h"
#include "support/JanelasCoreTeste.h"
#include "support/MensagensTeste.h"
#include "support/TabelaParadoxTeste.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using JanelasCoreTeste::filho;

// The import from the older system's Paradox tables, read by the real reader process, into a fresh database.
class tst_importarsistemaantigo : public QObject
{
    Q_OBJECT

    using Registros = QVector<QVariantMap>;

    // The columns of the source table, in file order. CODIGO must stay first: one test drops it
    // with mid(1) and another replaces campos[0]. The lengths are the source's and may exceed the
    // database's, as with EMAIL, 120 here and stored with 100. The import finds the fields by
    // these names, and a missing one stops the step.
    const QVector<CampoParadox> camposClientes = {
        CampoParadox::longo("CODIGO"),        CampoParadox::alfa("NOME", 60),   CampoParadox::alfa("RAZAO", 60),
        CampoParadox::alfa("ENDERECO", 60),   CampoParadox::alfa("BAIRRO", 30), CampoParadox::alfa("CIDADE", 30),
        CampoParadox::alfa("ESTADO", 2),      CampoParadox::alfa("CEP", 9),     CampoParadox::alfa("TELEFONE1", 14),
        CampoParadox::alfa("TELEFONE2", 14),  CampoParadox::alfa("FAX", 14),    CampoParadox::alfa("CELULAR", 14),
        CampoParadox::alfa("CPF", 18),        CampoParadox::alfa("CNPJ", 18),   CampoParadox::alfa("INSCRICAO", 18),
        CampoParadox::alfa("IDENTIDADE", 18), CampoParadox::data("DATA"),       CampoParadox::alfa("EMAIL", 120),
        CampoParadox::alfa("DATANASC", 5),    CampoParadox::alfa("ESPOSA", 60), CampoParadox::alfa("DOCESPOSA", 20)};
    // There is no CHAVE among the source's fields, so the key of each vehicle has to come from the
    // database. The two years differ in type: ANOFAB is a short integer and ANOMOD a text of 4.
    const QVector<CampoParadox> camposVeiculos = {CampoParadox::alfa("PLACA", 8),   CampoParadox::alfa("MARCA", 30),
                                                  CampoParadox::alfa("MODELO", 40), CampoParadox::curto("ANOFAB"),
                                                  CampoParadox::alfa("ANOMOD", 4),  CampoParadox::alfa("COR", 10),
                                                  CampoParadox::alfa("CHASSI", 20), CampoParadox::longo("CLIENTE")};
    // No code here: the import fills the one company row instead of adding others. IMPRESSO,
    // EXPORTA and MENSAGEMOS are not in the source either, so what the database already holds in
    // them must survive.
    const QVector<CampoParadox> camposEmpresa = {CampoParadox::alfa("NOME", 60),     CampoParadox::alfa("ENDERECO", 60),
                                                 CampoParadox::alfa("BAIRRO", 30),   CampoParadox::alfa("CIDADE", 30),
                                                 CampoParadox::alfa("TELEFONE", 13), CampoParadox::alfa("FAX", 13),
                                                 CampoParadox::alfa("CEP", 9),       CampoParadox::alfa("ESTADO", 2)};
    // The source allows 40 characters in DESCRICAO and the database keeps 20, so two descriptions
    // that differ in the source can become equal once they are cut.
    const QVector<CampoParadox> camposFormasPagamento = {CampoParadox::longo("CODIGO"),
                                                         CampoParadox::alfa("DESCRICAO", 40)};
    const QVector<CampoParadox> camposFornecedores = {
        CampoParadox::longo("CODIGO"),       CampoParadox::alfa("NOME", 60),   CampoParadox::alfa("ENDERECO", 50),
        CampoParadox::alfa("BAIRRO", 30),    CampoParadox::alfa("CIDADE", 30), CampoParadox::alfa("CEP", 9),
        CampoParadox::alfa("TELEFONE", 13),  CampoParadox::alfa("FAX", 13),    CampoParadox::alfa("CNPJ", 20),
        CampoParadox::alfa("INSCRICAO", 20), CampoParadox::data("DATA"),       CampoParadox::alfa("ESTADO", 2)};
    // COMSERV is a logical in the source and ends up as 'S' or 'N'; COMISSAO is a currency and is
    // stored with four decimals.
    const QVector<CampoParadox> camposFuncionarios = {
        CampoParadox::longo("CODIGO"),    CampoParadox::alfa("NOME", 40),     CampoParadox::alfa("ENDERECO", 40),
        CampoParadox::alfa("BAIRRO", 20), CampoParadox::alfa("TELEFONE", 13), CampoParadox::alfa("FUNCAO", 20),
        CampoParadox::moeda("COMISSAO"),  CampoParadox::data("ADMISSAO"),     CampoParadox::logico("COMSERV")};
    const QVector<CampoParadox> camposProdutos = {CampoParadox::longo("CODIGO"),
                                                  CampoParadox::alfa("DESCRICAO", 60),
                                                  CampoParadox::moeda("PRECO"),
                                                  CampoParadox::numero("ESTOQUE"),
                                                  CampoParadox::data("DATA"),
                                                  CampoParadox::moeda("PRECOANTERIOR"),
                                                  CampoParadox::numero("ESTOQUEMINIMO"),
                                                  CampoParadox::numero("MARGEMLUCRO")};

    static QString u(const char* utf8) { return QString::fromUtf8(utf8); }

    // Turns records given by field name into rows in the order of `campos`. A field a record
    // leaves out becomes an invalid QVariant, that is, a blank in the table. A key that matches no
    // field is dropped in silence, so a misspelt name shows up as a blank and not as an error.
    static void grava(const QString& arquivo, const QVector<CampoParadox>& campos, const Registros& registros)
    {
        QVector<QVariantList> linhas;
        for (const QVariantMap& r : registros) {
            QVariantList l;
            for (const CampoParadox& c : campos)
                l << r.value(c.nome);
            linhas << l;
        }
        GravaTabelaParadox(arquivo, campos, linhas);
    }

    // The older system's seven tables, as a workshop would have them.
    void gravaTabelas(const QString& pasta)
    {
        // Each row is a case: 7 is complete, with an EMAIL too long for the database; 12 has both
        // CPF and CNPJ and no date; 3 has a name of spaces and the next has no code, and both are
        // left out without a line; 5 is the code some tests insert beforehand; 9 has a damaged
        // date. With 5 already there, 7, 12 and 9 are stored.
        grava(pasta + "/Clientes.DB", camposClientes,
              {{{"CODIGO", 7},
                {"NOME", u("Álvaro Peçanha")},
                {"CPF", "123.456.789-09"},
                {"DATA", QDate(2019, 5, 10)},
                {"DATANASC", "10/05"},
                {"CIDADE", u("São Paulo")},
                {"EMAIL", QString(120, 'e')}},
               {{"CODIGO", 12}, {"NOME", u("Oficina Irmãos")}, {"CPF", "12345678909"}, {"CNPJ", "12.345.678/0001-90"}},
               {{"CODIGO", 3}, {"NOME", "   "}},
               {{"NOME", u("Sem código")}},
               {{"CODIGO", 5}, {"NOME", u("Já cadastrado")}},
               {{"CODIGO", 9}, {"NOME", "Sem CPF"}, {"DATA", -800000}}});
        // The second vehicle has no plate and is passed over without being counted as refused, so
        // two of the three are stored.
        grava(pasta + "/VEICULOS.DB", camposVeiculos,
              {{{"PLACA", "ABC1234"},
                {"MARCA", "FIAT"},
                {"MODELO", "UNO"},
                {"ANOFAB", 2005},
                {"ANOMOD", "2006"},
                {"COR", "Prata"},
                {"CHASSI", "9BD15800000000001"},
                {"CLIENTE", 7}},
               {{"MARCA", "VW"}, {"CLIENTE", 12}},
               {{"PLACA", "XYZ9876"}, {"MARCA", "VW"}, {"MODELO", "GOL"}, {"CLIENTE", 12}}});
        // Only the first row is used; the second must neither add a company nor replace the first
        // one's data.
        grava(pasta + "/EMPRESA.DB", camposEmpresa,
              {{{"NOME", u("Auto Mecânica Velha")},
                {"ENDERECO", "Rua A, 10"},
                {"BAIRRO", "Centro"},
                {"CIDADE", "Campinas"},
                {"TELEFONE", "(19)3333-4444"},
                {"CEP", "13010-000"},
                {"ESTADO", "SP"}},
               {{"NOME", "Segunda linha"}}});
        // Code 3 is longer than 20 characters and is stored as "CHEQUE PRÉ-DATADO 30". The row
        // without a code is left out without a line in the log.
        grava(pasta + "/FORMPAGA.DB", camposFormasPagamento,
              {{{"CODIGO", 1}, {"DESCRICAO", "DINHEIRO"}},
               {{"CODIGO", 3}, {"DESCRICAO", u("CHEQUE PRÉ-DATADO 30 DIAS")}},
               {{"DESCRICAO", "SEM CODIGO"}}});
        grava(pasta + "/FORNEC.DB", camposFornecedores,
              {{{"CODIGO", 4}, {"NOME", u("Autopeças Sul")}, {"DATA", QDate(2018, 1, 2)}, {"ESTADO", "RS"}}});
        // COMSERV comes true, false and blank, and is stored as S, N and N. Employee 6 has no
        // commission, which becomes 0, and no admission date, which gives the step's one invalid
        // date. Employee 8 has more decimals than the database keeps.
        grava(pasta + "/FUNCIONA.DB", camposFuncionarios,
              {{{"CODIGO", 2},
                {"NOME", u("João")},
                {"COMISSAO", 7.5},
                {"ADMISSAO", QDate(2015, 3, 1)},
                {"COMSERV", true}},
               {{"CODIGO", 6}, {"NOME", "Pedro"}, {"COMSERV", false}},
               {{"CODIGO", 8}, {"NOME", "Ana"}, {"COMISSAO", 2.123456}, {"ADMISSAO", QDate(2016, 4, 2)}}});
        // Each product leaves different numbers blank: 10 has no ESTOQUEMINIMO, 11 has no price
        // and no stock. These stay null, unlike an employee's blank commission.
        grava(pasta + "/PRODUTOS.DB", camposProdutos,
              {{{"CODIGO", 10},
                {"DESCRICAO", u("Filtro de óleo")},
                {"PRECO", 25.9},
                {"ESTOQUE", 4.0},
                {"DATA", QDate(2020, 1, 1)},
                {"PRECOANTERIOR", 22.5},
                {"MARGEMLUCRO", 30.0}},
               {{"CODIGO", 11}, {"DESCRICAO", "Vela"}, {"DATA", QDate(2020, 1, 2)}, {"ESTOQUEMINIMO", 2.0}}});
    }

    // The run's log; `aoRegistrar` sees each line as it is written, with the run (a test's "Cancelar").
    static QStringList importa(TestDatabase& t, const QString& pasta,
                               const std::function<void(ImportacaoSistemaAntigo&, const QString&)>& aoRegistrar = {})
    {
        QStringList log;
        // The optional gives the callback something to capture before the run exists; emplace then
        // builds it in place. `*i` is read when a line is logged, so no line may be logged before
        // emplace has returned.
        std::optional<ImportacaoSistemaAntigo> i;
        i.emplace(t.dados(), [&](const QString& l) {
            log << l;
            if (aoRegistrar)
                aoRegistrar(*i, l);
        });
        // A reader that stops answering is ended within two seconds here, not the program's quarter of a minute.
        i->defineLimiteSemResposta(2000);
        // Runs on this thread through to the end. The callback holds references to `log` and `i`,
        // both local, so no line may come after this function returns.
        i->executa(pasta);
        return log;
    }

    // The lines of a run over the seven tables of gravaTabelas.
    static QStringList logDasSeteTabelas()
    {
        // Valid only when customer 5 is already in the database. Otherwise that row would be
        // stored too and its blank date would add a line, giving 4 customers and 3 invalid dates.
        // A count of one takes the singular ("1 gravado"), and the part about dates is there only
        // when there are any. Rows without a code, a name or a plate appear nowhere in the counts.
        return {"Importando Clientes",
                "Clientes, código 12: Data Inválida (DATA)",
                "Clientes, código 9: Data Inválida (DATA)",
                "Clientes: 3 gravados, 0 recusados, 2 datas inválidas",
                "Importando Veiculos",
                "Veiculos: 2 gravados, 0 recusados",
                "Importando Empresa",
                "Empresa: 1 gravado, 0 recusados",
                "Importando Forma Pagamento",
                "Forma Pagamento: 2 gravados, 0 recusados",
                "Importando Fornecedores",
                "Fornecedores: 1 gravado, 0 recusados",
                "Importando Funcionarios",
                "Funcionarios, código 6: Data Inválida (ADMISSAO)",
                "Funcionarios: 3 gravados, 0 recusados, 1 data inválida",
                "Importando Produtos",
                "Produtos: 2 gravados, 0 recusados"};
    }

    // A stand-in for the reader that does its work, except for the table named, where it stops as `fim` says.
    void leitorQueFalhaEm(const QString& pasta, const QString& tabela, const QString& fim)
    {
        // The script compares its first argument, the table's path, with the given file name, case
        // included. On a match it prints a beginning that is well formed, one vehicle included,
        // and then runs `fim`, so the import has already received a row when the reader stops. For
        // any other table, exec replaces the shell by the real reader with the same arguments,
        // which leaves no shell between the import and the process it watches.
        const QString script = pasta + "/leitor.sh";
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("case \"$1\" in\n*/%1)\n  printf 'corvane-paradox 2\\nA\\t2\\nC\\tPLACA\\tT\\nR\\tTAAA1111\\n'\n"
                               "  %2\n;;\nesac\nexec '%3' \"$@\"\n")
                    .arg(tabela, fim, QStringLiteral(CORVANE_LEITOR_PARADOX))
                    .toUtf8());
        f.close();
        // The script is the first argument of /bin/sh, so the path the import adds after it
        // becomes $1 inside the script. The setting lasts until init puts the real reader back.
        TabelaParadox::defineLeitor("/bin/sh", {script});
    }

private slots:
    // Runs before each test, data rows included, so a reader that fails on purpose in one does not
    // reach the next.
    void init() { TabelaParadox::defineLeitor(QStringLiteral(CORVANE_LEITOR_PARADOX)); }
    void cleanup()
    {
        // The choosers set by the tests capture their locals by reference. Dropping them here,
        // which Qt Test does even after a failed check, keeps a later window from calling one
        // whose test is over.
        TfrmImportarSistemaAntigo::defineEscolhaDePasta({});
        // However a table's reading ended, no reader is left behind.
        QCOMPARE(ProcessosFilhos(), QList<qint64>());
    }

    void importaAsSeteTabelas()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        gravaTabelas(pasta.path());
        // Code 5 is also in the source under another name: the customer already there must win and
        // keep the name EXISTENTE.
        t.exec("insert into CLIENTES (CODIGO, NOME) values (5, 'EXISTENTE')");
        // A company with columns the source does not have. Its name is to be replaced, its logo,
        // export flag and message kept.
        t.exec("insert into EMPRESA (NOME, IMPRESSO, EXPORTA, MENSAGEMOS) values ('X', 'logo.bmp', 'S', 'Garantia')");

        // Every source date that is no date is told in the log: a customer's blank and damaged ones, an employee's
        // blank; no box.
        QCOMPARE(importa(t, pasta.path()), logDasSeteTabelas());
        QCOMPARE(msgs.quantas(), 0);

        // 5 was there before; 7, 9 and 12 come from the source. Code 3, whose name is blank, is
        // missing.
        QCOMPARE(t.valor("select list(CODIGO, ',') from (select CODIGO from CLIENTES order by CODIGO)").toString(),
                 QString("5,7,9,12"));
        QCOMPARE(t.valor("select NOME from CLIENTES where CODIGO = 5").toString(), QString("EXISTENTE"));
        QCOMPARE(t.valor("select NOME from CLIENTES where CODIGO = 7").toString(), u("Álvaro Peçanha"));
        QCOMPARE(t.valor("select CIDADE from CLIENTES where CODIGO = 7").toString(), u("São Paulo"));
        QCOMPARE(t.valor("select DATA from CLIENTES where CODIGO = 7").toDate(), QDate(2019, 5, 10));
        QCOMPARE(t.valor("select DATANASC from CLIENTES where CODIGO = 7").toString(), QString("10/05"));
        // The source holds 120 characters; the text is cut to the column's 100 instead of the row
        // being refused.
        QCOMPARE(t.valor("select char_length(EMAIL) from CLIENTES where CODIGO = 7").toInt(), 100);
        // Customer 7, with a CPF alone, gets '1'. Customer 12, with a CNPJ as well, and 9, with
        // neither, get '2'.
        QCOMPARE(t.valor("select PESSOA from CLIENTES where CODIGO = 7").toString(), QString("1"));
        QCOMPARE(t.valor("select PESSOA from CLIENTES where CODIGO = 12").toString(), QString("2"));
        QCOMPARE(t.valor("select PESSOA from CLIENTES where CODIGO = 9").toString(), QString("2"));
        QCOMPARE(t.valor("select count(*) from CLIENTES where CODIGO in (9, 12) and DATA is null").toInt(), 2);
        // A blank text of the source is stored as null and not as an empty string.
        QVERIFY(t.valor("select RAZAO from CLIENTES where CODIGO = 12").isNull());

        QCOMPARE(t.valor("select count(*) from VEICULOS").toInt(), 2);
        // In SQL a null operand makes the whole concatenation null, so one comparison proves that
        // all four columns were filled. The 7 at the end ties the vehicle to its customer's code,
        // which the import keeps.
        QCOMPARE(t.valor("select ANOFAB || '/' || ANOMOD || ' ' || MODELO || ' ' || CLIENTE from VEICULOS "
                         "where PLACA = 'ABC1234'")
                     .toString(),
                 QString("2005/2006 UNO 7"));
        // The key a vehicle leaves empty is the database's to give, from its generator.
        QCOMPARE(t.valor("select count(*) from VEICULOS where CHAVE between 1 and gen_id(GEN_VEICULOS_ID, 0)").toInt(), 2);

        QCOMPARE(t.valor("select count(*) from EMPRESA").toInt(), 1);
        // The first four values come from the source's first row, the last two from the row that
        // was there. A column wiped to null would turn the whole text null and fail the
        // comparison.
        QCOMPARE(t.valor("select NOME || '|' || CEP || '|' || ESTADO || '|' || TELEFONE || '|' || IMPRESSO || '|' || "
                         "EXPORTA from EMPRESA")
                     .toString(),
                 u("Auto Mecânica Velha|13010-000|SP|(19)3333-4444|logo.bmp|S"));
        QCOMPARE(t.valor("select MENSAGEMOS from EMPRESA").toString(), QString("Garantia"));

        QCOMPARE(t.valor("select list(CODIGO || '=' || DESCRICAO, ';') from (select * from FORMPAGA order by CODIGO)")
                     .toString(),
                 u("1=DINHEIRO;3=CHEQUE PRÉ-DATADO 30"));
        // Neither column exists in the source; both must be stored as 0 and not left null.
        QCOMPARE(t.valor("select count(*) from FORMPAGA where JUROS = 0 and NUMPARCELA = 0").toInt(), 2);
        QCOMPARE(t.valor("select DATA from FORNEC where CODIGO = 4").toDate(), QDate(2018, 1, 2));
        QCOMPARE(
            t.valor("select list(CODIGO || COMSERV, ',') from (select * from FUNCIONA order by CODIGO)").toString(),
            QString("2S,6N,8N"));
        QCOMPARE(t.valor("select COMISSAO from FUNCIONA where CODIGO = 2").toDouble(), 7.5);
        QCOMPARE(t.valor("select COMISSAO from FUNCIONA where CODIGO = 6").toDouble(), 0.0);
        // 2.123456 rounded to four decimals.
        QCOMPARE(t.valor("select COMISSAO from FUNCIONA where CODIGO = 8").toDouble(), 2.1235);
        QCOMPARE(t.valor("select ADMISSAO from FUNCIONA where CODIGO = 2").toDate(), QDate(2015, 3, 1));

        QCOMPARE(t.valor("select PRECO from PRODUTOS where CODIGO = 10").toDouble(), 25.9);
        QCOMPARE(t.valor("select PRECOANTERIOR from PRODUTOS where CODIGO = 10").toDouble(), 22.5);
        QCOMPARE(t.valor("select MARGEMLUCRO from PRODUTOS where CODIGO = 10").toDouble(), 30.0);
        QCOMPARE(t.valor("select ESTOQUE from PRODUTOS where CODIGO = 10").toDouble(), 4.0);
        // A blank number stays null, so "not informed" remains distinct from a stock of zero.
        QVERIFY(t.valor("select ESTOQUEMINIMO from PRODUTOS where CODIGO = 10").isNull());
        QCOMPARE(t.valor("select ESTOQUEMINIMO from PRODUTOS where CODIGO = 11").toDouble(), 2.0);
        QVERIFY(t.valor("select PRECO from PRODUTOS where CODIGO = 11").isNull());
        // TIPO is not among the source's fields, yet both products must have it.
        QCOMPARE(t.valor("select count(*) from PRODUTOS where TIPO = '0'").toInt(), 2);
    }

    void proximoCodigoDepoisDoImportado_data()
    {
        QTest::addColumn<QString>("insercao");
        QTest::addColumn<int>("esperado");
        // Each expected code is the highest one imported plus one: customers end at 12, so 13;
        // payment forms at 3, so 4; suppliers at 4, so 5; employees at 8, so 9; products at 11, so
        // 12.
        QTest::newRow("cliente") << "insert into CLIENTES (NOME) values ('NOVO') returning CODIGO" << 13;
        QTest::newRow("forma de pagamento") << "insert into FORMPAGA (DESCRICAO) values ('NOVA') returning CODIGO" << 4;
        QTest::newRow("fornecedor") << "insert into FORNEC (NOME) values ('NOVO') returning CODIGO" << 5;
        QTest::newRow("funcionário") << "insert into FUNCIONA (NOME) values ('NOVO') returning CODIGO" << 9;
        QTest::newRow("produto") << "insert into PRODUTOS (DESCRICAO) values ('NOVO') returning CODIGO" << 12;
    }

    void proximoCodigoDepoisDoImportado()
    {
        QFETCH(QString, insercao);
        QFETCH(int, esperado);
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        gravaTabelas(pasta.path());
        importa(t, pasta.path());
        // The insert gives no code and the database supplies it. If the import stored its codes
        // without moving the generator, this new row would get a low number and could in time
        // collide with an imported one.
        QCOMPARE(t.valor(insercao).toInt(), esperado);
    }

    void tabelasVaziasFaltandoOuQueNaoSaoTabelas()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        // The generator stands at 50 over a table with no rows. An import that stores nothing must
        // leave it there and not bring it down to the highest code found.
        t.exec("ALTER SEQUENCE GEN_CLIENTES_ID RESTART WITH 50");
        // The name is in lower case on purpose of the lookup, and "formpaga.DB" below is mixed:
        // both must be found, even where the file system tells the cases apart.
        grava(pasta.path() + "/clientes.db", camposClientes, {});
        QFile lixo(pasta.path() + "/EMPRESA.DB");
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write("isto não é uma tabela Paradox");
        lixo.close();
        grava(pasta.path() + "/formpaga.DB", camposFormasPagamento, {{{"CODIGO", 2}, {"DESCRICAO", "PIX"}}});

        const QString falta = " não encontrada em " + pasta.path();
        // Three outcomes side by side: a table with no rows gives only its opening line, without a
        // total; a missing one and one that is not Paradox give an error line each. None of them
        // stops the run, as the payment form in the middle is stored.
        QCOMPARE(importa(t, pasta.path()),
                 QStringList({"Importando Clientes",
                              "Importando Veiculos",
                              "Erro na importação de veiculos: tabela VEICULOS.DB" + falta,
                              "Importando Empresa",
                              "Erro na importação de Empresa: EMPRESA.DB não é uma tabela Paradox",
                              "Importando Forma Pagamento",
                              "Forma Pagamento: 1 gravado, 0 recusados",
                              "Importando Fornecedores",
                              "Erro na importação de fornecedores: tabela FORNEC.DB" + falta,
                              "Importando Funcionarios",
                              "Erro na importação de funcionarios: tabela FUNCIONA.DB" + falta,
                              "Importando Produtos",
                              "Erro na importação de produtos: tabela PRODUTOS.DB" + falta}));
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select gen_id(GEN_CLIENTES_ID, 0) from rdb$database").toInt(), 50);
        QCOMPARE(t.valor("select DESCRICAO from FORMPAGA where CODIGO = 2").toString(), QString("PIX"));
    }

    void segundaExecucao()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        gravaTabelas(pasta.path());
        importa(t, pasta.path());
        // New customers registered since draw codes past the imported ones; the second run must not take them back.
        t.exec("ALTER SEQUENCE GEN_CLIENTES_ID RESTART WITH 500");

        // Customers and vehicles already there are skipped without a word; every other row is refused by its code,
        // a line each in the log and no box.
        const QString existe = ": Já existe um registro com esta identificação cadastrado";
        // The company counts as stored again because its row is overwritten, not added. For
        // employee 6 the date line comes before the refusal, and its invalid date is counted
        // although the row is not stored. Customers are passed over before their dates are looked
        // at, so none of the earlier date lines comes back.
        QCOMPARE(importa(t, pasta.path()),
                 QStringList({"Importando Clientes",
                              "Clientes: 0 gravados, 0 recusados",
                              "Importando Veiculos",
                              "Veiculos: 0 gravados, 0 recusados",
                              "Importando Empresa",
                              "Empresa: 1 gravado, 0 recusados",
                              "Importando Forma Pagamento",
                              "Forma Pagamento, código 1" + existe,
                              "Forma Pagamento, código 3" + existe,
                              "Forma Pagamento: 0 gravados, 2 recusados",
                              "Importando Fornecedores",
                              "Fornecedores, código 4" + existe,
                              "Fornecedores: 0 gravados, 1 recusado",
                              "Importando Funcionarios",
                              "Funcionarios, código 2" + existe,
                              "Funcionarios, código 6: Data Inválida (ADMISSAO)",
                              "Funcionarios, código 6" + existe,
                              "Funcionarios, código 8" + existe,
                              "Funcionarios: 0 gravados, 3 recusados, 1 data inválida",
                              "Importando Produtos",
                              "Produtos, código 10" + existe,
                              "Produtos, código 11" + existe,
                              "Produtos: 0 gravados, 2 recusados"}));
        QCOMPARE(msgs.quantas(), 0);
        // 5, 7, 9 and 12. Here nobody inserted customer 5 beforehand, so the first run stored it
        // from the source.
        QCOMPARE(t.valor("select count(*) from CLIENTES").toInt(), 4);
        QCOMPARE(t.valor("select count(*) from VEICULOS").toInt(), 2);
        QCOMPARE(t.valor("select count(*) from EMPRESA").toInt(), 1);
        // The highest code in the table is 12, but the generator was already past it and must not
        // move back.
        QCOMPARE(t.valor("select gen_id(GEN_CLIENTES_ID, 0) from rdb$database").toInt(), 500);
    }

    void descricoesRepetidasDeFormaDePagamento()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        t.exec("insert into FORMPAGA (CODIGO, DESCRICAO) values (9, 'CHEQUE')");
        // The cases in order: a first use, a plain repeat, a long text, another long text equal to
        // it in its first 20 characters, a description already in the database under another code,
        // and a code already in the database.
        grava(pasta.path() + "/FORMPAGA.DB", camposFormasPagamento,
              {{{"CODIGO", 1}, {"DESCRICAO", "A VISTA"}},
               {{"CODIGO", 2}, {"DESCRICAO", "A VISTA"}},
               {{"CODIGO", 3}, {"DESCRICAO", "CARTAO DE CREDITO PARCELADO"}},
               {{"CODIGO", 4}, {"DESCRICAO", "CARTAO DE CREDITO PARCELADO EM 3X"}},
               {{"CODIGO", 5}, {"DESCRICAO", "CHEQUE"}},
               {{"CODIGO", 9}, {"DESCRICAO", "CHEQUE"}}});
        // Cuts the log down to one step, from its opening line up to the next step's. The other
        // six tables are absent from the folder and only add error lines. Both opening lines must
        // be in the log for the positions to make sense.
        auto passo = [](const QStringList& log) {
            const qsizetype i = log.indexOf("Importando Forma Pagamento");
            return log.mid(i, log.indexOf("Importando Fornecedores") - i);
        };

        const QString existe = ": Já existe um registro com esta identificação cadastrado";
        // A repeated description gets its own code as a suffix. "CARTAO DE CREDITO PA" already
        // fills the 20 characters, so " 4" would not fit after it: the text is shortened first and
        // becomes "CARTAO DE CREDITO 4". Code 3 is cut to 20 characters without a line, as it
        // repeats nothing.
        QCOMPARE(passo(importa(t, pasta.path())),
                 QStringList({"Importando Forma Pagamento",
                              "Forma de pagamento 2: a descrição \"A VISTA\" já existe; gravada como \"A VISTA 2\"",
                              "Forma de pagamento 4: a descrição \"CARTAO DE CREDITO PA\" já existe; gravada como "
                              "\"CARTAO DE CREDITO 4\"",
                              "Forma de pagamento 5: a descrição \"CHEQUE\" já existe; gravada como \"CHEQUE 5\"",
                              // A code that is there already is refused as it stands, not stored under another
                              // description.
                              "Forma Pagamento, código 9" + existe, "Forma Pagamento: 5 gravados, 1 recusado"}));
        QCOMPARE(t.valor("select list(CODIGO || '=' || DESCRICAO, ';') from (select * from FORMPAGA order by CODIGO)")
                     .toString(),
                 QString("1=A VISTA;2=A VISTA 2;3=CARTAO DE CREDITO PA;4=CARTAO DE CREDITO 4;5=CHEQUE 5;9=CHEQUE"));

        // A second run stores none of them: no line says a description was stored in another form.
        QStringList esperado = {"Importando Forma Pagamento"};
        // The five stored by the first run and code 9, which was there from the start. All are
        // refused by their code, before any description is changed.
        for (int codigo : {1, 2, 3, 4, 5, 9})
            esperado << QStringLiteral("Forma Pagamento, código %1").arg(codigo) + existe;
        esperado << "Forma Pagamento: 0 gravados, 6 recusados";
        QCOMPARE(passo(importa(t, pasta.path())), esperado);
        QCOMPARE(msgs.quantas(), 0);
    }

    void leitorQueCaiNumaTabela_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("causa");
        const QString anormal = "a leitura de VEICULOS.DB falhou: o leitor terminou de forma anormal";
        // $$ is the script's own process id, so the very process the import started dies by the
        // signal, and its death is told as an abnormal end.
        QTest::newRow("abortado") << "kill -ABRT $$" << anormal;
        QTest::newRow("morto") << "kill -KILL $$" << anormal;
        // The exit status is a success, but the output stops after one row. The import must notice
        // that it is incomplete and not take that row for the whole table.
        QTest::newRow("parado sem terminar") << "exit 0"
                                             << "o leitor de tabelas Paradox respondeu fora do formato";
    }

    void leitorQueCaiNumaTabela()
    {
        QFETCH(QString, fim);
        QFETCH(QString, causa);
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        gravaTabelas(pasta.path());
        // Needed for the customers' lines of logDasSeteTabelas to hold, as customer 5 would
        // otherwise be stored and logged too.
        t.exec("insert into CLIENTES (CODIGO, NOME) values (5, 'EXISTENTE')");
        leitorQueFalhaEm(pasta.path(), "VEICULOS.DB", fim);

        QStringList esperado = logDasSeteTabelas();
        // Only the total of the vehicles' step changes; its opening line and the six other steps
        // must read as in a full run.
        esperado.replace(esperado.indexOf("Veiculos: 2 gravados, 0 recusados"), "Erro na importação de veiculos: " + causa);
        QCOMPARE(importa(t, pasta.path()), esperado);
        // The reader had already delivered one vehicle before it stopped, and it must not be
        // stored.
        QCOMPARE(t.valor("select count(*) from VEICULOS").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from CLIENTES").toInt(), 4);
        QCOMPARE(t.valor("select NOME from EMPRESA").toString(), u("Auto Mecânica Velha"));
        QCOMPARE(t.valor("select count(*) from PRODUTOS").toInt(), 2);
    }

    // A damaged customers' table: its step's line names the cause, nothing of it is stored, the run goes on.
    void tabelaDanificada_data()
    {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QString>("causa");
        // The reader never comes to an end on this table. The run gives up after the limit without
        // an answer, which importa sets to 2000 milliseconds, and names the table in the error.
        QTest::newRow("bloco que aponta para si") << "bloco" << "a leitura de Clientes.DB parou de responder";
        QTest::newRow("cortada no meio de um registro")
            << "cortada" << "Clientes.DB está incompleta: o arquivo acaba antes dos registros que o cabeçalho conta";
        QTest::newRow("sem a coluna CODIGO") << "sem codigo" << "campo CODIGO não encontrado";
    }

    void tabelaDanificada()
    {
        QFETCH(QString, dano);
        QFETCH(QString, causa);
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        gravaTabelas(pasta.path());
        const QString clientes = pasta.path() + "/Clientes.DB";
        // mid(1) drops the first column, CODIGO, and writes a table that is sound in itself but
        // lacks the field the import needs. The other two kinds of damage are done to the file
        // gravaTabelas wrote.
        if (dano == "sem codigo")
            grava(clientes, camposClientes.mid(1), {{{"NOME", "A"}}, {{"NOME", "B"}}});
        else
            DanificaTabelaParadox(clientes, dano == "bloco" ? DanoParadox::BlocoQueApontaParaSi
                                                            : DanoParadox::CortadaNoMeioDeUmRegistro);

        // The first four lines belong to the customers. mid(3) keeps the last of them, the total,
        // which the error replaces since nothing was stored, and the opening line is then put back
        // in front.
        QStringList esperado = logDasSeteTabelas().mid(3);
        esperado[0] = "Erro na importação de clientes: " + causa;
        esperado.prepend("Importando Clientes");
        QCOMPARE(importa(t, pasta.path()), esperado);
        QCOMPARE(t.valor("select count(*) from CLIENTES").toInt(), 0);
        // With no customer stored the generator is not moved.
        QCOMPARE(t.valor("select gen_id(GEN_CLIENTES_ID, 0) from rdb$database").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from VEICULOS").toInt(), 2);
        QCOMPARE(msgs.quantas(), 0);
    }

    void passoQueFalhaDepoisDeGravarMoveOGerador()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        // A code that is no number stops the step where it stands (the driver would have stored it as 0).
        QVector<CampoParadox> campos = camposClientes;
        // The code becomes a text of 6 characters, which lets the source hold one that is not a
        // number.
        campos[0] = CampoParadox::alfa("CODIGO", 6);
        grava(pasta.path() + "/Clientes.DB", campos,
              {{{"CODIGO", "5"}, {"NOME", "A"}, {"DATA", QDate(2020, 1, 1)}},
               {{"CODIGO", "9"}, {"NOME", "B"}, {"DATA", QDate(2020, 1, 1)}},
               {{"CODIGO", "X1"}, {"NOME", "C"}},
               {{"CODIGO", "7"}, {"NOME", "D"}}});
        const QStringList log = importa(t, pasta.path());
        // The error line comes first and the total still follows, because two rows were stored
        // before the step stopped. Row "7", after the bad one, is never reached.
        QCOMPARE(log.mid(0, 3), QStringList({"Importando Clientes",
                                             "Erro na importação de clientes: CODIGO: \"X1\" não é um número",
                                             "Clientes: 2 gravados, 0 recusados"}));
        QCOMPARE(t.valor("select list(CODIGO, ',') from (select CODIGO from CLIENTES order by CODIGO)").toString(),
                 QString("5,9"));
        // The highest code stored is 9, so the next is 10: the generator is moved even when the
        // step ends in an error.
        QCOMPARE(t.valor("insert into CLIENTES (NOME) values ('NOVO') returning CODIGO").toInt(), 10);
    }

    // Rows the database refuses once the step has read the codes there: one stored meanwhile by another
    // workstation (after the first row, whose empty date is the first line of the log), or one its own rules
    // refuse. A customer already there is left as it is without a word; any other row is one line, in the words
    // of the checked apply, and the step goes on.
    void linhasQueOBancoRecusa_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("antes");    // run before the import
        QTest::addColumn<QString>("noMeio");   // run once the first row is stored
        QTest::addColumn<QStringList>("log");  // of the step
        QTest::addColumn<QString>("gravados"); // code and name of each row there afterwards

        const QString existe = ": Já existe um registro com esta identificação cadastrado";
        // Customer 2 has a blank date too, but as it turns out to be there already it gives
        // neither a date line nor a refusal. The total therefore counts 2 stored and 1 invalid
        // date, from customer 1.
        QTest::newRow("cliente gravado por outra estação")
            << "CLIENTES" << QString() << "insert into CLIENTES (CODIGO, NOME) values (2, 'DE OUTRA')"
            << QStringList({"Importando Clientes", "Clientes, código 1: Data Inválida (DATA)",
                            "Clientes: 2 gravados, 0 recusados, 1 data inválida"})
            << "1 A,2 DE OUTRA,3 C";
        // Customer 2 repeats the name A and breaks the index. Its date line comes before the
        // refusal and is counted, so the total has 2 invalid dates for 2 rows stored. The message
        // names the index with spaces in place of its underscores.
        QTest::newRow("cliente recusado pelo banco")
            << "CLIENTES" << "create unique index UQ_CLIENTES_NOME on CLIENTES (NOME)" << QString()
            << QStringList({"Importando Clientes", "Clientes, código 1: Data Inválida (DATA)",
                            "Clientes, código 2: Data Inválida (DATA)",
                            "Clientes, código 2: Este registro possui duplicidade no campo UQ CLIENTES NOME",
                            "Clientes: 2 gravados, 1 recusado, 2 datas inválidas"})
            << "1 A,3 C";
        // The same race as for the customer, with the other outcome: product 2 gets its date line
        // and is then refused by its code, and both are counted.
        QTest::newRow("produto gravado por outra estação")
            << "PRODUTOS" << QString() << "insert into PRODUTOS (CODIGO, DESCRICAO) values (2, 'DE OUTRA')"
            << QStringList({"Importando Produtos", "Produtos, código 1: Data Inválida (DATA)",
                            "Produtos, código 2: Data Inválida (DATA)", "Produtos, código 2" + existe,
                            "Produtos: 2 gravados, 1 recusado, 2 datas inválidas"})
            << "1 A,2 DE OUTRA,3 C";
    }

    void linhasQueOBancoRecusa()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, antes);
        QFETCH(QString, noMeio);
        QFETCH(QStringList, log);
        QFETCH(QString, gravados);
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        // Must come before the import, as it may create the index that is to refuse a row.
        if (!antes.isEmpty())
            t.exec(antes);
        // The second row names the first again: a refusal by a unique index.
        const QDate data(2020, 1, 1);
        if (tabela == "CLIENTES")
            grava(pasta.path() + "/Clientes.DB", camposClientes,
                  {{{"CODIGO", 1}, {"NOME", "A"}}, {{"CODIGO", 2}, {"NOME", "A"}}, {{"CODIGO", 3}, {"NOME", "C"}, {"DATA", data}}});
        else
            grava(pasta.path() + "/PRODUTOS.DB", camposProdutos,
                  {{{"CODIGO", 1}, {"DESCRICAO", "A"}}, {{"CODIGO", 2}, {"DESCRICAO", "B"}},
                   {{"CODIGO", 3}, {"DESCRICAO", "C"}, {"DATA", data}}});
        // The callback runs inside the import, between two of its actions, which makes the moment
        // of the interference exact. Row 1 has a blank date and so gives the line to wait for; by
        // then the step has already read the codes in the table and does not know of the new one.
        const QStringList linhas = importa(t, pasta.path(), [&](ImportacaoSistemaAntigo&, const QString& l) {
            if (!noMeio.isEmpty() && l.endsWith(": Data Inválida (DATA)") && l.contains(u("código 1:")))
                t.exec(noMeio);
        });
        // Takes as many lines as expected, from the step's opening line on. The other tables are
        // missing and only add error lines around it.
        QCOMPARE(linhas.mid(linhas.indexOf(log.first()), log.size()), log);
        const QString coluna = tabela == "CLIENTES" ? "NOME" : "DESCRICAO";
        QCOMPARE(t.valor(QString("select list(CODIGO || ' ' || %1, ',') from (select * from %2 order by CODIGO)")
                             .arg(coluna, tabela))
                     .toString(),
                 gravados);
        QCOMPARE(msgs.quantas(), 0);
        // Every statement of the step ended with its row: nothing is left waiting for a commit.
        QVERIFY(!t.conexao().emTransacao());
    }

    void datasDeMomento()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        QVector<CampoParadox> campos = camposClientes;
        // Same fields, but DATA changes from a date to a timestamp, as a source table may hold
        // either.
        for (CampoParadox& c : campos)
            if (c.nome == "DATA")
                c = CampoParadox::momento("DATA");
        // A timestamp counts by its day; one whose day is before year 1 is no date.
        grava(pasta.path() + "/Clientes.DB", campos,
              {{{"CODIGO", 1}, {"NOME", "A"}, {"DATA", QDateTime(QDate(2019, 5, 10), QTime(14, 30))}},
               {{"CODIGO", 2}, {"NOME", "B"}, {"DATA", -5 * 86400000.0}}});
        QCOMPARE(importa(t, pasta.path()).mid(0, 3),
                 QStringList({"Importando Clientes", "Clientes, código 2: Data Inválida (DATA)",
                              "Clientes: 2 gravados, 0 recusados, 1 data inválida"}));
        // The source says 10/05/2019 14:30; the day is kept and the time dropped.
        QCOMPARE(t.valor("select DATA from CLIENTES where CODIGO = 1").toDate(), QDate(2019, 5, 10));
        QVERIFY(t.valor("select DATA from CLIENTES where CODIGO = 2").isNull());
        QCOMPARE(msgs.quantas(), 0);
    }

    void cancelaNoMeio_data()
    {
        QTest::addColumn<bool>("lendo");          // the customers' table never ends: the cancel comes while it is read
        QTest::addColumn<QString>("quandoCancela"); // the line of the log at which "Cancelar" is pressed
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("clientes");
        QTest::addColumn<int>("proximoCodigo");
        // The cancel comes with the step's opening line, while the reader is caught in a table
        // that never ends. Nothing was stored, so there is no total and the first new customer
        // gets code 1.
        QTest::newRow("ao ler a tabela") << true << "Importando Clientes"
                                         << QStringList({"Importando Clientes", "Importação cancelada"}) << QString()
                                         << 1;
        // The row being stored is finished, and the generator follows it.
        QTest::newRow("ao gravar um registro")
            << false << "Clientes, código 3: Data Inválida (DATA)"
            << QStringList({"Importando Clientes", "Clientes, código 3: Data Inválida (DATA)",
                            "Clientes: 3 gravados, 0 recusados, 1 data inválida", "Importação cancelada"})
            << "1,2,3" << 4;
    }

    void cancelaNoMeio()
    {
        QFETCH(bool, lendo);
        QFETCH(QString, quandoCancela);
        QFETCH(QStringList, log);
        QFETCH(QString, clientes);
        QFETCH(int, proximoCodigo);
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        gravaTabelas(pasta.path());
        Registros registros;
        // Five customers, of whom only 3 lacks a date. That gives a single date line, on which the
        // test cancels with 4 and 5 still to come.
        for (int codigo = 1; codigo <= 5; ++codigo)
            registros.append({{"CODIGO", codigo},
                              {"NOME", QStringLiteral("CLIENTE %1").arg(codigo)},
                              {"DATA", codigo == 3 ? QVariant() : QVariant(QDate(2020, 1, codigo))}});
        grava(pasta.path() + "/Clientes.DB", camposClientes, registros);
        // Only the customers' table is damaged, after being written whole, so what stops the
        // reading is the cancel and not a missing file.
        if (lendo)
            DanificaTabelaParadox(pasta.path() + "/Clientes.DB", DanoParadox::BlocoQueApontaParaSi);

        QCOMPARE(importa(t, pasta.path(),
                         [&](ImportacaoSistemaAntigo& i, const QString& linha) {
                             // Called from within executa, through its own log. It asks the run to
                             // stop and cannot end it on the spot: customer 3, whose line is being
                             // logged, is still stored.
                             if (linha == quandoCancela)
                                 i.cancela();
                         }),
                 log);
        QCOMPARE(t.valor("select list(CODIGO, ',') from (select CODIGO from CLIENTES order by CODIGO)").toString(),
                 clientes);
        // The insert takes the next code from the generator: 1 if nothing was stored, 4 after
        // customers 1 to 3.
        QCOMPARE(t.valor("insert into CLIENTES (NOME) values ('NOVO') returning CODIGO").toInt(), proximoCodigo);
        // The vehicles' table is there and sound, so a count of zero shows that no later step ran.
        QCOMPARE(t.valor("select count(*) from VEICULOS").toInt(), 0);
    }

    void janelaExecutaUmaVezECancela()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        // Only the fourth table exists. The first step fails at once and leaves something in the
        // log, and PIX shows whether the run got as far as the payment forms.
        grava(pasta.path() + "/FORMPAGA.DB", camposFormasPagamento, {{{"CODIGO", 2}, {"DESCRICAO", "PIX"}}});
        int escolhas = 0;
        // Counts the calls, so that a second run started by accident would show.
        TfrmImportarSistemaAntigo::defineEscolhaDePasta([&](QWidget*) {
            ++escolhas;
            return pasta.path();
        });
        TfrmImportarSistemaAntigo janela;
        janela.show();
        QCOMPARE(janela.windowTitle(), QString("Importar Sistema Antigo"));
        // The children are looked up by object name, so renaming one in the window breaks this
        // test.
        auto* executar = filho<QPushButton>(janela, "BitBtn1");
        auto* cancelar = filho<QPushButton>(janela, "cancelar");
        auto* fechar = filho<QPushButton>(janela, "fechar");
        auto* memo = filho<QPlainTextEdit>(janela, "Memo1");
        auto* progresso = filho<QProgressBar>(janela, "progresso");
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
        QVERIFY(executar->isEnabled());
        QVERIFY(!cancelar->isEnabled());
        QVERIFY(!progresso->isVisible());

        // Clicks that come while the log is being redrawn: "Executar", which is off, "Cancelar" and "Fechar".
        QTimer::singleShot(0, &janela, [&] {
            // This runs nested inside the click on "Executar" below, when the import lets the
            // window handle its events. A check that fails in here leaves only the lambda, not the
            // test.
            QVERIFY(janela.executando());
            QVERIFY(!executar->isEnabled());
            QVERIFY(cancelar->isEnabled());
            QVERIFY(progresso->isVisible());
            QTest::mouseClick(executar, Qt::LeftButton);
            QTest::mouseClick(cancelar, Qt::LeftButton);
            QTest::mouseClick(fechar, Qt::LeftButton);
            // "Fechar" during a run does not close the window at once; it must stay until the run
            // has stopped.
            QVERIFY(janela.isVisible());
        });
        // Returns only when the run is over. The timer had to be set before it, or its clicks
        // would come too late.
        QTest::mouseClick(executar, Qt::LeftButton);
        // Still one: the click on "Executar" while it was disabled did not start another run.
        QCOMPARE(escolhas, 1);
        // The close asked for during the run takes effect once the run has ended.
        QVERIFY(!janela.isVisible());
        // The step under way ends with its own error and the cancel is noted after it; no other
        // step opens.
        QCOMPARE(memo->toPlainText().split('\n'),
                 QStringList({"Importando Clientes",
                              "Erro na importação de clientes: tabela Clientes.DB não encontrada em " + pasta.path(),
                              "Importação cancelada"}));
        QCOMPARE(t.valor("select count(*) from FORMPAGA").toInt(), 0);
        // The buttons return to their idle state even after a cancelled run, ready for another.
        QVERIFY(executar->isEnabled());
        QVERIFY(!cancelar->isEnabled());
        QCOMPARE(msgs.quantas(), 0);
    }

    void janelaComMuitasDatasVazias()
    {
        TestDatabase t;
        MensagensTeste msgs;
        QTemporaryDir pasta;
        Registros registros;
        // No record has a DATA, so each of the 200 customers gives an invalid date and is stored
        // all the same.
        for (int codigo = 1; codigo <= 200; ++codigo)
            registros.append({{"CODIGO", codigo}, {"NOME", QStringLiteral("CLIENTE %1").arg(codigo)}});
        grava(pasta.path() + "/Clientes.DB", camposClientes, registros);
        TfrmImportarSistemaAntigo::defineEscolhaDePasta([&](QWidget*) { return pasta.path(); });
        TfrmImportarSistemaAntigo janela;
        janela.show();
        auto* passo = filho<QLabel>(janela, "passo");
        auto* progresso = filho<QProgressBar>(janela, "progresso");
        // What the window shows while the run goes on, seen at each pass through its events.
        QSet<QString> passos;
        // The highest maximum the bar had, kept because the window may set the range again for
        // later steps.
        int maior = 0;
        QTimer observa;
        connect(&observa, &QTimer::timeout, [&] {
            // Texts are gathered only during the run, so what the label holds before or after it
            // does not count.
            if (janela.executando() && passo->isVisible())
                passos << passo->text();
            maior = qMax(maior, progresso->maximum());
        });
        // With an interval of 0 it fires at each pass through the event loop. It shares the
        // window's thread, so it sees something only if the import lets events through while it
        // works; a run that blocked the window would leave `passos` empty.
        observa.start(0);
        QTest::mouseClick(filho<QPushButton>(janela, "BitBtn1"), Qt::LeftButton);
        observa.stop();

        const QStringList linhas = filho<QPlainTextEdit>(janela, "Memo1")->toPlainText().split('\n');
        // The pattern is anchored at both ends, so the total and the lines of other steps do not
        // match: exactly one line per customer.
        QCOMPARE(linhas.filter(QRegularExpression("^Clientes, código \\d+: Data Inválida \\(DATA\\)$")).size(), 200);
        QVERIFY(linhas.contains("Clientes: 200 gravados, 0 recusados, 200 datas inválidas"));
        QCOMPARE(t.valor("select count(*) from CLIENTES where DATA is null").toInt(), 200);
        // One notice at the end of the run, none per row.
        QCOMPARE(msgs.textos(), QStringList({"A importação terminou com 200 datas inválidas. Os detalhes estão no "
                                             "registro da importação."}));
        QVERIFY(passos.contains("Importando Clientes"));
        // The range follows the number of rows in the table. A new QProgressBar has a maximum of
        // 100, so 200 cannot come from an untouched bar.
        QCOMPARE(maior, 200);
        QVERIFY(!progresso->isVisible());
    }

    void janelaSemPastaNaoExecuta()
    {
        TestDatabase t;
        MensagensTeste msgs;
        // A chooser that gives no folder, as when the user leaves the dialog without choosing.
        TfrmImportarSistemaAntigo::defineEscolhaDePasta([](QWidget*) { return QString(); });
        TfrmImportarSistemaAntigo janela;
        janela.show();
        QTest::mouseClick(filho<QPushButton>(janela, "BitBtn1"), Qt::LeftButton);
        // No step opened: even a run over a folder without tables would have written lines.
        QVERIFY(filho<QPlainTextEdit>(janela, "Memo1")->toPlainText().isEmpty());
        QVERIFY(janela.isVisible());
        // With no run under way "Fechar" closes the window at once, unlike during an import.
        QTest::mouseClick(filho<QPushButton>(janela, "fechar"), Qt::LeftButton);
        QVERIFY(!janela.isVisible());
    }
};

QTEST_MAIN(tst_importarsistemaantigo)
#include "tst_importarsistemaantigo.moc"
