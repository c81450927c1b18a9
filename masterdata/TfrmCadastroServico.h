#pragma once

#include "core/TCadastroPadrao.h"

// The service window: one description of the service catalogue.
class TfrmCadastroServico : public TCadastroDescricao
{
    Q_OBJECT
public:
    explicit TfrmCadastroServico(QWidget* pai = nullptr);
};
