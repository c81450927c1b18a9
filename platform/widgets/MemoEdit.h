#pragma once

#include <QPlainTextEdit>

// The memo box: a plain-text box of several lines whose typing, input-method text, pastes and drops stay within
// what the database keeps, as in the line boxes (see TextoLatin1.h); its line breaks and tabs stay. Text set by the
// program is shown as it is.
class MemoEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    void insertFromMimeData(const QMimeData* origem) override;
};
