#pragma once

#include "masterdata/CadastroPadrao.h"

class QLineEdit;
class UpperEdit;

// The loose-part window: a part bought for a service order, not kept in stock. Its boxes are filled once,
// when it is configured, so a message box or another window taking the focus never wipes what was typed.
class TfrmCadastroPecaAvulsa : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadastroPecaAvulsa(QWidget* pai = nullptr);

    void CarregaDados() override;

    QLineEdit* edtCodigo;
    UpperEdit* edtDescricao;

protected:
    void GravaCampos(RecordSet& rs) override;
    QLineEdit* campoPrincipal() const override;
    QLineEdit* campoCodigo() const override;
    void showEvent(QShowEvent* evento) override;
};
