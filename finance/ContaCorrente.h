#pragma once

#include "core/PesquisaRapida.h"
#include "platform/Currency.h"
#include "platform/data/RecordSet.h"
#include "platform/data/RegistrosLidos.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

class Conexao;

// The workshop's bank accounts (CONCORRE) and their entries (LANCCORR): a deposit "C" or a withdrawal "D" on a
// day, optionally passing through the cash box, where it has a mirror row in CAIXA.

struct ContaBancaria
{
    int codigo = 0;
    QString nomeBanco;
    Currency saldoInicial;
    Currency limite;
};

// The account of that code; nothing for an unknown code or one that is not a whole number.
std::optional<ContaBancaria> ProcuraContaBancaria(Conexao& c, const QString& codigo);

// The lookup of "Localizar Banco" and "Banco": the accounts by bank name.
ConfigPesquisa PesquisaContaBancaria();

// One entry as typed in the entry window.
struct LancamentoBancario
{
    QDate data;
    QString descricao;
    Currency valor;
    QString tipo; // "C" deposit; "D" or any other text counts as a withdrawal
    bool caixa = false;
};

// A deposit is money taken from the cash box to the bank: its mirror is a cash debit; any other entry is
// money brought from the bank into the cash box.
bool EhCredito(const QString& tipo);

// The entries of one account and day as the entry window edits them: in memory until grava() stores them
// with their cash mirrors. The list is open from the start (empty until exibe()), so that nothing the window
// does before a first "Exibir" fails.
class LancamentosDoDia
{
public:
    explicit LancamentosDoDia(Conexao& c);

    RecordSet& lista() { return m_lista; }
    const RecordSet& lista() const { return m_lista; }

    // Loads the day's entries, dropping what was not stored and the deletions noted.
    void exibe(const std::optional<int>& conta, const QDate& dia);

    // The entry of a row, into the input fields; "Salvar" then changes that very row.
    LancamentoBancario edita(int linha);
    bool editando() const { return m_editada.has_value(); }
    void cancelaEdicao() { m_editada.reset(); }

    // Changes the entry being edited, or appends a new one, in memory.
    void salva(int conta, const LancamentoBancario& l);
    // Takes the row out of the list, noting its mirror so that storing deletes it too.
    void exclui(int linha);
    const QVector<int>& caixasExcluidos() const { return m_caixasExcluidos; }

    // Deletes the noted mirrors, writes the mirrors of the entries that pass through the cash box (rewriting
    // those they have, deleting those of entries no longer ticked) and stores the entries, all in one
    // transaction. The day's entries must stand as they were loaded (the mirrors are rewritten from them), else
    // ErroBanco with the workshop's words for a row another workstation changed. Throws GravacaoRecusada when
    // the database refused a row (already told to the user) and ErroBanco for a statement that failed; either way
    // nothing is stored and the list keeps what was typed.
    void grava();

private:
    void gravaEspelhos(QVector<QPair<QVariant, QVariant>>& anteriores);
    // The entry's mirror key becomes novo, the former one noted so that a failed attempt gives it back.
    void anotaEspelho(int linha, const QVariant& novo, QVector<QPair<QVariant, QVariant>>& anteriores);

    Conexao& m_c;
    RecordSet m_lista;
    std::optional<int> m_conta;
    QDate m_dia;
    QVector<int> m_caixasExcluidos;
    std::optional<int> m_editada; // the row chosen by the double click
    RegistrosLidos m_lidos;       // the day's entries as last loaded or stored
};

// The statement of an account over a period, as lines of EXTRATO built in memory: six head lines, one line
// per entry with the running balance, a rule and the totals.
struct TotaisExtrato
{
    QString nomeBanco;
    QDate inicio;
    QDate fim;
    Currency saldoAnterior; // the entries before the period
    Currency saldoInicial;
    Currency limite;
    Currency saldoAtual;
    Currency totalCredito;
    Currency totalDebito;
};

extern const char* const SqlEstruturaExtrato;

// Appends the statement's lines to the open EXTRATO record set. An account missing from CONCORRE counts with
// a limit and an initial balance of 0.
TotaisExtrato MontaExtrato(Conexao& c, RecordSet& extrato, int conta, const QString& nomeBanco, const QDate& inicio,
                           const QDate& fim);

// The head lines and the rule above the totals, which the printout draws in its own way.
constexpr int LinhasDeCabecalhoDoExtrato = 6;
void RetiraCabecalhoDoExtrato(RecordSet& extrato);

// The account and period lines as the statement and its printout head them.
QString LinhaContaDoExtrato(const QString& nomeBanco);
QString LinhaPeriodoDoExtrato(const QDate& inicio, const QDate& fim);
