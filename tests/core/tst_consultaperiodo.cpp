/*
 * Exercises the base class of the period windows through a small derived window that lists cash
 * rows, totals their credits and records print requests. A click on the list button goes through
 * the period check and ConfereFiltros, then DefineListagem, ZeraTotais and Totaliza; the print
 * button passes the same checks and ends in Imprime. The tests type dates, click the buttons and
 * look at the grid's rows, the total, the messages and the recorded periods. The last test covers
 * the administrator check made before a window opens.
 */
#include "core/Permissao.h"
#include "core/SessaoUsuario.h"
#include "core/TConsultaPeriodo.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "support/DialogosTeste.h"
#include "support/MensagensTeste.h"
#include "support/RelogioFixo.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// A period window as the real ones are made: the cash rows of the period, a check box that keeps only the
// credits, the credits' total, and a printout that only notes the period it was asked for.
class ConsultaTeste : public TConsultaPeriodo
{
    Q_OBJECT
public:
    // The default form names the date fields dataini and datafim, the names by which
    // periodoRecusado later finds them. An empty form gives a window without a period.
    explicit ConsultaTeste(QWidget* pai = nullptr,
                           const FormaPeriodo& forma = {QStringLiteral("Período"), QStringLiteral("Data Inicial :"),
                                                        QStringLiteral("dataini"), QStringLiteral("Data Final :"),
                                                        QStringLiteral("datafim")})
        : TConsultaPeriodo(pai, QStringLiteral("ConsultaTeste"), QStringLiteral("Consulta de teste"), forma)
    {
        soCreditos = new QCheckBox(QStringLiteral("Só créditos"));
        soCreditos->setObjectName(QStringLiteral("soCreditos"));
        adicionaNoPeriodo(soCreditos);
        criaBotaoListar(QStringLiteral("listar"), QStringLiteral("Listar"));
        criaGrade(QStringLiteral("grade"),
                  {{QStringLiteral("DATA"), QStringLiteral("Data"), {}},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), {}}},
                  {80});
        total = criaTotal(QStringLiteral("total"), QStringLiteral("Total :"));
        criaBotaoImprimir(QStringLiteral("imprimir"), QStringLiteral("Imprimir"), Lugar::Rodape);
        criaBotaoFechar(QStringLiteral("fechar"));
    }

    using TConsultaPeriodo::setDataEmBranco;

    QCheckBox* soCreditos;
    CurrencyEdit* total;
    bool recusaFiltros = false;
    // Periods in the order they were printed; an empty list proves that a refusal stopped the
    // printout.
    QVector<Periodo> impressos;

protected:
    // The window shows its own message before refusing; the tests expect exactly that one text, so
    // the base must not add another.
    bool ConfereFiltros(const Periodo&) override
    {
        if (recusaFiltros)
            MostraMensagem(QStringLiteral("Filtro recusado"));
        return !recusaFiltros;
    }
    void DefineListagem(RecordSet& rs, const Periodo& p) override
    {
        // A null start means the window has no period, and then the check box is ignored too.
        // Otherwise both ends are included, and the parameters follow the order of the question
        // marks.
        if (p.inicio.isNull())
            rs.setCommandText(QStringLiteral("SELECT * FROM CAIXA ORDER BY DATA"));
        else if (soCreditos->isChecked())
            rs.setCommandText(QStringLiteral("SELECT * FROM CAIXA WHERE DATA >= ? AND DATA <= ? AND CREDITO > 0 "
                                             "ORDER BY DATA"),
                              {p.inicio, p.fim});
        else
            rs.setCommandText(QStringLiteral("SELECT * FROM CAIXA WHERE DATA >= ? AND DATA <= ? ORDER BY DATA"),
                              {p.inicio, p.fim});
    }
    // Without this reset a listing that fails would go on showing the total of the previous one.
    void ZeraTotais() override { total->setValue(Currency()); }
    void Totaliza(RecordSet& rs) override
    {
        QVERIFY(!grade()->updatesEnabled()); // the grid is not repainted row by row
        Currency soma;
        // Adds up the credits of the listed rows, for the whole month 100 + 0 + 50.25 = 150.25.
        // The loop leaves the record set past its end, so it is moved back to the first row
        // afterwards.
        for (rs.first(); !rs.eof(); rs.next())
            soma += Currency::fromDouble(rs.asDouble(QStringLiteral("CREDITO")));
        total->setValue(soma);
        rs.first();
    }
    void Imprime(const Periodo& p) override { impressos.append(p); }
};

} // namespace

class tst_consultaperiodo : public QObject
{
    Q_OBJECT

    static void movimento(TestDatabase& t)
    {
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, DEBITO) VALUES ('VENDA', '2026-03-02', 100, 0)");
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, DEBITO) VALUES ('LUZ', '2026-03-05', 0, 30)");
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, DEBITO) VALUES ('SERVICO', '2026-03-31', 50.25, 0)");
    }

    // Sets text and not dates, so that blank fields and impossible days such as 31/02/2026 can be
    // entered.
    static void periodo(ConsultaTeste& w, const QString& inicio, const QString& fim)
    {
        w.dataInicial()->setText(inicio);
        w.dataFinal()->setText(fim);
    }

    static int linhas(ConsultaTeste& w) { return w.findChild<QTableView*>("grade")->model()->rowCount(); }

private slots:
    void listaOPeriodoComOsFiltrosDaJanela_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("soCreditos");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<double>("total");
        QTest::newRow("mês inteiro") << "01/03/2026"
                                     << "31/03/2026" << false << 3 << 150.25;
        // The filter drops the debit row, which adds nothing to the credits. The total therefore
        // stays at 150.25 and only the row count, 2 instead of 3, shows that the filter worked.
        QTest::newRow("filtro da janela") << "01/03/2026"
                                          << "31/03/2026" << true << 2 << 150.25;
        // The period starts and ends on days that have a row, so 2 rows prove that neither end is
        // left out.
        QTest::newRow("os dois dias incluídos") << "02/03/2026"
                                                << "05/03/2026" << false << 2 << 100.0;
        QTest::newRow("período sem linhas") << "01/04/2026"
                                            << "30/04/2026" << false << 0 << 0.0;
        // A reversed period is not refused: no message appears, the listing is empty and the
        // printout still receives the dates as typed.
        QTest::newRow("início depois do fim") << "31/03/2026"
                                              << "01/03/2026" << false << 0 << 0.0;
    }
    void listaOPeriodoComOsFiltrosDaJanela()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(bool, soCreditos);
        QFETCH(int, linhas);
        QFETCH(double, total);
        TestDatabase t;
        movimento(t);
        MensagensTeste msgs;
        ConsultaTeste w;
        w.show();
        QCOMPARE(w.dataInicial()->date(), DiaDoTeste());
        QCOMPARE(w.dataFinal()->date(), DiaDoTeste());
        // A figure that no row expects, so even an expected total of 0 proves that the listing
        // replaced it.
        w.total->setValue(Currency::fromDouble(999)); // the last listing's total
        periodo(w, inicio, fim);
        w.soCreditos->setChecked(soCreditos);
        w.findChild<QPushButton*>("listar")->click();
        QCOMPARE(msgs.quantas(), 0);
        // The fetched variable linhas hides the helper of the same name, so the helper is reached
        // through this.
        QCOMPARE(this->linhas(w), linhas);
        QCOMPARE(w.total->value().toDouble(), total);
        QVERIFY(w.findChild<QTableView*>("grade")->updatesEnabled());
        w.findChild<QPushButton*>("imprimir")->click();
        // The printout is requested even when the listing came out empty.
        QCOMPARE(w.impressos.size(), 1);
        QCOMPARE(w.impressos[0].inicio, QDate::fromString(inicio, "dd/MM/yyyy"));
        QCOMPARE(w.impressos[0].fim, QDate::fromString(fim, "dd/MM/yyyy"));
    }

    // A window without a period lists and prints everything; its actions get an empty period.
    void janelaSemPeriodo()
    {
        TestDatabase t;
        movimento(t);
        MensagensTeste msgs;
        ConsultaTeste w(nullptr, FormaPeriodo{});
        w.show();
        QVERIFY(!w.dataInicial());
        QVERIFY(w.findChildren<DateEdit*>().isEmpty());
        // The check box was added to the period area, and it must still be shown when there are no
        // dates.
        QVERIFY(w.soCreditos->isVisible());
        w.findChild<QPushButton*>("listar")->click();
        QCOMPARE(linhas(w), 3);
        QCOMPARE(w.total->value().toDouble(), 150.25);
        w.findChild<QPushButton*>("imprimir")->click();
        QCOMPARE(w.impressos.size(), 1);
        QVERIFY(w.impressos[0].inicio.isNull() && w.impressos[0].fim.isNull());
        QCOMPARE(msgs.quantas(), 0);
    }

    // A refused period or filter tells why once and neither lists nor prints.
    void periodoRecusado_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("cala");
        QTest::addColumn<bool>("recusaFiltros");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        const QString invalida = QStringLiteral("Data inválida! Tecle <ENTER>.");
        QTest::newRow("data inicial em branco") << ""
                                                << "31/03/2026" << false << false << invalida << "dataini";
        QTest::newRow("data final impossível") << "01/03/2026"
                                               << "31/02/2026" << false << false << invalida << "datafim";
        // Cala silences the message for a blank date but does not accept the date: nothing may be
        // listed or printed here either.
        QTest::newRow("em branco, calado") << "01/03/2026"
                                           << "" << true << false << ""
                                           << "";
        // The end is blank and silenced, but the start is a day that does not exist, and that is
        // reported in either mode.
        QTest::newRow("impossível, mesmo calado") << "30/02/2026"
                                                  << "" << true << false << invalida << "dataini";
        // An empty foco means that the focus is not checked for the row.
        QTest::newRow("filtro da janela recusado") << "01/03/2026"
                                                   << "31/03/2026" << false << true << "Filtro recusado"
                                                   << "";
    }
    void periodoRecusado()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(bool, cala);
        QFETCH(bool, recusaFiltros);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TestDatabase t;
        movimento(t);
        MensagensTeste msgs;
        ConsultaTeste w;
        w.show();
        w.findChild<QPushButton*>("listar")->click(); // today: a listing to keep
        // The total is changed by hand after a good listing. If a refused click got as far as
        // ZeraTotais or Totaliza, the 7 would be gone at the end.
        w.total->setValue(Currency::fromDouble(7));
        w.recusaFiltros = recusaFiltros;
        w.setDataEmBranco(cala ? DataEmBranco::Cala : DataEmBranco::Avisa);
        periodo(w, inicio, fim);
        // Listing and printing share the same checks, so each button must give the same single
        // message.
        for (const char* botao : {"listar", "imprimir"}) {
            msgs.limpa();
            // The focus is parked on another button first, so finding it in the date field proves
            // that the refusal moved it there.
            w.findChild<QPushButton*>("fechar")->setFocus();
            w.findChild<QPushButton*>(botao)->click();
            QCOMPARE(msgs.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
            if (!foco.isEmpty())
                QCOMPARE(w.focusWidget(), w.findChild<DateEdit*>(foco));
        }
        QCOMPARE(w.total->value().toDouble(), 7.0);
        QVERIFY(w.impressos.isEmpty());
        QVERIFY(w.isVisible());
    }

    // A select that fails is shown; the totals do not keep the last period's figures and the grid paints again.
    void listagemComFalha()
    {
        TestDatabase t;
        movimento(t);
        MensagensTeste msgs;
        ConsultaTeste w;
        w.show();
        periodo(w, "01/03/2026", "31/03/2026");
        w.findChild<QPushButton*>("listar")->click();
        QCOMPARE(w.total->value().toDouble(), 150.25);
        // With the check box off the statement does not name CREDITO, but Totaliza asks for that
        // column by name.
        t.exec("ALTER TABLE CAIXA DROP CREDITO");
        w.findChild<QPushButton*>("listar")->click();
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(w.total->value().isZero());
        QVERIFY(w.findChild<QTableView*>("grade")->updatesEnabled());
        QVERIFY(w.isVisible());
    }

    // Enter moves on through the dates and the window's own widgets, added after the base built its own.
    void enterPassaPelosCamposDaJanela()
    {
        TestDatabase t;
        ConsultaTeste w;
        w.show();
        // QApplication::focusWidget() is null while the application has no active window, so the
        // test waits for activation before it sends keys.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.dataInicial()->setFocus();
        QTest::keyClick(w.dataInicial(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), w.dataFinal());
        w.soCreditos->setFocus();
        QTest::keyClick(w.soCreditos, Qt::Key_Return);
        // Only leaving the check box is required; the test does not fix which widget comes next.
        QTRY_VERIFY(QApplication::focusWidget() != w.soCreditos);
    }

    void portaoDoAdministrador_data()
    {
        QTest::addColumn<QString>("administrador");
        QTest::addColumn<bool>("abre");
        QTest::newRow("administrador") << "S" << true;
        QTest::newRow("outro usuário") << "N" << false;
        // Only "S" opens the window; an empty mark is refused just as "N" is.
        QTest::newRow("sem marca") << "" << false;
    }
    void portaoDoAdministrador()
    {
        QFETCH(QString, administrador);
        QFETCH(bool, abre);
        TestDatabase t;
        MensagensTeste msgs;
        Sessao.Administrador = administrador;
        DialogosTeste dialogos;
        QString aberta;
        // The reply notes which window appeared and closes it. In the refused rows it is not used
        // and aberta stays empty.
        dialogos.responde([&](QWidget* d) {
            aberta = d->objectName();
            d->close();
        });
        AbreParaAdministrador<ConsultaTeste>(nullptr);
        QCOMPARE(aberta, abre ? QStringLiteral("ConsultaTeste") : QString());
        QCOMPARE(msgs.textos(), abre ? QStringList() : QStringList{"Usuário não tem permissão."});
        // Sessao is global, so the mark is cleared for whatever runs next.
        Sessao.Administrador.clear();
    }
};

QTEST_MAIN(tst_consultaperiodo)
#include "tst_consultaperiodo.moc"
