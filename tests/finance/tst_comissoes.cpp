/*
 * Checks the commission window, its receipt, the report and the report dialog against one small
 * set of commissions whose sums can be worked out by hand. Each test creates its own database,
 * fills it with comissoes, installs the catchers for messages and previews it needs, and only then
 * opens a window or builds a report. JanelaFechamento drives the settlement window by widget name,
 * while estado reads back what was really stored. The window keeps its marks in memory until
 * "Baixar", so the tests look at the screen and at the table separately.
 */
#include "core/CampoCodigoNome.h"
#include "finance/TControleComissao.h"
#include "finance/TRelcomissao.h"
#include "finance/Tconsultacomissao.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

// ANA has three unpaid commissions in March (10, 20 and 30 on services of 100, 200 and 300), one paid, one in
// April and one on a vehicle that is not its customer's; BETO has one unpaid.
void comissoes(TestDatabase& t)
{
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (1, 'ANA')");
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (2, 'BETO')");
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (3, 'CAIO')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (4, 'DINHEIRO', 0)");
    t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, COR, CLIENTE) VALUES (1, 'ABC1234', 'GOL', 'PRATA', 10)");
    t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, COR, CLIENTE) VALUES (2, 'XYZ9876', 'UNO', 'AZUL', 20)");
    // PLACAVEICULO is the same 'ABC1234' in every row, even for vehicle 2, whose own plate is
    // XYZ9876. This lets the report test tell a value taken from the commission from one taken
    // from the vehicle.
    const char* sql = "INSERT INTO COMISSAO (CHAVE, CODOS, CODMECANICO, CODCLIENTE, ID_VEICULO, PLACAVEICULO, "
                      "DATACOMISSAO, VALORSERVICO, VALCOMISSAO, DESCSERV, PAGOU, BAIXAR) "
                      "VALUES (?, ?, ?, ?, ?, 'ABC1234', ?, ?, ?, ?, ?, ?)";
    // BAIXAR is NULL in some unpaid rows and "N" in another. Both have to be listed as marked, and
    // the two differ in estado, which shows whether a row was written to.
    const QVariant nulo;
    t.exec(sql, {1, 101, 1, 10, 1, QDate(2026, 3, 2), 100.0, 10.0, "ALINHAMENTO", "N", nulo});
    t.exec(sql, {2, 102, 1, 10, 1, QDate(2026, 3, 5), 200.0, 20.0, "FREIOS", "N", "N"});
    t.exec(sql, {3, 103, 1, 10, 1, QDate(2026, 3, 9), 300.0, 30.0, "SUSPENSAO", "N", nulo});
    t.exec(sql, {4, 104, 1, 10, 1, QDate(2026, 3, 12), 50.0, 5.0, "OLEO", "S", "S"});
    t.exec(sql, {5, 105, 1, 10, 1, QDate(2026, 4, 1), 70.0, 7.0, "ABRIL", "N", nulo});
    // Customer 20 on vehicle 1, which belongs to customer 10. The settlement window lists this
    // row, the report leaves it out.
    t.exec(sql, {6, 106, 1, 20, 1, QDate(2026, 3, 3), 90.0, 9.0, "VEICULO DE OUTRO", "N", nulo});
    t.exec(sql, {7, 107, 2, 20, 2, QDate(2026, 3, 4), 400.0, 40.0, "MOTOR", "N", nulo});
}

struct JanelaFechamento
{
    TControleComissao w;
    JanelaFechamento() { CadastroTeste::mostra(w); }
    // Finds a widget of the window by type and object name. findChild gives null when nothing
    // matches, and the callers use the result at once, so each name must exist with that type.
    template <typename T> T* campo(const char* n) { return w.findChild<T*>(n); }
    // Sets name and period and clicks "filtrar". The default period is March 2026, where ANA has
    // five commissions, in date order: ALINHAMENTO, VEICULO DE OUTRO, FREIOS, SUSPENSAO, OLEO. The
    // row numbers in the tests count in this order from 0.
    void filtra(const QString& nome, const QDate& inicio = QDate(2026, 3, 1), const QDate& fim = QDate(2026, 3, 31))
    {
        campo<QComboBox>("funcionario")->setEditText(nome);
        campo<DateEdit>("dataini")->setDate(inicio);
        campo<DateEdit>("datafim")->setDate(fim);
        campo<QPushButton>("filtrar")->click();
    }
    QTableView* grade() { return campo<QTableView>("DBGrid1"); }
    void duploClique(int linha)
    {
        // The signal is emitted directly instead of sending mouse events, so the cell need not be
        // visible. The row is made current first, as a real double click would do.
        const QModelIndex i = grade()->model()->index(linha, 2);
        grade()->setCurrentIndex(i);
        emit grade()->doubleClicked(i);
    }
    // Column 5 shows the mark, "S" or "N", held by the window and not yet stored.
    QString marca(int linha) { return grade()->model()->index(linha, 5).data().toString(); }
    QStringList marcas()
    {
        QStringList r;
        for (int i = 0; i < grade()->model()->rowCount(); ++i)
            r << marca(i);
        return r;
    }
    double total(const char* nome) { return campo<CurrencyEdit>(nome)->value().toDouble(); }
    // Sets the payment form and clicks "BitBtn4". The window may ask for confirmation during the
    // click, so the answer must be given to MensagensTeste before this call.
    void baixa(const QString& forma)
    {
        campo<QComboBox>("pagamento")->setEditText(forma);
        campo<QPushButton>("BitBtn4")->click();
    }
};

// PAGOU and BAIXAR of one commission, "-" for NULL.
QString estado(TestDatabase& t, int chave)
{
    // NULL gets a sign of its own because toString would make it an empty text.
    auto texto = [](const QVariant& v) { return v.isNull() ? QString("-") : v.toString(); };
    return texto(t.valor("select PAGOU from COMISSAO where CHAVE = ?", {chave})) + "/" +
           texto(t.valor("select BAIXAR from COMISSAO where CHAVE = ?", {chave}));
}

} // namespace

// The commission settlement, its payment and receipt, and the commission report.
class tst_comissoes : public QObject
{
    Q_OBJECT

private slots:
    void abertura()
    {
        TestDatabase t;
        comissoes(t);
        MensagensTeste msgs;
        JanelaFechamento j;
        // The three employees are loaded and the first is chosen, while the payment form starts
        // empty and has to be picked.
        QCOMPARE(j.campo<QComboBox>("funcionario")->currentText(), QString("ANA"));
        QCOMPARE(j.campo<QComboBox>("funcionario")->count(), 3);
        QCOMPARE(j.campo<QComboBox>("pagamento")->currentText(), QString());
        QCOMPARE(j.campo<DateEdit>("dataini")->date(), DiaDoTeste());
        QVERIFY(!j.campo<QPushButton>("imprimir")->isEnabled());

        // Enter goes from the employee through the period to "Filtrar", and there lists.
        j.campo<QComboBox>("funcionario")->setFocus();
        // The key goes to whichever widget has the focus, so each round starts where the last one
        // ended, and a wrong stop shows at once by name.
        for (const char* proximo : {"dataini", "datafim", "filtrar"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(proximo));
        }
        // On the button, Enter presses it. The listing it makes is what enables "imprimir", which
        // was disabled on opening.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(j.campo<QPushButton>("imprimir")->isEnabled());
        QCOMPARE(msgs.quantas(), 0);
    }

    // Every unpaid commission starts marked; a double click takes its mark and its amount out and back in.
    void marcacao()
    {
        TestDatabase t;
        comissoes(t);
        MensagensTeste msgs;
        JanelaFechamento j;
        j.filtra("ANA");
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(j.grade()->model()->rowCount(), 5); // the other customer's vehicle is still ANA's commission
        // 100 + 90 + 200 + 300 + 50 for the services, and 10 + 9 + 20 + 30 + 5 for the
        // commissions. The amount to pay leaves out the 5 already paid: 69.
        QCOMPARE(j.total("valor"), 740.0);
        QCOMPARE(j.total("comissao"), 74.0);
        QCOMPARE(j.total("crrncedtPagar"), 69.0);                     // the paid one is not paid again
        QCOMPARE(j.marcas(), QStringList({"S", "S", "S", "S", "N"})); // in date order
        QVERIFY(j.campo<QPushButton>("imprimir")->isEnabled());

        // Only the amount to pay follows the mark: 69 - 20 = 49, and 69 again after the second
        // click.
        j.duploClique(2); // FREIOS, 20
        QCOMPARE(j.marca(2), QString("N"));
        QCOMPARE(j.total("crrncedtPagar"), 49.0);
        j.duploClique(2);
        QCOMPARE(j.marca(2), QString("S"));
        QCOMPARE(j.total("crrncedtPagar"), 69.0);
        j.duploClique(4); // the paid one cannot be marked
        QCOMPARE(j.marca(4), QString("N"));
        QCOMPARE(j.total("crrncedtPagar"), 69.0);
        // The one row is OLEO, inserted with BAIXAR 'S'. None of the double clicks has reached the
        // table.
        QCOMPARE(t.valor("select count(*) from COMISSAO where BAIXAR = 'S'").toInt(), 1); // all in memory
    }

    void filtrarSemLista_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("imprimir");
        // A blank name is refused before anything changes. An unknown name gives no message, sets
        // the totals to zero and keeps the old rows, whereas a known employee without commissions
        // gets an empty list. "imprimir" stays enabled in all three.
        QTest::newRow("nome vazio") << "  " << QStringList{"Selecione o Funcionário! Tecle <ENTER>."} << 5 << true;
        QTest::newRow("nome desconhecido: totais zerados, lista mantida") << "ZECA" << QStringList() << 5 << true;
        QTest::newRow("funcionário sem comissões no período") << "CAIO" << QStringList() << 0 << true;
    }
    void filtrarSemLista()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, mensagens);
        QFETCH(int, linhas);
        QFETCH(bool, imprimir);
        TestDatabase t;
        comissoes(t);
        MensagensTeste msgs;
        JanelaFechamento j;
        // ANA's list goes in first, so that the second call has five rows to keep or to replace.
        j.filtra("ANA");
        j.filtra(nome);
        QCOMPARE(msgs.textos(), mensagens);
        QCOMPARE(j.grade()->model()->rowCount(), linhas);
        // Where a message is expected, the totals are not compared.
        if (mensagens.isEmpty())
            for (const char* total : {"valor", "comissao", "crrncedtPagar"})
                QCOMPARE(j.total(total), 0.0);
        QCOMPARE(j.campo<QPushButton>("imprimir")->isEnabled(), imprimir);
    }

    // Two of three marked: one cash debit of the two, the marks stored, the paid row left alone; a second
    // "Baixar" is refused until a new listing, which no longer marks what was paid.
    void baixar()
    {
        TestDatabase t;
        comissoes(t);
        MensagensTeste msgs;
        PreviewTeste previews;
        JanelaFechamento j;
        // Marks left after the two double clicks: ALINHAMENTO 10 and SUSPENSAO 30, hence the debit
        // of 40 below.
        j.filtra("ANA");
        j.duploClique(2);                                       // FREIOS stays unpaid
        j.duploClique(1);                                       // so does the other customer's vehicle
        j.campo<QComboBox>("funcionario")->setEditText("BETO"); // changed without a new listing
        // Set before the click, because the question appears and is answered while the click is
        // still running.
        msgs.responde(btSim);
        j.baixa("DINHEIRO");
        QCOMPARE(msgs.textos(), QStringList{"Confirma o pagamento da comissão selecionada?"});
        QCOMPARE(msgs.mostradas().first().tipo, TipoMensagem::Erro);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 1);
        // The debit names the employee who was listed, not the BETO now in the box. The amounts
        // come from ANA's list, so a name read from the box would charge them to the wrong person.
        QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(), QString("COMISSAO DO MECANICO : ANA"));
        QCOMPARE(t.valor("select DATA from CAIXA").toDate(), DiaDoTeste());
        // 4 is the code of DINHEIRO in FORMPAGA, looked up from the name typed in the box.
        QCOMPARE(t.valor("select PAGAMENTO from CAIXA").toInt(), 4);
        QCOMPARE(t.valor("select DEBITO from CAIXA").toDouble(), 40.0);
        QCOMPARE(estado(t, 1), QString("S/S"));
        QCOMPARE(estado(t, 3), QString("S/S"));
        // Unmarked rows are stored as well: key 6 goes from NULL to "N" in BAIXAR and stays
        // unpaid.
        QCOMPARE(estado(t, 2), QString("N/N"));
        QCOMPARE(estado(t, 6), QString("N/N"));
        // Already paid and shown as "N": the payment stores that mark but must not touch PAGOU.
        QCOMPARE(estado(t, 4), QString("S/N"));
        // BETO's commission was not in the list, so its NULL is still there.
        QCOMPARE(estado(t, 7), QString("N/-"));
        QVERIFY(!j.campo<QPushButton>("BitBtn4")->isEnabled());
        QVERIFY(j.w.isVisible());

        // The receipt: ANA's paid commissions of the period, with the sentence to sign.
        j.campo<QComboBox>("funcionario")->setEditText("ANA");
        // The receipt takes the name from the box, which is why ANA is put back first. It lists
        // what is paid in the period, OLEO included, though it was not paid just now.
        j.campo<QPushButton>("imprimir")->click();
        QCOMPARE(previews.documentos.size(), 1);
        const ReportPage& p = previews.documentos.first().pages.first();
        QVERIFY(p.findText("Relatório de Comissões  (PAGAS)"));
        QVERIFY(p.findText("RECEBI OS VALORES  DE COMISSÃO ACIMA DESCRITOS,"));
        QVERIFY(p.findText("ALINHAMENTO"));
        QVERIFY(p.findText("SUSPENSAO"));
        QVERIFY(p.findText("OLEO"));
        QVERIFY(!p.findText("FREIOS"));
        QVERIFY(p.findText("45,00")); // 10 + 30 + 5

        // Listed again: what was paid is not offered for payment.
        j.filtra("ANA");
        QVERIFY(j.campo<QPushButton>("BitBtn4")->isEnabled());
        // 9 + 20, the two left out before. They come back marked although "N" was stored for them:
        // a new listing marks by PAGOU and not by the stored BAIXAR.
        QCOMPARE(j.total("crrncedtPagar"), 29.0);
        QCOMPARE(j.marcas(), QStringList({"N", "S", "S", "N", "N"}));
    }

    // Nothing marked still pays: a debit of 0,00 and every mark stored "N", no commission paid.
    void baixarSemMarcas()
    {
        TestDatabase t;
        comissoes(t);
        MensagensTeste msgs;
        JanelaFechamento j;
        j.filtra("ANA");
        // Rows 0 to 3 are the unpaid ones. Row 4 is paid and has no mark to take off.
        for (int i = 0; i < 4; ++i)
            j.duploClique(i);
        // The amount to pay is zero, yet the total of commissions is still 74. That separates this
        // case from CAIO's in baixarNaoFazNada, where the commissions themselves add up to zero
        // and nothing is stored.
        QCOMPARE(j.total("crrncedtPagar"), 0.0);
        msgs.responde(btSim);
        j.baixa("DINHEIRO");
        QCOMPARE(t.valor("select DEBITO from CAIXA").toDouble(), 0.0);
        // The one paid row is OLEO, paid from the start.
        QCOMPARE(t.valor("select count(*) from COMISSAO where PAGOU = 'S'").toInt(), 1);
        for (int chave : {1, 2, 3, 6})
            QCOMPARE(estado(t, chave), QString("N/N"));
    }

    void baixarNaoFazNada_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("funcionario");
        QTest::newRow("resposta não") << "DINHEIRO" << false << "ANA";
        // In this row and the two after it the answer is already "yes", so only the window's own
        // checks can stop the payment.
        QTest::newRow("sem forma de pagamento") << "  " << true << "ANA";
        QTest::newRow("forma desconhecida") << "VALE" << true << "ANA";
        QTest::newRow("total de comissão zero") << "DINHEIRO" << true << "CAIO";
    }
    void baixarNaoFazNada()
    {
        QFETCH(QString, forma);
        QFETCH(bool, confirma);
        QFETCH(QString, funcionario);
        TestDatabase t;
        comissoes(t);
        MensagensTeste msgs;
        JanelaFechamento j;
        j.filtra(funcionario);
        msgs.responde(confirma ? btSim : btNao);
        j.baixa(forma);
        // Exactly one message per case: with the answer "no", nothing follows the question, and in
        // the other cases no second message appears.
        QCOMPARE(msgs.quantas(), 1);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
        QCOMPARE(t.valor("select count(*) from COMISSAO where PAGOU = 'S'").toInt(), 1);
        QVERIFY(j.campo<QPushButton>("BitBtn4")->isEnabled());
    }

    // The cash debit and the marks stand or fall together: a commission paid meanwhile at another workstation,
    // or a cash row the database refuses, stores nothing.
    void baixarRecusado_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensagem");
        // The second way to fail: the marks could be written, but the trigger raises an exception
        // on the insert into CAIXA, so the marks have to be undone with it.
        QTest::newRow("paga em outra estação") << "UPDATE COMISSAO SET PAGOU = 'S', BAIXAR = 'S' WHERE CHAVE = 3"
                                               << "Este registro foi alterado ou excluído por outro usuário";
        QTest::newRow("caixa recusado") << "CREATE TRIGGER RECUSA FOR CAIXA BEFORE INSERT AS BEGIN "
                                           "EXCEPTION RECUSA; END"
                                        << "recusado";
    }
    void baixarRecusado()
    {
        QFETCH(QString, sql);
        QFETCH(QString, mensagem);
        TestDatabase t;
        comissoes(t);
        // Created for every row because the trigger of the second one refers to it, and it must
        // exist before that trigger.
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        MensagensTeste msgs;
        JanelaFechamento j;
        j.filtra("ANA");
        // Run after the listing, so the window still holds SUSPENSAO as unpaid while the table
        // already has it as paid.
        t.exec(sql);
        msgs.responde(btSim);
        j.baixa("DINHEIRO");
        // The question, then the error.
        QCOMPARE(msgs.quantas(), 2);
        QVERIFY(msgs.ultima().contains(mensagem));
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
        // ALINHAMENTO was marked and could have been stored before the failure. Its "-" shows that
        // BAIXAR is NULL again or was never written.
        QCOMPARE(estado(t, 1), QString("N/-"));
        QCOMPARE(estado(t, 2), QString("N/N"));
        // Whether the window closes after the error depends on FechaAposErro, so the check follows
        // the flag and not one fixed outcome.
        QCOMPARE(j.w.isVisible(), !t.dados().FechaAposErro);
        // What stays on screen is not taken for paid.
        QCOMPARE(j.w.fechamento().lista().value(0, j.w.fechamento().lista().fieldIndex("PAGOU")).toString(),
                 QString("N"));
    }

    void relatorio_data()
    {
        QTest::addColumn<QString>("funcionario");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("servicos");
        QTest::addColumn<QString>("total");
        // 10 + 40 + 20 + 30 + 5, in date order across both employees. Without OLEO, which is paid,
        // the next row comes to 100.
        QTest::newRow("todas de todos") << "" << 0 << "Relatório de Comissões"
                                        << QStringList{"ALINHAMENTO", "MOTOR", "FREIOS", "SUSPENSAO", "OLEO"}
                                        << "105,00";
        QTest::newRow("a pagar de todos") << "" << 1 << "Relatório de Comissões  (A PAGAR)"
                                          << QStringList{"ALINHAMENTO", "MOTOR", "FREIOS", "SUSPENSAO"} << "100,00";
        QTest::newRow("pagas de um") << "1" << 2 << "Relatório de Comissões  (PAGAS)" << QStringList{"OLEO"} << "5,00";
        // 0 lists all and 1 the unpaid. The 7 shows that another value falls through to the paid
        // ones, like 2.
        QTest::newRow("outro valor de tipo lista as pagas")
            << "1" << 7 << "Relatório de Comissões  (PAGAS)" << QStringList{"OLEO"} << "5,00";
        QTest::newRow("todas de um") << "2" << 0 << "Relatório de Comissões" << QStringList{"MOTOR"} << "40,00";
    }
    void relatorio()
    {
        QFETCH(QString, funcionario);
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, servicos);
        QFETCH(QString, total);
        TestDatabase t;
        comissoes(t);
        // Documento returns the laid-out pages without opening a preview, so they can be searched
        // directly.
        const ReportDocument d =
            TRelcomissao().Documento(QDate(2026, 3, 1), QDate(2026, 3, 31), funcionario, QString(), tipo);
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& p = d.pages.first();
        const PageItem* cabecalho = p.findText(titulo);
        QVERIFY(cabecalho);
        // 18 points, a little less for a title too long for the room between the margin and the date block,
        // which printouts never cut.
        QVERIFY2(cabecalho->font.pointSize >= 17 && cabecalho->font.pointSize <= 18,
                 qPrintable(QString::number(cabecalho->font.pointSize)));
        QVERIFY(p.findText("Quorvel"));
        QVERIFY(p.findText("Período : 01/03/2026 até 31/03/2026"));
        QVERIFY(p.findText("Página : 1"));
        QStringList listados;
        // Picks out the service column by its place on the page: detail items whose left edge lies
        // between 95 and 140. Moving that column in the layout means changing this range too.
        for (const PageItem& i : p.items)
            if (i.band == BandKind::Detail && i.rect.left() > 95 && i.rect.left() < 140)
                listados << i.text;
        QCOMPARE(listados, servicos);
        // Never the commission of another customer's vehicle, nor April's.
        QVERIFY(!p.findText("VEICULO DE OUTRO"));
        QVERIFY(!p.findText("ABRIL"));
        QVERIFY(p.findText("Valor Total das comissões :"));
        QVERIFY(p.findText(total));
        // The vehicle's model and colour come from the vehicle row.
        QVERIFY(p.findText(funcionario == "2" ? "UNO" : "GOL"));
        QVERIFY(p.findText(funcionario == "2" ? "AZUL" : "PRATA"));
        // Found for BETO as well, whose vehicle has another plate: the plate is the one kept with
        // the commission, while model and colour come from the vehicle.
        QVERIFY(p.findText("ABC1234"));
    }

    // The employee's name of the first row heads the page, that of the last row signs it.
    void relatorioNomes()
    {
        TestDatabase t;
        comissoes(t);
        // The period ends on 04/03, so the rows are ALINHAMENTO of ANA and MOTOR of BETO. The
        // commission of 03/03 is the one on another customer's vehicle and is left out.
        const ReportDocument d = TRelcomissao().Documento(QDate(2026, 3, 1), QDate(2026, 3, 4), "", "ASSINE", 0);
        const ReportPage& p = d.pages.last();
        QVector<const PageItem*> nomes;
        for (const PageItem& i : p.items)
            if (i.text == "ANA" || i.text == "BETO")
                nomes << &i;
        // Each name is printed just once, so a name repeated on the detail lines would fail here.
        // The band then tells the heading from the signature.
        QCOMPARE(nomes.size(), 2);
        QCOMPARE(nomes[0]->text, QString("ANA"));
        QCOMPARE(nomes[0]->band, BandKind::ReportTitle);
        QCOMPARE(nomes[1]->text, QString("BETO"));
        QCOMPARE(nomes[1]->band, BandKind::Summary);
        QVERIFY(p.findText("ASSINE"));
        QVERIFY(p.findText("10,00")); // "# ,0.00" prints as "#,0.00"
        // The total of the two rows, 10 + 40.
        QVERIFY(p.findText("50,00"));
    }

    void relatorioVazio_data()
    {
        QTest::addColumn<QString>("funcionario");
        // An employee with no commissions and a code that cannot be a number end the same way: one
        // message and no preview, and no database error for the second.
        QTest::newRow("funcionário sem comissões") << "3";
        QTest::newRow("código que não é número") << "1A";
    }
    void relatorioVazio()
    {
        QFETCH(QString, funcionario);
        TestDatabase t;
        comissoes(t);
        MensagensTeste msgs;
        PreviewTeste previews;
        TRelcomissao().ImprimeComissao(QDate(2026, 3, 1), QDate(2026, 3, 31), funcionario, QString(), 0);
        QCOMPARE(msgs.textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
        QCOMPARE(previews.documentos.size(), 0);
    }

    // The report dialog: a code that is not an employee's is refused where it was typed; the choice of
    // commissions goes to the report.
    void consulta()
    {
        TestDatabase t;
        comissoes(t);
        MensagensTeste msgs;
        PreviewTeste previews;
        Tconsultacomissao w;
        CadastroTeste::mostra(w);
        QCOMPARE(w.dataInicial()->date(), DiaDoTeste());
        QVERIFY(w.findChild<QRadioButton*>("todas")->isChecked());
        CodeEdit* codigo = w.codigoFuncionario()->codigo();
        // "X" is not a number and "9" is no employee's code. Both get the same message, and the
        // focus goes back to the field. The messages are cleared in each round so that one text is
        // compared at a time.
        for (const char* errado : {"X", "9"}) {
            msgs.limpa();
            CadastroTeste::digitaESai(codigo, errado);
            QCOMPARE(msgs.textos(), QStringList{"Funcionário não encontrado! Informe corretamente."});
            QCOMPARE(w.focusWidget(), static_cast<QWidget*>(codigo));
        }
        msgs.limpa();
        CadastroTeste::digitaESai(codigo, "2");
        QCOMPARE(w.codigoFuncionario()->nome()->text(), QString("BETO"));
        w.dataInicial()->setDate(QDate(2026, 3, 1));
        w.dataFinal()->setDate(QDate(2026, 3, 31));
        // Together with code 2 this should leave one commission, MOTOR. The absence of
        // ALINHAMENTO, unpaid but ANA's, shows that the employee reached the report as well as the
        // choice.
        w.findChild<QRadioButton*>("aPagar")->setChecked(true);
        w.findChild<QPushButton*>("BitBtn2")->click();
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(previews.documentos.size(), 1);
        const ReportPage& p = previews.documentos.first().pages.first();
        QVERIFY(p.findText("Relatório de Comissões  (A PAGAR)"));
        QVERIFY(p.findText("MOTOR"));
        QVERIFY(!p.findText("ALINHAMENTO"));
    }
};

QTEST_MAIN(tst_comissoes)
#include "tst_comissoes.moc"
