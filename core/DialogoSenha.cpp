/*
 * Supplies the common controls and Enter handling of the password windows. A derived window
 * creates its own fields, then calls criaControles, then montaJanela with the layout of those
 * fields; the last step uses the controls made by the second.
 */
#include "core/DialogoSenha.h"

#include "core/Biblioteca.h"
#include "core/CampoSenha.h"
#include "core/Formulario.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

DialogoSenha::DialogoSenha(QWidget* dono) : QDialog(dono) {}

void DialogoSenha::criaControles()
{
    senha = CriaCampo<CampoSenha>(this, QStringLiteral("senha"));
    // CriaBotao turns autoDefault off, so it is turned on again below for both buttons.
    ok = CriaBotao(this, QStringLiteral("ok"), QStringLiteral("Ok"));
    cancelar = CriaBotao(this, QStringLiteral("cancelar"), QStringLiteral("Cancelar"));
    // Enter presses the focused button, as in every password prompt.
    ok->setAutoDefault(true);
    cancelar->setAutoDefault(true);
    mensagem = CriaCampo<QLabel>(this, QStringLiteral("mensagem"));
    mensagem->setFrameShape(QFrame::StyledPanel);
    mensagem->setFrameShadow(QFrame::Sunken);
    mensagem->setMinimumHeight(22);
}

void DialogoSenha::montaJanela(QLayout* campos)
{
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addLayout(botoes);
    tudo->addWidget(mensagem);
    // The window keeps to the size its layout asks for, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Only the password field is watched here; a derived window has to install the filter on its
    // own fields for Enter to move on from them.
    senha->installEventFilter(this);
    Timer1 = CriaTimerLimpaMensagem(mensagem, this);
}

bool DialogoSenha::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            // Swallowing the key keeps it from reaching QDialog, where Enter would press the
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}
