#pragma once

#include "platform/data/RecordSet.h"
#include "platform/data/RegistrosLidos.h"
#include "stock/JanelaDocumento.h"

#include <QDialog>

#include <memory>

class CodeEdit;
class CurrencyEdit;
class DateEdit;
class QComboBox;
class QGroupBox;
class QTableView;
class UpperEdit;

// "Controle de Compras": the loose parts bought from a supplier for a service order, one invoice at a time;
// a part not yet in the catalogue is created as its item is added. A purchase is stored open; its settlement
// is another window's.
class TfrmControleCompra : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmControleCompra(QWidget* parent = nullptr);
    ~TfrmControleCompra() override;

    // The purchase's items, in memory until it is saved.
    RecordSet clntdtstItens;
    // The item being typed is a part the catalogue does not have yet.
    bool PecaNova = false;

public slots:
    void btbtnNovoClick();
    void btbtnSalvarClick();
    void btbtnLocalizarClick();
    void btbtnExcluirClick();
    void btbtnCancelarClick();
    void btbtnIncluirClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaCabecalho(QBoxLayout* raiz);
    void criaItens(QBoxLayout* raiz);
    void criaTotais(QBoxLayout* raiz);
    void aplicaEstado(EstadoDocumento estado);
    void reinicia();
    void mskedtDataExit();
    void ligaPeca();
    void CalculaTotalNota();
    void excluiItem();
    void limpaItem();
    bool salva();

    EstadoDocumento m_estado = EstadoDocumento::Ocioso;
    RegistrosLidos m_lida; // the loaded purchase as it was found: its save finds it so or is refused
    bool m_enterInstalado = false;

    UpperEdit* cmbedtNota = nullptr;
    QComboBox* cmbbxFornecedor = nullptr;
    DateEdit* mskedtData = nullptr;
    CodeEdit* cmbedtNumeroOS = nullptr;
    QGroupBox* grpEditarItens = nullptr;
    CodeEdit* cmbedtCodigo = nullptr;
    UpperEdit* edtDescricao = nullptr;
    CurrencyEdit* crrncedtQuantidade = nullptr;
    CurrencyEdit* crrncedtValor = nullptr;
    QGroupBox* grpItensLancados = nullptr;
    QTableView* dbgrdItens = nullptr;
    QWidget* pnlTotais = nullptr;
    CurrencyEdit* crrncedtDesconto = nullptr;
    CurrencyEdit* crrncedtTotalNota = nullptr;
    std::unique_ptr<BotoesDocumento> m_botoes;
};

// The main window's entry "Controle" > "Controle de Compras" and the toolbar's "Compras".
void AbreControleCompra(QWidget* pai);
