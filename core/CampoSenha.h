#pragma once

#include <QLineEdit>

class QLabel;
class QTimer;

// The password field of the login and of the supervisor prompt: masked with "*", at most 10 characters,
// turned to upper case as it is typed.
class CampoSenha : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoSenha(QWidget* parent = nullptr);

    // The text, and the field emptied at once: a typed password is not kept after its check.
    QString retira();
};

// Clears a message line every 25 seconds, as both password windows do.
QTimer* CriaTimerLimpaMensagem(QLabel* mensagem, QWidget* dono);
