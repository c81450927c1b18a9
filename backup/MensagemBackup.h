#pragma once

#include <QString>
#include <functional>

class QWidget;

enum class TipoMensagem { Informacao, Erro };

// Every message box of the tool goes through here. A test installs a responder that records each box and
// answers it, so that no modal box waits for a user who is not there.
using RespondeMensagem = std::function<void(const QString& texto, TipoMensagem tipo)>;

void MostraMensagem(QWidget* dono, const QString& texto, TipoMensagem tipo = TipoMensagem::Informacao);
void InstalaRespondedorMensagem(RespondeMensagem respondedor); // an empty one restores the real boxes
