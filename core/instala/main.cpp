// First run of an installation: the database (CORVANE_DATABASE: by default the embedded BDDADOS.FDB in the
// working directory; host:path on a Firebird server) is created from the schema script with its first
// administrator and the workshop's company row, or, when a workstation made it already, joined as it is; then
// DATA.INI is written with the database password sealed. Names and passwords come from the environment
// (CORVANE_DB_PASSWORD, CORVANE_EMPRESA, CORVANE_ADMIN_USER, CORVANE_ADMIN_PASSWORD) or are asked on the
// terminal; nothing is built in.

#include "core/DataIni.h"
#include "core/Instalacao.h"
#include "core/RaizFirebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <iostream>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

[[noreturn]] void falha(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

QString responde(const Pergunta& p)
{
    if (qEnvironmentVariableIsSet(p.variavel))
        return qEnvironmentVariable(p.variavel);
    if (!isatty(STDIN_FILENO)) {
        if (p.opcional)
            return QString();
        falha(QStringLiteral("%1 não definida e não há terminal para perguntar.").arg(QLatin1String(p.variavel)));
    }
    std::cout << p.texto.toStdString() << std::flush;
    termios antes{};
    const bool semEco = p.segredo && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (semEco) {
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    std::string linha;
    std::getline(std::cin, linha);
    if (semEco) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::cout << std::endl;
    }
    return QString::fromStdString(linha);
}

// An installation is there already: it stays as it is, and a CORVANE_DATABASE that names another database is
// refused rather than silently left unused.
int confereInstalacao(const QString& pasta)
{
    const QString informado = qEnvironmentVariable("CORVANE_DATABASE");
    const QString atual = LeDataIni(QDir(pasta).filePath(ArquivoDataIni())).banco;
    if (!informado.trimmed().isEmpty() && BancoDaInstalacao(informado, pasta) != atual)
        falha(QStringLiteral("O DATA.INI desta pasta (%1) já aponta para %2, não para %3: nada foi alterado. Para "
                             "que esta pasta use outro banco, mova o DATA.INI para fora dela e instale de novo.")
                  .arg(pasta, atual, informado.trimmed()));
    std::cout << "DATA.INI já existe; nada a fazer." << std::endl;
    return 0;
}

int instala()
{
    const QString pasta = QDir::currentPath();
    if (QFileInfo::exists(QDir(pasta).filePath(ArquivoDataIni())))
        return confereInstalacao(pasta);
    for (const QString& linha : InstalaNaPasta(pasta, responde))
        std::cout << linha.toStdString() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    UsaRaizFirebirdDaInstalacao(QCoreApplication::applicationDirPath());
    try {
        return instala();
    } catch (const std::exception& e) {
        std::cerr << "corvane-instala: " << e.what() << std::endl;
    }
    return 1;
}
