#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

// Answers the program's own modal dialogs (not message boxes) while it lives: each modal dialog that opens is
// handed to the next answer of the queue, which fills it and closes it. A dialog met when the queue is empty
// is rejected, so a test never hangs on one; `vistos()` counts every dialog met.
class DialogosTeste : public QObject
{
    Q_OBJECT
public:
    using Resposta = std::function<void(QWidget* dialogo)>;
    DialogosTeste();
    void responde(Resposta r) { m_respostas.append(std::move(r)); }
    int vistos() const { return m_vistos; }
    int semResposta() const { return m_semResposta; }

    // Common answers: the text put in the named child (line edit or editable combo), then the named
    // button clicked.
    static Resposta preencheEClica(const QString& campo, const QString& texto, const QString& botao);
    static Resposta clica(const QString& botao);
    // The lookup dialog: the row whose first column holds codigo picked (none: closed without a choice), its
    // caption and how many rows it offered noted.
    static Resposta escolhe(const QString& codigo, QString* titulo = nullptr, int* linhas = nullptr);
    // The instalment editor: one instalment added per value (empty: the one suggested), then the plan saved, or
    // the editor closed unsaved.
    static Resposta parcelas(const QStringList& valores, bool salva);

private:
    void verifica();
    QTimer m_timer;
    QList<Resposta> m_respostas;
    int m_vistos = 0;
    int m_semResposta = 0;
};
