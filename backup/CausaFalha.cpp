/*
 * Turns an engine error into the message the user reads. mensagemDeFalha has causaDaFalha pick one
 * cause from the engine and system codes the error carries, then textoDaCausa words it for a
 * backup or a restore. The error's own text is only appended as detail and plays no part in
 * choosing the cause.
 */
#include "CausaFalha.h"

#include <QDir>
#include <cerrno>
#include <iberror.h>
#include <initializer_list>

namespace {

bool algumCodigo(const ErroFirebird& erro, std::initializer_list<long> codigos)
{
    for (long c : codigos)
        if (erro.tem(c))
            return true;
    return false;
}

bool algumErroDoSistema(const ErroFirebird& erro, std::initializer_list<int> erros)
{
    for (int e : erros)
        if (erro.temErroDoSistema(e))
            return true;
    return false;
}

// The folder appears only in the disk space and folder messages; the other causes ignore it.
QString textoDaCausa(CausaFalha causa, Operacao operacao, const QString& pasta)
{
    const bool restauracao = operacao == Operacao::Restauracao;
    const QString nomePasta = QDir::toNativeSeparators(pasta);
    switch (causa) {
    case CausaFalha::BackupDanificado:
        return QStringLiteral("O arquivo de backup está danificado ou incompleto.");
    case CausaFalha::NaoEBackup:
        return QStringLiteral("O arquivo escolhido não é um backup do banco de dados.");
    case CausaFalha::DiscoCheio:
        return (restauracao ? QStringLiteral("Não há espaço livre no disco da pasta \"%1\" para restaurar o banco de "
                                             "dados.")
                            : QStringLiteral("Não há espaço livre no disco da pasta \"%1\" para gravar o backup."))
            .arg(nomePasta);
    case CausaFalha::PastaSemGravacao:
        return (restauracao ? QStringLiteral("Não foi possível criar o banco de dados na pasta \"%1\": a pasta não "
                                             "existe ou o banco de dados não tem permissão de gravar nela.")
                            : QStringLiteral("Não foi possível gravar o backup na pasta \"%1\": a pasta não existe ou "
                                             "o banco de dados não tem permissão de gravar nela."))
            .arg(nomePasta);
    case CausaFalha::ServidorNaoResponde:
        return QStringLiteral("O servidor do banco de dados não respondeu: verifique se ele está ligado e se este "
                              "computador o alcança pela rede.");
    case CausaFalha::SenhaRecusada:
        return QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha.");
    // Leaves the switch for the general sentence below, which names only the operation that
    // failed.
    case CausaFalha::Outra:
        break;
    }
    return restauracao ? QStringLiteral("A restauração não pôde ser concluída.")
                       : QStringLiteral("O backup não pôde ser feito.");
}

} // namespace

// One error may carry several codes, and the first test that matches decides, so the order of the
// tests is part of the result. With isc_gbak_open_bkup_error and ENOSPC together the answer is
// DiscoCheio, because space is tested before the folder. isc_io_create_err alone does not blame
// the folder: it also needs a system error such as EACCES or ENOENT.
CausaFalha causaDaFalha(const ErroFirebird& erro)
{
    if (algumCodigo(erro, {isc_network_error, isc_net_connect_err, isc_net_connect_listen_err, isc_net_read_err,
                           isc_net_write_err, isc_net_lookup_err, isc_conn_lost, isc_net_server_shutdown,
                           isc_net_event_connect_timeout}))
        return CausaFalha::ServidorNaoResponde;
    // EDQUOT, a used-up disk quota, counts as a full disk even when the disk itself has room.
    if (erro.tem(isc_gbak_disk_space_ex) || algumErroDoSistema(erro, {ENOSPC, EDQUOT}))
        return CausaFalha::DiscoCheio;
    // The engine could not create the backup file, or the database file of a restore.
    if (erro.tem(isc_gbak_open_bkup_error) ||
        (erro.tem(isc_io_create_err) && algumErroDoSistema(erro, {EACCES, EPERM, EROFS, ENOENT, ENOTDIR})))
        return CausaFalha::PastaSemGravacao;
    if (algumCodigo(erro,
                    {isc_gbak_read_error, isc_gbak_unexp_eof, isc_gbak_bkup_corrupt, isc_gbak_rec_len_exp,
                     isc_gbak_inv_rec_len, isc_gbak_exp_data_type, isc_gbak_unk_rec_type, isc_gbak_xdr_len_expected,
                     isc_gbak_decomp_len_error, isc_gbak_string_trunc, isc_gbak_inv_array_dim}))
        return CausaFalha::BackupDanificado;
    if (algumCodigo(erro, {isc_gbak_missing_bkup_desc, isc_gbak_inv_bkup_ver}))
        return CausaFalha::NaoEBackup;
    if (algumCodigo(erro, {isc_login, isc_login_error}))
        return CausaFalha::SenhaRecusada;
    // An error built from plain text with code 0, as executa does for the service's "ERROR:"
    // lines, holds no codes and ends here; its text still reaches the user through
    // mensagemDeFalha.
    return CausaFalha::Outra;
}

// The engine's text is joined on rather than passed through arg(), so a "%1" inside it stays as
// written.
QString mensagemDeFalha(const ErroFirebird& erro, Operacao operacao, const QString& pasta, const QString& oQueFicou)
{
    return textoDaCausa(causaDaFalha(erro), operacao, pasta) + QLatin1Char(' ') + oQueFicou + QStringLiteral("\n\n") +
           erro.texto();
}
