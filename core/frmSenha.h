#pragma once

#include "core/LoginUsuario.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class CampoSenha;

// The login: a user name picked from USUARIOS (or typed) and its password. Accepted once a user has logged
// in (the session's fields written); "Cancelar" rejects, and the program ends.
class TLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TLogin(QWidget* dono = nullptr);

    QComboBox* nome = nullptr;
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
    void reject() override; // Esc and the window's close do nothing: "Cancelar" is the way out

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override; // nomeKeyDown: Enter moves to the next control

private:
    QVector<UsuarioCadastrado> m_usuarios;
    bool m_mostrado = false;
};

extern TLogin* Login;
