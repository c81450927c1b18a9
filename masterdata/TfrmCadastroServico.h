#pragma once

#include "masterdata/CadastroPadrao.h"

class QLineEdit;
class UpperEdit;

// The service window: one description of the service catalogue.
class TfrmCadastroServico : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadastroServico(QWidget* pai = nullptr);

    void CarregaDados() override;

    QLineEdit* edtCodigo;
    UpperEdit* edtDescricao;

protected:
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
    void showEvent(QShowEvent* evento) override;
};
