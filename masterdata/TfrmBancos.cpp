/*
 * Shows one row of CONCORRE in a set of boxes and writes the boxes back to it. The constructor
 * passes the title and table to the base class and lays out the boxes; CarregaDados copies
 * registro() into them and GravaCampos copies them into the record set it is given. The two
 * methods mirror each other column by column, except that CODIGO is shown and not written.
 * iniciaCampos puts today's date in the picker, and CarregaDados replaces it when the row has a
 * valid one.
 */
#include "masterdata/TfrmBancos.h"

#include "core/Formulario.h"
#include "masterdata/RegrasCadastros.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperEdit.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Two decimals here match the rounding GravaCampos applies before storing.
CurrencyEdit* quantia(QWidget* pai, const QString& nome)
{
    auto* e = CriaCampo<CurrencyEdit>(pai, nome);
    e->setCasasDecimais(2);
    return e;
}

// A date picker that Tab leaves at once, as every other box, instead of walking its day, month and year.
class SeletorData : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    // Goes past QDateTimeEdit, whose own version steps through the sections first, to the plain
    // widget behaviour that the spin box inherits.
    bool focusNextPrevChild(bool proximo) override { return QAbstractSpinBox::focusNextPrevChild(proximo); }
};

} // namespace

TfrmBancos::TfrmBancos(QWidget* pai)
    : TCadastroPadrao(pai, QStringLiteral("Cadastro de Bancos"), QStringLiteral("CONCORRE"))
{
    setObjectName(QStringLiteral("frmBancos"));
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    // Created in tab order.
    Codigo = CriaInformacao(p, QStringLiteral("Codigo"));
    // GravaCampos does not write the code, so neither Tab nor a click gives this box the focus.
    Codigo->setFocusPolicy(Qt::NoFocus);
    nome = CampoMaiusculo(p, QStringLiteral("nome"), 40);
    agencia = CampoMaiusculo(p, QStringLiteral("agencia"), 30);
    numero = CampoMaiusculo(p, QStringLiteral("numero"), 14);
    // The member is declared as a QDateEdit, so this creation is what gives it the Tab behaviour
    // above.
    data = CriaCampo<SeletorData>(p, QStringLiteral("data"));
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Saldo = quantia(p, QStringLiteral("Saldo"));
    Limite = quantia(p, QStringLiteral("Limite"));
    gerente = CampoMaiusculo(p, QStringLiteral("gerente"), 0); // no typing limit: cut to the column when stored
    telefone = CampoTelefone(p, QStringLiteral("telefone"));

    g.campo(QStringLiteral("Código :"), Codigo, 0, 0);
    g.campo(QStringLiteral("Nome do Banco :"), nome, 0, 1, 3);
    g.campo(QStringLiteral("Agência :"), agencia, 1, 0, 2);
    g.campo(QStringLiteral("N.° Conta :"), numero, 1, 2);
    g.campo(QStringLiteral("Data Inicial :"), data, 1, 3);
    g.campo(QStringLiteral("Saldo Inicial :"), Saldo, 2, 0);
    g.campo(QStringLiteral("Limite :"), Limite, 2, 1);
    g.campo(QStringLiteral("Gerente :"), gerente, 3, 0, 3);
    g.campo(QStringLiteral("Telefone :"), telefone, 3, 3);
    // Equal shares of the spare width, so boxes spanning several columns stay in line with the
    // single ones.
    for (int c = 0; c < 4; ++c)
        g.layout()->setColumnStretch(c, 1);
    g.fecha();
    corpo()->addWidget(p);
    btnFechar->setFocusPolicy(Qt::NoFocus); // skipped by Tab
    EnterMoveFocus::instala(this);
    setFixedSize(540, 260);
}

void TfrmBancos::iniciaCampos()
{
    data->setDate(Hoje()); // a loaded row then shows its own date
}

QLineEdit* TfrmBancos::campoPrincipal() const
{
    return nome;
}

QLineEdit* TfrmBancos::campoCodigo() const
{
    return Codigo;
}

void TfrmBancos::CarregaDados()
{
    const RecordSet& rs = registro();
    auto texto = [&rs](const char* campo) { return rs.asString(QString::fromLatin1(campo)); };
    Codigo->setText(texto("CODIGO"));
    nome->setText(texto("NOMEBANCO"));
    agencia->setText(texto("AGENCIA"));
    numero->setText(texto("NUMCONTA"));
    Saldo->setValue(ValorDoBanco(rs.field(QStringLiteral("SALDOINICIAL"))));
    Limite->setValue(ValorDoBanco(rs.field(QStringLiteral("LIMITE"))));
    gerente->setText(texto("GERENTE"));
    telefone->setText(texto("TELEFONE"));
    // An account stored without a date keeps today's in the picker (a picker holds no empty date).
    if (rs.field(QStringLiteral("DATA")).toDate().isValid())
        data->setDate(rs.field(QStringLiteral("DATA")).toDate());
}

void TfrmBancos::GravaCampos(RecordSet& rs)
{
    auto grava = [&rs](const char* campo, const QVariant& v) { rs.setField(QString::fromLatin1(campo), v); };
    grava("NOMEBANCO", nome->text());
    grava("AGENCIA", agencia->text());
    grava("NUMCONTA", numero->text());
    // Rounded to the two decimals of the box before the null decision: 12.344 goes on as 12.34.
    grava("SALDOINICIAL", ValorOuNulo(Saldo->value().arredondado(2)));
    grava("LIMITE", ValorOuNulo(Limite->value().arredondado(2)));
    grava("GERENTE", gerente->text());
    grava("TELEFONE", telefone->text());
    // No null case is needed, since a picker holds a date. A row loaded without one is therefore
    // stored with the date the picker shows.
    grava("DATA", data->date());
}
