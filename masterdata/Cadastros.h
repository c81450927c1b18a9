#pragma once

#include <QString>
#include <QVector>
#include <functional>

class QWidget;
class TCadastroPadrao;

// The edit window of each kind of master data, by the search list's kind key and by the lookup dialog's
// table. A kind whose window is not listed opens nothing.
struct TipoCadastro
{
    QString tipo;   // the search list's kind key: "CLIENTE", "PRODUTO", ...
    QString tabela; // the table the lookup dialog lists: "CLIENTES", "PRODUTOS", ...
    std::function<TCadastroPadrao*(QWidget*)> cria;
};

const QVector<TipoCadastro>& TiposCadastro();
TCadastroPadrao* CriaCadastroDoTipo(const QString& tipo, QWidget* pai);
TCadastroPadrao* CriaCadastroDaTabela(const QString& tabela, QWidget* pai);

// Configures the window with the operation and the code, shows it modally when that succeeded and destroys
// it; true when it was shown.
bool ExecutaCadastro(TCadastroPadrao* janela, const QString& operacao, const QString& codigo);

// Hands every kind's window, and the vehicles window, to core's search lists and lookup dialog.
void RegistraCadastros();
