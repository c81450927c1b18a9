/*
 * Passes what enters a memo box as keys, input-method commits or mime data through AjustaAoLatin1
 * before QPlainTextEdit inserts it. A key or commit that needs no change goes on as the original
 * event; otherwise a substitute with the adjusted text takes its place. Refused characters are
 * reported through AvisaRecusados.
 */
#include "platform/widgets/MemoEdit.h"

#include "platform/widgets/TextoLatin1.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void MemoEdit::keyPressEvent(QKeyEvent* evento)
{
    const TextoAjustado ajustado = AjustaAoLatin1(evento->text(), 0, Controles::Ficam);
    // A read-only box skips the conversion, so a key that could type nothing brings up no refusal
    // message.
    if (isReadOnly() || !EntregaTeclaComTexto(this, evento, ajustado.texto, ajustado.recusados,
                                              [this](QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); }))
        QPlainTextEdit::keyPressEvent(evento);
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* evento)
{
    // Only the text committed is kept; what is still being composed is shown as it is.
    const TextoAjustado ajustado = AjustaAoLatin1(evento->commitString(), 0, Controles::QuebrasFicam);
    if (ajustado.texto == evento->commitString()) {
        QPlainTextEdit::inputMethodEvent(evento);
        return;
    }
    AvisaRecusados(this, ajustado.recusados);
    QInputMethodEvent convertido(evento->preeditString(), evento->attributes());
    // The replacement range is carried over because setCommitString defaults to replacing nothing,
    // which would leave the old text beside the new.
    convertido.setCommitString(ajustado.texto, evento->replacementStart(), evento->replacementLength());
    QPlainTextEdit::inputMethodEvent(&convertido);
    evento->setAccepted(convertido.isAccepted());
}

void MemoEdit::insertFromMimeData(const QMimeData* origem)
{
    if (!origem || !origem->hasText()) {
        QPlainTextEdit::insertFromMimeData(origem);
        return;
    }
    const TextoAjustado ajustado = AjustaAoLatin1(origem->text(), 0, Controles::QuebrasFicam);
    AvisaRecusados(this, ajustado.recusados);
    QMimeData texto;
    texto.setText(ajustado.texto);
    QPlainTextEdit::insertFromMimeData(&texto);
}
