#include "masterdata/TfrmCadastroPecaAvulsa.h"

#include "core/Formulario.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/UpperEdit.h"

#include <QLineEdit>

TfrmCadastroPecaAvulsa::TfrmCadastroPecaAvulsa(QWidget* pai)
    : TCadastroPadrao(pai, QStringLiteral("Cadastro de Peças avulsa"), QStringLiteral("PECAAVULSA"))
{
    setObjectName(QStringLiteral("frmCadastroPecaAvulsa"));
    // No buttons in the title bar: the window is left only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    edtCodigo = CriaCampo<QLineEdit>(p, QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtCodigo->setEnabled(false);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtCodigo->setFixedWidth(edtCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    edtDescricao = CriaCampo<UpperEdit>(p, QStringLiteral("edtDescricao"));
    // No typing limit: a longer description is cut to the column when it is stored.
    g.campo(QStringLiteral("Código"), edtCodigo, 0, 0);
    g.campo(QStringLiteral("Descrição"), edtDescricao, 1, 0, 2);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    corpo()->addWidget(p);
    EnterMoveFocus::instala(this);
    setFixedSize(480, 170);
}

void TfrmCadastroPecaAvulsa::showEvent(QShowEvent* evento)
{
    TCadastroPadrao::showEvent(evento);
    edtDescricao->setFocus();
}

QLineEdit* TfrmCadastroPecaAvulsa::campoPrincipal() const
{
    return edtDescricao;
}

QLineEdit* TfrmCadastroPecaAvulsa::campoCodigo() const
{
    return edtCodigo;
}

void TfrmCadastroPecaAvulsa::CarregaDados()
{
    edtCodigo->setText(registro().asString(QStringLiteral("CODIGO")));
    edtDescricao->setText(registro().asString(QStringLiteral("DESCRICAO")));
}

void TfrmCadastroPecaAvulsa::GravaCampos(RecordSet& rs)
{
    rs.setField(QStringLiteral("DESCRICAO"), edtDescricao->text());
}
