#include "finance/TfrmContas.h"

#include "core/BDados.h"
#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "masterdata/CamposCadastros.h"
#include "finance/Lancamentos.h"
#include "platform/Currency.h"
#include "platform/Relogio.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/UpperEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmContas::TfrmContas(QWidget* pai)
    : TCadastroPadrao(pai, QStringLiteral("Lançamento de Contas a Pagar e Receber"), QStringLiteral("CONTAS"),
                      QStringLiteral("CONTROLE"))
{
    setObjectName(QStringLiteral("frmContas"));
    criaCampos();
    btnFechar->setObjectName(QStringLiteral("Fechar"));
    btnFechar->setFocusPolicy(Qt::NoFocus);
    EnterMoveFocus::instala(this);
    setFixedSize(640, 300);
}

void TfrmContas::criaCampos()
{
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    // Created in tab order.
    controle = CriaCampo<QLineEdit>(p, QStringLiteral("controle"));
    controle->setReadOnly(true);
    controle->setFocusPolicy(Qt::NoFocus);
    descricao = CampoMaiusculo(p, QStringLiteral("descricao"), 50);
    // The customer's name follows every change of the code, without a word for a code nobody has; the
    // supplier's is looked up when its box is left, and an unknown supplier is refused there.
    m_cliente = CampoClienteConta(p);
    m_cliente->defineMomento(CampoCodigoNome::Momento::AoMudar);
    m_fornecedor = CampoFornecedorConta(p, PesquisaFornecedor::Endereco);
    m_fornecedor->defineMensagem(QStringLiteral("Fornecedor não encontrado"),
                                 CampoCodigoNome::SeDesconhecido::LimpaCodigo);
    cmbedtCodigoCliente = m_cliente->codigo();
    edtNomeCliente = m_cliente->nome();
    cmbedtCodigoFornecedor = m_fornecedor->codigo();
    edtNomeFornecedor = m_fornecedor->nome();
    pagamento = ListaFormasPagamento(p, QStringLiteral("pagamento"));
    Data = CriaCampo<DateEdit>(p, QStringLiteral("Data"));
    Data->setBotaoCalendario(true);
    valor = CriaCampo<CurrencyEdit>(p, QStringLiteral("valor"));
    creddebi = new QGroupBox(QStringLiteral("Débito/Crédito"), p);
    creddebi->setObjectName(QStringLiteral("creddebi"));
    rbReceber = CriaCampo<QRadioButton>(creddebi, QStringLiteral("rbReceber"));
    rbReceber->setText(QStringLiteral("Receber"));
    rbPagar = CriaCampo<QRadioButton>(creddebi, QStringLiteral("rbPagar"));
    rbPagar->setText(QStringLiteral("Pagar"));
    rbReceber->setChecked(true);
    auto* opcoes = new QHBoxLayout(creddebi);
    opcoes->addWidget(rbReceber);
    opcoes->addWidget(rbPagar);
    opcoes->addStretch(1);

    g.campo(QStringLiteral("Controle"), controle, 0, 0);
    g.campo(QStringLiteral("Descrição"), descricao, 0, 1, 3);
    g.campo(QStringLiteral("Cliente"), cmbedtCodigoCliente, 1, 0);
    g.campo(QStringLiteral("Nome do Cliente"), edtNomeCliente, 1, 1, 3);
    g.campo(QStringLiteral("Fornecedor"), cmbedtCodigoFornecedor, 2, 0);
    g.campo(QStringLiteral("Nome do Fornecedor"), edtNomeFornecedor, 2, 1, 3);
    g.campo(QStringLiteral("Forma de Pagamento"), pagamento, 3, 0, 2);
    g.campo(QStringLiteral("Data de Pagamento"), Data, 3, 2);
    g.campo(QStringLiteral("Valor"), valor, 3, 3);
    g.layout()->addWidget(creddebi, 8, 0, 1, 4);
    for (int c = 0; c < 4; ++c)
        g.layout()->setColumnStretch(c, 1);
    g.fecha();
    corpo()->addWidget(p);
}

QLineEdit* TfrmContas::campoPrincipal() const
{
    return descricao;
}

QLineEdit* TfrmContas::campoCodigo() const
{
    return controle;
}

void TfrmContas::iniciaCampos()
{
    Data->setDate(Hoje());
    pagamento->clear();
    pagamento->addItems(FormasPagamento(Dados->Conexao));
    // No method is offered: the user picks the one the bill is paid with.
    pagamento->setCurrentIndex(-1);
    pagamento->setEditText(QString());
}

void TfrmContas::CarregaDados()
{
    const RecordSet& rs = registro();
    controle->setText(rs.asString(QStringLiteral("CONTROLE")));
    descricao->setText(rs.asString(QStringLiteral("DESCRICAO")));
    const bool pagar = rs.asString(QStringLiteral("TIPO")).trimmed().toInt() == 1;
    rbPagar->setChecked(pagar);
    rbReceber->setChecked(!pagar);
    if (pagar) {
        valor->setValue(ValorDoBanco(rs.field(QStringLiteral("DEBITO"))));
        // The supplier's name comes when the box is left, as for a code typed.
        cmbedtCodigoFornecedor->setText(rs.asString(QStringLiteral("FORNEC")));
    } else {
        cmbedtCodigoCliente->setText(rs.asString(QStringLiteral("CLIENTE")));
        valor->setValue(ValorDoBanco(rs.field(QStringLiteral("CREDITO"))));
    }
    Data->setDate(rs.field(QStringLiteral("DATA")).toDate());
    if (Data->emBranco())
        Data->setDate(Hoje());
    // A bill without a method (or with one since deleted) shows a blank, which cannot be saved as it is.
    const QString forma = DescricaoFormaPagamento(Dados->Conexao, rs.field(QStringLiteral("PAGAMENTO")));
    pagamento->setEditText(forma.isEmpty() ? QStringLiteral(" ") : forma);
}

ContaDigitada TfrmContas::digitada() const
{
    ContaDigitada c;
    c.descricao = descricao->text();
    c.pagar = rbPagar->isChecked();
    c.cliente = cmbedtCodigoCliente->text();
    c.fornecedor = cmbedtCodigoFornecedor->text();
    c.pagamento = pagamento->currentText();
    c.valor = valor->value();
    return c;
}

bool TfrmContas::prontoParaGravar()
{
    // An incomplete bill is sent back to its description without a word.
    if (!ContaAceitavel(digitada())) {
        descricao->setFocus();
        return false;
    }
    if (Data->emBranco() || !Data->dataValida()) {
        MostraMensagem(QStringLiteral("Data inválida! Tecle <ENTER>."));
        Data->setFocus();
        return false;
    }
    return true;
}

void TfrmContas::GravaCampos(RecordSet& rs)
{
    const ContaDigitada c = digitada();
    rs.setField(QStringLiteral("DESCRICAO"), c.descricao);
    // The other party's code stays as it was: a bill turned from one kind into the other keeps it.
    if (c.pagar) {
        rs.setField(QStringLiteral("FORNEC"), CodigoInteiro(c.fornecedor).value());
        rs.setField(QStringLiteral("DEBITO"), c.valor.toDouble());
        rs.setField(QStringLiteral("CREDITO"), 0.0);
    } else {
        rs.setField(QStringLiteral("CLIENTE"), CodigoInteiro(c.cliente).value());
        rs.setField(QStringLiteral("CREDITO"), c.valor.toDouble());
        rs.setField(QStringLiteral("DEBITO"), 0.0);
    }
    rs.setField(QStringLiteral("DATA"), Data->date());
    // A method typed that matches none leaves the bill's as it was.
    if (const std::optional<FormaPagamento> forma = ProcuraFormaPagamento(Dados->Conexao, c.pagamento))
        rs.setField(QStringLiteral("PAGAMENTO"), forma->codigo);
    rs.setField(QStringLiteral("TIPO"), c.pagar ? QStringLiteral("1") : QStringLiteral("0"));
}
