/*
 * Reads DATA.INI into a DataIni, turns that into connection parameters, and composes the lines to
 * write back. LeDataIni keeps the raw lines beside the parsed values, so the file can be rewritten
 * either from a fixed list or line by line with only the password changed. A password that cannot
 * be opened is recorded in the result instead of thrown, and the functions that compose lines
 * check senhaAberta before they use senha.
 */
#include "core/DataIni.h"

#include "core/SenhaSelada.h"

#include <QFile>
#include <stdexcept>

QString ArquivoDataIni()
{
    return QStringLiteral("DATA.INI");
}

Conexao::Parametros DataIni::parametros() const
{
    Conexao::Parametros p;
    p.banco = banco;
    // An empty name leaves the default user of Conexao::Parametros in place.
    if (!usuario.isEmpty())
        p.usuario = usuario;
    p.senha = senha;
    return p;
}

DataIni LeDataIni(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, f.errorString()).toStdString());
    DataIni d;
    d.linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& linha : d.linhas) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString nome = linha.left(igual).trimmed();
        // The split is at the first "=", so "Password=a=b" gives "a=b". The password is stored
        // untrimmed, since blanks may belong to it; the other two values are trimmed. If a name is
        // repeated, the last line wins.
        const QString valor = linha.mid(igual + 1);
        if (nome.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
            d.banco = valor.trimmed();
        else if (nome.compare(QLatin1String("User_Name"), Qt::CaseInsensitive) == 0)
            d.usuario = valor.trimmed();
        else if (nome.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            d.senhaGravada = valor;
    }
    // The flag is true unless AbreSenha throws. The caller then still gets the other values and
    // the reason, and ConectaBanco can go on to ask for the folder.
    d.senhaAberta = true;
    try {
        d.senha = AbreSenha(d.senhaGravada);
    } catch (const std::exception& e) {
        d.senhaAberta = false;
        d.erroSenha = QString::fromUtf8(e.what());
    }
    return d;
}

QString LinhaDatabase(const QString& pasta)
{
    // The folder "C:\dados" gives "Database=C:\dados\BDDADOS.FDB", and "srv:/dados" gives
    // "Database=srv:/dados/BDDADOS.FDB".
    const QChar separador = pasta.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    return QStringLiteral("Database=") + pasta + separador + QStringLiteral("BDDADOS.FDB");
}

// Only the password is carried over from atual; its other lines are replaced by the fixed ones.
QStringList LinhasDataIni(const QString& pasta, const DataIni& atual)
{
    const QString senha = atual.senhaAberta ? SelaSenha(atual.senha) : atual.senhaGravada;
    return {
        LinhaDatabase(pasta),
        QStringLiteral("BlobSize=-1"),
        QStringLiteral("CommitRetain=False"),
        QStringLiteral("DriverName=Interbase"),
        QStringLiteral("ErrorResourceFile="),
        QStringLiteral("LocaleCode=0000"),
        QStringLiteral("Password=") + senha,
        QStringLiteral("RoleName=RoleName"),
        QStringLiteral("ServerCharSet=ISO8859_1"),
        QStringLiteral("SQLDialect=3"),
        QStringLiteral("Interbase TransIsolation=ReadCommited"),
        QStringLiteral("User_Name=SYSDBA"),
        QStringLiteral("WaitOnLocks=True"),
    };
}

QStringList LinhasComSenhaSelada(const DataIni& atual)
{
    if (!atual.senhaAberta || atual.senha.isEmpty() || SenhaSelada(atual.senhaGravada))
        return {};
    QStringList linhas = atual.linhas;
    // Only what follows "=" in the Password line changes; the other lines, their order and the
    // spelling of the name stay as read.
    for (QString& linha : linhas) {
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual >= 0 && linha.left(igual).trimmed().compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            linha = linha.left(igual + 1) + SelaSenha(atual.senha);
    }
    return linhas;
}

void DeixaSoParaODono(const QString& arquivo)
{
    const QFile::Permissions todas = QFile::permissions(arquivo);
    const QFile::Permissions doDono = todas & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    // Rights are only taken away, never added, and a file that has no others is not touched.
    if (todas != doDono && !QFile::setPermissions(arquivo, doDono))
        throw std::runtime_error(
            QStringLiteral("Não foi possível restringir o acesso a %1.").arg(arquivo).toStdString());
}

void GravaDataIni(const QStringList& linhas, const QString& arquivo)
{
    GravaArquivoSomenteDono(arquivo, (linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}
