/*
 * Reads and rewrites single keys of an INI file. le and grava share one path: carrega splits the
 * file into lines, and secaoDaLinha and chaveDaLinha classify each line while a flag tracks
 * whether the wanted section is open. grava then edits that list in memory and writes the whole of
 * it back through a QSaveFile. primeiroValor stands apart: it reads line by line, ignores sections
 * and does not trim the value. Nothing is kept between calls, so each one opens the file again.
 */
#include "ArquivoIni.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

struct Linhas
{
    // Held without their terminators; grava puts fimDeLinha back when it writes.
    QList<QByteArray> linhas;
    QByteArray fimDeLinha = "\n";
    // False for "a=1\nb=2", so that a rewrite does not add a final line break the file never had.
    bool terminaComFim = true;
};

Linhas carrega(const QString& arquivo)
{
    Linhas r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray tudo = f.readAll();
    if (tudo.isEmpty())
        return r;
    // One CRLF anywhere selects CRLF for the whole rewrite.
    if (tudo.contains("\r\n"))
        r.fimDeLinha = "\r\n";
    r.terminaComFim = tudo.endsWith('\n');
    r.linhas = tudo.split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece; kept, that piece would be written back
    // as an extra blank line.
    if (r.terminaComFim)
        r.linhas.removeLast();
    for (QByteArray& l : r.linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return r;
}

QString secaoDaLinha(const QByteArray& linha, bool* ehSecao)
{
    // "[ Dados ]" gives "Dados". "[]" is a header with an empty name, which is why callers test
    // the flag and not the name.
    const QByteArray t = linha.trimmed();
    *ehSecao = t.startsWith('[') && t.endsWith(']');
    return *ehSecao ? QString::fromUtf8(t.mid(1, t.size() - 2)).trimmed() : QString();
}

// The key of a "key=value" line, or empty for comments, blanks and section headers.
QString chaveDaLinha(const QByteArray& linha, QString* valor)
{
    const QByteArray t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('[') || t.startsWith('#'))
        return {};
    // The first "=" separates, so "a=b=c" is key "a" with value "b=c"; a line starting with "="
    // has no key.
    const int igual = t.indexOf('=');
    if (igual <= 0)
        return {};
    if (valor)
        *valor = QString::fromUtf8(t.mid(igual + 1)).trimmed();
    return QString::fromUtf8(t.left(igual)).trimmed();
}

bool mesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value is one line of the file: a line break inside it would start new keys and sections.
QString emUmaLinha(const QString& valor)
{
    QString uma = valor;
    // The pair goes first, or one CRLF would become two blanks.
    uma.replace(QLatin1String("\r\n"), QLatin1String(" "));
    uma.replace(QLatin1Char('\r'), QLatin1Char(' '));
    uma.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return uma;
}

} // namespace

namespace ArquivoIni {

QString le(const QString& arquivo, const QString& secao, const QString& chave)
{
    const Linhas l = carrega(arquivo);
    bool naSecao = false;
    for (const QByteArray& linha : l.linhas) {
        bool ehSecao = false;
        const QString nome = secaoDaLinha(linha, &ehSecao);
        if (ehSecao) {
            // Set again at each header, so keys above the first header never match and a later
            // section of the same name is searched too.
            naSecao = mesmoNome(nome, secao);
            continue;
        }
        QString valor;
        if (naSecao && mesmoNome(chaveDaLinha(linha, &valor), chave))
            return valor;
    }
    return {};
}

QString primeiroValor(const QString& arquivo, const QString& chave, bool* achou)
{
    if (achou)
        *achou = false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    while (!f.atEnd()) {
        QByteArray linha = f.readLine();
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        // Comments need no test of their own: ";Chave=x" yields the name ";Chave", which differs
        // from "Chave".
        const int igual = linha.indexOf('=');
        if (igual <= 0 || !mesmoNome(QString::fromUtf8(linha.left(igual)).trimmed(), chave))
            continue;
        // Lets the caller tell "key=" with nothing after it from a key that is missing.
        if (achou)
            *achou = true;
        // The value as it stands: a password may begin or end with a blank.
        return QString::fromUtf8(linha.mid(igual + 1));
    }
    return {};
}

void grava(const QString& arquivo, const QString& secao, const QString& chave, const QString& valorDado)
{
    const QString valor = emUmaLinha(valorDado);
    Linhas l = carrega(arquivo);
    int inicioSecao = -1;
    // The section's last key line, or its header when it has none. With the header at 0, keys at 1
    // and 2 and a blank at 3, a new key is inserted at 3, ahead of the blank.
    int ultimaDaSecao = -1;
    int linhaDaChave = -1;
    bool naSecao = false;
    for (int i = 0; i < l.linhas.size(); ++i) {
        bool ehSecao = false;
        const QString nome = secaoDaLinha(l.linhas[i], &ehSecao);
        if (ehSecao) {
            if (naSecao)
                break;
            naSecao = mesmoNome(nome, secao);
            if (naSecao) {
                inicioSecao = i;
                ultimaDaSecao = i;
            }
            continue;
        }
        if (!naSecao)
            continue;
        QString atual;
        const QString nomeChave = chaveDaLinha(l.linhas[i], &atual);
        if (nomeChave.isEmpty())
            continue;
        ultimaDaSecao = i;
        if (mesmoNome(nomeChave, chave)) {
            // chaveDaLinha trims what it reads, so the new value is trimmed for the comparison
            // only.
            if (atual == valor.trimmed())
                return; // already so: the file stays byte for byte as it was
            linhaDaChave = i;
            break;
        }
    }

    if (linhaDaChave >= 0) {
        // The key keeps the spelling it has in the file, not the caller's; blanks around "=" are
        // dropped.
        const QString nomeChave = chaveDaLinha(l.linhas[linhaDaChave], nullptr);
        l.linhas[linhaDaChave] = (nomeChave + QLatin1Char('=') + valor).toUtf8();
    } else if (inicioSecao >= 0) {
        l.linhas.insert(ultimaDaSecao + 1, (chave + QLatin1Char('=') + valor).toUtf8());
    } else {
        l.linhas.append(('[' + secao + ']').toUtf8());
        l.linhas.append((chave + QLatin1Char('=') + valor).toUtf8());
        l.terminaComFim = true;
    }

    QSaveFile f(arquivo);
    // Where no temporary file can be created beside the target, the target itself is written, and
    // the replacement is then no longer a single step.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroGravacaoIni(
            QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()).toStdString());
    for (int i = 0; i < l.linhas.size(); ++i) {
        f.write(l.linhas[i]);
        if (i + 1 < l.linhas.size() || l.terminaComFim)
            f.write(l.fimDeLinha);
    }
    // The writes above are not checked one by one: QSaveFile remembers a failed write and commit()
    // reports it.
    if (!f.commit())
        throw ErroGravacaoIni(
            QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()).toStdString());
}

} // namespace ArquivoIni
