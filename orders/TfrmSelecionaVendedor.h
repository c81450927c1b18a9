#pragma once

#include "platform/data/RecordSet.h"

#include <QDialog>

class QPushButton;
class QTableView;
class RecordSetModel;

// The executor picker: the employees of a service item or the suppliers of a loose part; a double click
// chooses the row.
class TfrmSelecionaVendedor : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelecionaVendedor(QWidget* parent = nullptr);

    QString TipoItem;        // "S" lists employees, anything else suppliers
    QString CodigoEscolhido; // the chosen CODIGO; empty when the user left without choosing

    RecordSet SQLDados;
    QTableView* DBAdvGrid1;
    QPushButton* btbtnFechar;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void DBAdvGrid1DblClick();
    void btbtnFecharClick();

    RecordSetModel* m_modelo;
};
