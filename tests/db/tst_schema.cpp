/*
 * Checks the database schema against a hand-written list of expected tables and columns, and tries
 * its keys with real inserts. The list in esperado() is the reference: colunasDoBanco() reads what
 * Firebird's system tables say, and the tests compare the two in both directions, so a missing
 * column and a surplus one both fail. One test builds a database by running the script through the
 * isql tool and compares it with the one TestDatabase makes. The remaining tests insert rows to
 * check generated keys, unique descriptions and typed document numbers.
 */
#include "support/TestDatabase.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

QString scriptEsquema()
{
    // The environment variable replaces the script of the source tree, whose path is fixed when
    // the test is compiled.
    const QByteArray env = qgetenv("CORVANE_SCHEMA");
    return env.isEmpty() ? QStringLiteral(CORVANE_SOURCE_DIR "/db/schema.sql") : QString::fromLocal8Bit(env);
}

// Runs isql on the file with the given input; fails the test with isql's output on error.
bool isql(const QStringList& args, const QByteArray& entrada = {})
{
    QProcess p;
    p.start(QStringLiteral("isql-fb"), args);
    // If the tool cannot be started the result is false with no warning, as there is no output to
    // show yet.
    if (!p.waitForStarted())
        return false;
    p.write(entrada);
    // Closing the channel gives isql the end of its input; otherwise it would go on waiting for
    // more statements. With an empty entrada it closes at once.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QByteArray erros = p.readAllStandardError();
    // Text on the error stream counts as a failure even when the exit code is 0, here and in the
    // result below.
    if (p.exitCode() != 0 || !erros.isEmpty())
        qWarning().noquote() << "isql:" << erros << p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && erros.isEmpty();
}

// The database isql makes from the script, as an installation would; once per process.
QString feitoPeloIsql()
{
    // Both are static, so the directory and its database last until the process ends and later
    // callers get the same file. The directory is removed with its contents at exit.
    static QTemporaryDir pasta;
    static QString arquivo;
    // The name is stored only after both isql runs succeed. An empty result therefore tells the
    // caller that the database could not be made, and a later call tries again.
    if (arquivo.isEmpty()) {
        const QString novo = pasta.filePath(QStringLiteral("MODELO.FDB"));
        const QByteArray cria = "create database '" + novo.toUtf8() +
                                "' user 'SYSDBA' default character set ISO8859_1;\n";
        // The first run creates the empty database from a statement on standard input; the second
        // opens it and reads the script. The && keeps the script from running without a database,
        // and -bail stops it at the first failing statement instead of carrying on with half a
        // schema.
        if (isql({QStringLiteral("-q")}, cria) &&
            isql({QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                  QStringLiteral("-i"), scriptEsquema(), novo}))
            arquivo = novo;
    }
    return arquivo;
}

// Column families as Firebird stores them (RDB$FIELDS.RDB$FIELD_TYPE).
enum Tipo { Inteiro = 8, Duplo = 27, Data = 12, Momento = 35, Texto = 37, Fixo = 14, Blob = 261 };

// Expected column: its family and, for text, the width. exato: the width is fixed (a longer text is cut to it);
// otherwise the column must hold at least that many characters.
struct Coluna
{
    const char* nome;
    Tipo tipo;
    // Stays 0 for numbers, dates and blobs, whose width colunas() does not compare.
    int largura = 0;
    bool exato = false;
};

// Short builders keep the list below readable as one line of columns per table. Those without a
// width parameter leave largura at 0.
Coluna I(const char* n) { return {n, Inteiro}; }
Coluna D(const char* n) { return {n, Duplo}; }
Coluna DT(const char* n) { return {n, Data}; }
Coluna TS(const char* n) { return {n, Momento}; }
// The width must match exactly: T("CEP", 9) fails on a column of 8 characters and also on one of
// 10.
Coluna T(const char* n, int largura) { return {n, Texto, largura, true}; }   // text N
// The width is a lower limit: A("EMAIL", 100) accepts 100 or 120 characters but not 80. With the
// default of 1 a text column of whatever length passes.
Coluna A(const char* n, int minimo = 1) { return {n, Texto, minimo, false}; } // text up to N, or unsized
Coluna B(const char* n) { return {n, Blob}; }

// The expected schema, keyed by table name. A table or column added to the script must be added
// here too, or tabelas() and colunas() report it as surplus.
const std::map<QString, QList<Coluna>>& esperado()
{
    // Built on the first call and kept for the whole run, so callers can hold references into it
    // and loop over it without a copy.
    static const std::map<QString, QList<Coluna>> tabelas = {
        {"CLIENTES",
         {I("CODIGO"), T("NOME", 100), A("RAZAO", 100), A("PESSOA"), T("CPF", 18), T("CNPJ", 18),
          T("INSCRICAO", 18), T("IDENTIDADE", 18), DT("DATA"), T("DATANASC", 5), T("ENDERECO", 100),
          T("BAIRRO", 25), T("CIDADE", 25), T("ESTADO", 2), T("CEP", 9), T("TELEFONE1", 14), T("TELEFONE2", 14),
          A("TELEFONE3", 30), A("TELEFONE4", 30), T("CELULAR", 14), T("FAX", 14), A("EMAIL", 100),
          A("ESPOSA", 100), A("DOCESPOSA", 20)}},
        {"VEICULOS",
         {I("CHAVE"), T("PLACA", 7), T("MARCA", 30), T("MODELO", 40), T("ANOFAB", 4), T("ANOMOD", 4), T("COR", 10),
          T("RENAVAN", 20), T("CHASSI", 20), T("KM", 20), I("CLIENTE")}},
        {"PRODUTOS",
         {I("CODIGO"), T("DESCRICAO", 100), D("PRECO"), D("MARGEMLUCRO"), D("ESTOQUE"), D("ESTOQUEMINIMO"),
          DT("DATA"), A("ENDERECO", 12), A("SERIE", 15), B("OBSERVACAO"), T("CODBARRA", 14), D("PRECOANTERIOR"),
          A("TIPO")}},
        {"SERVICO", {I("CODIGO"), T("DESCRICAO", 100)}},
        {"PECAAVULSA", {I("CODIGO"), T("DESCRICAO", 100)}},
        {"FORNEC",
         {I("CODIGO"), T("NOME", 100), DT("DATA"), A("ENDERECO", 50), A("BAIRRO", 30), A("CIDADE", 30),
          T("ESTADO", 2), T("CEP", 9), T("TELEFONE", 13), T("FAX", 13), A("CNPJ", 18), A("INSCRICAO"),
          A("EMAIL", 30), A("CONTATO", 30), D("LUCRO")}},
        {"FUNCIONA",
         {I("CODIGO"), A("NOME", 40), A("ENDERECO", 40), A("BAIRRO", 20), T("TELEFONE", 13), T("TELEFONE1", 13),
          T("CELULAR", 13), A("EMAIL", 60), A("FUNCAO", 20), DT("ADMISSAO"), D("COMISSAO"), A("COMSERV")}},
        {"FORMPAGA", {I("CODIGO"), T("DESCRICAO", 20), I("NUMPARCELA"), D("JUROS")}},
        {"CONCORRE",
         {I("CODIGO"), A("NOMEBANCO", 40), A("AGENCIA", 30), A("NUMCONTA", 14), D("SALDOINICIAL"), D("LIMITE"),
          A("GERENTE"), T("TELEFONE", 13), DT("DATA")}},
        {"EMPRESA",
         {A("NOME"), A("ENDERECO"), A("BAIRRO"), A("CIDADE"), A("CEP", 9), T("ESTADO", 2), T("TELEFONE", 13),
          T("FAX", 13), A("IMPRESSO", 255), A("PAPEL", 255), A("RECIBO", 255), B("MENSAGEMOS"), B("MENSAGEMORC"),
          {"EXPORTA", Fixo, 1, true}}},
        // A libsodium password hash needs 128 characters.
        {"USUARIOS", {A("USUARIO", 20), A("SENHA", 128), A("ADMINISTRA"), A("ACESSO", 37)}},
        {"MODULO", {I("ID_MODULO"), A("DESCRICAO"), A("ACESSO")}},
        {"ORDESERV",
         {I("NUMOS"), TS("DATAEMISSAO"), I("CLIENTE"), T("VEICULO", 7), I("ID_VEICULO"), D("ODOMETRO"),
          T("RESPONSAVEL", 20), I("PAGAMENTO"), D("TOTAL"), D("SERVICO"), D("DESCONTO"), D("DESCSERV"),
          A("FECHADO"), A("FINALIZADO"), B("OBSERVACAO"), D("VALPAGO")}},
        {"ITENSERV",
         {I("CHAVE"), I("NUMOS"), I("ORDEM"), T("TIPO", 1), I("PRODUTO"), T("SERVICO", 1), T("DESCPRODUTO", 100),
          D("QUANT"), D("VALOR"), D("TOTAL"), D("CUSTO_UNITARIO"), D("DESC_ITEM"), I("FUNCIONARIO"),
          I("FORNECEDOR")}},
        {"COMISSAO",
         {I("CHAVE"), I("CODOS"), I("CODMECANICO"), I("CODCLIENTE"), T("PLACAVEICULO", 7), I("ID_VEICULO"),
          DT("DATACOMISSAO"), D("VALORSERVICO"), D("VALCOMISSAO"), T("DESCSERV", 30), T("PAGOU", 1),
          T("BAIXAR", 1)}},
        {"NOTAFISC", {A("NOTA", 10), I("FORNECEDOR"), DT("DATA"), D("TOTAL"), I("FORMAPAG")}},
        {"ITENNTFI",
         {I("CHAVE"), T("NOTA", 10), I("PRODUTO"), D("QUANT"), D("PRECOUNIT"), D("PRECOVENDA"), D("TOTAL")}},
        {"COMPRA",
         {T("NUM_NOTA", 15), DT("DATA"), I("COD_FORNECEDOR"), I("NUM_OS"), D("DESCONTO"), D("TOTAL"), T("PAGO", 1),
          DT("DATAPAG"), I("FORMA_PAG")}},
        {"ITENCOMP",
         {I("CHAVE"), T("NUM_NOTA", 15), I("COD_PRODUTO"), D("QUANTIDADE"), D("PRECO"), D("TOTAL")}},
        {"CAIXA",
         {I("CODIGO"), T("DESCRICAO", 70), DT("DATA"), D("CREDITO"), D("DEBITO"), I("NUMSAIDA"),
          T("NUMENTRADA", 10), I("PAGAMENTO"), I("CODCOMISSAO")}},
        {"CONTAS",
         {I("CONTROLE"), T("DESCRICAO", 50), DT("DATA"), D("CREDITO"), D("DEBITO"), T("TIPO", 1), I("NUMSAIDA"),
          T("NUMENTRADA", 15), I("CLIENTE"), I("FORNEC"), I("PAGAMENTO")}},
        {"LANCCORR",
         {I("CHAVE"), I("CODIGOCONTA"), DT("DATA"), T("DESCRICAO", 40), D("VALOR"), T("TIPOLANCAMENTO", 1),
          T("CAIXA", 1), I("CODCAIXA")}},
        {"FINANCE", {DT("DATA"), T("DESCRICAO", 60), T("TIPO", 1), T("FIXO", 1), D("VALOR")}},
        {"PARCELA", {I("NUMERO"), I("NUMPARCELA"), DT("DATAPARCELA"), D("VALOR"), T("FORMAPAGAMENTO", 20)}},
        {"EXTRATO", {T("CAM_001", 55), D("CREDITO"), D("DEBITO"), D("SALDO")}},
    };
    return tabelas;
}

// One column as read from the system tables, with Firebird's own numeric codes, so tipo compares
// directly with the values of Tipo.
struct ColunaLida
{
    int tipo = 0;
    int subtipo = 0;
    int largura = 0;
};

// Table → column → what Firebird says of it.
std::map<QString, std::map<QString, ColunaLida>> colunasDoBanco(QSqlDatabase db)
{
    QSqlQuery q(db);
    // The system tables pad names with blanks, so without trim the map's keys would not match the
    // names in esperado(). The filter drops system tables, treating an empty flag as 0, and drops
    // views, which carry a RDB$VIEW_BLR.
    const bool ok = q.exec(QStringLiteral(
        "select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, "
        "f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null"));
    // A failed query only warns and leaves the map empty; the calling tests then fail because the
    // tables they look for are not there.
    if (!ok)
        qWarning() << q.lastError().text();
    std::map<QString, std::map<QString, ColunaLida>> r;
    // Columns that are not text have no character length; the null becomes 0 through toInt(), the
    // same as the default in Coluna.
    while (q.next())
        r[q.value(0).toString()][q.value(1).toString()] = {q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()};
    return r;
}

// Joins names for a failure text, with a word for the empty list so the text does not end in
// nothing.
QString nomes(const QStringList& l)
{
    return l.isEmpty() ? QStringLiteral("(nenhuma)") : l.join(QStringLiteral(", "));
}

} // namespace

// The slots ending in _data supply rows, and Qt Test runs colunas() and chaves() once per row.
// Each of those runs makes its own TestDatabase, so no row depends on what another one inserted.
class tst_schema : public QObject
{
    Q_OBJECT
private slots:
    void scriptRodaNoIsql();
    void tabelas();
    void colunas_data();
    void colunas();
    void chaves_data();
    void chaves();
    void descricaoDaFormaDePagamentoUnica();
    void chavesDigitadas();
};

// The script runs as it stands in isql on an empty database (a new installation by hand) and gives the same
// tables as the program's own runner.
void tst_schema::scriptRodaNoIsql()
{
    QVERIFY(!feitoPeloIsql().isEmpty());
    const QString nome = QStringLiteral("isql");
    {
        // The inner block ends the life of db before removeDatabase() is called, because Qt
        // requires that no handle to a connection is left when it is removed. The maps read below
        // are plain copies and do not hold the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        db.setDatabaseName(feitoPeloIsql());
        db.setUserName(QStringLiteral("SYSDBA"));
        // The connection uses the character set the database was created with, ISO8859_1.
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=ISO8859_1"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        TestDatabase banco;
        const auto doIsql = colunasDoBanco(db);
        const auto doPrograma = colunasDoBanco(banco.database());
        // Only the tables and the number of their columns are compared between the two databases.
        // The names, types and widths of columns are checked in colunas(), on the database that
        // TestDatabase makes.
        QCOMPARE(doIsql.size(), esperado().size());
        for (const auto& [tabela, colunas] : doPrograma) {
            QVERIFY2(doIsql.count(tabela), qPrintable(tabela));
            QCOMPARE(doIsql.at(tabela).size(), colunas.size());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

void tst_schema::tabelas()
{
    TestDatabase banco;
    // Both directions are collected in full before the first check, so a failure names all the
    // tables concerned and not just the first.
    QStringList faltam, sobram;
    const auto lidas = colunasDoBanco(banco.database());
    for (const auto& [tabela, colunas] : esperado())
        if (!lidas.count(tabela))
            faltam << tabela;
    for (const auto& [tabela, colunas] : lidas)
        if (!esperado().count(tabela))
            sobram << tabela;
    QVERIFY2(faltam.isEmpty(), qPrintable("faltam: " + nomes(faltam)));
    QVERIFY2(sobram.isEmpty(), qPrintable("sobram: " + nomes(sobram)));

    // The program deletes what belongs together itself and relies on no foreign key.
    QSqlQuery q(banco.database());
    QVERIFY(q.exec(QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS "
                                  "where RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void tst_schema::colunas_data()
{
    // With one row per table, a report names the table at fault and a failure in one does not keep
    // the others from being checked.
    QTest::addColumn<QString>("tabela");
    for (const auto& [tabela, colunas] : esperado())
        QTest::newRow(qPrintable(tabela)) << tabela;
}

void tst_schema::colunas()
{
    QFETCH(QString, tabela);
    TestDatabase banco;
    // This is a copy that the loop may take apart. A table that does not exist gives an empty map,
    // so each of its expected columns is reported as missing.
    auto lidas = colunasDoBanco(banco.database())[tabela];
    QStringList erros;
    for (const Coluna& c : esperado().at(tabela)) {
        const auto it = lidas.find(QString::fromLatin1(c.nome));
        if (it == lidas.end()) {
            erros << QStringLiteral("%1 falta").arg(c.nome);
            continue;
        }
        // Copied out before the erase, which invalidates the iterator. Erasing the columns found
        // leaves in lidas just those that nobody expected, for the loop at the end.
        const ColunaLida l = it->second;
        lidas.erase(it);
        // The type is checked first, since a width says nothing when the type is already wrong.
        // Subtype 1 is Firebird's text blob. For example, T("CEP", 9) read with 10 characters
        // gives "CEP: largura 10, esperado 9", and A("EMAIL", 100) read with 80 gives "EMAIL:
        // largura 80, esperado >= 100".
        if (l.tipo != c.tipo)
            erros << QStringLiteral("%1: tipo %2, esperado %3").arg(c.nome).arg(l.tipo).arg(c.tipo);
        else if (c.tipo == Blob && l.subtipo != 1)
            erros << QStringLiteral("%1: blob não é de texto").arg(c.nome);
        else if ((c.tipo == Texto || c.tipo == Fixo) && (c.exato ? l.largura != c.largura : l.largura < c.largura))
            erros << QStringLiteral("%1: largura %2, esperado %3%4").arg(c.nome).arg(l.largura)
                         .arg(c.exato ? "" : ">= ").arg(c.largura);
    }
    for (const auto& [nome, l] : lidas)
        erros << QStringLiteral("%1 sobra").arg(nome);
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QStringLiteral("; "))));
}

void tst_schema::chaves_data()
{
    // These tables number their rows from a generator. NOTAFISC and COMPRA, whose keys the user
    // types, are covered by chavesDigitadas().
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("gerador");
    QTest::addColumn<QString>("obrigatoria"); // a required column the insert must fill
    QTest::newRow("CLIENTES") << "CLIENTES" << "CODIGO" << "GEN_CLIENTES_ID" << "NOME";
    QTest::newRow("VEICULOS") << "VEICULOS" << "CHAVE" << "GEN_VEICULOS_ID" << "PLACA";
    QTest::newRow("PRODUTOS") << "PRODUTOS" << "CODIGO" << "GEN_PRODUTOS_ID" << "DESCRICAO";
    QTest::newRow("SERVICO") << "SERVICO" << "CODIGO" << "GEN_SERVICO_ID" << "DESCRICAO";
    QTest::newRow("PECAAVULSA") << "PECAAVULSA" << "CODIGO" << "GEN_PECAAVULSA_ID" << "DESCRICAO";
    QTest::newRow("FORNEC") << "FORNEC" << "CODIGO" << "GEN_FORNEC_ID" << "NOME";
    QTest::newRow("FUNCIONA") << "FUNCIONA" << "CODIGO" << "GEN_FUNCIONA_ID" << "NOME";
    QTest::newRow("FORMPAGA") << "FORMPAGA" << "CODIGO" << "GEN_FORMPAGA_ID" << "DESCRICAO";
    QTest::newRow("CONCORRE") << "CONCORRE" << "CODIGO" << "GEN_CONCORRE_ID" << "NOMEBANCO";
    QTest::newRow("ORDESERV") << "ORDESERV" << "NUMOS" << "GEN_ORDESERV_ID" << "VEICULO";
    QTest::newRow("ITENSERV") << "ITENSERV" << "CHAVE" << "GEN_ITENSERV_ID" << "TIPO";
    QTest::newRow("COMISSAO") << "COMISSAO" << "CHAVE" << "GEN_COMISSAO_ID" << "PAGOU";
    QTest::newRow("ITENNTFI") << "ITENNTFI" << "CHAVE" << "GEN_ITENNTFI_ID" << "NOTA";
    QTest::newRow("ITENCOMP") << "ITENCOMP" << "CHAVE" << "GEN_ITENCOMP_ID" << "NUM_NOTA";
    QTest::newRow("CAIXA") << "CAIXA" << "CODIGO" << "GEN_CAIXA_ID" << "DESCRICAO";
    QTest::newRow("CONTAS") << "CONTAS" << "CONTROLE" << "GEN_CONTAS_ID" << "DESCRICAO";
    QTest::newRow("LANCCORR") << "LANCCORR" << "CHAVE" << "GEN_LANCCORR_ID" << "DESCRICAO";
}

// An empty key is drawn from the table's generator; an explicit one (the import's old codes) is kept and
// leaves the generator alone.
void tst_schema::chaves()
{
    QFETCH(QString, tabela);
    QFETCH(QString, chave);
    QFETCH(QString, gerador);
    QFETCH(QString, obrigatoria);
    TestDatabase banco;
    QSqlQuery q(banco.database());

    // The returning clause hands back the key in the same statement, so the test sees the value
    // this insert was given without a second query.
    const QString semChave = QStringLiteral("insert into %1 (%2) values (?) returning %3").arg(tabela, obrigatoria, chave);
    // The database is new, so the generator starts at 0 and the first two keys must be 1 and 2.
    for (int esperada : {1, 2}) {
        QVERIFY2(q.prepare(semChave), qPrintable(q.lastError().text()));
        // Gives "B" and then "C". One letter fits even the columns that are a single character
        // wide, such as TIPO and PAGOU, and the values must differ because FORMPAGA refuses a
        // repeated DESCRICAO.
        q.addBindValue(QString(QChar('A' + esperada)));
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), esperada);
        // Releases the result of the returning clause before the query is prepared again.
        q.finish();
    }

    QVERIFY(q.prepare(QStringLiteral("insert into %1 (%2, %3) values (850, ?)").arg(tabela, chave, obrigatoria)));
    q.addBindValue(QStringLiteral("Z"));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(q.exec(QStringLiteral("select count(*) from %1 where %2 = 850").arg(tabela, chave)) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // A step of 0 reads the generator without moving it, and RDB$DATABASE always has exactly one
    // row. The value must still be 2: the two drawn keys count, the explicit 850 does not.
    QVERIFY(q.exec(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(gerador)) && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
}

// Documents find a payment method by its description, so a second one with the same description is refused,
// and the index's name carries the field after "__" for the duplicate message.
void tst_schema::descricaoDaFormaDePagamentoUnica()
{
    TestDatabase banco;
    QSqlQuery q(banco.database());
    QVERIFY(q.exec(QStringLiteral("insert into FORMPAGA (DESCRICAO) values ('DINHEIRO')")));
    QVERIFY(!q.exec(QStringLiteral("insert into FORMPAGA (DESCRICAO) values ('DINHEIRO')")));
    // -803 is Firebird's SQL code for a duplicate value in a unique key or index, so the insert
    // was refused for that and not for some other error.
    QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("-803"));
    QVERIFY2(q.lastError().text().contains(QStringLiteral("\"FORMPAGA__DESCRICAO\"")), qPrintable(q.lastError().text()));
    // A different description still goes in, so the refusal depends on the description and not on
    // there being a second row.
    QVERIFY(q.exec(QStringLiteral("insert into FORMPAGA (DESCRICAO) values ('CHEQUE')")));
}

// A stock entry is one invoice number of one supplier; a purchase one invoice number.
void tst_schema::chavesDigitadas()
{
    TestDatabase banco;
    QSqlQuery q(banco.database());
    // Ten digits fill NOTA to the width that esperado() asks for, so this also shows that a
    // full-length number fits. The fifteen digits below do the same for NUM_NOTA.
    QVERIFY(q.exec(QStringLiteral("insert into NOTAFISC (NOTA, FORNECEDOR) values ('1234567890', 1)")));
    // The same number from supplier 2 is accepted; only the repeated pair of number and supplier
    // is refused next.
    QVERIFY(q.exec(QStringLiteral("insert into NOTAFISC (NOTA, FORNECEDOR) values ('1234567890', 2)")));
    QVERIFY(!q.exec(QStringLiteral("insert into NOTAFISC (NOTA, FORNECEDOR) values ('1234567890', 1)")));
    QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("-803"));

    QVERIFY(q.exec(QStringLiteral("insert into COMPRA (NUM_NOTA) values ('123456789012345')")));
    QVERIFY(!q.exec(QStringLiteral("insert into COMPRA (NUM_NOTA) values ('123456789012345')")));
    QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("-803"));
}

// No window is opened here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_schema)
#include "tst_schema.moc"
