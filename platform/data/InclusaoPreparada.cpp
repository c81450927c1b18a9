#include "platform/data/InclusaoPreparada.h"

#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

#include <QSqlError>

namespace {

// Statements held for the shapes of rows met; beyond them, the connection keeps those let go prepared
// (platform/data/ClienteFirebird.cpp), and taking one again sends nothing.
constexpr int MaximoDeFormas = 32;

} // namespace

InclusaoPreparada::InclusaoPreparada(RecordSet& rs) : m_rs(rs), m_c(*rs.conexao())
{
    const TabelaInfo& tabela = m_c.tabela(rs.tabelaAtualizacao());
    m_tabela = tabela.nome;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const ColunaInfo* c = tabela.coluna(rs.fieldNames().at(i));
        if (!c || c->calculada)
            continue;
        if (c->blob)
            m_blobs << i;
        else
            m_campos.append({i, c->nome});
    }
}

bool InclusaoPreparada::grava()
{
    if (m_c.emTransacao() || m_campos.isEmpty())
        return false;
    for (int i : std::as_const(m_blobs))
        if (!m_rs.field(i).isNull())
            return false;
    QVariantList valores;
    QByteArray forma;
    QStringList nomes, marcas;
    for (const Campo& c : std::as_const(m_campos)) {
        const QVariant v = m_rs.field(c.indice);
        forma += v.isNull() ? '0' : '1';
        if (v.isNull())
            continue;
        valores << v;
        nomes << c.coluna;
        marcas << QStringLiteral("?");
    }
    if (nomes.isEmpty())
        return false;
    auto it = m_preparadas.find(forma);
    if (it == m_preparadas.end()) {
        if (m_preparadas.size() >= MaximoDeFormas)
            m_preparadas.clear();
        // Prepared once per connection (platform/data/ClienteFirebird.cpp): again after a refusal, nothing is sent.
        QSqlQuery q(m_c.database());
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(m_tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')))))
            return false;
        it = m_preparadas.insert(forma, q);
    }
    QSqlQuery& q = it.value();
    for (int k = 0; k < valores.size(); ++k)
        q.bindValue(k, valores.at(k));
    if (!q.exec()) {
        // The query takes the transaction of the refused statement with it: nothing was written there.
        m_preparadas.erase(it);
        return false;
    }
    // The driver commits the statement's own transaction after it and tells a refused commit only here.
    if (q.lastError().type() != QSqlError::NoError) {
        const ErroBanco e = Conexao::erroDe(q.lastError());
        m_preparadas.clear(); // the connection is opened anew: its statements go before it
        m_c.encerraTransacaoPerdida();
        throw e;
    }
    return true;
}
