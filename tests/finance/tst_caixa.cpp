/*
 * Drives the cash book windows as a user would, by filling fields and clicking buttons, and checks
 * what reaches the table CAIXA, the screen and the printout. Widgets are found by their object
 * names, so renaming one in a window breaks these tests. Tests set up a TestDatabase first, then
 * MensagensTeste to collect the messages, then the window. They cover the entry of expenses, the
 * totals of a period, its report, the query window that prints it and the permission needed to
 * open the windows.
 */
#include "core/Janelas.h"
#include "finance/TConsultaCaixa.h"
#include "finance/TContDespesas.h"
#include "finance/TFechCaixa.h"
#include "finance/TRelatFechCaixa.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/UpperEdit.h"
#include "support/AberturaTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

class tst_caixa : public QObject
{
    Q_OBJECT

    void formas(TestDatabase& t)
    {
        // The codes are set by hand rather than drawn from the generator, so that tests can expect
        // PAGAMENTO = 2 for CHEQUE.
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'DINHEIRO', 0)");
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (2, 'CHEQUE', 0)");
    }

    // March 2026: credits 100 + 50, debits 30 + 20; empty columns as other windows leave them.
    void movimento(TestDatabase& t)
    {
        formas(t);
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, PAGAMENTO) VALUES ('O.S. : 1 CLIENTE : ANA', "
               "'2026-03-02', 100, 1)");
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, DEBITO) VALUES ('LUZ', '2026-03-05', 30)");
        // This row carries both a credit and a debit and falls on the last day of March, so a
        // listing must include its end date and count both columns.
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO, DEBITO, PAGAMENTO) VALUES ('TROCO', '2026-03-31', 50, 20, "
               "2)");
        // Lies one day past the period; its 999 would stand out in a total that wrongly took it
        // in.
        t.exec("INSERT INTO CAIXA (DESCRICAO, DATA, CREDITO) VALUES ('ABRIL', '2026-04-01', 999)");
    }

    // The expense window with shortcuts to its fields. Tests declare it after the database and the
    // message collector, so it is destroyed before them.
    struct JanelaDespesas
    {
        TContDespesas w;
        JanelaDespesas() { w.show(); }
        // findChild gives null when no child has both this name and this type, so T must be the
        // widget's class or a base of it.
        template <typename T> T* campo(const char* n) { return w.findChild<T*>(n); }
        void preenche(const QString& descricao, const char* valor, const QString& forma, bool debito)
        {
            campo<UpperEdit>("descricao")->setText(descricao);
            // valor must be a text that Currency can read, because the result is used without a
            // check.
            campo<CurrencyEdit>("valor")->setValue(*Currency::fromText(valor));
            // Some tests pass a text that is not in the list, such as "VALE". QComboBox takes that
            // over only when it is editable; otherwise the old choice would stay.
            campo<QComboBox>("pagamento")->setCurrentText(forma);
            campo<QRadioButton>(debito ? "debito" : "credito")->setChecked(true);
        }
        void salva() { campo<QPushButton>("salvar")->click(); }
    };

private slots:
    void despesaGravada_data()
    {
        QTest::addColumn<bool>("debito");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QVariant>("codigo");
        // A known payment method is stored by its code; one that is not in FORMPAGA is still
        // accepted, with PAGAMENTO left null.
        QTest::newRow("crédito com forma conhecida") << false << "CHEQUE" << QVariant(2);
        QTest::newRow("débito com forma desconhecida") << true << "VALE" << QVariant();
    }
    void despesaGravada()
    {
        QFETCH(bool, debito);
        QFETCH(QString, forma);
        QFETCH(QVariant, codigo);
        TestDatabase t;
        formas(t);
        MensagensTeste msgs;
        JanelaDespesas j;
        // CHEQUE has code 2 and DINHEIRO code 1, so the list is not in order of code.
        QCOMPARE(j.campo<QComboBox>("pagamento")->currentText(), QString("CHEQUE")); // first in order
        QCOMPARE(j.campo<DateEdit>("data")->date(), DiaDoTeste());
        j.preenche("  CONTA DE LUZ", "123,45", forma, debito);
        // A day other than the default shows that the typed date is the one saved, and makes the
        // return to DiaDoTeste() visible below.
        j.campo<DateEdit>("data")->setDate(QDate(2026, 3, 9));
        j.salva();
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 1);
        QCOMPARE(t.valor("select DESCRICAO from CAIXA").toString(), QString("  CONTA DE LUZ"));
        QCOMPARE(t.valor("select DATA from CAIXA").toDate(), QDate(2026, 3, 9));
        QCOMPARE(t.valor("select CREDITO from CAIXA").toDouble(), debito ? 0.0 : 123.45);
        QCOMPARE(t.valor("select DEBITO from CAIXA").toDouble(), debito ? 123.45 : 0.0);
        const QVariant pag = t.valor("select PAGAMENTO from CAIXA");
        // Brought to a plain int or an invalid QVariant, because a null from the database still
        // carries a type and would not compare equal to the QVariant() of the data row.
        QCOMPARE(pag.isNull() ? QVariant() : QVariant(pag.toInt()), codigo);
        // Ready for the next entry; the credit/debit choice stays.
        QVERIFY(j.campo<UpperEdit>("descricao")->text().isEmpty());
        QVERIFY(j.campo<CurrencyEdit>("valor")->value().isZero());
        QCOMPARE(j.campo<DateEdit>("data")->date(), DiaDoTeste());
        // The first method is chosen again even after a text such as "VALE" that was not in the
        // list.
        QCOMPARE(j.campo<QComboBox>("pagamento")->currentIndex(), 0);
        QCOMPARE(j.campo<QRadioButton>("debito")->isChecked(), debito);
    }

    void despesaIncompleta_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("forma");
        // Each row breaks a single rule and keeps the other fields valid, so the refusal can be
        // traced to that field.
        QTest::newRow("valor zero") << "LUZ"
                                    << "0"
                                    << "DINHEIRO";
        QTest::newRow("valor negativo") << "LUZ"
                                        << "-5"
                                        << "DINHEIRO";
        QTest::newRow("descrição só com espaços") << "   "
                                                  << "10"
                                                  << "DINHEIRO";
        QTest::newRow("sem forma de pagamento") << "LUZ"
                                                << "10"
                                                << "  ";
    }
    void despesaIncompleta()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, valor);
        QFETCH(QString, forma);
        TestDatabase t;
        formas(t);
        MensagensTeste msgs;
        JanelaDespesas j;
        // The temporary byte array lives until the call returns, which is as long as preenche()
        // needs the pointer.
        j.preenche(descricao, valor.toLatin1(), forma, false);
        j.salva();
        QCOMPARE(msgs.textos(), QStringList{"Campo obrigatórios não foram preenchidos! Tecle <ENTER>."});
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
        // A refused entry leaves the text in place, blanks included, so the user can correct it.
        QCOMPARE(j.campo<UpperEdit>("descricao")->text(), descricao);
    }

    void despesaSemFormasCadastradas()
    {
        TestDatabase t;
        MensagensTeste msgs;
        JanelaDespesas j;
        // With no payment methods registered the list is empty, and saving is refused with the
        // same message as for a field left blank.
        QCOMPARE(j.campo<QComboBox>("pagamento")->count(), 0);
        j.preenche("LUZ", "10", QString(), false);
        j.salva();
        QCOMPARE(msgs.textos(), QStringList{"Campo obrigatórios não foram preenchidos! Tecle <ENTER>."});
    }

    void despesaRecusadaGuardaODigitado()
    {
        TestDatabase t;
        formas(t);
        // The trigger makes the server refuse the insert after the window's own checks have
        // passed, which is the only way to reach the error path with valid input.
        t.exec("CREATE EXCEPTION RECUSA 'recusado'");
        t.exec("CREATE TRIGGER RECUSA_CX FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION RECUSA; END");
        MensagensTeste msgs;
        JanelaDespesas j;
        j.preenche("CONTA DE AGUA", "80", "DINHEIRO", true);
        j.salva();
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(msgs.ultima().contains("Erro inesperado"));
        QCOMPARE(j.campo<UpperEdit>("descricao")->text(), QString("CONTA DE AGUA"));
        QCOMPARE(j.campo<CurrencyEdit>("valor")->value(), *Currency::fromText("80"));
        // Whether the window closes depends on the FechaAposErro flag; the test accepts either
        // outcome as long as the two agree.
        QCOMPARE(j.w.isVisible(), !t.dados().FechaAposErro);
        QCOMPARE(t.valor("select count(*) from CAIXA").toInt(), 0);
    }

    void fechamentoTotais_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<double>("credito");
        QTest::addColumn<double>("debito");
        QTest::addColumn<bool>("vermelho");
        // The month gives credits 100 + 50 = 150 and debits 30 + 20 = 50, so the balance is 100
        // and blue. March 5 alone gives 0 - 30 = -30, in red. A reversed period finds no rows, and
        // its balance of 0 counts as not negative, so it is blue.
        QTest::newRow("mês com crédito e débito na mesma linha")
            << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 3 << 150.0 << 50.0 << false;
        QTest::newRow("um dia só, saldo negativo")
            << QDate(2026, 3, 5) << QDate(2026, 3, 5) << 1 << 0.0 << 30.0 << true;
        QTest::newRow("início depois do fim") << QDate(2026, 3, 31) << QDate(2026, 3, 1) << 0 << 0.0 << 0.0 << false;
    }
    void fechamentoTotais()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(int, linhas);
        QFETCH(double, credito);
        QFETCH(double, debito);
        QFETCH(bool, vermelho);
        TestDatabase t;
        movimento(t);
        MensagensTeste msgs;
        TFechCaixa w;
        w.show();
        QCOMPARE(w.findChild<DateEdit*>("DataInicial")->date(), DiaDoTeste());
        w.findChild<DateEdit*>("DataInicial")->setDate(inicio);
        w.findChild<DateEdit*>("DataFinal")->setDate(fim);
        w.findChild<QPushButton*>("BitBtn1")->click();
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(w.findChild<QTableView*>("DBGrid1")->model()->rowCount(), linhas);
        QCOMPARE(w.findChild<CurrencyEdit*>("credito")->value().toDouble(), credito);
        QCOMPARE(w.findChild<CurrencyEdit*>("debito")->value().toDouble(), debito);
        auto* saldo = w.findChild<CurrencyEdit*>("saldo");
        QCOMPARE(saldo->value().toDouble(), credito - debito);
        QCOMPARE(saldo->palette().color(QPalette::Text), QColor(vermelho ? Qt::red : Qt::blue));
        // Only the full month has three rows, and the cell checks need them. Row 1 is LUZ, which
        // has no credit, and row 2 is TROCO, paid by CHEQUE.
        if (linhas == 3) {
            auto* m = w.findChild<QTableView*>("DBGrid1")->model();
            QCOMPARE(m->index(1, 2).data().toString(), QString("0,00")); // an empty credit shows as 0
            QCOMPARE(m->index(2, 4).data().toString(), QString("CHEQUE"));
            // recNo() counts from 0, so 2 is the third and last row.
            QCOMPARE(w.clntdtstDados.recNo(), 2); // stands on the last row
        }
    }

    // A listing that fails shows the error and zero totals, not the last period's.
    void fechamentoComFalhaZeraTotais()
    {
        TestDatabase t;
        movimento(t);
        MensagensTeste msgs;
        TFechCaixa w;
        w.show();
        w.findChild<DateEdit*>("DataInicial")->setDate(QDate(2026, 3, 1));
        w.findChild<DateEdit*>("DataFinal")->setDate(QDate(2026, 3, 31));
        w.findChild<QPushButton*>("BitBtn1")->click();
        // A successful listing comes first, so the zeros checked later must come from the failure
        // and not from a window that was never filled.
        QCOMPARE(w.findChild<CurrencyEdit*>("credito")->value().toDouble(), 150.0);
        // Removing a column the listing depends on makes the next click fail in the database.
        t.exec("ALTER TABLE CAIXA DROP PAGAMENTO");
        w.findChild<QPushButton*>("BitBtn1")->click();
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(w.isVisible());
        for (const char* total : {"credito", "debito", "saldo"})
            QVERIFY2(w.findChild<CurrencyEdit*>(total)->value().isZero(), total);
        // Nor does the printout pass the failure off as an empty period.
        PreviewTeste preview;
        // Printing fails for the same reason and adds a second message, which must be the error
        // and not the notice for an empty period.
        w.findChild<QPushButton*>("BitBtn3")->click();
        QCOMPARE(msgs.quantas(), 2);
        QVERIFY(!msgs.ultima().contains("Nada encontrado"));
        QVERIFY(preview.documentos.isEmpty());
    }

    void relatorio()
    {
        TestDatabase t;
        movimento(t);
        MensagensTeste msgs;
        PreviewTeste preview;
        TRelatFechCaixa r;
        r.ImprimeFechamento(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(preview.documentos.size(), 1);
        QCOMPARE(preview.titulos, QStringList{"Relatório de Fechamento de Caixa"});
        const ReportDocument& d = preview.documentos[0];
        QCOMPARE(d.pageCount(), 1);
        const ReportPage& p = d.pages[0];
        const QStringList textos = p.texts();
        for (const char* esperado :
             {"FECHAMENTO DE CAIXA", "Período 01/03/2026 até 31/03/2026", "Data", "Descrição", "Recebidos", "Pagos",
              "Forma de Pagamento", "O.S. : 1 CLIENTE : ANA", "LUZ", "TROCO", "02/03/2026", "31/03/2026", "DINHEIRO",
              "CHEQUE", "Total em caixa:", "Pagina : 1"})
            QVERIFY2(textos.contains(QString::fromUtf8(esperado)), esperado);
        QVERIFY(!textos.contains("ABRIL"));
        // Sums of every credit and every debit, whatever the other column holds.
        const auto noResumo = [&](const QString& texto) {
            // The search is limited to the summary band because 100,00 and 50,00 also appear as
            // the credits of single rows; a search of the whole page would find them even if the
            // totals were wrong. The expected sums are 150 and 50, with a balance of 100.
            for (const PageItem& i : p.items)
                if (i.band == BandKind::Summary && i.text == texto)
                    return true;
            return false;
        };
        QVERIFY(noResumo("150,00"));
        QVERIFY(noResumo("50,00"));
        QVERIFY(noResumo("100,00"));
        QCOMPARE(textos.count("0,00"), 2); // the empty debit and the empty credit
        QVERIFY(p.findText("Data : " + DiaDoTeste().toString("dd/MM/yyyy")));
    }

    void relatorioDePeriodoVazio_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::newRow("sem movimento") << QDate(2025, 1, 1) << QDate(2025, 1, 31);
        // There are entries between the two dates, so this shows that a reversed period is not
        // swapped but treated as empty.
        QTest::newRow("início depois do fim") << QDate(2026, 3, 31) << QDate(2026, 3, 1);
    }
    void relatorioDePeriodoVazio()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        TestDatabase t;
        movimento(t);
        MensagensTeste msgs;
        PreviewTeste preview;
        TConsultaCaixa w;
        w.show();
        w.findChild<DateEdit*>("dataini")->setDate(inicio);
        w.findChild<DateEdit*>("datafim")->setDate(fim);
        w.findChild<QPushButton*>("BitBtn1")->click();
        // An empty period gives a notice instead of a blank report: no preview is opened and the
        // window stays for another try.
        QCOMPARE(msgs.textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
        QVERIFY(preview.documentos.isEmpty());
        QVERIFY(w.isVisible());
    }

    // The main window's entries, by the names it opens them with.
    void entradasDaJanelaPrincipal_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("soAdministrador");
        QTest::newRow("Despesas") << "TContDespesas" << true;
        QTest::newRow("Fechamento de caixa") << "TFechCaixa" << true;
        QTest::newRow("Consulta de caixa") << "TConsultaCaixa" << true;
        QTest::newRow("Finalizar O. S.") << "TfechaOrdemServico" << false;
    }
    void entradasDaJanelaPrincipal()
    {
        QFETCH(QString, janela);
        QFETCH(bool, soAdministrador);
        TestDatabase t;
        MensagensTeste msgs;
        // The names must be registered before JanelaAberta() can open a window by one of them.
        RegistraJanelasDoSistema();
        // The second argument tells whether the user is an administrator. A refused window gives
        // an empty name; an opened one gives its own.
        QCOMPARE(JanelaAberta(janela, false), soAdministrador ? QString() : janela);
        QCOMPARE(msgs.textos(), soAdministrador ? QStringList{"Usuário não tem permissão."} : QStringList{});
        QCOMPARE(JanelaAberta(janela, true), janela);
        // The count is unchanged from the first call, so opening as administrator added no
        // message.
        QCOMPARE(msgs.quantas(), soAdministrador ? 1 : 0);
    }
};

QTEST_MAIN(tst_caixa)
#include "tst_caixa.moc"
