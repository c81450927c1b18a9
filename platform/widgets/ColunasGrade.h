#pragma once

#include "platform/data/RecordSetModel.h"

// A grid column of amounts: right-aligned, "#,0.00"; an empty value stays blank (a statement's head lines).
RecordSetModel::Coluna ColunaMoeda(const QString& campo, const QString& titulo);
// A money column's text where an empty value shows as 0,00.
QString MoedaNaGrade(const QVariant& valor);
// Display of a grid's quantities: "#,0.000", an empty value shown empty.
QString TextoQuantidade(const QVariant& v);
// A grid column of plain text or dates, as the record set holds them.
RecordSetModel::Coluna ColunaTexto(const QString& campo, const QString& titulo,
                                   Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
