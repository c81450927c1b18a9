#pragma once

#include <QLineEdit>

// A line edit that turns what the user types to upper case (accented letters too) and may limit how much is
// typed; a paste keeps what fits. Text set by the program is shown as it is: neither upper-cased nor cut, so a stored
// value or a code picked in a lookup always shows whole (QLineEdit::setMaxLength would cut it). Set text through this
// class, or through the "text" property, which routes here. Once the user edits a text, all of it is upper case. What
// is typed or pasted stays within what the database keeps (see TextoLatin1.h). For an editable drop-down in upper
// case: combo->setLineEdit(new UpperEdit).
class UpperEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)
public:
    explicit UpperEdit(QWidget* parent = nullptr);

    void setMaiusculas(bool sim);
    bool maiusculas() const { return m_maiusculas; }
    // Characters the user may type; 0 means no limit. Only growth past the limit is refused, so a longer text
    // the program set can still be shortened.
    void setLimiteDigitacao(int caracteres);
    int limiteDigitacao() const { return m_limite; }

    QString text() const { return QLineEdit::text(); }

public slots:
    void setText(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    class Validador;
    friend class Validador;

    bool m_maiusculas = true;
    int m_limite = 0;
    bool m_textoDoPrograma = false;
    QString m_anterior;
};
