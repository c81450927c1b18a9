/*
 * Edits one CLIENTES row on two tab pages. The constructor builds both pages first, because the
 * filters and connections it then sets up need their boxes. CarregaDados fills the boxes from
 * registro() and GravaCampos writes them back, all but the code; aposGravar then offers the
 * vehicle window for the code on screen. Pessoa decides which pair of documents is enabled, and a
 * CPF or CNPJ is checked shortly after its box loses the focus.
 */
#include "masterdata/TfrmClientes.h"

#include "core/Biblioteca.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "masterdata/TfrmCadastroVeiculo.h"
#include "platform/Relogio.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/SaidaCampo.h"
#include "platform/widgets/UpperEdit.h"

#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

namespace {

// For text whose letter case is kept. QLineEdit applies the limit to text set by code as well as
// to typing: 35 characters loaded into a box of 30 leave the first 30.
QLineEdit* livre(QWidget* pai, const QString& nome, int limite)
{
    auto* e = CriaCampo<QLineEdit>(pai, nome);
    e->setMaxLength(limite);
    return e;
}

MaskEdit* mascarado(QWidget* pai, const QString& nome, const QString& mascara)
{
    auto* e = CriaCampo<MaskEdit>(pai, nome);
    e->setMascara(mascara);
    return e;
}

// Covers both the main Return key and the keypad's Enter. The type is tested first because the
// cast is valid for key events alone.
bool ehEnter(QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(evento)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

TfrmClientes::TfrmClientes(QWidget* pai)
    : TCadastroPadrao(pai, QStringLiteral("Cadastro de Clientes"), QStringLiteral("CLIENTES"))
{
    setObjectName(QStringLiteral("frmClientes"));
    pgcDados = CriaCampo<QTabWidget>(this, QStringLiteral("pgcDados"));
    pgcDados->setTabPosition(QTabWidget::South);
    // The order matters: showEvent returns to index 0 and eventFilter turns to index 1.
    pgcDados->addTab(criaPaginaPrincipal(), QStringLiteral("Dados Principais"));
    pgcDados->addTab(criaPaginaComplementar(), QStringLiteral("Dados Complementares"));
    corpo()->addWidget(pgcDados);

    EnterMoveFocus* enter = EnterMoveFocus::instala(this);
    // These two boxes end the first page, one for each kind of person. The general Enter handling
    // must skip them, so that this window's eventFilter can turn the page instead of moving to the
    // next box.
    enter->ignora(Inscricao);
    enter->ignora(Identidade);
    for (QWidget* w : {static_cast<QWidget*>(Inscricao), static_cast<QWidget*>(Identidade)})
        w->installEventFilter(this);
    connect(SaidaCampo::de(Pessoa), &SaidaCampo::saiu, this, &TfrmClientes::PessoaExit);
    for (MaskEdit* documento : {Cpf, Cnpj})
        connect(SaidaCampo::de(documento), &SaidaCampo::saiu, this, [this, documento] {
            // Checked once the focus has settled, so the message box does not open inside the focus change.
            QPointer<MaskEdit> campo = documento;
            // Two guards for the delay: with the window as context, the call is dropped if the
            // window is destroyed first, and the QPointer becomes null if the box is.
            QTimer::singleShot(0, this, [this, campo] {
                if (campo)
                    ExecutaProtegido([&] { verificaDocumento(campo); });
            });
        });
    resize(640, 330);
}

QWidget* TfrmClientes::criaPaginaPrincipal()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tabDadosPrincipais"));
    GradeFormulario g(p);
    // Created in tab order: the last fields of the page are the documents' pairs.
    Codigo = CriaInformacao(p, QStringLiteral("Codigo"));
    Codigo->setFocusPolicy(Qt::NoFocus);
    Nome = CampoMaiusculo(p, QStringLiteral("Nome"), 100);
    Pessoa = CriaCampo<QComboBox>(p, QStringLiteral("Pessoa"));
    // The positions carry meaning: index 0 is stored as "1" and index 1 as "2", and PessoaExit
    // treats index 0 as a natural person.
    Pessoa->addItems({QStringLiteral("1 - Física"), QStringLiteral("2 - Jurídica")});
    Razao = CampoMaiusculo(p, QStringLiteral("Razao"), 100);
    Data = CriaCampo<DateEdit>(p, QStringLiteral("Data"));
    Data->setDate(Hoje());
    // Shown but closed to typing; its value comes from the row or from today's date.
    Data->setEnabled(false);
    // Two pairs of digits and no year, so the value is loaded and stored as text, not as a date.
    mskedtDataNascimento = mascarado(p, QStringLiteral("mskedtDataNascimento"), QStringLiteral("99/99"));
    Cnpj = mascarado(p, QStringLiteral("Cnpj"), QStringLiteral("99.999.999/9999-99"));
    Inscricao = CriaCampo<QLineEdit>(p, QStringLiteral("Inscricao"));
    Cpf = mascarado(p, QStringLiteral("Cpf"), QStringLiteral("999.999.999-99"));
    Identidade = CampoMaiusculo(p, QStringLiteral("Identidade"));

    g.campo(QStringLiteral("Código"), Codigo, 0, 0);
    g.campo(QStringLiteral("Nome"), Nome, 0, 1, 3);
    g.campo(QStringLiteral("Pessoa"), Pessoa, 1, 0);
    g.campo(QStringLiteral("Razão Social"), Razao, 1, 1, 3);
    g.campo(QStringLiteral("Data Cad."), Data, 2, 0);
    g.campo(QStringLiteral("Data Nasc."), mskedtDataNascimento, 2, 1);
    // The labels of the four document boxes are kept so that PessoaExit can grey each one together
    // with its box.
    lblCnpj = g.campo(QStringLiteral("CNPJ"), Cnpj, 3, 0, 2);
    lblInscricao = g.campo(QStringLiteral("Insc. Estadual"), Inscricao, 3, 2, 2);
    lblCpf = g.campo(QStringLiteral("CPF"), Cpf, 4, 0, 2);
    lblIdentidade = g.campo(QStringLiteral("Identidade"), Identidade, 4, 2, 2);
    for (int c = 0; c < 4; ++c)
        g.layout()->setColumnStretch(c, 1);
    g.fecha();
    return p;
}

QWidget* TfrmClientes::criaPaginaComplementar()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tabDadosComplementares"));
    GradeFormulario g(p);
    Endereco = CampoMaiusculo(p, QStringLiteral("Endereco"), 100);
    Bairro = CampoMaiusculo(p, QStringLiteral("Bairro"), 30);
    Cidade = CampoMaiusculo(p, QStringLiteral("Cidade"), 30);
    Cep = mascarado(p, QStringLiteral("Cep"), QStringLiteral("99999-999"));
    Estado = CriaCampo<QComboBox>(p, QStringLiteral("Estado"));
    Estado->setEditable(true);
    // Replaces the combo's own editor, so a typed state follows the upper-case box's rules and its
    // limit of two characters.
    Estado->setLineEdit(CampoMaiusculo(Estado, QStringLiteral("edtEstado"), 2));
    // Without this, pressing Enter on a typed state would add it to the list.
    Estado->setInsertPolicy(QComboBox::NoInsert);
    Estado->addItems(SiglasEstados());
    // Adding items to an empty combo selects the first, so a state would otherwise be chosen
    // before the user touched the box.
    Estado->setCurrentIndex(-1);
    email = livre(p, QStringLiteral("email"), 100);
    mskedtTelefone1 = livre(p, QStringLiteral("mskedtTelefone1"), 30);
    mskedtTelefone2 = livre(p, QStringLiteral("mskedtTelefone2"), 30);
    mskedtTelefone3 = livre(p, QStringLiteral("mskedtTelefone3"), 30);
    mskedtTelefone4 = livre(p, QStringLiteral("mskedtTelefone4"), 30);
    Celular = livre(p, QStringLiteral("Celular"), 30);
    Fax = livre(p, QStringLiteral("Fax"), 30);
    edtConjuge = CampoMaiusculo(p, QStringLiteral("edtConjuge"), 100);
    edtDocumento = CampoMaiusculo(p, QStringLiteral("edtDocumento"), 20);

    g.campo(QStringLiteral("Endereço"), Endereco, 0, 0, 4);
    g.campo(QStringLiteral("Bairro"), Bairro, 1, 0, 2);
    g.campo(QStringLiteral("Cidade"), Cidade, 1, 2, 2);
    g.campo(QStringLiteral("Cep"), Cep, 2, 0);
    g.campo(QStringLiteral("Estado"), Estado, 2, 1);
    g.campo(QStringLiteral("E-Mail"), email, 2, 2, 2);
    g.campo(QStringLiteral("Telefone"), mskedtTelefone1, 3, 0);
    g.campo(QStringLiteral("Telefone"), mskedtTelefone2, 3, 1);
    g.campo(QStringLiteral("Telefone"), mskedtTelefone3, 3, 2);
    g.campo(QStringLiteral("Telefone"), mskedtTelefone4, 3, 3);
    g.campo(QStringLiteral("Celular"), Celular, 4, 0);
    g.campo(QStringLiteral("Fax"), Fax, 4, 1);
    g.campo(QStringLiteral("Conjuge"), edtConjuge, 5, 0, 3);
    g.campo(QStringLiteral("Documento"), edtDocumento, 5, 3);
    for (int c = 0; c < 4; ++c)
        g.layout()->setColumnStretch(c, 1);
    g.fecha();
    return p;
}

void TfrmClientes::showEvent(QShowEvent* evento)
{
    // Its own rule: back on the first page, and a window restored from the task bar keeps its focus.
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    // The page is turned before the focus is set, since Nome sits on the first one.
    pgcDados->setCurrentIndex(0);
    Nome->setFocus();
}

QLineEdit* TfrmClientes::campoPrincipal() const
{
    return Nome;
}

QLineEdit* TfrmClientes::campoCodigo() const
{
    return Codigo;
}

void TfrmClientes::CarregaDados()
{
    const RecordSet& rs = registro();
    auto texto = [&rs](const char* campo) { return rs.asString(QString::fromLatin1(campo)); };
    Codigo->setText(texto("CODIGO"));
    Nome->setText(texto("NOME"));
    Razao->setText(texto("RAZAO"));
    Data->setText(texto("DATA"));
    if (Data->emBranco())
        Data->setDate(Hoje()); // rows imported without a registration date get today's
    mskedtTelefone1->setText(texto("TELEFONE1"));
    mskedtTelefone2->setText(texto("TELEFONE2"));
    mskedtTelefone3->setText(texto("TELEFONE3"));
    mskedtTelefone4->setText(texto("TELEFONE4"));
    Celular->setText(texto("CELULAR"));
    Fax->setText(texto("FAX"));
    Cpf->setText(texto("CPF"));
    Bairro->setText(texto("BAIRRO"));
    Endereco->setText(texto("ENDERECO"));
    Cidade->setText(texto("CIDADE"));
    Cep->setText(texto("CEP"));
    // Sets the text and not an index, so a stored state that is missing from the list is still
    // shown and saved back.
    Estado->setEditText(texto("ESTADO"));
    email->setText(texto("EMAIL"));
    Inscricao->setText(texto("INSCRICAO"));
    Identidade->setText(texto("IDENTIDADE"));
    Cnpj->setText(texto("CNPJ"));
    mskedtDataNascimento->setText(texto("DATANASC"));
    edtConjuge->setText(texto("ESPOSA"));
    edtDocumento->setText(texto("DOCESPOSA"));
    // Whatever is not "1" becomes a company: a row with an empty PESSOA shows "2 - Jurídica", and
    // saving it stores "2".
    Pessoa->setCurrentIndex(texto("PESSOA") == QLatin1String("1") ? 0 : 1);
}

void TfrmClientes::GravaCampos(RecordSet& rs)
{
    auto grava = [&rs](const char* campo, const QVariant& v) { rs.setField(QString::fromLatin1(campo), v); };
    grava("NOME", Nome->text());
    grava("RAZAO", Razao->text());
    // A box without a valid date stores null instead of an invalid date.
    grava("DATA", Data->date().isValid() ? QVariant(Data->date()) : QVariant());
    grava("TELEFONE1", mskedtTelefone1->text());
    grava("TELEFONE2", mskedtTelefone2->text());
    grava("TELEFONE3", mskedtTelefone3->text());
    grava("TELEFONE4", mskedtTelefone4->text());
    grava("CELULAR", Celular->text());
    grava("FAX", Fax->text());
    grava("CPF", Cpf->text());
    grava("BAIRRO", Bairro->text());
    grava("ENDERECO", Endereco->text());
    grava("CIDADE", Cidade->text());
    grava("CEP", Cep->text());
    // Takes the text, whether it was picked from the list or typed.
    grava("ESTADO", Estado->currentText());
    grava("EMAIL", email->text());
    grava("INSCRICAO", Inscricao->text());
    grava("IDENTIDADE", Identidade->text());
    grava("CNPJ", Cnpj->text());
    grava("DATANASC", mskedtDataNascimento->text());
    grava("ESPOSA", edtConjuge->text());
    grava("DOCESPOSA", edtDocumento->text());
    grava("PESSOA", Pessoa->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2"));
}

void TfrmClientes::aposGravar()
{
    if (!PerguntaSimNao(QStringLiteral("Deseja lançar os veiculos do cliente?")))
        return;
    TfrmCadastroVeiculo veiculos(this);
    // Must be set before exec(), because showing the dialog runs its query with this code. exec()
    // returns once the dialog closes, so the local object lives long enough.
    veiculos.CodigoCliente = Codigo->text();
    veiculos.exec();
}

// Enables the CPF and identity pair for index 0 and the CNPJ and registration pair otherwise. It
// runs when the focus leaves Pessoa, not at each change of the choice, and it disables the other
// pair without clearing it, so GravaCampos still stores what those boxes hold.
void TfrmClientes::PessoaExit()
{
    const bool fisica = Pessoa->currentIndex() == 0;
    for (QWidget* w : {static_cast<QWidget*>(Cpf), static_cast<QWidget*>(lblCpf), static_cast<QWidget*>(Identidade),
                       static_cast<QWidget*>(lblIdentidade)})
        w->setEnabled(fisica);
    for (QWidget* w : {static_cast<QWidget*>(Cnpj), static_cast<QWidget*>(lblCnpj), static_cast<QWidget*>(Inscricao),
                       static_cast<QWidget*>(lblInscricao)})
        w->setEnabled(!fisica);
}

void TfrmClientes::verificaDocumento(MaskEdit* campo)
{
    // The check arrives late, through the timer, and the window may have been closed meanwhile; no
    // message should appear then.
    if (!isVisible())
        return;
    // The blanks of untyped positions stay, so a number typed in part is checked on its digits.
    const QString numero = RetiraMascara(campo->text());
    // An empty document is accepted, so the user can leave the box without typing a number.
    if (AllTrim(numero).isEmpty())
        return;
    // The length tells the two apart: the CPF mask has 11 digit positions and the CNPJ mask 14.
    // Because blanks count, a CNPJ with 8 digits typed still measures 14 and goes to ValidaCNPJ,
    // which then gets the trimmed digits.
    const bool cpf = numero.size() <= 11;
    const bool valido = cpf ? ValidaCPF(AllTrim(numero)) : ValidaCNPJ(AllTrim(numero));
    if (valido)
        return;
    MensagemCorvane(cpf ? QStringLiteral("Cpf inválido, verifique! Tecle <ENTER>.")
                        : QStringLiteral("Cnpj inválido, verifique! Tecle <ENTER>."),
                    TipoMensagem::Aviso);
    // Leaving the box again repeats the check, until the number is valid or the box is empty.
    campo->setFocus();
}

bool TfrmClientes::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == Inscricao || objeto == Identidade) && ehEnter(evento)) {
        // Endereco is on the second page, so the page is turned before it gets the focus.
        pgcDados->setCurrentIndex(1);
        Endereco->setFocus();
        // Consumes the key, so Enter does not travel on to the box or to a default button of the
        // dialog.
        return true;
    }
    return TCadastroPadrao::eventFilter(objeto, evento);
}
