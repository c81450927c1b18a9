// One backup through the tool's window, as "Iniciar Backup" runs it, timed. Run by bench/backup_vs_gbak.sh.
// Usage: backup_bench <database file> <work folder>
#include "ArquivoIni.h"
#include "UFrmBackup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cstdio>

// Exits with 2 when an argument is missing, 1 when the window does not report the backup as
// processed, and 0 otherwise.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: backup_bench <database> <work folder>\n");
        return 2;
    }
    const QString banco = QString::fromLocal8Bit(argv[1]);
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    QDir(pasta).mkpath(QStringLiteral("copia"));
    const QString ini = QDir(pasta).filePath(QStringLiteral("Config.ini"));
    // Both settings are on disk before the window exists, so it finds them whenever it reads
    // Config.ini.
    ArquivoIni::grava(ini, QStringLiteral("BACKUP_BANCO"), QStringLiteral("servidor"), banco);
    ArquivoIni::grava(ini, QStringLiteral("BACKUP_BANCO"), QStringLiteral("backup"), QDir(pasta).filePath("copia"));

    TFrmBackup janela(pasta);
    janela.show();
    // The window is on the screen, drawn, before the user presses the button.
    QCoreApplication::processEvents();
    auto* log = janela.findChild<QPlainTextEdit*>(QStringLiteral("mmAvisos"));
    QElapsedTimer relogio;
    QList<qint64> chegadas;
    // Clearing the log also emits textChanged, so the empty check keeps that out of the arrival
    // times.
    QObject::connect(log, &QPlainTextEdit::textChanged, [&] {
        if (!log->document()->isEmpty())
            chegadas << relogio.elapsed();
    });
    relogio.start();
    // The slot is called directly, so the total runs until it returns.
    janela.btnBackupClick();
    const qint64 total = relogio.elapsed();
    const QString texto = log->toPlainText();
    const bool ok = janela.processado();
    qint64 maiorIntervalo = 0;
    // Only gaps between arrivals count: arrivals at 40, 90 and 300 ms give 210, and the wait
    // before the first is left to first_line_ms.
    for (int i = 1; i < chegadas.size(); ++i)
        maiorIntervalo = qMax(maiorIntervalo, chegadas[i] - chegadas[i - 1]);
    // The first and last times print as -1 when nothing reached the log.
    std::printf("tool_ms=%lld lines=%lld first_line_ms=%lld last_line_ms=%lld max_gap_ms=%lld ok=%d\n",
                static_cast<long long>(total), static_cast<long long>(chegadas.size()),
                static_cast<long long>(chegadas.value(0, -1)),
                static_cast<long long>(chegadas.value(chegadas.size() - 1, -1)), static_cast<long long>(maiorIntervalo),
                ok ? 1 : 0);
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(texto));
    return ok ? 0 : 1;
}
