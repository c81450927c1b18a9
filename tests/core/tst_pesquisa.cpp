/*
 * Feeds rows into a fresh test database, opens the two search windows on it with simulated keys
 * and clicks, and compares the current row, the row counts, the titles, the INI file and the
 * tables with what is expected. Each test has the same path: insert rows, call Configura, show the
 * window, act, then check. Windows that block their caller are answered by an action queued
 * beforehand. The session object and the configuration path are shared by the whole program, so
 * init() resets them before each test, and cleanup() drops the message recorder and then the
 * database.
 */
#include "core/Biblioteca.h"
#include "core/MenuCadastros.h"
#include "core/SessaoUsuario.h"
#include "core/TfrmPesquisaPadrao.h"
#include "core/TfrmPesquisaRapidaPadrao.h"
#include "masterdata/TfrmCadastroVeiculo.h"
#include "masterdata/TfrmClientes.h"
#include "platform/widgets/UpperEdit.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs acao on the modal window shown next (the caller then opens it and blocks until it closes).
void quandoModal(const std::function<void(QWidget*)>& acao)
{
    // The action has to be queued before the window exists: opening it blocks the caller, and the
    // zero-delay timer then fires inside the window's own event loop. Reversing the order in a
    // test would leave it waiting in an open window.
    QTimer::singleShot(0, [acao] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        // The action must end by closing the window, directly or through one of its buttons, or
        // the blocked call in the test never returns.
        acao(w);
    });
}

// Clicks the middle of a column title through the header's viewport, the widget that receives the
// header's mouse events. The column is counted from 0, and the position used allows for horizontal
// scrolling: a section starting at 50 and 300 wide is clicked at x = 200.
void clicaTitulo(TPesquisaBase& d, int coluna, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    auto* grade = d.findChild<QTableView*>("dbgrdDados");
    QHeaderView* h = grade->horizontalHeader();
    const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, p);
}

// The customer lookup shared by most tests. Column numbers used with it follow this field list: 0
// is CODIGO, 1 NOME, 2 RAZAO and 3 TELEFONE1. Changing the list shifts the titles and cells those
// tests check.
void configuraClientes(TfrmPesquisaRapidaPadrao& d)
{
    d.Configura("Clientes", "CLIENTES", " ORDER BY NOME ", "", "CODIGO, NOME, RAZAO, TELEFONE1",
                "CODIGO, NOME, RAZAO, TELEFONE1", "Código,Nome,Razão Social,Telefone", 4, {0, 0, 0, 0, 0, 0, 0});
}

// Focus checks need an active window, so this waits for activation instead of only showing it. The
// wait runs events, which matters to a test that wants to act while rows are still being read.
void mostra(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A file that cannot be opened gives an empty array, so a check on its contents fails like any
// other check.
QByteArray leArquivo(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The lookup dialog and the search-and-maintain list on a real database, driven as a user would.
class tst_pesquisa : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    // Created and deleted by hand in init() and cleanup(), so every test function and every data
    // row starts with no recorded messages.
    MensagensTeste* msgs = nullptr;

    // Adds customers without giving CODIGO. Tests count on the codes running from 1 in list order:
    // with ANA, BRUNO and CARLOS, CARLOS is "3", and a vehicle with CLIENTE 2 belongs to BRUNO.
    void clientes(const QStringList& nomes)
    {
        // RAZAO is cut to 100 characters because the prefix adds six: the 100-letter name used in
        // the width test would otherwise give 106.
        for (const QString& n : nomes)
            t->exec("INSERT INTO CLIENTES (NOME, RAZAO) VALUES (?, ?)", {n, (QStringLiteral("RAZAO ") + n).left(100)});
    }

private slots:
    // Qt Test calls this before each test function, and again for each row of a data-driven one.
    void init()
    {
        t = std::make_unique<TestDatabase>();
        msgs = new MensagensTeste;
        // Needs the database object first, since the INI file lives in its folder. Options saved
        // by one test therefore stay out of the next.
        DefineArquivoConfig(t->pasta() + "/Config.ini");
        // The last search text outlives the dialog that set it. Left over from an earlier test, it
        // would fill the next dialog's box and move its cursor.
        Sessao.UltimaPesquisa.clear();
        // Tests start as an ordinary user; those about maintenance set "S" themselves before
        // creating the dialog.
        Sessao.Administrador = "N";
    }

    // Runs after a failed test too, so a check that returns early from a test does not leave its
    // recorder or database behind.
    void cleanup()
    {
        delete msgs;
        t.reset();
    }

    void configuraTituloColunasEFormatos()
    {
        t->exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE) VALUES (1, 'FILTRO DE OLEO', 1234.5, 3)");
        TfrmPesquisaRapidaPadrao d;
        // The blanks around the field names are deliberate: " CODIGO " must come back as "CODIGO",
        // while the title " Descrição" must keep its blank.
        d.Configura("Produtos", "PRODUTOS", " ORDER BY DESCRICAO ", "", "CODIGO, DESCRICAO, PRECO, ESTOQUE",
                    " CODIGO , DESCRICAO,PRECO, ESTOQUE", "Código, Descrição,R$ Preço,Estoque", 4,
                    {0, 0, 1, 2, 0, 0, 0});
        QCOMPARE(d.windowTitle(), QString("Pesquisa rápida de Produtos"));
        QCOMPARE(d.campoDaColuna(0), QString("CODIGO"));
        // Four columns are shown, so index 4 is the first one past them: its field name is empty
        // and its grid column is hidden.
        QCOMPARE(d.campoDaColuna(4), QString());
        QCOMPARE(d.tituloDaColuna(1), QString(" Descrição")); // titles as written, blanks kept
        QCOMPARE(d.textoCelula(0, 2), QString("1.234,50"));   // "R$" title: two decimals
        QCOMPARE(d.textoCelula(0, 3), QString("3,000"));      // any other floating-point column: three
        auto* grade = d.findChild<QTableView*>("dbgrdDados");
        QVERIFY(!grade->isColumnHidden(3));
        QVERIFY(grade->isColumnHidden(4));
        const QAbstractItemModel* m = grade->model();
        // The mask removes the vertical part of the alignment, so only left, right or centre is
        // compared.
        QCOMPARE(m->data(m->index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(m->data(m->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        // Products are kept only by administrators; "Placa" is for customers.
        QVERIFY(d.findChild<QPushButton*>("btnIncluir")->isHidden());
        QVERIFY(d.findChild<QPushButton*>("btnPlaca")->isHidden());
    }

    // Covers the automatic widths on a two-table query and the limit on the number of fields. The
    // vehicle points to customer 1, the only one inserted, so the join gives one row.
    void configuraLargurasEMaisDeSeteColunas()
    {
        clientes({QString(100, 'A')});
        t->exec("INSERT INTO VEICULOS (PLACA, CLIENTE) VALUES ('ABC1234', 1)");
        TfrmPesquisaRapidaPadrao d;
        // The select list needs the table prefixes, because both tables are in the query; the
        // second list names the result's fields, which carry no prefix.
        d.Configura("Veículos", "VEICULOS V, CLIENTES C", " ORDER BY PLACA ", " WHERE C.CODIGO = V.CLIENTE ",
                    "V.PLACA, C.NOME", "PLACA, NOME", " Placa ,Nome", 2, {0, 0, 0, 0, 0, 0, 0});
        auto* grade = d.findChild<QTableView*>("dbgrdDados");
        QCOMPARE(grade->columnWidth(0), 90);
        QCOMPARE(grade->columnWidth(1), 350); // a long name is cut to 350 pixels
        TfrmPesquisaRapidaPadrao oito;
        // Eight fields are refused with an exception even though only one column is asked for. A
        // subclass of std::exception satisfies the check too.
        QVERIFY_THROWS_EXCEPTION(std::exception, oito.Configura("Clientes", "CLIENTES", "", "",
                                                                "CODIGO, NOME, RAZAO, CPF, CNPJ, CIDADE, BAIRRO, CEP",
                                                                "CODIGO", "Código", 1, {0, 0, 0, 0, 0, 0, 0}));
    }

    void parametroDaCondicaoNuncaEntraNoTexto()
    {
        clientes({"ANA", "BRUNO"});
        TfrmPesquisaRapidaPadrao d;
        // The value goes in the last argument and is bound to the question mark. Compared as a
        // plain name it matches neither customer, hence 0 rows; pasted into the statement between
        // quotes, it would make the condition true for both.
        d.Configura("Clientes", "CLIENTES", "", " WHERE NOME = ? ", "CODIGO, NOME", "CODIGO, NOME", "Código,Nome", 2,
                    {0, 0, 0, 0, 0, 0, 0}, {QStringLiteral("' OR 1=1 --")});
        QCOMPARE(d.SQLDados.recordCount(), 0);
        // The question mark still stands in the statement, and the condition appears with the
        // blanks it was given.
        QCOMPARE(d.SQLDados.commandText(), QString("Select CODIGO, NOME from CLIENTES WHERE NOME = ? "));
    }

    // Goes through the two ways of searching: with "chkParte" off, typing moves the cursor to the
    // first name with that prefix and keeps all rows; with it on, typing reduces the rows to names
    // containing the text.
    void localizaPorPrefixoEFiltraPorConteudo()
    {
        clientes({"ANA MARIA", "BRUNO SILVA", "CARLOS ANA", "D'AVILA"});
        TfrmPesquisaRapidaPadrao d;
        configuraClientes(d);
        // Kept to compare at the end, after all the typing.
        const QString sql = d.SQLDados.commandText();
        mostra(d);
        auto* caixa = d.findChild<QLineEdit*>("edtPesquisa");
        QCOMPARE(QApplication::focusWidget(), caixa);
        QTest::keyClicks(caixa, "br");
        QCOMPARE(caixa->text(), QString("BR"));
        QCOMPARE(d.SQLDados.asString("NOME"), QString("BRUNO SILVA"));
        QTest::keyClicks(caixa, "X"); // no name starts with BRX: the cursor stays
        QCOMPARE(d.SQLDados.asString("NOME"), QString("BRUNO SILVA"));

        d.findChild<QCheckBox*>("chkParte")->setChecked(true);
        caixa->clear();
        // Matches inside the name as well as at its start: ANA MARIA and CARLOS ANA stay, so two
        // rows.
        QTest::keyClicks(caixa, "ANA");
        QCOMPARE(d.SQLDados.recordCount(), 2);
        caixa->clear();
        // The apostrophe is an ordinary character of the search text and has to find D'AVILA.
        QTest::keyClicks(caixa, "D'A");
        QCOMPARE(d.SQLDados.recordCount(), 1);
        QCOMPARE(d.SQLDados.asString("NOME"), QString("D'AVILA"));
        caixa->clear();
        QTest::keyClicks(caixa, "' OR 1=1 --");
        QCOMPARE(d.SQLDados.recordCount(), 0);
        QCOMPARE(d.SQLDados.commandText(), sql); // searching never touches the statement
        QCOMPARE(msgs->quantas(), 0);

        // Choosing with nothing listed gives empty results.
        d.Escolhe();
        QCOMPARE(d.CodigoSelecionado, QString());
        QCOMPARE(d.DescricaoSelecionada, QString());
    }

    // A long list shows its first rows at once; what is typed before the last row came finds, filters and sorts as
    // over the whole list, and the grid follows.
    void digitaEnquantoAListaChega()
    {
        // One block run by the server creates the 20000 rows, which avoids a round trip for each
        // insert. With ZULMIRA the table holds 20001 customers, and she sorts after every "CLIENTE
        // n".
        t->exec("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 20000) DO BEGIN "
                "INSERT INTO CLIENTES (NOME) VALUES ('CLIENTE ' || :i); i = i + 1; END END");
        clientes({"ZULMIRA"});
        TfrmPesquisaRapidaPadrao d;
        configuraClientes(d);
        // Plain show() instead of mostra(): waiting for activation would run events and could let
        // the remaining rows arrive before the check that reading is still going on.
        d.show();
        auto* caixa = d.findChild<QLineEdit*>("edtPesquisa");
        auto* grade = d.findChild<QTableView*>("dbgrdDados");
        QVERIFY(d.SQLDados.lendo());
        // ZULMIRA is the last row by name, so she is not expected among the first ones read. The
        // search has to hold until reading ends and then land on her.
        QTest::keyClicks(caixa, "zul");
        QTRY_VERIFY(!d.SQLDados.lendo());
        QCOMPARE(d.SQLDados.recordCount(), 20001);
        QCOMPARE(d.SQLDados.asString("NOME"), QString("ZULMIRA"));
        QCOMPARE(grade->currentIndex().row(), d.SQLDados.recNo());

        d.SQLDados.open();
        QVERIFY(d.SQLDados.lendo());
        d.findChild<QCheckBox*>("chkParte")->setChecked(true);
        caixa->clear();
        QTest::keyClicks(caixa, "CLIENTE 1999");
        QTRY_VERIFY(!d.SQLDados.lendo());
        QCOMPARE(d.SQLDados.recordCount(), 11); // 1999 and 19990 to 19999
        QCOMPARE(grade->model()->rowCount(), 11);

        // Reopened once more to catch the list while it is still reading. The box still holds
        // "CLIENTE 1999", yet the count after the click is 20001, so the earlier filter no longer
        // applies.
        d.SQLDados.open();
        QVERIFY(d.SQLDados.lendo());
        clicaTitulo(d, 1); // by name, ascending: every row sorted, the last name last
        // No wait here, unlike above: sorting needs every row, so the click itself must have
        // finished the reading by the time it returns.
        QVERIFY(!d.SQLDados.lendo());
        QCOMPARE(d.SQLDados.recordCount(), 20001);
        // Rows count from 0, so 20000 is the last of 20001.
        QCOMPARE(d.SQLDados.value(20000, d.SQLDados.fieldIndex("NOME")).toString(), QString("ZULMIRA"));
        QCOMPARE(msgs->quantas(), 0);
    }

    // Both windows filter alike: the text as typed against the names as stored, and, once the box is emptied, the
    // customers that have a name.
    void filtroComparaComoGuardado_data()
    {
        QTest::addColumn<bool>("lista");
        QTest::newRow("pesquisa rápida") << false;
        QTest::newRow("lista de manutenção") << true;
    }

    void filtroComparaComoGuardado()
    {
        QFETCH(bool, lista);
        // Four customers in all with the NULL one below: two spellings of one name, an empty name
        // and a missing one. "SIL" must keep only the upper-case spelling, and the emptied box
        // only the two real names.
        clientes({"Silvana", "SILVANA", ""});
        t->exec("INSERT INTO CLIENTES (NOME) VALUES (NULL)");
        std::unique_ptr<TPesquisaBase> janela;
        // The two windows take different arguments in Configura, so each is built through its own
        // type; from there on the test uses only the common base, which keeps the steps identical
        // for both.
        if (lista) {
            auto* l = new TfrmPesquisaPadrao;
            l->Configura("Clientes", "CLIENTES", " ORDER BY NOME ", "", "CODIGO, NOME", "CODIGO, NOME", "Código,Nome",
                         2, true, true, true, true, "CLIENTE", {50, 300, 0, 0, 0, 0, 0});
            janela.reset(l);
        } else {
            auto* d = new TfrmPesquisaRapidaPadrao;
            configuraClientes(*d);
            janela.reset(d);
        }
        mostra(*janela);
        janela->findChild<QCheckBox*>("chkParte")->setChecked(true);
        auto* caixa = janela->findChild<QLineEdit*>("edtPesquisa");
        QTest::keyClicks(caixa, "sil"); // the box turns it to upper case
        QCOMPARE(janela->SQLDados.recordCount(), 1);
        QCOMPARE(janela->SQLDados.asString("NOME"), QString("SILVANA"));
        // One Backspace for each typed letter empties the box as a user would, filtering by "SI"
        // and "S" on the way.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(caixa, Qt::Key_Backspace);
        QCOMPARE(janela->SQLDados.recordCount(), 2);
        QCOMPARE(msgs->quantas(), 0);
    }

    // The text searched in one dialog is stored in the session when it closes and is used by the
    // next dialog, even over another table.
    void ultimaPesquisaValeParaOutraPesquisa()
    {
        clientes({"ANA", "FILTRO"});
        t->exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (7, 'FILTRO DE AR')");
        t->exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (8, 'AMORTECEDOR')");
        {
            TfrmPesquisaRapidaPadrao d;
            configuraClientes(d);
            mostra(d);
            QTest::keyClicks(d.findChild<QLineEdit*>("edtPesquisa"), "FIL");
            d.findChild<QTableView*>("dbgrdDados")->setFocus(); // leaving the box keeps its text
            d.reject();
        }
        QCOMPARE(Sessao.UltimaPesquisa, QString("FIL"));
        TfrmPesquisaRapidaPadrao p;
        p.Configura("Produtos", "PRODUTOS", " ORDER BY DESCRICAO ", "", "CODIGO, DESCRICAO", "CODIGO, DESCRICAO",
                    "Código,Descrição", 2, {0, 0, 0, 0, 0, 0, 0});
        // Showing the dialog is enough to apply the stored text. Without it the cursor would be on
        // AMORTECEDOR, first by description, and not on FILTRO DE AR.
        mostra(p);
        QCOMPARE(p.findChild<QLineEdit*>("edtPesquisa")->text(), QString("FIL"));
        QCOMPARE(p.SQLDados.asString("DESCRICAO"), QString("FILTRO DE AR"));
    }

    void teclasDaGradeEEscolha()
    {
        clientes({"ANA", "BRUNO", "CARLOS"});
        TfrmPesquisaRapidaPadrao d;
        configuraClientes(d);
        mostra(d);
        auto* caixa = d.findChild<QLineEdit*>("edtPesquisa");
        auto* grade = d.findChild<QTableView*>("dbgrdDados");
        QTest::keyClicks(caixa, "CA");
        QTest::keyClick(caixa, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), grade);
        // Goes back to ANA so that the next key has a visible effect: a search for "B" would stop
        // at BRUNO, while the box's "CA" leads to CARLOS.
        d.SQLDados.first();
        QTest::keyClick(grade, Qt::Key_B); // a letter finds the box's text again, not the letter
        QCOMPARE(d.SQLDados.asString("NOME"), QString("CARLOS"));
        QTest::keyClick(grade, Qt::Key_Escape); // Esc moves the focus back, it does not close
        QVERIFY(d.isVisible());
        QVERIFY(QApplication::focusWidget() != grade);
        grade->setFocus();
        // If F3 opened the maintenance window here, this call would block, as no action is queued
        // to close it.
        QTest::keyClick(grade, Qt::Key_F3); // no maintenance for a user who is not an administrator
        QTest::keyClick(grade, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.CodigoSelecionado, QString("3"));
        QCOMPARE(d.DescricaoSelecionada, QString("CARLOS"));
        QCOMPARE(d.colunaSelecionada(), 0);
    }

    // The rows are chosen so that NOME alone cannot order them: codes 1 and 2 are both ANA, and
    // only RAZAO as second field puts 2 before 1.
    void ordenacaoComCtrlPorVariosCampos()
    {
        t->exec("INSERT INTO CLIENTES (CODIGO, NOME, RAZAO) VALUES (1, 'ANA', 'Z')");
        t->exec("INSERT INTO CLIENTES (CODIGO, NOME, RAZAO) VALUES (2, 'ANA', 'A')");
        t->exec("INSERT INTO CLIENTES (CODIGO, NOME, RAZAO) VALUES (3, 'BIA', 'M')");
        TfrmPesquisaRapidaPadrao d;
        configuraClientes(d);
        mostra(d);
        // A first Ctrl-click in a newly shown dialog starts the sort with that column alone.
        clicaTitulo(d, 1, Qt::ControlModifier);
        QCOMPARE(d.tituloDaColuna(1), QString("Nome  (1)"));
        clicaTitulo(d, 2, Qt::ControlModifier);
        QCOMPARE(d.tituloDaColuna(2), QString("Razão Social  (2)"));
        QCOMPARE(d.textoCelula(0, 0), QString("2")); // ANA/A before ANA/Z
        QCOMPARE(d.textoCelula(1, 0), QString("1"));
        QCOMPARE(d.textoCelula(2, 0), QString("3"));
        clicaTitulo(d, 1, Qt::ControlModifier); // a marked title changes nothing
        QCOMPARE(d.tituloDaColuna(1), QString("Nome  (1)"));
        // A plain click starts over with its column alone; a Ctrl-click then adds the second field.
        clicaTitulo(d, 2);
        QCOMPARE(d.tituloDaColuna(1), QString("Nome"));
        // A plain click puts one blank before the number and a Ctrl-click two. The exact titles
        // are compared, so the difference counts.
        QCOMPARE(d.tituloDaColuna(2), QString("Razão Social (1)"));
        // By RAZAO alone the order is A, M, Z, which means codes 2, 3, 1.
        QCOMPARE(d.textoCelula(0, 0), QString("2"));
        QCOMPARE(d.textoCelula(1, 0), QString("3"));
        clicaTitulo(d, 0, Qt::ControlModifier);
        QCOMPARE(d.tituloDaColuna(0), QString("Código  (2)"));
    }

    void ordenacaoAlternadaDaLista()
    {
        clientes({"ANA", "BRUNO", "CARLOS"});
        TfrmPesquisaPadrao l;
        l.Configura("Clientes", "CLIENTES", " ORDER BY NOME ", "", "CODIGO, NOME, RAZAO", "CODIGO, NOME, RAZAO",
                    "Código, Nome do Cliente, Razão Social", 3, true, true, true, true, "CLIENTE",
                    {50, 300, 300, 0, 0, 0, 0});
        QCOMPARE(l.windowTitle(), QString("Pesquisa de Clientes"));
        mostra(l);
        // The list already opens in ascending order of name, so the first click turns it
        // descending: "<<" marks descending and ">>" ascending.
        clicaTitulo(l, 1);
        QCOMPARE(l.tituloDaColuna(1), QString(" Nome do Cliente <<"));
        QCOMPARE(l.textoCelula(0, 1), QString("CARLOS"));
        clicaTitulo(l, 0); // the direction alternates whichever column is clicked
        QCOMPARE(l.tituloDaColuna(1), QString(" Nome do Cliente"));
        QCOMPARE(l.tituloDaColuna(0), QString("Código >>"));
        QCOMPARE(l.textoCelula(0, 0), QString("1"));
        QCOMPARE(l.colunaSelecionada(), 0);
        // Third click, so descending again: code 3 comes first.
        clicaTitulo(l, 0);
        QCOMPARE(l.tituloDaColuna(0), QString("Código <<"));
        QCOMPARE(l.textoCelula(0, 0), QString("3"));
        // Searching goes on the clicked column, in the order shown; SQL text is only text.
        QTest::keyClicks(l.findChild<QLineEdit*>("edtPesquisa"), "2");
        QCOMPARE(l.SQLDados.asString("NOME"), QString("BRUNO"));
        l.findChild<QCheckBox*>("chkParte")->setChecked(true);
        l.selecionaColuna(1);
        QTest::keyClicks(l.findChild<QLineEdit*>("edtPesquisa"), "' OR 1=1 --");
        QCOMPARE(l.SQLDados.recordCount(), 0);
        QCOMPARE(msgs->quantas(), 0);
    }

    void opcaoQualquerParteNoConfigIni()
    {
        const QString ini = t->pasta() + "/Config.ini";
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The unrelated section is there to show that saving the option leaves the other
            // entries of the file as they were.
            f.write("[BACKUP_BANCO]\nCaminho=/dados\n[CONFIGURACAO]\npesquisa_parte=S\n");
        }
        clientes({"ANA"});
        {
            TfrmPesquisaRapidaPadrao d;
            configuraClientes(d);
            mostra(d);
            QVERIFY(d.findChild<QCheckBox*>("chkParte")->isChecked());
            // The opposite of what the file says, so the "N" read afterwards can only come from
            // this dialog.
            d.findChild<QCheckBox*>("chkParte")->setChecked(false);
            d.findChild<QPushButton*>("btnFechar")->click();
        }
        QCOMPARE(LerIni(ini, "CONFIGURACAO", "pesquisa_parte"), QString("N"));
        QCOMPARE(LerIni(ini, "BACKUP_BANCO", "Caminho"), QString("/dados"));
        {
            TfrmPesquisaPadrao l;
            l.Configura("Clientes", "CLIENTES", "", "", "CODIGO, NOME", "CODIGO, NOME", "Código,Nome", 2, true, true,
                        true, true, "CLIENTE", {50, 300, 0, 0, 0, 0, 0});
            mostra(l);
            // The list keeps its option under a key of its own. That key is still missing here,
            // which counts as unchecked.
            QVERIFY(!l.findChild<QCheckBox*>("chkParte")->isChecked());
            l.findChild<QCheckBox*>("chkParte")->setChecked(true);
            QTest::keyClick(l.findChild<QLineEdit*>("edtPesquisa"), Qt::Key_Escape); // Esc closes the list
            QVERIFY(!l.isVisible());
        }
        QCOMPARE(LerIni(ini, "CONFIGURACAO", "pesquisapadrao_parte"), QString("S"));
        QCOMPARE(LerIni(ini, "CONFIGURACAO", "pesquisa_parte"), QString("N"));
        QVERIFY(leArquivo(ini).contains("Caminho=/dados"));
    }

    void pesquisaPorPlaca()
    {
        clientes({"ANA", "BRUNO"});
        t->exec("INSERT INTO VEICULOS (PLACA, CLIENTE) VALUES ('ABC1234', 2)");
        t->exec("INSERT INTO VEICULOS (PLACA, CLIENTE) VALUES ('XYZ9876', 1)");
        TfrmPesquisaRapidaPadrao d;
        configuraClientes(d);
        mostra(d);
        auto* placa = d.findChild<QPushButton*>("btnPlaca");
        QVERIFY(placa->isVisible());
        // Queues the answer to the plate question. It has to be called before the click, because
        // the click returns only once the input dialog is closed.
        const auto responde = [](const QString& texto) {
            quandoModal([texto](QWidget* w) {
                auto* in = qobject_cast<QInputDialog*>(w);
                QVERIFY(in);
                QCOMPARE(in->windowTitle(), QString("Informe a Placa"));
                QCOMPARE(in->labelText(), QString("Placa :"));
                in->setTextValue(texto);
                in->accept();
            });
        };
        // A lower-case fragment from the middle of the plate is enough: "c12" is found in ABC1234,
        // which belongs to customer 2, BRUNO.
        responde("c12");
        placa->click();
        QCOMPARE(placa->text(), QString("Limpar"));
        QCOMPARE(d.SQLDados.recordCount(), 1);
        QCOMPARE(d.SQLDados.asString("NOME"), QString("BRUNO"));
        // While the button reads "Limpar" a click only restores the full list; it asks nothing, so
        // no answer is queued.
        placa->click();
        QCOMPARE(placa->text(), QString("Placa"));
        QCOMPARE(d.SQLDados.recordCount(), 2);
        responde("' OR 1=1 --"); // "Limpar" then "Placa" asks again; the text is only a value
        placa->click();
        QCOMPARE(d.SQLDados.recordCount(), 0);
        QCOMPARE(msgs->quantas(), 0);
        d.reject();

        // The list's button gets its own caption back.
        TfrmPesquisaPadrao l;
        l.Configura("Clientes", "CLIENTES", " ORDER BY NOME ", "", "CODIGO, NOME", "CODIGO, NOME", "Código,Nome", 2,
                    true, true, true, true, "CLIENTE", {50, 300, 0, 0, 0, 0, 0});
        mostra(l);
        auto* placaLista = l.findChild<QPushButton*>("btnPlaca");
        QCOMPARE(placaLista->text(), QString("&Placa"));
        responde("xyz");
        placaLista->click();
        QCOMPARE(placaLista->text(), QString("Limpar"));
        QCOMPARE(l.SQLDados.asString("NOME"), QString("ANA"));
        placaLista->click();
        QCOMPARE(placaLista->text(), QString("&Placa"));
        QCOMPARE(l.SQLDados.recordCount(), 2);
    }

    void manutencaoDoAdministrador()
    {
        clientes({"ANA"});
        Sessao.Administrador = "S";
        TfrmPesquisaRapidaPadrao d;
        configuraClientes(d);
        mostra(d);
        QVERIFY(d.findChild<QPushButton*>("btnIncluir")->isVisible());
        QString titulo;
        // Capturing the local by reference is fine, because the window opens and closes within the
        // key click below, while the variable still exists.
        quandoModal([&titulo](QWidget* w) {
            titulo = w->windowTitle();
            static_cast<QDialog*>(w)->reject();
        });
        QTest::keyClick(d.findChild<QLineEdit*>("edtPesquisa"), Qt::Key_F3);
        QCOMPARE(titulo, QString("Cadastro de Clientes [Alterar]"));
        // The answer must be set before the key: the question is asked and answered inside the key
        // click.
        msgs->responde(btSim);
        QTest::keyClick(d.findChild<QLineEdit*>("edtPesquisa"), Qt::Key_F4);
        QCOMPARE(msgs->ultima(), QString("Confirma a exclusão do Cliente selecionado?"));
        QCOMPARE(t->valor("select count(*) from CLIENTES").toInt(), 0);
        QCOMPARE(d.SQLDados.recordCount(), 0);
    }

    // Both customers have a vehicle with the same plate, so the plate alone does not identify a
    // row. Changing and deleting must also use the customer: only the vehicle of customer 1 may
    // go.
    void manutencaoDosVeiculosDeUmCliente()
    {
        clientes({"ANA", "BIA"});
        t->exec("INSERT INTO VEICULOS (PLACA, MODELO, CLIENTE) VALUES ('ABC1234', 'UNO', 1)");
        t->exec("INSERT INTO VEICULOS (PLACA, MODELO, CLIENTE) VALUES ('ABC1234', 'UNO', 2)");
        Sessao.Administrador = "S";
        TfrmPesquisaRapidaPadrao d;
        d.ClienteVeiculo = "1";
        d.Configura("Veículos", "VEICULOS", " ORDER BY PLACA ", " WHERE CLIENTE = ? ", "PLACA, MODELO", "PLACA, MODELO",
                    "Placa,Modelo", 2, {0, 0, 0, 0, 0, 0, 0}, {1});
        mostra(d);
        QVERIFY(d.findChild<QPushButton*>("btnExcluir")->isVisible());
        QTest::keyClick(d.findChild<QLineEdit*>("edtPesquisa"), Qt::Key_F4); // for vehicles only the buttons act
        QCOMPARE(msgs->quantas(), 0);
        QString cliente;
        quandoModal([&cliente](QWidget* w) {
            auto* v = qobject_cast<TfrmCadastroVeiculo*>(w);
            // Any other kind of window leaves the text empty, so the comparison with "1" below
            // fails.
            cliente = v ? v->CodigoCliente : QString();
            static_cast<QDialog*>(w)->reject();
        });
        d.findChild<QPushButton*>("btnAlterar")->click();
        QCOMPARE(cliente, QString("1"));
        msgs->responde(btSim);
        d.findChild<QPushButton*>("btnExcluir")->click();
        QCOMPARE(msgs->ultima(), QString("Confirma a exclusão do Veículo selecionado?"));
        QCOMPARE(t->valor("select count(*) from VEICULOS where CLIENTE = 1").toInt(), 0);
        QCOMPARE(t->valor("select count(*) from VEICULOS where CLIENTE = 2").toInt(), 1);
        QCOMPARE(d.SQLDados.recordCount(), 0);
    }

    // After a maintenance window closes, the list is read again and looks for the row that was
    // current before. Codes 120, 12 and 5 are given so that one is a prefix of another.
    void listaVoltaALinhaDepoisDoCadastro()
    {
        t->exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (120, 'ANA')");
        t->exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (12, 'BIA')");
        t->exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (5, 'CAIO')");
        TfrmPesquisaPadrao l;
        l.Configura("Clientes", "CLIENTES", " ORDER BY NOME ", "", "CODIGO, NOME", "CODIGO, NOME", "Código,Nome", 2,
                    true, true, true, true, "CLIENTE", {50, 300, 0, 0, 0, 0, 0});
        mostra(l);
        // Record numbers start at 0: by name the rows are ANA, BIA, CAIO, so 2 is CAIO.
        l.SQLDados.setRecNo(2);
        quandoModal([](QWidget* w) {
            auto* c = qobject_cast<TfrmClientes*>(w);
            QVERIFY(c);
            QTest::keyClicks(c->Nome, "DANI");
            // Nothing here closes the window explicitly; saving the new customer has to do it, or
            // the click that opened it would not return.
            c->btbtnIncluir->click();
        });
        l.findChild<QPushButton*>("btnIncluir")->click();
        QCOMPARE(l.SQLDados.recordCount(), 4);
        QCOMPARE(l.SQLDados.asString("NOME"), QString("CAIO")); // back to the row current before, not the new one
        // The remembered key is a prefix: returning from 12 lands on 120, which comes first by name.
        l.SQLDados.setRecNo(1);
        QCOMPARE(l.SQLDados.asString("CODIGO"), QString("12"));
        quandoModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        // In this list Enter opens the current row for change, whereas in the lookup dialog it
        // chooses the row and closes.
        QTest::keyClick(l.findChild<QTableView*>("dbgrdDados"), Qt::Key_Return);
        QCOMPARE(l.SQLDados.asString("CODIGO"), QString("120"));
    }

    void entradasDoMenuAbremSuasListas_data()
    {
        // An index into the table of openers in the test below. The rows here and the functions
        // there must stay in the same order.
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("clientes") << 0 << "Pesquisa de Clientes"
                                  << "CLIENTE";
        QTest::newRow("produtos") << 1 << "Pesquisa de Produtos"
                                  << "PRODUTO";
        QTest::newRow("funcionários") << 2 << "Pesquisa de Funcionários"
                                      << "FUNCIONARIO";
        QTest::newRow("formas de pagamento") << 3 << "Pesquisa de Forma de Pagamento"
                                             << "FORMA_PAGAMENTO";
        QTest::newRow("fornecedores") << 4 << "Pesquisa de Fornecedores"
                                      << "FORNECEDOR";
        QTest::newRow("contas bancárias") << 5 << "Pesquisa de Conta Bancária"
                                          << "CONCORRE";
        QTest::newRow("serviços") << 6 << "Pesquisa de Serviços"
                                  << "SERVICO";
        QTest::newRow("peças avulsas") << 7 << "Pesquisa de Peças Avulsa"
                                       << "PECAAVULSA";
    }

    void entradasDoMenuAbremSuasListas()
    {
        QFETCH(int, entrada);
        QFETCH(QString, titulo);
        QFETCH(QString, tipo);
        void (*const abridores[])(QWidget*) = {AbreCadastroClientes,     AbreCadastroProdutos,
                                               AbreCadastroFuncionarios, AbreCadastroFormasPagamento,
                                               AbreCadastroFornecedores, AbreCadastroContasBancarias,
                                               AbreCadastroServicos,     AbreCadastroPecasAvulsas};
        QString visto, tipoVisto;
        // The action reads the title and type while the list is open and then closes it, which
        // lets the opener return. Both values are kept in locals because the checks come after the
        // list has closed.
        quandoModal([&](QWidget* w) {
            auto* l = qobject_cast<TfrmPesquisaPadrao*>(w);
            QVERIFY(l);
            visto = l->windowTitle();
            tipoVisto = l->TipoCadastro;
            l->reject();
        });
        abridores[entrada](nullptr);
        QCOMPARE(msgs->textos(), QStringList()); // every configured query runs on the schema
        QCOMPARE(visto, titulo);
        QCOMPARE(tipoVisto, tipo);
    }

    // With no row listed there is nothing to change: no window opens and nothing is said, whether by the button,
    // Enter or a double click; "Incluir" still opens its window.
    void alterarComListaVazia()
    {
        TfrmPesquisaPadrao l;
        l.Configura("Clientes", "CLIENTES", "", "", "CODIGO, NOME", "CODIGO, NOME", "Código,Nome", 2, true, true, true,
                    true, "CLIENTE", {50, 300, 0, 0, 0, 0, 0});
        mostra(l);
        bool abriu = false;
        QTimer vigia;
        // quandoModal() does not fit here, since it fails when no window opens, and that is the
        // expected result at first. This timer keeps firing, also inside a modal window's loop, so
        // an unexpected customer window is noted and closed instead of hanging the test.
        connect(&vigia, &QTimer::timeout, this, [&abriu] {
            if (QWidget* w = QApplication::activeModalWidget(); w && qobject_cast<TfrmClientes*>(w)) {
                abriu = true;
                static_cast<QDialog*>(w)->reject();
            }
        });
        vigia.start(0);
        l.findChild<QPushButton*>("btnAlterar")->click();
        QTest::keyClick(l.findChild<QTableView*>("dbgrdDados"), Qt::Key_Return);
        QCOMPARE(msgs->textos(), QStringList());
        QVERIFY(!abriu);
        QVERIFY(l.isVisible());
        // Also proves that the watcher works: had it been unable to see the window, the check that
        // nothing opened would mean little.
        l.findChild<QPushButton*>("btnIncluir")->click();
        QVERIFY(abriu);
    }
};

// Supplies main() with an application object for the widgets. The .moc file has to be included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_pesquisa)
#include "tst_pesquisa.moc"
