#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

// Every message box of the program goes through these routines, so that a test can answer a modal
// question without a human: a responder installed with DefineRespondedor sees each box and picks the answer.

enum class TipoMensagem { Aviso, Erro, Informacao, Confirmacao, Personalizado };

// Buttons of a box (combine with |) and the answer returned (one of them).
enum BotaoMensagem : int {
    btNenhum = 0,
    btOK = 0x1,
    btSim = 0x2,
    btNao = 0x4,
    btCancelar = 0x8,
};

struct MensagemMostrada
{
    QString texto;
    QString titulo;
    TipoMensagem tipo = TipoMensagem::Informacao;
    int botoes = btOK;
    int padrao = btOK; // the button Enter would press
};

using RespondedorMensagem = std::function<int(const MensagemMostrada&)>;

// Installs the responder (tests); an empty function restores real boxes. Returns the previous one.
RespondedorMensagem DefineRespondedor(RespondedorMensagem respondedor);

// The message dialog with Portuguese buttons ("Sim", "Não", "Cancelar"; "OK" stays) and a caption by kind:
// warning "Atenção", error "Erro", information "Informação", confirmation "Confirmação", custom "Corvane".
int Mensagem(const QString& texto, TipoMensagem tipo, int botoes);

// The plain message box: caption "Corvane", OK, no icon.
void MostraMensagem(const QString& texto);

// A box captioned "Corvane" with an icon and OK (the data module's errors use the error kind).
void MensagemCorvane(const QString& texto, TipoMensagem icone);

// A Yes/No question captioned "Corvane" with No preselected; true for "Sim".
bool PerguntaSimNao(const QString& texto, TipoMensagem icone = TipoMensagem::Confirmacao);

// While one lives, the notices (boxes with OK alone) are held and shown in order when the last one ends. A user
// action declares it before its transaction, so that an error the data module reports in the middle of the
// action reaches the user only once the transaction is rolled back and no longer holds rows that another
// workstation may be waiting for. Questions are never held: they are asked at once.
class MensagensRetidas
{
public:
    MensagensRetidas();
    ~MensagensRetidas();
    MensagensRetidas(const MensagensRetidas&) = delete;
    MensagensRetidas& operator=(const MensagensRetidas&) = delete;
};

// Runs a handler's body; an exception that would leave a Qt slot is shown in a box captioned "Corvane"
// (with its text) and the user carries on. Returns false when the body threw.
bool ExecutaProtegido(const std::function<void()>& corpo);

// An error nobody foresaw, in the words the data module gives one: "Erro inesperado", an empty line and the
// error's own text ("Erro inesperado" alone for an exception that carries none).
QString TextoErroInesperado(std::exception_ptr erro);
