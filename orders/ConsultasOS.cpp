/*
 * Puts together the SQL of the order queries and the values it binds. Each statement starts from a
 * fixed select ending in a where clause, to which optional conditions and then the ordering are
 * appended. Values are bound by position, so each must be added in the same order as its
 * placeholder. The history list and the set of documents in debt share doHistorico, which keeps
 * their filters identical. Only DocumentosEmDebito runs its statement; the other functions return
 * it to the caller.
 */
#include "orders/ConsultasOS.h"

#include "core/Biblioteca.h"
#include "core/TConsultaPeriodo.h"
#include "platform/data/Conexao.h"

#include <QSqlQuery>

namespace {

const char* const SqlDocumentos =
    "Select O.NUMOS, O.DATAEMISSAO, O.TOTAL, V.PLACA AS VEICULO, O.ODOMETRO, O.FINALIZADO, C.NOME, C.TELEFONE1, "
    "C.CELULAR, V.MODELO, F.DESCRICAO from ORDESERV O LEFT JOIN CLIENTES C ON (O.CLIENTE = C.CODIGO) "
    "LEFT JOIN VEICULOS V ON (O.ID_VEICULO = V.CHAVE) LEFT JOIN FORMPAGA F ON (O.PAGAMENTO = F.CODIGO) "
    "where O.FECHADO = ?";
// Each receivable finds its document by its key: the accounts are read once, not once per document.
const char* const SqlEmDebito = "Select distinct O.NUMOS from CONTAS CT JOIN ORDESERV O ON (O.NUMOS = CT.NUMSAIDA) "
                                "where O.FECHADO = ?";
// One document's items, found through the index on their document number.
const char* const SqlItensDoDocumento =
    "Select I.ORDEM, I.NUMOS, I.PRODUTO, I.DESCPRODUTO, COALESCE(F.NOME, FO.NOME) AS EXECUTANTE, I.QUANT, "
    "I.VALOR, I.TOTAL from ITENSERV I "
    "LEFT JOIN FUNCIONA F ON (F.CODIGO = I.FUNCIONARIO) LEFT JOIN FORNEC FO ON (FO.CODIGO = I.FORNECEDOR) "
    "where I.NUMOS = ? ORDER BY I.ORDEM";
// A document without items has nothing to list and is left out.
const char* const SqlEmitidos =
    "Select O.NUMOS, COALESCE(O.DESCONTO, 0) AS DESCONTO, O.DATAEMISSAO, O.RESPONSAVEL, O.VEICULO, C.NOME, "
    "C.TELEFONE1, C.RAZAO, V.MODELO, V.COR, I.PRODUTO, I.DESCPRODUTO, I.QUANT, I.VALOR, "
    "COALESCE(I.TOTAL, 0) AS TOTAL, COALESCE(F.NOME, FO.NOME) AS EXECUTANTE from ORDESERV O "
    "JOIN ITENSERV I ON (I.NUMOS = O.NUMOS) LEFT JOIN CLIENTES C ON (O.CLIENTE = C.CODIGO) "
    "LEFT JOIN VEICULOS V ON (O.ID_VEICULO = V.CHAVE) LEFT JOIN FUNCIONA F ON (F.CODIGO = I.FUNCIONARIO) "
    "LEFT JOIN FORNEC FO ON (FO.CODIGO = I.FORNECEDOR) "
    "where O.FECHADO = ? and O.DATAEMISSAO >= ? and O.DATAEMISSAO <= ?";
// These pieces begin with a space and "and" because they are glued onto a select that already has
// its where clause. They also rely on ORDESERV having the alias O there.
const char* const DoCliente = " and O.CLIENTE = ?";
const char* const DaPlaca = " and O.VEICULO = ?";
const char* const NovosPrimeiro = " ORDER BY O.DATAEMISSAO DESC";
const char* const PorNumero = " ORDER BY O.NUMOS, I.ORDEM";

// The customer condition, when a code was typed.
void filtraCliente(ConsultaOS& c, const QString& cliente)
{
    // A blank box means every customer, whereas a text that is no number still adds the condition
    // and matches none.
    if (cliente.trimmed().isEmpty())
        return;
    c.sql += QLatin1String(DoCliente);
    c.valores << CodigoDoFiltro(cliente);
}

ConsultaOS doHistorico(const char* select, const FiltroHistorico& f, const char* ordem)
{
    // The first value fills "O.FECHADO = ?": N for estimates, S for service orders. Orders of
    // customer 12 with plate ABC1234 end up binding S, 12, ABC1234, in the order the conditions
    // were appended.
    ConsultaOS c{QString::fromLatin1(select), {f.orcamentos ? QStringLiteral("N") : QStringLiteral("S")}};
    filtraCliente(c, f.cliente);
    if (!f.placa.trimmed().isEmpty()) {
        c.sql += QLatin1String(DaPlaca);
        c.valores << f.placa.trimmed();
    }
    c.sql += QLatin1String(ordem);
    return c;
}

} // namespace

QVariant CodigoDoFiltro(const QString& texto)
{
    const std::optional<int> n = CodigoInteiro(texto);
    // The null keeps the integer type. In SQL a comparison with null is never true, so the
    // condition rejects all rows without an error.
    return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Int));
}

ConsultaOS DocumentosDoHistorico(const FiltroHistorico& filtro)
{
    return doHistorico(SqlDocumentos, filtro, NovosPrimeiro);
}

ConsultaOS ItensDoDocumento(int numero)
{
    return {QString::fromLatin1(SqlItensDoDocumento), {numero}};
}

QSet<int> DocumentosEmDebito(Conexao& con, const FiltroHistorico& filtro)
{
    // No ordering is passed, since the numbers go into a set. The select is distinct because one
    // document can have several rows in CONTAS.
    const ConsultaOS c = doHistorico(SqlEmDebito, filtro, "");
    QSet<int> r;
    QSqlQuery q = con.executa(c.sql, c.valores);
    while (ProximaLinha(q))
        r.insert(q.value(0).toInt());
    return r;
}

ConsultaOS ItensEmitidos(const QString& cliente, const QString& tipo, const Periodo& periodo)
{
    // The three values follow the placeholders of SqlEmitidos: kind, start, end. Both limits are
    // inclusive. The customer's value comes fourth, so filtraCliente has to run after this and
    // before the ordering is added.
    ConsultaOS c{QString::fromLatin1(SqlEmitidos), {tipo, periodo.primeiroSegundo(), periodo.ultimoSegundo()}};
    filtraCliente(c, cliente);
    c.sql += QLatin1String(PorNumero);
    return c;
}
