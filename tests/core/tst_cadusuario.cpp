/*
 * Exercises user maintenance through its window and then reads the messages, the focus and the
 * USUARIOS table. The helpers stand for the user's hands: digita() fills the three boxes, salva()
 * presses the button and edita() double-clicks a grid row to enter edit mode. usuario() instead
 * writes straight to the table, so none of the window's checks apply to it and passwords can be
 * stored either hashed or in clear. Users are inserted before the window is shown, because edita()
 * finds only rows that the grid already has.
 */
#include "core/CadUsuario.h"
#include "core/Senhas.h"
#include "platform/widgets/UpperEdit.h"
#include "support/JanelasCoreTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using JanelasCoreTeste::filho;

// User maintenance on a fresh database: the password checks, the stored hash and the administrators.
class tst_cadusuario : public QObject
{
    Q_OBJECT

    static void usuario(TestDatabase& t, const QString& nome, const QString& senha, const QString& admin = "N")
    {
        // The password is stored exactly as given: a caller that wants a hash passes the result of
        // GeraHashSenha.
        t.exec("insert into USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) values (?, ?, ?, ?)",
               {nome, senha, admin, QString(37, 'S')});
    }

    // The row count tells an update from an insert: saving in edit mode must leave it as it was.
    static int quantos(TestDatabase& t) { return t.valor("select count(*) from USUARIOS").toInt(); }

    // Only the name box is emptied first, since edit mode fills it with the user's name. The
    // password boxes are typed into as they stand, so a caller relies on what the previous save
    // left in them.
    static void digita(TCadastroUsuario& j, const QString& nome, const QString& senha, const QString& conf)
    {
        auto* n = filho<UpperEdit>(j, "nome");
        n->clear();
        QTest::keyClicks(n, nome);
        QTest::keyClicks(filho<UpperEdit>(j, "senha"), senha);
        QTest::keyClicks(filho<UpperEdit>(j, "confsenha"), conf);
    }

    static void salva(TCadastroUsuario& j) { QTest::mouseClick(filho<QPushButton>(j, "salva"), Qt::LeftButton); }

    // Double-clicks the grid row of the user with that name.
    static void edita(TCadastroUsuario& j, const QString& nome)
    {
        auto* grade = filho<QTableView>(j, "usuarios");
        for (int i = 0; i < grade->model()->rowCount(); ++i) {
            const QModelIndex c = grade->model()->index(i, 0);
            if (c.data().toString() == nome) {
                grade->setCurrentIndex(c);
                // An item view takes a double click for an ordinary press unless the same cell was
                // pressed just before, so the single click has to come first. Both go to the
                // viewport, which receives the mouse in a table view and whose coordinates
                // visualRect uses.
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(c).center());
                QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(c).center());
                return;
            }
        }
        QFAIL("user not in the grid");
    }

private slots:
    // The last two columns describe the window after the refusal: foco is the object name of the
    // box that has the focus, and confDepois is the text left in the confirmation.
    void senhaRecusada_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("confDepois");
        // Two letters are too short, while the "ABC" of the rows below gets past this check and
        // meets other messages. The confirmation is left as typed.
        QTest::newRow("duas letras") << "ANA"
                                     << "AB"
                                     << "AB"
                                     << "A senha deverá ter mais de três caracteres."
                                     << "senha"
                                     << "AB";
        // An empty confirmation has its own message and sends the focus back to senha, not to the
        // box that was left blank.
        QTest::newRow("sem confirmação") << "ANA"
                                         << "ABC"
                                         << ""
                                         << "Informe sua senha e confirme novamente."
                                         << "senha"
                                         << "";
        // Here the password itself may be right, so only the confirmation is emptied and given the
        // focus.
        QTest::newRow("confirmação diferente") << "ANA"
                                               << "ABC"
                                               << "ABD"
                                               << "Senhas não conferem."
                                               << "confsenha"
                                               << "";
        // SEGREDO is stored as a hash and VELHA, in the next row, in clear text. The search for a
        // password already in use has to recognise both forms.
        QTest::newRow("senha de outro usuário, com resumo") << "ANA"
                                                            << "SEGREDO"
                                                            << "SEGREDO"
                                                            << "Senha já existe, informe outra."
                                                            << "senha"
                                                            << "";
        QTest::newRow("senha de outro usuário, em claro") << "ANA"
                                                          << "VELHA"
                                                          << "VELHA"
                                                          << "Senha já existe, informe outra."
                                                          << "senha"
                                                          << "";
        // Two blanks count as no name at all. The password is valid and unused, so the name is the
        // sole reason for the refusal, and the confirmation survives it.
        QTest::newRow("nome vazio") << "  "
                                    << "ABC"
                                    << "ABC"
                                    << "Informe o nome do usuário."
                                    << "nome"
                                    << "ABC";
    }

    void senhaRecusada()
    {
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(QString, conf);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, confDepois);
        TestDatabase t;
        MensagensTeste msgs;
        // These two users own the passwords that the "senha de outro usuário" rows try to take.
        usuario(t, "CHEFE", GeraHashSenha("SEGREDO"), "S");
        usuario(t, "ANTIGO", "VELHA");
        TCadastroUsuario j;
        j.show();
        digita(j, nome, senha, conf);
        salva(j);
        // Comparing the whole list also proves that a refusal shows one message and does not go on
        // to complain about something else.
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QCOMPARE(quantos(t), 2);
        // The window's own focusWidget() is asked, which works even when the window is not the
        // active one, so this test need not wait for activation.
        QCOMPARE(j.focusWidget()->objectName(), foco);
        QCOMPARE(filho<UpperEdit>(j, "confsenha")->text(), confDepois);
    }

    void novoUsuarioGuardaOResumo()
    {
        TestDatabase t;
        MensagensTeste msgs;
        usuario(t, "CHEFE", "SEGREDO", "S");
        TCadastroUsuario j;
        j.show();
        digita(j, "maria", "abc", "abc"); // typed in lower case, kept in upper case
        salva(j);
        QCOMPARE(msgs.textos(), QStringList());
        QCOMPARE(quantos(t), 2);
        const QString armazenada = t.valor("select SENHA from USUARIOS where USUARIO = 'MARIA'").toString();
        // Three letters were typed, so a stored value longer than ten characters cannot be the
        // clear password.
        QVERIFY(armazenada.size() > 10);
        QVERIFY(ConfereSenha("ABC", armazenada));
        // The hash is made from the upper-case text that the box holds. ConfereSenha compares as
        // given, so a caller must pass upper case too.
        QVERIFY(!ConfereSenha("abc", armazenada));
        // A user created with the box unticked is no administrator and starts with an empty
        // ACESSO.
        QCOMPARE(t.valor("select ADMINISTRA from USUARIOS where USUARIO = 'MARIA'").toString(), QString("N"));
        QVERIFY(t.valor("select ACESSO from USUARIOS where USUARIO = 'MARIA'").toString().isEmpty());
        // After an insert the boxes are empty and the mode is still Novo, so the next user can be
        // typed at once, as happens below with JOAO.
        QCOMPARE(filho<UpperEdit>(j, "nome")->text(), QString());
        QCOMPARE(filho<UpperEdit>(j, "senha")->text(), QString());
        QCOMPARE(j.modo(), TCadastroUsuario::Modo::Novo);
        // The grid shows the new user, and a second user cannot take the same password.
        QCOMPARE(filho<QTableView>(j, "usuarios")->model()->rowCount(), 2);
        digita(j, "JOAO", "ABC", "ABC");
        salva(j);
        QCOMPARE(msgs.ultima(), QString("Senha já existe, informe outra."));
        QCOMPARE(quantos(t), 2);
    }

    void edicaoSemSenhaMantemASenha()
    {
        TestDatabase t;
        MensagensTeste msgs;
        usuario(t, "CHEFE", "SEGREDO", "S");
        // The stored text is kept so that the check after the edit can require the column to be
        // unchanged character for character.
        const QString resumo = GeraHashSenha("BETA");
        usuario(t, "BETO", resumo);
        TCadastroUsuario j;
        j.show();
        edita(j, "BETO");
        QCOMPARE(j.modo(), TCadastroUsuario::Modo::Edicao);
        QCOMPARE(filho<UpperEdit>(j, "nome")->text(), QString("BETO"));
        QVERIFY(!filho<QCheckBox>(j, "administrador")->isChecked());
        // Both password boxes left empty mean that the current password stays. The name changes in
        // the same save, so from here on the row is looked up as ROBERTO.
        digita(j, "ROBERTO", "", "");
        filho<QCheckBox>(j, "administrador")->setChecked(true);
        salva(j);
        QCOMPARE(msgs.textos(), QStringList());
        QCOMPARE(t.valor("select SENHA from USUARIOS where USUARIO = 'ROBERTO'").toString(), resumo);
        QCOMPARE(t.valor("select ADMINISTRA from USUARIOS where USUARIO = 'ROBERTO'").toString(), QString("S"));
        // Unlike an insert, saving an edit leaves the window in edit mode on the same row,
        // although the boxes are cleared. The next two saves depend on this.
        QCOMPARE(j.modo(), TCadastroUsuario::Modo::Edicao);

        // A second "Salvar" with the cleared fields must not blank the user nor drop the flag.
        salva(j);
        // The list holds just this one message, so the earlier save said nothing.
        QCOMPARE(msgs.textos(), QStringList{"Informe o nome do usuário."});
        QCOMPARE(t.valor("select ADMINISTRA from USUARIOS where USUARIO = 'ROBERTO'").toString(), QString("S"));
        QCOMPARE(quantos(t), 2);

        // Still in edit mode: a new password for the same row replaces its hash.
        digita(j, "ROBERTO", "NOVA", "NOVA");
        salva(j);
        const QString nova = t.valor("select SENHA from USUARIOS where USUARIO = 'ROBERTO'").toString();
        QVERIFY(ConfereSenha("NOVA", nova));
        // ROBERTO's row was rewritten and not added again: the count is still that of the two
        // users inserted at the start.
        QCOMPARE(quantos(t), 2);
    }

    // The supervisor prompt finds a user by the password alone; a non-administrator must not be able to
    // take an administrator's password in edit mode.
    void edicaoComSenhaDeOutroUsuario()
    {
        TestDatabase t;
        MensagensTeste msgs;
        usuario(t, "CHEFE", GeraHashSenha("MESTRE"), "S");
        usuario(t, "BETO", GeraHashSenha("BETA"));
        TCadastroUsuario j;
        j.show();
        edita(j, "BETO");
        digita(j, "BETO", "MESTRE", "MESTRE");
        salva(j);
        QCOMPARE(msgs.textos(), QStringList{"Senha já existe, informe outra."});
        // The refusal must also leave the old hash in place, so BETA still matches after the
        // attempt with MESTRE.
        QVERIFY(ConfereSenha("BETA", t.valor("select SENHA from USUARIOS where USUARIO = 'BETO'").toString()));
        // Typing the user's own password again is no clash.
        digita(j, "BETO", "BETA", "BETA");
        salva(j);
        // The count is still 1, from the refusal above. The search for a password in use leaves
        // out the row being edited.
        QCOMPARE(msgs.quantas(), 1);
        QVERIFY(ConfereSenha("BETA", t.valor("select SENHA from USUARIOS where USUARIO = 'BETO'").toString()));
    }

    // Goes through three stages on one window, with limpa() between them so that each message list
    // covers its own stage only.
    void ultimoAdministrador()
    {
        TestDatabase t;
        MensagensTeste msgs;
        usuario(t, "CHEFE", "MESTRE", "S");
        usuario(t, "BETO", "BETA");
        TCadastroUsuario j;
        j.show();
        auto* grade = filho<QTableView>(j, "usuarios");

        // Delete: the only administrator stays.
        grade->setCurrentIndex(grade->model()->index(1, 0)); // CHEFE (ordered by name)
        // The answer is queued before the key is pressed, because the question comes up, and is
        // answered, while keyClick is still running.
        msgs.responde(btSim);
        QTest::keyClick(grade, Qt::Key_Delete);
        // The question comes first and the rule is applied only after "Sim", hence two messages in
        // this order.
        QCOMPARE(msgs.textos(),
                 (QStringList{"Deseja excluir o usuário selecionado?", "Não é possível excluir este administrador."}));
        QCOMPARE(quantos(t), 2);

        // Nor may the flag be taken from it.
        msgs.limpa();
        edita(j, "CHEFE");
        filho<QCheckBox>(j, "administrador")->setChecked(false);
        salva(j);
        // Saving asks no question first, so the refusal stands alone, and the flag in the table
        // stays 'S'.
        QCOMPARE(msgs.textos(), QStringList{"Não é possível excluir este administrador."});
        QCOMPARE(t.valor("select ADMINISTRA from USUARIOS where USUARIO = 'CHEFE'").toString(), QString("S"));

        // With a second administrator, one of them may go.
        msgs.limpa();
        // This changes the table behind the window's back, so FormShow() is called next to make
        // the window read the users again.
        t.exec("update USUARIOS set ADMINISTRA = 'S' where USUARIO = 'BETO'");
        j.FormShow();
        // The current row is set again after the reload. Row 1 is still CHEFE, because BETO sorts
        // before it.
        grade->setCurrentIndex(grade->model()->index(1, 0));
        QTest::keyClick(grade, Qt::Key_Delete); // answered "Não"
        QCOMPARE(quantos(t), 2);
        msgs.responde(btSim);
        QTest::keyClick(grade, Qt::Key_Delete);
        // One question for each key press and no refusal: with two administrators, the second
        // press deletes CHEFE.
        QCOMPARE(msgs.textos(),
                 (QStringList{"Deseja excluir o usuário selecionado?", "Deseja excluir o usuário selecionado?"}));
        QCOMPARE(quantos(t), 1);
        QCOMPARE(t.valor("select USUARIO from USUARIOS").toString(), QString("BETO"));
        // The grid follows the deletion by itself, with no further FormShow() call.
        QCOMPARE(grade->model()->rowCount(), 1);

        // Ctrl+Delete does nothing.
        msgs.limpa();
        // BETO is now the only administrator and would be refused anyway, so the empty message
        // list is what matters: not even the question is asked.
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(quantos(t), 1);
    }

    void enterEDuploCliqueNaDica()
    {
        TestDatabase t;
        MensagensTeste msgs;
        TCadastroUsuario j;
        j.show();
        // The checks below use the application's focus widget, which exists only while the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&j));
        auto* nome = filho<UpperEdit>(j, "nome");
        QCOMPARE(QApplication::focusWidget(), nome);
        QTest::keyClick(nome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), filho<UpperEdit>(j, "senha"));
        for (const char* campo : {"senha", "confsenha"}) {
            auto* s = filho<UpperEdit>(j, campo);
            QCOMPARE(s->echoMode(), QLineEdit::Password);
            // The hint is asked for this particular box, because the masking character can depend
            // on the widget's own style. It comes back as an integer character code, hence the
            // cast of '*'.
            QCOMPARE(s->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, s), int('*'));
        }
        // The loop only looked at the boxes, so the focus is still on senha. Two Enters pass over
        // senha and confsenha, both empty, and stop at the check box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), filho<QCheckBox>(j, "administrador"));
        // The label answers a double click by closing the window, which needs no button and no
        // saved data.
        QTest::mouseDClick(filho<QLabel>(j, "dica"), Qt::LeftButton);
        QVERIFY(!j.isVisible());
    }
};

// As the test class is declared in this source file, its moc output has to be included at the end.
QTEST_MAIN(tst_cadusuario)
#include "tst_cadusuario.moc"
