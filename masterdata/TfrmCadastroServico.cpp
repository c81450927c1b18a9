#include "masterdata/TfrmCadastroServico.h"

TfrmCadastroServico::TfrmCadastroServico(QWidget* pai)
    : TCadastroDescricao(pai, QStringLiteral("Cadastro de Serviços"), QStringLiteral("SERVICO"))
{
    setObjectName(QStringLiteral("frmCadastroServico"));
    // Only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    montaCodigoDescricao(100);
}
