#include "MensagemBackup.h"

#include "SinalEncerramento.h"

#include <QMessageBox>

namespace {
RespondeMensagem& respondedor()
{
    // Created on first use, so it is ready even during static initialisation; empty means real
    // boxes.
    static RespondeMensagem r;
    return r;
}
} // namespace

void InstalaRespondedorMensagem(RespondeMensagem r)
{
    respondedor() = std::move(r);
}

void MostraMensagem(QWidget* dono, const QString& texto, TipoMensagem tipo)
{
    // The tool is ending on the system's request: nobody is there to read it.
    if (SinalEncerramento::recebido())
        return;
    if (respondedor()) {
        respondedor()(texto, tipo);
        return;
    }
    QMessageBox caixa(tipo == TipoMensagem::Erro ? QMessageBox::Critical : QMessageBox::Information,
                      QStringLiteral("Backup"), texto, QMessageBox::Ok, dono);
    caixa.exec();
}
