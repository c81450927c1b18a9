#include "masterdata/TfrmCadastroPecaAvulsa.h"

#include "core/Formulario.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/UpperEdit.h"

#include <QLineEdit>

TfrmCadastroPecaAvulsa::TfrmCadastroPecaAvulsa(QWidget* pai)
    : TCadastroDescricao(pai, QStringLiteral("Cadastro de Peças avulsa"), QStringLiteral("PECAAVULSA"))
{
    setObjectName(QStringLiteral("frmCadastroPecaAvulsa"));
    // No buttons in the title bar: the window is left only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    criaCodigoDescricao(p);
    // No typing limit: a longer description is cut to the column when it is stored.
    g.campo(QStringLiteral("Código"), edtCodigo, 0, 0);
    g.campo(QStringLiteral("Descrição"), edtDescricao, 1, 0, 2);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    corpo()->addWidget(p);
    EnterMoveFocus::instala(this);
    setFixedSize(480, 170);
}
