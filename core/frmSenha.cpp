/*
 * Runs the login dialog: the first showing reads the users into m_usuarios and lists their names,
 * and okClick checks name and password against that same list. A match is handed to EfetuaLogin
 * with the connection before the dialog is accepted. A refused attempt leaves the dialog open with
 * a message, so the operator can try again.
 */
#include "core/frmSenha.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/CampoSenha.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TLogin* Login = nullptr;

TLogin::TLogin(QWidget* dono) : DialogoSenha(dono)
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Bem-Vindo ao Sistema"));

    nome = CriaLista(this, QStringLiteral("nome"));
    nome->lineEdit()->setMaxLength(20);
    // The name is compared exactly: the list must not turn "maria" into "MARIA" when the field is left.
    nome->completer()->setCaseSensitivity(Qt::CaseSensitive);
    nome->setMinimumWidth(200);
    criaControles();

    auto* campos = new QGridLayout;
    GradeFormulario grade(this, campos);
    grade.aoLado(QStringLiteral("Nome :"), nome, 0);
    grade.aoLado(QStringLiteral("Senha :"), senha, 1);
    montaJanela(campos);

    connect(ok, &QPushButton::clicked, this, &TLogin::okClick);
    connect(cancelar, &QPushButton::clicked, this, &TLogin::cancelarClick);
    nome->installEventFilter(this);
    nome->lineEdit()->installEventFilter(this);
    FormCreate();
}

void TLogin::FormCreate()
{
    RemoveBotaoFechar(windowTitle());
}

void TLogin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event also arrives when the window is restored after being minimised. The flag keeps
    // that from reloading the list and losing the name already chosen.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
        layout()->activate(); // the names just listed may widen the window
        CentraNaTela(*this);
    }
}

void TLogin::FormShow()
{
    nome->clear();
    m_usuarios.clear();
    ExecutaProtegido([&] { m_usuarios = LeUsuarios(Dados->Apoio); });
    for (const UsuarioCadastrado& u : m_usuarios)
        nome->addItem(u.usuario);
    if (nome->count() > 0)
        nome->setCurrentIndex(0);
    nome->setFocus();
}

void TLogin::okClick()
{
    const QString digitada = senha->retira();
    if (digitada.size() < TamanhoMinimoSenha) {
        mensagem->setText(QStringLiteral("Senha inválida."));
        senha->setFocus();
        return;
    }
    // The search goes by the text and not by the list's current index, because the name may have
    // been typed. The result is a position in m_usuarios, negative when nothing matches.
    const int i = LocalizaLogin(m_usuarios, nome->currentText(), digitada);
    if (i < 0) {
        mensagem->setText(QStringLiteral("Usuário ou senha inválida."));
        nome->setFocus();
        return;
    }
    ExecutaProtegido([&] { EfetuaLogin(m_usuarios[i], digitada, Dados->Conexao); });
    accept();
}

void TLogin::cancelarClick()
{
    // Ends through done() because reject() is overridden to do nothing, so calling it here would
    // leave the dialog open.
    done(QDialog::Rejected);
}

void TLogin::reject() {}
