/*
 * Lists the documents that match a customer and plate, shows the items of the current one, and
 * prints or deletes it. btnVisualizarClick turns the filter boxes into the query for Documentos;
 * that record set's row-change signal then drives documentoMudou, which loads Itens and refreshes
 * the debt label. m_numeroDosItens remembers whose items are loaded and m_emDebito which documents
 * are in debt, so both must be renewed before the list is opened again. Users who are not
 * administrators get neither the delete button nor the value columns.
 */
#include "orders/THistClientes.h"

#include "core/BDados.h"
#include "core/CampoCodigoNome.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"
#include "platform/widgets/ColunasGrade.h"
#include "masterdata/CamposCadastros.h"
#include "orders/CamposOS.h"
#include "orders/ConsultasOS.h"
#include "orders/ExclusaoOS.h"
#include "orders/HistoricoOS.h"
#include "orders/ImpressaoOS.h"
#include "platform/Formatos.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/GradeRegistros.h"
#include "platform/widgets/GridKeyFilter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Coluna = RecordSetModel::Coluna;

const auto Esquerda = Qt::AlignLeft | Qt::AlignVCenter;
const auto Direita = Qt::AlignRight | Qt::AlignVCenter;

// The pattern is copied into a QString held by the returned function, so the formatter does not
// depend on the pointer it was made from.
std::function<QString(const QVariant&)> formato(const char* padrao)
{
    const QString p = QString::fromLatin1(padrao);
    return [p](const QVariant& v) { return FormataValor(v, p); };
}

const QString TituloOS = QStringLiteral("Num. O.S.");
const QString TituloOrcamento = QStringLiteral("Num. Orç.");

// Columns whose values only administrators see: the document's total, the items' prices and executor.
constexpr int ColunaValorTotal = 6;
// Positions count from 0 in the column lists below: TOTAL is 6 among the documents; VALOR, TOTAL
// and EXECUTANTE are 4, 5 and 6 among the items. A column inserted or moved there needs these
// numbers changed too, or a price would show and another column vanish.
constexpr int ColunasDeValorDosItens[] = {4, 5, 6};

// The first heading is a parameter because the same list serves orders and estimates;
// btnVisualizarClick later changes just that title, at column 0.
QVector<Coluna> colunasDocumentos(const QString& primeiro)
{
    return {{QStringLiteral("NUMOS"), primeiro, {}, Esquerda},
            {QStringLiteral("DATAEMISSAO"), QStringLiteral("Data Emissão"), {}, Esquerda},
            {QStringLiteral("NOME"), QStringLiteral("Nome do Cliente"), {}, Esquerda},
            {QStringLiteral("VEICULO"), QStringLiteral("Placa"), {}, Esquerda},
            {QStringLiteral("MODELO"), QStringLiteral("Modelo Veiculo"), {}, Esquerda},
            {QStringLiteral("ODOMETRO"), QStringLiteral("Odometro"), formato("0"), Direita},
            ColunaMoeda(QStringLiteral("TOTAL"), QStringLiteral("Val. total")),
            {QStringLiteral("DESCRICAO"), QStringLiteral("Forma Pagamento"), {}, Esquerda}};
}
// Seven widths for eight columns, in the same order; DESCRICAO, the last one, has none.
const QVector<int> LargurasDocumentos = {70, 115, 230, 70, 130, 70, 85};

} // namespace

THistClientes::THistClientes(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("HistClientes"));
    setWindowTitle(QStringLiteral("Historico de Clientes"));
    Dados->Prepara(Documentos);
    Dados->Prepara(Itens);
    // Ten years of orders: the newest are on screen at once.
    Documentos.setLeituraEmPartes(true);
    // Read failures reported through this signal are shown here, apart from the errors raised
    // inside the protected handlers below.
    connect(&Documentos, &RecordSet::leituraFalhou, this,
            [](const QString& texto) { MensagemCorvane(texto, TipoMensagem::Erro); });
    auto* tudo = new QVBoxLayout(this);
    // Both builders must run before the connections and escondeValores, which use the button and
    // the grids they create.
    criaFiltro(tudo);
    criaGrades(tudo);

    btnImprimir = CriaBotao(this, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnExcluir = CriaBotao(this, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    btnFechar = CriaBotao(this, QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {btnImprimir, btnExcluir, btnFechar})
        botoes->addWidget(b);
    tudo->addLayout(botoes);

    // Turns a member function into a slot that runs through ExecutaProtegido. The lambdas copy the
    // member pointer, so the slots stay valid after the constructor returns.
    const auto protegido = [this](void (THistClientes::*acao)()) {
        return [this, acao] { ExecutaProtegido([this, acao] { (this->*acao)(); }); };
    };
    connect(btnVisualizar, &QPushButton::clicked, this, protegido(&THistClientes::btnVisualizarClick));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(&THistClientes::btnImprimirClick));
    connect(btnExcluir, &QPushButton::clicked, this, protegido(&THistClientes::btnExcluirClick));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    // This one connection keeps items and debt label in step with the list, whether the current
    // row changes by opening, moving or deleting.
    connect(&Documentos, &RecordSet::linhaMudou, this, protegido(&THistClientes::documentoMudou));

    // Needs btnExcluir and the columns of both grids to exist already.
    escondeValores();
    EnterMoveFocus::instala(this);
    resize(900, 600);
}

void THistClientes::criaFiltro(QVBoxLayout* tudo)
{
    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    // The public edit pointers are shortcuts into m_cliente and m_placa. AbreHistoricoCliente
    // fills the boxes through them, while the query reads the text through the fields.
    m_cliente = CriaCampoCliente(filtro, QStringLiteral("edtCodigoCliente"), QStringLiteral("edtNomeCliente"),
                                 QStringLiteral("Cliente não encontrado! Tecle <ENTER>."));
    edtCodigoCliente = m_cliente->codigo();
    edtNomeCliente = m_cliente->nome();
    m_placa = CampoCodigoNome::cria(filtro, QStringLiteral("edtPlaca"), QStringLiteral("edtModelo"));
    edtPlaca = m_placa->codigo();
    edtModelo = m_placa->nome();
    ligaPlaca();

    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), filtro);
    tipo->setObjectName(QStringLiteral("rdgrpTipo"));
    rbOS = new QRadioButton(QStringLiteral("O.S."), tipo);
    rbOS->setObjectName(QStringLiteral("rbOS"));
    rbOS->setChecked(true);
    rbOrcamento = new QRadioButton(QStringLiteral("Orçamento"), tipo);
    rbOrcamento->setObjectName(QStringLiteral("rbOrcamento"));
    auto* radios = new QHBoxLayout(tipo);
    radios->addWidget(rbOS);
    radios->addWidget(rbOrcamento);
    btnVisualizar = CriaBotao(filtro, QStringLiteral("btnVisualizar"), QStringLiteral("Visualizar"));
    lblDebito = CriaRotulo(filtro, QStringLiteral("lblDebito"), QStringLiteral("Cliente em débito"));
    lblDebito->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Stays hidden until VerificaDebito finds the current document among those in debt.
    lblDebito->hide();

    auto* grade = new QGridLayout(filtro);
    GradeFormulario g(filtro, grade);
    g.aoLado(QStringLiteral("Cliente"), edtCodigoCliente, 0);
    grade->addWidget(edtNomeCliente, 0, 2);
    g.aoLado(QStringLiteral("Placa"), edtPlaca, 1);
    grade->addWidget(edtModelo, 1, 2);
    // Spans both rows, beside the customer and the plate.
    grade->addWidget(tipo, 0, 3, 2, 1);
    grade->addWidget(btnVisualizar, 0, 4);
    grade->addWidget(lblDebito, 1, 4);
    grade->setColumnStretch(2, 1);
    tudo->addWidget(filtro);
}

void THistClientes::ligaPlaca()
{
    edtPlaca->setLimiteDigitacao(7);
    m_placa->defineMensagem(QStringLiteral("Veículo não encontrado! Tecle <ENTER>."));
    // With a customer given, only that customer's vehicles count.
    m_placa->defineBusca(
        [this](const QString& placa) {
            // Read at each lookup, not once when the dialog is built, so a customer changed
            // afterwards applies to the next plate.
            const QString cliente = m_cliente->texto().trimmed();
            if (cliente.isEmpty())
                return Dados->Conexao.linha(QStringLiteral("Select * from VEICULOS WHERE PLACA = ?"),
                                            {placa.trimmed()});
            return Dados->Conexao.linha(QStringLiteral("Select * from VEICULOS WHERE PLACA = ? and CLIENTE = ?"),
                                        {placa.trimmed(), CodigoDoFiltro(cliente)});
        },
        QStringLiteral("MODELO"));
    // The vehicle search receives the customer as it stands when the search opens, matching the
    // restriction of the lookup above.
    m_placa->definePesquisa([this] { return PesquisaVeiculos(m_cliente->texto()); });
}

void THistClientes::criaGrades(QVBoxLayout* tudo)
{
    auto* servicos = new QGroupBox(QStringLiteral("Serviços"), this);
    dbgrdServicos = new GradeRegistros(&Documentos, servicos);
    dbgrdServicos->setObjectName(QStringLiteral("dbgrdServicos"));
    dbgrdServicos->setColunas(colunasDocumentos(TituloOS), LargurasDocumentos);
    (new QVBoxLayout(servicos))->addWidget(dbgrdServicos);
    tudo->addWidget(servicos, 3);

    auto* itens = new QGroupBox(QStringLiteral("Itens de Serviço"), this);
    auto* modeloItens = new RecordSetModel(&Itens, this);
    // The order of these columns is what ColunasDeValorDosItens counts on.
    modeloItens->setColunas({{QStringLiteral("ORDEM"), QStringLiteral("Ordem"), {}, Esquerda},
                             {QStringLiteral("PRODUTO"), QStringLiteral("Código"), {}, Esquerda},
                             {QStringLiteral("DESCPRODUTO"), QStringLiteral("Descrição do Serviço"), {}, Esquerda},
                             {QStringLiteral("QUANT"), QStringLiteral("Quant."), formato("#,0.###"), Direita},
                             ColunaMoeda(QStringLiteral("VALOR"), QStringLiteral("Valor Unitário")),
                             ColunaMoeda(QStringLiteral("TOTAL"), QStringLiteral("Preço Total")),
                             {QStringLiteral("EXECUTANTE"), QStringLiteral("Funcionário"), {}, Esquerda}});
    dbgrdItens = CriaCampo<QTableView>(itens, QStringLiteral("dbgrdItens"));
    dbgrdItens->setModel(modeloItens);
    dbgrdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdItens->verticalHeader()->hide();
    dbgrdItens->horizontalHeader()->setStretchLastSection(true);
    // Six widths for seven columns: the last section stretches over the space left.
    for (int c = 0; c < 6; ++c)
        dbgrdItens->setColumnWidth(c, QVector<int>{50, 60, 330, 60, 100, 100}.at(c));
    GridKeyFilter::instala(dbgrdItens);
    (new QVBoxLayout(itens))->addWidget(dbgrdItens);
    tudo->addWidget(itens, 2);
}

// Called once, from the constructor, so the rights of the user logged in at that moment hold for
// as long as the dialog lives.
void THistClientes::escondeValores()
{
    if (Sessao.administrador())
        return;
    btnExcluir->hide();
    dbgrdServicos->setColumnHidden(ColunaValorTotal, true);
    for (int c : ColunasDeValorDosItens)
        dbgrdItens->setColumnHidden(c, true);
}

void THistClientes::btnVisualizarClick()
{
    // One copy of the filter feeds both the debt query and the list, so the two cannot disagree
    // about customer, plate or kind.
    const FiltroHistorico filtro{m_cliente->texto(), m_placa->texto(), rbOrcamento->isChecked()};
    dbgrdServicos->modelo()->setTitulo(0, filtro.orcamentos ? TituloOrcamento : TituloOS);
    // Closed before the new list is read, so the items of the former document do not stay under
    // it.
    Itens.close();
    m_numeroDosItens = -1; // read again, also for the same first document
    Documentos.close();
    // Has to be ready before Documentos.open(), because opening already leads to VerificaDebito,
    // which would otherwise look the first document up in the previous list's debts.
    m_emDebito = DocumentosEmDebito(Dados->Conexao, filtro);
    const ConsultaOS documentos = DocumentosDoHistorico(filtro);
    Documentos.setCommandText(documentos.sql, documentos.valores);
    // Opening the list makes its first document current: its items and its debt are shown.
    Documentos.open();
}

void THistClientes::documentoMudou()
{
    // Only the current document's items are read, by its number: a list of every order the workshop ever made
    // opens without reading their millions of items, and a move reads a handful.
    const int numero = Documentos.isEmpty() ? -1 : Documentos.asInt(QStringLiteral("NUMOS"));
    // -1 stands for no document. Moving from order 120 to 121 closes the items and reads those of
    // 121; a further signal for 121 skips the read and just refreshes the label. On an empty list
    // both numbers are -1 after btnVisualizarClick, which has already closed the items, so nothing
    // is queried.
    if (numero != m_numeroDosItens) {
        m_numeroDosItens = numero;
        Itens.close();
        if (numero >= 0) {
            const ConsultaOS itens = ItensDoDocumento(numero);
            Itens.setCommandText(itens.sql, itens.valores);
            Itens.open();
        }
    }
    VerificaDebito();
}

void THistClientes::VerificaDebito()
{
    // The empty test comes first, so NUMOS is read just when there is a current row. The set dates
    // from the last "Visualizar": a debt settled since then still shows until the list is read
    // again.
    lblDebito->setVisible(!Documentos.isEmpty() && m_emDebito.contains(Documentos.asInt("NUMOS")));
}

void THistClientes::btnImprimirClick()
{
    // An empty list passes 0 as the document number.
    const int numero = Documentos.isEmpty() ? 0 : Documentos.asInt(QStringLiteral("NUMOS"));
    // The kind chosen now decides, whatever kind was listed.
    if (rbOrcamento->isChecked())
        ImprimeOrcamento(this, numero, QString());
    else
        ImprimeOrdemServico(this, numero, QString());
}

void THistClientes::btnExcluirClick()
{
    if (!PerguntaSimNao(QStringLiteral("Confirma a exclusão da ordem de serviço?")))
        return;
    // The tests run left to right and stop at the first that refuses: no row, then a row listed as
    // finalised, and just then the database. ExcluiDocumentoOS tests the state again, so a
    // document closed elsewhere since it was listed is refused too. The same message serves all of
    // these cases.
    if (Documentos.isEmpty() || Documentos.asString(QStringLiteral("FINALIZADO")) == QLatin1String("S") ||
        !ExcluiDocumentoOS(Dados->Conexao, Documentos.asInt(QStringLiteral("NUMOS")))) {
        MostraMensagem(QStringLiteral("O. S. não pode ser excluida! Tecle <ENTER>."));
        return;
    }
    // Gone from the list at once, its items with it; the list is not read again.
    Documentos.remove();
}

void AbreHistoricoClientes(QWidget* pai)
{
    // Opens the same window with both boxes empty, so the user chooses the filter.
    AbreHistoricoCliente(pai, QString(), QString());
}
