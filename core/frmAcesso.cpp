#include "core/frmAcesso.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/CampoSenha.h"
#include "core/Mensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TAcesso* Acesso = nullptr;

TAcesso::TAcesso(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("Acesso"));
    setWindowTitle(QStringLiteral("Digite a senha de acesso"));

    senha = new CampoSenha(this);
    senha->setObjectName(QStringLiteral("senha"));
    senha->setMinimumWidth(160);
    ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    mensagem = new QLabel(this);
    mensagem->setObjectName(QStringLiteral("mensagem"));
    mensagem->setFrameShape(QFrame::StyledPanel);
    mensagem->setFrameShadow(QFrame::Sunken);
    mensagem->setMinimumHeight(22);

    auto* campos = new QHBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Senha :"), this));
    campos->addWidget(senha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addLayout(botoes);
    tudo->addWidget(mensagem);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &TAcesso::okClick);
    connect(cancelar, &QPushButton::clicked, this, &TAcesso::cancelarClick);
    senha->installEventFilter(this);
    Timer1 = CriaTimerLimpaMensagem(mensagem, this);
    FormCreate();
}

void TAcesso::FormCreate()
{
    NivelAcesso = 0;
    RemoveBotaoFechar(windowTitle());
}

void TAcesso::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
    CentraNaTela(*this);
}

void TAcesso::FormShow()
{
    m_usuarios.clear();
    ExecutaProtegido([&] { m_usuarios = LeUsuarios(Dados->Auxiliar); });
    senha->clear();
    senha->setFocus();
}

bool TAcesso::eventFilter(QObject* alvo, QEvent* e)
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

void TAcesso::okClick()
{
    const QString digitada = senha->retira();
    const int nivel = digitada.size() < TamanhoMinimoSenha ? 0 : NivelDaSenha(m_usuarios, digitada);
    if (nivel == 0) {
        mensagem->setText(QStringLiteral("Senha inválida."));
        senha->setFocus();
        return;
    }
    NivelAcesso = nivel;
    accept();
}

void TAcesso::cancelarClick()
{
    NivelAcesso = 0;
    QDialog::reject();
}

void TAcesso::reject()
{
    cancelarClick();
}

int PedeSenhaSupervisor(QWidget* dono)
{
    TAcesso prompt(dono);
    Acesso = &prompt;
    prompt.exec();
    Acesso = nullptr;
    return NivelAcesso;
}
