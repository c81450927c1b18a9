#include "finance/ControleParcelamento.h"

#include "core/BDados.h"
#include "platform/Formatos.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

namespace {

const int DiasEntreParcelas = 30;

bool ehSaida(const DadosParcelamento& d)
{
    return d.Tipo != QLatin1String("ENTRADA");
}

QVariant codigoFormaPagamento(Conexao& c, const QString& descricao)
{
    return c.valor(QStringLiteral("select CODIGO from FORMPAGA where DESCRICAO = ?"), {descricao});
}

void aplica(RecordSet& rs)
{
    if (rs.applyUpdates(0) > 0)
        throw GravacaoRecusada();
}

} // namespace

std::optional<Currency> PlanoParcelamento::sugestao() const
{
    const Currency fator = Currency::fromDouble(m_dados.Fator);
    if (fator > Currency())
        return m_dados.ValorTotal * fator;
    try {
        return (m_dados.ValorTotal - soma()) / (m_dados.NumParcelas - parcelasIncluidas());
    } catch (const std::domain_error&) {
        return std::nullopt; // every instalment is in: nothing left to suggest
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
    p.Valor = valor.value_or(Currency());
    p.FormaPagamento = formaPagamento;
    m_parcelas.append(p);
    m_dataPagamento = p.DataParcela.addDays(DiasEntreParcelas);
    m_valorSugerido = sugestao();
    return true;
}

void PlanoParcelamento::limpa()
{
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
    QVariant numero = doc;
    if (saida) {
        bool ok = false;
        numero = doc.toInt(&ok);
        if (!ok)
            throw ErroBanco(QStringLiteral("Número de documento inválido: \"%1\".").arg(doc));
    }
    const QString codigo = QString::number(m_dados.CodCliente);
    const QString coluna = saida ? QStringLiteral("NUMSAIDA") : QStringLiteral("NUMENTRADA");

    Transacao t(conexao);
    conexao.executa(QStringLiteral("delete from CAIXA where %1 = ?").arg(coluna), {numero});
    conexao.executa(QStringLiteral("delete from CONTAS where %1 = ?").arg(coluna), {numero});

    RecordSet caixa(&conexao);
    RecordSet contas(&conexao);
    Dados->Prepara(caixa);
    Dados->Prepara(contas);
    caixa.setCommandText(QStringLiteral("select * from CAIXA where CODIGO is null"));
    contas.setCommandText(QStringLiteral("select * from CONTAS where CONTROLE is null"));
    caixa.open();
    contas.open();

    bool entrada = m_comEntrada;
    for (const Parcela& p : m_parcelas) {
        RecordSet& rs = entrada ? caixa : contas;
        rs.append();
        rs.setField(QStringLiteral("DATA"), p.DataParcela);
        const QVariant pagamento = codigoFormaPagamento(conexao, p.FormaPagamento);
        if (pagamento.isValid())
            rs.setField(QStringLiteral("PAGAMENTO"), pagamento);
        const double valor = p.Valor.toDouble();
        if (entrada) {
            rs.setField(saida ? QStringLiteral("CREDITO") : QStringLiteral("DEBITO"), valor);
            rs.setField(QStringLiteral("DESCRICAO"),
                        saida ? QStringLiteral("O.S. : %1 CLIENTE : %2").arg(doc, codigo)
                              : QStringLiteral("N. FISCAL : %1 FORNEC : %2").arg(doc, codigo));
            rs.setField(coluna, numero);
            entrada = false; // only the first instalment can be the down payment
        } else {
            rs.setField(QStringLiteral("CREDITO"), saida ? valor : 0.0);
            rs.setField(QStringLiteral("DEBITO"), saida ? 0.0 : valor);
            rs.setField(coluna, numero);
            rs.setField(saida ? QStringLiteral("CLIENTE") : QStringLiteral("FORNEC"), m_dados.CodCliente);
            rs.setField(QStringLiteral("TIPO"), saida ? QStringLiteral("0") : QStringLiteral("1"));
            rs.setField(QStringLiteral("DESCRICAO"),
                        QStringLiteral("%1 : %2 %3 : %4 Parcela N.: %5")
                            .arg(saida ? QStringLiteral("O.S.") : QStringLiteral("N. FISCAL"), doc,
                                 saida ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"), codigo)
                            .arg(p.NumParcela));
        }
        if (!rs.post())
            throw GravacaoRecusada();
    }
    aplica(caixa);
    aplica(contas);
    if (m_dados.GravaDocumento)
        m_dados.GravaDocumento(soma());
    t.commit();
}
