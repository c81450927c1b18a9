#pragma once

#include "core/LoginUsuario.h"
#include "core/SessaoUsuario.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class CampoSenha;

// The supervisor prompt: a password alone, found among all users; the result goes to NivelAcesso
// (1 an administrator's, 2 another user's, 0 cancelled). It reads USUARIOS through the Auxiliar chain, so a
// caller must not hold a row of that chain across the call.
class TAcesso : public QDialog
{
    Q_OBJECT
public:
    explicit TAcesso(QWidget* dono = nullptr);

    CampoSenha* senha = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancelar = nullptr;
    QLabel* mensagem = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void FormCreate();
    void FormShow();
    void okClick();
    void cancelarClick();
    void reject() override; // Esc answers as "Cancelar"

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override; // nomeKeyDown: Enter moves to the next control

private:
    QVector<UsuarioCadastrado> m_usuarios;
};

extern TAcesso* Acesso;

// Shows the prompt modally over `dono` and gives NivelAcesso.
int PedeSenhaSupervisor(QWidget* dono);
