#pragma once

#include "platform/data/RecordSet.h"
#include "platform/data/RecordSetModel.h"

#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <cstddef>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
class UpperEdit;

// A fixed SQL text of the program. It can be made only from a string literal, so nothing typed by a user can
// become part of a statement: the values a condition needs travel in the parameter list.
class FragmentoSql
{
public:
    template <std::size_t N>
    constexpr FragmentoSql(const char (&texto)[N]) : m_texto(texto) // NOLINT: literals convert on purpose
    {
    }
    // A writable buffer is no program constant.
    template <std::size_t N> FragmentoSql(char (&texto)[N]) = delete;
    QString texto() const { return QString::fromUtf8(m_texto); }

private:
    const char* m_texto;
};

// What both search windows share: one query of the opener's fragments read into memory (the first rows at once,
// the rest while the user types, every search and sort working as if all were there), a
// read-only grid of seven columns over it, a search box that locates by prefix or filters by contents on the
// selected column, and the customers' search by plate.
class TPesquisaBase : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxColunas = 7;
    enum Alinhamento { Esquerda = 0, Direita = 1, Centro = 2 };

    explicit TPesquisaBase(QWidget* pai);

    RecordSet SQLDados;

    // The field bound to a grid column ("" when none) and the column's title as shown now.
    QString campoDaColuna(int coluna) const;
    QString tituloDaColuna(int coluna) const;
    int colunaSelecionada() const { return m_colunaSelecionada; }
    void selecionaColuna(int coluna);
    // The text the grid shows in a cell of the current order and filter.
    QString textoCelula(int linha, int coluna) const;
    bool emModoPlaca() const { return !m_placa.isEmpty(); }

protected:
    struct Consulta
    {
        QString from;
        QString orderBy;
        QString where;
        QString select;
        QVariantList parametros;
    };

    // Builds "Select " + select + " from " + from + where + order by, opens it and binds the grid columns.
    void montaConsulta(const QString& titulo, const Consulta& consulta, const QString& campos, const QString& titulos,
                       int colunas);
    // Opens the record set again on its current statement, keeping the order and the filter.
    void reabre();
    void setTituloColuna(int coluna, const QString& titulo);
    // Gives the grid new column titles, alignments or formats without losing the widths the user dragged.
    void trocaColunas(const QVector<RecordSetModel::Coluna>& colunas);
    // Sorts the in-memory rows ("-CAMPO" descending); kept across reopenings.
    void ordena(const QStringList& campos);
    const QStringList& titulosConfigurados() const { return m_titulos; }
    QString tabelaFrom() const { return m_consulta.from.trimmed().toUpper(); }

    // Searching as the user types (the box's textChanged) and the prefix locate alone.
    void pesquisa(const QString& texto);
    void localiza(const QString& texto);
    // First click asks for a plate and lists the customers with a vehicle whose plate contains it; the
    // next one restores the configured query.
    void alternaPlaca();
    QString legendaPlaca() const { return m_legendaPlaca; }

    void leOpcaoParte(const QString& chave);
    void gravaOpcaoParte(const QString& chave);

    // Hooks of each window.
    virtual void tituloClicado(int coluna, bool comCtrl) = 0;
    // A key in the grid or anywhere in the window; true when handled.
    virtual bool teclaNaGrade(int tecla, const QString& texto, Qt::KeyboardModifiers mods);
    virtual bool teclaNaJanela(int tecla);
    virtual void gradeDuploClique() {}

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void instalaFiltroTeclas();

    UpperEdit* edtPesquisa;
    QCheckBox* chkParte;
    QTableView* dbgrdDados;
    RecordSetModel* m_modelo;
    QPushButton* btnPlaca;
    QVBoxLayout* m_corpo;  // search row, grid
    QHBoxLayout* m_botoes; // the window's buttons, below the grid
    QLabel* lblPesquisa;

private:
    void mostraLinhaAtual();
    void defineLargurasIniciais();

    void reaplicaEstado();

    Consulta m_consulta;
    QStringList m_ordem;
    QString m_filtroCampo;
    QString m_filtroTexto;
    QStringList m_campos;  // seven entries, trimmed; "" for a column without a field
    QStringList m_titulos; // seven entries as configured
    QString m_legendaPlaca;
    QString m_placa;
    int m_colunaSelecionada = 0;
    bool m_ctrlPressionado = false; // Ctrl held down in the list (a key pressed with it, until a release)
    bool m_ctrlNoClique = false;
    bool m_sincronizando = false;
};
