#pragma once

#include "core/DialogoSenha.h"

class QComboBox;

// The login: a user name picked from USUARIOS (or typed) and its password. Accepted once a user has logged
// in (the session's fields written); "Cancelar" rejects, and the program ends.
class TLogin : public DialogoSenha
{
    Q_OBJECT
public:
    explicit TLogin(QWidget* dono = nullptr);

    QComboBox* nome = nullptr;

public slots:
    void FormCreate();
    void FormShow();
    void okClick();
    void cancelarClick();
    void reject() override; // Esc and the window's close do nothing: "Cancelar" is the way out

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_mostrado = false;
};

extern TLogin* Login;
