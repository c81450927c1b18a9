#include "masterdata/TfrmCadastroServico.h"

#include "core/Formulario.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/UpperEdit.h"

#include <QLineEdit>

TfrmCadastroServico::TfrmCadastroServico(QWidget* pai)
    : TCadastroPadrao(pai, QStringLiteral("Cadastro de Serviços"), QStringLiteral("SERVICO"))
{
    setObjectName(QStringLiteral("frmCadastroServico"));
    // Only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    edtCodigo = CriaCampo<QLineEdit>(p, QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtCodigo->setEnabled(false);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtCodigo->setFixedWidth(edtCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    edtDescricao = CriaCampo<UpperEdit>(p, QStringLiteral("edtDescricao"));
    edtDescricao->setLimiteDigitacao(100);
    g.campo(QStringLiteral("Código"), edtCodigo, 0, 0);
    g.campo(QStringLiteral("Descrição"), edtDescricao, 1, 0, 2);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    corpo()->addWidget(p);
    EnterMoveFocus::instala(this);
    setFixedSize(480, 170);
}

void TfrmCadastroServico::showEvent(QShowEvent* evento)
{
    TCadastroPadrao::showEvent(evento);
    edtDescricao->setFocus();
}

QLineEdit* TfrmCadastroServico::campoPrincipal() const
{
    return edtDescricao;
}

QLineEdit* TfrmCadastroServico::campoCodigo() const
{
    return edtCodigo;
}

void TfrmCadastroServico::CarregaDados()
{
    edtCodigo->setText(registro().asString(QStringLiteral("CODIGO")));
    edtDescricao->setText(registro().asString(QStringLiteral("DESCRICAO")));
}

void TfrmCadastroServico::GravaCampos(RecordSet& rs)
{
    rs.setField(QStringLiteral("DESCRICAO"), edtDescricao->text());
}
