/*
 * Creates a Firebird database through the client API, then fills it by running a script over a
 * Conexao. CriaBancoDados() keeps the order: the database must exist before Conexao can open it,
 * and the handle that created it is detached before that second connection is made.
 */
#include "core/CriaBanco.h"

#include "core/ErroAberturaBanco.h"
#include "platform/data/Conexao.h"
#include "platform/data/ScriptSql.h"

#include <QFile>
#include <ibase.h>

namespace {

// Text inside single quotes in a statement: quotes doubled.
QString literal(const QString& s)
{
    QString t = s;
    // For example, d'agua.fdb becomes 'd''agua.fdb', so the quote does not end the literal early.
    return QLatin1Char('\'') + t.replace('\'', QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

void CriaArquivoBanco(const QString& banco, const QString& usuario, const QString& senha)
{
    // The three values go in through a single arg() call, so a "%2" inside the path or password is
    // not taken for a placeholder.
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 4096 "
                                       "DEFAULT CHARACTER SET ISO8859_1")
                            .arg(literal(banco), literal(usuario), literal(senha));
    const QByteArray comando = sql.toLocal8Bit();
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Both handles start at zero because the statement itself makes the attachment and leaves it
    // in db. The length 0 means null-terminated text, 3 is the SQL dialect, and a nonzero return
    // is failure.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, comando.constData(), 3, nullptr))
        throw ErroAberturaBanco::deStatus(status);
    ISC_STATUS_ARRAY status2 = {};
    isc_detach_database(status2, &db);
}

void ExecutaScript(Conexao& c, const QString& arquivoScript)
{
    QFile f(arquivoScript);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBanco(QStringLiteral("Não foi possível ler o script %1.").arg(arquivoScript));
    const QStringList comandos = DivideScriptSql(QString::fromUtf8(f.readAll()));
    for (const QString& comando : comandos) {
        try {
            c.executa(comando).finish();
        } catch (const ErroBanco& e) {
            // The first failing statement stops the script; its first 200 characters join the
            // message and the error code is kept.
            throw ErroBanco(e.texto() + QStringLiteral("\n") + comando.left(200), e.codigo());
        }
    }
}

void CriaBancoDados(const QString& banco, const QString& usuario, const QString& senha, const QString& arquivoScript)
{
    CriaArquivoBanco(banco, usuario, senha);
    Conexao c;
    c.abre({banco, usuario, senha});
    ExecutaScript(c, arquivoScript);
    c.fecha();
}

QString ScriptDoEsquema()
{
    // Compiled into the program (CMakeLists.txt): the installed program never reads the source tree.
    return QStringLiteral(":/db/schema.sql");
}
