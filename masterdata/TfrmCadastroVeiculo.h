#pragma once

#include "platform/data/RecordSet.h"

#include <QDialog>
#include <QVariant>

class QLabel;
class QPushButton;
class QTableView;
class RecordSetModel;
class UpperEdit;

// The vehicles of one customer: a list, and boxes that describe a new vehicle or the one double-clicked.
class TfrmCadastroVeiculo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCadastroVeiculo(QWidget* pai = nullptr);

    QString CodigoCliente;
    bool ModoInclusao = true;

    RecordSet ClienteVeiculos;

    UpperEdit* edtPlaca;
    UpperEdit* edtModelo;
    UpperEdit* edtMarca;
    UpperEdit* edtAnoFab;
    UpperEdit* edtAnoMod;
    UpperEdit* edtCor;
    UpperEdit* edtRenavan;
    UpperEdit* edtChassi;
    UpperEdit* edtKm;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;
    QTableView* dbgrdVeiculos;

    void btnGravarClick();
    void btnExcluirClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void listaVeiculos();
    void dbgrdVeiculosDblClick();
    void edtPlacaExit();

    RecordSetModel* m_modelo;
    // The vehicle taken into the boxes by the double click: "Gravar" changes this one, wherever the list's
    // cursor has moved since.
    QVariant m_chaveAlterada;
};
