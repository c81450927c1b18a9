#pragma once

#include "core/LoginUsuario.h"

#include <QDialog>

class QLabel;
class QLayout;
class QPushButton;
class QTimer;
class CampoSenha;

// What the login and the supervisor prompt share: the password field, "Ok", "Cancelar", the message line under
// them, the users read for the check, and Enter moving to the next control.
class DialogoSenha : public QDialog
{
    Q_OBJECT
public:
    CampoSenha* senha = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancelar = nullptr;
    QLabel* mensagem = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    explicit DialogoSenha(QWidget* dono);

    // Creates senha, ok, cancelar and mensagem; called after the window's own fields so the tab order follows.
    void criaControles();
    // Lays out `campos` over the buttons and the message line, and arms Enter and the message timer.
    void montaJanela(QLayout* campos);

    bool eventFilter(QObject* alvo, QEvent* e) override; // nomeKeyDown: Enter moves to the next control

    QVector<UsuarioCadastrado> m_usuarios;
};
