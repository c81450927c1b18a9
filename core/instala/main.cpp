// First run of an installation: creates the embedded database BDDADOS.FDB in the working directory from the
// schema script, seeds its first administrator and the workshop's company row, and writes DATA.INI with the
// database password sealed. Names and passwords come from the environment (CORVANE_EMPRESA,
// CORVANE_ADMIN_USER, CORVANE_ADMIN_PASSWORD, CORVANE_DB_PASSWORD) or are asked on the terminal; nothing is
// built in.

#include "core/DataIni.h"
#include "core/Instalacao.h"
#include "core/RaizFirebird.h"
#include "platform/data/Conexao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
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

QString pergunta(const char* variavel, const QString& texto, bool segredo)
{
    if (qEnvironmentVariableIsSet(variavel))
        return qEnvironmentVariable(variavel);
    if (!isatty(STDIN_FILENO))
        falha(QStringLiteral("%1 não definida e não há terminal para perguntar.").arg(QLatin1String(variavel)));
    std::cout << texto.toStdString() << std::flush;
    termios antes{};
    const bool semEco = segredo && tcgetattr(STDIN_FILENO, &antes) == 0;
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

int instala()
{
    if (QFileInfo::exists(ArquivoDataIni())) {
        std::cout << "DATA.INI já existe; nada a fazer." << std::endl;
        return 0;
    }
    const QString pasta = QDir::currentPath();
    const QString banco = pasta + QStringLiteral("/BDDADOS.FDB");
    const QString senhaBanco =
        pergunta("CORVANE_DB_PASSWORD", QStringLiteral("Senha do banco de dados (SYSDBA): "), true);

    if (!QFileInfo::exists(banco)) {
        const QString empresa = pergunta("CORVANE_EMPRESA",
                                         QStringLiteral("Nome da empresa (no alto da O.S. e do orçamento, enquanto não "
                                                        "houver logo): "),
                                         false)
                                    .trimmed();
        const QString problemaEmpresa = ProblemaDaEmpresa(empresa);
        if (!problemaEmpresa.isEmpty())
            falha(problemaEmpresa);
        const QString usuario =
            pergunta("CORVANE_ADMIN_USER", QStringLiteral("Nome do administrador: "), false).trimmed().toUpper();
        // The password fields turn what is typed to upper case, so the first password is kept that way too.
        const QString senha = pergunta("CORVANE_ADMIN_PASSWORD",
                                       QStringLiteral("Primeira senha do administrador (3 a 10 caracteres): "), true)
                                  .toUpper();
        const QString problema = ProblemaDoAdministrador(usuario, senha);
        if (!problema.isEmpty())
            falha(problema);
        CriaBancoComAdministrador(banco, senhaBanco, usuario, senha, empresa);
        std::cout << "Banco criado: " << banco.toStdString() << " (empresa " << empresa.toStdString()
                  << ", administrador " << usuario.toStdString() << ")" << std::endl;
    } else {
        std::cout << "Banco existente mantido: " << banco.toStdString() << std::endl;
    }

    GravaDataIniInicial(pasta, senhaBanco);
    std::cout << "DATA.INI gravado em " << pasta.toStdString() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    UsaRaizFirebirdDaInstalacao(QCoreApplication::applicationDirPath());
    try {
        return instala();
    } catch (const ErroBanco& e) {
        std::cerr << "corvane-instala: " << e.texto().toStdString() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "corvane-instala: " << e.what() << std::endl;
    }
    return 1;
}
