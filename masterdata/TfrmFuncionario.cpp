/*
 * Builds the employee window and moves its data between the boxes and a row of FUNCIONA. The
 * admission date is guarded in two stages: prontoParaGravar refuses an empty box, and GravaCampos
 * throws on a date that is filled in but not valid. CarregaDados and GravaCampos cover the same
 * columns apart from CODIGO, which is shown but not written here. The commission check box travels
 * as the letters S and N, the rest as text, date or number.
 */
#include "masterdata/TfrmFuncionario.h"

#include "core/Formulario.h"
#include "masterdata/CaixaPercentual.h"
#include "masterdata/RegrasCadastros.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperEdit.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

TfrmFuncionario::TfrmFuncionario(QWidget* pai)
    : TCadastroPadrao(pai, QStringLiteral("Cadastro de Funcionários"), QStringLiteral("FUNCIONA"))
{
    setObjectName(QStringLiteral("frmFuncionario"));
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    // Created in tab order.
    Codigo = CriaInformacao(p, QStringLiteral("Codigo"));
    Codigo->setFocusPolicy(Qt::NoFocus);
    nome = CampoMaiusculo(p, QStringLiteral("nome"), 40);
    endereco = CampoMaiusculo(p, QStringLiteral("endereco"), 40);
    bairro = CampoMaiusculo(p, QStringLiteral("bairro"), 20);
    telefone = CampoTelefone(p, QStringLiteral("telefone"));
    telefone1 = CampoTelefone(p, QStringLiteral("telefone1"));
    celular = CampoTelefone(p, QStringLiteral("celular"));
    email = CampoMaiusculo(p, QStringLiteral("email"), 60);
    admissao = CriaCampo<DateEdit>(p, QStringLiteral("admissao"));
    funcao = CampoMaiusculo(p, QStringLiteral("funcao"), 20);
    // The check box, the percentage and their labels are children of this group and not of the
    // page, so they are laid out by the group's own row and the form grid sees a single widget.
    auto* grupo = CriaCampo<QGroupBox>(p, QStringLiteral("gbComissao"));
    comserv = CriaCampo<QCheckBox>(grupo, QStringLiteral("comserv"));
    comserv->setText(QStringLiteral("Comissão para serviços?"));
    comissao = CriaCampo<CaixaPercentual>(grupo, QStringLiteral("comissao"));
    comissao->setCasasDecimais(0);
    comissao->setFixedWidth(70);
    auto* lblComissao = CriaRotulo(grupo, QStringLiteral("lblcomissao"), QStringLiteral("Comissão"));
    // Ties the label to the percentage box, so a mnemonic in the label text would move the focus
    // there.
    lblComissao->setBuddy(comissao);
    // Passing the group to the constructor installs the layout on it; no setLayout call is needed.
    auto* linhaGrupo = new QHBoxLayout(grupo);
    linhaGrupo->addWidget(comserv);
    linhaGrupo->addStretch(1);
    linhaGrupo->addWidget(lblComissao);
    linhaGrupo->addWidget(comissao);
    linhaGrupo->addWidget(CriaRotulo(grupo, QStringLiteral("lblPorcento"), QStringLiteral("%")));

    g.campo(QStringLiteral("Código"), Codigo, 0, 0);
    g.campo(QStringLiteral("Nome"), nome, 0, 1, 3);
    g.campo(QStringLiteral("Endereço"), endereco, 1, 0, 3);
    g.campo(QStringLiteral("Bairro"), bairro, 1, 3);
    g.campo(QStringLiteral("Telefone 1"), telefone, 2, 0);
    g.campo(QStringLiteral("Telefone 2"), telefone1, 2, 1);
    g.campo(QStringLiteral("Celular"), celular, 2, 2);
    g.campo(QStringLiteral("E-mail"), email, 3, 0, 4);
    g.campo(QStringLiteral("Admissão"), admissao, 4, 0);
    g.campo(QStringLiteral("Função"), funcao, 4, 1, 2);
    // Goes straight into the layout with a raw grid row, bypassing campo. The number must stay
    // clear of the rows that the fields above occupy, so adding a field row means checking it
    // again.
    g.layout()->addWidget(grupo, 10, 0, 1, 4);
    for (int c = 0; c < 4; ++c)
        g.layout()->setColumnStretch(c, 1);
    g.fecha();
    corpo()->addWidget(p);

    EnterMoveFocus::instala(this);
    setFixedSize(560, 330);
}

QLineEdit* TfrmFuncionario::campoPrincipal() const
{
    return nome;
}

QLineEdit* TfrmFuncionario::campoCodigo() const
{
    return Codigo;
}

void TfrmFuncionario::iniciaCampos()
{
    // A new employee starts with today as the admission date, which the user can change because
    // this box is left enabled.
    admissao->setDate(Hoje()); // a loaded employee then shows the stored date, or none
}

bool TfrmFuncionario::prontoParaGravar()
{
    // Tests only for an empty box. A date such as 31 February is not empty, so it passes here and
    // is stopped by dataValida in GravaCampos.
    const bool semData = admissao->emBranco();
    const bool semNome = nome->text().isEmpty();
    // The name gets the focus last, so it has it when both are missing.
    if (semData)
        admissao->setFocus();
    // Both conditions were read before any focus change, and these are separate tests with no
    // else, so a missing name does not hide a missing date from the result.
    if (semNome)
        nome->setFocus();
    // This method shows no message when it refuses; the moved focus is its only sign of what is
    // missing.
    return !semData && !semNome;
}

void TfrmFuncionario::CarregaDados()
{
    const RecordSet& rs = registro();
    auto texto = [&rs](const char* campo) { return rs.asString(QString::fromLatin1(campo)); };
    Codigo->setText(texto("CODIGO"));
    nome->setText(texto("NOME"));
    telefone->setText(texto("TELEFONE"));
    telefone1->setText(texto("TELEFONE1"));
    celular->setText(texto("CELULAR"));
    endereco->setText(texto("ENDERECO"));
    bairro->setText(texto("BAIRRO"));
    email->setText(texto("EMAIL"));
    admissao->setText(texto("ADMISSAO")); // none stored: the box stays empty and must be filled to save
    funcao->setText(texto("FUNCAO"));
    comissao->setValue(ValorDoBanco(rs.field(QStringLiteral("COMISSAO"))));
    // Only an exact capital S ticks the box. Any other content leaves it clear, and the next save
    // then stores N.
    comserv->setChecked(texto("COMSERV") == QLatin1String("S"));
}

void TfrmFuncionario::GravaCampos(RecordSet& rs)
{
    // Checked before the first setField, so a refused date leaves the record set without any of
    // the values from the boxes.
    if (!admissao->dataValida()) {
        // A date typed in part or a day that does not exist: the pending row goes, the input stays.
        throw std::runtime_error(MensagemDataInvalida(admissao->text()).toStdString());
    }
    auto grava = [&rs](const char* campo, const QVariant& v) { rs.setField(QString::fromLatin1(campo), v); };
    grava("NOME", nome->text());
    grava("TELEFONE", telefone->text());
    grava("TELEFONE1", telefone1->text());
    grava("CELULAR", celular->text());
    grava("BAIRRO", bairro->text());
    grava("ENDERECO", endereco->text());
    // Needs no fallback to an empty value, unlike the supplier's date, because an invalid date has
    // already thrown above.
    grava("ADMISSAO", admissao->date());
    grava("FUNCAO", funcao->text());
    grava("EMAIL", email->text());
    // The percentage is written even when the check box is clear; the two columns are independent.
    grava("COMISSAO", comissao->value().toDouble());
    grava("COMSERV", comserv->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}
