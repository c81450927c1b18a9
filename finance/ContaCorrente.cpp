#include "finance/ContaCorrente.h"

#include "core/BDados.h"
#include "finance/Contas.h"
#include "finance/Lancamentos.h"
#include "platform/Formatos.h"
#include "platform/data/BlocoSql.h"
#include "platform/data/Conexao.h"

#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kCaixa = QStringLiteral("CAIXA");
const QString kCodCaixa = QStringLiteral("CODCAIXA");
const QString kCam = QStringLiteral("CAM_001");
const QString kCredito = QStringLiteral("CREDITO");
const QString kDebito = QStringLiteral("DEBITO");
const QString kSaldo = QStringLiteral("SALDO");

// The day's entries in the order they were typed.
const char* const SqlLancamentosDoDia =
    "Select * from LANCCORR where DATA = ? and CODIGOCONTA = ? order by DATA, CHAVE";
const char* const SqlListaVazia = "Select * from LANCCORR where CHAVE is null";

// An entry of another type than "C" counts as a withdrawal here as it does within the period, so that a
// balance does not change when the period moves past the entry.
const char* const SqlSaldoAnterior =
    "Select COALESCE(SUM(CASE WHEN TIPOLANCAMENTO = 'C' THEN VALOR ELSE 0 END), 0) AS CREDITO, "
    "COALESCE(SUM(CASE WHEN TIPOLANCAMENTO = 'C' THEN 0 ELSE VALOR END), 0) AS DEBITO "
    "from LANCCORR where DATA < ? AND CODIGOCONTA = ?";
const char* const SqlLancamentosDoPeriodo =
    "Select DATA, DESCRICAO, VALOR, TIPOLANCAMENTO from LANCCORR where DATA >= ? and DATA <= ? "
    "AND CODIGOCONTA = ? order by DATA, CHAVE";

const QString kRegua = QStringLiteral("_______________________________________________");

// Appends the statement's lines to its record set. The set is never stored, so it is told of no table to write
// (which spares every line the look-ups of a row to be stored) and the texts are cut here to the column's width;
// and its signals are held while the lines go in, so that the grid over it is rebuilt once, not line by line.
class LinhasDoExtrato
{
public:
    LinhasDoExtrato(Conexao& c, RecordSet& rs) : m_rs(rs), m_bloqueio(&rs)
    {
        const ColunaInfo* cam = c.tabela(QStringLiteral("EXTRATO")).coluna(kCam);
        m_largura = cam && cam->tamanho > 0 ? cam->tamanho : 55;
        m_rs.setTabelaAtualizacao(QString());
    }
    ~LinhasDoExtrato()
    {
        m_bloqueio.unblock();
        m_rs.limpaFiltro(); // every line, shown at once
    }
    LinhasDoExtrato(const LinhasDoExtrato&) = delete;
    LinhasDoExtrato& operator=(const LinhasDoExtrato&) = delete;

    void operator()(const QString& texto, const std::optional<Currency>& credito = std::nullopt,
                    const std::optional<Currency>& debito = std::nullopt,
                    const std::optional<Currency>& saldo = std::nullopt)
    {
        m_rs.append();
        m_rs.setField(kCam, texto.left(m_largura));
        if (credito)
            m_rs.setField(kCredito, credito->toDouble());
        if (debito)
            m_rs.setField(kDebito, debito->toDouble());
        if (saldo)
            m_rs.setField(kSaldo, saldo->toDouble());
        m_rs.post();
    }

private:
    RecordSet& m_rs;
    QSignalBlocker m_bloqueio;
    int m_largura = 0;
};

} // namespace

const char* const SqlEstruturaExtrato = "Select * from EXTRATO";

std::optional<ContaBancaria> ProcuraContaBancaria(Conexao& c, const QString& codigo)
{
    const std::optional<int> n = CodigoInteiro(codigo);
    if (!n)
        return std::nullopt;
    const auto r =
        c.linha(QStringLiteral("select CODIGO, NOMEBANCO, SALDOINICIAL, LIMITE from CONCORRE where CODIGO = ?"), {*n});
    if (!r)
        return std::nullopt;
    ContaBancaria conta;
    conta.codigo = r->value(0).toInt();
    conta.nomeBanco = r->value(1).toString();
    conta.saldoInicial = ValorDoBanco(r->value(2));
    conta.limite = ValorDoBanco(r->value(3));
    return conta;
}

ConfigPesquisa PesquisaContaBancaria()
{
    return ConfigPesquisa::daTabela(QStringLiteral("Conta Bancária"), "CONCORRE", " ORDER BY NOMEBANCO ",
                                    "CODIGO, NOMEBANCO, NUMCONTA, AGENCIA ",
                                    QStringLiteral("Código, Nome do Banco, Núm. Conta, Agência"), 4);
}

bool EhCredito(const QString& tipo)
{
    return tipo.trimmed() == QLatin1String("C");
}

LancamentosDoDia::LancamentosDoDia(Conexao& c) : m_c(c), m_lista(&c)
{
    Dados->Prepara(m_lista);
    m_lista.setConexao(&c);
    m_lista.setCommandText(QString::fromLatin1(SqlListaVazia));
    m_lista.open();
}

void LancamentosDoDia::exibe(const std::optional<int>& conta, const QDate& dia)
{
    const QVariantList valores{dia, conta ? QVariant(*conta) : QVariant()};
    // Kept before the list is read: what the list shows is never older than what its save compares.
    m_lidos.esquece();
    m_lidos.guarda(m_c, QString::fromLatin1(SqlLancamentosDoDia), valores);
    m_lista.setCommandText(QString::fromLatin1(SqlLancamentosDoDia), valores);
    m_lista.open();
    m_conta = conta;
    m_dia = dia;
    m_caixasExcluidos.clear();
    m_editada.reset(); // the row it named is gone with the old list
}

LancamentoBancario LancamentosDoDia::edita(int linha)
{
    m_lista.setRecNo(linha);
    LancamentoBancario l;
    l.data = m_lista.field(QStringLiteral("DATA")).toDate();
    l.descricao = m_lista.asString(QStringLiteral("DESCRICAO"));
    l.valor = ValorDoBanco(m_lista.field(QStringLiteral("VALOR")));
    l.tipo = m_lista.asString(QStringLiteral("TIPOLANCAMENTO"));
    l.caixa = m_lista.asString(kCaixa).trimmed() == QLatin1String("S");
    m_editada = m_lista.recNo();
    return l;
}

void LancamentosDoDia::salva(int conta, const LancamentoBancario& l)
{
    if (m_editada)
        m_lista.setRecNo(*m_editada);
    else
        m_lista.append();
    m_lista.setField(QStringLiteral("DATA"), l.data);
    m_lista.setField(QStringLiteral("CODIGOCONTA"), conta);
    m_lista.setField(QStringLiteral("DESCRICAO"), l.descricao);
    m_lista.setField(QStringLiteral("VALOR"), l.valor.toDouble());
    m_lista.setField(QStringLiteral("TIPOLANCAMENTO"), l.tipo);
    m_lista.setField(kCaixa, l.caixa ? QStringLiteral("S") : QStringLiteral("N"));
    m_lista.post();
    m_editada.reset();
}

void LancamentosDoDia::exclui(int linha)
{
    m_lista.setRecNo(linha);
    const QVariant espelho = m_lista.field(kCodCaixa);
    if (!espelho.isNull())
        m_caixasExcluidos.append(espelho.toInt());
    m_lista.remove();
    if (m_editada) {
        if (*m_editada == linha)
            m_editada.reset();
        else if (*m_editada > linha)
            --*m_editada;
    }
}

void LancamentosDoDia::gravaEspelhos(QVector<QPair<QVariant, QVariant>>& anteriores)
{
    // The mirrors noted as deleted, and those of entries no longer through the cash box, go at once; the mirrors
    // of the entries through it are written together.
    LoteDeInstrucoes exclusoes(m_c);
    for (int codigo : std::as_const(m_caixasExcluidos))
        ExcluiCaixa(exclusoes, codigo);
    QVector<int> comEspelho;
    QVector<LancamentoCaixa> espelhos;
    for (int i = 0; i < m_lista.recordCount(); ++i) {
        m_lista.setRecNo(i);
        const QVariant espelho = m_lista.field(kCodCaixa);
        if (m_lista.asString(kCaixa).trimmed() == QLatin1String("S")) {
            LancamentoCaixa l;
            if (!espelho.isNull())
                l.codigo = espelho.toInt();
            l.descricao = m_lista.asString(QStringLiteral("DESCRICAO"));
            l.data = m_lista.field(QStringLiteral("DATA")).toDate();
            const Currency valor = ValorDoBanco(m_lista.field(QStringLiteral("VALOR")));
            const bool deposito = EhCredito(m_lista.asString(QStringLiteral("TIPOLANCAMENTO")));
            l.credito = deposito ? Currency() : valor;
            l.debito = deposito ? valor : Currency();
            comEspelho << i;
            espelhos << l;
        } else if (!espelho.isNull()) {
            // Money that no longer passes through the cash box leaves the cash book.
            ExcluiCaixa(exclusoes, espelho);
            anotaEspelho(i, QVariant(), anteriores);
        }
    }
    exclusoes.envia();
    const QVector<int> codigos = espelhos.isEmpty() ? QVector<int>() : GravaCaixas(m_c, espelhos);
    for (int k = 0; k < comEspelho.size(); ++k)
        anotaEspelho(comEspelho.at(k), codigos.at(k), anteriores);
}

void LancamentosDoDia::anotaEspelho(int linha, const QVariant& novo, QVector<QPair<QVariant, QVariant>>& anteriores)
{
    m_lista.setRecNo(linha);
    const QVariant espelho = m_lista.field(kCodCaixa);
    if (novo.isNull() == espelho.isNull() && novo.toInt() == espelho.toInt())
        return;
    anteriores.append({m_lista.field(QStringLiteral("CHAVE")), espelho});
    m_lista.setField(kCodCaixa, novo);
    m_lista.post();
}

void LancamentosDoDia::grava()
{
    // The stored entries' mirror keys before this attempt: a failed attempt gives them back, so that the next
    // one still finds (and deletes) the mirrors that stay in the database. A new entry needs none: a mirror key
    // of a rolled-back attempt finds no row and its mirror is written anew.
    QVector<QPair<QVariant, QVariant>> anteriores;
    const int linhas = m_lista.recordCount();
    bool aplicado = false;
    try {
        Transacao t(m_c);
        // Every mirror is rewritten from the entry as it was loaded: another workstation's change of it since
        // would be undone in the cash book without a word.
        m_lidos.exigeInalterados(m_c);
        gravaEspelhos(anteriores);
        AplicaOuRecusa(m_lista);
        aplicado = true;
        RegistrosLidos gravados = m_lidos;
        gravados.releia(m_c);
        t.commit();
        m_lidos = gravados;
    } catch (...) {
        if (aplicado) {
            // The list took its rows for stored when the commit was refused: it shows the database again.
            exibe(m_conta, m_dia);
            throw;
        }
        for (const auto& [chave, espelho] : anteriores)
            if (!chave.isNull() && m_lista.locateExact(QStringLiteral("CHAVE"), chave)) {
                m_lista.setField(kCodCaixa, espelho);
                m_lista.post();
            }
        if (m_lista.recordCount() != linhas)
            m_editada.reset(); // a refused new entry left the list, and the rows moved
        throw;
    }
}

QString LinhaContaDoExtrato(const QString& nomeBanco)
{
    return QStringLiteral("EXTRATO C. CORRENTE : ") + nomeBanco;
}

QString LinhaPeriodoDoExtrato(const QDate& inicio, const QDate& fim)
{
    return QStringLiteral("PERIODO.............: ") + FormataData(inicio) + QStringLiteral(" A ") + FormataData(fim);
}

TotaisExtrato MontaExtrato(Conexao& c, RecordSet& extrato, int conta, const QString& nomeBanco, const QDate& inicio,
                           const QDate& fim)
{
    TotaisExtrato t;
    t.nomeBanco = nomeBanco;
    t.inicio = inicio;
    t.fim = fim;
    if (const auto antes = c.linha(QString::fromLatin1(SqlSaldoAnterior), {inicio, conta}))
        t.saldoAnterior = ValorDoBanco(antes->value(0)) - ValorDoBanco(antes->value(1));
    if (const auto dados = ProcuraContaBancaria(c, QString::number(conta))) {
        t.saldoInicial = dados->saldoInicial;
        t.limite = dados->limite;
    }

    LinhasDoExtrato linha(c, extrato);
    linha(LinhaContaDoExtrato(nomeBanco));
    linha(LinhaPeriodoDoExtrato(inicio, fim));
    linha(QStringLiteral("____________________________SALDO ANTERIOR ->"), t.saldoAnterior);
    linha(QStringLiteral("______________________________________LIMITE ->"), t.limite);
    linha(QStringLiteral("_______________________________SALDO INICIAL ->"), t.saldoInicial);
    linha(kRegua);

    // The running balance starts from what the account may spend; the previous balance stands on its own line.
    t.saldoAtual = t.saldoInicial + t.limite;
    QSqlQuery q = c.executa(QString::fromLatin1(SqlLancamentosDoPeriodo), {inicio, fim, conta});
    QDate dia;
    QString textoDoDia; // a day's entries share its date's text
    while (ProximaLinha(q)) {
        if (const QDate d = q.value(0).toDate(); d != dia || textoDoDia.isEmpty()) {
            dia = d;
            textoDoDia = FormataData(d) + QStringLiteral("  ");
        }
        const QString texto = textoDoDia + q.value(1).toString();
        const Currency valor = ValorDoBanco(q.value(2));
        if (EhCredito(q.value(3).toString())) {
            t.saldoAtual += valor;
            t.totalCredito += valor;
            linha(texto, valor, std::nullopt, t.saldoAtual);
        } else {
            t.saldoAtual -= valor;
            t.totalDebito += valor;
            linha(texto, std::nullopt, valor, t.saldoAtual);
        }
    }
    linha(kRegua);
    linha(QStringLiteral("______________________________________TOTAIS ->"), t.totalCredito, t.totalDebito,
          t.saldoAtual);
    return t;
}

void RetiraCabecalhoDoExtrato(RecordSet& extrato)
{
    if (extrato.recordCount() < LinhasDeCabecalhoDoExtrato + 2)
        return;
    extrato.setRecNo(extrato.recordCount() - 2); // the rule above the totals
    extrato.remove();
    for (int i = 0; i < LinhasDeCabecalhoDoExtrato; ++i) {
        extrato.first();
        extrato.remove();
    }
    extrato.first();
}
