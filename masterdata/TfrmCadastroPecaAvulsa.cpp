#include "masterdata/TfrmCadastroPecaAvulsa.h"

TfrmCadastroPecaAvulsa::TfrmCadastroPecaAvulsa(QWidget* pai)
    : TCadastroDescricao(pai, QStringLiteral("Cadastro de Peças avulsa"), QStringLiteral("PECAAVULSA"))
{
    setObjectName(QStringLiteral("frmCadastroPecaAvulsa"));
    // No buttons in the title bar: the window is left only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // No typing limit: a longer description is cut to the column when it is stored.
    montaCodigoDescricao();
}
