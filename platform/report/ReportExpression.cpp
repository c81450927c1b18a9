/*
 * Turns bracketed report text into expression trees by recursive descent. parseReportTemplate cuts
 * a text into literals and bracket contents and hands the latter to parseReportExpression, which
 * runs a fresh Parser on them. The Parser's methods call each other from the loosest binding
 * operator to the tightest: comparison, additive, term, unary, primary. They share one cursor,
 * m_pos, and one error text. A null result travels up through the callers, and names are stored
 * unresolved.
 */
#include "platform/report/ReportExpression.h"

namespace {

class Parser
{
public:
    explicit Parser(const QString& s) : m_s(s) {}

    std::unique_ptr<ReportExpr> parse(QString* error)
    {
        std::unique_ptr<ReportExpr> e = comparison();
        skipSpace();
        // comparison() stops at the first character it can't use, so leftovers such as the 2 in "1
        // 2" must be caught here or they would be dropped silently.
        if (e && m_pos < m_s.size())
            fail(QStringLiteral("caractere inesperado '%1'").arg(m_s[m_pos]));
        if (!m_error.isEmpty()) {
            if (error)
                *error = m_error;
            return nullptr;
        }
        return e;
    }

private:
    // The first reason wins. In "(1+" primary() reports an incomplete expression, and the missing
    // ')' noticed on the way out doesn't replace it.
    void fail(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

    void skipSpace()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
    }

    bool take(QChar c)
    {
        skipSpace();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    static std::unique_ptr<ReportExpr> binary(ReportExpr::Type t, std::unique_ptr<ReportExpr> a,
                                              std::unique_ptr<ReportExpr> b)
    {
        auto e = std::make_unique<ReportExpr>();
        e->type = t;
        e->a = std::move(a);
        e->b = std::move(b);
        return e;
    }

    std::unique_ptr<ReportExpr> comparison()
    {
        std::unique_ptr<ReportExpr> left = additive();
        if (!left)
            return nullptr;
        // Two-character operators come before their one-character prefixes: with "<" tried first,
        // "A<=5" would take "<" and then fail on "=".
        static const struct
        {
            const char* op;
            ReportExpr::Type type;
        } ops[] = {{"<>", ReportExpr::NotEqual}, {"<=", ReportExpr::LessEqual}, {">=", ReportExpr::GreaterEqual},
                   {"=", ReportExpr::Equal},     {"<", ReportExpr::Less},       {">", ReportExpr::Greater}};
        skipSpace();
        for (const auto& o : ops) {
            const QLatin1String op(o.op);
            if (QStringView(m_s).mid(m_pos).startsWith(op)) {
                m_pos += op.size();
                // The right side is additive(), so comparisons don't chain: in "A=B=C" the second
                // "=" is left over and parse() rejects it.
                std::unique_ptr<ReportExpr> e = binary(o.type, std::move(left), additive());
                return e->b ? std::move(e) : nullptr;
            }
        }
        return left;
    }

    std::unique_ptr<ReportExpr> additive()
    {
        std::unique_ptr<ReportExpr> left = term();
        // Folding into left on each turn groups operators leftwards: "10-4-3" becomes (10-4)-3,
        // which is 3, not 9.
        while (left) {
            if (take(QLatin1Char('+')))
                left = binary(ReportExpr::Add, std::move(left), term());
            else if (take(QLatin1Char('-')))
                left = binary(ReportExpr::Subtract, std::move(left), term());
            else
                break;
            // binary() builds the node even when the right operand failed, so a missing b is the
            // sign of that failure.
            if (!left->b)
                return nullptr;
        }
        return left;
    }

    // Supplies the operands of additive(), so "2+3*4" is read as 2+(3*4).
    std::unique_ptr<ReportExpr> term()
    {
        std::unique_ptr<ReportExpr> left = unary();
        while (left) {
            if (take(QLatin1Char('*')))
                left = binary(ReportExpr::Multiply, std::move(left), unary());
            else if (take(QLatin1Char('/')))
                left = binary(ReportExpr::Divide, std::move(left), unary());
            else
                break;
            if (!left->b)
                return nullptr;
        }
        return left;
    }

    // Calls itself, so signs may repeat: "--5" negates twice. The sign binds tighter than *,
    // making "-2*3" (-2)*3.
    std::unique_ptr<ReportExpr> unary()
    {
        if (take(QLatin1Char('-'))) {
            std::unique_ptr<ReportExpr> inner = unary();
            if (!inner)
                return nullptr;
            auto e = std::make_unique<ReportExpr>();
            e->type = ReportExpr::Negate;
            e->a = std::move(inner);
            return e;
        }
        return primary();
    }

    std::unique_ptr<ReportExpr> primary()
    {
        skipSpace();
        if (m_pos >= m_s.size()) {
            fail(QStringLiteral("expressão incompleta"));
            return nullptr;
        }
        const QChar c = m_s[m_pos];
        if (take(QLatin1Char('('))) {
            std::unique_ptr<ReportExpr> e = comparison();
            if (!take(QLatin1Char(')'))) {
                fail(QStringLiteral("falta ')'"));
                return nullptr;
            }
            return e;
        }
        if (c.isDigit())
            return numberLiteral();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return stringLiteral(c);
        if (c.isLetter() || c == QLatin1Char('_'))
            return name();
        fail(QStringLiteral("caractere inesperado '%1'").arg(c));
        return nullptr;
    }

    std::unique_ptr<ReportExpr> numberLiteral()
    {
        const int start = m_pos;
        while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == QLatin1Char('.')))
            ++m_pos;
        bool ok = false;
        auto e = std::make_unique<ReportExpr>();
        e->type = ReportExpr::Number;
        e->number = m_s.mid(start, m_pos - start).toDouble(&ok);
        if (!ok) {
            fail(QStringLiteral("número inválido"));
            return nullptr;
        }
        return e;
    }

    // There is no escape: the text runs to the next quote of the same kind, so a text holding an
    // apostrophe needs double quotes around it.
    std::unique_ptr<ReportExpr> stringLiteral(QChar quote)
    {
        const int end = m_s.indexOf(quote, m_pos + 1);
        if (end < 0) {
            fail(QStringLiteral("texto sem fim"));
            return nullptr;
        }
        auto e = std::make_unique<ReportExpr>();
        e->type = ReportExpr::String;
        e->text = m_s.mid(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        return e;
    }

    QString identifier()
    {
        const int start = m_pos;
        while (m_pos < m_s.size() && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == QLatin1Char('_')))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

    std::unique_ptr<ReportExpr> name()
    {
        const QString first = identifier();
        // SUM and IIF are functions only with a '(' after them; otherwise they are ordinary names.
        // Case doesn't matter.
        if (first.compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0 && take(QLatin1Char('('))) {
            std::unique_ptr<ReportExpr> inner = comparison();
            if (!inner || !take(QLatin1Char(')'))) {
                fail(QStringLiteral("falta ')'"));
                return nullptr;
            }
            auto e = std::make_unique<ReportExpr>();
            e->type = ReportExpr::Sum;
            e->a = std::move(inner);
            return e;
        }
        if (first.compare(QLatin1String("IIF"), Qt::CaseInsensitive) == 0 && take(QLatin1Char('('))) {
            auto e = std::make_unique<ReportExpr>();
            e->type = ReportExpr::If;
            // Each argument is parsed only if the previous one and its comma succeeded, so a null
            // c stands for a failure at any of these steps.
            e->a = comparison();
            if (e->a && take(QLatin1Char(',')))
                e->b = comparison();
            if (e->b && take(QLatin1Char(',')))
                e->c = comparison();
            if (!e->c || !take(QLatin1Char(')'))) {
                fail(QStringLiteral("IIF pede (condição, valor, valor)"));
                return nullptr;
            }
            return e;
        }
        auto e = std::make_unique<ReportExpr>();
        e->type = ReportExpr::Name;
        // ITENS.VALOR gives text ITENS and name VALOR; a lone VALOR leaves text empty.
        if (m_pos < m_s.size() && m_s[m_pos] == QLatin1Char('.')) {
            ++m_pos;
            e->text = first;
            e->name = identifier();
            if (e->name.isEmpty()) {
                fail(QStringLiteral("falta o nome do campo"));
                return nullptr;
            }
        } else {
            e->name = first;
        }
        return e;
    }

    // A reference, so the string must outlive the Parser; parseReportExpression creates and uses
    // it within one statement.
    const QString& m_s;
    int m_pos = 0;
    QString m_error;
};

} // namespace

std::unique_ptr<ReportExpr> parseReportExpression(const QString& text, QString* error)
{
    return Parser(text).parse(error);
}

ReportTemplate parseReportTemplate(const QString& text)
{
    ReportTemplate t;
    // Gathers plain text until an expression is accepted, so the pieces around a rejected bracket
    // join into one part: "Tel [ ] 5" ends as a single literal.
    QString literal;
    int pos = 0;
    while (pos < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), pos);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (open < 0 || close < 0) {
            literal += text.mid(pos);
            break;
        }
        literal += text.mid(pos, open - pos);
        std::unique_ptr<ReportExpr> e = parseReportExpression(text.mid(open + 1, close - open - 1));
        if (e) {
            if (!literal.isEmpty())
                t.parts.append({literal, nullptr});
            literal.clear();
            // Shared ownership lets a part be copied along with its vector, which a unique_ptr
            // would forbid.
            t.parts.append({QString(), std::shared_ptr<ReportExpr>(std::move(e))});
        } else {
            literal += text.mid(open, close - open + 1);
        }
        pos = close + 1;
    }
    if (!literal.isEmpty())
        t.parts.append({literal, nullptr});
    return t;
}
