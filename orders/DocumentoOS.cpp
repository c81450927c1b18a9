#include "orders/DocumentoOS.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"
#include "finance/Lancamentos.h"
#include "masterdata/CamposCadastros.h"
#include "orders/ExclusaoOS.h"
#include "platform/Relogio.h"
#include "platform/data/BlocoSql.h"
#include "platform/data/RecordSet.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// The left joins keep lines that have neither employee nor supplier. When a line has both,
// COALESCE shows the employee's name.
const QString sqlItens = QStringLiteral(
    "select I.ORDEM, I.CHAVE, I.NUMOS, I.PRODUTO, I.DESCPRODUTO, COALESCE(F.NOME, FO.NOME) AS EXECUTANTE, "
    "I.QUANT, I.VALOR, I.TOTAL, I.TIPO, I.CUSTO_UNITARIO, I.FUNCIONARIO, I.FORNECEDOR, I.SERVICO, I.DESC_ITEM "
    "from ITENSERV I LEFT JOIN FUNCIONA F ON (F.CODIGO = I.FUNCIONARIO) LEFT JOIN FORNEC FO ON "
    "(FO.CODIGO = I.FORNECEDOR) WHERE I.NUMOS = ? ORDER BY I.ORDEM");
const QString sqlCabecalho = QStringLiteral(
    "SELECT O.*, C.NOME, C.TELEFONE1, C.CELULAR, V.MARCA, V.MODELO, V.ANOFAB, V.COR, V.CHAVE FROM ORDESERV O "
    "LEFT JOIN CLIENTES C ON (O.CLIENTE = C.CODIGO) LEFT JOIN VEICULOS V ON (O.ID_VEICULO = V.CHAVE) "
    "WHERE O.NUMOS = ?");

// Old documents were numbered from this day on; items stored before it carry ORDEM 0.
const QDate inicioNumeracao(2013, 9, 24);

const QString msgDadosIncorretos = QStringLiteral("Informe os dados corretamente! Tecle <ENTER>.");

// The stored document as a save compares it: its header row and its lines.
// What a save finds as this document loaded or wrote it: its header, and its lines in the order of their keys.
const char* const SqlCabecalhoLido = "select * from ORDESERV where NUMOS = ?";
const char* const SqlItensLidos = "select * from ITENSERV where NUMOS = ? order by CHAVE";

RegistrosLidos documentoLido(Conexao& c, int num)
{
    RegistrosLidos r;
    r.guarda(c, QString::fromLatin1(SqlCabecalhoLido), {num});
    r.guarda(c, QString::fromLatin1(SqlItensLidos), {num});
    return r;
}

// Keeps "no code" apart from code 0: null or blank gives nullopt, while a stored 0 stays a value,
// and the line then counts as having an employee wherever funcionario is tested.
std::optional<int> inteiro(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toInt();
}

// An absent code becomes a null QVariant, not 0, so inteiro reads it back as absent.
QVariant valorOuNulo(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// Discount x total / sum rounded to cents as Arredonda does, from the exact quotient: a share first rounded to
// four places could become a tie that the exact one is not (0.034965 would read 0.0350 and give 0.04).
Currency parteDoDesconto(Currency desconto, Currency total, Currency soma)
{
    using Int128 = __int128;
    // Thousandths of the share, truncated toward zero: (d x t / s) x 1000 with d, t, s in ten-thousandths.
    const Int128 a = Int128(desconto.raw()) * total.raw() / (Int128(soma.raw()) * 10);
    // b holds whole cents and resto the thousandths digit that decides. A discount of 10.00 on a
    // 50.00 line out of 150.00 gives a = 3333, b = 333, resto = 3, hence 3.33. On a 5 only an odd
    // b moves: 3335 becomes 334, 3345 stays 334.
    Int128 b = a / 10;
    const Int128 resto = a % 10;
    if (resto > 5 || (resto == 5 && b % 2 != 0))
        ++b;
    else if (resto < -5 || (resto == -5 && b % 2 != 0))
        --b;
    // One cent is 100 raw units, so 333 cents go back as raw 33300.
    return Currency::fromRaw(std::int64_t(b * 100));
}

} // namespace

// The values are positional and follow the field order of Habilitacao, so a field added or moved
// there shifts every row here. A loaded estimate and a loaded order differ only in
// salvarOrcamento; a new document differs from a loaded estimate only in excluir.
Habilitacao HabilitacaoDe(EstadoEditor e)
{
    switch (e) {
    case EstadoEditor::Ocioso:
        return {true, false, true, false, false, false, false, true, true};
    case EstadoEditor::Novo:
        return {false, true, true, true, true, false, true, false, false};
    case EstadoEditor::OrcamentoCarregado:
        return {false, true, true, true, true, true, true, false, false};
    case EstadoEditor::OSCarregada:
        return {false, true, true, true, false, true, true, false, false};
    case EstadoEditor::OSBloqueada:
        return {false, false, false, false, false, true, true, false, false};
    }
    // Reached only by a value outside the enumeration; everything is then disabled.
    return {};
}

Currency Arredonda(Currency v, int casas)
{
    // At least one decimal must remain below the kept ones to decide the rounding, hence the upper
    // limit of Casas - 1.
    casas = std::clamp(casas, 0, Currency::Casas - 1);
    std::int64_t passo = 1; // ten-thousandths in one unit of the (casas+1)-th decimal
    for (int i = casas + 1; i < Currency::Casas; ++i)
        passo *= 10;
    // With casas = 0, passo is 1000: 2.5 (raw 25000) gives a = 25, b = 2, resto = 5, and the even
    // 2 stays, while 3.5 goes to 4.
    const std::int64_t a = v.raw() / passo; // truncated toward zero
    std::int64_t b = a / 10;
    // In C++ the remainder takes the sign of the dividend, so negative amounts need their own
    // branch: -0.135 to two places gives b = -13, resto = -5 and ends as -0.14.
    const std::int64_t resto = a % 10;
    if (resto > 5 || (resto == 5 && b % 2 != 0))
        ++b;
    else if (resto < -5 || (resto == -5 && b % 2 != 0))
        --b;
    return Currency::fromRaw(b * passo * 10);
}

// Only a reference is kept, so the data module must outlive the document.
DocumentoOS::DocumentoOS(TDados& dados) : m_dados(dados) {}

// Items

void DocumentoOS::ordena()
{
    // Stability matters: lines sharing a number keep their relative order, and incluiItem counts
    // on the line it has just appended staying behind its equals.
    std::stable_sort(m_itens.begin(), m_itens.end(),
                     [](const ItemOS& a, const ItemOS& b) { return a.ordem < b.ordem; });
}

int DocumentoOS::incluiItem(ItemOS item, int posicao)
{
    // The line's total and the document's with it come first: a line whose amounts do not fit is refused
    // (std::overflow_error) before any other line moves to make room for it.
    item.total = item.nTotal();
    const Currency novoTotal = total + item.total;
    const int n = quantidadeItens();
    // Making room: every line numbered from the position on moves one down.
    if (posicao > 0 && posicao <= n)
        for (ItemOS& i : m_itens)
            if (i.ordem >= posicao)
                ++i.ordem;
    item.ordem = posicao > 0 ? posicao : n + 1;
    total = novoTotal;
    m_itens.append(item);
    const int serial = item.ordem;
    ordena();
    // The new line is the last one carrying its number.
    for (int i = quantidadeItens() - 1; i >= 0; --i)
        if (m_itens[i].ordem == serial)
            return i;
    return quantidadeItens() - 1;
}

// The query must return the code first and the name second. Without a match the result is an
// invalid QVariant and nome is left untouched, which callers test with isValid.
QVariant DocumentoOS::executor(const QString& sql, const QVariant& valor, QString& nome) const
{
    const auto r = m_dados.Conexao.linha(sql, {valor});
    if (!r)
        return QVariant();
    nome = r->value(1).toString();
    return r->value(0);
}

bool DocumentoOS::incluiProduto(const QString& codigo, const QString& descricao, Currency valor, Currency quant,
                                int ordem)
{
    // A product needs a whole-number code and a price above zero. The code is not looked up here,
    // and the description is taken as given.
    const auto cod = CodigoInteiro(codigo);
    if (!cod || valor <= Currency() || quant <= Currency())
        return false;
    ItemOS i;
    i.produto = *cod;
    i.servico = QStringLiteral("N");
    i.tipo = QStringLiteral("P");
    acrescenta(i, descricao, valor, quant, ordem);
    return true;
}

bool DocumentoOS::incluiServico(const QString& descricao, const QString& funcionario, Currency valor, Currency quant,
                                int ordem)
{
    // Unlike a product or loose part, a service may have a price of zero, but not a negative one.
    if (descricao.isEmpty() || quant <= Currency() || valor < Currency() || funcionario.trimmed().isEmpty())
        return false;
    ItemOS i;
    i.produto = 1;
    const QVariant cod =
        executor(QStringLiteral("Select CODIGO, NOME from FUNCIONA where NOME = ?"), funcionario, i.executante);
    // A name without a match still adds the line, but with no employee code, so it gets no share
    // of the services discount and no commission.
    if (cod.isValid())
        i.funcionario = cod.toInt();
    i.tipo = QStringLiteral("S");
    i.servico = QStringLiteral("S");
    acrescenta(i, descricao, valor, quant, ordem);
    return true;
}

bool DocumentoOS::incluiPecaAvulsa(const QString& descricao, const QString& fornecedor, Currency valor, Currency quant,
                                   int ordem)
{
    if (descricao.isEmpty() || valor <= Currency() || quant <= Currency() || fornecedor.trimmed().isEmpty())
        return false;
    ItemOS i;
    i.produto = 0;
    const QVariant cod =
        executor(QStringLiteral("Select CODIGO, NOME from FORNEC where NOME = ?"), fornecedor, i.executante);
    if (cod.isValid())
        i.fornecedor = cod.toInt();
    i.tipo = QStringLiteral("A");
    i.servico = QStringLiteral("N");
    acrescenta(i, descricao, valor, quant, ordem);
    return true;
}

// What every kind of line takes from the boxes alike.
void DocumentoOS::acrescenta(ItemOS i, const QString& descricao, Currency valor, Currency quant, int ordem)
{
    i.descricao = descricao;
    i.valor = valor;
    i.quant = quant;
    // Set only when a line is really added; after a refused input indiceIncluido still gives the
    // earlier index.
    m_incluido = incluiItem(i, ordem);
}

void DocumentoOS::excluiItem(int indice)
{
    if (indice < 0 || indice >= quantidadeItens())
        return;
    // The amount must leave the total while the line still exists. Renumbering afterwards closes
    // the gap in ORDEM.
    total -= m_itens[indice].nTotal();
    m_itens.remove(indice);
    renumeraItens();
}

void DocumentoOS::renumeraItens()
{
    for (int i = 0; i < quantidadeItens(); ++i)
        m_itens[i].ordem = i + 1;
}

void DocumentoOS::renumeraItensAntigos()
{
    // Applies only when the document is older than the first numbered day and its first line
    // carries 0. The new numbers live in memory until the next save writes them.
    if (!data.isValid() || data >= inicioNumeracao || m_itens.isEmpty() || m_itens.first().ordem != 0)
        return;
    renumeraItens();
}

// A move exchanges the line with its neighbour in the list, numbers included, so gaps and repeated numbers
// never make a line jump over another.
int DocumentoOS::sobeItem(int indice)
{
    if (indice <= 0 || indice >= quantidadeItens() || m_itens[indice].ordem <= 1)
        return indice;
    // Numbers are swapped first and whole lines second, so each position keeps its number:
    // positions numbered 2 and 5 still read 2 and 5 with their contents exchanged, and the list
    // stays sorted without ordena.
    std::swap(m_itens[indice].ordem, m_itens[indice - 1].ordem);
    std::swap(m_itens[indice], m_itens[indice - 1]);
    return indice - 1;
}

int DocumentoOS::desceItem(int indice)
{
    if (indice < 0 || indice >= quantidadeItens() - 1)
        return indice;
    std::swap(m_itens[indice].ordem, m_itens[indice + 1].ordem);
    std::swap(m_itens[indice], m_itens[indice + 1]);
    return indice + 1;
}

bool DocumentoOS::alteraDescricao(int indice, const QString& texto)
{
    if (indice < 0 || indice >= quantidadeItens())
        return false;
    // The cut comes after the conversion, so the 100-character limit holds for the text that is
    // kept.
    m_itens[indice].descricao = texto.toUpper().left(100);
    return true;
}

bool DocumentoOS::alteraValor(int indice, Currency valor)
{
    if (indice < 0 || indice >= quantidadeItens())
        return false;
    ItemOS& i = m_itens[indice];
    // A service may cost nothing; a product or a loose part may not.
    if (valor < Currency() || (valor.isZero() && i.tipo != QLatin1String("S")))
        return false;
    substituiFator(i, &ItemOS::valor, valor);
    return true;
}

bool DocumentoOS::alteraQuantidade(int indice, Currency quant)
{
    if (indice < 0 || indice >= quantidadeItens() || quant <= Currency())
        return false;
    substituiFator(m_itens[indice], &ItemOS::quant, quant);
    return true;
}

// The line's old total leaves the document's and its new one comes in, so the sum never drifts. Both new
// amounts are worked out before anything changes: a line total or a document total that does not fit refuses
// the edit (std::overflow_error) and leaves the line and the totals as they were.
void DocumentoOS::substituiFator(ItemOS& i, Currency ItemOS::*fator, Currency novo)
{
    ItemOS alterado = i;
    alterado.*fator = novo;
    alterado.total = alterado.nTotal();
    const Currency novoTotal = total - i.nTotal() + alterado.total;
    i = alterado;
    total = novoTotal;
}

void DocumentoOS::alteraCusto(int indice, std::optional<Currency> custo)
{
    // The cost does not enter any total. An empty value clears it, and salva then leaves
    // CUSTO_UNITARIO unset.
    if (indice >= 0 && indice < quantidadeItens())
        m_itens[indice].custoUnitario = custo;
}

void DocumentoOS::defineExecutante(int indice, const QString& codigo)
{
    if (indice < 0 || indice >= quantidadeItens() || codigo.trimmed().isEmpty())
        return;
    ItemOS& i = m_itens[indice];
    const auto cod = CodigoInteiro(codigo);
    if (!cod)
        return;
    std::optional<int> ItemOS::*campo = nullptr;
    QString sql;
    if (i.tipo == QLatin1String("S")) {
        campo = &ItemOS::funcionario;
        sql = SqlFuncionarioPorCodigo.texto();
    } else if (i.tipo == QLatin1String("A")) {
        campo = &ItemOS::fornecedor;
        sql = SqlFornecedorPorCodigo.texto();
    } else {
        return;
    }
    QString nome;
    const QVariant c = executor(sql, *cod, nome);
    if (c.isValid()) {
        i.*campo = c.toInt();
        i.executante = nome;
    }
}

// Summed aside and then shown: totals that cannot be held leave the ones shown as they were.
void DocumentoOS::calculaTotais()
{
    Currency servicos;
    Currency soma;
    for (const ItemOS& i : m_itens) {
        soma += i.nTotal();
        if (i.tipo == QLatin1String("S"))
            servicos += i.nTotal();
    }
    if (descontoPeca > Currency())
        soma -= descontoPeca;
    if (descontoServico > Currency())
        soma -= descontoServico;
    totalServicos = servicos;
    total = soma;
}

void DocumentoOS::rateiaDescontoServico()
{
    Currency soma;
    for (ItemOS& i : m_itens) {
        // Shares are cleared on every line first, so removing the discount or an employee leaves
        // no old share behind. Lines are picked by their employee code, not by tipo.
        i.descItem = Currency();
        if (i.funcionario)
            soma += i.total;
    }
    if (descontoServico <= Currency())
        return;
    for (ItemOS& i : m_itens) {
        if (!i.funcionario)
            continue;
        // A discount of 10.00 over lines of 30.00 and 60.00 gives 3.33 and 6.67. The test on soma
        // keeps a sum of zero out of the division.
        i.descItem =
            soma > Currency() ? parteDoDesconto(descontoServico, i.total, soma) : Arredonda(descontoServico, 2);
    }
}

// Look-ups

std::optional<QSqlRecord> DocumentoOS::buscaCliente(const QString& codigo)
{
    const auto cod = CodigoInteiro(codigo);
    if (!cod)
        return std::nullopt;
    auto r =
        m_dados.Conexao.linha(QStringLiteral("Select NOME, TELEFONE1, CELULAR from CLIENTES where CODIGO = ?"), {*cod});
    if (!r)
        return std::nullopt;
    // The fields change only after a match. The vehicle fields are not touched, so a plate found
    // for the former customer stays until validaParaGravar compares clienteDoVeiculo.
    cliente = codigo;
    nomeCliente = r->value(0).toString();
    telefone = r->value(1).toString();
    celular = r->value(2).toString();
    return r;
}

bool DocumentoOS::buscaVeiculo(const QString& placaTexto)
{
    // The plate is searched among the vehicles of the current customer, so cliente must be filled
    // in first.
    const auto cod = CodigoInteiro(cliente);
    if (placaTexto.trimmed().isEmpty() || !cod)
        return false;
    const auto r = m_dados.Conexao.linha(
        QStringLiteral("Select CHAVE, MODELO, MARCA, ANOFAB, COR from VEICULOS WHERE PLACA = ? AND CLIENTE = ?"),
        {placaTexto, *cod});
    if (!r)
        return false;
    placa = placaTexto;
    idVeiculo = r->value(0);
    // Stored trimmed because validaParaGravar compares it with the trimmed customer code.
    clienteDoVeiculo = cliente.trimmed();
    modelo = r->value(1).toString();
    marca = r->value(2).toString();
    ano = r->value(3).toString();
    cor = r->value(4).toString();
    return true;
}

std::optional<QSqlRecord> DocumentoOS::linhaProduto(const QString& codigoOuBarra) const
{
    const QString sel = QStringLiteral("Select CODIGO, DESCRICAO, ESTOQUE, ENDERECO, PRECO from PRODUTOS where ");
    std::optional<QSqlRecord> r;
    // A whole number is tried as product code first, so a numeric bar code equal to some CODIGO
    // finds that product. Other text, or a code without a row, goes on to CODBARRA.
    if (const auto cod = CodigoInteiro(codigoOuBarra))
        r = m_dados.Conexao.linha(sel + QStringLiteral("CODIGO = ?"), {*cod});
    if (!r)
        r = m_dados.Conexao.linha(sel + QStringLiteral("CODBARRA = ?"), {codigoOuBarra.trimmed()});
    return r;
}

DocumentoOS::Produto DocumentoOS::produtoDe(const QSqlRecord& linha)
{
    Produto p;
    p.codigo = linha.value(QStringLiteral("CODIGO")).toString();
    p.descricao = linha.value(QStringLiteral("DESCRICAO")).toString();
    p.estoque = linha.value(QStringLiteral("ESTOQUE")).toDouble();
    p.endereco = linha.value(QStringLiteral("ENDERECO")).toString();
    p.preco = ValorDoBanco(linha.value(QStringLiteral("PRECO")));
    return p;
}

std::optional<DocumentoOS::Produto> DocumentoOS::buscaProduto(const QString& codigoOuBarra) const
{
    const auto r = linhaProduto(codigoOuBarra);
    return r ? std::optional<Produto>(produtoDe(*r)) : std::nullopt;
}

// Opening and loading

void DocumentoOS::limpa()
{
    m_itens.clear();
    numero = 0;
    data = QDate();
    cliente.clear();
    nomeCliente.clear();
    telefone.clear();
    celular.clear();
    placa.clear();
    idVeiculo = QVariant();
    clienteDoVeiculo.clear();
    modelo.clear();
    marca.clear();
    ano.clear();
    cor.clear();
    odometro = 0;
    descontoPeca = descontoServico = total = totalServicos = Currency();
    observacao.clear();
    m_lido.esquece();
}

void DocumentoOS::novo(const QDate& hoje)
{
    // The remarks are the one header text that survives into a new document, so they are copied
    // before limpa empties them.
    const QString obs = observacao;
    limpa();
    observacao = obs;
    data = hoje;
}

bool DocumentoOS::carrega(int numeroDocumento)
{
    // Kept before what is shown is read: what the editor shows is never older than what its save compares.
    RegistrosLidos lido = documentoLido(m_dados.Conexao, numeroDocumento);
    const auto cabecalho = m_dados.Conexao.linha(sqlCabecalho, {numeroDocumento});
    if (!cabecalho)
        return false;
    const QSqlRecord& r = *cabecalho;
    const auto v = [&](const char* campo) { return r.value(r.indexOf(QLatin1String(campo))); };
    limpa();
    m_lido = lido;
    numero = numeroDocumento;
    data = v("DATAEMISSAO").toDateTime().date();
    cliente = v("CLIENTE").toString();
    nomeCliente = v("NOME").toString();
    telefone = v("TELEFONE1").toString();
    celular = v("CELULAR").toString();
    placa = v("VEICULO").toString();
    idVeiculo = v("CHAVE");
    clienteDoVeiculo = idVeiculo.isNull() ? QString() : cliente.trimmed();
    modelo = v("MODELO").toString();
    marca = v("MARCA").toString();
    ano = v("ANOFAB").toString();
    cor = v("COR").toString();
    odometro = v("ODOMETRO").toDouble();
    descontoPeca = ValorDoBanco(v("DESCONTO"));
    descontoServico = ValorDoBanco(v("DESCSERV"));
    status = v("FINALIZADO").toString() == QLatin1String("S") ? QStringLiteral("FINALIZADO") : QStringLiteral("ABERTO");
    observacao = v("OBSERVACAO").toString();
    const QVariant pagamento = v("PAGAMENTO");

    QSqlQuery q = m_dados.Conexao.executa(sqlItens, {numeroDocumento});
    while (ProximaLinha(q)) {
        const QSqlRecord ri = q.record();
        const auto c = [&](const char* campo) { return q.value(ri.indexOf(QLatin1String(campo))); };
        ItemOS i;
        i.ordem = c("ORDEM").toInt();
        i.chave = c("CHAVE");
        i.produto = c("PRODUTO").toInt();
        i.descricao = c("DESCPRODUTO").toString();
        i.executante = c("EXECUTANTE").toString();
        i.quant = ValorDoBanco(c("QUANT"));
        i.valor = ValorDoBanco(c("VALOR"));
        i.total = ValorDoBanco(c("TOTAL"));
        i.tipo = c("TIPO").toString();
        if (!c("CUSTO_UNITARIO").isNull())
            i.custoUnitario = ValorDoBanco(c("CUSTO_UNITARIO"));
        i.funcionario = inteiro(c("FUNCIONARIO"));
        i.fornecedor = inteiro(c("FORNECEDOR"));
        i.servico = c("SERVICO").toString();
        i.descItem = ValorDoBanco(c("DESC_ITEM"));
        m_itens.append(i);
    }
    q.finish();

    // A method that is gone leaves the choice to the window (its list keeps its selection).
    formaPagamento = DescricaoFormaPagamento(m_dados.Conexao, pagamento);
    calculaTotais();
    renumeraItensAntigos();
    return true;
}

// Saving

bool DocumentoOS::validaParaGravar()
{
    // Checks run from missing input to wrong customer to wrong vehicle, and the first failure
    // shows its message and stops.
    if (m_itens.isEmpty() || cliente.trimmed().isEmpty() || placa.trimmed().isEmpty() ||
        formaPagamento.trimmed().isEmpty()) {
        MostraMensagem(msgDadosIncorretos);
        return false;
    }
    // The code goes into integer columns: refused here, before anything is written.
    if (!CodigoInteiro(cliente)) {
        MostraMensagem(QStringLiteral("Cliente não encontrado! Tecle <ENTER>."));
        return false;
    }
    // A plate looked up for another customer (the code changed afterwards) is not this customer's vehicle.
    if (idVeiculo.isNull() || clienteDoVeiculo != cliente.trimmed()) {
        MostraMensagem(QStringLiteral("Veículo não encontrado! Tecle <ENTER>."));
        return false;
    }
    return true;
}

DocumentoOS::Resultado DocumentoOS::geraOS()
{
    // An order also rewrites unpaid commissions, deletes the document's money rows and sets
    // FECHADO to "S"; an estimate skips the first two and stores "N".
    return salva(true);
}

DocumentoOS::Resultado DocumentoOS::salvaOrcamento()
{
    return salva(false);
}

DocumentoOS::Resultado DocumentoOS::salva(bool comoOS)
{
    // A plan belongs to one save: an old one must never reach another document's printout.
    planoParcelas.clear();
    m_parcelamento = {};
    if (!validaParaGravar())
        return Resultado::Recusado;
    preparaTotais();

    // Before the transaction: what is refused inside it is told once it is rolled back. What the save reads, it
    // reads inside it.
    MensagensRetidas retidas;
    Transacao t(m_dados.Conexao, Transacao::RecusaDesfaz::AAcao);
    QVariant codPagamento;
    const Parcelamento parc = leFormaPagamento(codPagamento);
    const QHash<int, Currency> taxas = comoOS ? leTaxasComissao() : QHash<int, Currency>();
    RecordSet cab;
    const Resultado r = gravaCabecalho(cab, comoOS, codPagamento);
    if (r != Resultado::Gravado)
        return r;
    const int num = cab.asInt(QStringLiteral("NUMOS"));
    QHash<QPair<int, QString>, int> pagas;
    if (comoOS)
        pagas = leComissoesPagas(num);
    // The rows the save writes anew go first, all at once; a closed order saved again loses its money rows too
    // and must be closed again.
    LoteDeInstrucoes exclusoes(m_dados.Conexao);
    ExcluiItensDoDocumento(exclusoes, num, comoOS ? Comissoes::ExcluiPendentes : Comissoes::Mantem);
    if (comoOS)
        ExcluiLancamentosDoDocumento(exclusoes, DocumentoFinanceiro::ordemServico(num));
    exclusoes.envia();
    if (comoOS && !gravaComissoes(num, taxas, pagas))
        return Resultado::Falhou;
    RecordSet it;
    if (!gravaItens(num, it))
        return Resultado::Falhou;
    t.commit();
    concluiGravacao(num, parc, cab, it);
    return Resultado::Gravado;
}

void DocumentoOS::abreVazio(RecordSet& rs, const QString& sql, const QVariantList& valores)
{
    m_dados.Prepara(rs);
    rs.setCommandText(sql, valores);
    rs.open();
}

void DocumentoOS::preparaTotais()
{
    for (ItemOS& i : m_itens)
        i.total = i.nTotal();
    rateiaDescontoServico();
    calculaTotais();
}

DocumentoOS::Parcelamento DocumentoOS::leFormaPagamento(QVariant& codPagamento)
{
    Parcelamento parc;
    if (const auto forma = ProcuraFormaPagamento(m_dados.Conexao, formaPagamento)) {
        codPagamento = forma->codigo;
        parc.numParcelas = forma->numParcelas;
        parc.juros = Currency::fromDouble(forma->juros);
        parc.abrir = forma->parcelado();
    }
    return parc;
}

QHash<int, Currency> DocumentoOS::leTaxasComissao()
{
    QHash<int, Currency> taxas;
    QSqlQuery f = m_dados.Conexao.executa(QStringLiteral("Select CODIGO, COMISSAO from FUNCIONA"));
    while (ProximaLinha(f))
        taxas.insert(f.value(0).toInt(), ValorDoBanco(f.value(1)));
    return taxas;
}

DocumentoOS::Resultado DocumentoOS::gravaCabecalho(RecordSet& cab, bool comoOS, const QVariant& codPagamento)
{
    if (numero > 0) {
        // The lines are deleted and written anew and the header is found by the values read now: they must be
        // the ones this document was loaded with, or its save would silently undo another workstation's (a
        // removed item, a discount).
        // The header is read once, locked: of two saves of one document, the later one waits for the earlier.
        abreVazio(cab, QString::fromLatin1(SqlCabecalhoLido) + QStringLiteral(" WITH LOCK"), {numero});
        const RegistrosLidos::Conferencia c = m_lido.confere(m_dados.Conexao, cab);
        // Another workstation deleted it: storing it anew would give it a number nobody asked for.
        if (c == RegistrosLidos::Conferencia::Excluidos || cab.isEmpty()) {
            MensagemCorvane(TextoRegistroExcluido(), TipoMensagem::Erro);
            return Resultado::Recusado;
        }
        if (c == RegistrosLidos::Conferencia::Alterados) {
            MensagemCorvane(TextoRegistroAlterado(), TipoMensagem::Erro);
            return Resultado::Recusado;
        }
        cab.edit();
    } else {
        abreVazio(cab, QStringLiteral("Select * from ORDESERV where NUMOS is null"));
        cab.append();
        cab.setField(QStringLiteral("DATAEMISSAO"), Agora());
    }
    cab.setField(QStringLiteral("ODOMETRO"), double(qint64(odometro)));
    cab.setField(QStringLiteral("CLIENTE"), *CodigoInteiro(cliente));
    cab.setField(QStringLiteral("VEICULO"), placa);
    cab.setField(QStringLiteral("ID_VEICULO"), idVeiculo);
    cab.setField(QStringLiteral("RESPONSAVEL"), Sessao.Usuario);
    if (codPagamento.isValid())
        cab.setField(QStringLiteral("PAGAMENTO"), codPagamento);
    cab.setField(QStringLiteral("TOTAL"), total.toDouble());
    cab.setField(QStringLiteral("SERVICO"), totalServicos.toDouble());
    cab.setField(QStringLiteral("DESCONTO"), descontoPeca.toDouble());
    cab.setField(QStringLiteral("DESCSERV"), descontoServico.toDouble());
    cab.setField(QStringLiteral("FECHADO"), comoOS ? QStringLiteral("S") : QStringLiteral("N"));
    cab.setField(QStringLiteral("FINALIZADO"), QStringLiteral("N"));
    cab.setField(QStringLiteral("OBSERVACAO"), observacao);
    if (!cab.post() || cab.applyUpdates(0) != 0)
        return Resultado::Falhou;
    return Resultado::Gravado;
}

QHash<QPair<int, QString>, int> DocumentoOS::leComissoesPagas(int num)
{
    // Commissions already paid stay as they are, and their items earn no second row.
    QHash<QPair<int, QString>, int> pagas;
    QSqlQuery p = m_dados.Conexao.executa(
        QStringLiteral("Select CODMECANICO, DESCSERV from COMISSAO where CODOS = ? and PAGOU = 'S'"), {num});
    while (ProximaLinha(p))
        ++pagas[qMakePair(p.value(0).toInt(), p.value(1).toString())];
    return pagas;
}

bool DocumentoOS::gravaComissoes(int num, const QHash<int, Currency>& taxas, QHash<QPair<int, QString>, int> pagas)
{
    RecordSet com;
    abreVazio(com, QStringLiteral("Select * from COMISSAO where CHAVE is null"));
    for (const ItemOS& i : m_itens) {
        if (!i.funcionario)
            continue;
        const auto taxa = taxas.constFind(*i.funcionario);
        if (taxa == taxas.constEnd() || *taxa <= Currency())
            continue;
        const QString desc = i.descricao.left(30);
        int& jaPaga = pagas[qMakePair(*i.funcionario, desc)];
        if (jaPaga > 0) {
            --jaPaga;
            continue;
        }
        const Currency base = i.total - i.descItem;
        com.append();
        com.setField(QStringLiteral("CODMECANICO"), *i.funcionario);
        com.setField(QStringLiteral("CODCLIENTE"), *CodigoInteiro(cliente));
        com.setField(QStringLiteral("PLACAVEICULO"), placa);
        com.setField(QStringLiteral("DATACOMISSAO"), data);
        com.setField(QStringLiteral("VALORSERVICO"), base.toDouble());
        com.setField(QStringLiteral("CODOS"), num);
        com.setField(QStringLiteral("VALCOMISSAO"), base.percentual(*taxa).toDouble());
        com.setField(QStringLiteral("DESCSERV"), desc);
        com.setField(QStringLiteral("PAGOU"), QStringLiteral("N"));
        com.setField(QStringLiteral("ID_VEICULO"), idVeiculo);
        if (!com.post())
            return false;
    }
    return !com.hasChanges() || com.applyUpdates(0) == 0;
}

bool DocumentoOS::gravaItens(int num, RecordSet& it)
{
    abreVazio(it, QStringLiteral("Select * from ITENSERV where CHAVE is null"));
    for (const ItemOS& i : m_itens) {
        it.append();
        it.setField(QStringLiteral("ORDEM"), i.ordem);
        it.setField(QStringLiteral("NUMOS"), num);
        it.setField(QStringLiteral("QUANT"), i.quant.toDouble());
        it.setField(QStringLiteral("VALOR"), i.valor.toDouble());
        it.setField(QStringLiteral("TOTAL"), i.total.toDouble());
        it.setField(QStringLiteral("DESC_ITEM"), i.descItem.toDouble());
        it.setField(QStringLiteral("SERVICO"), i.servico);
        it.setField(QStringLiteral("DESCPRODUTO"), i.descricao);
        if (i.custoUnitario)
            it.setField(QStringLiteral("CUSTO_UNITARIO"), i.custoUnitario->toDouble());
        it.setField(QStringLiteral("PRODUTO"), i.produto);
        it.setField(QStringLiteral("FUNCIONARIO"), valorOuNulo(i.funcionario));
        it.setField(QStringLiteral("FORNECEDOR"), valorOuNulo(i.fornecedor));
        it.setField(QStringLiteral("TIPO"), i.tipo);
        if (!it.post())
            return false;
    }
    return it.applyUpdates(0) == 0;
}

void DocumentoOS::concluiGravacao(int num, const Parcelamento& parc, const RecordSet& cab, RecordSet& it)
{
    // The header and lines as this save left them stored (what it read, with what it wrote over that), to be found
    // so at the next save: read back instead, they would take for this document's what another workstation saved
    // meanwhile to a header this save did not change, and cost the save two reads more.
    m_lido.esquece();
    m_lido.guarda(QString::fromLatin1(SqlCabecalhoLido), {num}, cab);
    m_lido.guarda(QString::fromLatin1(SqlItensLidos), {num}, it);
    numero = num;
    status = QStringLiteral("ABERTO");
    m_parcelamento = parc;
    // The stored lines now carry the keys of this save.
    it.first();
    for (int k = 0; k < quantidadeItens() && !it.eof(); ++k, it.next())
        m_itens[k].chave = it.field(QStringLiteral("CHAVE"));
}

bool DocumentoOS::exclui()
{
    // The user is asked before anything is checked. The tests that follow stop at the first
    // failure, so the deletion is not attempted for a document known to be finalised or never
    // stored.
    if (!PerguntaSimNao(QStringLiteral("Confirma a exclusão do orçamento?")))
        return false;
    // The stored row decides as well: it may have been finalised at another workstation since it was loaded.
    if (status.trimmed() == QLatin1String("FINALIZADO") || numero <= 0 || !ExcluiDocumentoOS(m_dados.Conexao, numero)) {
        MostraMensagem(QStringLiteral("O. S. não pode ser excluida! Tecle <ENTER>."));
        return false;
    }
    // The deleted document's data is still held here; emptying it is left to the caller.
    return true;
}
