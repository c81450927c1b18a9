#pragma once

#include "platform/report/ReportLayout.h"

#include <QStringList>

// The printouts of a service order or estimate draw on two data names, each row carrying the item and,
// repeated, the order's header, customer, vehicle, payment method and company data; the variables
// FIGURA (the company's header picture) and PARCELAS (the instalment plan text) come from the caller.
namespace LayoutsOrdemServico {

inline const QString Servicos = QStringLiteral("frxDBServico");
inline const QString Produtos = QStringLiteral("frxDBProduto");

enum class Tipo { OrdemServico, Orcamento };
// The columns of every row of both data names.
QStringList Campos(Tipo tipo);

// The shop copy of a service order: no value, total, discount or company message. The priced printouts are
// the layout files RelOrdemServico.fr3 and RelOrcamento.fr3 alone (the shipped defaults live in reports/); the
// shop copy's header is the one of the shipped order layout.
ReportLayout CopiaOficina();

} // namespace LayoutsOrdemServico
