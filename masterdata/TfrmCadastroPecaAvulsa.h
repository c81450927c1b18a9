#pragma once

#include "core/TCadastroPadrao.h"

// The loose-part window: a part bought for a service order, not kept in stock. Its boxes are filled once,
// when it is configured, so a message box or another window taking the focus never wipes what was typed.
class TfrmCadastroPecaAvulsa : public TCadastroDescricao
{
    Q_OBJECT
public:
    explicit TfrmCadastroPecaAvulsa(QWidget* pai = nullptr);
};
