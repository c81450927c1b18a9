#pragma once

#include "platform/report/ReportLayout.h"

#include <QStringList>

// The printouts of a service order or estimate draw on two data names, each row carrying the item and,
// repeated, the order's header, customer, vehicle, payment method and company data; the variables come from
// the caller.
namespace LayoutsOrdemServico {

inline const QString Servicos = QStringLiteral("frxDBServico");
inline const QString Produtos = QStringLiteral("frxDBProduto");

// The company's header picture (its file) and the instalment plan text.
inline const QString Figura = QStringLiteral("FIGURA");
inline const QString Parcelas = QStringLiteral("PARCELAS");
// Where the company has no header picture, the lines printed in its place (empty where there is one): its
// name; street and district; city, state and CEP; its telephone.
inline const QStringList LinhasEmpresa = {QStringLiteral("EMPRESA_NOME"), QStringLiteral("EMPRESA_ENDERECO"),
                                          QStringLiteral("EMPRESA_CIDADE"), QStringLiteral("EMPRESA_TELEFONE")};
// Every variable, as the designer offers them.
QStringList Variaveis();

enum class Tipo { OrdemServico, Orcamento };
// The columns of every row of both data names.
QStringList Campos(Tipo tipo);

// The shop copy of a service order: no value, total, discount or company message. The priced printouts are
// the layout files RelOrdemServico.fr3 and RelOrcamento.fr3 alone (the shipped defaults live in reports/); the
// shop copy's header is the one of the shipped order layout.
ReportLayout CopiaOficina();

} // namespace LayoutsOrdemServico
