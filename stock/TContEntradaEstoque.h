#pragma once

#include "platform/Currency.h"
#include "platform/data/RecordSet.h"
#include "platform/data/RegistrosLidos.h"
#include "stock/EntradaEstoque.h"
#include "stock/JanelaDocumento.h"

#include <QDialog>

#include <memory>

class CampoCodigoNome;
class CodeEdit;
class CurrencyEdit;
class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class UpperEdit;

// "Controle de Entrada de Estoque": a supplier's invoice for products typed line by line, found again,
// changed or deleted; saving writes the entry and what the shop owes for it (a cash debit, or an instalment
// plan of payables).
class TContEntradaEstoque : public QDialog
{
    Q_OBJECT
public:
    explicit TContEntradaEstoque(QWidget* parent = nullptr);
    ~TContEntradaEstoque() override;

    // The lines typed, in memory until the entry is saved.
    RecordSet clntdtstItens;
    // The margin of the product last found by code, for the sale price suggested.
    Currency MargemProduto;

public slots:
    void btbtnNovoClick();
    void btbtnLocalizarClick();
    void btbtnSalvarClick();
    void btbtnExcluirClick();
    void btbtnCancelarClick();
    void IncluirClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void criaCabecalho(QBoxLayout* raiz);
    void criaLinha(QBoxLayout* raiz);
    void criaRelacao(QBoxLayout* raiz);
    void ligaCodigos();
    void aplicaEstado(EstadoDocumento estado);
    void custoExit();
    void excluiLinha();
    void mostraTotal();
    bool dadosCompletos();
    NotaEntrada notaDaJanela() const;
    bool salva();

    EstadoDocumento m_estado = EstadoDocumento::Ocioso;
    int m_fornecedorEncontrado = 0; // the supplier the open entry was found with
    RegistrosLidos m_lida;          // the open entry as it was found: its save finds it so or is refused
    bool m_enterInstalado = false;

    QWidget* painelCabecalho = nullptr;
    QWidget* painelLinha = nullptr;
    QWidget* painelRelacao = nullptr;
    DateEdit* data = nullptr;
    UpperEdit* numnota = nullptr;
    CodeEdit* cmbedtCodigoFornecedor = nullptr;
    QLineEdit* edtNomeFornecedor = nullptr;
    CodeEdit* edtCodigoProduto = nullptr;
    QLineEdit* edtNomeProduto = nullptr;
    CurrencyEdit* quantidade = nullptr;
    CurrencyEdit* custo = nullptr;
    CurrencyEdit* venda = nullptr;
    QPushButton* Incluir = nullptr;
    QTableView* DBGrid1 = nullptr;
    CurrencyEdit* crrncedtTotal = nullptr;
    QComboBox* pagamento = nullptr;
    std::unique_ptr<BotoesDocumento> m_botoes;
    CampoCodigoNome* m_fornecedor = nullptr;
    CampoCodigoNome* m_produto = nullptr;
};

// The main window's entry "Controle" > "Entrada de Estoque".
void AbreEntradaEstoque(QWidget* pai);
