/*
 * Builds grid column descriptions: money goes through a formatter, text is passed on without one.
 */
#include "finance/ColunasGrade.h"

#include "platform/Formatos.h"

RecordSetModel::Coluna ColunaMoeda(const QString& campo, const QString& titulo)
{
    return {campo, titulo,
            [](const QVariant& v) {
                // NULL leaves the cell empty, while a stored 0 still shows as a number.
                return v.isNull() ? QString() : FormataNumero(v.toDouble(), QStringLiteral("#,0.00"));
            },
            Qt::AlignRight | Qt::AlignVCenter};
}

RecordSetModel::Coluna ColunaTexto(const QString& campo, const QString& titulo, Qt::Alignment alinhamento)
{
    return {campo, titulo, {}, alinhamento};
}
