/*
 * Lists an employee's commissions for a period, lets rows be marked or unmarked, and pays the
 * marked ones with a single cash debit. The marks live in the shared listing, and the total to pay
 * is kept in step with them at every change, because the payment takes its amount from that total
 * and not from a new sum. The listing must be opened between defineListagem and marcaListadas, as
 * filtra does. The methods move the cursor of the listing, which the window sees too.
 */
#include "finance/Comissoes.h"

#include "finance/Lancamentos.h"
#include "platform/data/Conexao.h"

namespace {

const QString kBaixar = QStringLiteral("BAIXAR");
const QString kPagou = QStringLiteral("PAGOU");
const QString kComissao = QStringLiteral("VALCOMISSAO");
const QString kSim = QStringLiteral("S");
const QString kNao = QStringLiteral("N");

// CHAVE settles the order of commissions with the same date.
const char* const SqlComissoesDoFuncionario =
    "Select * from COMISSAO where DATACOMISSAO >= ? AND DATACOMISSAO <= ? AND CODMECANICO = ? "
    "order by DATACOMISSAO, CHAVE";

bool marcada(const RecordSet& rs)
{
    return rs.asString(kBaixar).trimmed() == kSim;
}

} // namespace

std::optional<int> ProcuraFuncionarioPorNome(Conexao& c, const QString& nome)
{
    const QVariant codigo = c.valor(QStringLiteral("Select CODIGO from FUNCIONA where NOME = ?"), {nome});
    if (!codigo.isValid() || codigo.isNull())
        return std::nullopt;
    return codigo.toInt();
}

ComissoesListadas ComissoesDoTipo(int tipo)
{
    if (tipo == 0)
        return ComissoesListadas::Todas;
    return tipo == 1 ? ComissoesListadas::APagar : ComissoesListadas::Pagas;
}

FechamentoComissao::FechamentoComissao(Conexao& c, RecordSet& lista) : m_c(c), m_lista(lista) {}

bool FechamentoComissao::paga(const RecordSet& rs)
{
    return rs.asString(kPagou).trimmed() == kSim;
}

void FechamentoComissao::filtra(int codigo, const QString& nome, const QDate& inicio, const QDate& fim)
{
    defineListagem(codigo, nome, inicio, fim);
    m_lista.open();
    marcaListadas();
}

void FechamentoComissao::defineListagem(int codigo, const QString& nome, const QDate& inicio, const QDate& fim)
{
    // The totals stay at zero until marcaListadas has read the newly opened rows.
    m_totais = Totais();
    m_lista.setCommandText(QString::fromLatin1(SqlComissoesDoFuncionario), {inicio, fim, codigo});
    // The selection is kept so that baixa can run the same listing again after a refused commit.
    m_codigo = codigo;
    m_nome = nome;
    m_inicio = inicio;
    m_fim = fim;
}

void FechamentoComissao::marcaListadas()
{
    m_totais = Totais();
    // With a paid commission of 10 and unpaid ones of 20 and 30, the commission total is 60 and
    // the total to pay is 50; unmarking the 20 later brings the latter to 30.
    for (m_lista.first(); !m_lista.eof(); m_lista.next()) {
        m_totais.valor += ValorDoBanco(m_lista.field(QStringLiteral("VALORSERVICO")));
        m_totais.comissao += ValorDoBanco(m_lista.field(kComissao));
        if (paga(m_lista)) {
            m_lista.setField(kBaixar, kNao);
        } else {
            m_totais.pagar += ValorDoBanco(m_lista.field(kComissao));
            m_lista.setField(kBaixar, kSim);
        }
        m_lista.post();
    }
    m_lista.first();
}

bool FechamentoComissao::alternaMarca(int linha)
{
    if (linha < 0 || linha >= m_lista.recordCount())
        return false;
    m_lista.setRecNo(linha);
    if (paga(m_lista))
        return false;
    // The mark is read before it is changed, since it decides whether the commission is added or
    // taken away below.
    const bool era = marcada(m_lista);
    m_lista.setField(kBaixar, era ? kNao : kSim);
    m_lista.post();
    if (era)
        m_totais.pagar -= ValorDoBanco(m_lista.field(kComissao));
    else
        m_totais.pagar += ValorDoBanco(m_lista.field(kComissao));
    return true;
}

void FechamentoComissao::baixa(int formaPagamento, const QDate& dia)
{
    QVector<QPair<int, QVariant>> pagas; // the rows this payment pays, with what PAGOU held before
    // Tells a failure before the rows were applied, which can be undone in memory, from a refused
    // commit, which needs a new read.
    bool aplicado = false;
    try {
        Transacao t(m_c);
        LancamentoCaixa l;
        l.descricao = QStringLiteral("COMISSAO DO MECANICO : ") + m_nome;
        l.data = dia;
        l.pagamento = formaPagamento;
        l.debito = m_totais.pagar;
        GravaCaixa(m_c, l);
        for (int i = 0; i < m_lista.recordCount(); ++i) {
            m_lista.setRecNo(i);
            // A row settled earlier in this listing still carries its mark, so PAGOU is tested as
            // well.
            if (marcada(m_lista) && !paga(m_lista)) {
                pagas.append({i, m_lista.field(kPagou)});
                m_lista.setField(kPagou, kSim);
                m_lista.post();
            }
        }
        AplicaOuRecusa(m_lista);
        aplicado = true;
        t.commit();
    } catch (...) {
        // The transaction object is already destroyed when this handler runs, so the listing is
        // read outside it.
        if (aplicado) {
            // The listing took its rows for stored when the commit was refused: it is read again.
            filtra(m_codigo, m_nome, m_inicio, m_fim);
            throw;
        }
        // A refused row is back as it was read; the others keep their marks and stay unpaid.
        for (const auto& [i, antes] : pagas) {
            m_lista.setRecNo(i);
            m_lista.setField(kPagou, antes);
            m_lista.post();
        }
        // The refused row may have come back with a different mark, so the total is summed again
        // from the rows as they now stand.
        m_totais.pagar = Currency();
        for (m_lista.first(); !m_lista.eof(); m_lista.next())
            if (marcada(m_lista) && !paga(m_lista))
                m_totais.pagar += ValorDoBanco(m_lista.field(kComissao));
        m_lista.first();
        throw;
    }
}
