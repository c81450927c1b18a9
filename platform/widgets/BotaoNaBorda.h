#pragma once

class QLineEdit;
class QToolButton;

// The small button inside the right edge of an edit (lookup, calendar). It takes no focus, so clicking it
// does not count as leaving the edit. Call posicionaBotaoNaBorda from the edit's resizeEvent.
QToolButton* criaBotaoNaBorda(QLineEdit* edit, const char* texto);
void posicionaBotaoNaBorda(QLineEdit* edit, QToolButton* botao);
