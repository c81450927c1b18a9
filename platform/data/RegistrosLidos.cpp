/*
 * Keeps the rows that a list of statements returned and later reads them again to tell whether the
 * stored data has changed since. Each guarda() adds a part holding the statement, its parameters
 * and its rows; confere() compares the parts in that order and stops at the first difference. The
 * order matters: the first part is the one read with a lock, and the only one whose emptiness is
 * reported as a deletion.
 */
#include "platform/data/RegistrosLidos.h"

#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A null matches only another null, so null against 0 is a difference.
bool iguais(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// Rows are compared by position: the same rows in another order count as changed, so a statement
// needs a stable ordering.
bool mesmasLinhas(const QVector<QVector<QVariant>>& a, const QVector<QVector<QVariant>>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).size() != b.at(i).size())
            return false;
        for (qsizetype k = 0; k < a.at(i).size(); ++k)
            if (!iguais(a.at(i).at(k), b.at(i).at(k)))
                return false;
    }
    return true;
}

} // namespace

RegistrosLidos::Linhas RegistrosLidos::le(Conexao& c, const QString& sql, const QVariantList& valores)
{
    Linhas linhas;
    QSqlQuery q = c.executa(sql, valores);
    while (ProximaLinha(q)) {
        const QSqlRecord r = q.record();
        QVector<QVariant> linha(r.count());
        for (int i = 0; i < r.count(); ++i)
            linha[i] = r.value(i);
        linhas.append(linha);
    }
    return linhas;
}

void RegistrosLidos::guarda(Conexao& c, const QString& sql, const QVariantList& valores)
{
    m_partes.append({sql, valores, le(c, sql, valores)});
}

// Makes the present rows the new basis of comparison, keeping the statements and their order.
void RegistrosLidos::releia(Conexao& c)
{
    for (Parte& p : m_partes)
        p.linhas = le(c, p.sql, p.valores);
}

// Takes the visible rows in display order, so a filter or sort on the set affects the later
// comparison.
RegistrosLidos::Linhas RegistrosLidos::linhasDe(const RecordSet& rs)
{
    Linhas linhas;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QVector<QVariant> linha(rs.fieldCount());
        for (int k = 0; k < rs.fieldCount(); ++k)
            linha[k] = rs.value(i, k);
        linhas.append(linha);
    }
    return linhas;
}

void RegistrosLidos::guarda(const QString& sql, const QVariantList& valores, const RecordSet& linhas)
{
    m_partes.append({sql, valores, linhasDe(linhas)});
}

RegistrosLidos::Conferencia RegistrosLidos::confere(Conexao& c) const
{
    return compara(c, nullptr);
}

// The rows given stand in for the first part, which is then neither queried nor locked here.
RegistrosLidos::Conferencia RegistrosLidos::confere(Conexao& c, const RecordSet& primeira) const
{
    const Linhas lidas = linhasDe(primeira);
    return compara(c, &lidas);
}

RegistrosLidos::Conferencia RegistrosLidos::compara(Conexao& c, const Linhas* primeira) const
{
    for (qsizetype i = 0; i < m_partes.size(); ++i) {
        const Parte& p = m_partes.at(i);
        // The header locked: a save of the same document at another workstation, not yet committed, is waited
        // for, and what it wrote is then read here.
        const Linhas agora = i == 0 && primeira ? *primeira
                             : le(c, i == 0 ? p.sql + QStringLiteral(" WITH LOCK") : p.sql, p.valores);
        // A first part going from one row to none is Excluidos; a later part going from three rows
        // to two is Alterados. A first part that was already empty and still is counts as
        // unchanged.
        if (i == 0 && agora.isEmpty() && !p.linhas.isEmpty())
            return Conferencia::Excluidos;
        if (!mesmasLinhas(agora, p.linhas))
            return Conferencia::Alterados;
    }
    return Conferencia::Inalterados;
}

// Both conflicts carry the same code and differ only in their text.
void RegistrosLidos::exigeInalterados(Conexao& c) const
{
    switch (confere(c)) {
    case Conferencia::Inalterados:
        return;
    case Conferencia::Excluidos:
        throw ErroBanco(TextoRegistroExcluido(), CodigoConflito);
    case Conferencia::Alterados:
        throw ErroBanco(TextoRegistroAlterado(), CodigoConflito);
    }
}
