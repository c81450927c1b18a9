// One backup through the tool's window, as "Iniciar Backup" runs it, timed. Run by bench/backup_vs_gbak.sh.
// Usage: backup_bench <database: a file, or host:path on a server> <installation folder> [log file]
// The installation folder is where the tool keeps Config.ini and the engine writes the day's backup; a
// DATA.INI in the working directory gives the password for a server. The log file, when named, receives the
// window's log as the user sees it, one line per line.
#include "ArquivoIni.h"
#include "MensagemBackup.h"
#include "UFrmBackup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>

namespace {

// Every time the log's box is drawn, and when.
class Pinturas : public QObject
{
public:
    explicit Pinturas(const QElapsedTimer& relogio) : m_relogio(relogio) {}
    QList<qint64> quando;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && m_relogio.isValid())
            quando << m_relogio.elapsed();
        return false;
    }

private:
    const QElapsedTimer& m_relogio;
};

bool gravaLog(const QPlainTextEdit* log, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (QTextBlock b = log->document()->firstBlock(); b.isValid(); b = b.next())
        f.write(b.text().toUtf8() + '\n');
    return f.error() == QFile::NoError;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: backup_bench <database> <installation folder> [log file]\n");
        return 2;
    }
    const QString banco = QString::fromLocal8Bit(argv[1]);
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    QDir(pasta).mkpath(QStringLiteral("copia"));
    const QString ini = QDir(pasta).filePath(QStringLiteral("Config.ini"));
    ArquivoIni::grava(ini, QStringLiteral("BACKUP_BANCO"), QStringLiteral("servidor"), banco);
    ArquivoIni::grava(ini, QStringLiteral("BACKUP_BANCO"), QStringLiteral("backup"), QDir(pasta).filePath("copia"));

    // A message box would wait for a user who is not there: its text goes to the error output.
    InstalaRespondedorMensagem(
        [](const QString& texto, TipoMensagem) { std::fprintf(stderr, "message: %s\n", qPrintable(texto)); });
    TFrmBackup janela(pasta);
    janela.show();
    // The window is on the screen, drawn, before the user presses the button.
    QCoreApplication::processEvents();
    auto* log = janela.findChild<QPlainTextEdit*>(QStringLiteral("mmAvisos"));
    QElapsedTimer relogio;
    Pinturas pinturas(relogio);
    log->viewport()->installEventFilter(&pinturas);
    relogio.start();
    janela.btnBackupClick();
    const qint64 total = relogio.elapsed();
    const bool ok = janela.processado();
    qint64 maiorIntervalo = 0;
    for (int i = 1; i < pinturas.quando.size(); ++i)
        maiorIntervalo = qMax(maiorIntervalo, pinturas.quando[i] - pinturas.quando[i - 1]);
    std::printf("tool_ms=%lld lines=%d draws=%lld first_draw_ms=%lld max_gap_ms=%lld ok=%d\n",
                static_cast<long long>(total), log->document()->blockCount(),
                static_cast<long long>(pinturas.quando.size()), static_cast<long long>(pinturas.quando.value(0, -1)),
                static_cast<long long>(maiorIntervalo), ok ? 1 : 0);
    if (argc > 3 && !gravaLog(log, QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "could not write %s\n", argv[3]);
        return 1;
    }
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(log->toPlainText()));
    return ok ? 0 : 1;
}
