#pragma once

#include "finance/ControleParcelamento.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Controle de Parcelamento": the user builds an instalment plan one instalment at a time. Opened through
// AbreControleParcelamento (ControleParcelamento.h) by the order editor, the order closing and the stock entry.
class TfrmControleParcelamento : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmControleParcelamento(QWidget* parent = nullptr);

    QString Origem;
    bool Salvo = false;

    void IniciaParcelamento(int NumParcelas, int CodCliente, const QString& NomeCliente, Currency ValorTotal,
                            const QString& FormaPagamento, const QDateTime& DataLancamento,
                            const QString& NumeroDocumento, const QString& Tipo, double Fator);
    // The same with every figure at once (Origem and GravaDocumento included).
    void Inicia(const DadosParcelamento& dados);

    QString TextoPlano() const { return m_textoPlano; }
    Currency SomaParcelas() const { return m_soma; }
    const PlanoParcelamento& plano() const { return m_plano; }

public slots:
    void btbtnAdicionarClick();
    void SpeedButton1Click();
    void btbtnSalvarClick();
    void btbtnFecharClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criaControles();
    void mostraPlano();
    void mostraSugestao();
    void FormActivate();

    PlanoParcelamento m_plano;
    DadosParcelamento m_dados;
    QString m_textoPlano;
    Currency m_soma;
    bool m_perguntou = false;

    QLineEdit* edtNomeCliente = nullptr;
    QLineEdit* edtCodigoCliente = nullptr;
    QLineEdit* edtNumParcela = nullptr;
    QLineEdit* edtNumeroVenda = nullptr;
    QDateEdit* dttmpckrDataLancamento = nullptr;
    QLineEdit* crrncedtValorTotal = nullptr;
    QComboBox* cmbxFormaPagamento = nullptr;
    QDateEdit* dttmpckrDataPagamento = nullptr;
    QLineEdit* crrncedtValorParcela = nullptr;
    QPushButton* btbtnAdicionar = nullptr;
    QTableWidget* dbgrdDados = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* btbtnSalvar = nullptr;
    QPushButton* btbtnFechar = nullptr;
};
