#include "core/ImportacaoSistemaAntigo.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "platform/Currency.h"
#include "platform/Formatos.h"
#include "platform/SinalEncerramento.h"

#include <utility>

namespace {

const QString SqlVeiculos = QStringLiteral("Select PLACA, CLIENTE from VEICULOS");
const QString SqlClienteExiste = QStringLiteral("Select 1 from CLIENTES where CODIGO = ?");
const QString SqlCodigosDaDescricao = QStringLiteral("Select CODIGO from FORMPAGA where DESCRICAO = ?");
const QString SqlCodigos = QStringLiteral("Select CODIGO from %1");

// A payment method's description that is taken gets its code at the end; a few more tries cover the case of
// the older tables already holding that very text.
constexpr int TentativasDescricao = 100;
// How often a step looks up from its rows to redraw the window, show where it stands and hear "Cancelar".
constexpr int IntervaloRedesenhoMs = 50;

const QString TextoCancelada = QStringLiteral("Importação cancelada");

QString quantos(int n, const char* singular, const char* plural)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? singular : plural));
}

// A code as compared: the same number is the same code whatever its type; a blank code is a code of its own.
QString chaveCodigo(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("\u0001");
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? QString::number(n) : v.toString().trimmed();
}

bool mesmoCodigo(const QVariant& a, const QVariant& b)
{
    return chaveCodigo(a) == chaveCodigo(b);
}

// A vehicle as the database compares it: plate (trailing blanks do not count) and customer.
QString chaveVeiculo(QString placa, const QVariant& cliente)
{
    while (placa.endsWith(QLatin1Char(' ')))
        placa.chop(1);
    return placa + QLatin1Char('\t') + chaveCodigo(cliente);
}

// The Firebird types of the catalogue that hold whole numbers and fractions.
bool colunaInteira(const ColunaInfo& c)
{
    return c.tipo == 7 || c.tipo == 8 || c.tipo == 16; // SMALLINT, INTEGER, BIGINT
}

bool colunaFracionaria(const ColunaInfo& c)
{
    return c.tipo == 10 || c.tipo == 27; // FLOAT, DOUBLE PRECISION
}

// A source value for a column of numbers. The database driver would store a text that is no number as 0 (an
// older code "X1" would become customer 0); the older platform refused it, and so the step stops here.
QVariant numeroPara(const ColunaInfo& destino, const QVariant& v, const QString& coluna)
{
    if (v.metaType().id() != QMetaType::QString || !(colunaInteira(destino) || colunaFracionaria(destino)))
        return v;
    bool ok = false;
    const QString texto = v.toString().trimmed();
    const QVariant numero = colunaInteira(destino) ? QVariant(texto.toLongLong(&ok)) : QVariant(LeNumero(texto, &ok));
    if (!ok)
        throw ErroParadox(QStringLiteral("%1: \"%2\" não é um número").arg(coluna, texto));
    return numero;
}

} // namespace

struct ImportacaoSistemaAntigo::Passo
{
    QString progresso;
    QString nome; // the step in its lines of the log
    QString arquivo;
    QString erro;
    QString chave;       // the source column that names a row in the log; empty: the step has one row
    QString nomeDaChave; // how the log calls it
    QStringList copiadas; // copied as they stand
    QStringList outras;   // read for the step's own rules: dates, amounts, flags
    QString modelo;       // the empty row set a new row is added to
    QString tabela;       // whose codes the generator follows; empty: no generator
    QString gerador;
    bool (ImportacaoSistemaAntigo::*importa)(const Passo&);
    // For the tables keyed by CODIGO: what the step sets beyond the columns copied as they stand.
    void (ImportacaoSistemaAntigo::*completa)(RecordSet&) = nullptr;
    bool primeiroApenas = false;
};

const ImportacaoSistemaAntigo::Passo ImportacaoSistemaAntigo::Passos[] = {
    {QStringLiteral("Importando Clientes"),
     QStringLiteral("Clientes"),
     QStringLiteral("Clientes.DB"),
     QStringLiteral("Erro na importação de clientes"),
     QStringLiteral("CODIGO"),
     QStringLiteral("código"),
     {"CODIGO",    "NOME",       "RAZAO",     "ENDERECO", "BAIRRO",  "CIDADE",   "ESTADO",
      "CEP",       "TELEFONE1",  "TELEFONE2", "FAX",      "CELULAR", "CPF",      "CNPJ",
      "INSCRICAO", "IDENTIDADE", "EMAIL",     "DATANASC", "ESPOSA",  "DOCESPOSA"},
     {"DATA"},
     QStringLiteral("Select * from CLIENTES where CODIGO IS NULL"),
     QStringLiteral("CLIENTES"),
     QStringLiteral("GEN_CLIENTES_ID"),
     &ImportacaoSistemaAntigo::importaCliente},
    {QStringLiteral("Importando Veiculos"),
     QStringLiteral("Veiculos"),
     QStringLiteral("VEICULOS.DB"),
     QStringLiteral("Erro na importação de veiculos"),
     QStringLiteral("PLACA"),
     QStringLiteral("placa"),
     {"PLACA", "MARCA", "MODELO", "ANOFAB", "ANOMOD", "COR", "CHASSI", "CLIENTE"},
     {},
     QStringLiteral("Select * from VEICULOS where PLACA IS NULL"),
     QString(),
     QString(),
     &ImportacaoSistemaAntigo::importaVeiculo},
    {QStringLiteral("Importando Empresa"),
     QStringLiteral("Empresa"),
     QStringLiteral("EMPRESA.DB"),
     QStringLiteral("Erro na importação de Empresa"),
     QString(),
     QString(),
     {"NOME", "ENDERECO", "BAIRRO", "CIDADE", "TELEFONE", "FAX", "CEP", "ESTADO"},
     {},
     QStringLiteral("Select * from EMPRESA"),
     QString(),
     QString(),
     &ImportacaoSistemaAntigo::importaEmpresa,
     nullptr,
     true},
    {QStringLiteral("Importando Forma Pagamento"),
     QStringLiteral("Forma Pagamento"),
     QStringLiteral("FORMPAGA.DB"),
     QStringLiteral("Erro na importação de forma pagamento"),
     QStringLiteral("CODIGO"),
     QStringLiteral("código"),
     {"CODIGO", "DESCRICAO"},
     {},
     QStringLiteral("Select * from FORMPAGA where CODIGO IS NULL"),
     QStringLiteral("FORMPAGA"),
     QStringLiteral("GEN_FORMPAGA_ID"),
     &ImportacaoSistemaAntigo::importaComCodigo,
     &ImportacaoSistemaAntigo::completaFormaPagamento},
    {QStringLiteral("Importando Fornecedores"),
     QStringLiteral("Fornecedores"),
     QStringLiteral("FORNEC.DB"),
     QStringLiteral("Erro na importação de fornecedores"),
     QStringLiteral("CODIGO"),
     QStringLiteral("código"),
     {"CODIGO", "NOME", "ENDERECO", "BAIRRO", "CIDADE", "CEP", "TELEFONE", "FAX", "CNPJ", "INSCRICAO", "ESTADO"},
     {"DATA"},
     QStringLiteral("Select * from FORNEC where CODIGO IS NULL"),
     QStringLiteral("FORNEC"),
     QStringLiteral("GEN_FORNEC_ID"),
     &ImportacaoSistemaAntigo::importaComCodigo,
     &ImportacaoSistemaAntigo::completaFornecedor},
    {QStringLiteral("Importando Funcionarios"),
     QStringLiteral("Funcionarios"),
     QStringLiteral("FUNCIONA.DB"),
     QStringLiteral("Erro na importação de funcionarios"),
     QStringLiteral("CODIGO"),
     QStringLiteral("código"),
     {"CODIGO", "NOME", "ENDERECO", "BAIRRO", "TELEFONE", "FUNCAO"},
     {"COMISSAO", "ADMISSAO", "COMSERV"},
     QStringLiteral("Select * from FUNCIONA where CODIGO IS NULL"),
     QStringLiteral("FUNCIONA"),
     QStringLiteral("GEN_FUNCIONA_ID"),
     &ImportacaoSistemaAntigo::importaComCodigo,
     &ImportacaoSistemaAntigo::completaFuncionario},
    {QStringLiteral("Importando Produtos"),
     QStringLiteral("Produtos"),
     QStringLiteral("PRODUTOS.DB"),
     QStringLiteral("Erro na importação de produtos"),
     QStringLiteral("CODIGO"),
     QStringLiteral("código"),
     {"CODIGO", "DESCRICAO"},
     {"PRECO", "ESTOQUE", "DATA", "PRECOANTERIOR", "ESTOQUEMINIMO", "MARGEMLUCRO"},
     QStringLiteral("Select * from PRODUTOS where CODIGO IS NULL"),
     QStringLiteral("PRODUTOS"),
     QStringLiteral("GEN_PRODUTOS_ID"),
     &ImportacaoSistemaAntigo::importaComCodigo,
     &ImportacaoSistemaAntigo::completaProduto},
};

ImportacaoSistemaAntigo::ImportacaoSistemaAntigo(TDados& dados, Registra registra, std::function<void()> aguarda)
    : m_dados(dados), m_registra(std::move(registra)), m_aguarda(std::move(aguarda))
{
    m_dados.Prepara(m_consulta);
    m_dados.Prepara(m_destino);
    // A refused row is told in the log with the data module's words for it, not in a box of its own.
    m_destino.setTratadores([this](RecordSet&, const RecordSet::Erro& e) { m_motivoRecusa = TDados::MensagemPost(e.texto); },
                            [this](RecordSet&, const RecordSet::Erro& e) { recusadaPeloBanco(e); });
}

void ImportacaoSistemaAntigo::recusadaPeloBanco(const RecordSet::Erro& e)
{
    m_motivoRecusa = TDados::Reconcilia(e.alteracao, e.texto).mensagem;
}

bool ImportacaoSistemaAntigo::cancelada() const
{
    // A program the system ends does not wait for the tables still to come.
    return m_cancelada || SinalEncerramento::recebido();
}

void ImportacaoSistemaAntigo::executa(const QString& pasta)
{
    m_pasta = pasta;
    m_cancelada = false;
    m_totalRecusados = 0;
    m_totalDatasInvalidas = 0;
    for (const Passo& p : Passos)
        if (!executaPasso(p))
            break;
}

QString ImportacaoSistemaAntigo::resumo() const
{
    QStringList partes;
    if (m_totalRecusados > 0)
        partes << quantos(m_totalRecusados, "registro recusado", "registros recusados");
    if (m_totalDatasInvalidas > 0)
        partes << quantos(m_totalDatasInvalidas, "data inválida", "datas inválidas");
    if (partes.isEmpty())
        return QString();
    return QStringLiteral("A importação terminou com %1. Os detalhes estão no registro da importação.")
        .arg(partes.join(QStringLiteral(" e ")));
}

void ImportacaoSistemaAntigo::linha(const QString& texto, bool sempreRedesenha)
{
    if (m_registra)
        m_registra(texto);
    // The lines of a step's rows can be thousands: the window is redrawn with them a few times a second.
    if (sempreRedesenha || !m_desdeRedesenho.isValid() || m_desdeRedesenho.elapsed() >= IntervaloRedesenhoMs) {
        m_desdeRedesenho.start();
        if (m_aguarda)
            m_aguarda();
    }
}

void ImportacaoSistemaAntigo::andamento(const Passo& p, bool gravando, int feitos, int total, bool agora)
{
    if (!agora && m_desdeRedesenho.isValid() && m_desdeRedesenho.elapsed() < IntervaloRedesenhoMs)
        return;
    m_desdeRedesenho.start();
    if (m_acompanha)
        m_acompanha({p.progresso, gravando, feitos, total});
    if (m_aguarda)
        m_aguarda();
}

void ImportacaoSistemaAntigo::leOrigem(const Passo& p)
{
    const QString arquivo = TabelaParadox::arquivoNaPasta(m_pasta, p.arquivo);
    if (arquivo.isEmpty())
        throw ErroParadox(QStringLiteral("tabela %1 não encontrada em %2").arg(p.arquivo, m_pasta));
    m_origem.abre(arquivo, p.copiadas + p.outras, [&](int lidos, int anunciados) {
        andamento(p, false, lidos, anunciados, true);
        return !cancelada();
    });
}

bool ImportacaoSistemaAntigo::executaPasso(const Passo& p)
{
    m_passo = &p;
    m_contagem = {};
    m_notaSeGravada.clear();
    linha(p.progresso);
    bool lida = false, falhou = false;
    try {
        leOrigem(p);
        lida = true;
        const int total = m_origem.recordCount();
        int feitos = 0;
        for (m_origem.first(); !m_origem.eof(); m_origem.next()) {
            andamento(p, true, feitos, total);
            if (cancelada())
                break;
            m_datasDaLinha.clear(); // a row left alone says nothing of its dates
            if ((this->*p.importa)(p))
                ++m_contagem.gravados;
            ++feitos;
            if (p.primeiroApenas)
                break;
        }
        if (!p.gerador.isEmpty() && !m_origem.isEmpty())
            reiniciaGerador(p.tabela, p.gerador);
    } catch (const LeituraInterrompida&) {
        // Given up while the table was read: nothing of it was stored.
    } catch (const std::exception& e) {
        falhou = true;
        escreveDatasDaLinha();
        linha(p.erro + QStringLiteral(": ") + QString::fromStdString(e.what()));
        // Rows stored before the failure keep their codes: the generator must not hand them out again.
        if (!p.gerador.isEmpty() && m_contagem.gravados > 0) {
            try {
                reiniciaGerador(p.tabela, p.gerador);
            } catch (const std::exception&) {
            }
        }
    }
    // A step that failed before a row was stored or refused has its error line alone.
    if (lida && !m_origem.isEmpty() && (!falhou || m_contagem.gravados + m_contagem.recusados > 0))
        linha(contagem(p));
    m_totalRecusados += m_contagem.recusados;
    m_totalDatasInvalidas += m_contagem.datasInvalidas;
    m_origem.fecha();
    m_inclusao.reset();
    m_destino.close();
    m_dados.Auxiliar.close();
    m_consulta.close();
    m_veiculos.reset();
    m_codigos.reset();
    m_datasDaLinha.clear();
    m_passo = nullptr;
    if (cancelada()) {
        linha(TextoCancelada);
        return false;
    }
    return true;
}

QString ImportacaoSistemaAntigo::contagem(const Passo& p) const
{
    QString r = p.nome + QStringLiteral(": ") + quantos(m_contagem.gravados, "gravado", "gravados") +
                QStringLiteral(", ") + quantos(m_contagem.recusados, "recusado", "recusados");
    if (m_contagem.datasInvalidas > 0)
        r += QStringLiteral(", ") + quantos(m_contagem.datasInvalidas, "data inválida", "datas inválidas");
    return r;
}

QString ImportacaoSistemaAntigo::identificacao() const
{
    if (m_passo->chave.isEmpty())
        return m_passo->nome;
    return QStringLiteral("%1, %2 %3").arg(m_passo->nome, m_passo->nomeDaChave, m_origem.asString(m_passo->chave));
}

void ImportacaoSistemaAntigo::recusa(const QString& motivo)
{
    escreveDatasDaLinha();
    ++m_contagem.recusados;
    linha(identificacao() + QStringLiteral(": ") + motivo.simplified(), false);
}

bool ImportacaoSistemaAntigo::importaCliente(const Passo& p)
{
    if (m_origem.asString(QStringLiteral("CODIGO")).isEmpty() ||
        AllTrim(m_origem.asString(QStringLiteral("NOME"))).isEmpty())
        return false;
    // A customer already there is left as it is, without a word.
    const QVariant codigo = valorPara(p.tabela, QStringLiteral("CODIGO"));
    if (codigoPresente(p, codigo))
        return false;
    RecordSet& rs = novaLinha(p.modelo);
    copia(rs, p.copiadas);
    copiaData(rs, QStringLiteral("DATA"));
    // The older system told people from companies by the punctuated CPF, 000.000.000-00.
    rs.setField(QStringLiteral("PESSOA"),
                m_origem.asString(QStringLiteral("CPF")).size() == 14 ? QStringLiteral("1") : QStringLiteral("2"));
    if (!gravaNova(rs, codigo))
        return false;
    m_codigos->insert(chaveCodigo(codigo));
    return true;
}

bool ImportacaoSistemaAntigo::importaVeiculo(const Passo& p)
{
    if (m_origem.asString(QStringLiteral("PLACA")).isEmpty() || veiculoJaImportado())
        return false;
    RecordSet& rs = novaLinha(p.modelo);
    copia(rs, p.copiadas);
    if (!gravaNova(rs))
        return false;
    m_veiculos->insert(veiculoDaOrigem());
    return true;
}

bool ImportacaoSistemaAntigo::importaEmpresa(const Passo& p)
{
    RecordSet& rs = m_destino;
    rs.close();
    rs.setCommandText(p.modelo);
    rs.open();
    if (rs.isEmpty())
        rs.append();
    else
        rs.edit();
    copia(rs, p.copiadas);
    return grava(rs);
}

bool ImportacaoSistemaAntigo::importaComCodigo(const Passo& p)
{
    if (m_origem.asString(QStringLiteral("CODIGO")).isEmpty())
        return false;
    const QVariant codigo = valorPara(p.tabela, QStringLiteral("CODIGO"));
    RecordSet& rs = novaLinha(p.modelo);
    copia(rs, p.copiadas);
    (this->*p.completa)(rs);
    // A code there already is the database's to refuse, in the set's words: the step's statement would only fail
    // on it first.
    if (!(codigoPresente(p, codigo) ? grava(rs) : gravaNova(rs)))
        return false;
    m_codigos->insert(chaveCodigo(codigo));
    return true;
}

void ImportacaoSistemaAntigo::completaFormaPagamento(RecordSet& rs)
{
    // Every method of the older system is taken as a cash method.
    rs.setField(QStringLiteral("JUROS"), 0.0);
    rs.setField(QStringLiteral("NUMPARCELA"), 0);
    descricaoUnica(rs);
}

void ImportacaoSistemaAntigo::completaFornecedor(RecordSet& rs)
{
    copiaData(rs, QStringLiteral("DATA"));
}

void ImportacaoSistemaAntigo::completaFuncionario(RecordSet& rs)
{
    copiaQuantia(rs, QStringLiteral("COMISSAO"), false);
    copiaData(rs, QStringLiteral("ADMISSAO"));
    rs.setField(QStringLiteral("COMSERV"),
                m_origem.field(QStringLiteral("COMSERV")).toBool() ? QStringLiteral("S") : QStringLiteral("N"));
}

void ImportacaoSistemaAntigo::completaProduto(RecordSet& rs)
{
    copiaQuantia(rs, QStringLiteral("PRECO"), true);
    copiaQuantia(rs, QStringLiteral("ESTOQUE"), true);
    copiaData(rs, QStringLiteral("DATA"));
    copiaQuantia(rs, QStringLiteral("PRECOANTERIOR"), true);
    rs.setField(QStringLiteral("TIPO"), QStringLiteral("0"));
    copiaQuantia(rs, QStringLiteral("ESTOQUEMINIMO"), true);
    copiaQuantia(rs, QStringLiteral("MARGEMLUCRO"), true);
}

RecordSet& ImportacaoSistemaAntigo::novaLinha(const QString& modelo)
{
    // The empty set is opened once per step: its select may read the whole table (no plate is null, but plates
    // have no index), and the rows stored meanwhile do not change what a new row needs.
    RecordSet& rs = m_destino;
    if (!rs.active() || rs.commandText() != modelo) {
        m_inclusao.reset();
        rs.close();
        rs.setCommandText(modelo);
        rs.open();
    }
    rs.append();
    return rs;
}

bool ImportacaoSistemaAntigo::grava(RecordSet& rs)
{
    // A refused row is told in the log and dropped; the step goes on with the next record. The set holds this
    // one row's change alone, so there is nothing else an apply could undo.
    m_motivoRecusa.clear();
    return terminaLinha(rs.post() && rs.applyUpdates(-1) == 0);
}

bool ImportacaoSistemaAntigo::gravaNova(RecordSet& rs, const QVariant& cliente)
{
    m_motivoRecusa.clear();
    if (!rs.post())
        return terminaLinha(false);
    // Thousands of rows, each in its own transaction: statements prepared once for the step write them.
    if (!m_inclusao)
        m_inclusao.emplace(rs);
    bool gravada = false;
    try {
        gravada = m_inclusao->grava();
    } catch (const ErroBanco& e) {
        // A commit refused, as the set's apply would have met it.
        rs.cancelUpdates();
        recusadaPeloBanco({e.texto(), e.codigo(), RecordSet::Alteracao::Nenhuma});
        return terminaLinha(false);
    }
    if (gravada) {
        rs.cancelUpdates(); // stored: the set need not hold it, the step reads none of its rows back
        return terminaLinha(true);
    }
    // Refused as the statement wrote it: the set's apply writes it or tells why not. A customer is looked up
    // first in the apply's own transaction, so that one another workstation stored meanwhile is left alone.
    if (!cliente.isValid())
        return terminaLinha(rs.applyUpdates(-1) == 0);
    Transacao tr(m_dados.Conexao);
    if (m_dados.Conexao.valor(SqlClienteExiste, {cliente}).isValid()) {
        rs.cancelUpdates();
        m_notaSeGravada.clear();
        return false;
    }
    const bool aplicada = terminaLinha(rs.applyUpdates(-1) == 0);
    tr.commit();
    return aplicada;
}

bool ImportacaoSistemaAntigo::terminaLinha(bool gravada)
{
    const QString nota = std::exchange(m_notaSeGravada, QString());
    if (!gravada) {
        recusa(m_motivoRecusa);
        return false;
    }
    escreveDatasDaLinha();
    if (!nota.isEmpty())
        linha(nota, false);
    return true;
}

void ImportacaoSistemaAntigo::escreveDatasDaLinha()
{
    for (const QString& l : std::exchange(m_datasDaLinha, {})) {
        ++m_contagem.datasInvalidas;
        linha(l, false);
    }
}

bool ImportacaoSistemaAntigo::codigoPresente(const Passo& p, const QVariant& codigo)
{
    // The codes there are read once per step: a lookup per record would cost each row a round trip more.
    if (!m_codigos) {
        m_codigos.emplace();
        m_consulta.close();
        m_consulta.setCommandText(SqlCodigos.arg(p.tabela));
        m_consulta.open();
        for (m_consulta.first(); !m_consulta.eof(); m_consulta.next())
            m_codigos->insert(chaveCodigo(m_consulta.field(QStringLiteral("CODIGO"))));
        m_consulta.close();
    }
    return m_codigos->contains(chaveCodigo(codigo));
}

void ImportacaoSistemaAntigo::copia(RecordSet& rs, const QStringList& colunas)
{
    const TabelaInfo& destino = m_dados.Conexao.tabela(rs.tabelaAtualizacao());
    for (const QString& c : colunas) {
        const ColunaInfo* info = destino.coluna(c);
        if (info && info->texto()) {
            const QString texto = m_origem.asString(c);
            rs.setField(c, texto.isEmpty() ? QVariant() : QVariant(texto));
        } else {
            rs.setField(c, valorPara(rs.tabelaAtualizacao(), c));
        }
    }
}

void ImportacaoSistemaAntigo::copiaData(RecordSet& rs, const QString& coluna)
{
    // A timestamp counts by its day, as a date field would.
    const QVariant v = m_origem.field(coluna);
    const QString texto = v.metaType().id() == QMetaType::QDateTime ? FormataData(v.toDateTime().date())
                                                                    : m_origem.asString(coluna);
    if (!DataValida(texto)) {
        m_datasDaLinha << QStringLiteral("%1: Data Inválida (%2)").arg(identificacao(), coluna);
        return;
    }
    const QDate data = LeData(texto);
    if (data.isValid())
        rs.setField(coluna, data);
}

void ImportacaoSistemaAntigo::copiaQuantia(RecordSet& rs, const QString& coluna, bool vazioFicaVazio)
{
    const QVariant v = m_origem.field(coluna);
    if (v.isNull() && vazioFicaVazio)
        return;
    Currency quantia;
    if (v.metaType().id() == QMetaType::QString) {
        const std::optional<Currency> lida = Currency::fromText(v.toString());
        if (!lida)
            throw ErroParadox(QStringLiteral("%1: \"%2\" não é um valor").arg(coluna, v.toString()));
        quantia = *lida;
    } else if (!v.isNull()) {
        quantia = Currency::fromDouble(v.toDouble());
    }
    rs.setField(coluna, quantia.toDouble());
}

QVariant ImportacaoSistemaAntigo::valorPara(const QString& tabela, const QString& coluna)
{
    const ColunaInfo* c = m_dados.Conexao.tabela(tabela).coluna(coluna);
    return c ? numeroPara(*c, m_origem.field(coluna), coluna) : m_origem.field(coluna);
}

int ImportacaoSistemaAntigo::largura(const QString& tabela, const QString& coluna)
{
    const ColunaInfo* c = m_dados.Conexao.tabela(tabela).coluna(coluna);
    return c && c->tamanho > 0 ? c->tamanho : INT_MAX;
}

QString ImportacaoSistemaAntigo::veiculoDaOrigem()
{
    return chaveVeiculo(
        m_origem.asString(QStringLiteral("PLACA")).left(largura(QStringLiteral("VEICULOS"), QStringLiteral("PLACA"))),
        m_origem.field(QStringLiteral("CLIENTE")));
}

bool ImportacaoSistemaAntigo::veiculoJaImportado()
{
    // The vehicles there are read once per step: a plate has no index, and a search per record would read the
    // whole table again for each of the older system's vehicles.
    if (!m_veiculos) {
        m_veiculos.emplace();
        m_consulta.close();
        m_consulta.setCommandText(SqlVeiculos);
        m_consulta.open();
        for (m_consulta.first(); !m_consulta.eof(); m_consulta.next())
            m_veiculos->insert(chaveVeiculo(m_consulta.asString(QStringLiteral("PLACA")),
                                            m_consulta.field(QStringLiteral("CLIENTE"))));
        m_consulta.close();
    }
    return m_veiculos->contains(veiculoDaOrigem());
}

void ImportacaoSistemaAntigo::descricaoUnica(RecordSet& rs)
{
    const QString descricao = rs.asString(QStringLiteral("DESCRICAO"));
    if (descricao.isEmpty())
        return;
    const QVariant codigo = rs.field(QStringLiteral("CODIGO"));
    auto deOutro = [&](const QString& texto) {
        m_consulta.close();
        m_consulta.setCommandText(SqlCodigosDaDescricao, {texto});
        m_consulta.open();
        for (m_consulta.first(); !m_consulta.eof(); m_consulta.next())
            if (!mesmoCodigo(m_consulta.field(QStringLiteral("CODIGO")), codigo))
                return true;
        return false;
    };
    // Documents find a payment method by its description: the older tables may repeat one, which would lose
    // the method; it is kept under its description ending in its code. A method whose code is stored already
    // is left as it is, for the database to refuse.
    if (!deOutro(descricao))
        return;
    const int n = largura(QStringLiteral("FORMPAGA"), QStringLiteral("DESCRICAO"));
    const QString textoCodigo = m_origem.asString(QStringLiteral("CODIGO"));
    for (int tentativa = 1; tentativa <= TentativasDescricao; ++tentativa) {
        const QString sufixo =
            QLatin1Char(' ') + textoCodigo + (tentativa > 1 ? QStringLiteral("-%1").arg(tentativa) : QString());
        QString inicio = descricao.left(qMax(0, n - int(sufixo.size())));
        while (inicio.endsWith(QLatin1Char(' ')))
            inicio.chop(1);
        const QString nova = (inicio + sufixo).left(n);
        if (!deOutro(nova)) {
            rs.setField(QStringLiteral("DESCRICAO"), nova);
            m_notaSeGravada = QStringLiteral("Forma de pagamento %1: a descrição \"%2\" já existe; gravada como \"%3\"")
                                  .arg(textoCodigo, descricao, nova);
            return;
        }
    }
}

void ImportacaoSistemaAntigo::reiniciaGerador(const QString& tabela, const QString& gerador)
{
    RecordSet& aux = m_dados.Auxiliar;
    aux.close();
    aux.setCommandText(QStringLiteral("Select MAX(CODIGO) AS MAIOR from %1").arg(tabela));
    aux.open();
    const qlonglong maior = aux.field(QStringLiteral("MAIOR")).toLongLong();
    aux.close();
    // Never backwards: codes the database has handed out already stay taken.
    const qlonglong proximo = qMax(maior, qlonglong(UltimoCodigo(gerador, m_dados.Conexao.database())));
    RecordSet& apoio = m_dados.Apoio;
    apoio.close();
    apoio.setCommandText(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(gerador).arg(proximo));
    apoio.execute();
}
