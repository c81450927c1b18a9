/*
 * Builds column descriptions for RecordSetModel and formats amounts with two decimals and
 * quantities with three.
 */
#include "platform/widgets/ColunasGrade.h"

#include "platform/Formatos.h"

RecordSetModel::Coluna ColunaMoeda(const QString& campo, const QString& titulo)
{
    return {campo, titulo, [](const QVariant& v) { return FormataValor(v, QStringLiteral("#,0.00")); },
            Qt::AlignRight | Qt::AlignVCenter};
}

QString MoedaNaGrade(const QVariant& valor)
{
    // A null becomes 0.0 before formatting, whereas ColunaMoeda hands the null itself to
    // FormataValor.
    return FormataNumero(valor.isNull() ? 0.0 : valor.toDouble(), QStringLiteral("#,0.00"));
}

QString TextoQuantidade(const QVariant& v)
{
    return FormataValor(v, QStringLiteral("#,0.000"));
}

RecordSetModel::Coluna ColunaTexto(const QString& campo, const QString& titulo, Qt::Alignment alinhamento)
{
    return {campo, titulo, {}, alinhamento};
}
