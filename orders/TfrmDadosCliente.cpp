/*
 * Builds a dialog that shows one customer's record in captioned boxes and fills them from the
 * CLIENTES table. The constructor first creates the boxes and then places them, so the order of
 * the placing calls alone decides where each one appears. CarregaCliente is a separate step that
 * reads one row by its code and copies the columns into the boxes; nothing is written back.
 */
#include "orders/TfrmDadosCliente.h"

#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "platform/Formatos.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/MaskEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

TfrmDadosCliente::TfrmDadosCliente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDadosCliente"));
    setWindowTitle(QStringLiteral("Dados Completo do Cliente"));
    auto* g = new QGridLayout(this);
    GradeFormulario grade(this, g);
    int linha = 0, coluna = 0;
    // Each box under its caption, four to a row.
    auto poe = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        // A box that would pass the fourth column opens the next row instead: at column 3 a width
        // of 2 makes 5, so the box goes to column 0 one row down.
        if (coluna + largura > 4) {
            ++linha;
            coluna = 0;
        }
        grade.campo(rotulo, w, linha, coluna, largura);
        coluna += largura;
    };
    auto texto = [&](const char* nome) { return CriaCampo<QLineEdit>(this, QLatin1String(nome)); };
    auto mascara = [&](const char* nome, const QString& m) {
        auto* e = CriaCampo<MaskEdit>(this, QLatin1String(nome));
        e->setMascara(m);
        return e;
    };
    edtCodigo = texto("edtCodigo");
    Nome = texto("Nome");
    Razao = texto("Razao");
    Pessoa = CriaCampo<QComboBox>(this, QStringLiteral("Pessoa"));
    // CarregaCliente selects by position, so Física has to stay at index 0 and Jurídica at index
    // 1.
    Pessoa->addItems({QStringLiteral("1 - Física"), QStringLiteral("2 - Jurídica")});
    Data = mascara("Data", QStringLiteral("!99/99/0000;1;_"));
    Data->setEnabled(false);
    Endereco = texto("Endereco");
    Bairro = texto("Bairro");
    Cidade = texto("Cidade");
    Estado = CriaCampo<QComboBox>(this, QStringLiteral("Estado"));
    Estado->addItems(SiglasEstados());
    // Preselected until CarregaCliente puts the customer's own state here.
    Estado->setCurrentText(QStringLiteral("MG"));
    Cep = mascara("Cep", QStringLiteral("99999\\-999;1;_"));
    email = texto("email");
    Tel1 = texto("Tel1");
    Tel2 = texto("Tel2");
    Tel3 = texto("Tel3");
    Tel4 = texto("Tel4");
    Fax = texto("Fax");
    Celular = texto("Celular");
    Cpf = mascara("Cpf", QStringLiteral("999\\.999\\.999\\-99;1; "));
    Cnpj = mascara("Cnpj", QStringLiteral("99\\.999\\.999\\/9999\\-99;1; "));
    Inscricao = texto("Inscricao");
    Identidade = texto("Identidade");

    poe(QStringLiteral("Código"), edtCodigo);
    poe(QStringLiteral("Pessoa"), Pessoa);
    poe(QStringLiteral("Data Cad."), Data);
    // Marks the first row as full, so the next box opens a new one whatever its width. Nome, two
    // columns wide, would not fit in the one column left anyway, but a box of width 1 put in its
    // place would.
    coluna = 4;
    poe(QStringLiteral("Nome"), Nome, 2);
    poe(QStringLiteral("Razão Social"), Razao, 2);
    poe(QStringLiteral("Endereço"), Endereco, 2);
    poe(QStringLiteral("Bairro"), Bairro);
    poe(QStringLiteral("Cidade"), Cidade);
    poe(QStringLiteral("Estado"), Estado);
    poe(QStringLiteral("Cep"), Cep);
    poe(QStringLiteral("E-Mail"), email, 2);
    poe(QStringLiteral("Telefone"), Tel1);
    poe(QStringLiteral("Telefone"), Tel2);
    poe(QStringLiteral("Telefone"), Tel3);
    poe(QStringLiteral("Telefone"), Tel4);
    poe(QStringLiteral("Fax"), Fax);
    poe(QStringLiteral("Celular"), Celular);
    poe(QStringLiteral("CPF"), Cpf);
    poe(QStringLiteral("CNPJ"), Cnpj);
    poe(QStringLiteral("Insc. Estadual"), Inscricao);
    poe(QStringLiteral("Identidade"), Identidade);
    fechar = CriaBotao(this, QStringLiteral("fechar"), QStringLiteral("Fechar"));
    // linha is the last row that poe used, and each counts as two grid rows, caption and box. With
    // the present boxes linha ends at 6, so the button lands in grid row 14, and it moves down by
    // itself when boxes are added.
    g->addWidget(fechar, linha * 2 + 2, 3);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    EnterMoveFocus::instala(this);
}

void TfrmDadosCliente::CarregaCliente(const QString& codigo)
{
    // A code that is no whole number, or no customer's, leaves the boxes empty.
    const auto cliente = LinhaPorCodigo("Select * from CLIENTES where CODIGO = ?", codigo);
    // Returns before any box is touched, so they all keep what they held before the call.
    if (!cliente)
        return;
    // Only a reference into cliente, which therefore has to live as long as r and the lambda v are
    // used.
    const QSqlRecord& r = *cliente;
    // Columns are fetched by name, so their order in the table does not matter. A NULL comes out
    // as an empty string and clears its box.
    const auto v = [&](const char* campo) { return r.value(QLatin1String(campo)).toString(); };
    edtCodigo->setText(v("CODIGO"));
    // Only the exact text "1" shows Física; any other content, NULL included, shows Jurídica.
    Pessoa->setCurrentIndex(v("PESSOA") == QLatin1String("1") ? 0 : 1);
    // Does not go through v, because QVariant turns a date into ISO text, year first, while this
    // box is masked day/month/year.
    Data->setText(FormataData(r.value(QStringLiteral("DATA")).toDate()));
    Nome->setText(v("NOME"));
    Razao->setText(v("RAZAO"));
    Endereco->setText(v("ENDERECO"));
    Bairro->setText(v("BAIRRO"));
    Cep->setText(v("CEP"));
    Cidade->setText(v("CIDADE"));
    Estado->setCurrentText(v("ESTADO"));
    email->setText(v("EMAIL"));
    Cnpj->setText(v("CNPJ"));
    Inscricao->setText(v("INSCRICAO"));
    Cpf->setText(v("CPF"));
    Identidade->setText(v("IDENTIDADE"));
    Tel1->setText(v("TELEFONE1"));
    Tel2->setText(v("TELEFONE2"));
    Tel3->setText(v("TELEFONE3"));
    Tel4->setText(v("TELEFONE4"));
    Fax->setText(v("FAX"));
    Celular->setText(v("CELULAR"));
}
