#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

class QWidget;

// "RELATORIO DE ESTOQUE DE PRODUTOS": the products of one selection with their price, stock and stock value,
// a "*" beside those below their minimum stock, and the totals.
class TRelatEstoque
{
public:
    explicit TRelatEstoque(QWidget* owner = nullptr) : m_owner(owner) {}

    // selecao: "Produto" (the one product of that description), "Tudo", "Negativo" (stock at or below the
    // minimum) or "Positivo" (above it). Shows the preview, or "Nada encontrado para ser impresso! Tecle <ENTER>.".
    void ImprimeEstoque(const QString& selecao, const QString& descricao);

    // The laid-out pages; empty when the selection lists no product.
    ReportDocument Documento(const QString& selecao, const QString& descricao) const;

    // The select of a selection; "Produto" takes the description as its one parameter.
    static QString Sql(const QString& selecao);

private:
    QWidget* m_owner;
};
