/*
 * Declares the window in which one estimate or service order is edited, with its DocumentoOS held
 * by value and a table model pointer beside it. The widgets are public, while outside code reaches
 * the document and the editor state through documento() and estado(). The private part divides
 * into builders for the sections of the window, methods between boxes and document, and handlers
 * for the buttons, codes and item rows.
 */
#pragma once

#include "orders/DocumentoOS.h"

#include <QDialog>

// Forward declarations are enough here because these types appear only as pointers or references;
// DocumentoOS is a member by value, so its header has to be included.
class CampoCodigoNome;
class CodeEdit;
class CurrencyEdit;
class DateEdit;
class FragmentoSql;
class ItensOSModel;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class UpperEdit;

// "Emissão de Orçamento" of the main window (F4): the order editor shown modally over pai.
void AbreEmissaoOrcamento(QWidget* pai);

// The estimate and service-order editor: the boxes and buttons of the document; what they do to the
// document lives in DocumentoOS.
class TOrdemServico : public QDialog
{
    Q_OBJECT
public:
    explicit TOrdemServico(QWidget* parent = nullptr);

    // Hands out the dialog's own document and not a copy, so the reference ends with the dialog,
    // and the accessor itself refreshes no box after a change made through it.
    DocumentoOS& documento() { return m_doc; }
    EstadoEditor estado() const { return m_estado; }

    // Header bar
    QFrame* pnlCabecalho;
    QLineEdit* numero;
    DateEdit* dtedtDataEmissao;
    QPushButton *novo, *buscaorcamento, *buscaos;
    QLineEdit* edtStatus;
    QPlainTextEdit* Memo1;
    // Customer and vehicle
    QFrame* pnlDados;
    CodeEdit* codcliente;
    QLineEdit *nomcliente, *Tel1, *Celular;
    QPushButton* btbtnDadosCliente;
    CodeEdit* codplaca;
    QLineEdit *modelo, *marca, *ano, *cor;
    CurrencyEdit* odometro;
    QPlainTextEdit* mmObservacao;
    // Items
    QFrame* pnlItens;
    CodeEdit* edtCodigoProduto;
    QLineEdit *edtNomeProduto, *edtEndereco;
    CurrencyEdit *Estoque, *valor, *quant, *crrncedtOrdemProduto;
    QPushButton* incluir;
    UpperEdit* servico;
    QToolButton* btbtnServico;
    QComboBox* cmbbxFuncionario;
    CurrencyEdit *valorservico, *quantidadeservico, *crrncedtOrdemServico;
    QPushButton* incluirservico;
    UpperEdit* edtavulso;
    QToolButton* btbtnPecaAvulsa;
    QComboBox* cmbbxFornecedor;
    CurrencyEdit *valoravulso, *quantidadeavulso, *crrncedtOrdemAvulsa;
    QPushButton* incluiravulso;
    QGroupBox* grpbxRelacaoPeca;
    QToolButton *btbtnRegistroAnterior, *btbtnRegistroProximo;
    QTableView* dbgrdDados;
    // Payment and totals
    QFrame* Panel2;
    QComboBox* cmbbxFormaPagamento;
    CurrencyEdit *descontoServico, *desconto, *crrncedtTotal;
    // Bottom bar
    QPushButton* historico;
    QFrame* pnlBotoes;
    QPushButton *finalizar, *salvaorcamento, *excluir, *btbtnCancelar, *fechar;

protected:
    void showEvent(QShowEvent* e) override;
    // Receives events only from objects on which this dialog was installed as a filter; returning
    // true stops the event before the object sees it.
    bool eventFilter(QObject* o, QEvent* e) override;
    // QDialog gives Escape and Enter their usual meaning in this handler, so a key that is not
    // passed on to it loses that meaning.
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void criaControles();
    QWidget* criaCabecalho();
    QWidget* criaDados();
    QWidget* criaItens();
    QWidget* criaPagamento();
    QWidget* criaBotoes();
    void ligaEventos();

    void aplicaEstado(EstadoEditor e);
    void mostraDocumento();
    void paraDocumento();
    void mostraItens(int atual = -1);
    void mostraTotal();
    void limpaBoxes();

    // Handlers
    void btbtnCancelarClick();
    void novoClick();
    void buscaorcamentoClick();
    void buscaosClick();
    void finalizarClick();
    void salvaorcamentoClick();
    void salva(bool comoOS);
    void excluirClick();
    void historicoClick();
    void btbtnDadosClienteClick();
    void edtarOrdemServio1Click();
    void ligaCodigos();
    void codplacaButtonClick();
    void codplacaExit();
    void btbtnServicoButtonClick();
    void btbtnPecaAvulsaButtonClick();
    void escolheDescricao(const QString& palavra, const FragmentoSql& tabela, const QString& titulos,
                          QToolButton* botaoCodigo, QLineEdit* descricao, QWidget* seguinte);
    void incluirClick();
    void incluirservicoClick();
    void incluiravulsoClick();
    // Both lists hold pointers, which lets one routine serve entry rows with different boxes. The
    // arrays behind them live only for the duration of the call, so the lists must not be stored.
    void depoisDeIncluir(bool ok, std::initializer_list<QLineEdit*> textos,
                         std::initializer_list<CurrencyEdit*> numeros, QWidget* inicio);
    void dbgrdDadosDelete();
    void dbgrdDadosDblClick();
    void btbtnRegistroAnteriorClick();
    void btbtnRegistroProximoClick();
    void descontoExit();

    int linhaAtual() const;

    // As a member it is destroyed before the QDialog base deletes its child widgets, so no child
    // may use the document in its destructor.
    DocumentoOS m_doc;
    ItensOSModel* m_modelo;
    CampoCodigoNome* m_cliente = nullptr;
    CampoCodigoNome* m_produto = nullptr;
    EstadoEditor m_estado = EstadoEditor::Ocioso;
    bool m_fechaAposErro = false;
};
