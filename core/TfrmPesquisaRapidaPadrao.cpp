/*
 * Shows a configured query as a pick list and leaves the chosen row's first two values in public
 * fields for the opener. Configura must run before the dialog is shown: it builds the query, sets
 * widths and alignments, and decides whether the maintenance buttons appear. showEvent then
 * restores the last search from Sessao and records the plain column titles, against which
 * tituloClicado tells which columns are already in the sort. Enter and a double click go through
 * Escolhe. The maintenance handlers act either on the table of the query or, when ClienteVeiculo
 * is set, on that customer's vehicles, and reload the list afterwards.
 */
#include "core/TfrmPesquisaRapidaPadrao.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Janelas.h"
#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/UpperEdit.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace {

// The tables whose rows the dialog maintains, with the question and the statement of their delete.
struct Manutencao
{
    // Compared with tabelaFrom() exactly, including upper and lower case.
    const char* tabela;
    // Contains accented letters, so it is read with QString::fromUtf8.
    const char* pergunta;
    // Takes exactly one parameter, which excluirClick fills with the row's CODIGO.
    const char* exclusao;
};

// An entry here is what gives a table its buttons, function keys and delete. A new table needs a
// CODIGO field in its query, and incluirClick and alterarClick will pass its name to
// AbreCadastroDaTabela.
const Manutencao Manutencoes[] = {
    {"PRODUTOS", "Confirma a exclusão do Produto selecionado?", "Delete from PRODUTOS where CODIGO = ?"},
    {"FORNEC", "Confirma a exclusão do Fornecedor selecionado?", "Delete from FORNEC where CODIGO = ?"},
    {"CLIENTES", "Confirma a exclusão do Cliente selecionado?", "Delete from CLIENTES where CODIGO = ?"},
    {"SERVICO", "Confirma a exclusão do Serviço selecionado?", "Delete from SERVICO where CODIGO = ?"},
    {"PECAAVULSA", "Confirma a exclusão da Peça Avulsa selecionado?", "Delete from PECAAVULSA where CODIGO = ?"},
};

// Returns a pointer into the constant array, valid for the whole run, or nullptr for a table that
// is not maintained here.
const Manutencao* manutencaoDa(const QString& tabela)
{
    for (const Manutencao& m : Manutencoes)
        if (tabela == QLatin1String(m.tabela))
            return &m;
    return nullptr;
}

const QString ChaveConfig = QStringLiteral("pesquisa_parte");

} // namespace

TfrmPesquisaRapidaPadrao::TfrmPesquisaRapidaPadrao(QWidget* pai) : TPesquisaBase(pai)
{
    setObjectName(QStringLiteral("frmPesquisaRapidaPadrao"));
    // The dialog closes by choosing or by "Fechar" only.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);

    btnIncluir = CriaBotao(this, QStringLiteral("btnIncluir"), QStringLiteral("Incluir (F2)"));
    btnAlterar = CriaBotao(this, QStringLiteral("btnAlterar"), QStringLiteral("&Alterar (F3)"));
    btnExcluir = CriaBotao(this, QStringLiteral("btnExcluir"), QStringLiteral("&Excluir (F4)"));
    btnSelecionar = CriaBotao(this, QStringLiteral("btnSelecionar"), QStringLiteral("Selecionar"));
    btnFechar = CriaBotao(this, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
    // Hidden until Configura has checked the user and the table.
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir})
        b->setVisible(false);
    m_botoes->addWidget(btnIncluir);
    m_botoes->addWidget(btnAlterar);
    m_botoes->addWidget(btnExcluir);
    m_botoes->addWidget(btnPlaca);
    m_botoes->addStretch(1);
    m_botoes->addWidget(btnSelecionar);
    m_botoes->addWidget(btnFechar);

    connect(btnSelecionar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { Escolhe(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { incluirClick(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { alterarClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { excluirClick(); }); });
    instalaFiltroTeclas();
}

void TfrmPesquisaRapidaPadrao::Configura(const QString& palavra, FragmentoSql from, FragmentoSql orderBy,
                                         FragmentoSql where, FragmentoSql select, const QString& campos,
                                         const QString& titulos, int colunas,
                                         const std::array<int, MaxColunas>& alinhamentos,
                                         const QVariantList& parametros)
{
    montaConsulta(QStringLiteral("Pesquisa rápida de ") + palavra,
                  {from.texto(), orderBy.texto(), where.texto(), select.texto(), parametros}, campos, titulos, colunas);
    for (int c = 0; c < MaxColunas; ++c) {
        const QString titulo = titulosConfigurados().at(c);
        if (titulo == QLatin1String("Data Emissão"))
            dbgrdDados->setColumnWidth(c, 102);
        else if (titulo.trimmed() == QLatin1String("Placa"))
            dbgrdDados->setColumnWidth(c, 90);
        // Caps wide columns that exist in the result: one of 480 pixels is cut to 350, one of 200
        // stays as it is.
        if (c < SQLDados.fieldCount() && dbgrdDados->columnWidth(c) > 350)
            dbgrdDados->setColumnWidth(c, 350);
    }
    QVector<RecordSetModel::Coluna> cols = m_modelo->colunas();
    for (int c = 0; c < MaxColunas; ++c) {
        switch (alinhamentos.at(c)) {
        case Direita:
            cols[c].alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            break;
        case Centro:
            cols[c].alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
            break;
        // Esquerda and any value other than Direita or Centro give left alignment.
        default:
            cols[c].alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }
    trocaColunas(cols);

    // Evaluated here only, which is why ClienteVeiculo has to be set beforehand. A vehicle list
    // qualifies through that code even if its table is not in Manutencoes.
    const bool mantem = Sessao.administrador() && (manutencaoDa(tabelaFrom()) || manutencaoDeVeiculos());
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir})
        b->setVisible(mantem);
    btnPlaca->setVisible(tabelaFrom() == QLatin1String("CLIENTES"));
}

void TfrmPesquisaRapidaPadrao::showEvent(QShowEvent* evento)
{
    TPesquisaBase::showEvent(evento);
    if (evento->spontaneous())
        return;
    leOpcaoParte(ChaveConfig);
    selecionaColuna(1);
    const QString ultima = Sessao.UltimaPesquisa;
    // QLineEdit::setText emits textChanged only when the text differs. If the box already holds
    // the last search, setting it again would signal nothing, so the search is run directly.
    if (edtPesquisa->text() == ultima)
        pesquisa(ultima);
    else
        edtPesquisa->setText(ultima);
    CodigoSelecionado.clear();
    edtPesquisa->setFocus();
    // Stores one title per column up to MaxColunas, so tituloClicado can index the list with any
    // column it accepts. Until this has run the list is empty and title clicks are ignored.
    m_titulosLembrados.clear();
    for (int c = 0; c < MaxColunas; ++c)
        m_titulosLembrados << tituloDaColuna(c);
    m_camposOrdem.clear();
    m_colunasOrdem = 0;
}

void TfrmPesquisaRapidaPadrao::done(int resultado)
{
    // Covers closing while the cursor is still in the search box; when focus has left it earlier,
    // eventFilter has already stored the text. It must precede the base call, which ends the
    // dialog.
    if (edtPesquisa->hasFocus())
        Sessao.UltimaPesquisa = edtPesquisa->text();
    gravaOpcaoParte(ChaveConfig);
    TPesquisaBase::done(resultado);
}

// Stores the search text as soon as the box loses focus, then passes the event on so that normal
// handling still takes place.
bool TfrmPesquisaRapidaPadrao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edtPesquisa && evento->type() == QEvent::FocusOut)
        Sessao.UltimaPesquisa = edtPesquisa->text();
    return TPesquisaBase::eventFilter(objeto, evento);
}

// Copies columns 0 and 1 of the current row and accepts the dialog. A column with no field, or
// whose field is not in the result, gives an empty string. With no rows the dialog is still
// accepted and CodigoSelecionado stays as showEvent cleared it, so an accepted result alone does
// not prove that a row was chosen.
void TfrmPesquisaRapidaPadrao::Escolhe()
{
    if (!SQLDados.isEmpty()) {
        auto valor = [this](int coluna) {
            // The value as text, not as the grid shows it: a number keeps every decimal.
            const QString campo = campoDaColuna(coluna);
            return campo.isEmpty() || !SQLDados.hasField(campo) ? QString() : SQLDados.asString(campo);
        };
        CodigoSelecionado = valor(0);
        DescricaoSelecionada = valor(1);
    }
    accept();
}

// A plain click starts a new sort and a Ctrl click adds a column to it. Clicking "Nome" gives
// "Nome (1)" and the order [NOME]; Ctrl and "Cidade" then give "Cidade  (2)" and [NOME, CIDADE].
// Ctrl on "Nome" again changes nothing, because its title already differs from the remembered one.
void TfrmPesquisaRapidaPadrao::tituloClicado(int coluna, bool comCtrl)
{
    if (m_titulosLembrados.isEmpty() || coluna < 0 || coluna >= MaxColunas)
        return;
    const QString campo = campoDaColuna(coluna);
    if (campo.isEmpty())
        return;
    if (!comCtrl) {
        // Takes the numbers off the columns of the previous sort, which also frees them for later
        // Ctrl clicks.
        for (int c = 0; c < MaxColunas; ++c)
            if (tituloDaColuna(c) != m_titulosLembrados.at(c))
                setTituloColuna(c, m_titulosLembrados.at(c));
        m_camposOrdem = {campo};
        m_colunasOrdem = 1;
        setTituloColuna(coluna, m_titulosLembrados.at(coluna) + QStringLiteral(" (1)"));
    } else {
        // A column already in the sort keeps its place.
        if (tituloDaColuna(coluna) != m_titulosLembrados.at(coluna))
            return;
        ++m_colunasOrdem;
        setTituloColuna(coluna, tituloDaColuna(coluna) + QStringLiteral("  (%1)").arg(m_colunasOrdem));
        // The count is 1 here when a Ctrl click is the first since the dialog was shown; it then
        // starts the list as a plain click would.
        if (m_colunasOrdem == 1)
            m_camposOrdem = {campo};
        else
            m_camposOrdem << campo;
    }
    ordena(m_camposOrdem);
}

bool TfrmPesquisaRapidaPadrao::teclaNaGrade(int tecla, const QString& texto, Qt::KeyboardModifiers mods)
{
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        selecionaColuna(0);
        Escolhe();
        return true;
    }
    // A letter typed in the list finds the search box's text again; it is not itself searched.
    if (!texto.isEmpty() && texto.at(0).isPrint() && !(mods & Qt::ControlModifier)) {
        // A digit is consumed without any search. Other printable characters, space included, look
        // up the text already in the box, and combinations with Ctrl skip this block.
        if (!texto.at(0).isDigit())
            localiza(edtPesquisa->text());
        return true;
    }
    return false;
}

bool TfrmPesquisaRapidaPadrao::teclaNaJanela(int tecla)
{
    if (tecla == Qt::Key_Escape) {
        // Escape steps the focus back to the previous control. Returning true marks the key as
        // handled, so it does not go on to QDialog, where it would close the window.
        focusNextPrevChild(false);
        return true;
    }
    // The function keys act for the five tables only, and only while the buttons are shown.
    const bool teclas = btnIncluir->isVisible() && !manutencaoDeVeiculos() && manutencaoDa(tabelaFrom());
    // The visibility of btnIncluir carries the administrator check made in Configura, so for other
    // users the keys stay unhandled.
    if (!teclas)
        return false;
    switch (tecla) {
    case Qt::Key_F2:
        incluirClick();
        return true;
    case Qt::Key_F3:
        alterarClick();
        return true;
    case Qt::Key_F4:
        excluirClick();
        return true;
    default:
        return false;
    }
}

void TfrmPesquisaRapidaPadrao::gradeDuploClique()
{
    ExecutaProtegido([this] { Escolhe(); });
}

void TfrmPesquisaRapidaPadrao::incluirClick()
{
    // The vehicle window receives only the customer's code, not a row, which is why alterarClick
    // can send vehicles here too.
    if (manutencaoDeVeiculos())
        AbreCadastroVeiculos(this, ClienteVeiculo);
    else
        AbreCadastroDaTabela(tabelaFrom(), this, QStringLiteral("Incluir"), QStringLiteral("0"));
    reabre();
}

void TfrmPesquisaRapidaPadrao::alterarClick()
{
    if (manutencaoDeVeiculos()) {
        incluirClick();
        return;
    }
    // Without a CODIGO field in the query the edit window receives an empty code.
    const QString codigo =
        SQLDados.hasField(QStringLiteral("CODIGO")) ? SQLDados.asString(QStringLiteral("CODIGO")) : QString();
    AbreCadastroDaTabela(tabelaFrom(), this, QStringLiteral("Alterar"), codigo);
    reabre();
}

// Asks for confirmation, deletes the current row and reloads the list. ClienteVeiculo takes
// precedence over the table of the query, so with it set the delete goes to VEICULOS whatever
// tabelaFrom() returns.
void TfrmPesquisaRapidaPadrao::excluirClick()
{
    const Manutencao* m = manutencaoDa(tabelaFrom());
    const bool veiculos = manutencaoDeVeiculos();
    // After this check m may be null only in the vehicle case, and the code below reads it only in
    // the other one.
    if (!veiculos && !m)
        return;
    const QString pergunta =
        veiculos ? QStringLiteral("Confirma a exclusão do Veículo selecionado?") : QString::fromUtf8(m->pergunta);
    if (!PerguntaSimNao(pergunta))
        return;
    // A refused delete (a row still referred to) is left silently: the row stays in the reopened list.
    try {
        if (!SQLDados.isEmpty()) {
            // Dados->Apoio is a record set shared through Dados, so whatever it had open is closed
            // before it takes the new statement.
            RecordSet& apoio = Dados->Apoio;
            apoio.close();
            // A vehicle is identified by plate and customer together, so a row with the same plate
            // under another customer is not touched. The values are bound in the order of the
            // question marks: PLACA, then CLIENTE.
            if (veiculos)
                apoio.setCommandText(QStringLiteral("Delete from VEICULOS where PLACA = ? and CLIENTE = ?"),
                                     {SQLDados.field(QStringLiteral("PLACA")), ClienteVeiculo});
            else
                apoio.setCommandText(QString::fromUtf8(m->exclusao), {SQLDados.field(QStringLiteral("CODIGO"))});
            apoio.execute();
        }
    } catch (const std::exception&) {
    }
    // Outside the try, so the list is reloaded after a failed delete as well.
    reabre();
}
