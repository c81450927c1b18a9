/*
 * Tests the window that sets which menu entries a user may use, over the menu of a real main
 * window. A user is chosen and displayed, the flags are toggled in the grid, and saving writes
 * them to ACESSO as one string with a letter per menu entry. The position in that string is the
 * grid row, which follows the order of EntradasComAcesso, so menu, grid and stored text must stay
 * in step. The last test saves a flag and logs in to see its effect.
 */
#include "core/CampoSenha.h"
#include "core/Senhas.h"
#include "core/Sistema.h"
#include "core/frmSenha.h"
#include "core/untControleAcesso.h"
#include "support/DialogosTeste.h"
#include "support/JanelasCoreTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using JanelasCoreTeste::filho;

// The access-control window over the main window's real menu: its rows, and the flags it writes.
class tst_controleacesso : public QObject
{
    Q_OBJECT

    static void usuario(TestDatabase& t, const QString& nome, const QString& senha, const QVariant& acesso)
    {
        t.exec("insert into USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) values (?, ?, 'N', ?)",
               {nome, senha, acesso});
    }

    // NULL and empty text both come back as an empty string.
    static QString acesso(TestDatabase& t, const QString& nome)
    {
        return t.valor("select ACESSO from USUARIOS where USUARIO = ?", {nome}).toString();
    }

    // Reads the edit value of each row, top to bottom, so a column of flags can be joined and
    // compared with the stored string.
    static QStringList coluna(QTableView* grade, int c)
    {
        QStringList v;
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            v << grade->model()->index(i, c).data(Qt::EditRole).toString();
        return v;
    }

    // A name that is not in the list gives index -1, which leaves no user chosen, and the button
    // would then only show its message.
    static void exibe(TfrmControleAcesso& j, const QString& nome)
    {
        auto* combo = filho<QComboBox>(j, "cmbbxUsuario");
        combo->setCurrentIndex(combo->findText(nome));
        QTest::mouseClick(filho<QPushButton>(j, "btbtnExibirAcesso"), Qt::LeftButton);
    }

    static void clicaLiberado(TfrmControleAcesso& j, int linha)
    {
        auto* grade = filho<QTableView>(j, "dbgrdDados");
        const QModelIndex c = grade->model()->index(linha, 1);
        // A row outside the visible part of the grid has no clickable point in the viewport, so it
        // is scrolled into view before its rectangle is taken.
        grade->scrollTo(c);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(c).center());
    }

private slots:
    // The session is global, and a login made by one test must not reach the next.
    void init() { Sessao = SessaoUsuario(); }

    void asEntradasDoMenu()
    {
        TestDatabase t;
        MensagensTeste msgs;
        usuario(t, "ZECA", "ZZZ", QVariant());
        usuario(t, "ANA", "AAA", QVariant());
        TFormPrincipal w(nullptr, false);
        TfrmControleAcesso j(w.menuBar(), &w);
        j.show();
        auto* grade = filho<QTableView>(j, "dbgrdDados");
        QStringList dicas;
        for (QAction* a : EntradasComAcesso(w.menuBar()))
            dicas << a->statusTip();
        QCOMPARE(dicas.size(), 37);
        QCOMPARE(coluna(grade, 0), dicas);
        QCOMPARE(coluna(grade, 0).first(), QString("Cadastro->Clientes"));
        QCOMPARE(coluna(grade, 0).last(), QString("Dados da empresa desenvolvedora"));
        // Splitting on an empty separator gives one item per character, so this is a list of 37
        // separate "S" entries.
        QCOMPARE(coluna(grade, 1), QString("S").repeated(37).split("", Qt::SkipEmptyParts));
        QVERIFY(!grade->isEnabled());
        QVERIFY(!filho<QPushButton>(j, "btbtnGravar")->isEnabled());
        QVERIFY(!filho<QPushButton>(j, "btbtnCancelar")->isEnabled());
        auto* combo = filho<QComboBox>(j, "cmbbxUsuario");
        QCOMPARE(combo->count(), 2);
        // ZECA was inserted first, so finding ANA at the top shows that the names are sorted.
        QCOMPARE(combo->itemText(0), QString("ANA"));
        QCOMPARE(combo->currentIndex(), -1);

        // No user chosen: the message, and the window stays as it was.
        QTest::mouseClick(filho<QPushButton>(j, "btbtnExibirAcesso"), Qt::LeftButton);
        QCOMPARE(msgs.textos(), QStringList{"Selecione o usuário desejado."});
        // isEnabledTo looks at the combo box and the containers between it and the window, so a
        // disabled panel around it would be noticed too.
        QVERIFY(combo->isEnabled() && combo->isEnabledTo(&j));
        QVERIFY(!grade->isEnabled());
        QCOMPARE(j.focusWidget(), combo);
    }

    void exibeEGrava_data()
    {
        QTest::addColumn<QVariant>("antes");
        QTest::addColumn<QString>("mostrado");
        const QString todos = QString("S").repeated(37);
        QTest::newRow("vazio mostra todos liberados") << QVariant() << todos;
        // Flags missing at the end count as allowed: 3 stored letters and 34 added ones make 37.
        QTest::newRow("curto completa com S") << QVariant("SNN") << "SNN" + QString("S").repeated(34);
        QTest::newRow("completo como está")
            << QVariant(QString("N").repeated(36) + "S") << QString("N").repeated(36) + "S";
    }

    void exibeEGrava()
    {
        QFETCH(QVariant, antes);
        QFETCH(QString, mostrado);
        TestDatabase t;
        MensagensTeste msgs;
        usuario(t, "ANA", GeraHashSenha("AAA"), antes);
        usuario(t, "BETO", "BBB", "SSS");
        TFormPrincipal w(nullptr, false);
        TfrmControleAcesso j(w.menuBar(), &w);
        j.show();
        exibe(j, "ANA");
        auto* grade = filho<QTableView>(j, "dbgrdDados");
        QVERIFY(grade->isEnabled());
        QVERIFY(!filho<QComboBox>(j, "cmbbxUsuario")->isEnabledTo(&j));
        QCOMPARE(coluna(grade, 1).join(""), mostrado);
        QTest::mouseClick(filho<QPushButton>(j, "btbtnGravar"), Qt::LeftButton);
        QCOMPARE(msgs.quantas(), 0);
        // Saving writes the full string as displayed, even if nothing was toggled, so a NULL
        // becomes 37 letters "S".
        QCOMPARE(acesso(t, "ANA"), mostrado);
        // The other user's short string is neither completed nor changed, so the update reaches
        // only the chosen user.
        QCOMPARE(acesso(t, "BETO"), QString("SSS"));
        // Back to choosing.
        QVERIFY(!grade->isEnabled());
        QVERIFY(!filho<QPushButton>(j, "btbtnGravar")->isEnabled());
        QCOMPARE(filho<QComboBox>(j, "cmbbxUsuario")->currentIndex(), -1);
        QCOMPARE(t.valor("select count(*) from MODULO").toInt(), 0);
    }

    void alternaMarcaECancela()
    {
        TestDatabase t;
        MensagensTeste msgs;
        usuario(t, "ANA", "AAA", QVariant());
        TFormPrincipal w(nullptr, false);
        TfrmControleAcesso j(w.menuBar(), &w);
        j.show();
        exibe(j, "ANA");
        auto* grade = filho<QTableView>(j, "dbgrdDados");
        clicaLiberado(j, 1);
        // Flags start as "S" for a user without stored ones, so the first click gives "N" and the
        // second brings "S" back.
        QCOMPARE(coluna(grade, 1).at(1), QString("N"));
        clicaLiberado(j, 1);
        QCOMPARE(coluna(grade, 1).at(1), QString("S"));
        // A click on the name changes nothing; Space on "Liberado" toggles; Ctrl+Delete does nothing.
        const QModelIndex nome = grade->model()->index(2, 0);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(nome).center());
        QCOMPARE(coluna(grade, 1).at(2), QString("S"));
        grade->setCurrentIndex(grade->model()->index(2, 1));
        QTest::keyClick(grade, Qt::Key_Space);
        QCOMPARE(coluna(grade, 1).at(2), QString("N"));
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grade->model()->rowCount(), 37);

        filho<QAction>(j, "DesmarcarTodos1")->trigger();
        QCOMPARE(coluna(grade, 1).join(""), QString("N").repeated(37));
        // The current cell was in row 2 before; changing all the rows ends with the grid on the
        // first one.
        QCOMPARE(grade->currentIndex().row(), 0);
        filho<QAction>(j, "MarcarTodos1")->trigger();
        QCOMPARE(coluna(grade, 1).join(""), QString("S").repeated(37));

        clicaLiberado(j, 5);
        QTest::mouseClick(filho<QPushButton>(j, "btbtnCancelar"), Qt::LeftButton);
        // ACESSO is still empty although flags were toggled, cleared and set again, so nothing is
        // stored before the save button is clicked.
        QVERIFY(acesso(t, "ANA").isEmpty());
        QVERIFY(!grade->isEnabled());
        QVERIFY(filho<QComboBox>(j, "cmbbxUsuario")->isEnabledTo(&j));
        QCOMPARE(msgs.quantas(), 0);
    }

    // A flag saved here takes effect at the user's next login: row 13 hides "Fechamento" and the "Caixa" button.
    void flagGravadoValeNoProximoLogin()
    {
        TestDatabase t;
        MensagensTeste msgs;
        DialogosTeste dialogos;
        usuario(t, "ANA", GeraHashSenha("AAA"), QVariant());
        TFormPrincipal w(nullptr, false);
        // The reply is queued first because it runs while AbreControleAcesso is still busy. It
        // closes the window itself at the end, so that the call can return.
        dialogos.responde([](QWidget* d) {
            auto* j = qobject_cast<TfrmControleAcesso*>(d);
            QVERIFY(j);
            exibe(*j, "ANA");
            // Grid rows count from 0, so 12 is the thirteenth flag: 12 letters "S", one "N" and 24
            // more "S" make the 37.
            clicaLiberado(*j, 12);
            QTest::mouseClick(filho<QPushButton>(*j, "btbtnGravar"), Qt::LeftButton);
            QTest::mouseClick(filho<QPushButton>(*j, "btbtnFechar"), Qt::LeftButton);
        });
        AbreControleAcesso(&w);
        QCOMPARE(dialogos.semResposta(), 0);
        const QString gravado = acesso(t, "ANA");
        QCOMPARE(gravado, QString("S").repeated(12) + "N" + QString("S").repeated(24));

        dialogos.responde([](QWidget* d) {
            auto* login = qobject_cast<TLogin*>(d);
            QVERIFY(login);
            login->nome->setEditText("ANA");
            QTest::keyClicks(login->senha, "AAA");
            QTest::mouseClick(login->ok, Qt::LeftButton);
        });
        // The login runs on the same main window, so the new flags must take effect without
        // building it again.
        w.mnAlteraUsuarioClick();
        QCOMPARE(Sessao.Usuario, QString("ANA"));
        QVERIFY(!w.Entrada("mnFechamento")->isVisible());
        // The neighbouring entry and button must stay, which shows that the flag hides its own
        // pair and no more.
        QVERIFY(w.Entrada("mnDespesa")->isVisible());
        // isHidden tells whether the button itself was hidden, which also works for a window that
        // is not on screen; this test does not call show on w.
        QVERIFY(w.Botao("caixa")->isHidden());
        QVERIFY(!w.Botao("btbtnDespesas")->isHidden());
        QCOMPARE(msgs.quantas(), 0);
    }
};

QTEST_MAIN(tst_controleacesso)
#include "tst_controleacesso.moc"
