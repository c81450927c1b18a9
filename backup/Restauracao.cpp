#include "Restauracao.h"

#include "NomesBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool emUso(const QString& banco, const LocalBanco& local, const Credenciais& credenciais)
{
    try {
        return outrasConexoes(local.noMesmoServidor(banco), credenciais) > 0;
    } catch (const ErroFirebird& e) {
        // A file that does not open as a database is not in use; the restore replaces it.
        return e.bancoEmUso();
    }
}

} // namespace

void restauraBanco(const QString& arquivoBackup, const LocalBanco& banco, const Credenciais& credenciais,
                   const RecebeLinha& linha)
{
    const QString alvo = banco.caminho;
    const QString antigo = nomeAntigo(alvo);
    const bool haviaBanco = QFileInfo::exists(alvo);
    if (haviaBanco) {
        // Checked before the trial attach, which touches the database's header.
        if (QFileInfo::exists(antigo) || QFileInfo(antigo).isSymLink())
            throw RestauracaoRecusada(QStringLiteral("Já existe o arquivo %1: o banco de dados atual não foi "
                                                     "substituído.")
                                          .arg(QDir::toNativeSeparators(antigo))
                                          .toStdString());
        if (emUso(alvo, banco, credenciais))
            throw RestauracaoRecusada(
                QStringLiteral("O banco de dados está em uso! Feche o sistema em todos os computadores e "
                               "tente novamente.")
                    .toStdString());
        if (!QFile::rename(alvo, antigo))
            throw RestauracaoRecusada(
                QStringLiteral("Não foi possível renomear o banco de dados atual para %1.").arg(antigo).toStdString());
    }
    try {
        ServicoFirebird(banco, credenciais).restaura(arquivoBackup, alvo, linha);
    } catch (...) {
        // Whatever the failed restore left under the target's name is incomplete.
        if (QFileInfo::exists(alvo))
            QFile::remove(alvo);
        if (haviaBanco)
            QFile::rename(antigo, alvo);
        throw;
    }
}
