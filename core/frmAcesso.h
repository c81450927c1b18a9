#pragma once

#include "core/DialogoSenha.h"
#include "core/SessaoUsuario.h"

// The supervisor prompt: a password alone, found among all users; the result goes to NivelAcesso
// (1 an administrator's, 2 another user's, 0 cancelled). It reads USUARIOS through the Auxiliar chain, so a
// caller must not hold a row of that chain across the call.
class TAcesso : public DialogoSenha
{
    Q_OBJECT
public:
    explicit TAcesso(QWidget* dono = nullptr);

public slots:
    void FormCreate();
    void FormShow();
    void okClick();
    void cancelarClick();
    void reject() override; // Esc answers as "Cancelar"

protected:
    void showEvent(QShowEvent* e) override;
};

extern TAcesso* Acesso;

// Shows the prompt modally over `dono` and gives NivelAcesso.
int PedeSenhaSupervisor(QWidget* dono);
