#pragma once

#include "platform/data/RecordSet.h"

#include <QDialog>

class CampoCodigoNome;
class CodeEdit;
class CurrencyEdit;
class QLineEdit;

// The items of finalised service orders that sold the product (only product items: a service or a loose part
// may carry the same code), newest first.
void AbreVendasDoProduto(RecordSet& vendas, int produto);
// The invoice lines that brought the product in, newest invoice first.
void AbreComprasDoProduto(RecordSet& compras, int produto);

// "Consulta de Produtos": for one product, what finalised orders sold of it against what supplier invoices
// brought in, each with its total quantity.
class TConsultaProdutoX : public QDialog
{
    Q_OBJECT
public:
    explicit TConsultaProdutoX(QWidget* parent = nullptr);

    RecordSet Vendas;
    RecordSet Compras;

public slots:
    void VisualizarClick();
    void buscaprodutoClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaProduto();

    CodeEdit* edtCodigoProduto = nullptr;
    QLineEdit* edtNomeProduto = nullptr;
    CampoCodigoNome* m_produto = nullptr;
    CurrencyEdit* qtdVenda = nullptr;
    CurrencyEdit* qtdCompra = nullptr;
    bool m_enterInstalado = false;
};

// The main window's entry "Consultas" > "Consulta de Produtos".
void AbreConsultaProdutoX(QWidget* pai);
