/*
 * Builds the supplier window and moves its data between the boxes and a row of FORNEC. The
 * constructor creates the boxes first, in tab order, and then places them on a six-column grid.
 * CarregaDados copies the base's current record into the boxes, and GravaCampos copies the boxes
 * into the record set it receives. The two must stay in step: a column handled in only one of them
 * would be shown but not saved, or saved without having been loaded. CODIGO is the exception, as
 * it is shown but not written here.
 */
#include "masterdata/TfrmFornecedor.h"

#include "core/Formulario.h"
#include "masterdata/CaixaPercentual.h"
#include "masterdata/RegrasCadastros.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperEdit.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

TfrmFornecedor::TfrmFornecedor(QWidget* pai)
    : TCadastroPadrao(pai, QStringLiteral("Cadastro de Fornecedores"), QStringLiteral("FORNEC"))
{
    setObjectName(QStringLiteral("frmFornecedor"));
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    // Created in tab order.
    Codigo = CriaInformacao(p, QStringLiteral("Codigo"));
    // The code is information only, so it is kept out of both tab and click focus and the first
    // stop is the name.
    Codigo->setFocusPolicy(Qt::NoFocus);
    Nome = CampoMaiusculo(p, QStringLiteral("Nome"), 100);
    Data = CriaCampo<DateEdit>(p, QStringLiteral("Data"));
    // The user cannot type a registration date, so its value comes from iniciaCampos or from the
    // loaded row.
    Data->setEnabled(false);
    Data->setFocusPolicy(Qt::NoFocus);
    Endereco = CampoMaiusculo(p, QStringLiteral("Endereco"), 50);
    Bairro = CampoMaiusculo(p, QStringLiteral("Bairro"), 30);
    Cidade = CampoMaiusculo(p, QStringLiteral("Cidade"), 30);
    Cep = CriaCampo<MaskEdit>(p, QStringLiteral("Cep"));
    Cep->setMascara(QStringLiteral("99999-999"));
    Estado = CriaCampo<QComboBox>(p, QStringLiteral("Estado"));
    Estado->setEditable(true);
    // Replaces the combo's own editor with an upper-case one limited to two characters; the combo
    // box takes ownership of it. The default state further down goes into this editor, so the
    // replacement has to come first.
    Estado->setLineEdit(CampoMaiusculo(Estado, QStringLiteral("edtEstado"), 2));
    // A typed state that is not in the list stays in the editor and is not added as a new entry.
    Estado->setInsertPolicy(QComboBox::NoInsert);
    Estado->addItems(SiglasEstados());
    // The starting value for a new supplier; loading a record overwrites it, even with an empty
    // text.
    Estado->setCurrentText(QStringLiteral("MG"));
    Tel1 = CampoTelefone(p, QStringLiteral("Tel1"));
    Fax = CampoTelefone(p, QStringLiteral("Fax"));
    Cnpj = CriaCampo<QLineEdit>(p, QStringLiteral("Cnpj")); // free text: no mask, not checked
    Inscricao = CriaCampo<QLineEdit>(p, QStringLiteral("Inscricao"));
    contato = CampoMaiusculo(p, QStringLiteral("contato"), 30);
    email = CriaCampo<QLineEdit>(p, QStringLiteral("email")); // as typed: addresses keep their lower case
    email->setMaxLength(30);
    // Kept through a CurrencyEdit pointer, so the rest of the class uses only the general number
    // interface of the percentage box.
    crrncedtComissao = CriaCampo<CaixaPercentual>(p, QStringLiteral("crrncedtComissao"));
    crrncedtComissao->setCasasDecimais(2);
    crrncedtComissao->setFormatoExibicao(QStringLiteral("% ,0.00"));

    g.campo(QStringLiteral("Código"), Codigo, 0, 0);
    g.campo(QStringLiteral("Nome"), Nome, 0, 1, 4);
    g.campo(QStringLiteral("Data Cad."), Data, 0, 5);
    g.campo(QStringLiteral("Endereço"), Endereco, 1, 0, 6);
    g.campo(QStringLiteral("Bairro"), Bairro, 2, 0, 2);
    g.campo(QStringLiteral("Cidade"), Cidade, 2, 2, 2);
    g.campo(QStringLiteral("Cep"), Cep, 2, 4);
    g.campo(QStringLiteral("Estado"), Estado, 2, 5);
    g.campo(QStringLiteral("Telefone "), Tel1, 3, 0, 2);
    g.campo(QStringLiteral("Fax"), Fax, 3, 2, 2);
    g.campo(QStringLiteral("CNPJ"), Cnpj, 4, 0, 3);
    g.campo(QStringLiteral("Insc. Estadual"), Inscricao, 4, 3, 3);
    g.campo(QStringLiteral("Contato"), contato, 5, 0, 2);
    g.campo(QStringLiteral("E-Mail"), email, 5, 2, 3);
    g.campo(QStringLiteral("Comissão :"), crrncedtComissao, 5, 5);
    // Gives the six columns equal stretch, which the spans rely on: in the first row the name
    // starts at column 1 and covers 4, so columns 1 to 4, and the date takes column 5.
    for (int c = 0; c < 6; ++c)
        g.layout()->setColumnStretch(c, 1);
    g.fecha();
    corpo()->addWidget(p);
    btnFechar->setFocusPolicy(Qt::NoFocus); // skipped by Tab
    EnterMoveFocus::instala(this);
    setFixedSize(620, 340);
}

void TfrmFornecedor::iniciaCampos()
{
    Data->setDate(Hoje()); // a loaded row then shows its own date
}

QLineEdit* TfrmFornecedor::campoPrincipal() const
{
    return Nome;
}

QLineEdit* TfrmFornecedor::campoCodigo() const
{
    return Codigo;
}

void TfrmFornecedor::CarregaDados()
{
    const RecordSet& rs = registro();
    auto texto = [&rs](const char* campo) { return rs.asString(QString::fromLatin1(campo)); };
    // The code box shows the supplier's code, for a loaded supplier as after an insert.
    Codigo->setText(texto("CODIGO"));
    Nome->setText(texto("NOME"));
    Data->setText(texto("DATA"));
    // The box is disabled, so a missing date could not be filled in by hand.
    if (Data->emBranco())
        Data->setDate(Hoje()); // suppliers stored without a date are saved with today's
    Tel1->setText(texto("TELEFONE"));
    Fax->setText(texto("FAX"));
    Bairro->setText(texto("BAIRRO"));
    Endereco->setText(texto("ENDERECO"));
    Cidade->setText(texto("CIDADE"));
    // Sets the editor's text directly, so a stored state outside the list still appears as stored
    // and is not lost on the next save.
    Estado->setEditText(texto("ESTADO"));
    Cep->setText(texto("CEP"));
    Inscricao->setText(texto("INSCRICAO"));
    Cnpj->setText(texto("CNPJ"));
    email->setText(texto("EMAIL"));
    contato->setText(texto("CONTATO"));
    // The commission is kept in the column LUCRO; GravaCampos writes it back under the same name.
    crrncedtComissao->setValue(ValorDoBanco(rs.field(QStringLiteral("LUCRO"))));
}

void TfrmFornecedor::GravaCampos(RecordSet& rs)
{
    auto grava = [&rs](const char* campo, const QVariant& v) { rs.setField(QString::fromLatin1(campo), v); };
    grava("NOME", Nome->text());
    // An invalid date is passed on as an empty variant, so no invalid QDate reaches the record.
    grava("DATA", Data->date().isValid() ? QVariant(Data->date()) : QVariant());
    grava("TELEFONE", Tel1->text());
    grava("FAX", Fax->text());
    grava("BAIRRO", Bairro->text());
    grava("ENDERECO", Endereco->text());
    grava("CIDADE", Cidade->text());
    // Reads the editor's text and not the selected index, so a state typed by hand is saved as
    // well.
    grava("ESTADO", Estado->currentText());
    grava("CEP", Cep->text());
    grava("INSCRICAO", Inscricao->text());
    grava("CNPJ", Cnpj->text());
    grava("EMAIL", email->text());
    grava("CONTATO", contato->text());
    grava("LUCRO", crrncedtComissao->value().toDouble());
}
