/*
 * Asks for a password alone and turns it into an access level. Each showing reloads the users into
 * m_usuarios, okClick looks the typed text up there, and the outcome goes to the global
 * NivelAcesso, which PedeSenhaSupervisor returns once the modal loop has ended.
 */
#include "core/frmAcesso.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/CampoSenha.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TAcesso* Acesso = nullptr;

TAcesso::TAcesso(QWidget* dono) : DialogoSenha(dono)
{
    setObjectName(QStringLiteral("Acesso"));
    setWindowTitle(QStringLiteral("Digite a senha de acesso"));

    criaControles();
    senha->setMinimumWidth(160);

    auto* campos = new QHBoxLayout;
    campos->addWidget(CriaRotulo(this, QStringLiteral("lblsenha"), QStringLiteral("Senha :")));
    campos->addWidget(senha);
    montaJanela(campos);

    connect(ok, &QPushButton::clicked, this, &TAcesso::okClick);
    connect(cancelar, &QPushButton::clicked, this, &TAcesso::cancelarClick);
    FormCreate();
}

void TAcesso::FormCreate()
{
    // Zeroed at construction, so that a level left by an earlier prompt is not taken for the
    // answer to this one.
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
    // Emptied before the read: if that fails, no users of an earlier showing remain to be matched.
    m_usuarios.clear();
    ExecutaProtegido([&] { m_usuarios = LeUsuarios(Dados->Auxiliar); });
    senha->clear();
    senha->setFocus();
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
    // Called by its qualified name because the virtual reject() leads back here and would recurse
    // without end.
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
