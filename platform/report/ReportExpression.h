#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class ReportDataSource;

// An expression between brackets in a report text: numbers, 'texts', fields (DATA.FIELD or FIELD),
// variables (PAGE, TOTALPAGES, DATE, TIME, LINE and the report's own), SUM(expression), + - * / and parentheses,
// comparisons (= <> < <= > >=) and IIF(condition, then, else).
struct ReportExpr
{
    enum Type
    {
        Number,
        String,
        Name, // a field or a variable, resolved on first use
        Sum,
        Negate,
        Add,
        Subtract,
        Multiply,
        Divide,
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        If // a ? b : c
    };
    Type type = Number;
    double number = 0;
    QString text;     // String: the text; Name: the data name part (empty when unqualified)
    QString name;     // Name: the field or variable name
    std::unique_ptr<ReportExpr> a, b, c;

    // Resolution of a Name, kept by the engine after the first evaluation.
    mutable bool resolved = false;
    mutable int variable = -1; // index of a variable, or -1 for a field
    mutable int data = -1;     // index of the data source of a field
    mutable int field = -1;
};

// A text split into literal parts and expressions: "Total: [SUM(TOTAL)]".
struct ReportTemplate
{
    struct Part
    {
        QString literal;
        std::shared_ptr<ReportExpr> expr; // null for a literal part
    };
    QVector<Part> parts;

    bool isLiteral() const { return parts.size() <= 1 && (parts.isEmpty() || !parts[0].expr); }
};

// Parses one expression; a syntax error gives null and its reason.
std::unique_ptr<ReportExpr> parseReportExpression(const QString& text, QString* error = nullptr);

// Splits a text at its brackets. An expression that does not parse stays as literal text, brackets included.
ReportTemplate parseReportTemplate(const QString& text);
