#pragma once

#include "platform/data/RecordSet.h"
#include "platform/data/RecordSetModel.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QVector>

#include <functional>
#include <optional>

class CurrencyEdit;
class DateEdit;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QVBoxLayout;

// Both days included.
struct Periodo
{
    QDate inicio;
    QDate fim;

    // The bounds of a period of timestamps: from the first day at 00:00:01 to the last at 23:59:59, as the
    // listings of emitted orders count them.
    QDateTime primeiroSegundo() const { return QDateTime(inicio, QTime(0, 0, 1)); }
    QDateTime ultimoSegundo() const { return QDateTime(fim, QTime(23, 59, 59)); }
};

// What a blank date box means to a window: a period not given, told like a date that is no date, or
// nothing to do yet, said in silence.
enum class DataEmBranco { Avisa, Cala };

// Reads a period from two date boxes, the start first: nothing, with "Data inválida! Tecle <ENTER>." shown
// and the focus on the box, when one holds no date (a blank box alike, unless Cala passes it over without a
// word). The two days are not compared: a start after the end is a period with nothing in it.
std::optional<Periodo> LePeriodo(DateEdit* inicial, DateEdit* final, DataEmBranco emBranco = DataEmBranco::Avisa);

// The period's row as a window shows it: the group's caption and the labels and object names of the boxes.
// Without names the window has no period (a list of every open bill): its actions get an empty Periodo.
struct FormaPeriodo
{
    QString grupo;         // the group's caption; empty: the row stands in the window without a frame
    QString rotuloInicial; // "Data Inicial :", or "Período :" where both boxes share one line
    QString inicial;       // object names: "dataini", "DataInicial", ...
    QString rotuloFinal;   // "Data Final :", or "até"
    QString final;
};

// A query over a period: the two date boxes (today when the window opens), the window's own filters under
// them, and what the window does with the period: list its rows in a read-only grid over clntdtstDados
// with totals under it, print it, or both; "Fechar" closes. Every action reads the period and then the
// window's own filters first; a refused one has told the user why and nothing else happens.
//
// A window of the pattern builds its widgets in its constructor through the cria... helpers (each button
// is wired to its step), adds its filter widgets to filtros() or to the period's row, and fills the hooks:
//   DefineListagem: the select, with the period (and the filters) bound;
//   ZeraTotais / Totaliza: its totals, zeroed before the select and summed over the rows after it;
//   Imprime: its printout of the period;
//   ConfereFiltros: what it refuses before any of them (an empty account, a reversed period).
// A window with another action of its own runs it through NoPeriodo.
class TConsultaPeriodo : public QDialog
{
    Q_OBJECT
public:
    // The listed rows.
    RecordSet clntdtstDados;

    DateEdit* dataInicial() const { return m_inicial; }
    DateEdit* dataFinal() const { return m_final; }

public slots:
    void ListarClick();
    void ImprimirClick();

protected:
    TConsultaPeriodo(QWidget* pai, const QString& nomeObjeto, const QString& titulo, const FormaPeriodo& forma);

    // Where a button stands: at the end of the period's row, at the window's foot beside "Fechar", or at the
    // top right beside the period's group (where it stays usable while the group is disabled).
    enum class Lugar { Periodo, Rodape, Topo };

    QPushButton* criaBotao(const QString& nome, const QString& texto, Lugar lugar);
    QPushButton* criaBotaoListar(const QString& nome, const QString& texto, Lugar lugar = Lugar::Periodo);
    QPushButton* criaBotaoImprimir(const QString& nome, const QString& texto, Lugar lugar);
    QPushButton* criaBotaoFechar(const QString& nome, const QString& texto = QStringLiteral("Fechar"));
    // The grid over clntdtstDados; larguras in pixels, the last column taking what is left. With a caption the
    // grid stands in a frame of its own ("Relação de Contas").
    QTableView* criaGrade(const QString& nome, const QVector<RecordSetModel::Coluna>& colunas,
                          const QVector<int>& larguras, const QString& moldura = QString());
    // A read-only money box with its label, under the grid at the left; one line each, in order.
    CurrencyEdit* criaTotal(const QString& nome, const QString& rotulo);
    // A widget of the window's own at the end of the period's row (a check box), before its buttons.
    void adicionaNoPeriodo(QWidget* w);
    // A widget of the window's own in the foot's row (a date, a note), before the buttons made after it.
    void adicionaNoRodape(QWidget* w);
    // Under the period: the window's own filter groups.
    QVBoxLayout* filtros() const { return m_filtros; }
    // The period's group (or frameless row), which a window disables while it edits what it listed.
    QWidget* grupoPeriodo() const { return m_grupoPeriodo; }
    QTableView* grade() const { return m_grade; }
    void setDataEmBranco(DataEmBranco emBranco) { m_emBranco = emBranco; }

    // Runs the action inside the handler's error box, once the period and the filters have been accepted.
    void NoPeriodo(const std::function<void(const Periodo&)>& acao);

    virtual bool ConfereFiltros(const Periodo&) { return true; }
    virtual void DefineListagem(RecordSet&, const Periodo&) {}
    virtual void ZeraTotais() {}
    // Runs with the grid's painting held (walking the rows would repaint it row by row); the grid then
    // shows the row the cursor was left on.
    virtual void Totaliza(RecordSet&) {}
    virtual void Imprime(const Periodo&) {}

    // Enter moves on through every box, the window's own included, once they are all built.
    void showEvent(QShowEvent* evento) override;

private:
    void criaDatas(const FormaPeriodo& forma);

    QWidget* m_grupoPeriodo = nullptr;
    DateEdit* m_inicial = nullptr; // both null in a window without a period
    DateEdit* m_final = nullptr;
    QHBoxLayout* m_linhaPeriodo = nullptr;
    QHBoxLayout* m_topo = nullptr;
    QVBoxLayout* m_filtros = nullptr;
    QVBoxLayout* m_conteudo = nullptr;
    QGridLayout* m_totais = nullptr;
    QHBoxLayout* m_botoes = nullptr;
    QTableView* m_grade = nullptr;
    int m_linhasDeTotais = 0;
    DataEmBranco m_emBranco = DataEmBranco::Avisa;
    bool m_enterInstalado = false;
};
