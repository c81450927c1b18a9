#pragma once

#include "core/PesquisaRapida.h"

#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <optional>

class CodeEdit;
class QLineEdit;
class QWidget;

// A code box with the read-only name beside it, as the data-entry windows have them for customers,
// suppliers, employees and products. Its button (or F3) opens the lookup dialog and takes the chosen code and
// name. A new code is looked up when the box is left (or, where the window says so, at every change): the
// name is cleared, the row is found by the code, its name shown and the whole row handed to the window
// through encontrado(). A code that finds nothing gets the window's message, and the focus goes back to the
// box with the code kept or cleared as the window says. A code the box has found (or the program has shown
// with its name) is not looked up again when the box is merely passed through.
class CampoCodigoNome : public QObject
{
    Q_OBJECT
public:
    // The row of a code, or nothing when the code finds none.
    using Busca = std::function<std::optional<QSqlRecord>(const QString& codigo)>;
    enum class Momento { AoSair, AoMudar };
    enum class SeDesconhecido { MantemCodigo, LimpaCodigo };

    // Over two boxes the window has laid out itself; the name box becomes read-only and leaves the tab order.
    // Without a name box (an order's number) the box is its code and its lookup alone.
    CampoCodigoNome(CodeEdit* codigo, QLineEdit* nome, QObject* pai = nullptr);
    // Makes both boxes as children of pai, under the object names given (tests find them by name).
    static CampoCodigoNome* cria(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome);

    // The row found by a constant statement with one parameter, the code as a whole number (a code that is not
    // one finds nothing, never a database error), on the data module's connection; colunaNome is the name shown.
    void defineBusca(FragmentoSql sql, const QString& colunaNome);
    // A finder of the window's own (a product by its code or its bar code). When colunaCodigo is given the box
    // shows that column of the row found as its code.
    void defineBusca(Busca busca, const QString& colunaNome, const QString& colunaCodigo = QString());
    // An empty text: a code that finds nothing is passed over in silence.
    void defineMensagem(const QString& texto, SeDesconhecido seDesconhecido = SeDesconhecido::MantemCodigo);
    void defineMomento(Momento momento);
    // The lookup dialog of the button and F3; a function when the configuration depends on other boxes.
    void definePesquisa(const ConfigPesquisa& configuracao);
    void definePesquisa(std::function<ConfigPesquisa()> configuracao);
    // The name box stays the user's to type in (a part the catalogue does not have yet is described there): it
    // is neither read-only nor out of the tab order, and only a code that finds its row changes it.
    void permiteNomeDigitado();

    CodeEdit* codigo() const { return m_codigo; }
    QLineEdit* nome() const { return m_nome; }
    QString texto() const;

    // A code and its name set by the program (a document loaded): taken as found.
    void mostra(const QString& codigo, const QString& nome);
    void limpa();
    // Looks the code up now, as leaving the box with a new code does; true when found.
    bool confere();
    // The button and F3: the chosen code and name go into the boxes (nothing chosen empties both) and the focus
    // into the code box, whose leaving then looks the code up.
    void pesquisa();

signals:
    void encontrado(const QSqlRecord& linha);
    // A code that finds nothing, after the window's message (if any).
    void naoEncontrado();

private:
    void liga();
    void aoSair();
    void aoMudar();
    void desconhecido();
    void mostraProprio(const QString& codigo, const QString& nome);

    CodeEdit* m_codigo;
    QLineEdit* m_nome;
    Busca m_busca;
    QString m_colunaNome;
    QString m_colunaCodigo;
    QString m_mensagem;
    SeDesconhecido m_seDesconhecido = SeDesconhecido::MantemCodigo;
    Momento m_momento = Momento::AoSair;
    std::function<ConfigPesquisa()> m_pesquisa;
    bool m_pendente = false; // the code shown is not the one whose row was handed over
    bool m_proprio = false;  // the box itself is setting its boxes
    bool m_nomeDigitado = false;
};

// The row of a code in a table, as the code boxes find it: nothing for a code that is not a whole number.
std::optional<QSqlRecord> LinhaPorCodigo(FragmentoSql sql, const QString& codigo);
