#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>
#include <stdexcept>

class Conexao;
class LoteDeInstrucoes;
class RecordSet;

// The money rows of the workshop, written in one place for every window that moves money: the cash book
// (CAIXA) and the open receivables and payables (CONTAS). Each write runs inside the caller's transaction, so
// that a document and its money rows stand or fall together, and goes through the data module, whose handlers
// report a refused row to the user.

// A write that the data module refused and has already reported to the user: callers stop without a second
// message.
class GravacaoRecusada : public std::runtime_error
{
public:
    GravacaoRecusada() : std::runtime_error("gravação recusada") {}
};

// A money row without a valid date: it would fall in no period of the cash book and in no report. Nothing of it is
// written; the caller's transaction is rolled back as for any error.
class LancamentoSemData : public std::runtime_error
{
public:
    LancamentoSemData() : std::runtime_error("Data inválida! Tecle <ENTER>.") {}
};

// Posts the record set's row in edit and applies every change, all or nothing; throws GravacaoRecusada when the
// database refused them (the data module's handlers have told the user). For the record sets of the data
// module (TDados::Prepara).
void AplicaOuRecusa(RecordSet& rs);

struct FormaPagamento
{
    int codigo = 0;
    QString descricao;
    int numParcelas = 0; // NUMPARCELA; above 0 the method is paid in instalments
    double juros = 0;    // JUROS: the factor of each instalment's suggested value
    bool parcelado() const { return numParcelas > 0; }
};

// The payment method whose description is exactly this one (the text goes as a bound value), or nothing.
std::optional<FormaPagamento> ProcuraFormaPagamento(Conexao& c, const QString& descricao);
// Every payment method's description in alphabetical order: the entries of the payment lists.
QStringList FormasPagamento(Conexao& c);
// The description of the payment method a document stores by its code (FORMPAGA.CODIGO); empty when the
// document has none or the method is gone.
QString DescricaoFormaPagamento(Conexao& c, const QVariant& codigo);

// One row of the cash book. What is left empty here stays NULL in a new row: each window writes the columns
// it always wrote.
struct LancamentoCaixa
{
    std::optional<int> codigo; // the row to rewrite; nothing: a new row
    QString descricao;         // cut to the column's width
    QDate data;
    std::optional<Currency> credito;
    std::optional<Currency> debito;
    std::optional<int> pagamento;      // FORMPAGA.CODIGO
    std::optional<int> numSaida;       // the service order the money belongs to
    std::optional<QString> numEntrada; // the invoice number of the stock entry it belongs to
};

// Writes the row and returns its CODIGO. A given code rewrites that row, changing only the columns given here
// (a row that is gone is written anew); a new row's key is the one its own insert returned. Throws
// LancamentoSemData for a row without a valid date (nothing read or written), GravacaoRecusada when the
// database refused the row, ErroBanco when a statement failed.
int GravaCaixa(Conexao& c, const LancamentoCaixa& l);
// Several rows at once (the rows to rewrite read together, all of them written in one apply): their codes, in
// the order given.
QVector<int> GravaCaixas(Conexao& c, const QVector<LancamentoCaixa>& lancamentos);

// One open receivable ("0", a customer's) or payable ("1", owed to a supplier).
struct LancamentoConta
{
    QString descricao; // cut to the column's width
    QDate data;
    std::optional<Currency> credito;
    std::optional<Currency> debito;
    QString tipo;
    std::optional<int> pagamento;
    std::optional<int> numSaida;
    std::optional<QString> numEntrada;
    std::optional<int> cliente;
    std::optional<int> fornecedor;
};

// Writes a new row and returns its CONTROLE; refuses and throws as GravaCaixa. Several at once, in one apply: their
// CONTROLE, in the order given.
int GravaConta(Conexao& c, const LancamentoConta& l);
QVector<int> GravaContas(Conexao& c, const QVector<LancamentoConta>& lancamentos);

// Deletes the open account CONTROLE and returns what it held (its description, amounts and payment method; an
// empty amount read as 0), for the cash row of its settlement; nothing when the row is no longer there: of two
// workstations settling one bill, only the one whose delete finds it goes on.
std::optional<LancamentoConta> ExcluiConta(Conexao& c, int controle);

// Deletes one cash-book row by its CODIGO (a bank entry's mirror, when its money no longer passes through the
// cash box).
void ExcluiCaixa(Conexao& c, const QVariant& codigo);
void ExcluiCaixa(LoteDeInstrucoes& lote, const QVariant& codigo);

// The document that money rows belong to: a service order (NUMSAIDA) or a stock entry's invoice number
// (NUMENTRADA, compared as text: two suppliers' invoices of one number share their money rows).
class DocumentoFinanceiro
{
public:
    static DocumentoFinanceiro ordemServico(int numos);
    static DocumentoFinanceiro notaFiscal(const QString& nota);
    QString coluna() const { return m_coluna; }
    QVariant numero() const { return m_numero; }

private:
    DocumentoFinanceiro(const char* coluna, QVariant numero) : m_coluna(QLatin1String(coluna)), m_numero(numero) {}
    QString m_coluna;
    QVariant m_numero;
};

// Deletes the document's cash-book rows, its open accounts, or both (before its new ones are written); with a
// lot, among its other statements.
void ExcluiCaixaDoDocumento(Conexao& c, const DocumentoFinanceiro& d);
void ExcluiContasDoDocumento(Conexao& c, const DocumentoFinanceiro& d);
void ExcluiLancamentosDoDocumento(Conexao& c, const DocumentoFinanceiro& d);
void ExcluiLancamentosDoDocumento(LoteDeInstrucoes& lote, const DocumentoFinanceiro& d);
