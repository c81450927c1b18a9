#pragma once

#include "core/TConsultaPeriodo.h"
#include "finance/BaixaCompra.h"

#include <optional>

class CampoCodigoNome;
class CurrencyEdit;
class QPushButton;

// "Controle de Baixa de Compras": lists a supplier's open purchases of a period, lets the user mark those paid
// in "Pago ?" and settles them: the commission to the cash book, the rest owed as a payable.
class TfrmControleBaixaCompra : public TConsultaPeriodo
{
    Q_OBJECT
public:
    explicit TfrmControleBaixaCompra(QWidget* parent = nullptr);

    Currency PercentualComissao() const { return m_percentual; }

public slots:
    void btbtnGravarClick();
    void btbtnCancelarClick();

protected:
    bool ConfereFiltros(const Periodo& p) override;
    void DefineListagem(RecordSet& rs, const Periodo& p) override;
    void ZeraTotais() override;
    void Totaliza(RecordSet& rs) override;

private:
    void criaFornecedor();
    void criaRodape();
    void mostraTotais(const TotaisBaixa& t);
    void dbgrdComprasCellClick(const QModelIndex& celula);
    void fechaListagem();

    CampoCodigoNome* fornecedor = nullptr;
    CurrencyEdit* valorTotal = nullptr;
    CurrencyEdit* totalComissao = nullptr;
    CurrencyEdit* totalPagar = nullptr;
    DateEdit* dataPagamento = nullptr;
    QPushButton* gravar = nullptr;
    QPushButton* fechar = nullptr;
    Currency m_percentual;
    // What was listed: the settlement is that period's and that supplier's, whatever the boxes say since.
    std::optional<Baixa> m_listada;
};

// The main window's entry "Controle" > "Baixar Compras".
void AbreControleBaixaCompra(QWidget* pai);
