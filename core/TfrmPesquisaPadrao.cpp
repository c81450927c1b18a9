/*
 * Lists the rows of a configured query and opens an edit window on the current one. Configura must
 * come first: it stores the kind and builds the query and columns on which the other methods work
 * through SQLDados and m_modelo. The buttons, a double click and Enter in the grid all lead to
 * AbreCadastro, which remembers the key in column 0, opens the window, reloads the list and looks
 * for the key again. Title clicks sort by one column at a time, with the direction held in
 * m_proximaDescendente.
 */
#include "core/TfrmPesquisaPadrao.h"

#include "core/Formulario.h"
#include "core/Janelas.h"
#include "core/Mensagem.h"
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/UpperEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The name under which showEvent reads the search option and done() writes it back, so both must
// use the same one.
const QString ChaveConfig = QStringLiteral("pesquisapadrao_parte");
// Both marks must keep the same length, since tituloClicado removes either of them by the length
// of this one.
const QString MarcaDescendente = QStringLiteral(" <<");
const QString MarcaAscendente = QStringLiteral(" >>");

} // namespace

TfrmPesquisaPadrao::TfrmPesquisaPadrao(QWidget* pai) : TPesquisaBase(pai)
{
    setObjectName(QStringLiteral("frmPesquisaPadrao"));
    m_corpo->insertWidget(
        1, CriaRotulo(this, QStringLiteral("lblDica"), QStringLiteral("Clique no título da coluna para ordenar.")));
    btnIncluir = CriaBotao(this, QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"));
    btnAlterar = CriaBotao(this, QStringLiteral("btnAlterar"), QStringLiteral("&Alterar"));
    btnExcluir = CriaBotao(this, QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"));
    btnSair = CriaBotao(this, QStringLiteral("btnSair"), QStringLiteral("&Sair"));
    btnPlaca->setText(QStringLiteral("&Placa"));
    m_botoes->addWidget(btnIncluir);
    m_botoes->addWidget(btnAlterar);
    m_botoes->addWidget(btnExcluir);
    m_botoes->addWidget(btnPlaca);
    m_botoes->addStretch(1);
    m_botoes->addWidget(btnSair);

    connect(btnIncluir, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { AbreCadastro(QStringLiteral("Incluir")); }); });
    connect(btnAlterar, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { AbreCadastro(QStringLiteral("Alterar")); }); });
    connect(btnExcluir, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { AbreCadastro(QStringLiteral("Excluir")); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    instalaFiltroTeclas();
    resize(900, 520);
}

void TfrmPesquisaPadrao::Configura(const QString& palavra, FragmentoSql from, FragmentoSql orderBy, FragmentoSql where,
                                   FragmentoSql select, const QString& campos, const QString& titulos, int colunas,
                                   bool incluir, bool alterar, bool excluir, bool placa, const QString& tipoCadastro,
                                   const std::array<int, MaxColunas>& larguras, const QVariantList& parametros)
{
    TipoCadastro = tipoCadastro;
    montaConsulta(QStringLiteral("Pesquisa de ") + palavra,
                  {from.texto(), orderBy.texto(), where.texto(), select.texto(), parametros}, campos, titulos, colunas);
    btnIncluir->setEnabled(incluir);
    btnAlterar->setEnabled(alterar);
    btnExcluir->setEnabled(excluir);
    btnPlaca->setEnabled(placa);
    // Has to follow montaConsulta, because it reads the rows and the model's columns.
    alinhaNumerosADireita();
    for (int c = 0; c < MaxColunas; ++c)
        dbgrdDados->setColumnWidth(c, larguras.at(c));
    // The table alone decides whether this button is seen; the placa argument only enables or
    // disables it.
    btnPlaca->setVisible(tabelaFrom() == QLatin1String("CLIENTES"));
}

// Judges each column by the type of its value in the first row, so an empty result leaves the
// columns as they were. A column without a field, or whose field is not found, counts as an
// unknown type and keeps its alignment. The changes are made on a copy of the column list, which
// takes effect through trocaColunas.
void TfrmPesquisaPadrao::alinhaNumerosADireita()
{
    // No alignment is configured here: numbers stand at the right as the grid always showed them.
    if (SQLDados.isEmpty())
        return;
    QVector<RecordSetModel::Coluna> cols = m_modelo->colunas();
    for (int c = 0; c < cols.size(); ++c) {
        const int i = cols.at(c).campo.isEmpty() ? -1 : SQLDados.fieldIndex(cols.at(c).campo);
        const int tipo = i < 0 ? QMetaType::UnknownType : SQLDados.value(0, i).metaType().id();
        if (tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong)
            cols[c].alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    trocaColunas(cols);
}

void TfrmPesquisaPadrao::showEvent(QShowEvent* evento)
{
    TPesquisaBase::showEvent(evento);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the user's search text and column must survive those.
    if (evento->spontaneous())
        return;
    leOpcaoParte(ChaveConfig);
    m_chaveLembrada.clear();
    selecionaColuna(1);
    // Makes the first title click after each opening sort in descending order.
    m_proximaDescendente = true;
    edtPesquisa->clear();
    edtPesquisa->setFocus();
}

// QDialog's accept() and reject() both end here, so the option is saved whichever way the dialog
// closes.
void TfrmPesquisaPadrao::done(int resultado)
{
    gravaOpcaoParte(ChaveConfig);
    TPesquisaBase::done(resultado);
}

// Sorts by the clicked column and marks its title. Right after opening, a click on a column with
// field NOME calls ordena with "-NOME" and adds " <<"; a following click on one with field CIDADE
// removes that mark, passes "CIDADE" and adds " >>". A column without a field is selected but not
// sorted, and the direction does not advance.
void TfrmPesquisaPadrao::tituloClicado(int coluna, bool)
{
    if (coluna < 0 || coluna >= MaxColunas)
        return;
    for (int c = 0; c < MaxColunas; ++c) {
        QString t = tituloDaColuna(c);
        if (t.endsWith(MarcaDescendente) || t.endsWith(MarcaAscendente)) {
            t.chop(MarcaDescendente.size());
            setTituloColuna(c, t);
        }
    }
    const QString campo = campoDaColuna(coluna);
    if (!campo.isEmpty()) {
        // The direction alternates with every click, whichever column is clicked.
        const bool desc = m_proximaDescendente;
        ordena({desc ? QStringLiteral("-") + campo : campo});
        setTituloColuna(coluna, tituloDaColuna(coluna) + (desc ? MarcaDescendente : MarcaAscendente));
        m_proximaDescendente = !desc;
    }
    selecionaColuna(coluna);
}

bool TfrmPesquisaPadrao::teclaNaGrade(int tecla, const QString&, Qt::KeyboardModifiers)
{
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        AbreCadastro(QStringLiteral("Alterar"));
        return true;
    }
    return false;
}

bool TfrmPesquisaPadrao::teclaNaJanela(int tecla)
{
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

void TfrmPesquisaPadrao::gradeDuploClique()
{
    ExecutaProtegido([this] { AbreCadastro(QStringLiteral("Alterar")); });
}

void TfrmPesquisaPadrao::AbreCadastro(const QString& operacao)
{
    // With no row listed there is nothing to change or delete.
    if (SQLDados.isEmpty() && operacao != QLatin1String("Incluir"))
        return;
    const QString campo0 = campoDaColuna(0);
    // Read before the edit window opens, since the reload below loses the current row. With the
    // cursor on key "15", "15" goes to the window and then to locate. An empty list, possible here
    // only for "Incluir", gives an empty key.
    m_chaveLembrada = SQLDados.isEmpty() || campo0.isEmpty() ? QString() : SQLDados.asString(campo0);
    // Stands outside the try, so an error from the edit window reaches the caller; the buttons and
    // the double click run this method inside ExecutaProtegido.
    AbreCadastroDoTipo(TipoCadastro, this, operacao, m_chaveLembrada);
    // The refresh and the return to the row are a courtesy: their errors leave the list as it is.
    try {
        reabre();
        if (!campo0.isEmpty())
            SQLDados.locate(campo0, m_chaveLembrada);
    } catch (const std::exception&) {
    }
}
