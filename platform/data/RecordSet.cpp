#include "platform/data/RecordSet.h"

#include "platform/Caracteres.h"
#include "platform/data/BlocoSql.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <string_view>
#include <vector>

// aplicaLinha gives this one text for both ways of losing a row: a conflict reported by the engine
// and a statement that touched no row.
const QString& RecordSet::textoRegistroNaoEncontrado()
{
    static const QString t = QStringLiteral("Record not found or changed by another user");
    return t;
}

namespace {

// A reading in parts shows this many rows at once (a screenful, and the rows the grids measure their columns by),
// then reads for this long at a time, so that a key the user types waits at most that long. The rows read join
// the list (and the grids over it lay out and paint again) a few times a second, and before every search.
constexpr int LinhasIniciais = 200;
constexpr qint64 FatiaNs = 2'000'000;
constexpr int LinhasEntreRelogios = 32;
constexpr qint64 InclusaoNs = 150'000'000;
// More rows than a slice reads: the room kept ready in the lists of rows while the reading goes on.
constexpr qsizetype LinhasDeFolga = 8192;

} // namespace

RecordSet::RecordSet(Conexao* conexao, QObject* parent) : QObject(parent), m_conexao(conexao)
{
    m_fatia.setInterval(0);
    connect(&m_fatia, &QTimer::timeout, this, &RecordSet::leParte);
}

// The first handler hears of a row that post() refuses, the second of each row that applyUpdates
// could not write or of a failed commit. Either may be empty.
void RecordSet::setTratadores(TratadorPost post, TratadorReconcile reconcile)
{
    m_tratadorPost = std::move(post);
    m_tratadorReconcile = std::move(reconcile);
}

// Runs nothing: the rows held stay until open(). The table to update is the word after the first
// FROM, in capitals, so "select * from clientes c" gives CLIENTES. Without a match m_tabela is
// empty, and applyUpdates throws if there are changes to send.
void RecordSet::setCommandText(const QString& sql, const QVariantList& parametros)
{
    m_sql = sql;
    m_parametros = parametros;
    static const QRegularExpression deTabela(QStringLiteral("\\bfrom\\s+([A-Za-z0-9_$]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = deTabela.match(sql);
    m_tabela = m.hasMatch() ? m.captured(1).toUpper() : QString();
}

void RecordSet::limpa()
{
    m_fatia.stop();
    m_leitura.reset(); // its snapshot ends with it
    m_lidas = 0;
    m_ativo = false;
    m_campos.clear();
    m_indiceCampo.clear();
    m_colunas.clear();
    m_valores.clear();
    m_linhas.clear();
    m_exclusoes.clear();
    m_visiveis.clear();
    m_estado = Estado::Navegando;
    m_backup = Linha();
    m_backupValores = Valores();
    m_indiceInserido = -1;
    m_cursor = -1;
    m_eof = m_bof = true;
    m_filtroCampo.clear();
    m_filtroTexto.clear();
    m_ordemCampos.clear();
    m_ordemDesc.clear();
    m_ordemCompleta.clear();
    m_soLidas = false;
    m_meta.conexao = nullptr; // the fields change with the query
    alterouDados();
}

void RecordSet::alterouDados()
{
    m_filtroExato = false;
    m_ordemValida = false;
    m_localizacao.valida = false;
    m_localizacao.pendente = false;
}

void RecordSet::close()
{
    // A record set that holds nothing changes nothing for the grids over it by closing.
    const bool tinha = m_ativo || !m_linhas.isEmpty();
    limpa();
    if (tinha)
        emit dadosMudaram();
}

void RecordSet::open()
{
    const bool tinha = m_ativo || !m_linhas.isEmpty();
    limpa();
    try {
        if (!m_conexao)
            throw ErroBanco(QStringLiteral("Record set sem conexão."));
        if (m_emPartes && !m_conexao->emTransacao()) {
            m_leitura = std::make_unique<QSqlQuery>(m_conexao->executaInstantaneo(m_sql, m_parametros));
            defineCampos(m_leitura->record());
            bool fim = false;
            for (int i = 0; i < LinhasIniciais && !fim; ++i)
                fim = !leLinha(*m_leitura);
            incluiLidas();
            if (fim)
                terminaLeitura();
            else
                m_fatia.start();
        } else {
            QSqlQuery q = m_conexao->executa(m_sql, m_parametros);
            carregaLinhas(q);
        }
    } catch (...) {
        limpa();
        if (tinha)
            emit dadosMudaram();
        throw;
    }
    m_ativo = true;
    m_visiveis = linhasVivas();
    m_filtroExato = true;
    moveCursor(m_visiveis.isEmpty() ? -1 : 0);
    emit dadosMudaram();
}

void RecordSet::defineCampos(const QSqlRecord& rec)
{
    for (int i = 0; i < rec.count(); ++i) {
        m_campos << rec.fieldName(i).toUpper();
        if (!m_indiceCampo.contains(m_campos.last()))
            m_indiceCampo.insert(m_campos.last(), i);
        m_colunas.append(ColunaCompacta(rec.field(i).metaType()));
    }
}

bool RecordSet::leLinha(QSqlQuery& q)
{
    if (!ProximaLinha(q))
        return false;
    for (int i = 0; i < m_colunas.size(); ++i)
        m_colunas[i].acrescenta(q.value(i));
    ++m_lidas;
    return true;
}

void RecordSet::carregaLinhas(QSqlQuery& q)
{
    defineCampos(q.record());
    while (leLinha(q)) {
    }
    for (ColunaCompacta& c : m_colunas)
        c.ajusta();
    m_linhas.resize(m_lidas);
    for (int i = 0; i < m_lidas; ++i)
        m_linhas[i].lida = i;
    m_soLidas = true;
}

void RecordSet::incluiLidas()
{
    // While rows are still coming nothing in the set has changed (a change reads the rest first): the new rows go
    // after the others, those the filter keeps at the end of the visible ones.
    const int de = int(m_linhas.size());
    if (m_lidas <= de)
        return;
    m_linhas.resize(m_lidas);
    QVector<int> novas(m_lidas - de);
    for (int i = de; i < m_lidas; ++i) {
        m_linhas[i].lida = i;
        novas[i - de] = i;
    }
    m_soLidas = true;
    m_ordemValida = false;
    m_desdeInclusao.start();
    novas = filtra(novas);
    if (novas.isEmpty())
        return;
    const int posicao = int(m_visiveis.size());
    emit antesDeIncluirLinhas(posicao, posicao + int(novas.size()) - 1);
    m_visiveis += novas;
    emit linhasIncluidas();
    if (m_cursor < 0)
        moveCursor(0);
    seguePendente(posicao);
}

void RecordSet::seguePendente(int de)
{
    // The rows before de held no match: a locate that is still waiting looks among the new ones only.
    if (!m_localizacao.valida || m_localizacao.posicao >= 0)
        return;
    const BuscaTexto::Padrao procurado(m_localizacao.digitado, Qt::CaseInsensitive);
    const int achada = primeiraQueComeca(m_localizacao.coluna, procurado, de);
    if (achada < 0)
        return;
    m_localizacao.posicao = achada;
    if (std::exchange(m_localizacao.pendente, false))
        moveCursor(achada);
}

bool RecordSet::abreEspacoDasLinhas()
{
    // The lists of rows grow by doubling, and a doubling moves them whole (megabytes at a million rows): it takes a
    // slice of its own, before the rows that need it, rather than one on top of a slice of reading.
    const auto abre = [](auto& lista, qsizetype ocupadas) {
        if (lista.capacity() >= ocupadas + LinhasDeFolga)
            return false;
        lista.reserve(std::max(2 * lista.capacity(), ocupadas + LinhasDeFolga));
        return true;
    };
    const qsizetype novas = m_lidas - m_linhas.size();
    const bool linhas = abre(m_linhas, m_lidas);
    const bool visiveis = abre(m_visiveis, m_visiveis.size() + novas);
    return linhas || visiveis;
}

void RecordSet::leParte()
{
    QSqlQuery* leitura = m_leitura.get();
    if (!leitura || abreEspacoDasLinhas())
        return;
    QElapsedTimer relogio;
    relogio.start();
    bool fim = false;
    try {
        while (!fim && relogio.nsecsElapsed() < FatiaNs)
            for (int k = 0; k < LinhasEntreRelogios && !fim; ++k)
                fim = !leLinha(*leitura);
    } catch (const ErroBanco& e) {
        falhouLeitura(e);
        return;
    }
    if (fim) {
        incluiLidas();
        // What the new rows set off may have closed or reopened the set.
        if (m_leitura.get() == leitura)
            terminaLeitura();
    } else if (m_desdeInclusao.nsecsElapsed() >= InclusaoNs) {
        incluiLidas();
    }
}

void RecordSet::leRestante()
{
    if (!m_leitura)
        return;
    try {
        while (leLinha(*m_leitura)) {
        }
    } catch (const ErroBanco& e) {
        falhouLeitura(e);
        return;
    }
    incluiLidas();
    terminaLeitura();
}

void RecordSet::falhouLeitura(const ErroBanco& e)
{
    // Part of a list is no list: the set closes, and the window says why.
    const QString texto = e.texto();
    close();
    emit leituraFalhou(texto);
}

void RecordSet::terminaLeitura()
{
    m_fatia.stop();
    m_leitura.reset();
    for (ColunaCompacta& c : m_colunas)
        c.ajusta();
    // A locate still waiting found nothing in the whole list: the cursor stays where it is.
    m_localizacao.pendente = false;
    emit leituraTerminou();
}

// Runs the command for its effect alone: the rows held stay as they are and no signal is sent.
void RecordSet::execute()
{
    if (!m_conexao)
        throw ErroBanco(QStringLiteral("Record set sem conexão."));
    m_conexao->executa(m_sql, m_parametros);
}

// Names are stored in capitals, so "NOME" is found in the hash, while "nome" misses it and is
// found by the slower scan. An unknown name gives -1.
int RecordSet::fieldIndex(const QString& nome) const
{
    const auto it = m_indiceCampo.constFind(nome);
    if (it != m_indiceCampo.constEnd())
        return it.value();
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Goes from the cursor through m_visiveis to the row, or gives null when there is no current row.
// The pointer holds until m_linhas grows, shrinks or is rebuilt.
RecordSet::Linha* RecordSet::linhaAtual()
{
    if (m_cursor < 0 || m_cursor >= m_visiveis.size())
        return nullptr;
    return &m_linhas[m_visiveis.at(m_cursor)];
}

const RecordSet::Linha* RecordSet::linhaAtual() const
{
    if (m_cursor < 0 || m_cursor >= m_visiveis.size())
        return nullptr;
    return &m_linhas.at(m_visiveis.at(m_cursor));
}

// A row with its own values is read from them; any other is read from the compact columns at the
// place where it was loaded.
QVariant RecordSet::valor(const Linha& l, int coluna) const
{
    return l.valores >= 0 ? m_valores.at(l.valores).atuais.at(coluna) : m_colunas.at(coluna).valor(l.lida);
}

// For a row without its own values, the value read is both the current and the original one. The
// generated WHERE conditions are built from these originals.
QVariant RecordSet::original(const Linha& l, int coluna) const
{
    return l.valores >= 0 ? m_valores.at(l.valores).originais.at(coluna) : m_colunas.at(coluna).valor(l.lida);
}

// Gives a row its own values on the first write, both lists starting as read. The new entry goes
// to the end of m_valores, which lets cancel() take it off again. The reference returned is void
// once m_valores grows.
RecordSet::Valores& RecordSet::largos(Linha& l)
{
    if (l.valores < 0) {
        m_soLidas = false;
        Valores v;
        v.atuais.reserve(m_colunas.size());
        for (const ColunaCompacta& c : std::as_const(m_colunas))
            v.atuais.append(c.valor(l.lida));
        v.originais = v.atuais;
        l.valores = int(m_valores.size());
        m_valores.append(std::move(v));
    }
    return m_valores[l.valores];
}

// The row keeps its entry in m_valores and its excluida mark; a caller that brings back a removed
// row leaves that mark to reconstroi.
void RecordSet::desfazAlteracao(Linha& l)
{
    if (l.valores >= 0)
        m_valores[l.valores].atuais = m_valores[l.valores].originais;
    l.alteracao = Alteracao::Nenhuma;
}

// Without a current row, or with a column out of range, the result is an invalid QVariant. The
// overload by name differs in throwing for an unknown name, so a misspelt field is noticed even
// when the set has no rows.
QVariant RecordSet::field(int coluna) const
{
    const Linha* l = linhaAtual();
    if (!l || coluna < 0 || coluna >= m_campos.size())
        return QVariant();
    return valor(*l, coluna);
}

QVariant RecordSet::field(const QString& nome) const
{
    const int i = fieldIndex(nome);
    if (i < 0)
        throw ErroBanco(QStringLiteral("Campo %1 não encontrado.").arg(nome));
    return field(i);
}

// A QDate alone gets the dd/MM/yyyy form; a QDateTime goes through QVariant's own conversion.
QString RecordSet::asString(const QString& nome) const
{
    const QVariant v = field(nome);
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// A null, or a text that is no number, comes out as 0; use field() where blank and zero must be
// told apart.
int RecordSet::asInt(const QString& nome) const
{
    return field(nome).toInt();
}

double RecordSet::asDouble(const QString& nome) const
{
    const QVariant v = field(nome);
    return v.isNull() ? 0.0 : v.toDouble();
}

// linha is a position among the rows shown, not an index into m_linhas, so the filter and the sort
// order decide which record it means.
QVariant RecordSet::value(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_visiveis.size() || coluna < 0 || coluna >= m_campos.size())
        return QVariant();
    return valor(m_linhas.at(m_visiveis.at(linha)), coluna);
}

// Returns null without a table or a connection, and throws when the table does not exist. Besides
// the column data it prepares the lists of writable, required and key fields, and starts with an
// empty cache of generated SQL.
const RecordSet::Metadados* RecordSet::infoTabela()
{
    if (m_tabela.isEmpty() || !m_conexao)
        return nullptr;
    // The generation catches what the pointer cannot: metadata forgotten since, or a new
    // connection created at the address of an old one.
    if (m_meta.conexao == m_conexao && m_meta.geracao == m_conexao->geracaoMetadados() && m_meta.tabela == m_tabela)
        return &m_meta;
    Metadados m;
    m.info = m_conexao->tabela(m_tabela);
    m.conexao = m_conexao;
    m.geracao = m_conexao->geracaoMetadados();
    m.tabela = m_tabela;
    m.doCampo.fill(nullptr, m_campos.size());
    for (int i = 0; i < m_campos.size(); ++i) {
        const ColunaInfo* c = m.info.coluna(m_campos.at(i));
        if (!c)
            continue;
        // The pointer leads into m.info's own list of columns, whose storage survives the move
        // into m_meta. Changing m_meta.info alone would leave doCampo pointing at nothing.
        m.doCampo[i] = c;
        // Fields with no namesake in the table, such as a calculated one, keep a null doCampo and
        // stay out of this list, and so out of the generated statements.
        m.colunas << i;
        // A key that a generator fills may be blank when posted: the server supplies it, and
        // RETURNING brings it back after the insert.
        if (c->obrigatoria && !(c->chave && m.info.chaveGerada))
            m.obrigatorios << i;
        if (c->chave)
            m.chaves << i;
    }
    m_meta = std::move(m);
    return &m_meta;
}

namespace {

// A null text, date or time is written as NULL by the driver: it is held so, the value the column reads back.
QVariant nuloComoGravado(const QVariant& v)
{
    bool nulo = false;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        nulo = v.toString().isNull();
        break;
    case QMetaType::QByteArray:
        nulo = v.toByteArray().isNull();
        break;
    case QMetaType::QDate:
        nulo = v.toDate().isNull();
        break;
    case QMetaType::QTime:
        nulo = v.toTime().isNull();
        break;
    case QMetaType::QDateTime:
        nulo = v.toDateTime().isNull();
        break;
    default:
        break;
    }
    if (!nulo)
        return v;
    QVariant r; // a NULL of the value's type, as the driver reads one
    r.convert(v.metaType());
    return r;
}

} // namespace

void RecordSet::setField(const QString& nome, const QVariant& valor)
{
    const int i = fieldIndex(nome);
    if (i < 0)
        throw ErroBanco(QStringLiteral("Campo %1 não encontrado.").arg(nome));
    if (m_estado == Estado::Navegando)
        edit();
    Linha* l = linhaAtual();
    if (!l)
        throw ErroBanco(QStringLiteral("Não há registro para alterar."));
    QVariant v = nuloComoGravado(valor);
    // Text longer than its column is cut to the column's width, as the workshop's data always was. A text for a
    // blob is held as the bytes the driver writes for it (its UTF-8), the value the blob reads back: unchanged,
    // it is not written again, and a row as written compares equal to the row as stored.
    if (v.metaType().id() == QMetaType::QString && !v.isNull()) {
        if (const Metadados* t = infoTabela())
            if (const ColunaInfo* c = t->doCampo.value(i)) {
                if (c->tamanho > 0)
                    v = v.toString().left(c->tamanho);
                else if (c->blob)
                    v = v.toString().toUtf8();
            }
    }
    largos(*l).atuais[i] = v;
    alterouDados();
    emit registroMudou(m_cursor);
}

// Brings the position into range: with three rows, 5 becomes 2 and -1 becomes 0. linhaMudou is
// sent even when the position stays the same, because the row under it may be another. It does not
// post; setRecNo does.
void RecordSet::moveCursor(int linha)
{
    if (m_visiveis.isEmpty()) {
        m_cursor = -1;
        m_eof = m_bof = true;
    } else {
        m_cursor = std::clamp(linha, 0, int(m_visiveis.size()) - 1);
        m_eof = m_bof = false;
    }
    emit linhaMudou(m_cursor);
}

void RecordSet::setRecNo(int linha)
{
    if (m_estado != Estado::Navegando)
        post();
    m_localizacao.pendente = false; // the user went elsewhere: a locate still waiting gives way
    moveCursor(linha);
}

void RecordSet::first()
{
    setRecNo(0);
}

void RecordSet::last()
{
    leRestante();
    setRecNo(int(m_visiveis.size()) - 1);
}

void RecordSet::next()
{
    if (m_estado != Estado::Navegando)
        post();
    m_localizacao.pendente = false;
    if (m_cursor + 1 >= m_visiveis.size()) {
        m_eof = true;
        return;
    }
    moveCursor(m_cursor + 1);
}

void RecordSet::prior()
{
    if (m_estado != Estado::Navegando)
        post();
    m_localizacao.pendente = false;
    if (m_cursor <= 0) {
        m_bof = true;
        return;
    }
    moveCursor(m_cursor - 1);
}

void RecordSet::append()
{
    if (!m_ativo)
        throw ErroBanco(QStringLiteral("Record set fechado."));
    leRestante();
    if (m_estado != Estado::Navegando)
        post();
    Valores v;
    v.atuais.resize(m_campos.size());
    v.originais = v.atuais;
    Linha l;
    l.valores = int(m_valores.size());
    l.alteracao = Alteracao::Inclusao;
    m_valores.append(std::move(v));
    m_linhas.append(l);
    m_soLidas = false;
    m_indiceInserido = int(m_linhas.size()) - 1;
    const int posicao = int(m_visiveis.size());
    emit antesDeIncluirLinhas(posicao, posicao);
    m_visiveis.append(m_indiceInserido);
    m_estado = Estado::Inserindo;
    alterouDados();
    emit linhasIncluidas();
    moveCursor(posicao);
}

void RecordSet::edit()
{
    if (m_estado != Estado::Navegando)
        return;
    leRestante();
    Linha* l = linhaAtual();
    if (!l)
        throw ErroBanco(QStringLiteral("Não há registro para alterar."));
    m_backup = *l;
    m_backupValores = l->valores >= 0 ? m_valores.at(l->valores) : Valores();
    m_estado = Estado::Editando;
}

// Stops at the first required field that is null or an empty text; a zero passes. Without table
// metadata there is nothing to check and the row is accepted.
bool RecordSet::validaObrigatorios(const Linha& l, Erro& erro)
{
    const Metadados* t = infoTabela();
    if (!t)
        return true;
    for (int i : t->obrigatorios) {
        const QVariant v = valor(l, i);
        if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty())) {
            erro.texto = QStringLiteral("Field '%1' must have a value").arg(t->doCampo.at(i)->nome);
            return false;
        }
    }
    return true;
}

bool RecordSet::post()
{
    if (m_estado == Estado::Navegando)
        return true;
    Linha* l = linhaAtual();
    Erro erro;
    if (l && !validaObrigatorios(*l, erro)) {
        // The handler runs before cancel(), while the refused values can still be read from the
        // set.
        if (m_tratadorPost)
            m_tratadorPost(*this, erro);
        cancel();
        return false;
    }
    // Only an unmarked row becomes a modification. An added row edited again remains one INSERT,
    // and an edit that changed nothing leaves no mark. A modified row typed back to its original
    // values keeps its mark, but aplicaLinha then finds nothing to send.
    if (l && m_estado == Estado::Editando && l->alteracao == Alteracao::Nenhuma && l->valores >= 0 &&
        m_valores.at(l->valores).atuais != m_valores.at(l->valores).originais)
        l->alteracao = Alteracao::Modificacao;
    m_estado = Estado::Navegando;
    m_indiceInserido = -1;
    emit registroMudou(m_cursor);
    return true;
}

// posicao counts in m_visiveis; the row itself stays in m_linhas. The cursor is lowered before the
// second signal so that listeners do not find it past the end, and becomes -1 when no row is left.
// Callers follow with moveCursor to announce the new current row.
void RecordSet::tiraDosVisiveis(int posicao)
{
    emit antesDeRemoverLinha(posicao);
    m_visiveis.remove(posicao);
    m_cursor = std::min(m_cursor, int(m_visiveis.size()) - 1);
    emit linhaRemovida();
}

void RecordSet::cancel()
{
    if (m_estado == Estado::Inserindo && m_indiceInserido >= 0) {
        const int pos = m_cursor;
        const int indice = m_indiceInserido;
        const int visivel = int(m_visiveis.lastIndexOf(indice));
        // Back to browsing before any signal goes out: a listener that calls setRecNo would
        // otherwise post the row being dropped.
        m_estado = Estado::Navegando;
        m_indiceInserido = -1;
        m_linhas[indice].excluida = true;
        m_linhas[indice].alteracao = Alteracao::Nenhuma;
        if (visivel >= 0)
            tiraDosVisiveis(visivel);
        // The row being inserted is the last one: it leaves without a trace.
        if (indice == m_linhas.size() - 1) {
            // The row's values are taken off too if they are the last entry, so the indices held
            // by other rows stay right.
            if (m_linhas.last().valores >= 0 && m_linhas.last().valores == m_valores.size() - 1)
                m_valores.removeLast();
            m_linhas.removeLast();
        }
        alterouDados();
        moveCursor(pos);
        return;
    }
    if (m_estado == Estado::Editando) {
        if (Linha* l = linhaAtual()) {
            // Values copied out for this edit alone are given back.
            if (m_backup.valores < 0 && l->valores >= 0 && l->valores == m_valores.size() - 1)
                m_valores.removeLast();
            *l = m_backup;
            // A row that already had its own values gets them back in the same entry, with the
            // changes posted before this edit.
            if (m_backup.valores >= 0)
                m_valores[m_backup.valores] = m_backupValores;
        }
        alterouDados();
        emit registroMudou(m_cursor);
    }
    m_estado = Estado::Navegando;
}

void RecordSet::remove()
{
    if (m_estado == Estado::Inserindo) {
        cancel();
        return;
    }
    if (m_estado == Estado::Editando)
        cancel();
    leRestante();
    Linha* l = linhaAtual();
    if (!l)
        return;
    const int real = m_visiveis.at(m_cursor);
    if (l->alteracao == Alteracao::Inclusao) {
        l->alteracao = Alteracao::Nenhuma;
    } else {
        l->alteracao = Alteracao::Exclusao;
        m_exclusoes.append(real);
    }
    l->excluida = true;
    m_soLidas = false;
    const int pos = m_cursor;
    tiraDosVisiveis(pos);
    alterouDados();
    moveCursor(pos);
}

bool RecordSet::hasChanges() const
{
    return changeCount() > 0;
}

int RecordSet::changeCount() const
{
    // A removed row counts while its delete is pending; a removed insert no longer does.
    int n = 0;
    for (const Linha& l : m_linhas)
        if (l.alteracao != Alteracao::Nenhuma)
            ++n;
    return n;
}

void RecordSet::reconstroi(const QVector<int>& devolvidas)
{
    // Removed rows leave the list unless their delete is still pending; rows whose delete was refused or
    // cancelled come back at the end.
    std::vector<bool> pendente(m_linhas.size(), false), devolvida(m_linhas.size(), false);
    for (int i : std::as_const(m_exclusoes))
        pendente[i] = true;
    for (int i : devolvidas)
        devolvida[i] = true;
    // Most applies remove no row (rows added one by one, each applied at once): the list stays as it is, and a
    // set that grows by thousands of rows is not copied whole after each of them.
    bool algumaSai = !devolvidas.isEmpty();
    for (int i = 0; i < m_linhas.size() && !algumaSai; ++i)
        algumaSai = m_linhas.at(i).excluida && !pendente[i];
    if (!algumaSai) {
        m_soLidas = false;
        m_indiceInserido = -1;
        return;
    }
    QVector<int> novoIndice(m_linhas.size(), -1);
    QVector<Linha> novas;
    novas.reserve(m_linhas.size());
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (devolvida[i] || (m_linhas.at(i).excluida && !pendente[i]))
            continue;
        novoIndice[i] = int(novas.size());
        novas.append(m_linhas.at(i));
    }
    for (int i : devolvidas) {
        novoIndice[i] = int(novas.size());
        novas.append(m_linhas.at(i));
        novas.last().excluida = false;
    }
    for (int& i : m_exclusoes)
        i = novoIndice.at(i);
    QVector<Valores> valores;
    for (Linha& l : novas)
        if (l.valores >= 0) {
            valores.append(std::move(m_valores[l.valores]));
            l.valores = int(valores.size()) - 1;
        }
    m_linhas = std::move(novas);
    m_valores = std::move(valores);
    m_soLidas = false;
    m_indiceInserido = -1;
}

void RecordSet::cancelUpdates()
{
    leRestante();
    if (m_estado != Estado::Navegando)
        cancel();
    for (Linha& l : m_linhas) {
        if (l.excluida)
            continue;
        if (l.alteracao == Alteracao::Inclusao) {
            l.excluida = true;
            l.alteracao = Alteracao::Nenhuma;
        } else {
            desfazAlteracao(l);
        }
    }
    const QVector<int> devolvidas = m_exclusoes;
    for (int i : devolvidas)
        desfazAlteracao(m_linhas[i]);
    m_exclusoes.clear();
    reconstroi(devolvidas);
    alterouDados();
    recalculaVisiveis();
    emit dadosMudaram();
    moveCursor(m_cursor);
}

namespace {

// Two nulls are equal whatever type each carries, and a null differs from any value. A plain
// comparison of QVariants may also look at the type of a null.
bool iguais(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// Letters of a row's shape: what its statement does with each column of the table.
constexpr char ComValor = 'v';       // insert: the column gets a value
constexpr char Muda = 's';           // update: the column is set
constexpr char Fica = '-';           // insert or update: the column is left out
constexpr char Ignorada = 'x';       // condition: the column does not take part (a blob, or no key)
constexpr char Nula = 'n';           // condition: IS NULL
constexpr char Igual = '=';          // condition: = ?
constexpr char Intervalo = 'r';      // condition: within the millisecond read
constexpr char UltimoInstante = 'u'; // condition: a time in the last millisecond of the day

} // namespace

// Describes a row as a digit for its change, K or T for the condition, and then letters for each
// table column: one for an insert or delete, two for an update (set, condition). An update by key
// of a changed NOME, with key CODIGO and blob FOTO, ends in "-=sx-x". Equal shapes mean equal SQL.
// termos counts the columns set or inserted.
QByteArray RecordSet::formaDaLinha(const Linha& l, int& termos) const
{
    // By key, the condition holds key columns alone. Otherwise each column except blobs must still
    // have its original value, so a row that another user changed is not found.
    const bool porChave = m_modo == ModoAtualizacao::PorChave;
    QByteArray f;
    f.reserve(2 + 2 * m_meta.colunas.size());
    f += char('0' + int(l.alteracao));
    f += porChave ? 'K' : 'T';
    termos = 0;
    // An inserted row always holds its own values.
    const QVector<QVariant>* inseridos = l.alteracao == Alteracao::Inclusao ? &m_valores.at(l.valores).atuais : nullptr;
    for (int i : m_meta.colunas) {
        if (inseridos) {
            const bool tem = !inseridos->at(i).isNull();
            f += tem ? ComValor : Fica;
            termos += tem;
            continue;
        }
        const QVariant o = original(l, i);
        if (l.alteracao == Alteracao::Modificacao) {
            const bool muda = !iguais(valor(l, i), o);
            f += muda ? Muda : Fica;
            termos += muda;
        }
        const ColunaInfo* c = m_meta.doCampo.at(i);
        const int tipo = o.metaType().id();
        // The order of these tests matters: a null has to become IS NULL before its type is looked
        // at, as "= NULL" is true for no row.
        if (c->blob || (porChave && !c->chave))
            f += Ignorada;
        else if (o.isNull())
            f += Nula;
        else if (tipo == QMetaType::QTime && o.toTime() >= QTime(23, 59, 59, 999))
            f += UltimoInstante;
        else if (tipo == QMetaType::QDateTime || tipo == QMetaType::QTime)
            f += Intervalo;
        else
            f += Igual;
    }
    return f;
}

bool RecordSet::caracteresCabem(const Linha& l, Erro& erro) const
{
    if (l.alteracao != Alteracao::Inclusao && l.alteracao != Alteracao::Modificacao)
        return true;
    for (int i : m_meta.colunas) {
        const ColunaInfo* c = m_meta.doCampo.at(i);
        if (!c->texto() && !c->blobTexto)
            continue;
        const QVariant v = valor(l, i);
        const int tipo = v.metaType().id();
        if (tipo != QMetaType::QString && !(c->blobTexto && tipo == QMetaType::QByteArray))
            continue;
        if (l.alteracao == Alteracao::Modificacao && iguais(v, original(l, i)))
            continue; // not written
        if (const auto recusado = CaractereForaDoConjunto(v.toString(), c->conjunto)) {
            erro.texto = TextoCaractereRecusado(*recusado, c->nome);
            return false;
        }
    }
    return true;
}

QString RecordSet::sqlDaForma(const QByteArray& forma) const
{
    const Alteracao alteracao = Alteracao(forma.at(0) - '0');
    QStringList nomes, marcas, sets, termos;
    int k = 2;
    for (int i : m_meta.colunas) {
        const QString& nome = m_meta.doCampo.at(i)->nome;
        if (alteracao == Alteracao::Inclusao) {
            if (forma.at(k++) == ComValor) {
                nomes << nome;
                marcas << QStringLiteral("?");
            }
            continue;
        }
        if (alteracao == Alteracao::Modificacao && forma.at(k++) == Muda)
            sets << nome + QStringLiteral(" = ?");
        switch (forma.at(k++)) {
        case Nula:
            termos << nome + QStringLiteral(" IS NULL");
            break;
        case Igual:
            termos << nome + QStringLiteral(" = ?");
            break;
        case Intervalo:
            termos << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(nome);
            break;
        case UltimoInstante:
            termos << QStringLiteral("%1 >= ?").arg(nome);
            break;
        default:
            break;
        }
    }
    QString onde = QStringLiteral(" WHERE ") + termos.join(QStringLiteral(" AND "));
    // In a table without a key two rows may hold the same values: the change is one row's, never both.
    const QVector<ColunaInfo>& todas = m_meta.info.colunas;
    if (std::none_of(todas.cbegin(), todas.cend(), [](const ColunaInfo& c) { return c.chave; }))
        onde += QStringLiteral(" ROWS 1");
    if (alteracao == Alteracao::Modificacao)
        return QStringLiteral("UPDATE %1 SET %2").arg(m_tabela, sets.join(QStringLiteral(", "))) + onde;
    if (alteracao == Alteracao::Exclusao)
        return QStringLiteral("DELETE FROM %1").arg(m_tabela) + onde;
    // Every column of the table, in its order, needs no list of them.
    bool emOrdem = nomes.size() == todas.size();
    for (int i = 0; emOrdem && i < nomes.size(); ++i)
        emOrdem = nomes.at(i) == todas.at(i).nome;
    QString sql =
        nomes.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_tabela)
        : emOrdem       ? QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(m_tabela, marcas.join(','))
                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela, nomes.join(','), marcas.join(','));
    QStringList chaves;
    for (int i : m_meta.chaves)
        chaves << m_meta.doCampo.at(i)->nome;
    if (!chaves.isEmpty())
        sql += QStringLiteral(" RETURNING ") + chaves.join(',');
    return sql;
}

QByteArray RecordSet::formaNoBloco(const Linha& l, int& termos) const
{
    if (l.alteracao != Alteracao::Inclusao)
        return formaDaLinha(l, termos);
    // Inserts of a table take one shape in a block, whatever their values hold: a column left empty is written
    // empty, as leaving it out would give it, but where that would give it its default.
    QByteArray f;
    f += char('0' + int(l.alteracao));
    f += m_modo == ModoAtualizacao::PorChave ? 'K' : 'T';
    termos = 0;
    const QVector<QVariant>& inseridos = m_valores.at(l.valores).atuais;
    for (int i : m_meta.colunas) {
        const ColunaInfo* c = m_meta.doCampo.at(i);
        const bool vai = !c->calculada && (!c->padrao || !inseridos.at(i).isNull());
        f += vai ? ComValor : Fica;
        termos += vai;
    }
    return f;
}

QVector<QPair<int, QVariant>> RecordSet::valoresDaForma(const Linha& l, const QByteArray& forma) const
{
    QVector<QPair<int, QVariant>> r;
    const bool modificacao = l.alteracao == Alteracao::Modificacao;
    const int passo = modificacao ? 2 : 1;
    if (l.alteracao == Alteracao::Inclusao) {
        const QVector<QVariant>& inseridos = m_valores.at(l.valores).atuais;
        for (int k = 0; k < m_meta.colunas.size(); ++k)
            if (forma.at(2 + k) == ComValor)
                r.append({m_meta.colunas.at(k), inseridos.at(m_meta.colunas.at(k))});
        return r;
    }
    if (modificacao)
        for (int k = 0; k < m_meta.colunas.size(); ++k)
            if (forma.at(2 + 2 * k) == Muda)
                r.append({m_meta.colunas.at(k), valor(l, m_meta.colunas.at(k))});
    for (int k = 0; k < m_meta.colunas.size(); ++k) {
        const char termo = forma.at(2 + passo * k + passo - 1);
        if (termo != Igual && termo != Intervalo && termo != UltimoInstante)
            continue;
        const int campo = m_meta.colunas.at(k);
        const QVariant o = original(l, campo);
        r.append({campo, o});
        // The driver reads times to the millisecond while Firebird keeps tenths of one: the row's value lies
        // within the millisecond read.
        if (termo == Intervalo)
            r.append({campo, o.metaType().id() == QMetaType::QTime ? QVariant(o.toTime().addMSecs(1))
                                                                   : QVariant(o.toDateTime().addMSecs(1))});
    }
    return r;
}

const QString& RecordSet::sqlDe(const QByteArray& forma)
{
    auto sql = m_meta.sql.constFind(forma);
    if (sql == m_meta.sql.constEnd())
        sql = m_meta.sql.insert(forma, sqlDaForma(forma));
    return sql.value();
}

bool RecordSet::aplicaLinha(const Linha& l, Erro& erro, QVector<QVariant>& chaves)
{
    erro.alteracao = l.alteracao;
    if (l.alteracao == Alteracao::Nenhuma)
        return true;
    int termos = 0;
    const QByteArray forma = formaDaLinha(l, termos);
    if (l.alteracao == Alteracao::Modificacao && termos == 0)
        return true;
    // Checked here rather than by the server, which would refuse the statement without saying which text it was.
    if (!caracteresCabem(l, erro))
        return false;

    // Rows of one shape share one statement, generated once and prepared once per apply.
    auto it = m_preparados.find(forma);
    if (it == m_preparados.end()) {
        QSqlQuery novo(m_conexao->database());
        novo.setForwardOnly(true);
        if (!novo.prepare(sqlDe(forma))) {
            const ErroBanco e = Conexao::erroDe(novo.lastError());
            erro.texto = e.texto();
            erro.codigo = e.codigo();
            return false;
        }
        it = m_preparados.insert(forma, novo);
    }
    QSqlQuery& q = it.value();
    const QVector<QPair<int, QVariant>> valores = valoresDaForma(l, forma);
    for (int pos = 0; pos < valores.size(); ++pos)
        q.bindValue(pos, valores.at(pos).second);
    if (!q.exec()) {
        const ErroBanco e = Conexao::erroDe(q.lastError());
        erro.codigo = e.codigo();
        // An update conflict with another workstation's change, or a row it keeps locked past the wait, means the
        // same as a row not found.
        erro.texto = e.codigo() == CodigoConflito ? textoRegistroNaoEncontrado() : e.texto();
        return false;
    }
    if (l.alteracao == Alteracao::Inclusao) {
        if (!m_meta.chaves.isEmpty() && q.next())
            for (int k = 0; k < m_meta.chaves.size(); ++k)
                chaves << q.value(k);
        q.finish();
        return true;
    }
    if (q.numRowsAffected() == 0) {
        erro.texto = textoRegistroNaoEncontrado();
        return false;
    }
    return true;
}

BlocoSql::Instrucao RecordSet::instrucaoNoBloco(const Linha& l, const QByteArray& forma)
{
    BlocoSql::Instrucao i;
    i.sql = sqlDe(forma);
    if (l.alteracao == Alteracao::Inclusao) {
        for (int k : std::as_const(m_meta.chaves))
            i.retornos << tipoDaColuna(k); // what its RETURNING gives back through the block
    } else {
        i.exigeLinha = true;
    }
    for (const auto& [campo, v] : valoresDaForma(l, forma))
        i.valores.append({tipoDaColuna(campo), v});
    return i;
}

QString RecordSet::tipoDaColuna(int campo) const
{
    // The column's own type, written short where it is plain (a block holds more rows), else taken from it.
    const ColunaInfo* c = m_meta.doCampo.at(campo);
    if (c->escala == 0)
        switch (c->tipo) {
        case 7:
            return QStringLiteral("SMALLINT");
        case 8:
            return QStringLiteral("INTEGER");
        case 16:
            return QStringLiteral("BIGINT");
        case 10:
            return QStringLiteral("FLOAT");
        case 27:
            return QStringLiteral("DOUBLE PRECISION");
        case 12:
            return QStringLiteral("DATE");
        case 13:
            return QStringLiteral("TIME");
        case 35:
            return QStringLiteral("TIMESTAMP");
        default:
            break;
        }
    return QStringLiteral("TYPE OF COLUMN %1.%2").arg(m_tabela, c->nome);
}

bool RecordSet::precisaDePonto(bool propria, int maxErros) const
{
    // Inside a user action's transaction an apply that goes over its limit undoes only its own rows, unless the
    // action stands or falls whole.
    return !propria && maxErros >= 0 && !m_conexao->acaoInteira();
}

int RecordSet::escreveEmBlocos(const QVector<int>& pendentes, int maxErros, bool propria, bool& comPonto,
                               QVector<QVector<QVariant>>& chaves, QVector<Erro>& erros, QVector<int>& recusados)
{
    // Rows whose texts a column cannot hold are told row by row, as each is met.
    for (int p : pendentes) {
        Erro e;
        if (!caracteresCabem(m_linhas.at(p), e))
            return 0;
    }
    // Consecutive rows of one shape go together, in room for a power of two of them: the text of a block is then
    // one of few, each prepared once per connection.
    struct Trecho
    {
        QVector<int> posicoes; // in pendentes
        QVector<BlocoSql::Instrucao> instrucoes;
        int vagas = 0;
    };
    QVector<QVector<Trecho>> blocos(1);
    constexpr int Moldura = 300; // the block's text around its statements
    int tamanho = Moldura;
    QByteArray anterior;
    for (int p = 0; p < pendentes.size(); ++p) {
        const Linha& l = m_linhas.at(pendentes.at(p));
        int termos = 0;
        const QByteArray forma = formaNoBloco(l, termos);
        if (l.alteracao == Alteracao::Modificacao && termos == 0)
            continue; // nothing to write
        BlocoSql::Instrucao i = instrucaoNoBloco(l, forma);
        const int uma = BlocoSql::tamanho(i);
        if (!blocos.last().isEmpty() && forma == anterior) {
            // Room for 2, 4, 8 ... of them, at most as many as a block holds.
            Trecho& t = blocos.last().last();
            const int n = int(t.instrucoes.size()) + 1;
            const int capacidade = (BlocoSql::TamanhoMaximo - Moldura) / BlocoSql::tamanho(i, 2) * 2;
            int vagas = 1;
            while (vagas < n)
                vagas *= 2;
            vagas = std::min(vagas, capacidade);
            const int novo = tamanho - BlocoSql::tamanho(i, t.vagas) + BlocoSql::tamanho(i, vagas);
            if (n <= vagas && novo <= BlocoSql::TamanhoMaximo) {
                t.posicoes << p;
                t.instrucoes << i;
                t.vagas = vagas;
                tamanho = novo;
                continue;
            }
            // Full: the rows after it start a block of their own, of the same few texts.
            blocos.append(QVector<Trecho>());
            tamanho = Moldura;
        }
        if (Moldura + uma > BlocoSql::TamanhoMaximo)
            return 0; // a row too wide for any block: the apply goes row by row
        if (tamanho + uma > BlocoSql::TamanhoMaximo) {
            blocos.append(QVector<Trecho>());
            tamanho = Moldura;
        }
        blocos.last().append({{p}, {i}, 1});
        tamanho += uma;
        anterior = forma;
    }
    if (blocos.last().isEmpty())
        blocos.removeLast();

    // Several blocks stand or fall together: only there a part may have to be undone.
    comPonto = precisaDePonto(propria, maxErros) && blocos.size() > 1;
    if (comPonto)
        m_conexao->executa(QStringLiteral("SAVEPOINT CORVANE_APPLY"));
    for (const QVector<Trecho>& bloco : std::as_const(blocos)) {
        BlocoSql b;
        QVector<int> posicoes;
        for (const Trecho& t : bloco) {
            b.acrescenta(t.instrucoes, t.vagas);
            posicoes += t.posicoes;
        }
        BlocoSql::Resultado r;
        try {
            r = b.executa(*m_conexao);
        } catch (const ErroBanco&) {
            return posicoes.first(); // refused whole: its rows go one by one
        }
        if (r.falhou >= 0) {
            // A row another workstation holds ends an all-or-nothing apply at once: told row by row, it would
            // be waited for a second time.
            if (maxErros == 0 && r.conflito()) {
                const int p = posicoes.at(r.falhou);
                erros << Erro{textoRegistroNaoEncontrado(), CodigoConflito, m_linhas.at(pendentes.at(p)).alteracao};
                recusados << p;
                return int(pendentes.size());
            }
            return posicoes.first();
        }
        for (int k = 0; k < posicoes.size(); ++k)
            chaves[posicoes.at(k)] = r.retornos.at(k);
    }
    return int(pendentes.size());
}

int RecordSet::applyUpdates(int maxErros)
{
    if (m_estado != Estado::Navegando && !post())
        return 1;
    if (!hasChanges())
        return 0;
    if (m_tabela.isEmpty())
        throw ErroBanco(QStringLiteral("Record set sem tabela de atualização."));
    infoTabela(); // metadata before the transaction

    // Deletes first, so that rows rewritten under the same key do not collide.
    QVector<int> pendentes = m_exclusoes;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (!m_linhas.at(i).excluida && m_linhas.at(i).alteracao == Alteracao::Modificacao)
            pendentes.append(i);
    for (int i = 0; i < m_linhas.size(); ++i)
        if (!m_linhas.at(i).excluida && m_linhas.at(i).alteracao == Alteracao::Inclusao)
            pendentes.append(i);

    const bool propria = !m_conexao->emTransacao();
    if (propria)
        m_conexao->iniciaTransacao();

    QVector<Erro> erros;
    QVector<int> recusados; // positions in pendentes
    // Keys returned by inserts are kept only when the whole apply stands.
    QVector<QVector<QVariant>> chaves(pendentes.size());
    bool comPonto = false;
    int de = 0;
    try {
        de = escreveEmBlocos(pendentes, maxErros, propria, comPonto, chaves, erros, recusados);
    } catch (...) {
        if (propria)
            m_conexao->desfazTransacao();
        throw;
    }
    // What the blocks did not write goes row by row, each refusal told with its own words.
    if (de < pendentes.size()) {
        if (precisaDePonto(propria, maxErros) && !comPonto) {
            m_conexao->executa(QStringLiteral("SAVEPOINT CORVANE_APPLY"));
            comPonto = true;
        }
        for (int p = de; p < pendentes.size(); ++p) {
            Erro e;
            if (!aplicaLinha(m_linhas.at(pendentes.at(p)), e, chaves[p])) {
                erros << e;
                recusados << p;
                if (maxErros >= 0 && erros.size() > maxErros)
                    break;
            }
        }
    }
    const bool desfaz = maxErros >= 0 && erros.size() > maxErros;
    if (desfaz && !propria && m_conexao->acaoInteira())
        m_conexao->recusaAcao(); // what was written stays until the action is rolled back, which it must be
    try {
        if (propria) {
            if (desfaz)
                m_conexao->desfazTransacao();
            else
                m_conexao->confirmaTransacao();
        } else if (comPonto) {
            m_conexao->executa(desfaz ? QStringLiteral("ROLLBACK TO SAVEPOINT CORVANE_APPLY")
                                      : QStringLiteral("RELEASE SAVEPOINT CORVANE_APPLY"));
        }
    } catch (const ErroBanco& e) {
        m_preparados.clear();
        // The commit itself failed: nothing was written and every change is still pending.
        Erro erro{e.texto(), e.codigo(), Alteracao::Nenhuma};
        if (m_tratadorReconcile)
            m_tratadorReconcile(*this, erro);
        return int(pendentes.size());
    }

    m_preparados.clear();

    // A refused row loses its change. When the apply stands, the others become the rows as read;
    // when it was undone, they stay pending as they were.
    std::vector<bool> recusado(pendentes.size(), false);
    for (int p : recusados)
        recusado[p] = true;
    QVector<int> devolvidas; // a refused delete brings the row back
    QVector<int> exclusoes;  // deletes still pending after an undone apply
    for (int p = 0; p < pendentes.size(); ++p) {
        Linha& l = m_linhas[pendentes.at(p)];
        const bool exclusao = l.excluida;
        if (recusado[p]) {
            if (l.alteracao == Alteracao::Inclusao) {
                l.excluida = true;
                l.alteracao = Alteracao::Nenhuma;
                continue;
            }
            desfazAlteracao(l);
            if (exclusao)
                devolvidas << pendentes.at(p);
        } else if (!desfaz) {
            if (exclusao) {
                l.alteracao = Alteracao::Nenhuma;
                continue;
            }
            Valores& v = largos(l);
            for (int k = 0; k < chaves.at(p).size(); ++k)
                v.atuais[m_meta.chaves.at(k)] = chaves.at(p).at(k);
            v.originais = v.atuais;
            l.alteracao = Alteracao::Nenhuma;
        } else if (exclusao) {
            exclusoes << pendentes.at(p);
        }
    }
    m_exclusoes = exclusoes;
    reconstroi(devolvidas);
    alterouDados();
    recalculaVisiveis();
    emit dadosMudaram();
    moveCursor(m_cursor);

    for (const Erro& e : erros)
        if (m_tratadorReconcile)
            m_tratadorReconcile(*this, e);
    return int(erros.size());
}

// Gives the rows in the order read, with added ones after them.
QVector<int> RecordSet::linhasVivas() const
{
    QVector<int> r(m_linhas.size());
    int k = 0;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_soLidas || !m_linhas.at(i).excluida)
            r[k++] = i;
    r.resize(k);
    return r;
}

// Rebuilds the visible rows from the full list: order first, then filter, which keeps the order.
// The cursor is not adjusted, so callers finish with moveCursor.
void RecordSet::recalculaVisiveis()
{
    m_visiveis = filtra(m_ordemCampos.isEmpty() ? linhasVivas() : ordemCompleta());
    m_filtroExato = true;
    m_localizacao.valida = false;
}

template <typename Teste>
bool RecordSet::testaTexto(int indice, int coluna, const QList<quint64>* marcas, Teste&& teste) const
{
    // Rows exactly as read are row i of the columns: the list of rows need not be read.
    const Linha* l = m_soLidas ? nullptr : &m_linhas.at(indice);
    // The marks are made from the columns as read, so a row with its own values has to be tested
    // on its current text.
    if (l && l->valores >= 0)
        return ColunaCompacta::comTextoDe(m_valores.at(l->valores).atuais.at(coluna), teste);
    const int lida = l ? l->lida : indice;
    // One bit per row read, 64 to a word: row 70 is bit 6 of word 1.
    if (marcas)
        return (marcas->at(lida >> 6) >> (lida & 63)) & 1;
    return m_colunas.at(coluna).comTexto(lida, teste);
}

namespace {

qsizetype contaMarcas(const QList<quint64>& marcas)
{
    qsizetype n = 0;
    for (const quint64 m : marcas)
        n += __builtin_popcountll(m);
    return n;
}

} // namespace

namespace {

// The contains-filter keeps the rows whose field holds the text as typed, letters compared as stored, as a
// LIKE '%text%' would: a NULL never does, and an empty text keeps every row whose field has a value.
constexpr Qt::CaseSensitivity CasoDoFiltro = Qt::CaseSensitive;

} // namespace

// Returns those of the given rows that pass, in the same order. Without a filter field, or with an
// unknown one, all of them pass.
QVector<int> RecordSet::filtra(const QVector<int>& linhas) const
{
    const int c = m_filtroCampo.isEmpty() ? -1 : fieldIndex(m_filtroCampo);
    if (c < 0)
        return linhas;
    const BuscaTexto::Padrao padrao(m_filtroTexto, CasoDoFiltro);
    const ColunaCompacta& coluna = m_colunas.at(c);
    auto contem = [&padrao](const auto* t, qsizetype n) { return n > 0 && padrao.contem(t, n); };
    auto temValor = [this, c, &coluna](int i) {
        const Linha* l = m_soLidas ? nullptr : &m_linhas.at(i);
        if (l && l->valores >= 0)
            return !m_valores.at(l->valores).atuais.at(c).isNull();
        return !coluna.nulo(l ? l->lida : i);
    };
    // Over many rows the column is searched whole, in the order it is held; the rows are then looked up.
    const bool porMarcas = padrao.size() > 0 && linhas.size() >= 4096 && linhas.size() >= coluna.tamanho() / 8;
    // Marks are used from 4096 rows on, if these are at least an eighth of the column. Of 80,000
    // rows read, a list of 5,000 is under the 10,000 needed and is tested row by row.
    QList<quint64> marcas;
    if (porMarcas) {
        coluna.marcaContem(padrao, marcas);
        // Every row as read holds the text, as with the first letters typed: the list stays as it is.
        if (m_soLidas && linhas.size() == coluna.tamanho() && contaMarcas(marcas) == coluna.tamanho())
            return linhas;
    }
    QVector<int> r(linhas.size());
    int k = 0;
    for (int i : linhas)
        if (temValor(i) && testaTexto(i, c, porMarcas ? &marcas : nullptr, contem))
            r[k++] = i;
    r.resize(k);
    // Shrinking a vector keeps its memory, so a list cut from 100,000 rows to 10 would go on
    // holding room for all of them.
    if (k < linhas.size() / 2)
        r.squeeze();
    return r;
}

void RecordSet::setFiltro(const QString& campo, const QString& contem)
{
    // While the rows stay as they are, a text that only grows keeps a part of the rows it kept before, in the
    // order they are shown: only those are searched again. A row that holds the new text holds the old one
    // when the new text holds the old one.
    incluiLidas(); // what has been read is filtered
    const int antes = m_filtroCampo.isEmpty() ? -1 : fieldIndex(m_filtroCampo);
    const int agora = campo.isEmpty() ? -1 : fieldIndex(campo);
    const BuscaTexto::Padrao anterior(m_filtroTexto, CasoDoFiltro);
    const bool estreita =
        m_filtroExato && agora >= 0 &&
        (antes < 0 ||
         (antes == agora && anterior.contem(reinterpret_cast<const char16_t*>(contem.constData()), contem.size())));
    m_filtroCampo = campo;
    m_filtroTexto = contem;
    if (estreita) {
        m_visiveis = filtra(m_visiveis);
        m_localizacao.valida = false;
    } else {
        recalculaVisiveis();
    }
    emit dadosMudaram();
    moveCursor(0);
}

// Returns a position in m_visiveis, from de onwards, or -1. An unsorted list already follows the
// order of the column, so marks would gain nothing there.
int RecordSet::primeiraQueComeca(int coluna, const BuscaTexto::Padrao& prefixo, int de) const
{
    auto comeca = [&prefixo](const auto* t, qsizetype n) { return prefixo.comeca(t, n); };
    // Rows shown in an order of their own would be read all over memory: over many of them the column is
    // read in the order it is held, and the rows are then looked up.
    const int n = int(m_visiveis.size());
    const bool porMarcas = !m_ordemCampos.isEmpty() && n - de >= 65536;
    QList<quint64> marcas;
    if (porMarcas)
        m_colunas.at(coluna).marcaComeca(prefixo, marcas);
    for (int i = de; i < n; ++i)
        if (testaTexto(m_visiveis.at(i), coluna, porMarcas ? &marcas : nullptr, comeca))
            return i;
    return -1;
}

bool RecordSet::locate(const QString& campo, const QString& prefixo)
{
    incluiLidas(); // what has been read is searched
    const int c = fieldIndex(campo);
    if (c < 0)
        return false;
    const BuscaTexto::Padrao procurado(prefixo, Qt::CaseInsensitive);
    // A prefix that grows cannot match before the first row its shorter form matched, nor match at all where
    // that one did not.
    int de = 0;
    if (m_localizacao.valida && m_localizacao.coluna == c && procurado.texto().startsWith(m_localizacao.prefixo)) {
        if (m_localizacao.posicao < 0) {
            m_localizacao.prefixo = procurado.texto();
            m_localizacao.digitado = prefixo;
            m_localizacao.pendente = lendo();
            return false;
        }
        de = m_localizacao.posicao;
    }
    const int achada = primeiraQueComeca(c, procurado, de);
    if (achada >= 0)
        setRecNo(achada);
    // While rows are still coming, one of them may be the first to match: the cursor goes there when it comes.
    m_localizacao = {true, c, procurado.texto(), achada, prefixo, achada < 0 && lendo()};
    return achada >= 0;
}

bool RecordSet::locateExact(const QString& campo, const QVariant& valor)
{
    leRestante();
    const int c = fieldIndex(campo);
    if (c < 0)
        return false;
    for (int i = 0; i < m_visiveis.size(); ++i)
        if (this->valor(m_linhas.at(m_visiveis.at(i)), c) == valor) {
            setRecNo(i);
            return true;
        }
    return false;
}

namespace {

// Nulls come before any value, texts are compared without regard to case, and values that QVariant
// cannot put in order count as equal.
int comparaValores(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const int t = a.metaType().id();
    if (t == QMetaType::QString || t == QMetaType::QByteArray)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}

// One sort field's keys for the rows being sorted, by their position: folded texts one after another,
// numbers as 64-bit values in order, or, for a field whose values are of mixed kinds, the values themselves.
struct ChavesOrdem
{
    enum class Tipo { Texto, Numero, Valor };
    Tipo tipo = Tipo::Valor;
    bool descendente = false;
    std::vector<bool> nulas;
    QList<char16_t> textos;
    // Where each row's text ends in textos. "ANA", a null and "BIA" give 3, 3, 6: the null takes
    // no characters but still needs its entry, or the later rows would read the wrong text.
    QVector<quint32> fim;
    QVector<quint64> numeros;
    QVector<QVariant> valores;

    std::u16string_view texto(int p) const
    {
        const quint32 de = p == 0 ? 0 : fim.at(p - 1);
        return std::u16string_view(textos.constData() + de, fim.at(p) - de);
    }

    // Compares in ascending order, nulls first; the caller reverses the result for a descending
    // field.
    int compara(int a, int b) const
    {
        if (tipo == Tipo::Valor)
            return comparaValores(valores.at(a), valores.at(b));
        if (nulas[a] || nulas[b])
            return nulas[a] == nulas[b] ? 0 : (nulas[a] ? -1 : 1);
        if (tipo == Tipo::Numero)
            return numeros.at(a) < numeros.at(b) ? -1 : (numeros.at(a) > numeros.at(b) ? 1 : 0);
        const int r = texto(a).compare(texto(b));
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }

    // 64 bits whose order agrees with the keys' order: the number itself, or four characters of the text
    // after the start that every text shares (so that codes such as "CLIENTE 1", "CLIENTE 2" still differ).
    QVector<quint64> prefixos() const
    {
        // Equal prefixes decide nothing and leave the choice to compara. Keys of kind Valor all
        // get the same prefix for that reason, and a null shares 0 with the lowest key.
        const int n = int(nulas.size());
        QVector<quint64> r(n, 0);
        if (tipo == Tipo::Numero) {
            for (int p = 0; p < n; ++p)
                r[p] = nulas[p] ? 0 : numeros.at(p);
        } else if (tipo == Tipo::Texto) {
            std::u16string_view primeiro;
            // npos means that no text was seen yet. The first text sets the common length, and
            // each later one can only shorten it.
            size_t comum = std::u16string_view::npos;
            for (int p = 0; p < n; ++p) {
                if (nulas[p])
                    continue;
                const std::u16string_view t = texto(p);
                if (comum == std::u16string_view::npos) {
                    primeiro = t;
                    comum = t.size();
                }
                size_t k = 0;
                while (k < comum && k < t.size() && t[k] == primeiro[k])
                    ++k;
                comum = k;
            }
            if (comum == std::u16string_view::npos)
                comum = 0;
            for (int p = 0; p < n; ++p) {
                if (nulas[p])
                    continue;
                const std::u16string_view t = texto(p);
                quint64 v = 0;
                // For "CLIENTE 1" and "CLIENTE 2" the shared start has 8 characters, so the
                // prefixes begin with "1" and "2". Places past the end of a text are filled with
                // 0, which puts a shorter text first or ties it.
                for (size_t k = 0; k < 4; ++k)
                    v = (v << 16) | (comum + k < t.size() ? t[comum + k] : 0);
                r[p] = v;
            }
        }
        // Flipping all bits reverses the order, so the sort can compare prefixes without knowing
        // the direction. A null's 0 becomes the highest value, matching the reversed result of
        // compara.
        if (descendente)
            for (quint64& v : r)
                v = ~v;
        return r;
    }
};

} // namespace

// Returns the given row indices in the order of the fields in cols, the first one weighing most.
// Fields not found, passed as -1, are ignored.
QVector<int> RecordSet::ordena(const QVector<int>& linhas, const QVector<int>& cols) const
{
    const int n = int(linhas.size());
    // The keys are computed once for the sort, not at every comparison.
    std::vector<ChavesOrdem> chaves;
    for (int k = 0; k < cols.size(); ++k) {
        const int c = cols.at(k);
        if (c < 0)
            continue;
        const ColunaCompacta& coluna = m_colunas.at(c);
        ChavesOrdem ch;
        // k counts the ignored fields too, which keeps it in step with m_ordemDesc.
        ch.descendente = k < m_ordemDesc.size() && m_ordemDesc.at(k);
        ch.nulas.assign(n, false);
        bool pronta = false;
        if (coluna.ordenaPorTexto()) {
            ch.tipo = ChavesOrdem::Tipo::Texto;
            ch.fim.reserve(n);
            auto dobra = [&ch](const auto* t, qsizetype tamanho) {
                for (qsizetype i = 0; i < tamanho; ++i)
                    ch.textos.append(BuscaTexto::dobra(BuscaTexto::unidade(t[i])));
                return true;
            };
            pronta = true;
            for (int p = 0; p < n && pronta; ++p) {
                const Linha& l = m_linhas.at(linhas.at(p));
                if (l.valores >= 0) {
                    const QVariant& v = m_valores.at(l.valores).atuais.at(c);
                    if (v.isNull())
                        ch.nulas[p] = true;
                    else if (v.metaType().id() == QMetaType::QString)
                        ColunaCompacta::comTextoDe(v, dobra);
                    else
                        pronta = false;
                } else if (coluna.nulo(l.lida)) {
                    ch.nulas[p] = true;
                } else {
                    coluna.comTexto(l.lida, dobra);
                }
                // Added for nulls as well, so that fim has one entry per row.
                ch.fim.append(quint32(ch.textos.size()));
            }
        } else if (coluna.ordenaPorChave()) {
            ch.tipo = ChavesOrdem::Tipo::Numero;
            ch.numeros.resize(n);
            pronta = true;
            for (int p = 0; p < n && pronta; ++p) {
                const Linha& l = m_linhas.at(linhas.at(p));
                const QVariant* v = l.valores >= 0 ? &m_valores.at(l.valores).atuais.at(c) : nullptr;
                if (v ? v->isNull() : coluna.nulo(l.lida))
                    ch.nulas[p] = true;
                else
                    pronta = v ? coluna.chaveDe(*v, ch.numeros[p]) : coluna.chave(l.lida, ch.numeros[p]);
            }
        }
        // One value that does not fit the compact keys, such as a number put in a text column,
        // moves the whole field to comparing QVariants; the keys gathered so far are dropped.
        if (!pronta) {
            ch.tipo = ChavesOrdem::Tipo::Valor;
            ch.textos.clear();
            ch.fim.clear();
            ch.numeros.clear();
            ch.valores.reserve(n);
            for (int p = 0; p < n; ++p)
                ch.valores.append(valor(m_linhas.at(linhas.at(p)), c));
        }
        chaves.push_back(std::move(ch));
    }
    if (chaves.empty())
        return linhas;

    // posicao counts in linhas and in the key lists; it is turned back into a row index after the
    // sort.
    struct Item
    {
        quint64 prefixo;
        int posicao;
    };
    const QVector<quint64> prefixos = chaves.front().prefixos();
    std::vector<Item> itens(n);
    for (int p = 0; p < n; ++p)
        itens[p] = {prefixos.at(p), p};
    // Rows with equal keys keep the order they had.
    std::sort(itens.begin(), itens.end(), [&chaves](const Item& a, const Item& b) {
        // Different prefixes settle the order without touching the keys, and already include the
        // direction of the first field.
        if (a.prefixo != b.prefixo)
            return a.prefixo < b.prefixo;
        // Starts again with the first field, since equal prefixes cover four characters of its
        // text at most.
        for (const ChavesOrdem& ch : chaves) {
            int r = ch.compara(a.posicao, b.posicao);
            if (ch.descendente)
                r = -r;
            if (r != 0)
                return r < 0;
        }
        return a.posicao < b.posicao;
    });
    QVector<int> r(n);
    for (int p = 0; p < n; ++p)
        r[p] = linhas.at(itens[p].posicao);
    return r;
}

// Holds every live row, before the filter, so that a new filter text does not cost a new sort.
// alterouDados and setOrdenacao make it be computed again.
const QVector<int>& RecordSet::ordemCompleta()
{
    if (!m_ordemValida) {
        QVector<int> cols;
        for (const QString& c : std::as_const(m_ordemCampos))
            cols << fieldIndex(c);
        m_ordemCompleta = ordena(linhasVivas(), cols);
        m_ordemValida = true;
    }
    return m_ordemCompleta;
}

void RecordSet::setOrdenacao(const QStringList& campos, const QVector<bool>& descendentes)
{
    // A sort orders every row: the ones still to come are read first.
    leRestante();
    m_ordemCampos.clear();
    m_ordemDesc.clear();
    for (int i = 0; i < campos.size(); ++i) {
        QString c = campos.at(i);
        bool desc = i < descendentes.size() && descendentes.at(i);
        if (c.startsWith('-')) {
            desc = true;
            c = c.mid(1);
        }
        m_ordemCampos << c;
        m_ordemDesc << desc;
    }
    m_ordemValida = false;
    recalculaVisiveis();
    emit dadosMudaram();
    moveCursor(0);
}
