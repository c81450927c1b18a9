/*
 * Builds a small fixed-size window over the SERVICO table, with a code and a description; its
 * constructor does nothing beyond creating, limiting and placing those boxes.
 */
#include "masterdata/TfrmCadastroServico.h"

#include "core/Formulario.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/UpperEdit.h"

#include <QLineEdit>

TfrmCadastroServico::TfrmCadastroServico(QWidget* pai)
    : TCadastroDescricao(pai, QStringLiteral("Cadastro de Serviços"), QStringLiteral("SERVICO"))
{
    setObjectName(QStringLiteral("frmCadastroServico"));
    // Only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    // Must come before the lines below, which use edtCodigo and edtDescricao.
    criaCodigoDescricao(p);
    edtDescricao->setLimiteDigitacao(100);
    g.campo(QStringLiteral("Código"), edtCodigo, 0, 0);
    g.campo(QStringLiteral("Descrição"), edtDescricao, 1, 0, 2);
    // Column 1 takes the spare width, so the description, spanning both columns, gets it.
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    corpo()->addWidget(p);
    EnterMoveFocus::instala(this);
    setFixedSize(480, 170);
}
