/*
 * Walks the script once, gathering text in atual until the current terminator turns up outside
 * comments and quotes; fecha() then decides whether that text is a statement to return, a change
 * of terminator or something to drop.
 */
#include "platform/data/ScriptSql.h"

#include <QRegularExpression>

QStringList DivideScriptSql(const QString& script)
{
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    const int n = int(script.size());
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto fecha = [&]() {
        const QString c = atual.trimmed();
        atual.clear();
        if (c.isEmpty())
            return;
        const auto m = setTerm.match(c);
        if (m.hasMatch()) {
            terminador = m.captured(1);
            return;
        }
        if (c.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0 ||
            c.compare(QLatin1String("COMMIT WORK"), Qt::CaseInsensitive) == 0)
            return;
        comandos << c;
    };
    for (int i = 0; i < n; ++i) {
        const QChar ch = script.at(i);
        if (ch == '-' && i + 1 < n && script.at(i + 1) == '-') {
            while (i < n && script.at(i) != '\n')
                ++i;
            // The line break stays in place of the comment, so the words on either side do not run
            // together.
            atual += '\n';
            continue;
        }
        if (ch == '/' && i + 1 < n && script.at(i + 1) == '*') {
            const int fim = script.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 1;
            atual += ' ';
            continue;
        }
        if (ch == '\'' || ch == '"') {
            // A doubled quote needs no case of its own: 'a''b' is taken as two strings side by
            // side, both copied unchanged. Without a closing quote the rest of the script is
            // taken.
            const int fim = script.indexOf(ch, i + 1);
            const int ate = fim < 0 ? n - 1 : fim;
            atual += script.mid(i, ate - i + 1);
            i = ate;
            continue;
        }
        if (script.mid(i, terminador.size()) == terminador) {
            // "SET TERM ^ ;" ends with the old terminator: the new one is read from the text itself.
            fecha();
            i += int(terminador.size()) - 1;
            continue;
        }
        atual += ch;
    }
    // The last statement may come without a terminator.
    fecha();
    return comandos;
}
