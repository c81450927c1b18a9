/*
 * Deletes old backups, copies new ones, narrows a file's rights and copies folder trees. Single
 * files go through copiaArquivo, which creates the target exclusively and removes it again on
 * failure. CopiaDuranteBackup instead follows a file that is still growing: avanca is called
 * repeatedly during the backup, then conclui once the writer has ended, which copies the rest and
 * gives the result its name. Failures surface as ErroCopia with the system's error text, except in
 * avanca, which stores the error for conclui to throw, and in the deletion, which just leaves the
 * file out of its list.
 */
#include "ArquivosBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error number is a parameter because calls made before the throw, such as close(), may change
// errno.
std::string textoErro(const QString& texto, int erro)
{
    return (texto + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(erro))).toStdString();
}

// Tries the kernel copy first and falls back to a read and write loop. On false, errno still holds
// the cause for the caller.
bool copiaBytes(int de, int para)
{
    // The kernel copies without passing the data through the program (and may share blocks).
    for (;;) {
        // Null offsets make both descriptors advance their own positions, so the fallback loop
        // continues where this one stopped. Each call asks for at most 64 MiB; 0 means the end of
        // the source.
        const ssize_t n = copy_file_range(de, nullptr, para, nullptr, 64 << 20, 0);
        if (n == 0)
            return true;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        // These four say that the kernel cannot copy between this pair of files; any other error
        // is a real failure.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return false;
        break;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t lidos = read(de, buffer, sizeof buffer);
        if (lidos == 0)
            return true;
        if (lidos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write() may take less than asked: of 65536 bytes it may accept 40000, and the next turn
        // sends the remaining 25536 from offset 40000.
        for (ssize_t escritos = 0; escritos < lidos;) {
            const ssize_t n = write(para, buffer + escritos, size_t(lidos - escritos));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            escritos += n;
        }
    }
}

// Copies one file to a name that must not exist; when it does, nothing is copied and *jaExistia is set.
void copiaArquivo(const QString& origem, const QString& destino, mode_t modo, bool* jaExistia)
{
    *jaExistia = false;
    const QByteArray de = QFile::encodeName(origem);
    const QByteArray para = QFile::encodeName(destino);
    const int fdDe = open(de.constData(), O_RDONLY | O_CLOEXEC);
    if (fdDe < 0)
        throw ErroCopia(textoErro(origem, errno));
    // O_EXCL makes the existence test and the creation one step, so no other process can slip a
    // file in between; a symbolic link under the name counts as existing too.
    const int fdPara = open(para.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fdPara < 0) {
        const int erro = errno;
        close(fdDe);
        if (erro == EEXIST) {
            *jaExistia = true;
            return;
        }
        throw ErroCopia(textoErro(destino, erro));
    }
    // The mode given to open() is cut by the umask; fchmod sets it exactly, before any data is in
    // the file.
    bool ok = fchmod(fdPara, modo) == 0 && copiaBytes(fdDe, fdPara);
    int erro = ok ? 0 : errno;
    close(fdDe);
    // close() can report a write error that was delayed. It counts only when nothing failed
    // before, so the first cause is the one reported.
    if (close(fdPara) != 0 && ok) {
        ok = false;
        erro = errno;
    }
    if (!ok) {
        // Removes only what this call created: O_EXCL ruled out an earlier file.
        unlink(para.constData());
        throw ErroCopia(textoErro(destino, erro));
    }
}

// As copiaArquivo, a file already under the name being an error.
void copiaNova(const QString& origem, const QString& destino, mode_t modo)
{
    bool jaExistia = false;
    copiaArquivo(origem, destino, modo, &jaExistia);
    if (jaExistia)
        throw ErroCopia(textoErro(destino, EEXIST));
}

bool dentroDe(const QString& caminho, const QString& raiz)
{
    // The slash is added so that "/dados2" is not taken to lie inside "/dados"; a root of "/"
    // already ends in one.
    return caminho == raiz || caminho.startsWith(raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/'));
}

void copiaConteudo(const QString& origem, const QString& destino, const QString& raiz)
{
    if (!QDir().mkpath(destino))
        throw ErroCopia(QStringLiteral("%1: não foi possível criar a pasta").arg(destino).toStdString());
    const QFileInfoList entradas =
        QDir(origem).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entrada : entradas) {
        const QString alvo = QDir(destino).filePath(entrada.fileName());
        QString fonte = entrada.filePath();
        // Tested before isDir(), which follows links: a link to a parent folder would otherwise be
        // entered again and again.
        if (entrada.isSymLink()) {
            // A link may point anywhere on the machine: only files inside the tree being copied are taken.
            const QString real = entrada.canonicalFilePath();
            // The canonical path is empty for a link whose target is missing.
            if (real.isEmpty() || !dentroDe(real, raiz) || QFileInfo(real).isDir())
                continue;
            fonte = real;
        } else if (entrada.isDir()) {
            copiaConteudo(entrada.filePath(), alvo, raiz);
            continue;
        } else if (!entrada.isFile()) {
            continue;
        }
        const QFileInfo existente(alvo);
        // exists() follows links and is false for a dangling one, hence the second test. The name
        // must be free because copiaNova refuses an existing one.
        if ((existente.exists() || existente.isSymLink()) && !QFile::remove(alvo))
            throw ErroCopia(QStringLiteral("%1: não foi possível substituir o arquivo").arg(alvo).toStdString());
        struct stat st;
        // Only the nine permission bits are carried over, not set-user-ID and the like.
        const mode_t modo = stat(QFile::encodeName(fonte).constData(), &st) == 0 ? (st.st_mode & 0777) : 0644;
        copiaNova(fonte, alvo, modo);
    }
}

} // namespace

QStringList apagaBackupsAntigos(const QString& pasta, int dias, const QDateTime& agora,
                                const FonteDataCriacao& dataCriacao)
{
    QStringList apagados;
    const QDate hoje = agora.date();
    const QDir dir(pasta);
    for (const QString& padrao : {QStringLiteral("*.fbk"), QStringLiteral("*.gbk")}) {
        // Name filters of QDir match without regard to case, as the original file search did.
        const QFileInfoList entradas = dir.entryInfoList({padrao}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& entrada : entradas) {
            const std::optional<QDateTime> criado = dataCriacao(entrada.filePath());
            // Days on the wall clock, as a fraction: today at 00:00 minus the creation date and time.
            const double idade =
                criado ? criado->date().daysTo(hoje) - criado->time().msecsSinceStartOfDay() / 86400000.0 : 0.0;
            // A file created at 18:00 two days ago has age 2 - 0.75 = 1.25: deleted with dias 1,
            // kept with dias 2. Only files really removed are listed.
            if (idade > dias && QFile::remove(entrada.filePath()))
                apagados << entrada.fileName();
        }
    }
    return apagados;
}

ResultadoCopia copiaBackup(const QString& origem, const QString& destino)
{
    bool jaExistia = false;
    copiaArquivo(origem, destino, S_IRUSR | S_IWUSR, &jaExistia);
    return jaExistia ? ResultadoCopia::JaExistia : ResultadoCopia::Copiado;
}

// Leaves the object in one of four states: name taken (m_jaExistia), following (m_para open),
// everything left to conclui (m_para -1, no error), or failed (m_erro). Nothing is thrown here for
// a failed open; conclui does that.
CopiaDuranteBackup::CopiaDuranteBackup(const QString& origem, const QString& destino, bool acompanhar)
    : m_origem(origem), m_destino(destino)
{
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink()) {
        m_jaExistia = true;
        return;
    }
    if (!acompanhar)
        return;
    // The unnamed file is made in the destination folder because a hard link cannot cross file
    // systems.
    const QByteArray pasta = QFile::encodeName(QFileInfo(destino).absolutePath());
    // Without O_TMPFILE (some file systems) everything is copied at the end.
    m_para = open(pasta.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_para < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        m_erro = errno;
    if (m_para >= 0)
        fchmod(m_para, S_IRUSR | S_IWUSR);
}

// An unnamed file that was never linked disappears when its descriptor closes, so an abandoned
// copy leaves nothing behind.
CopiaDuranteBackup::~CopiaDuranteBackup()
{
    if (m_de >= 0)
        close(m_de);
    if (m_para >= 0)
        close(m_para);
}

void CopiaDuranteBackup::avanca() noexcept
{
    // After an error every further call does nothing, which preserves the first cause.
    if (m_jaExistia || m_para < 0 || m_erro)
        return;
    if (m_de < 0) {
        m_de = open(QFile::encodeName(m_origem).constData(), O_RDONLY | O_CLOEXEC);
        if (m_de < 0)
            return; // not created yet
    }
    struct stat st;
    if (fstat(m_de, &st) != 0) {
        m_erro = errno;
        return;
    }
    // The service writes its file from start to end, never going back: what is there is final.
    while (m_copiados < st.st_size) {
        // The source is read at an explicit offset while the target advances its own position.
        // With 4096 bytes copied and a size of 10000, the call asks for 5904 bytes from offset
        // 4096.
        loff_t de = m_copiados;
        const ssize_t n = copy_file_range(m_de, &de, m_para, nullptr, size_t(st.st_size - m_copiados), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero bytes before the size just seen means the file shrank; without an error here
            // the loop would never end.
            m_erro = n < 0 ? errno : EIO;
            return;
        }
        m_copiados += n;
    }
}

ResultadoCopia CopiaDuranteBackup::conclui()
{
    if (m_jaExistia)
        return ResultadoCopia::JaExistia;
    // No unnamed file and no error: following was not asked for or not supported, so the finished
    // file is copied in one go.
    if (m_para < 0 && !m_erro)
        return copiaBackup(m_origem, m_destino);
    // The source may never have been opened, if no avanca call came after it was created.
    if (m_de < 0 && !m_erro)
        m_de = open(QFile::encodeName(m_origem).constData(), O_RDONLY | O_CLOEXEC);
    if (m_de < 0 && !m_erro)
        m_erro = errno;
    avanca();
    struct stat st;
    // Guards the link below: a copy whose length differs from the source never gets the name.
    if (!m_erro && (fstat(m_de, &st) != 0 || st.st_size != m_copiados))
        m_erro = EIO;
    if (m_erro)
        throw ErroCopia(textoErro(m_destino, m_erro));
    // The unnamed file has no path of its own; this /proc entry, followed through
    // AT_SYMLINK_FOLLOW, leads linkat to it.
    const QByteArray anonimo = QByteArray("/proc/self/fd/") + QByteArray::number(m_para);
    // linkat never replaces: a copy that appeared meanwhile stays as it is.
    if (linkat(AT_FDCWD, anonimo.constData(), AT_FDCWD, QFile::encodeName(m_destino).constData(), AT_SYMLINK_FOLLOW) !=
        0) {
        if (errno == EEXIST)
            return ResultadoCopia::JaExistia;
        throw ErroCopia(textoErro(m_destino, errno));
    }
    return ResultadoCopia::Copiado;
}

void restringeAoDono(const QString& arquivo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    struct stat st;
    if (stat(nome.constData(), &st) != 0)
        throw ErroCopia(textoErro(arquivo, errno));
    if (st.st_uid == geteuid()) {
        // The mask includes the set-ID and sticky bits, so chmod is skipped only when the rights
        // are exactly 0600.
        if ((st.st_mode & 07777) != (S_IRUSR | S_IWUSR) && chmod(nome.constData(), S_IRUSR | S_IWUSR) != 0)
            throw ErroCopia(textoErro(arquivo, errno));
        return;
    }
    // A server wrote it under its own user, with its own rights, and only the owner may change them: a copy
    // of our own, for us alone, takes its place.
    const QString copia = arquivo + QStringLiteral(".copia");
    // Clears a leftover of an interrupted run, which copiaNova would refuse.
    QFile::remove(copia);
    copiaNova(arquivo, copia, S_IRUSR | S_IWUSR);
    // Replaces the name in one step, so it is never missing. It needs write access to the folder,
    // not to the other user's file.
    if (rename(QFile::encodeName(copia).constData(), nome.constData()) != 0) {
        const int erro = errno;
        unlink(QFile::encodeName(copia).constData());
        throw ErroCopia(textoErro(arquivo, erro));
    }
}

void copiaPasta(const QString& origem, const QString& destino)
{
    const QFileInfo infoOrigem(origem);
    // Both paths are made canonical so that links or ".." cannot hide one folder being inside the
    // other.
    const QString raiz = infoOrigem.canonicalFilePath();
    const QString destinoReal = QFileInfo(destino).canonicalFilePath();
    if (raiz.isEmpty() || destinoReal.isEmpty())
        throw ErroCopia(QStringLiteral("Caminho não encontrado.").toStdString());
    // Otherwise the copy would find its own output while descending and never finish.
    if (dentroDe(destinoReal, raiz))
        throw ErroCopia(QStringLiteral("A pasta de destino está dentro da pasta de origem.").toStdString());
    // Taken from the path as given, so a linked folder keeps the link's name; "." has none and
    // uses the real folder's.
    QString nome = QDir(origem).dirName();
    if (nome.isEmpty() || nome == QLatin1String("."))
        nome = QFileInfo(raiz).fileName();
    copiaConteudo(raiz, QDir(destinoReal).filePath(nome), raiz);
}
