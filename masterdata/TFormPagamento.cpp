/*
 * Edits a payment method: its description, interest and number of instalments. The base classes
 * load the row, run the save and handle code and description; this window adds two numeric boxes
 * and moves them to and from JUROS and NUMPARCELA. Both overrides call the base version first, and
 * without that call the description would be neither shown nor stored.
 */
#include "masterdata/TFormPagamento.h"

#include "core/Formulario.h"
#include "masterdata/CaixaPercentual.h"
#include "masterdata/RegrasCadastros.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/UpperEdit.h"

#include <QLineEdit>

TFormPagamento::TFormPagamento(QWidget* pai)
    : TCadastroDescricao(pai, QStringLiteral("Cadastro de Formas de Pagamento"), QStringLiteral("FORMPAGA"))
{
    setObjectName(QStringLiteral("FormPagamento"));
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    // No typing limit: a longer description is cut to the column when it is stored.
    criaCodigoDescricao(p);
    // Created after the code and description boxes, because Qt's default tab order follows
    // creation.
    crrncedtJuro = CriaCampo<CaixaPercentual>(p, QStringLiteral("crrncedtJuro"));
    // Three decimals let a rate such as 1,125 be entered in full; the display format shows the
    // same number.
    crrncedtJuro->setCasasDecimais(3);
    crrncedtJuro->setFormatoExibicao(QStringLiteral("% ,0.000"));
    crrncedtParcela = CriaCampo<CurrencyEdit>(p, QStringLiteral("crrncedtParcela"));
    crrncedtParcela->setCasasDecimais(0);

    g.campo(QStringLiteral("Código"), edtCodigo, 0, 0);
    g.campo(QStringLiteral("Descrição"), edtDescricao, 1, 0, 2);
    g.campo(QStringLiteral("Juros"), crrncedtJuro, 2, 0);
    g.campo(QStringLiteral("Qtd. Parcelas"), crrncedtParcela, 2, 1);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    corpo()->addWidget(p);
    EnterMoveFocus::instala(this);
    setFixedSize(420, 210);
}

void TFormPagamento::CarregaDados()
{
    TCadastroDescricao::CarregaDados();
    const RecordSet& rs = registro();
    crrncedtJuro->setValue(ValorDoBanco(rs.field(QStringLiteral("JUROS"))));
    crrncedtParcela->setValue(ValorDoBanco(rs.field(QStringLiteral("NUMPARCELA"))));
}

void TFormPagamento::GravaCampos(RecordSet& rs)
{
    TCadastroDescricao::GravaCampos(rs);
    // The percentage is stored as the box holds it, without dividing by 100: 2,5 is written as
    // 2.5.
    rs.setField(QStringLiteral("JUROS"), crrncedtJuro->value().toDouble());
    // The box takes no decimals; the column is whole.
    rs.setField(QStringLiteral("NUMPARCELA"), qRound64(crrncedtParcela->value().toDouble()));
}
