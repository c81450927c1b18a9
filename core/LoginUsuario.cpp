/*
 * Reads the users into memory, matches what was typed against them and fills the session for the
 * user found. Row order matters, since both searches stop at the first match. EfetuaLogin compares
 * no password itself, so a successful LocalizaLogin must come before it.
 */
#include "core/LoginUsuario.h"

#include "core/SessaoUsuario.h"
#include "core/Senhas.h"
#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

QVector<UsuarioCadastrado> LeUsuarios(RecordSet& cadeia)
{
    cadeia.close();
    cadeia.setCommandText(QStringLiteral("Select * from USUARIOS"));
    cadeia.open();
    QVector<UsuarioCadastrado> usuarios;
    for (cadeia.first(); !cadeia.eof(); cadeia.next())
        usuarios.append({cadeia.asString(QStringLiteral("USUARIO")), cadeia.asString(QStringLiteral("SENHA")),
                         cadeia.asString(QStringLiteral("ADMINISTRA")), cadeia.asString(QStringLiteral("ACESSO"))});
    return usuarios;
}

int LocalizaLogin(const QVector<UsuarioCadastrado>& usuarios, const QString& nome, const QString& senha)
{
    // The name is compared first, so the password check runs only for rows with that name.
    for (int i = 0; i < usuarios.size(); ++i)
        if (usuarios[i].usuario == nome && ConfereSenha(senha, usuarios[i].senha))
            return i;
    return -1;
}

int NivelDaSenha(const QVector<UsuarioCadastrado>& usuarios, const QString& senha, int linhas)
{
    QVector<QString> armazenadas;
    armazenadas.reserve(usuarios.size());
    for (const UsuarioCadastrado& u : usuarios)
        armazenadas.append(u.senha);
    // The list keeps the order of the users, so the index found fits both. If rows 0 (\"N\") and 1
    // (\"S\") share the password, row 0 decides and the result is 2.
    const int i = PrimeiraSenhaQueConfere(senha, armazenadas, linhas);
    if (i < 0)
        return 0;
    return usuarios[i].administra == QLatin1String("S") ? 1 : 2;
}

void EfetuaLogin(const UsuarioCadastrado& u, const QString& senhaDigitada, Conexao& conexao)
{
    Sessao.Administrador = u.administra;
    Sessao.AcessoUsuario = u.acesso;
    Sessao.Usuario = u.usuario;
    NivelAcesso = 0;
    if (SenhaPedeNovoResumo(u.senha))
        conexao
            .executa(QStringLiteral("UPDATE USUARIOS SET SENHA = ? WHERE USUARIO = ? AND SENHA = ?"),
                     {GeraHashSenha(senhaDigitada), u.usuario, u.senha})
            .finish();
}
