/*
 * Turns the answers to a few questions into a usable database and the DATA.INI that points at it.
 * InstalaNaPasta drives the run: it settles the database path, has it examined, creates it only
 * when it is absent, and writes DATA.INI last. The database travels as one string, either a plain
 * path or host:path, which the small helpers at the top take apart again whenever a message or
 * DATA.INI needs a piece. Failures to open or create the database that arrive as ErroAberturaBanco
 * are reworded by textoDaFalha and thrown on as ErroBanco with the same code.
 */
#include "core/Instalacao.h"

#include "core/CriaBanco.h"
#include "core/DataIni.h"
#include "core/ErroAberturaBanco.h"
#include "core/LoginUsuario.h"
#include "core/Senhas.h"
#include "platform/Caracteres.h"
#include "platform/data/Conexao.h"
#include "platform/data/ScriptSql.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// BancoDaInstalacao accepts only paths that end in this name, in this exact case, and pastaDe
// relies on its length to cut it off.
const QString NomeDoBanco = QStringLiteral("BDDADOS.FDB");
const QString Administrador = QStringLiteral("SYSDBA");

// The server's name and the file as the server sees it; for a plain path, no server and the path.
QString servidorDe(const QString& banco)
{
    return BancoNoServidor(banco) ? banco.left(banco.indexOf(QLatin1Char(':'))) : QString();
}

QString arquivoDe(const QString& banco)
{
    return BancoNoServidor(banco) ? banco.mid(banco.indexOf(QLatin1Char(':')) + 1) : banco;
}

// Needs a path that ends in a separator and NomeDoBanco, as BancoDaInstalacao ensures. For
// "srv:/dados/BDDADOS.FDB" the file part has 18 characters; taking off 11 for the name and 1 for
// the separator leaves the 6 of "/dados".
QString pastaDe(const QString& banco)
{
    const QString arquivo = arquivoDe(banco);
    return arquivo.left(arquivo.size() - NomeDoBanco.size() - 1);
}

// The system's own words for a file error, after the file's name.
QString entreParenteses(const QString& causa)
{
    return causa.isEmpty() ? QString() : QStringLiteral(" (") + causa + QLatin1Char(')');
}

// Said both of a file that is no database at all and of a database that opens but lacks tables of
// the schema.
QString naoEDoCorvane(const QString& banco)
{
    return QStringLiteral("%1 não é um banco de dados do Corvane: nada foi alterado nele.").arg(banco);
}

// What the one installing is told, and what to do about it.
QString textoDaFalha(const ErroAberturaBanco& e, const QString& banco)
{
    using M = ErroAberturaBanco::Motivo;
    const QString servidor = servidorDe(banco);
    const bool noServidor = !servidor.isEmpty();
    switch (e.motivo()) {
    case M::SemResposta:
        return QStringLiteral("O servidor %1 não respondeu: confira se o Firebird está instalado e em execução nele, "
                              "se o nome do servidor está certo e se a porta 3050 dele está aberta para este "
                              "computador.")
            .arg(servidor);
    case M::SenhaRecusada:
        return noServidor ? QStringLiteral("O servidor %1 recusou a senha do SYSDBA: informe a senha do SYSDBA desse "
                                           "servidor (num servidor Debian, em /etc/firebird/3.0/SYSDBA.password).")
                                .arg(servidor)
                          : QStringLiteral("O banco de dados recusou a senha do SYSDBA.");
    case M::NaoEBanco:
        return naoEDoCorvane(banco);
    case M::SemAcesso:
        // The values go in through a single arg() call, which replaces the markers in one pass, so
        // a "%2" inside a path is not taken for a marker.
        return noServidor
                   ? QStringLiteral("O servidor %1 não consegue abrir o arquivo %2%3: o usuário do Firebird "
                                    "(firebird) precisa poder entrar na pasta e ler e gravar no arquivo.")
                         .arg(servidor, arquivoDe(banco), entreParenteses(e.causa()))
                   : QStringLiteral("Não foi possível abrir o arquivo %1%2.").arg(banco, entreParenteses(e.causa()));
    case M::NaoCriado:
        return noServidor ? QStringLiteral("O servidor %1 não pode criar o banco de dados na pasta %2%3: a pasta "
                                           "precisa existir no servidor e o usuário do Firebird (firebird) precisa "
                                           "poder gravar nela, como em /var/lib/firebird/3.0/data.")
                                .arg(servidor, pastaDe(banco), entreParenteses(e.causa()))
                          : QStringLiteral("Não foi possível criar o banco de dados na pasta %1%2.")
                                .arg(pastaDe(banco), entreParenteses(e.causa()));
    case M::JaExiste:
        return QStringLiteral("Já existe o arquivo %1: nada foi alterado nele.").arg(banco);
    // These have no wording of their own and keep the exception's text. ExaminaBanco never gets
    // here with NaoExiste, because it answers that case with Ausente.
    case M::NaoExiste:
    case M::Outro:
        break;
    }
    return e.texto();
}

// The tables the schema script creates: a database that lacks any of them is not one of ours.
QStringList tabelasDoEsquema()
{
    QFile f(ScriptDoEsquema());
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBanco(QStringLiteral("Não foi possível ler o script %1.").arg(ScriptDoEsquema()));
    // Matched at the start of each command that DivideScriptSql returns, in either case: "create
    // table Usuarios (" gives USUARIOS. Commands that create something else are passed over.
    static const QRegularExpression criaTabela(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList tabelas;
    for (const QString& comando : DivideScriptSql(QString::fromUtf8(f.readAll()))) {
        const QRegularExpressionMatch m = criaTabela.match(comando);
        if (m.hasMatch())
            tabelas << m.captured(1).toUpper();
    }
    return tabelas;
}

QStringList tabelasQueFaltam(const QString& banco, const QString& senhaBanco)
{
    Conexao c;
    c.abre({banco, Administrador, senhaBanco});
    // Firebird pads the names in its system tables with blanks, hence the TRIM; without it no name
    // would compare equal. A flag of zero or null marks what users created, which leaves the
    // engine's own tables out.
    const QStringList existentes = c.textos(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    c.fecha();
    // Only absences count: a database with tables beyond those of the script still passes.
    QStringList faltam;
    for (const QString& tabela : tabelasDoEsquema())
        if (!existentes.contains(tabela, Qt::CaseInsensitive))
            faltam << tabela;
    return faltam;
}

void criaComAdministrador(const QString& banco, const QString& senhaBanco, const QString& usuario, const QString& senha,
                          const QString& empresa)
{
    CriaArquivoBanco(banco, Administrador, senhaBanco); // a file already there is refused, never touched
    // The creation above stays outside this block on purpose. If it fails because the file already
    // exists, the handler below must not run, since it would delete a database that this run did
    // not make.
    try {
        // Declared inside the block so that it is destroyed before the handler starts, and this
        // connection object is gone by the time ApagaBanco drops the database.
        Conexao c;
        c.abre({banco, Administrador, senhaBanco});
        ExecutaScript(c, ScriptDoEsquema());
        // Only the hash of the password is stored. ACESSO receives a string of 37 letters S, one
        // for each access-controlled entry, so a change to TotalEntradasComAcesso changes its
        // length too.
        c.executa(
             QStringLiteral("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES (?, ?, ?, ?)"),
             {usuario, GeraHashSenha(senha), QStringLiteral("S"), QString(TotalEntradasComAcesso, QLatin1Char('S'))})
            .finish();
        c.executa(QStringLiteral("INSERT INTO EMPRESA (NOME) VALUES (?)"), {empresa}).finish();
        c.fecha();
    } catch (...) {
        // Half made: the next run starts again.
        if (!ApagaBanco(banco, Administrador, senhaBanco) && !BancoNoServidor(banco))
            QFile::remove(banco);
        // The first error goes on to the caller, whatever came of the clean-up. The file is
        // removed by hand only for a plain path, because a server's path means nothing on this
        // machine.
        throw;
    }
}

// For the questions that need an answer: `opcional` is false here. The database question, which
// may stay empty, builds its Pergunta itself.
QString pede(const Responde& responde, const char* variavel, const QString& texto, bool segredo = false)
{
    return responde(Pergunta{variavel, texto, segredo, false});
}

} // namespace

QString ProblemaDoAdministrador(const QString& usuario, const QString& senha)
{
    // Blanks alone are refused, but the length counts the blanks around a name too; InstalaNaPasta
    // trims before it asks.
    if (usuario.trimmed().isEmpty() || usuario.size() > 20)
        return QStringLiteral("O nome do administrador deve ter de 1 a 20 caracteres.");
    // The limits are written out again in the message, so a change to the constants has to be made
    // there as well.
    if (senha.size() < TamanhoMinimoSenha || senha.size() > TamanhoMaximoSenha)
        return QStringLiteral("A senha do administrador deve ter de 3 a 10 caracteres.");
    return QString();
}

QString ProblemaDaEmpresa(const QString& nome)
{
    if (nome.trimmed().isEmpty() || nome.size() > 100)
        return QStringLiteral("O nome da empresa deve ter de 1 a 100 caracteres.");
    // The result is a whole code point, so a character that takes two QChars, such as an emoji, is
    // shown complete in the message.
    if (const auto c = CaractereForaDoLatin1(nome))
        return QStringLiteral("O nome da empresa tem o caractere \"%1\", que o banco de dados não guarda.")
            .arg(QString::fromUcs4(&*c, 1));
    return QString();
}

// "servidor:/dados/BDDADOS.FDB" has its colon at position 8 and is a server's;
// "/dados/a:b/BDDADOS.FDB" has one too but begins with "/", so it is a plain path.
bool BancoNoServidor(const QString& banco)
{
    // As the client library reads it: a colon after a name; a path of this machine begins with "/" or ".".
    return banco.indexOf(QLatin1Char(':')) > 0 && !banco.startsWith(QLatin1Char('/')) &&
           !banco.startsWith(QLatin1Char('.'));
}

QString BancoDaInstalacao(const QString& informado, const QString& pasta)
{
    const QString dado = informado.trimmed();
    if (dado.isEmpty())
        return QDir(pasta).filePath(NomeDoBanco);
    // A host:path is left alone, as this machine cannot resolve the server's folders. A plain
    // "../BDDADOS.FDB" given in /opt/corvane becomes /opt/BDDADOS.FDB.
    const QString banco = BancoNoServidor(dado) ? dado : QDir::cleanPath(QDir(pasta).absoluteFilePath(dado));
    const QString arquivo = arquivoDe(banco);
    // The separator is part of the test, so "/dados/XBDDADOS.FDB" is refused. Both kinds are taken
    // because the path may belong to a server on another system.
    if (!arquivo.endsWith(QLatin1Char('/') + NomeDoBanco) && !arquivo.endsWith(QLatin1Char('\\') + NomeDoBanco))
        throw std::runtime_error(QStringLiteral("%1 não serve: o banco de dados deve ser o arquivo %2 de uma pasta "
                                                "(num servidor, por exemplo servidor:/var/lib/firebird/3.0/data/%2).")
                                     .arg(dado, NomeDoBanco)
                                     .toStdString());
    return banco;
}

SituacaoBanco ExaminaBanco(const QString& banco, const QString& senhaBanco)
{
    try {
        TestaAberturaBanco(banco, Administrador, senhaBanco);
    } catch (const ErroAberturaBanco& e) {
        // The one failure that is an answer and not an error, so it has to be picked out before
        // the rest are reworded.
        if (e.motivo() == ErroAberturaBanco::Motivo::NaoExiste)
            return SituacaoBanco::Ausente;
        throw ErroBanco(textoDaFalha(e, banco), e.codigo());
    }
    if (!tabelasQueFaltam(banco, senhaBanco).isEmpty())
        throw ErroBanco(naoEDoCorvane(banco));
    return SituacaoBanco::DoCorvane;
}

void CriaBancoComAdministrador(const QString& banco, const QString& senhaBanco, const QString& usuario,
                               const QString& senha, const QString& empresa)
{
    try {
        criaComAdministrador(banco, senhaBanco, usuario, senha, empresa);
    } catch (const ErroAberturaBanco& e) {
        // Other errors, such as one from the schema script, pass through as they are; by then
        // criaComAdministrador has already tried to remove the unfinished database.
        throw ErroBanco(textoDaFalha(e, banco), e.codigo());
    }
}

void GravaDataIniInicial(const QString& pasta, const QString& banco, const QString& senhaBanco)
{
    DataIni d;
    d.senha = senhaBanco;
    d.senhaAberta = true;
    // DATA.INI names the server's folder, as the program rewrites it after a failed connection.
    const QString servidor = servidorDe(banco);
    // The file name is left out: "srv:/dados/BDDADOS.FDB" is written as "srv:/dados", and
    // "/opt/corvane/BDDADOS.FDB" as "/opt/corvane".
    const QString pastaDoBanco = servidor.isEmpty() ? pastaDe(banco) : servidor + QLatin1Char(':') + pastaDe(banco);
    GravaDataIni(LinhasDataIni(pastaDoBanco, d), QDir(pasta).filePath(ArquivoDataIni()));
}

QStringList InstalaNaPasta(const QString& pasta, const Responde& responde)
{
    // An unsuitable path throws here, before the password is asked.
    const QString banco =
        BancoDaInstalacao(responde(Pergunta{"CORVANE_DATABASE",
                                            QStringLiteral("Banco de dados (Enter: %1 nesta pasta; num servidor, "
                                                           "servidor:/pasta/%1): ")
                                                .arg(NomeDoBanco),
                                            false, true}),
                          pasta);
    const QString servidor = servidorDe(banco);
    const QString senhaBanco =
        pede(responde, "CORVANE_DB_PASSWORD",
             servidor.isEmpty() ? QStringLiteral("Senha do banco de dados (SYSDBA): ")
                                : QStringLiteral("Senha do SYSDBA do servidor %1: ").arg(servidor),
             true);

    QStringList feito;
    // Examined before the remaining questions, so a wrong password or a foreign file ends the run
    // at once, and joining an existing database asks nothing more.
    if (ExaminaBanco(banco, senhaBanco) == SituacaoBanco::DoCorvane) {
        feito << QStringLiteral("Banco existente mantido, sem alterar nenhum dado: %1").arg(banco);
    } else {
        const QString empresa = pede(responde, "CORVANE_EMPRESA",
                                     QStringLiteral("Nome da empresa (no alto da O.S. e do orçamento, enquanto não "
                                                    "houver logo): "))
                                    .trimmed();
        const QString problemaEmpresa = ProblemaDaEmpresa(empresa);
        if (!problemaEmpresa.isEmpty())
            throw std::runtime_error(problemaEmpresa.toStdString());
        const QString usuario =
            pede(responde, "CORVANE_ADMIN_USER", QStringLiteral("Nome do administrador: ")).trimmed().toUpper();
        // The password fields turn what is typed to upper case, so the first password is kept that way too.
        const QString senha = pede(responde, "CORVANE_ADMIN_PASSWORD",
                                   QStringLiteral("Primeira senha do administrador (3 a 10 caracteres): "), true)
                                  .toUpper();
        // Checked after the change to upper case, which can lengthen a text: "ß" becomes "SS". The
        // password is not trimmed, so blanks in it count.
        const QString problema = ProblemaDoAdministrador(usuario, senha);
        if (!problema.isEmpty())
            throw std::runtime_error(problema.toStdString());
        CriaBancoComAdministrador(banco, senhaBanco, usuario, senha, empresa);
        feito << QStringLiteral("Banco criado: %1 (empresa %2, administrador %3)").arg(banco, empresa, usuario);
    }
    // Reached only once the database is known to be good, so a failure earlier on leaves no
    // DATA.INI written. If this write fails after a creation, running again with the same database
    // finds it and joins it.
    GravaDataIniInicial(pasta, banco, senhaBanco);
    feito << QStringLiteral("DATA.INI gravado em %1").arg(pasta);
    return feito;
}
