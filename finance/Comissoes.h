#pragma once

#include "platform/Currency.h"
#include "platform/data/RecordSet.h"

#include <QDate>
#include <QString>

#include <optional>

class Conexao;

// The employees' commissions on service items (COMISSAO): PAGOU "S" once paid; BAIXAR is the settlement's mark,
// "S" = pay it in this settlement.

// The code of the employee of exactly this name (the name goes as a bound value), or nothing.
std::optional<int> ProcuraFuncionarioPorNome(Conexao& c, const QString& nome);

// What the commission report lists.
enum class ComissoesListadas { Todas = 0, APagar = 1, Pagas = 2 };
// 0 all, 1 unpaid, any other value the paid ones.
ComissoesListadas ComissoesDoTipo(int tipo);

// One employee's commissions of a period, marked for payment in memory until baixa() pays the marked ones.
class FechamentoComissao
{
public:
    struct Totais
    {
        Currency valor;    // the services' values
        Currency comissao; // every listed commission
        Currency pagar;    // the marked ones
    };

    // Over the listing record set of the window that shows it.
    FechamentoComissao(Conexao& c, RecordSet& lista);

    RecordSet& lista() { return m_lista; }
    const Totais& totais() const { return m_totais; }
    void zeraTotais() { m_totais = Totais(); }
    // The employee whose commissions are listed (empty before the first listing).
    const QString& funcionario() const { return m_nome; }

    // Lists the commissions of the period (both days included), every unpaid one marked and summed into the
    // total to pay; a paid one is listed unmarked and can never be marked, so that nobody is paid twice.
    void filtra(int codigo, const QString& nome, const QDate& inicio, const QDate& fim);
    // The two steps of filtra() for a window that opens the listing itself: the select, then the marks and sums.
    void defineListagem(int codigo, const QString& nome, const QDate& inicio, const QDate& fim);
    void marcaListadas();
    static bool paga(const RecordSet& rs);
    // Marks the row or takes its mark away, moving its commission in or out of the total to pay. False for a
    // paid row, which keeps no mark.
    bool alternaMarca(int linha);

    // Pays the marked rows in one transaction: one cash debit of the total to pay, then every listed row's mark,
    // with PAGOU "S" for the marked ones, each row found by the values it was listed with. Throws
    // GravacaoRecusada when the database refused a row (a row paid meanwhile elsewhere among them; the user has
    // been told) and ErroBanco for a statement that failed; either way nothing is stored.
    void baixa(int formaPagamento, const QDate& dia);

private:
    Conexao& m_c;
    RecordSet& m_lista;
    Totais m_totais;
    int m_codigo = 0;
    QString m_nome;
    QDate m_inicio;
    QDate m_fim;
};
