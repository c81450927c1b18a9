/*
 * Checks the data typed for a new installation, then builds the database and writes its DATA.INI.
 * The two checks return a message or empty text and touch nothing; the creation does not call
 * them, so callers run them first. Creation and DATA.INI are separate calls and both take the
 * database password.
 */
#include "core/Instalacao.h"

#include "core/CriaBanco.h"
#include "core/DataIni.h"
#include "core/LoginUsuario.h"
#include "core/Senhas.h"
#include "platform/Caracteres.h"
#include "platform/data/Conexao.h"

#include <QDir>
#include <QFile>

QString ProblemaDoAdministrador(const QString& usuario, const QString& senha)
{
    // Blanks alone are refused, yet surrounding blanks count towards the length: 18 letters with 3
    // spaces make 21 and fail.
    if (usuario.trimmed().isEmpty() || usuario.size() > 20)
        return QStringLiteral("O nome do administrador deve ter de 1 a 20 caracteres.");
    if (senha.size() < TamanhoMinimoSenha || senha.size() > TamanhoMaximoSenha)
        return QStringLiteral("A senha do administrador deve ter de 3 a 10 caracteres.");
    return QString();
}

QString ProblemaDaEmpresa(const QString& nome)
{
    if (nome.trimmed().isEmpty() || nome.size() > 100)
        return QStringLiteral("O nome da empresa deve ter de 1 a 100 caracteres.");
    // The code point is a full 32-bit value, so an emoji, which takes two UTF-16 units, still
    // appears whole in the message.
    if (const auto c = CaractereForaDoLatin1(nome))
        return QStringLiteral("O nome da empresa tem o caractere \"%1\", que o banco de dados não guarda.")
            .arg(QString::fromUcs4(&*c, 1));
    return QString();
}

void CriaBancoComAdministrador(const QString& banco, const QString& senhaBanco, const QString& usuario,
                               const QString& senha, const QString& empresa)
{
    try {
        CriaBancoDados(banco, QStringLiteral("SYSDBA"), senhaBanco, ScriptDoEsquema());
        // Declared inside the try, so unwinding destroys the connection before the handler removes
        // the file.
        Conexao c;
        c.abre({banco, QStringLiteral("SYSDBA"), senhaBanco});
        c.executa(
             QStringLiteral("INSERT INTO USUARIOS (USUARIO, SENHA, ADMINISTRA, ACESSO) VALUES (?, ?, ?, ?)"),
             {usuario, GeraHashSenha(senha), QStringLiteral("S"), QString(TotalEntradasComAcesso, QLatin1Char('S'))})
            .finish();
        c.executa(QStringLiteral("INSERT INTO EMPRESA (NOME) VALUES (?)"), {empresa}).finish();
        c.fecha();
    } catch (...) {
        QFile::remove(banco); // the next run starts again
        throw;
    }
}

void GravaDataIniInicial(const QString& pasta, const QString& senhaBanco)
{
    DataIni d;
    d.senha = senhaBanco;
    d.senhaAberta = true;
    GravaDataIni(LinhasDataIni(pasta, d), QDir(pasta).filePath(ArquivoDataIni()));
}
