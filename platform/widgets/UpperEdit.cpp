#include "platform/widgets/UpperEdit.h"

#include "platform/widgets/TextoLatin1.h"

#include <QKeyEvent>
#include <QValidator>

// Sees every change of the text: typing, pasting, dropping. Keeps it within what the database stores, upper-cases
// it (what the user edits is upper-cased whole) and keeps it within the typing limit. Changes made by
// UpperEdit::setText pass untouched.
class UpperEdit::Validador : public QValidator
{
public:
    explicit Validador(UpperEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& entrada, int& posicao) const override
    {
        if (m_edit->m_textoDoPrograma || entrada == m_edit->m_anterior)
            return Acceptable;
        AjustaEntrada(m_edit, entrada, posicao);
        if (m_edit->m_maiusculas) {
            const QString maiusculo = MaiusculasLatin1(entrada);
            if (maiusculo != entrada) {
                posicao = qBound(0, posicao + int(maiusculo.size() - entrada.size()), int(maiusculo.size()));
                entrada = maiusculo;
            }
        }
        // What went past the limit is dropped from the end of what was just put in (a paste keeps the
        // part that fits); a change that keeps nothing is refused.
        const int limite = m_edit->m_limite;
        const int maximo = qMax(limite, int(m_edit->m_anterior.size()));
        if (limite > 0 && entrada.size() > maximo) {
            const int excesso = int(entrada.size()) - maximo;
            const int inicio = posicao - excesso;
            if (inicio < 0)
                return Invalid;
            entrada.remove(inicio, excesso);
            posicao = inicio;
            if (entrada == m_edit->m_anterior)
                return Invalid;
        }
        return Acceptable;
    }

private:
    UpperEdit* m_edit;
};

UpperEdit::UpperEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new Validador(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { m_anterior = t; });
}

void UpperEdit::setMaiusculas(bool sim)
{
    m_maiusculas = sim;
}

void UpperEdit::setLimiteDigitacao(int caracteres)
{
    m_limite = qMax(0, caracteres);
}

void UpperEdit::setText(const QString& texto)
{
    m_textoDoPrograma = true;
    QLineEdit::setText(texto);
    m_textoDoPrograma = false;
    m_anterior = texto;
}

void UpperEdit::keyPressEvent(QKeyEvent* evento)
{
    const TextoAjustado ajustado = AjustaAoLatin1(evento->text(), 0, Controles::Ficam);
    const QString texto = m_maiusculas ? MaiusculasLatin1(ajustado.texto) : ajustado.texto;
    if (isReadOnly() || !EntregaTeclaComTexto(this, evento, texto, ajustado.recusados,
                                              [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); }))
        QLineEdit::keyPressEvent(evento);
}
