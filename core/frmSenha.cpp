#include "core/frmSenha.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/CampoSenha.h"
#include "core/Mensagem.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TLogin* Login = nullptr;

TLogin::TLogin(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Bem-Vindo ao Sistema"));

    nome = new QComboBox(this);
    nome->setObjectName(QStringLiteral("nome"));
    nome->setEditable(true);
    nome->setInsertPolicy(QComboBox::NoInsert);
    nome->lineEdit()->setMaxLength(20);
    // The name is compared exactly: the list must not turn "maria" into "MARIA" when the field is left.
    nome->completer()->setCaseSensitivity(Qt::CaseSensitive);
    nome->setMinimumWidth(200);
    senha = new CampoSenha(this);
    senha->setObjectName(QStringLiteral("senha"));
    ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    mensagem = new QLabel(this);
    mensagem->setObjectName(QStringLiteral("mensagem"));
    mensagem->setFrameShape(QFrame::StyledPanel);
    mensagem->setFrameShadow(QFrame::Sunken);
    mensagem->setMinimumHeight(22);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Nome :"), this), 0, 0);
    campos->addWidget(nome, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Senha :"), this), 1, 0);
    campos->addWidget(senha, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addLayout(botoes);
    tudo->addWidget(mensagem);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &TLogin::okClick);
    connect(cancelar, &QPushButton::clicked, this, &TLogin::cancelarClick);
    nome->installEventFilter(this);
    nome->lineEdit()->installEventFilter(this);
    senha->installEventFilter(this);
    Timer1 = CriaTimerLimpaMensagem(mensagem, this);
    FormCreate();
}

void TLogin::FormCreate()
{
    RemoveBotaoFechar(windowTitle());
}

void TLogin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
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

bool TLogin::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TLogin::okClick()
{
    const QString digitada = senha->retira();
    if (digitada.size() < TamanhoMinimoSenha) {
        mensagem->setText(QStringLiteral("Senha inválida."));
        senha->setFocus();
        return;
    }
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
    done(QDialog::Rejected);
}

void TLogin::reject()
{
}
