/*
 * Checks the helper functions of core/Biblioteca.h and the message box of core/Mensagem.h. The
 * text, number and validation helpers run against tables of rows, while the ini functions work on
 * files in a temporary folder whose bytes are compared afterwards. The code lookup reads a
 * generator in a test database. Calls that open a modal window block, so those tests first queue
 * an action that reads the window and closes it, then make the call and compare what the action
 * stored in local variables.
 */
#include "core/Biblioteca.h"
#include "core/Mensagem.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

// Runs acao on the modal dialog once it is shown (InputCombo blocks until it closes).
void quandoModal(const std::function<void(QWidget*)>& acao)
{
    // The zero timer fires from the event loop that the modal window itself runs, so this must be
    // called before the blocking call. The action is copied into the lambda because the timer
    // fires after this function has returned; it must close the window, or the blocking call does
    // not come back.
    QTimer::singleShot(0, [acao] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        acao(w);
    });
}

// Reads without the Text flag, so \r\n stays visible to the comparisons. A file that cannot be
// opened gives the same empty array as an empty file.
QByteArray leArquivo(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content and writes the bytes unchanged. The folder must exist already. The
// file is closed when f goes out of scope, so the content is on disk before the caller's next
// step.
void escreveArquivo(const QString& nome, const QByteArray& conteudo)
{
    QFile f(nome);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row;
// renaming one of the two breaks the pair.
class tst_biblioteca : public QObject
{
    Q_OBJECT
private slots:
    void iif();
    void allTrim_data();
    void allTrim();
    void validaCPF_data();
    void validaCPF();
    void validaCNPJ_data();
    void validaCNPJ();
    void retiraMascara_data();
    void retiraMascara();
    void validaData_data();
    void validaData();
    void arredonda_data();
    void arredonda();
    void substituiCaracteres_data();
    void substituiCaracteres();
    void iniGravaELeSemMexerNoResto();
    void iniChaveNovaFicaNaSecao();
    void iniValorComQuebraDeLinhaFicaNumaLinha();
    void iniAusenteDaVazio();
    void iniFalhaAoGravarAvisa();
    void ultimoCodigoNaoAvancaOGerador();
    void ultimoCodigoRecusaNomeQueNaoEhIdentificador_data();
    void ultimoCodigoRecusaNomeQueNaoEhIdentificador();
    void inputComboCancelEsvaziaOValor();
    void inputComboOkDevolveOTexto();
    void inputComboArquivoVazioDaUmaLinha();
    void removeBotaoFechar();
    void mensagemReal_data();
    void mensagemReal();
};

void tst_biblioteca::iif()
{
    // The two QVariant choices may hold different types, here a text against a number or a date,
    // and the result keeps the type of the chosen one. The later lines use plain double and
    // QString.
    QCOMPARE(Iif(true, QVariant(QStringLiteral("sim")), QVariant(2)), QVariant(QStringLiteral("sim")));
    QCOMPARE(Iif(false, QVariant(QStringLiteral("sim")), QVariant(QDate(2025, 1, 2))), QVariant(QDate(2025, 1, 2)));
    QCOMPARE(Iif(true, 1.5, 2.5), 1.5);
    QCOMPARE(Iif(false, QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("N"));
}

// Blanks here include control characters, DEL, the C1 range and the Unicode spaces, but they are
// removed only at the ends. Accented letters at either end must survive, which a test for plain
// ASCII letters would get wrong.
void tst_biblioteca::allTrim_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    const QString imprimiveis = QString(300, QLatin1Char('A'));
    QTest::newRow("dois brancos de cada lado") << "  PALAVRA  " << "PALAVRA";
    QTest::newRow("vazio") << "" << "";
    QTest::newRow("so brancos") << "     " << "";
    QTest::newRow("ultima letra acentuada fica") << QStringLiteral("JOSÉ ") << QStringLiteral("JOSÉ");
    QTest::newRow("primeira letra acentuada fica") << QStringLiteral(" ÉRICA") << QStringLiteral("ÉRICA");
    QTest::newRow("tab, quebra de linha e DEL") << QStringLiteral("\t\r\nNOME\x7f\n") << "NOME";
    QTest::newRow("espaco inseparavel nas pontas") << QStringLiteral("\u00a0OFICINA\u00a0 ") << "OFICINA";
    QTest::newRow("espaco inseparavel entre palavras fica")
        << QStringLiteral(" AUTO\u00a0PECAS ") << QStringLiteral("AUTO\u00a0PECAS");
    QTest::newRow("outros brancos do unicode") << QStringLiteral("\u2003\u202fNOME\u3000") << "NOME";
    QTest::newRow("controles C1") << QStringLiteral("\u0085NOME\u009f") << "NOME";
    QTest::newRow("brancos entre palavras ficam") << " JOAO  DA SILVA " << "JOAO  DA SILVA";
    QTest::newRow("300 caracteres dao os primeiros 255") << imprimiveis << imprimiveis.left(255);
    // The limit of 255 counts from the first printed character: three blanks and 300 letters give
    // 255 letters, not 252.
    QTest::newRow("255 contados do primeiro impresso") << "   " + imprimiveis << imprimiveis.left(255);
    // The ends are trimmed after the cut as well: 250 B and 5 blanks fill the 255 places, the C's
    // fall off, and the blanks now at the end go too.
    QTest::newRow("corte em branco e aparado") << QString(250, 'B') + "     " + "CCCCC" << QString(250, 'B');
}

void tst_biblioteca::allTrim()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(AllTrim(texto), esperado);
}

// The check digits are worked out from the first nine. For 529982247 the weights 10 to 2 give 295,
// and 2950 mod 11 is 2; with that 2 added, weights 11 to 2 give 347, and 3470 mod 11 is 5, hence
// the ending 25.
void tst_biblioteca::validaCPF_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("valido");
    QTest::newRow("correto") << "52998224725" << true;
    QTest::newRow("outro correto") << "11144477735" << true;
    // Eleven equal digits satisfy the arithmetic: the sums are 54 and 65, and both 540 and 650
    // leave 1 mod 11. The expected true means there is no separate refusal of repeated digits.
    QTest::newRow("onze digitos iguais") << "11111111111" << true;
    QTest::newRow("primeiro digito errado") << "52998224735" << false;
    QTest::newRow("segundo digito errado") << "52998224726" << false;
    QTest::newRow("digitado em parte") << "5299" << false;
    QTest::newRow("branco entre os nove") << "5299 224725" << false;
    QTest::newRow("letra entre os nove") << "52998A24725" << false;
    // The mask is not removed by the check; a caller holding a masked number has to pass it
    // through RetiraMascara first.
    QTest::newRow("com mascara") << "529.982.247-25" << false;
    QTest::newRow("depois do decimo primeiro nao conta") << "52998224725XY" << true;
    QTest::newRow("vazio") << "" << false;
}

void tst_biblioteca::validaCPF()
{
    QFETCH(QString, cpf);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCPF(cpf), valido);
}

// For 112223330001 the weights 5 to 2 and then 9 to 2 give 102, which leaves 3 mod 11, so the
// first digit is 11 - 3 = 8. With it the second sum is 120, which leaves 10 and gives 1, hence the
// ending 81.
void tst_biblioteca::validaCNPJ_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<bool>("valido");
    QTest::newRow("correto") << "11222333000181" << true;
    QTest::newRow("outro correto") << "45997418000153" << true;
    QTest::newRow("ultimo digito trocado") << "11222333000182" << false;
    QTest::newRow("primeiro digito trocado") << "11222333000191" << false;
    QTest::newRow("curto") << "1122233300018" << false;
    QTest::newRow("letra entre os doze") << "11222X33000181" << false;
    QTest::newRow("com mascara") << "11.222.333/0001-81" << false;
    QTest::newRow("vazio") << "" << false;
}

void tst_biblioteca::validaCNPJ()
{
    QFETCH(QString, cnpj);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCNPJ(cnpj), valido);
}

void tst_biblioteca::retiraMascara_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("cpf") << "529.982.247-25" << "52998224725";
    QTest::newRow("cnpj") << "11.222.333/0001-81" << "11222333000181";
    QTest::newRow("telefone") << "(11)9999-8888" << "1199998888";
    QTest::newRow("virgula e barra invertida") << "1,2\\3" << "123";
    // Only the punctuation goes. The half-filled mask has 3 + 3 + 2 blanks, and all 8 remain after
    // the 529.
    QTest::newRow("brancos ficam") << "529.   .   -  " << "529" + QString(8, QLatin1Char(' '));
}

void tst_biblioteca::retiraMascara()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(RetiraMascara(texto), esperado);
}

// A mask with no digits counts as valid, so a date field may be left blank, yet an empty string
// without the slashes is refused. Years may have two digits or four.
void tst_biblioteca::validaData_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::newRow("fim do ano") << "31/12/2025" << true;
    QTest::newRow("mascara vazia") << "  /  /    " << true;
    QTest::newRow("ano bissexto") << "29/02/2024" << true;
    QTest::newRow("ano de dois digitos") << "01/01/25" << true;
    QTest::newRow("31 de fevereiro") << "31/02/2025" << false;
    QTest::newRow("29 de fevereiro fora do bissexto") << "29/02/2025" << false;
    QTest::newRow("mes 13") << "01/13/2025" << false;
    QTest::newRow("digitada em parte") << "12/  /    " << false;
    QTest::newRow("letras") << "ab/cd/efgh" << false;
    QTest::newRow("vazio") << "" << false;
}

void tst_biblioteca::validaData()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    // Must exist before ValidaData is called, so that the message is recorded. A valid date has to
    // be silent; an invalid one gives exactly one message.
    MensagensTeste msgs;
    QCOMPARE(ValidaData(texto), valida);
    if (valida) {
        QCOMPARE(msgs.quantas(), 0);
    } else {
        QCOMPARE(msgs.quantas(), 1);
        QCOMPARE(msgs.ultima(), QStringLiteral("Data Inválida"));
        // The caption is the program's name even though the kind is Erro; a plain Mensagem of that
        // kind is captioned "Erro", as the mensagemReal rows expect.
        QCOMPARE(msgs.mostradas().last().titulo, QStringLiteral("Corvane"));
        QCOMPARE(msgs.mostradas().last().tipo, TipoMensagem::Erro);
        QCOMPARE(msgs.mostradas().last().botoes, int(btOK));
    }
}

// Ties go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. The tie is judged on the
// decimal value as written, not on the binary one: 2.675 is stored slightly below itself, and
// rounding the stored value would give 2.67 instead of 2.68.
void tst_biblioteca::arredonda_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("decimais");
    QTest::addColumn<double>("esperado");
    QTest::newRow("empate vai ao par, abaixo") << 0.125 << 2 << 0.12;
    QTest::newRow("empate vai ao par, acima") << 0.375 << 2 << 0.38;
    QTest::newRow("quarta decimal descartada") << 1.2349 << 2 << 1.23;
    QTest::newRow("negativo") << -1.2345 << 2 << -1.23;
    QTest::newRow("negativo que sobe") << -1.236 << 2 << -1.24;
    QTest::newRow("1.15 nao vira 1.1499") << 1.15 << 1 << 1.2;
    QTest::newRow("2.675 nao vira 2.67499") << 2.675 << 2 << 2.68;
    QTest::newRow("soma binaria 0.1 + 0.2") << (0.1 + 0.2) << 2 << 0.3;
    QTest::newRow("vai um ate o inteiro") << 9.996 << 2 << 10.0;
    QTest::newRow("zero decimais, empate par") << 2.5 << 0 << 2.0;
    QTest::newRow("zero decimais, empate impar") << 3.5 << 0 << 4.0;
    QTest::newRow("inteiro") << 7.0 << 2 << 7.0;
    QTest::newRow("quatro decimais") << 12.34565 << 4 << 12.3456;
    QTest::newRow("valor grande") << 123456789.125 << 2 << 123456789.12;
    // QCOMPARE allows doubles a relative difference, which against an expected 0.0 leaves no
    // margin, so the result has to be zero itself. A negative zero would also pass.
    QTest::newRow("pequeno negativo vira zero") << -0.004 << 2 << 0.0;
}

void tst_biblioteca::arredonda()
{
    QFETCH(double, valor);
    QFETCH(int, decimais);
    QFETCH(double, esperado);
    QCOMPARE(Arredonda(valor, decimais), esperado);
}

void tst_biblioteca::substituiCaracteres_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("c1");
    QTest::addColumn<QString>("c2");
    QTest::addColumn<QString>("substituto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("caminho entre aspas") << "\"/home/oficina/logo os.bmp\"" << "\"" << "" << ""
                                         << "/home/oficina/logo os.bmp";
    QTest::newRow("sem ocorrencia") << "ABC" << "\"" << "" << "" << "ABC";
    QTest::newRow("dois caracteres por um texto") << "A-B/C" << "-" << "/" << ", " << "A, B, C";
    // Separated quotes all go, as in the path row, but the character right after a replaced one is
    // carried over unexamined, so the second of two adjacent quotes stays.
    QTest::newRow("de duas aspas juntas so a primeira sai") << "A\"\"B" << "\"" << "" << "" << "A\"B";
    QTest::newRow("caractere vazio nao casa") << "A B" << "" << "" << "_" << "A B";
}

void tst_biblioteca::substituiCaracteres()
{
    QFETCH(QString, texto);
    QFETCH(QString, c1);
    QFETCH(QString, c2);
    QFETCH(QString, substituto);
    QFETCH(QString, esperado);
    // Starts with other text to show that the function overwrites its output argument instead of
    // appending to it.
    QString resultado = QStringLiteral("lixo");
    SubstituiCaracteres(texto, c1, c2, QString(), QString(), substituto, resultado);
    QCOMPARE(resultado, esperado);
}

// Section and key match without regard to case, and the spelling already in the file is kept. Only
// the value changes: the comment line, the \r\n endings, the blank line and the spaces in "Outra =
// 1" must come back byte for byte.
void tst_biblioteca::iniGravaELeSemMexerNoResto()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Config.ini"));
    const QByteArray antes = "; feito a mao\r\n[Backup]\r\nDestino=/mnt/copia\r\n\r\n"
                             "[CONFIGURACAO]\r\npesquisa_parte=N\r\nOutra = 1\r\n";
    escreveArquivo(arquivo, antes);

    GravarIni(arquivo, QStringLiteral("configuracao"), QStringLiteral("PESQUISA_PARTE"), QStringLiteral("S"));

    QCOMPARE(leArquivo(arquivo), QByteArray("; feito a mao\r\n[Backup]\r\nDestino=/mnt/copia\r\n\r\n"
                                            "[CONFIGURACAO]\r\npesquisa_parte=S\r\nOutra = 1\r\n"));
    QCOMPARE(LerIni(arquivo, QStringLiteral("CONFIGURACAO"), QStringLiteral("pesquisa_parte")), QStringLiteral("S"));
    // The spaces around the equals sign stay in the file but are not part of the value read.
    QCOMPARE(LerIni(arquivo, QStringLiteral("Configuracao"), QStringLiteral("outra")), QStringLiteral("1"));
    QCOMPARE(LerIni(arquivo, QStringLiteral("BACKUP"), QStringLiteral("destino")), QStringLiteral("/mnt/copia"));
}

void tst_biblioteca::iniChaveNovaFicaNaSecao()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Config.ini"));
    escreveArquivo(arquivo, "[A]\nx=1\n\n[B]\ny=2\n");

    GravarIni(arquivo, QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("Ação"));
    GravarIni(arquivo, QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("3"));

    // The new key goes right after the last key of its section, ahead of the blank line that
    // separates it from [B]. An unknown section is added at the end of the file, and the accented
    // value is stored as UTF-8.
    QCOMPARE(leArquivo(arquivo), QByteArray("[A]\nx=1\nz=Ação\n\n[B]\ny=2\n[C]\nw=3\n"));
    QCOMPARE(LerIni(arquivo, QStringLiteral("A"), QStringLiteral("Z")), QStringLiteral("Ação"));

    const QString novo = pasta.filePath(QStringLiteral("novo.ini"));
    // The file does not exist yet: writing creates it, with \n line endings.
    GravarIni(novo, QStringLiteral("CONFIGURACAO"), QStringLiteral("pesquisapadrao_parte"), QStringLiteral("S"));
    QCOMPARE(leArquivo(novo), QByteArray("[CONFIGURACAO]\npesquisapadrao_parte=S\n"));
}

// An ini value ends at its line, so a break inside it would turn the rest into lines of their own.
// Each break becomes one blank, \r\n counting as a single break, both for an existing key and for
// a new one.
void tst_biblioteca::iniValorComQuebraDeLinhaFicaNumaLinha()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Config.ini"));
    escreveArquivo(arquivo, "[CONFIGURACAO]\ntelefone_suporte=1\n[OUTRA]\nx=1\n");

    // A pasted value with line breaks of every kind, one of them trying to open a section of its own.
    GravarIni(arquivo, QStringLiteral("CONFIGURACAO"), QStringLiteral("telefone_suporte"),
              QStringLiteral("(11) 5555-0000\n[OUTRA]\r\nx=2\rfim"));
    GravarIni(arquivo, QStringLiteral("CONFIGURACAO"), QStringLiteral("nova"), QStringLiteral("a\nb"));

    QCOMPARE(leArquivo(arquivo), QByteArray("[CONFIGURACAO]\ntelefone_suporte=(11) 5555-0000 [OUTRA] x=2 fim\n"
                                            "nova=a b\n[OUTRA]\nx=1\n"));
    QCOMPARE(LerIni(arquivo, QStringLiteral("OUTRA"), QStringLiteral("x")), QStringLiteral("1"));
}

void tst_biblioteca::iniAusenteDaVazio()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Config.ini"));
    QCOMPARE(LerIni(arquivo, QStringLiteral("A"), QStringLiteral("x")), QString());
    escreveArquivo(arquivo, "[A]\nx=1\n[B]\ny=2\n");
    QCOMPARE(LerIni(arquivo, QStringLiteral("A"), QStringLiteral("y")), QString()); // y is in another section
    QCOMPARE(LerIni(arquivo, QStringLiteral("C"), QStringLiteral("x")), QString());
}

void tst_biblioteca::iniFalhaAoGravarAvisa()
{
    QTemporaryDir pasta;
    // The folders are missing, so the file cannot be created. The exception is caught by hand
    // because its text is checked too: it has to name the file.
    const QString arquivo = pasta.filePath(QStringLiteral("nao/existe/Config.ini"));
    try {
        GravarIni(arquivo, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
        QFAIL("a failed write must throw");
    } catch (const std::runtime_error& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(arquivo), e.what());
    }
}

void tst_biblioteca::ultimoCodigoNaoAvancaOGerador()
{
    TestDatabase banco;
    QSqlQuery q(banco.database());
    QVERIFY(q.exec(QStringLiteral("insert into CLIENTES (NOME) values ('A')")));
    QVERIFY(q.exec(QStringLiteral("insert into CLIENTES (NOME) values ('B')")));
    // Two inserts into a fresh database bring the generator to 2. Asking twice must give 2 both
    // times; a read that advanced it would use up a code on every call.
    QCOMPARE(UltimoCodigo(QStringLiteral("GEN_CLIENTES_ID"), banco.database()), 2);
    QCOMPARE(UltimoCodigo(QStringLiteral("GEN_CLIENTES_ID"), banco.database()), 2);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, UltimoCodigo(QStringLiteral("GEN_NAO_EXISTE"), banco.database()));
}

// Each row breaks the form of a plain identifier: empty, holding punctuation, quotes or a blank,
// or starting with a digit. The refusal is std::invalid_argument, which is not a runtime_error, so
// it can be told apart from the failure for a well-formed but unknown generator.
void tst_biblioteca::ultimoCodigoRecusaNomeQueNaoEhIdentificador_data()
{
    QTest::addColumn<QString>("gerador");
    QTest::newRow("vazio") << "";
    QTest::newRow("comando embutido") << "GEN_CLIENTES_ID,0) as Integer) as Codigo From Rdb$Database; --";
    QTest::newRow("aspas") << "\"GEN_CLIENTES_ID\"";
    QTest::newRow("branco") << "GEN CLIENTES";
    QTest::newRow("comeca com digito") << "1GEN";
}

void tst_biblioteca::ultimoCodigoRecusaNomeQueNaoEhIdentificador()
{
    QFETCH(QString, gerador);
    // Refused before any statement runs, so no connection is needed.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, UltimoCodigo(gerador, QSqlDatabase()));
}

void tst_biblioteca::inputComboCancelEsvaziaOValor()
{
    QTemporaryDir pasta;
    const QString anterior = QDir::currentPath();
    // InputCombo looks for caminho.txt in the current folder, so the test moves there. The old
    // folder is restored before the comparisons, because a failed QCOMPARE returns at once and
    // would leave later tests in a deleted folder.
    QDir::setCurrent(pasta.path());
    escreveArquivo(QStringLiteral("caminho.txt"), "servidor1:/dados\r\nservidor2:/dados\r\n");

    QStringList lista;
    QString titulo;
    quandoModal([&](QWidget* w) {
        QCOMPARE(w->objectName(), QStringLiteral("InputCombo"));
        titulo = w->windowTitle();
        auto* cb = w->findChild<QComboBox*>(QStringLiteral("cbValor"));
        QVERIFY(cb);
        for (int i = 0; i < cb->count(); ++i)
            lista << cb->itemText(i);
        // An item is chosen before cancelling and valor starts as "antigo", so the empty result
        // shows that Cancel discards both the choice and the earlier value.
        cb->setCurrentIndex(1);
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Cancel"))
                b->click();
    });
    QString valor = QStringLiteral("antigo");
    InputCombo(QStringLiteral("Falha na conexão com o banco de dados"), QStringLiteral("Informe o caminho"), valor);
    QDir::setCurrent(anterior);

    QCOMPARE(valor, QString());
    QCOMPARE(titulo, QStringLiteral("Falha na conexão com o banco de dados"));
    QCOMPARE(lista, QStringList({QStringLiteral("servidor1:/dados"), QStringLiteral("servidor2:/dados")}));
}

void tst_biblioteca::inputComboOkDevolveOTexto()
{
    QTemporaryDir pasta;
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(pasta.path()); // no caminho.txt: the list is empty, the user types
    // Starts at -1 so that an empty list, which gives 0, differs from an action that did not run.
    int itens = -1;
    quandoModal([&](QWidget* w) {
        auto* cb = w->findChild<QComboBox*>(QStringLiteral("cbValor"));
        QVERIFY(cb);
        itens = cb->count();
        QTest::keyClicks(cb->lineEdit(), QStringLiteral("localhost:/srv/BDDADOS.FDB"));
        QTest::keyClick(cb->lineEdit(), Qt::Key_Return); // OK is the default button
    });
    QString valor;
    InputCombo(QStringLiteral("T"), QStringLiteral("P"), valor);
    QDir::setCurrent(anterior);
    QCOMPARE(itens, 0);
    QCOMPARE(valor, QStringLiteral("localhost:/srv/BDDADOS.FDB"));
}

// An empty caminho.txt gives one blank item, whereas a missing file gives no items at all.
void tst_biblioteca::inputComboArquivoVazioDaUmaLinha()
{
    QTemporaryDir pasta;
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    escreveArquivo(QStringLiteral("caminho.txt"), "");
    QStringList lista;
    quandoModal([&](QWidget* w) {
        auto* cb = w->findChild<QComboBox*>(QStringLiteral("cbValor"));
        QVERIFY(cb);
        for (int i = 0; i < cb->count(); ++i)
            lista << cb->itemText(i);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QString valor;
    InputCombo(QStringLiteral("T"), QStringLiteral("P"), valor);
    QDir::setCurrent(anterior);
    QCOMPARE(lista, QStringList({QString()}));
}

void tst_biblioteca::removeBotaoFechar()
{
    QDialog sobre;
    sobre.setWindowTitle(QStringLiteral("Sobre o Sistema..."));
    QDialog outra;
    outra.setWindowTitle(QStringLiteral("Outra"));
    sobre.show();
    outra.show();

    // Windows are found by their caption. The second call, with a caption no window has, must
    // simply do nothing.
    RemoveBotaoFechar(QStringLiteral("Sobre o Sistema..."));
    RemoveBotaoFechar(QStringLiteral("Ninguém"));

    QVERIFY(!sobre.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(sobre.windowFlags().testFlag(Qt::WindowTitleHint));
    // Qt hides a window when its flags are changed, so it has to be shown again afterwards.
    QVERIFY(sobre.isVisible());
    QVERIFY(!outra.windowFlags().testFlag(Qt::CustomizeWindowHint));
}

// The real box, no responder: Portuguese buttons, the caption of the kind, the default and the Esc answer.
void tst_biblioteca::mensagemReal_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("botoes");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<int>("esc");
    QTest::newRow("erro com OK") << 0 << "Erro" << QStringList{"OK"} << "OK" << int(btOK);
    QTest::newRow("confirmação Sim, Não, Cancelar")
        << 1 << QString::fromUtf8("Confirmação") << QStringList{"Sim", QString::fromUtf8("Não"), "Cancelar"} << "Sim"
        << int(btCancelar);
    // The default differs from the confirmation above: PerguntaSimNao marks Não, so Enter or Esc
    // in haste does not confirm. With no Cancelar button, Esc answers Não.
    QTest::newRow("pergunta Sim/Não, Não marcado")
        << 2 << "Corvane" << QStringList{"Sim", QString::fromUtf8("Não")} << QString::fromUtf8("Não") << int(btNao);
}

void tst_biblioteca::mensagemReal()
{
    QFETCH(int, caso);
    QFETCH(QString, titulo);
    QFETCH(QStringList, botoes);
    QFETCH(QString, padrao);
    QFETCH(int, esc);
    // Without a responder the real box opens. The previous one is put back right after the answer,
    // before the comparisons, so a failed row does not leave the next tests facing a blocking box.
    const RespondedorMensagem anterior = DefineRespondedor({});
    QString tituloVisto, padraoVisto;
    QStringList botoesVistos;
    quandoModal([&](QWidget* w) {
        auto* caixa = qobject_cast<QMessageBox*>(w);
        QVERIFY(caixa);
        tituloVisto = caixa->windowTitle();
        for (QAbstractButton* b : caixa->buttons())
            botoesVistos << b->text();
        if (caixa->defaultButton())
            padraoVisto = caixa->defaultButton()->text();
        QTest::keyClick(caixa, Qt::Key_Escape);
    });
    int resposta = -1;
    if (caso == 0)
        resposta = Mensagem("Texto", TipoMensagem::Erro, btOK);
    else if (caso == 1)
        resposta = Mensagem("Texto", TipoMensagem::Confirmacao, btSim | btNao | btCancelar);
    else
        resposta = PerguntaSimNao("Texto") ? btSim : btNao;
    DefineRespondedor(anterior);
    QCOMPARE(tituloVisto, titulo);
    // The order of the buttons depends on the platform's layout, so both lists are sorted and only
    // the set of captions is compared.
    botoesVistos.sort();
    botoes.sort();
    QCOMPARE(botoesVistos, botoes);
    QCOMPARE(padraoVisto, padrao);
    QCOMPARE(resposta, esc);
}

// The tests need widgets, so the generated main creates a QApplication. The .moc include has to
// follow the class because Q_OBJECT is used inside a .cpp file.
QTEST_MAIN(tst_biblioteca)
#include "tst_biblioteca.moc"
