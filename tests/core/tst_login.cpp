/*
 * Types and clicks in the login window and the supervisor prompt, then checks the dialog result,
 * the globals Sessao and NivelAcesso, and the password left in the table. The two windows differ
 * in what they write: a successful login replaces a plain or outdated password with a current
 * hash, while the prompt sets NivelAcesso and leaves the row alone. Tests that need users insert
 * them before building the window. Sessao is reset before each test but NivelAcesso is not, so
 * tests that need a known starting level set it themselves.
 */
#include "core/Senhas.h"
#include "core/SessaoUsuario.h"
#include "core/frmAcesso.h"
#include "core/frmSenha.h"
#include "core/CampoSenha.h"
#include "core/Sobre.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <sodium.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// The login window and the supervisor prompt against users in the database.
class tst_login : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void senhaEmClaroViraResumo();
    void resumoDeCustoAntigoRefeitoNoLogin();
    void mesmoNomeSenhasDiferentes();
    void senhaCurtaOuErrada();
    void campoDeSenha();
    void cancelarEEsc();
    void supervisor_data();
    void supervisor();
    void supervisorErraEDepoisAcerta();
    void centradasNaTela();
};

namespace {

// The password goes in exactly as given, so a caller chooses between a plain value and a ready
// hash.
void insereUsuario(TestDatabase& t, const QString& nome, const QString& senha, const QString& adm, const QString& acesso)
{
    t.exec(QStringLiteral("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES (?, ?, ?, ?)"),
           {nome, senha, adm, acesso});
}

// Types as a user would (lower case too: the field turns it to upper case) and presses "Ok".
void entra(TLogin& login, const QString& nome, const QString& senha)
{
    login.nome->setEditText(nome);
    // Keys are added to what the field already holds, so a further attempt in the same window
    // succeeds only if the refused text is gone by then.
    QTest::keyClicks(login.senha, senha);
    QTest::mouseClick(login.ok, Qt::LeftButton);
}

} // namespace

void tst_login::init()
{
    Sessao = SessaoUsuario();
}

void tst_login::senhaEmClaroViraResumo()
{
    TestDatabase t;
    insereUsuario(t, "MARIA", "ABC123", "S", "SSN");
    insereUsuario(t, "JOSE", "XYZ789", "N", "N");
    // The first pass logs in against the plain value, the second against the hash that the first
    // one stored.
    for (int vez = 0; vez < 2; ++vez) {
        TLogin login;
        login.show();
        QCOMPARE(login.nome->count(), 2);
        QCOMPARE(login.nome->currentText(), QStringLiteral("MARIA"));
        // A value other than 0, so that the 0 expected below must have been written by the login.
        NivelAcesso = 2;
        entra(login, "MARIA", "abc123");
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(Sessao.Usuario, QStringLiteral("MARIA"));
        QCOMPARE(Sessao.Administrador, QStringLiteral("S"));
        QCOMPARE(Sessao.AcessoUsuario, QStringLiteral("SSN"));
        QCOMPARE(NivelAcesso, 0);
        const QString guardada = t.valor("SELECT SENHA FROM USUARIOS WHERE USUARIO = 'MARIA'").toString();
        QVERIFY(guardada.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(ConfereSenha("ABC123", guardada));
    }
    // The other user's plain password is left for their own login.
    QCOMPARE(t.valor("SELECT SENHA FROM USUARIOS WHERE USUARIO = 'JOSE'").toString(), QStringLiteral("XYZ789"));
}

void tst_login::resumoDeCustoAntigoRefeitoNoLogin()
{
    TestDatabase t;
    char antigo[crypto_pwhash_STRBYTES];
    // A valid hash of the six characters, made at a low cost: 3 passes and 8u << 20 bytes, which
    // is 8 MiB. The call returns 0 on success.
    QVERIFY(crypto_pwhash_str(antigo, "ABC123", 6, 3, 8u << 20) == 0);
    // Both users get the same hash, so the rows can be compared afterwards to see whose was
    // renewed.
    insereUsuario(t, "MARIA", QString::fromLatin1(antigo), "S", "S");
    insereUsuario(t, "JOSE", QString::fromLatin1(antigo), "N", "S");

    // The supervisor prompt only identifies: the old hash stays.
    {
        TAcesso acesso;
        acesso.show();
        QTest::keyClicks(acesso.senha, "ABC123");
        QTest::mouseClick(acesso.ok, Qt::LeftButton);
        // Both users match this password. The level is 1, the administrator's, and not the 2 that
        // an ordinary user gives.
        QCOMPARE(NivelAcesso, 1);
    }
    QCOMPARE(t.valor("SELECT SENHA FROM USUARIOS WHERE USUARIO = 'MARIA'").toString(), QString::fromLatin1(antigo));

    // The first pass replaces the old hash; the second shows that the replacement still opens the
    // login.
    for (int vez = 0; vez < 2; ++vez) {
        TLogin login;
        login.show();
        entra(login, "MARIA", "ABC123");
        QCOMPARE(login.result(), int(QDialog::Accepted));
        const QString guardada = t.valor("SELECT SENHA FROM USUARIOS WHERE USUARIO = 'MARIA'").toString();
        QVERIFY(guardada != QString::fromLatin1(antigo));
        QVERIFY(!SenhaPedeNovoResumo(guardada));
        QVERIFY(ConfereSenha("ABC123", guardada));
    }
    // Another user's old hash waits for that user's own login.
    QCOMPARE(t.valor("SELECT SENHA FROM USUARIOS WHERE USUARIO = 'JOSE'").toString(), QString::fromLatin1(antigo));
}

void tst_login::mesmoNomeSenhasDiferentes()
{
    TestDatabase t;
    insereUsuario(t, "ANA", "PRIMEIRA", "N", "S");
    insereUsuario(t, "ANA", GeraHashSenha("SEGUNDA"), "S", "SS");
    {
        TLogin login;
        login.show();
        // The first ANA does not match this password, so the search must go on to the second row.
        // The access string "SS" tells which of the two was taken.
        entra(login, "ANA", "SEGUNDA");
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(Sessao.AcessoUsuario, QStringLiteral("SS"));
    }
    {
        TLogin login;
        login.show();
        entra(login, "ANA", "PRIMEIRA");
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(Sessao.AcessoUsuario, QStringLiteral("S"));
    }
    // Only the row whose plain value was typed changed.
    QCOMPARE(t.valor("SELECT COUNT(*) FROM USUARIOS WHERE SENHA LIKE '$argon2id$%'").toInt(), 2);
}

void tst_login::senhaCurtaOuErrada()
{
    TestDatabase t;
    insereUsuario(t, "MARIA", "ABC", "S", "S");
    TLogin login;
    login.show();
    // Focus can be checked only in the active window.
    QApplication::setActiveWindow(&login);
    MensagensTeste msgs;

    // Two characters are too few: this case has its own message and the focus stays on the
    // password. A wrong password of sufficient length sends the focus to the name instead.
    entra(login, "MARIA", "AB");
    QCOMPARE(login.mensagem->text(), QStringLiteral("Senha inválida."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login.senha));

    entra(login, "MARIA", "ABD");
    QCOMPARE(login.mensagem->text(), QStringLiteral("Usuário ou senha inválida."));
    // The name box is an editable combo, so either the combo or its inner line edit may report the
    // focus.
    QVERIFY(login.nome->hasFocus() || login.nome->lineEdit()->hasFocus());
    QVERIFY(login.senha->text().isEmpty()); // nothing typed stays behind
    entra(login, "maria", "ABC"); // the name is compared exactly
    QCOMPARE(login.mensagem->text(), QStringLiteral("Usuário ou senha inválida."));
    QVERIFY(login.isVisible());
    QCOMPARE(msgs.quantas(), 0); // told on the message line, never in a box
    QVERIFY(Sessao.Usuario.isEmpty());

    entra(login, "MARIA", "ABC"); // three characters are checked
    QCOMPARE(login.result(), int(QDialog::Accepted));
}

void tst_login::campoDeSenha()
{
    TLogin login;
    // Twelve letters are typed and ten remain, in upper case: "k" and "l" are dropped. No database
    // or visible window is needed for this.
    QTest::keyClicks(login.senha, "abcdefghijkl");
    QCOMPARE(login.senha->text(), QStringLiteral("ABCDEFGHIJ"));
    QCOMPARE(login.senha->echoMode(), QLineEdit::Password);
}

void tst_login::cancelarEEsc()
{
    TestDatabase t;
    TLogin login;
    login.show();
    QCOMPARE(login.nome->count(), 0);
    // A QDialog normally closes on Esc, so the window has to hold the key back itself.
    QTest::keyClick(&login, Qt::Key_Escape);
    QVERIFY(login.isVisible()); // only "Cancelar" leaves
    QTest::mouseClick(login.cancelar, Qt::LeftButton);
    QVERIFY(!login.isVisible());
    QCOMPARE(login.result(), int(QDialog::Rejected));
}

void tst_login::supervisor_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<int>("nivel");
    // The levels expected are 1 for an administrator, 2 for another user and 0 when nobody was
    // identified. An empty password stands for pressing "Cancelar".
    QTest::newRow("administrador") << "ADM123" << 1;
    QTest::newRow("administrador com resumo") << "ADM999" << 1;
    QTest::newRow("outro usuário") << "USU123" << 2;
    QTest::newRow("cancelar") << "" << 0;
}

void tst_login::supervisor()
{
    QFETCH(QString, senha);
    QFETCH(int, nivel);
    TestDatabase t;
    insereUsuario(t, "CAIXA", "USU123", "N", "");
    insereUsuario(t, "CHEFE", "ADM123", "S", "");
    insereUsuario(t, "DONO", GeraHashSenha("ADM999"), "S", "");
    // Building the prompt must reset the level to 0. It is set to 5 again afterwards, so the final
    // value, the 0 of a cancelled prompt included, cannot be left over from the constructor.
    NivelAcesso = 5;
    TAcesso acesso;
    QCOMPARE(NivelAcesso, 0);
    NivelAcesso = 5;
    acesso.show();
    if (senha.isEmpty()) {
        QTest::mouseClick(acesso.cancelar, Qt::LeftButton);
    } else {
        QTest::keyClicks(acesso.senha, senha);
        QTest::mouseClick(acesso.ok, Qt::LeftButton);
    }
    QVERIFY(!acesso.isVisible());
    QCOMPARE(NivelAcesso, nivel);
    // The prompt identifies a user; it upgrades nobody's password.
    QCOMPARE(t.valor("SELECT SENHA FROM USUARIOS WHERE USUARIO = 'CHEFE'").toString(), QStringLiteral("ADM123"));
}

void tst_login::supervisorErraEDepoisAcerta()
{
    TestDatabase t;
    insereUsuario(t, "CHEFE", "ADM123", "S", "");
    TAcesso acesso;
    acesso.show();
    QTest::keyClicks(acesso.senha, "AD");
    QTest::mouseClick(acesso.ok, Qt::LeftButton);
    QCOMPARE(acesso.mensagem->text(), QStringLiteral("Senha inválida."));
    // The prompt gives the same message for a short password and a wrong one. The last attempt
    // passes only if neither refused text is still in the field.
    QTest::keyClicks(acesso.senha, "ADM124");
    QTest::mouseClick(acesso.ok, Qt::LeftButton);
    QCOMPARE(acesso.mensagem->text(), QStringLiteral("Senha inválida."));
    QVERIFY(acesso.isVisible());
    QCOMPARE(NivelAcesso, 0);
    QTest::keyClicks(acesso.senha, "adm123");
    QTest::mouseClick(acesso.ok, Qt::LeftButton);
    QVERIFY(!acesso.isVisible());
    QCOMPARE(NivelAcesso, 1);
}

void tst_login::centradasNaTela()
{
    // Centred on the desktop, not over a small owner in a corner.
    TestDatabase t;
    insereUsuario(t, "UM NOME BEM COMPRIDO", "ABC123", "S", "");
    QWidget dono;
    // The centre of this owner is near (149, 49), far from the middle of a usual screen, so a
    // window centred on it would fail.
    dono.setGeometry(0, 0, 300, 100);
    dono.show();
    const QPoint centro = QGuiApplication::primaryScreen()->availableGeometry().center();
    TLogin login(&dono);
    TAcesso acesso(&dono);
    TSobre sobre(&dono);
    // The casts give the braced list one common type, which the loop needs.
    for (QDialog* d : {static_cast<QDialog*>(&login), static_cast<QDialog*>(&acesso), static_cast<QDialog*>(&sobre)}) {
        d->show();
        const QPoint fora = d->geometry().center() - centro;
        // The horizontal and vertical offsets are added together: 5 and 3 make 8 and pass, 5 and 4
        // do not.
        QVERIFY2(fora.manhattanLength() <= 8,
                 qPrintable(d->windowTitle() + QStringLiteral(" %1,%2").arg(fora.x()).arg(fora.y())));
        d->hide();
    }
}

QTEST_MAIN(tst_login)
#include "tst_login.moc"
