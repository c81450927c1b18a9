#include "platform/data/RecordSet.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

const QString& RecordSet::textoRegistroNaoEncontrado()
{
    static const QString t = QStringLiteral("Record not found or changed by another user");
    return t;
}

RecordSet::RecordSet(Conexao* conexao, QObject* parent) : QObject(parent), m_conexao(conexao) {}

void RecordSet::setTratadores(TratadorPost post, TratadorReconcile reconcile)
{
    m_tratadorPost = std::move(post);
    m_tratadorReconcile = std::move(reconcile);
}

void RecordSet::setCommandText(const QString& sql, const QVariantList& parametros)
{
    m_sql = sql;
    m_parametros = parametros;
    static const QRegularExpression deTabela(QStringLiteral("\\bfrom\\s+([A-Za-z0-9_$]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = deTabela.match(sql);
    m_tabela = m.hasMatch() ? m.captured(1).toUpper() : QString();
}

void RecordSet::close()
{
    m_ativo = false;
    m_campos.clear();
    m_tiposCampos.clear();
    m_linhas.clear();
    m_excluidas.clear();
    m_visiveis.clear();
    m_estado = Estado::Navegando;
    m_indiceInserido = -1;
    m_cursor = -1;
    m_eof = m_bof = true;
    m_filtroCampo.clear();
    m_filtroTexto.clear();
    m_ordemCampos.clear();
    m_ordemDesc.clear();
    emit dadosMudaram();
}

void RecordSet::open()
{
    close();
    if (!m_conexao)
        throw ErroBanco(QStringLiteral("Record set sem conexão."));
    QSqlQuery q = m_conexao->executa(m_sql, m_parametros);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        m_campos << rec.fieldName(i).toUpper();
        m_tiposCampos << rec.field(i).metaType().id();
    }
    const int n = rec.count();
    while (q.next()) {
        Linha l;
        l.valores.resize(n);
        for (int i = 0; i < n; ++i)
            l.valores[i] = q.value(i);
        l.originais = l.valores;
        m_linhas.append(std::move(l));
    }
    // Rows that fail to arrive are an error, never a shorter result.
    if (q.lastError().type() != QSqlError::NoError) {
        const ErroBanco erro = Conexao::erroDe(q.lastError());
        close();
        throw erro;
    }
    m_ativo = true;
    recalculaVisiveis();
    moveCursor(m_visiveis.isEmpty() ? -1 : 0);
    emit dadosMudaram();
}

void RecordSet::execute()
{
    if (!m_conexao)
        throw ErroBanco(QStringLiteral("Record set sem conexão."));
    m_conexao->executa(m_sql, m_parametros);
}

int RecordSet::fieldIndex(const QString& nome) const
{
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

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

QVariant RecordSet::field(int coluna) const
{
    const Linha* l = linhaAtual();
    if (!l || coluna < 0 || coluna >= l->valores.size())
        return QVariant();
    return l->valores.at(coluna);
}

QVariant RecordSet::field(const QString& nome) const
{
    const int i = fieldIndex(nome);
    if (i < 0)
        throw ErroBanco(QStringLiteral("Campo %1 não encontrado.").arg(nome));
    return field(i);
}

QString RecordSet::asString(const QString& nome) const
{
    const QVariant v = field(nome);
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

int RecordSet::asInt(const QString& nome) const
{
    return field(nome).toInt();
}

double RecordSet::asDouble(const QString& nome) const
{
    const QVariant v = field(nome);
    return v.isNull() ? 0.0 : v.toDouble();
}

QVariant RecordSet::value(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_visiveis.size() || coluna < 0 || coluna >= m_campos.size())
        return QVariant();
    return m_linhas.at(m_visiveis.at(linha)).valores.at(coluna);
}

const TabelaInfo* RecordSet::infoTabela()
{
    if (m_tabela.isEmpty() || !m_conexao)
        return nullptr;
    return &m_conexao->tabela(m_tabela);
}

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
    QVariant v = valor;
    // Text longer than its column is cut to the column's width, as the workshop's data always was.
    if (v.metaType().id() == QMetaType::QString) {
        if (const TabelaInfo* t = infoTabela())
            if (const ColunaInfo* c = t->coluna(m_campos.at(i)); c && c->tamanho > 0)
                v = v.toString().left(c->tamanho);
    }
    l->valores[i] = v;
    emit registroMudou(m_cursor);
}

namespace {

// Case folding of one UTF-16 unit, with the plain ASCII letters done inline: searching as the user types
// compares every row, and Qt's general case-insensitive routines fold each character through its tables.
inline char16_t dobra(char16_t c)
{
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

QString dobrado(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = QChar(dobra(c.unicode()));
    return r;
}

// t starts with p (p already folded), without regard to case.
inline bool comecaCom(QStringView t, QStringView p, qsizetype de = 0)
{
    if (t.size() - de < p.size())
        return false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char16_t a = t[de + i].unicode();
        if (a != p[i].unicode() && dobra(a) != p[i].unicode())
            return false;
    }
    return true;
}

// t contains p (p already folded, not empty), without regard to case.
inline bool contem(QStringView t, QStringView p)
{
    const char16_t primeiro = p[0].unicode();
    for (qsizetype i = 0, fim = t.size() - p.size(); i <= fim; ++i)
        if (dobra(t[i].unicode()) == primeiro && comecaCom(t, p, i))
            return true;
    return false;
}

// The rows' values and texts lie apart in memory: while one row is compared, memory is asked for the value of
// column c eight and sixteen rows ahead, or every row of a search waits for memory in turn.
template <typename Valores>
inline void antecipa(const Valores& valoresDaLinha, int i, int n, int c)
{
    if (i + 16 < n)
        __builtin_prefetch(valoresDaLinha(i + 16).constData() + c);
    if (i + 8 < n) {
        const QVariant& adiante = valoresDaLinha(i + 8).at(c);
        if (adiante.metaType().id() == QMetaType::QString)
            __builtin_prefetch(static_cast<const QString*>(adiante.constData())->constData());
    }
}

// The value's text without copying a string value.
inline QStringView textoDe(const QVariant& v, QString& conversao)
{
    if (v.metaType().id() == QMetaType::QString)
        return QStringView(*static_cast<const QString*>(v.constData()));
    conversao = v.toString();
    return QStringView(conversao);
}

} // namespace

void RecordSet::recalculaVisiveis()
{
    m_visiveis.clear();
    m_visiveis.reserve(m_linhas.size());
    const int fc = m_filtroCampo.isEmpty() || m_filtroTexto.isEmpty() ? -1 : fieldIndex(m_filtroCampo);
    const QString procurado = dobrado(m_filtroTexto);
    QString conversao;
    const int n = int(m_linhas.size());
    for (int i = 0; i < n; ++i) {
        if (fc >= 0) {
            antecipa([this](int k) -> const QVector<QVariant>& { return m_linhas.at(k).valores; }, i, n, fc);
            if (!contem(textoDe(m_linhas.at(i).valores.at(fc), conversao), procurado))
                continue;
        }
        m_visiveis.append(i);
    }
    if (m_ordemCampos.isEmpty())
        return;
    QVector<int> cols;
    for (const QString& c : m_ordemCampos)
        cols << fieldIndex(c);
    auto compara = [](const QVariant& a, const QVariant& b) -> int {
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
    };
    std::stable_sort(m_visiveis.begin(), m_visiveis.end(), [&](int x, int y) {
        for (int k = 0; k < cols.size(); ++k) {
            if (cols.at(k) < 0)
                continue;
            int r = compara(m_linhas.at(x).valores.at(cols.at(k)), m_linhas.at(y).valores.at(cols.at(k)));
            if (k < m_ordemDesc.size() && m_ordemDesc.at(k))
                r = -r;
            if (r != 0)
                return r < 0;
        }
        return false;
    });
}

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
    moveCursor(linha);
}

void RecordSet::first()
{
    setRecNo(0);
}

void RecordSet::last()
{
    setRecNo(int(m_visiveis.size()) - 1);
}

void RecordSet::next()
{
    if (m_estado != Estado::Navegando)
        post();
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
    if (m_estado != Estado::Navegando)
        post();
    Linha l;
    l.valores.resize(m_campos.size());
    l.originais = l.valores;
    l.alteracao = Alteracao::Inclusao;
    m_linhas.append(l);
    m_indiceInserido = int(m_linhas.size()) - 1;
    m_visiveis.append(m_indiceInserido);
    m_estado = Estado::Inserindo;
    emit dadosMudaram();
    moveCursor(int(m_visiveis.size()) - 1);
}

void RecordSet::edit()
{
    if (m_estado != Estado::Navegando)
        return;
    Linha* l = linhaAtual();
    if (!l)
        throw ErroBanco(QStringLiteral("Não há registro para alterar."));
    m_backup = *l;
    m_estado = Estado::Editando;
}

bool RecordSet::validaObrigatorios(const Linha& l, Erro& erro)
{
    const TabelaInfo* t = infoTabela();
    if (!t)
        return true;
    for (int i = 0; i < m_campos.size(); ++i) {
        const ColunaInfo* c = t->coluna(m_campos.at(i));
        if (!c || !c->obrigatoria || (c->chave && t->chaveGerada))
            continue;
        const QVariant& v = l.valores.at(i);
        if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty())) {
            erro.texto = QStringLiteral("Field '%1' must have a value").arg(c->nome);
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
        if (m_tratadorPost)
            m_tratadorPost(*this, erro);
        cancel();
        return false;
    }
    if (l && m_estado == Estado::Editando && l->alteracao == Alteracao::Nenhuma && l->valores != l->originais)
        l->alteracao = Alteracao::Modificacao;
    m_estado = Estado::Navegando;
    m_indiceInserido = -1;
    emit registroMudou(m_cursor);
    return true;
}

void RecordSet::descartaLinha(int indiceReal)
{
    m_linhas.remove(indiceReal);
    recalculaVisiveis();
}

void RecordSet::cancel()
{
    if (m_estado == Estado::Inserindo && m_indiceInserido >= 0) {
        const int pos = m_cursor;
        descartaLinha(m_indiceInserido);
        m_estado = Estado::Navegando;
        m_indiceInserido = -1;
        emit dadosMudaram();
        moveCursor(pos);
        return;
    }
    if (m_estado == Estado::Editando) {
        if (Linha* l = linhaAtual())
            *l = m_backup;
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
    Linha* l = linhaAtual();
    if (!l)
        return;
    const int real = m_visiveis.at(m_cursor);
    if (l->alteracao != Alteracao::Inclusao) {
        Linha excluida = *l;
        excluida.alteracao = Alteracao::Exclusao;
        m_excluidas.append(excluida);
    }
    const int pos = m_cursor;
    descartaLinha(real);
    emit dadosMudaram();
    moveCursor(pos);
}

bool RecordSet::hasChanges() const
{
    return changeCount() > 0;
}

int RecordSet::changeCount() const
{
    int n = int(m_excluidas.size());
    for (const Linha& l : m_linhas)
        if (l.alteracao != Alteracao::Nenhuma)
            ++n;
    return n;
}

void RecordSet::cancelUpdates()
{
    if (m_estado != Estado::Navegando)
        cancel();
    for (int i = int(m_linhas.size()) - 1; i >= 0; --i) {
        Linha& l = m_linhas[i];
        if (l.alteracao == Alteracao::Inclusao)
            m_linhas.remove(i);
        else {
            l.valores = l.originais;
            l.alteracao = Alteracao::Nenhuma;
        }
    }
    for (Linha& l : m_excluidas) {
        l.valores = l.originais;
        l.alteracao = Alteracao::Nenhuma;
        m_linhas.append(l);
    }
    m_excluidas.clear();
    recalculaVisiveis();
    emit dadosMudaram();
    moveCursor(m_cursor);
}

namespace {

bool iguais(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

bool RecordSet::aplicaLinha(Linha& l, Erro& erro)
{
    const TabelaInfo& t = m_conexao->tabela(m_tabela);
    erro.alteracao = l.alteracao;

    // Columns of the record set that belong to the table, by record-set index.
    QVector<int> colunas;
    QVector<const ColunaInfo*> infos;
    for (int i = 0; i < m_campos.size(); ++i)
        if (const ColunaInfo* c = t.coluna(m_campos.at(i))) {
            colunas << i;
            infos << c;
        }

    auto onde = [&](QString& sql, QVariantList& valores) {
        QStringList termos;
        const bool porChave = m_modo == ModoAtualizacao::PorChave;
        for (int k = 0; k < colunas.size(); ++k) {
            const ColunaInfo* c = infos.at(k);
            if (c->blob || (porChave && !c->chave))
                continue;
            const QVariant& o = l.originais.at(colunas.at(k));
            const int tipo = o.metaType().id();
            if (o.isNull())
                termos << c->nome + QStringLiteral(" IS NULL");
            else if (tipo == QMetaType::QDateTime || tipo == QMetaType::QTime) {
                // The driver reads times to the millisecond while Firebird keeps tenths of one: the row's
                // value lies within the millisecond read.
                const bool ultimo = tipo == QMetaType::QTime && o.toTime() >= QTime(23, 59, 59, 999);
                termos << (ultimo ? QStringLiteral("%1 >= ?") : QStringLiteral("(%1 >= ? AND %1 < ?)")).arg(c->nome);
                valores << o;
                if (!ultimo)
                    valores << (tipo == QMetaType::QTime ? QVariant(o.toTime().addMSecs(1))
                                                         : QVariant(o.toDateTime().addMSecs(1)));
            } else {
                termos << c->nome + QStringLiteral(" = ?");
                valores << o;
            }
        }
        sql += QStringLiteral(" WHERE ") + termos.join(QStringLiteral(" AND "));
        // In a table without a key two rows may hold the same values: the change is one row's, never both.
        if (std::none_of(t.colunas.cbegin(), t.colunas.cend(), [](const ColunaInfo& c) { return c.chave; }))
            sql += QStringLiteral(" ROWS 1");
    };

    QString sql;
    QVariantList valores;
    QStringList chaves;
    for (const ColunaInfo* c : infos)
        if (c->chave)
            chaves << c->nome;

    if (l.alteracao == Alteracao::Inclusao) {
        QStringList nomes, marcas;
        for (int k = 0; k < colunas.size(); ++k) {
            const QVariant& v = l.valores.at(colunas.at(k));
            if (v.isNull())
                continue;
            nomes << infos.at(k)->nome;
            marcas << QStringLiteral("?");
            valores << v;
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela, nomes.join(','), marcas.join(','));
        if (nomes.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_tabela);
        if (!chaves.isEmpty())
            sql += QStringLiteral(" RETURNING ") + chaves.join(',');
    } else if (l.alteracao == Alteracao::Modificacao) {
        QStringList sets;
        for (int k = 0; k < colunas.size(); ++k) {
            const int i = colunas.at(k);
            if (iguais(l.valores.at(i), l.originais.at(i)))
                continue;
            sets << infos.at(k)->nome + QStringLiteral(" = ?");
            valores << l.valores.at(i);
        }
        if (sets.isEmpty())
            return true;
        sql = QStringLiteral("UPDATE %1 SET %2").arg(m_tabela, sets.join(QStringLiteral(", ")));
        onde(sql, valores);
    } else if (l.alteracao == Alteracao::Exclusao) {
        sql = QStringLiteral("DELETE FROM %1").arg(m_tabela);
        onde(sql, valores);
    } else {
        return true;
    }

    // Rows that produce the same statement reuse one prepared query during an apply.
    auto it = m_preparados.find(sql);
    if (it == m_preparados.end()) {
        QSqlQuery novo(m_conexao->database());
        novo.setForwardOnly(true);
        if (!novo.prepare(sql)) {
            const ErroBanco e = Conexao::erroDe(novo.lastError());
            erro.texto = e.texto();
            erro.codigo = e.codigo();
            return false;
        }
        it = m_preparados.insert(sql, novo);
    }
    QSqlQuery& q = it.value();
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec()) {
        const ErroBanco e = Conexao::erroDe(q.lastError());
        erro.codigo = e.codigo();
        // An update conflict with another workstation's committed change means the same as a row not found.
        erro.texto = e.codigo() == -913 ? textoRegistroNaoEncontrado() + QStringLiteral(" - ") + e.texto()
                                        : e.texto();
        return false;
    }
    if (l.alteracao == Alteracao::Inclusao) {
        if (!chaves.isEmpty() && q.next())
            for (int k = 0; k < chaves.size(); ++k)
                l.valores[fieldIndex(chaves.at(k))] = q.value(k);
        q.finish();
        return true;
    }
    if (q.numRowsAffected() == 0) {
        erro.texto = textoRegistroNaoEncontrado();
        return false;
    }
    return true;
}

int RecordSet::applyUpdates(int maxErros)
{
    if (m_estado != Estado::Navegando && !post())
        return 1;
    if (!hasChanges())
        return 0;
    if (m_tabela.isEmpty())
        throw ErroBanco(QStringLiteral("Record set sem tabela de atualização."));
    m_conexao->tabela(m_tabela); // metadata before the transaction

    // Deletes first, so that rows rewritten under the same key do not collide.
    struct Pendente { Linha* linha; int indice; };
    QVector<Pendente> pendentes;
    for (Linha& l : m_excluidas)
        pendentes.append({&l, -1});
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].alteracao == Alteracao::Modificacao)
            pendentes.append({&m_linhas[i], i});
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].alteracao == Alteracao::Inclusao)
            pendentes.append({&m_linhas[i], i});

    const bool propria = !m_conexao->emTransacao();
    // Inside a user action's transaction an apply that goes over its limit undoes only its own rows.
    const bool comPonto = !propria && maxErros >= 0;
    if (propria)
        m_conexao->iniciaTransacao();
    else if (comPonto)
        m_conexao->executa(QStringLiteral("SAVEPOINT CORVANE_APPLY"));

    QVector<Erro> erros;
    QVector<int> recusados; // positions in pendentes
    QVector<QVector<QVariant>> gerados(pendentes.size());
    for (int p = 0; p < pendentes.size(); ++p) {
        Linha& l = *pendentes[p].linha;
        const QVector<QVariant> antes = l.valores;
        Erro e;
        if (!aplicaLinha(l, e)) {
            erros << e;
            recusados << p;
            if (maxErros >= 0 && erros.size() > maxErros)
                break;
        }
        gerados[p] = l.valores;
        l.valores = antes; // keys returned by inserts are kept only when the whole apply stands
    }
    const bool desfaz = maxErros >= 0 && erros.size() > maxErros;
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
    QVector<bool> recusado(pendentes.size(), false);
    for (int p : recusados)
        recusado[p] = true;
    QVector<int> insercoesRecusadas;
    QVector<Linha> excluidasPendentes;
    QVector<Linha> devolvidas;
    for (int p = 0; p < pendentes.size(); ++p) {
        Linha& l = *pendentes[p].linha;
        const bool exclusao = pendentes[p].indice < 0;
        if (recusado[p]) {
            if (l.alteracao == Alteracao::Inclusao) {
                insercoesRecusadas << pendentes[p].indice;
                continue;
            }
            l.valores = l.originais;
            l.alteracao = Alteracao::Nenhuma;
            if (exclusao)
                devolvidas.append(l); // a refused delete brings the row back
        } else if (!desfaz) {
            l.valores = gerados[p];
            l.originais = l.valores;
            l.alteracao = Alteracao::Nenhuma;
        } else if (exclusao) {
            excluidasPendentes.append(l);
        }
    }
    m_excluidas = excluidasPendentes;
    std::sort(insercoesRecusadas.begin(), insercoesRecusadas.end(), std::greater<int>());
    for (int i : insercoesRecusadas)
        m_linhas.remove(i);
    m_linhas += devolvidas;
    recalculaVisiveis();
    emit dadosMudaram();
    moveCursor(m_cursor);

    for (const Erro& e : erros)
        if (m_tratadorReconcile)
            m_tratadorReconcile(*this, e);
    return int(erros.size());
}

void RecordSet::setFiltro(const QString& campo, const QString& contem)
{
    m_filtroCampo = campo;
    m_filtroTexto = contem;
    recalculaVisiveis();
    emit dadosMudaram();
    moveCursor(0);
}

bool RecordSet::locate(const QString& campo, const QString& prefixo)
{
    const int c = fieldIndex(campo);
    if (c < 0)
        return false;
    const QString procurado = dobrado(prefixo);
    QString conversao;
    const int n = int(m_visiveis.size());
    const auto valores = [this](int k) -> const QVector<QVariant>& { return m_linhas.at(m_visiveis.at(k)).valores; };
    for (int i = 0; i < n; ++i) {
        antecipa(valores, i, n, c);
        if (comecaCom(textoDe(valores(i).at(c), conversao), procurado)) {
            setRecNo(i);
            return true;
        }
    }
    return false;
}

bool RecordSet::locateExact(const QString& campo, const QVariant& valor)
{
    const int c = fieldIndex(campo);
    if (c < 0)
        return false;
    for (int i = 0; i < m_visiveis.size(); ++i)
        if (m_linhas.at(m_visiveis.at(i)).valores.at(c) == valor) {
            setRecNo(i);
            return true;
        }
    return false;
}

void RecordSet::setOrdenacao(const QStringList& campos, const QVector<bool>& descendentes)
{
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
    recalculaVisiveis();
    emit dadosMudaram();
    moveCursor(0);
}
