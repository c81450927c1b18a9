#include "finance/MovimentacaoFinanceira.h"

#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

#include <QSqlError>
#include <QSqlQuery>

// Lines of one day keep the order they were written in (the table has no key to sort them by): a line stored
// after an edit stays where it was.
const char* const SqlMovimentoDoPeriodo =
    "Select * from FINANCE where DATA >= ? AND DATA <= ? ORDER BY DATA, RDB$DB_KEY";

namespace {

// The items of the counted orders summed by the database in one pass: the periods hold many thousands.
const char* const SqlSomaItens =
    "SELECT SUM(I.CUSTO_UNITARIO * I.QUANT), "
    "SUM(CASE WHEN I.TIPO = 'S' OR (COALESCE(TRIM(I.TIPO), '') = '' AND I.PRODUTO = 1) THEN I.TOTAL ELSE 0 END), "
    "SUM(CASE WHEN I.TIPO = 'S' OR (COALESCE(TRIM(I.TIPO), '') = '' AND I.PRODUTO = 1) THEN 0 ELSE I.TOTAL END), "
    "SUM(I.TOTAL) "
    "FROM ITENSERV I JOIN ORDESERV O ON O.NUMOS = I.NUMOS "
    "WHERE O.FECHADO = 'S' AND O.FINALIZADO = ? AND O.DATAEMISSAO >= ? AND O.DATAEMISSAO <= ?";

const char* const SqlSomaDescontos = "SELECT SUM(DESCSERV), SUM(DESCONTO) FROM ORDESERV "
                                     "WHERE FECHADO = 'S' AND FINALIZADO = ? AND DATAEMISSAO >= ? AND DATAEMISSAO <= ?";

QSqlQuery soma(Conexao& c, const char* sql, const Periodo& p, bool finalizadas)
{
    QSqlQuery q = c.executa(QString::fromLatin1(sql), {finalizadas ? QStringLiteral("S") : QStringLiteral("N"),
                                                       p.primeiroSegundo(), p.ultimoSegundo()});
    if (!q.next())
        throw Conexao::erroDe(q.lastError()); // an aggregate always gives its one row
    return q;
}

void abre(RecordSet& listagem, const Periodo& p)
{
    listagem.close();
    listagem.setCommandText(QString::fromLatin1(SqlMovimentoDoPeriodo), {p.inicio, p.fim});
    listagem.open();
}

bool acrescenta(RecordSet& listagem, const QDate& data, const LinhaMovimento& l, const QString& fixo)
{
    listagem.append();
    listagem.setField(QStringLiteral("DATA"), data);
    listagem.setField(QStringLiteral("DESCRICAO"), l.descricao);
    listagem.setField(QStringLiteral("TIPO"), l.tipo);
    listagem.setField(QStringLiteral("FIXO"), fixo);
    listagem.setField(QStringLiteral("VALOR"), l.valor.toDouble());
    return listagem.post();
}

// The old computed lines go and the new ones come in one apply, so in one transaction: the old never go alone.
bool montaMovimento(RecordSet& listagem, const Periodo& p, bool finalizadas)
{
    abre(listagem, p);
    for (int i = listagem.recordCount() - 1; i >= 0; --i) {
        listagem.setRecNo(i);
        if (listagem.asString(QStringLiteral("FIXO")) == QLatin1String("N"))
            listagem.remove();
    }
    const SomasDasOrdens somas = SomaOrdens(*listagem.conexao(), p, finalizadas);
    bool aceitas = true;
    if (listagem.isEmpty())
        for (const char* despesa : {"DESPESAS FIXAS", "DESPESAS VARIAVEIS"})
            aceitas = aceitas &&
                      acrescenta(listagem, p.inicio, {QString::fromLatin1(despesa), QStringLiteral("D"), Currency()},
                                 QStringLiteral("S"));
    for (const LinhaMovimento& l : LinhasCalculadas(somas))
        aceitas = aceitas && acrescenta(listagem, p.inicio, l, QStringLiteral("N"));
    return aceitas && listagem.applyUpdates(0) == 0;
}

} // namespace

SomasDasOrdens SomaOrdens(Conexao& c, const Periodo& p, bool finalizadas)
{
    SomasDasOrdens s;
    QSqlQuery itens = soma(c, SqlSomaItens, p, finalizadas);
    // A period with nothing to sum reads as 0.
    s.custoDasPecas = ValorDoBanco(itens.value(0));
    s.servicos = ValorDoBanco(itens.value(1));
    s.pecas = ValorDoBanco(itens.value(2));
    s.totalGeral = ValorDoBanco(itens.value(3));
    QSqlQuery ordens = soma(c, SqlSomaDescontos, p, finalizadas);
    s.descontosNosServicos = ValorDoBanco(ordens.value(0));
    s.descontosNasPecas = ValorDoBanco(ordens.value(1));
    return s;
}

QVector<LinhaMovimento> LinhasCalculadas(const SomasDasOrdens& s)
{
    return {
        {QStringLiteral("TOTAL DE CUSTO DAS PEÇAS"), QStringLiteral("D"), s.custoDasPecas},
        {QStringLiteral("TOTAL DE SERVIÇOS"), QStringLiteral("C"), s.servicos},
        {QStringLiteral("TOTAL DE PEÇAS"), QStringLiteral("C"), s.pecas},
        {QStringLiteral("TOTAL DE DESCONTOS NOS SERVIÇOS"), QStringLiteral("D"), s.descontosNosServicos},
        {QStringLiteral("TOTAL DE DESCONTOS NAS PEÇAS"), QStringLiteral("D"), s.descontosNasPecas},
        // The blank in front sorts the grand total first in the printout; its type keeps it out of both totals.
        {QStringLiteral(" TOTAL GERAL DE O.S."), QStringLiteral(" "), s.totalGeral},
    };
}

TotaisMovimento SomaTotais(const RecordSet& linhas)
{
    TotaisMovimento t;
    const int tipo = linhas.fieldIndex(QStringLiteral("TIPO"));
    const int valor = linhas.fieldIndex(QStringLiteral("VALOR"));
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const QString tipoDaLinha = linhas.value(i, tipo).toString();
        const Currency v = ValorDoBanco(linhas.value(i, valor));
        if (tipoDaLinha == QLatin1String("C"))
            t.credito += v;
        else if (tipoDaLinha == QLatin1String("D"))
            t.debito += v;
    }
    return t;
}

bool MontaMovimento(RecordSet& listagem, const Periodo& p, bool finalizadas)
{
    // A listing that could not be made whole is not left on the screen.
    try {
        if (montaMovimento(listagem, p, finalizadas))
            return true;
    } catch (...) {
        listagem.close();
        throw;
    }
    listagem.close();
    return false;
}

bool GravaMovimento(RecordSet& listagem, const Periodo& p)
{
    const bool gravou = listagem.applyUpdates(0) == 0;
    abre(listagem, p);
    return gravou;
}

void ExcluiMovimento(Conexao& c, const Periodo& p)
{
    c.executa(QStringLiteral("DELETE FROM FINANCE WHERE DATA >= ? AND DATA <= ?"), {p.inicio, p.fim}).finish();
}
