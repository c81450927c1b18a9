#include "platform/data/BlocoSql.h"

#include "platform/data/Conexao.h"

#include <QSqlQuery>

#include <utility>

#include <ibase.h>

namespace {

// A parameter's or return's name: short, so that a block holds more statements, and never a keyword.
QString nome(char letra, int n)
{
    return QLatin1Char(letra) + QString::number(n);
}

// The statement with its markers named after the block's parameters, from the first one on.
QString comNomes(const QString& sql, int primeiro)
{
    QString r;
    r.reserve(sql.size() + 8);
    QChar aspas;
    for (const QChar c : sql) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            r += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            r += c;
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char(':') + nome('P', primeiro++);
        } else {
            r += c;
        }
    }
    return r;
}

// The parts of a block's text: its parameters, what it returns and its body.
struct Texto
{
    QStringList parametros;
    QStringList retornos;
    QString corpo;
    int parametro = 0;
    int retorno = 0;
    int vaga = 0;

    // One statement in the block's vaga-th place, run only when the count of its group (when given) says so.
    void instrucao(const BlocoSql::Instrucao& i, const QString& contador, int ordem)
    {
        const int primeiro = parametro;
        for (const BlocoSql::Valor& v : i.valores)
            parametros << nome('P', parametro++) + QLatin1Char(' ') + v.tipo + QStringLiteral("=?");
        QString sql = comNomes(i.sql, primeiro);
        if (!i.retornos.isEmpty()) {
            QStringList destinos;
            for (const QString& tipo : i.retornos) {
                retornos << nome('O', retorno) + QLatin1Char(' ') + tipo;
                destinos << QLatin1Char(':') + nome('O', retorno++);
            }
            sql += QStringLiteral(" INTO ") + destinos.join(QLatin1Char(','));
        }
        sql += QLatin1Char(';');
        if (i.exigeLinha)
            sql += QStringLiteral("R_=1/ROW_COUNT;"); // no row found: the block fails, and tells which
        corpo += QStringLiteral("E_=%1;").arg(vaga++);
        if (!contador.isEmpty())
            corpo += QStringLiteral("IF(:%1>%2)THEN BEGIN %3END\n").arg(contador).arg(ordem).arg(sql);
        else
            corpo += i.exigeLinha ? QStringLiteral("BEGIN %1END\n").arg(sql) : sql + QLatin1Char('\n');
    }

    QString sql() const
    {
        QString s = QStringLiteral("EXECUTE BLOCK ");
        if (!parametros.isEmpty())
            s += QLatin1Char('(') + parametros.join(QLatin1Char(',')) + QStringLiteral(") ");
        QStringList saidas{QStringLiteral("E_ INTEGER"), QStringLiteral("C_ INTEGER"), QStringLiteral("G_ INTEGER")};
        saidas += retornos;
        s += QStringLiteral("RETURNS (") + saidas.join(QLatin1Char(',')) + QStringLiteral(") AS\n");
        // The statements in a block of their own without a handler: one that fails undoes them all, and the
        // handler around them takes note of which it was.
        s += QStringLiteral("DECLARE VARIABLE R_ INTEGER;\nBEGIN\nE_=-1;\nBEGIN\nBEGIN\n");
        s += corpo;
        s += QStringLiteral("END\nE_=-1;\nWHEN ANY DO BEGIN C_=SQLCODE;G_=GDSCODE;END\nEND\nSUSPEND;\nEND");
        return s;
    }
};

} // namespace

void BlocoSql::acrescenta(const QVector<Instrucao>& iguais, int vagas)
{
    if (iguais.isEmpty())
        return;
    m_grupos.append({iguais, std::max(vagas, int(iguais.size()))});
    m_instrucoes += int(iguais.size());
}

int BlocoSql::tamanho(const Instrucao& i, int vagas)
{
    // Measured with indices as long as a full block's.
    Texto t;
    t.parametro = t.retorno = 10000;
    t.vaga = 10000;
    t.instrucao(i, vagas > 1 ? QStringLiteral("N100") : QString(), 1000);
    int n = int(t.corpo.size()) + 1;
    for (const QString& p : std::as_const(t.parametros))
        n += int(p.size()) + 1;
    for (const QString& r : std::as_const(t.retornos))
        n += int(r.size()) + 1;
    return n * vagas + (vagas > 1 ? 20 : 0);
}

int BlocoSql::tamanho() const
{
    int n = 300; // the block's frame
    for (const Grupo& g : m_grupos)
        n += tamanho(g.instrucoes.first(), g.vagas);
    return n;
}

bool BlocoSql::Resultado::conflito() const
{
    return sqlcode == CodigoConflito || gdscode == isc_deadlock || gdscode == isc_update_conflict ||
           gdscode == isc_lock_timeout || gdscode == isc_lock_conflict;
}

QString BlocoSql::tipoDe(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("INTEGER");
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("BIGINT");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("DOUBLE PRECISION");
    case QMetaType::QDate:
        return QStringLiteral("DATE");
    case QMetaType::QTime:
        return QStringLiteral("TIME");
    case QMetaType::QDateTime:
        return QStringLiteral("TIMESTAMP");
    default:
        // Texts and the rest as text of the connection's character set, as a marker of the statement alone takes
        // them; a long one in a length of its own, so that short ones share one text of the block.
        return v.toString().size() <= 255 ? QStringLiteral("VARCHAR(255) CHARACTER SET UTF8")
                                          : QStringLiteral("VARCHAR(8191) CHARACTER SET UTF8");
    }
}

BlocoSql::Resultado BlocoSql::executa(Conexao& c) const
{
    Texto t;
    QVariantList valores;
    QVector<int> daVaga; // the statement of each place of the block, -1 for a place left over
    int contadores = 0;
    int n = 0;
    for (const Grupo& g : m_grupos) {
        const QString contador = g.vagas > 1 ? QStringLiteral("N%1").arg(contadores++) : QString();
        if (!contador.isEmpty()) {
            t.parametros << contador + QStringLiteral(" INTEGER=?");
            valores << int(g.instrucoes.size());
        }
        for (int k = 0; k < g.vagas; ++k) {
            const bool usada = k < g.instrucoes.size();
            const Instrucao& i = g.instrucoes.at(usada ? k : 0);
            daVaga << (usada ? n++ : -1);
            t.instrucao(i, contador, k);
            for (const Valor& v : i.valores)
                valores << (usada ? v.valor : QVariant());
        }
    }
    Resultado r;
    QSqlQuery q = c.executa(t.sql(), valores);
    if (!ProximaLinha(q))
        throw ErroBanco(QStringLiteral("O bloco de instruções não respondeu."));
    const int vaga = q.value(0).isNull() ? -1 : q.value(0).toInt();
    r.falhou = vaga >= 0 && vaga < daVaga.size() ? daVaga.at(vaga) : -1;
    r.sqlcode = q.value(1).toInt();
    r.gdscode = q.value(2).toInt();
    int coluna = 3;
    for (const Grupo& g : m_grupos)
        for (int k = 0; k < g.vagas; ++k) {
            const int retornos = int(g.instrucoes.first().retornos.size());
            QVector<QVariant> lidos;
            for (int j = 0; j < retornos; ++j)
                lidos << q.value(coluna++);
            if (k < g.instrucoes.size())
                r.retornos << lidos;
        }
    return r;
}

void LoteDeInstrucoes::acrescenta(const QString& sql, const QVariantList& valores)
{
    m_instrucoes.append({sql, valores});
}

void LoteDeInstrucoes::envia()
{
    const auto instrucoes = std::exchange(m_instrucoes, {});
    if (instrucoes.size() > 1) {
        BlocoSql b;
        for (const auto& [sql, valores] : instrucoes) {
            BlocoSql::Instrucao i{sql, {}, {}, false};
            for (const QVariant& v : valores)
                i.valores.append({BlocoSql::tipoDe(v), v});
            b.acrescenta(i);
        }
        BlocoSql::Resultado r;
        try {
            r = b.executa(m_c);
        } catch (const ErroBanco&) {
            r.falhou = 0; // refused whole: told one by one
        }
        if (r.falhou < 0)
            return;
        if (r.conflito())
            throw ErroBanco(TextoRegistroAlterado(), CodigoConflito);
    }
    for (const auto& [sql, valores] : instrucoes)
        m_c.executa(sql, valores).finish();
}
