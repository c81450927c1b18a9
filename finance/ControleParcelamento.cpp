/*
 * Divides a document's total into dated instalments held in memory, then stores them as cash and
 * account rows. inicia() resets the plan, so defineEntrada() has to come after it; adiciona() and
 * limpa() change the list and refresh the suggested value. grava() replaces the document's stored
 * entries with the plan inside one transaction.
 */
#include "finance/ControleParcelamento.h"

#include "core/BDados.h"
#include "platform/Formatos.h"
#include "platform/data/Conexao.h"

#include <QHash>

namespace {

const int DiasEntreParcelas = 30;

bool ehSaida(const DadosParcelamento& d)
{
    // Any text other than exactly "ENTRADA" counts as outgoing, a blank one included.
    return d.Tipo != QLatin1String("ENTRADA");
}

std::optional<int> codigoFormaPagamento(Conexao& c, const QString& descricao)
{
    const auto f = ProcuraFormaPagamento(c, descricao);
    return f ? std::optional<int>(f->codigo) : std::nullopt;
}

} // namespace

// Nothing when every instalment is in (nothing left to divide) or when the amount suggested would not fit:
// the value box is then left empty for the user to type.
std::optional<Currency> PlanoParcelamento::sugestao() const
{
    const Currency fator = Currency::fromDouble(m_dados.Fator);
    try {
        // A factor above zero sets the value directly: 1000 with factor 0.35 suggests 350.
        // Otherwise the remainder is split evenly: 1000 in 3 instalments, with one of 400
        // included, suggests 600 / 2 = 300.
        if (fator > Currency())
            return m_dados.ValorTotal * fator;
        return (m_dados.ValorTotal - soma()) / (m_dados.NumParcelas - parcelasIncluidas());
    } catch (const std::domain_error&) {
        return std::nullopt;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

void PlanoParcelamento::inicia(const DadosParcelamento& dados, const QDate& hoje)
{
    m_dados = dados;
    m_parcelas.clear();
    m_comEntrada = false;
    m_dataPagamento = hoje;
    m_valorSugerido = sugestao();
}

void PlanoParcelamento::defineEntrada(bool comEntrada)
{
    m_comEntrada = comEntrada;
    // The shift is relative to the date already held, so each call with false moves it 30 days
    // further.
    if (!comEntrada)
        m_dataPagamento = m_dataPagamento.addDays(DiasEntreParcelas);
}

bool PlanoParcelamento::adiciona(const QDate& data, std::optional<Currency> valor, const QString& formaPagamento,
                                 QString* mensagem)
{
    if (parcelasIncluidas() >= m_dados.NumParcelas) {
        if (mensagem)
            *mensagem = QStringLiteral("As %1 parcelas já foram incluidas! Tecle <ENTER>.").arg(parcelasIncluidas());
        return false;
    }
    Parcela p;
    p.NumParcela = parcelasIncluidas() + 1;
    p.DataParcela = data;
    // An empty value becomes an instalment of 0, which still takes up a number.
    p.Valor = valor.value_or(Currency());
    p.FormaPagamento = formaPagamento;
    // Worked out only to know that the plan's sum can hold the instalment before it is added.
    [[maybe_unused]] const Currency novaSoma = soma() + p.Valor;
    m_parcelas.append(p);
    // Counted from the date typed for this instalment: 10 March proposes 9 April.
    m_dataPagamento = p.DataParcela.addDays(DiasEntreParcelas);
    m_valorSugerido = sugestao();
    return true;
}

void PlanoParcelamento::limpa()
{
    // An already empty plan keeps its date; otherwise the date restarts from the document's own
    // date, not from the day given to inicia().
    if (!m_parcelas.isEmpty()) {
        m_parcelas.clear();
        const QDate base = m_dados.DataLancamento.date();
        m_dataPagamento = m_comEntrada ? base : base.addDays(DiasEntreParcelas);
    }
    m_valorSugerido = sugestao();
}

QString PlanoParcelamento::texto() const
{
    QStringList linhas{QStringLiteral("Relação das Parcelas")};
    for (const Parcela& p : m_parcelas)
        linhas << QStringLiteral("%1.ª   Data : %2  Valor R$ : %3")
                      .arg(p.NumParcela)
                      .arg(FormataData(p.DataParcela), FormataNumero(p.Valor, QStringLiteral("0.00")));
    return linhas.join(QLatin1Char('\n'));
}

Currency PlanoParcelamento::soma() const
{
    Currency s;
    for (const Parcela& p : m_parcelas)
        s += p.Valor;
    return s;
}

void PlanoParcelamento::grava(Conexao& conexao) const
{
    const bool saida = ehSaida(m_dados);
    const QString doc = m_dados.NumeroDocumento.trimmed();
    std::optional<int> numSaida;
    std::optional<QString> numEntrada;
    if (saida) {
        bool ok = false;
        numSaida = doc.toInt(&ok);
        // Checked before the transaction opens, so a number that does not parse throws with
        // nothing deleted.
        if (!ok)
            throw ErroBanco(QStringLiteral("Número de documento inválido: \"%1\".").arg(doc));
    } else {
        numEntrada = doc;
    }
    const QString codigo = QString::number(m_dados.CodCliente);

    Transacao t(conexao);
    // The document's earlier entries go first, so that storing a plan again does not count it
    // twice.
    ExcluiLancamentosDoDocumento(conexao, saida ? DocumentoFinanceiro::ordemServico(*numSaida)
                                                : DocumentoFinanceiro::notaFiscal(doc));
    // Each payment method is looked up once; the down payment goes first, then the accounts all together.
    QHash<QString, std::optional<int>> pagamentos;
    auto pagamento = [&](const QString& descricao) {
        auto it = pagamentos.find(descricao);
        // A description that matches no method is remembered too, as nothing, and its rows carry
        // no method code.
        if (it == pagamentos.end())
            it = pagamentos.insert(descricao, codigoFormaPagamento(conexao, descricao));
        return *it;
    };
    bool entrada = m_comEntrada;
    QVector<LancamentoConta> contas;
    for (const Parcela& p : m_parcelas) {
        // With a down payment, three instalments give one cash row and two open accounts; without
        // one, all three become accounts.
        if (entrada) {
            LancamentoCaixa l;
            l.descricao = saida ? QStringLiteral("O.S. : %1 CLIENTE : %2").arg(doc, codigo)
                                : QStringLiteral("N. FISCAL : %1 FORNEC : %2").arg(doc, codigo);
            l.data = p.DataParcela;
            (saida ? l.credito : l.debito) = p.Valor;
            l.pagamento = pagamento(p.FormaPagamento);
            l.numSaida = numSaida;
            l.numEntrada = numEntrada;
            GravaCaixa(conexao, l);
            entrada = false; // only the first instalment can be the down payment
            continue;
        }
        LancamentoConta l;
        l.descricao = QStringLiteral("%1 : %2 %3 : %4 Parcela N.: %5")
                          .arg(saida ? QStringLiteral("O.S.") : QStringLiteral("N. FISCAL"), doc,
                               saida ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"), codigo)
                          .arg(p.NumParcela);
        l.data = p.DataParcela;
        l.credito = saida ? p.Valor : Currency();
        l.debito = saida ? Currency() : p.Valor;
        // The type agrees with the side holding the value and with the party set below: "0" is a
        // customer's credit, "1" a supplier's debit.
        l.tipo = saida ? QStringLiteral("0") : QStringLiteral("1");
        l.pagamento = pagamento(p.FormaPagamento);
        l.numSaida = numSaida;
        l.numEntrada = numEntrada;
        (saida ? l.cliente : l.fornecedor) = m_dados.CodCliente;
        contas << l;
    }
    if (!contas.isEmpty())
        GravaContas(conexao, contas);
    // Gets the sum of the instalments, which may differ from ValorTotal. It runs before the
    // commit, so an exception thrown here also undoes the rows written above.
    if (m_dados.GravaDocumento)
        m_dados.GravaDocumento(soma());
    t.commit();
}
