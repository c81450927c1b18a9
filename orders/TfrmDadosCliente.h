#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class MaskEdit;

// All data of the document's customer, to look at: what is typed here is never stored.
class TfrmDadosCliente : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDadosCliente(QWidget* parent = nullptr);

    void CarregaCliente(const QString& codigo);

    QLineEdit *edtCodigo, *Nome, *Razao, *Endereco, *Bairro, *Cidade, *email, *Tel1, *Tel2, *Tel3, *Tel4, *Fax,
        *Celular, *Inscricao, *Identidade;
    MaskEdit *Data, *Cep, *Cpf, *Cnpj;
    QComboBox *Pessoa, *Estado;
    QPushButton* fechar;
};
