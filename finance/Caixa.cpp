#include "finance/Caixa.h"

#include "core/BDados.h"
#include "platform/Formatos.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

const char* const SqlCaixaDoPeriodo =
    "SELECT C.*, F.DESCRICAO AS FORMAPAGAMENTO FROM CAIXA C LEFT JOIN FORMPAGA F ON (F.CODIGO = C.PAGAMENTO) "
    "WHERE C.DATA >= ? AND C.DATA <= ? ORDER BY C.DATA";

ResultadoDespesa GravaDespesa(Conexao& c, const Despesa& d)
{
    if (!d.valor || *d.valor <= Currency() || d.descricao.trimmed().isEmpty() || d.pagamento.trimmed().isEmpty())
        return ResultadoDespesa::Incompleta;

    RecordSet caixa(&c);
    Dados->Prepara(caixa);
    caixa.setCommandText(QStringLiteral("Select * from CAIXA where CODIGO is null"));
    caixa.open();
    caixa.append();
    caixa.setField(QStringLiteral("DESCRICAO"), d.descricao);
    caixa.setField(QStringLiteral("CREDITO"), d.credito ? d.valor->toDouble() : 0.0);
    caixa.setField(QStringLiteral("DEBITO"), d.credito ? 0.0 : d.valor->toDouble());
    caixa.setField(QStringLiteral("DATA"), d.data);
    const QVariant codigo = c.valor(QStringLiteral("select CODIGO from FORMPAGA where DESCRICAO = ?"), {d.pagamento});
    if (codigo.isValid())
        caixa.setField(QStringLiteral("PAGAMENTO"), codigo);
    if (!caixa.post() || caixa.applyUpdates(0) > 0)
        return ResultadoDespesa::Recusada;
    return ResultadoDespesa::Gravada;
}

TotaisCaixa SomaCaixa(RecordSet& rs)
{
    TotaisCaixa t;
    for (rs.first(); !rs.eof(); rs.next()) {
        t.credito += Currency::fromDouble(rs.asDouble(QStringLiteral("CREDITO")));
        t.debito += Currency::fromDouble(rs.asDouble(QStringLiteral("DEBITO")));
    }
    return t;
}

QString MoedaNaGrade(const QVariant& valor)
{
    return FormataNumero(valor.isNull() ? 0.0 : valor.toDouble(), QStringLiteral("#,0.00"));
}
