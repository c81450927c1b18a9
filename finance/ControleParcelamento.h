#pragma once

#include "finance/Lancamentos.h"
#include "platform/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class Conexao;
class QWidget;

// The figures of one instalment plan, as the window that opens the instalment editor gives them.
struct DadosParcelamento
{
    QString Origem;                         // "OS", "ORCAMENTO" (plan text only) or "FECHAMENTO" (money rows written)
    QString Tipo = QStringLiteral("SAIDA"); // "SAIDA": customer, receivables; "ENTRADA": supplier, payables
    int NumParcelas = 1;                    // the payment method's NUMPARCELA (> 0)
    int CodCliente = 0;                     // customer code (SAIDA) or supplier code (ENTRADA)
    QString NomeCliente;
    Currency ValorTotal;
    QString FormaPagamento; // description preselected in the payment list
    QDateTime DataLancamento;
    QString NumeroDocumento; // order number or invoice number, as text
    double Fator = 0;        // the payment method's JUROS; > 0: every suggestion is ValorTotal x Fator

    // FECHAMENTO only: the caller's own writes of the same user action (the closed order row, the stock
    // entry), run inside the plan's transaction after the money rows and before the commit. It receives the
    // sum of the instalments. Throwing refuses the whole plan: nothing of it is written.
    std::function<void(Currency somaParcelas)> GravaDocumento;
};

// What the editor hands back after its modal loop.
struct ResultadoParcelamento
{
    bool Salvo = false;    // true after "Salvar" wrote the plan; false after "Fechar" or the title bar
    QString TextoPlano;    // "Relação das Parcelas" and one line per instalment; empty unless saved
    Currency SomaParcelas; // sum of the saved instalments
};

// Opens the instalment editor for one plan with pai as owner, modally, and returns Salvo. "Fechar" and the title
// bar give false with nothing written or handed back. For "FECHAMENTO" the plan's rows and GravaDocumento are
// one transaction of the editor's own, so the caller must not hold one open around this call: a refusal
// inside it would leave the caller's transaction only fit for rolling back. A refused save is reported, and
// the editor stays open with Salvo false.
bool AbreControleParcelamento(QWidget* pai, const DadosParcelamento& dados, ResultadoParcelamento& resultado);
bool AbreControleParcelamento(QWidget* pai, const DadosParcelamento& dados, QString& textoPlano);

struct Parcela
{
    int NumParcela = 0;
    QDate DataParcela;
    Currency Valor;
    QString FormaPagamento;
};

// The plan as the editor builds it: suggestions, the instalments added, their text and their money rows.
// No widget: the window shows it and tests drive it.
class PlanoParcelamento
{
public:
    // Set-up: the payment date starts on hoje, the first value suggested.
    void inicia(const DadosParcelamento& dados, const QDate& hoje);
    // The answer to "Parcelamento com entrada ?": without a down payment the first date moves 30 days on.
    void defineEntrada(bool comEntrada);

    // Adds one instalment with what the user typed (an empty value counts as 0). False with the message
    // to show when every instalment was added already. An instalment the plan's sum cannot hold throws
    // std::overflow_error before it is added.
    bool adiciona(const QDate& data, std::optional<Currency> valor, const QString& formaPagamento,
                  QString* mensagem = nullptr);
    // "Limpar Parcelas".
    void limpa();

    QString texto() const;
    Currency soma() const;

    // Deletes the document's old money rows and writes the plan's (the down payment to CAIXA, the rest to
    // CONTAS), then the caller's GravaDocumento, all in one transaction. Throws ErroBanco or
    // GravacaoRecusada (already reported); nothing is written then.
    void grava(Conexao& conexao) const;

    const DadosParcelamento& dados() const { return m_dados; }
    const QVector<Parcela>& parcelas() const { return m_parcelas; }
    int parcelasIncluidas() const { return m_parcelas.size(); }
    bool comEntrada() const { return m_comEntrada; }
    QDate dataPagamento() const { return m_dataPagamento; }
    std::optional<Currency> valorSugerido() const { return m_valorSugerido; }

private:
    std::optional<Currency> sugestao() const;

    DadosParcelamento m_dados;
    QVector<Parcela> m_parcelas;
    bool m_comEntrada = false;
    QDate m_dataPagamento;
    std::optional<Currency> m_valorSugerido;
};
