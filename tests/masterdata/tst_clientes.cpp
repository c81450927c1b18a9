/*
 * Drives the customer window and the vehicles window through real focus, key and mouse events,
 * then compares the messages shown and the rows stored. The base class supplies t, the test
 * database, and msgs, which records each message and gives the queued answers. A typical test
 * inserts its rows by SQL, opens a window, acts on it and reads the tables back with t->valor.
 * Answers and modal actions have to be prepared before the click that needs them, because the
 * click returns only when the dialogs are done. Row counts are absolute, so the tests rely on
 * tables that start empty.
 */
#include "masterdata/TfrmCadastroVeiculo.h"
#include "masterdata/TfrmClientes.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

using CadastroTeste::digita;
using CadastroTeste::mostra;

// Runs acao on the modal window that the next statement opens. The zero timer fires only once an
// event loop runs, which here is the loop of the modal window itself, so the call must come before
// the blocking click. The lambda keeps its own copy of acao because it runs after this function
// has returned. A failed QVERIFY leaves only the lambda, not the test that called it.
void quandoModal(const std::function<void(QWidget*)>& acao)
{
    QTimer::singleShot(0, [acao] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        acao(w);
    });
}

// Expected both when another station's change refuses an update and when its delete refuses a
// delete.
const char* const Alterado = "Este registro foi alterado ou excluído por outro usuário";

} // namespace

// The customer window and the vehicles window, offscreen, with the rows checked in the database.
class tst_clientes : public TesteCadastro
{
    Q_OBJECT

    int cliente(const QString& nome)
    {
        // DATA is left out on purpose of the column list: perguntaDosVeiculosAbreOsDoCliente needs
        // a customer with no date stored.
        t->exec("INSERT INTO CLIENTES (NOME, PESSOA) VALUES (?, '1')", {nome});
        // The highest code is the row just inserted only while codes grow and nothing else inserts
        // in between.
        return t->valor("select max(CODIGO) from CLIENTES").toInt();
    }

    // Only the plate, model, mileage and owner vary. The fixed values matter too:
    // veiculoCopiaAPlacaConhecida expects the chassis CH9 to be copied.
    void veiculo(int cliente, const QString& placa, const QString& modelo, const QString& km = QString())
    {
        t->exec("INSERT INTO VEICULOS (PLACA, MODELO, MARCA, ANOFAB, ANOMOD, COR, RENAVAN, CHASSI, KM, CLIENTE) "
                "VALUES (?, ?, 'FIAT', '2010', '2011', 'PRATA', 'R123', 'CH9', ?, ?)",
                {placa, modelo, km, cliente});
    }

private slots:
    // Follows one insert from the boxes to the columns: typed text turns to upper case, masks add
    // their punctuation, and text too long for its column is cut.
    void inclusaoGravaOQueSeVeECortaNaColuna()
    {
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        QCOMPARE(w.windowTitle(), QString("Cadastro de Clientes [Incluir]"));
        QCOMPARE(w.btbtnIncluir->text(), QString("Incluir"));
        mostra(w);
        QCOMPARE(QApplication::focusWidget(), w.Nome);
        QCOMPARE(w.pgcDados->currentIndex(), 0);
        digita(w.Nome, "josé d'ávila");
        // The quote and the SQL words must come back from RAZAO as plain text, which shows that
        // the value does not become part of the statement.
        QTest::keyClicks(w.Razao, "oficina ' OR 1=1 --");
        w.Cep->setText("30110000");
        w.Bairro->setText(QString(30, 'B')); // the column holds 25
        // The mask has room for the number only, so " ramal 12" is lost and "(31) 3333-4444" is
        // stored.
        w.mskedtTelefone1->setText("(31) 3333-4444 ramal 12");
        // Day and month without a year: the mask turns 2503 into 25/03.
        w.mskedtDataNascimento->setText("2503");
        // Another workstation inserts right after our insert: the code box still shows our row.
        bool outro = false;
        connect(&t->dados().Principal, &RecordSet::dadosMudaram, this, [&] {
            RecordSet& rs = t->dados().Principal;
            // The signal can come several times during a save. One record, no pending change and a
            // filled CODIGO together mean that our row is stored and has its code, which is the
            // moment to insert the rival row.
            if (!outro && rs.recordCount() == 1 && !rs.hasChanges() && !rs.field("CODIGO").isNull()) {
                // Set before the insert so that a further signal cannot add a second rival row.
                outro = true;
                t->exec("INSERT INTO CLIENTES (NOME) VALUES ('OUTRA ESTACAO')");
            }
        });
        w.btbtnIncluir->click();
        QVERIFY(outro);
        // No answer was queued, so the question counts as answered No and no vehicles window opens
        // to block the click.
        QCOMPARE(msgs->textos(), QStringList{"Deseja lançar os veiculos do cliente?"});
        QCOMPARE(w.result(), int(QDialog::Accepted));

        const int codigo = t->valor("select CODIGO from CLIENTES where NOME = ?", {QString("JOSÉ D'ÁVILA")}).toInt();
        QVERIFY(codigo > 0);
        QCOMPARE(w.Codigo->text(), QString::number(codigo));
        // The rival row has the higher code, so a window that read max(CODIGO) after saving would
        // have shown the wrong one.
        QVERIFY(t->valor("select max(CODIGO) from CLIENTES").toInt() > codigo);
        // A column name cannot be a bound parameter, so it is put into the text from the literals
        // below, while the code is bound.
        auto col = [&](const char* c) {
            return t->valor(QStringLiteral("select %1 from CLIENTES where CODIGO = ?").arg(c), {codigo});
        };
        QCOMPARE(col("RAZAO").toString(), QString("OFICINA ' OR 1=1 --"));
        QCOMPARE(col("CEP").toString(), QString("30110-000"));
        QCOMPARE(col("CPF").toString(), QString("   .   .   -  ")); // the mask's blanks, untouched
        QCOMPARE(col("CNPJ").toString(), QString("  .   .   /    -  "));
        QCOMPARE(col("DATANASC").toString(), QString("25/03"));
        QCOMPARE(col("BAIRRO").toString(), QString(25, 'B'));
        QCOMPARE(col("TELEFONE1").toString(), QString("(31) 3333-4444"));
        QCOMPARE(col("PESSOA").toString(), QString("1"));
        QCOMPARE(col("DATA").toDate(), DiaDoTeste());
    }

    // A name pasted from a letterhead with a curly apostrophe, a euro sign typed: the boxes take what the database
    // keeps and say what they refuse. A text that still holds such a character (set where no box checks it) is
    // refused at the save with the window open and every box as it was, and confirming again once it is
    // corrected stores the customer.
    void textoForaDoLatin1NaoFechaAJanela()
    {
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        QGuiApplication::clipboard()->setText(QString::fromUtf8("oficina d’ávila"));
        w.Nome->setFocus();
        // The paste goes through the box's own input handling: the curly apostrophe becomes a
        // straight one and the letters turn to upper case.
        QTest::keySequence(w.Nome, QKeySequence::Paste);
        QCOMPARE(w.Nome->text(), QString::fromUtf8("OFICINA D'ÁVILA"));
        // The euro sign has no straight equivalent to take its place: it is dropped, the rest
        // stays, and a message names the character.
        digita(w.Razao, QString::fromUtf8("peças 10€"));
        QCOMPARE(w.Razao->text(), QString::fromUtf8("PEÇAS 10"));
        QTRY_COMPARE(msgs->textos(),
                     QStringList{QString::fromUtf8("O caractere \"€\" (U+20AC) não é aceito neste campo. Tecle "
                                                   "<ENTER>.")});
        // Emptied so that the next comparison sees only the message of the refused save.
        msgs->limpa();

        // setText gets past the check made on typing and pasting, so the curly quotes reach the
        // save, which names the first of them and its column.
        w.Razao->setText(QString::fromUtf8("AUTO “BOSCH”"));
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList{QString::fromUtf8("O caractere \"“\" (U+201C) do campo RAZAO não pode "
                                                               "ser gravado. Troque-o por outro e grave de novo.")});
        QVERIFY(w.isVisible());
        QCOMPARE(w.Nome->text(), QString::fromUtf8("OFICINA D'ÁVILA"));
        QCOMPARE(t->valor("select count(*) from CLIENTES").toInt(), 0);

        w.Razao->setText("AUTO BOSCH");
        w.btbtnIncluir->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(t->valor("select RAZAO from CLIENTES where NOME = ?", {QString::fromUtf8("OFICINA D'ÁVILA")}),
                 QVariant("AUTO BOSCH"));
    }

    void nomeVazioNaoGrava()
    {
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        // The focus is moved away from Nome first. Otherwise finding it there after the click
        // would not prove that the refusal put it there.
        w.Razao->setFocus();
        w.btbtnIncluir->click();
        QCOMPARE(QApplication::focusWidget(), w.Nome);
        QCOMPARE(msgs->quantas(), 0);
        QVERIFY(w.isVisible());
        QCOMPARE(t->valor("select count(*) from CLIENTES").toInt(), 0);
    }

    void perguntaDosVeiculosAbreOsDoCliente()
    {
        const int codigo = cliente("ANA");
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Alterar", QString::number(codigo)));
        QCOMPARE(w.Nome->text(), QString("ANA"));
        QCOMPARE(w.Data->date(), DiaDoTeste()); // no date stored: today's
        mostra(w);
        // The stored value is one above the list index: index 1 is saved as '2', as index 0 is
        // saved as '1' in the insert test.
        w.Pessoa->setCurrentIndex(1);
        // Both the answer and the modal action are set up before the click, which does not return
        // until the vehicles window has closed.
        msgs->responde(btSim);
        QString cliente;
        quandoModal([&cliente](QWidget* m) {
            auto* v = qobject_cast<TfrmCadastroVeiculo*>(m);
            QVERIFY(v);
            // The code is copied out while the window exists, since the comparison is made after
            // the click has returned.
            cliente = v->CodigoCliente;
            // Ends the modal loop. Without it the click below would never return.
            v->reject();
        });
        w.btbtnIncluir->click();
        QCOMPARE(cliente, QString::number(codigo));
        QVERIFY(!w.isVisible());
        QCOMPARE(t->valor("select PESSOA from CLIENTES where CODIGO = ?", {codigo}).toString(), QString("2"));
        QCOMPARE(t->valor("select DATA from CLIENTES where CODIGO = ?", {codigo}).toDate(), DiaDoTeste());
    }

    // campo is the object name used to find the box, and an empty mensagem means that the text is
    // accepted. For 52998224725 the last check digit comes from the weighted sum 347: the
    // remainder by 11 is 6, and 11 - 6 = 5, so the same number ending in 4 is refused.
    void documentos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        const QString cpf = "Cpf inválido, verifique! Tecle <ENTER>.";
        const QString cnpj = "Cnpj inválido, verifique! Tecle <ENTER>.";
        QTest::newRow("cpf válido") << "Cpf"
                                    << "52998224725"
                                    << "";
        QTest::newRow("cpf com dígito errado") << "Cpf"
                                               << "52998224724" << cpf;
        QTest::newRow("cpf digitado em parte") << "Cpf"
                                               << "52998" << cpf;
        QTest::newRow("cpf em branco não é verificado") << "Cpf"
                                                        << ""
                                                        << "";
        QTest::newRow("cnpj válido") << "Cnpj"
                                     << "11222333000181"
                                     << "";
        QTest::newRow("cnpj com dígito errado") << "Cnpj"
                                                << "11222333000180" << cnpj;
        QTest::newRow("cnpj curto") << "Cnpj"
                                    << "112223330001" << cnpj;
    }

    void documentos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        auto* edit = w.findChild<MaskEdit*>(campo);
        edit->setFocus();
        edit->setText(texto);
        // The check is made on leaving the box, so the focus has to be in it before Tab is
        // pressed.
        QTest::keyClick(edit, Qt::Key_Tab);
        CadastroTeste::assenta();
        QCOMPARE(msgs->textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // After a refusal the focus comes back to the box, possibly some events later, hence the
        // wait. An accepted text lets the focus go on.
        if (!mensagem.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget(), edit);
        else
            QVERIFY(QApplication::focusWidget() != edit);
    }

    // nomeNoBanco is what the table must hold after the refused save: the other station's name, or
    // nothing when the row is gone.
    void outraEstacao_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("nomeNoBanco");
        QTest::newRow("alterou") << "UPDATE CLIENTES SET NOME = 'DA OUTRA' WHERE CODIGO = ?"
                                 << "DA OUTRA";
        QTest::newRow("excluiu") << "DELETE FROM CLIENTES WHERE CODIGO = ?"
                                 << "";
    }

    void outraEstacao()
    {
        QFETCH(QString, comando);
        QFETCH(QString, nomeNoBanco);
        const int codigo = cliente("ANA");
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Alterar", QString::number(codigo)));
        mostra(w);
        // The order makes the conflict: the window has already read ANA when the row changes
        // underneath it, and only then does it save ANA PAULA.
        t->exec(comando, {codigo});
        w.Nome->setText("ANA PAULA");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList{Alterado});
        QVERIFY(!w.isVisible()); // the data module sets FechaAposErro for a row changed elsewhere
        QCOMPARE(t->valor("select NOME from CLIENTES where CODIGO = ?", {codigo}).toString(), nomeNoBanco);
    }

    void duplicidadeDeixaAJanelaAbertaParaCorrigir()
    {
        t->exec("CREATE UNIQUE INDEX CLIENTES__CPF ON CLIENTES (CPF)");
        t->exec("INSERT INTO CLIENTES (NOME, CPF) VALUES ('ANA', '529.982.247-25')");
        // The index was created by plain SQL, so what the connection remembers of the tables is
        // dropped before the window uses them.
        t->conexao().esqueceMetadados();
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        w.Nome->setText("BIA");
        // The mask turns these digits into 529.982.247-25, the very text stored for ANA, and the
        // unique index refuses the row. Stored without punctuation, the two would differ and no
        // duplicate would be found.
        w.Cpf->setText("52998224725");
        w.btbtnIncluir->click();
        QCOMPARE(msgs->textos(), QStringList{"Este registro possui duplicidade no campo CPF"});
        QVERIFY(w.isVisible()); // the user corrects and confirms again, with the same operation
        QCOMPARE(w.Nome->text(), QString("BIA"));
        QCOMPARE(w.btbtnIncluir->text(), QString("Incluir"));
        w.Cpf->setText("11144477735");
        w.btbtnIncluir->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(t->valor("select CPF from CLIENTES where NOME = 'BIA'").toString(), QString("111.444.777-35"));
        QCOMPARE(t->valor("select count(*) from CLIENTES").toInt(), 2);
    }

    void chaveEstrangeiraRecusadaFechaAJanela()
    {
        // A refused insert for a foreign key sets the data module's FechaAposErro: the window closes.
        t->exec("ALTER TABLE VEICULOS ADD CONSTRAINT FK_VEICULOS_CLIENTE FOREIGN KEY (CLIENTE) "
                "REFERENCES CLIENTES (CODIGO)");
        t->conexao().esqueceMetadados();
        TfrmCadastroVeiculo v;
        // No customer has this code, since the table is empty, so the new constraint refuses the
        // vehicle.
        v.CodigoCliente = "999";
        mostra(v);
        v.edtPlaca->setText("ABC1234");
        v.btnGravar->click();
        QCOMPARE(msgs->quantas(), 1);
        QVERIFY(msgs->ultima().startsWith("Este registro não pode ser incluído pois violaria a integridade de "));
        QVERIFY(!v.isVisible());
        QCOMPARE(t->valor("select count(*) from VEICULOS").toInt(), 0);
    }

    // EXCLUIDO is a marker, not a code: the test replaces it with the code of a customer that it
    // inserts and deletes, known only at that point. 12A goes to the window as it is.
    void registroQueNaoExisteMais_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("excluído antes de abrir") << "EXCLUIDO";
        QTest::newRow("código com letras") << "12A";
    }

    void registroQueNaoExisteMais()
    {
        QFETCH(QString, codigo);
        const int c = cliente("ANA");
        if (codigo == "EXCLUIDO") {
            t->exec("DELETE FROM CLIENTES WHERE CODIGO = ?", {c});
            codigo = QString::number(c);
        }
        TfrmClientes w;
        // A refused configuration returns false after its message, and the window is not shown.
        QVERIFY(!w.ConfiguraOperacao("Alterar", codigo));
        QCOMPARE(msgs->textos(), QStringList{"Registro foi excluído por outro usuário"});
        QCOMPARE(msgs->mostradas().first().tipo, TipoMensagem::Erro);
    }

    // No code is no row chosen: the window is not shown and nothing is said.
    void semCodigoNaoHaOQueAlterar()
    {
        cliente("ANA");
        TfrmClientes w;
        QVERIFY(!w.ConfiguraOperacao("Alterar", " "));
        QVERIFY(!w.ConfiguraOperacao("Excluir", ""));
        QCOMPARE(msgs->quantas(), 0);
    }

    void exclusao()
    {
        const int codigo = cliente("ANA");
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Excluir", QString::number(codigo)));
        mostra(w);
        w.btbtnIncluir->click(); // answered No: nothing happens
        QCOMPARE(msgs->ultima(), QString("Confirma a exclusão?"));
        QVERIFY(w.isVisible());
        QCOMPARE(t->valor("select count(*) from CLIENTES").toInt(), 1);
        // Deleted elsewhere meanwhile: the refusal is shown and the window closes all the same.
        t->exec("DELETE FROM CLIENTES WHERE CODIGO = ?", {codigo});
        // Queued only now, so the first click above went unanswered and this one is confirmed.
        msgs->responde(btSim);
        w.btbtnIncluir->click();
        QCOMPARE(msgs->ultima(), QString(Alterado));
        QVERIFY(!w.isVisible());
    }

    // The path lists where each Enter arrives, so the starting box, Nome, is not in it. The kind
    // of person decides the fourth and fifth stops: Cpf and Identidade, or Cnpj and Inscricao.
    void enterLevaASegundaPagina_data()
    {
        QTest::addColumn<int>("pessoa");
        QTest::addColumn<QStringList>("caminho");
        QTest::newRow("física") << 0 << QStringList{"Pessoa", "Razao",      "mskedtDataNascimento",
                                                    "Cpf",    "Identidade", "Endereco"};
        QTest::newRow("jurídica") << 1 << QStringList{"Pessoa", "Razao",     "mskedtDataNascimento",
                                                      "Cnpj",   "Inscricao", "Endereco"};
    }

    void enterLevaASegundaPagina()
    {
        QFETCH(int, pessoa);
        QFETCH(QStringList, caminho);
        TfrmClientes w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        mostra(w);
        // Changing the index from code leaves the focus in Nome, where the walk starts.
        w.Pessoa->setCurrentIndex(pessoa);
        QStringList percorrido;
        for (int i = 0; i < caminho.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            percorrido << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(percorrido, caminho);
        // Endereco, the last stop of the path, lies on the second page, so Enter must also have
        // changed the page.
        QCOMPARE(w.pgcDados->currentIndex(), 1);
        // On through the second page.
        percorrido.clear();
        // One key press for each of the 13 names below, starting from Endereco.
        for (int i = 0; i < 13; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            percorrido << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(percorrido,
                 (QStringList{"Bairro", "Cidade", "Cep", "Estado", "email", "mskedtTelefone1", "mskedtTelefone2",
                              "mskedtTelefone3", "mskedtTelefone4", "Celular", "Fax", "edtConjuge", "edtDocumento"}));
        // The document box of the other kind of person is disabled, in line with the path that
        // passes it by.
        QCOMPARE(w.Cpf->isEnabled(), pessoa == 0);
        QCOMPARE(w.Cnpj->isEnabled(), pessoa == 1);
    }

    // A plate already known from another customer fills in the vehicle's data, yet saving adds a
    // row for the new owner and leaves the first one in place.
    void veiculoCopiaAPlacaConhecida()
    {
        const int outro = cliente("OUTRO");
        const int dono = cliente("DONO");
        veiculo(outro, "ABC1234", "UNO", "90000");
        TfrmCadastroVeiculo v;
        v.CodigoCliente = QString::number(dono);
        mostra(v);
        QCOMPARE(v.ClienteVeiculos.recordCount(), 0);
        v.edtPlaca->setFocus();
        QTest::keyClicks(v.edtPlaca, "abc1234x"); // upper case, at most 7 typed
        QCOMPARE(v.edtPlaca->text(), QString("ABC1234"));
        // Leaving the plate box starts the search for a vehicle with that plate.
        QTest::keyClick(v.edtPlaca, Qt::Key_Tab);
        QCOMPARE(v.edtModelo->text(), QString("UNO"));
        QCOMPARE(v.edtChassi->text(), QString("CH9"));
        QCOMPARE(v.edtKm->text(), QString()); // the mileage is this vehicle's own
        v.edtKm->setText("120");
        v.btnGravar->click();
        QCOMPARE(msgs->quantas(), 0);
        // The same plate may belong to two customers: one row for OUTRO and one for DONO.
        QCOMPARE(t->valor("select count(*) from VEICULOS where PLACA = 'ABC1234'").toInt(), 2);
        QCOMPARE(t->valor("select KM from VEICULOS where CLIENTE = ?", {dono}).toString(), QString("120"));
        QCOMPARE(v.ClienteVeiculos.recordCount(), 1);
        // After a save the window is ready for the next vehicle, with empty boxes, instead of
        // closing.
        QVERIFY(v.ModoInclusao);
        QCOMPARE(v.edtPlaca->text(), QString());

        // A plate that is SQL text is only a value: nothing found, nothing copied.
        v.edtPlaca->setFocus();
        // Placed in the statement's text, the lone quote would break it and bring up an error, so
        // the absence of messages counts as much as the empty model.
        v.edtPlaca->setText("' OR 1");
        QTest::keyClick(v.edtPlaca, Qt::Key_Tab);
        QCOMPARE(v.edtModelo->text(), QString());
        QCOMPARE(msgs->quantas(), 0);
    }

    void tamanhoDaPlaca_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("sete caracteres") << "ABC1D23" << true;
        QTest::newRow("seis caracteres") << "ABC123" << false;
        // Seven characters long, but the blank at the end does not count towards the seven that
        // are needed.
        QTest::newRow("seis e um branco") << "ABC123 " << false;
        QTest::newRow("vazia") << "" << false;
    }

    void tamanhoDaPlaca()
    {
        QFETCH(QString, placa);
        QFETCH(bool, aceita);
        TfrmCadastroVeiculo v;
        v.CodigoCliente = QString::number(cliente("ANA"));
        mostra(v);
        v.edtPlaca->setText(placa);
        v.btnGravar->click();
        // A refused plate must leave the table empty, and the focus returns to the plate so that
        // it can be corrected.
        QCOMPARE(t->valor("select count(*) from VEICULOS").toInt(), aceita ? 1 : 0);
        QCOMPARE(msgs->textos(), aceita ? QStringList() : QStringList{"Informe a placa do veiculo corretamente."});
        if (!aceita)
            QCOMPARE(QApplication::focusWidget(), v.edtPlaca);
    }

    void gravarDepoisDoDuploCliqueAlteraOVeiculoClicado()
    {
        const int dono = cliente("ANA");
        veiculo(dono, "AAA1111", "CORSA");
        veiculo(dono, "BBB2222", "GOL");
        TfrmCadastroVeiculo v;
        v.CodigoCliente = QString::number(dono);
        mostra(v);
        QTableView* grade = v.dbgrdVeiculos;
        // visualRect gives coordinates of the viewport, so the mouse events go to the viewport and
        // not to the table itself.
        const QRect r = grade->visualRect(grade->model()->index(0, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(!v.ModoInclusao);
        QCOMPARE(v.edtPlaca->text(), QString("AAA1111"));
        QCOMPARE(QApplication::focusWidget(), v.edtModelo);
        // Minimised and restored: still changing the double-clicked vehicle.
        v.showMinimized();
        CadastroTeste::assenta();
        v.showNormal();
        CadastroTeste::assenta();
        QVERIFY(!v.ModoInclusao);
        // The cursor moves to the other vehicle before "Gravar": the double-clicked one is still the one saved.
        grade->setCurrentIndex(grade->model()->index(1, 0));
        // Shows that the list has really moved on. From here the save has to go by the vehicle
        // that was double-clicked, not by the current row.
        QCOMPARE(v.ClienteVeiculos.asString("PLACA"), QString("BBB2222"));
        v.edtModelo->setText("CORSA WIND");
        v.btnGravar->click();
        QCOMPARE(msgs->quantas(), 0);
        QCOMPARE(t->valor("select MODELO from VEICULOS where PLACA = 'AAA1111'").toString(), QString("CORSA WIND"));
        // The current row keeps its model, and the count of two below shows that the save changed
        // a row instead of adding one.
        QCOMPARE(t->valor("select MODELO from VEICULOS where PLACA = 'BBB2222'").toString(), QString("GOL"));
        QCOMPARE(t->valor("select count(*) from VEICULOS").toInt(), 2);
        QVERIFY(v.ModoInclusao);
    }

    void excluirVeiculo()
    {
        const int dono = cliente("ANA");
        TfrmCadastroVeiculo v;
        v.CodigoCliente = QString::number(dono);
        mostra(v);
        v.btnExcluir->click(); // an empty list: nothing at all
        QCOMPARE(msgs->quantas(), 0);
        veiculo(dono, "AAA1111", "CORSA");
        veiculo(dono, "BBB2222", "GOL");
        // The two vehicles were inserted by SQL without the window knowing. Cancelling reads the
        // list again, which brings the count from 0 to 2.
        v.btnCancelar->click();
        QCOMPARE(v.ClienteVeiculos.recordCount(), 2);
        // Record numbers start at 0, so 1 is the second vehicle, BBB2222, and AAA1111 is the one
        // that must remain.
        v.ClienteVeiculos.setRecNo(1);
        v.edtPlaca->setText("ZZZ9999"); // the boxes do not matter: the list's current row goes
        msgs->responde(btSim);
        v.btnExcluir->click();
        QCOMPARE(msgs->ultima(), QString("Confirma a exclusão do veiculo?"));
        QCOMPARE(t->valor("select PLACA from VEICULOS").toString(), QString("AAA1111"));
        QCOMPARE(v.ClienteVeiculos.recordCount(), 1);
        QCOMPARE(v.edtPlaca->text(), QString());
    }
};

QTEST_MAIN(tst_clientes)
#include "tst_clientes.moc"
