/*
 * Runs one configured query into SQLDados and shows it in a seven-column grid whose search box
 * works on the selected column. montaConsulta has to come first, since it stores the query, binds
 * the columns and clears order and filter; reabre and alternaPlaca later reopen the record set and
 * put that state back through reaplicaEstado. The grid's current cell and the record set's
 * position follow each other in both directions, with m_sincronizando stopping the echo. Keys
 * reach the hooks of the derived window through eventFilter, once instalaFiltroTeclas has been
 * called.
 */
#include "core/PesquisaBase.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"
#include "platform/Formatos.h"
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/GridKeyFilter.h"
#include "platform/widgets/UpperEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The customers with a vehicle whose plate contains the typed text; the opener's fragments do not apply.
const char* const SqlPlaca = "Select CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR from CLIENTES, VEICULOS "
                             "WHERE CLIENTES.CODIGO = VEICULOS.CLIENTE AND PLACA like CAST(? AS VARCHAR(60))";

const QString SecaoConfig = QStringLiteral("CONFIGURACAO");

} // namespace

TPesquisaBase::TPesquisaBase(QWidget* pai) : QDialog(pai)
{
    if (Dados)
        Dados->Prepara(SQLDados);
    // The first rows are on screen at once; the rest come while the user starts typing.
    SQLDados.setLeituraEmPartes(true);
    connect(&SQLDados, &RecordSet::leituraFalhou, this,
            [](const QString& texto) { MensagemCorvane(texto, TipoMensagem::Erro); });

    lblPesquisa = CriaRotulo(this, QStringLiteral("lblPesquisa"), QStringLiteral("Pesquisar:"));
    edtPesquisa = CriaCampo<UpperEdit>(this, QStringLiteral("edtPesquisa"));
    edtPesquisa->setLimiteDigitacao(50);
    lblPesquisa->setBuddy(edtPesquisa);
    chkParte = CriaCampo<QCheckBox>(this, QStringLiteral("chkParte"));
    chkParte->setText(QStringLiteral("&Pesquisar qualquer parte?"));

    dbgrdDados = CriaCampo<QTableView>(this, QStringLiteral("dbgrdDados"));
    m_modelo = new RecordSetModel(&SQLDados, this);
    dbgrdDados->setModel(m_modelo);
    dbgrdDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdDados->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdDados->setAlternatingRowColors(true);
    dbgrdDados->verticalHeader()->setDefaultSectionSize(20);
    dbgrdDados->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dbgrdDados->verticalHeader()->setVisible(false);
    dbgrdDados->horizontalHeader()->setSectionsClickable(true);
    dbgrdDados->horizontalHeader()->setHighlightSections(false);
    dbgrdDados->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GridKeyFilter::instala(dbgrdDados);

    // The model has MaxColunas columns from the start; montaConsulta hides the unused ones instead
    // of removing them.
    QVector<RecordSetModel::Coluna> vazias(MaxColunas);
    m_modelo->setColunas(vazias);
    // montaConsulta and defineLargurasIniciais address these lists by index, so the seven entries
    // must exist beforehand.
    for (int i = 0; i < MaxColunas; ++i) {
        m_campos << QString();
        m_titulos << QString();
    }

    btnPlaca = CriaBotao(this, QStringLiteral("btnPlaca"), QStringLiteral("Placa"));
    btnPlaca->setVisible(false);
    m_legendaPlaca = btnPlaca->text();

    auto* linhaPesquisa = new QHBoxLayout;
    linhaPesquisa->addWidget(lblPesquisa);
    linhaPesquisa->addWidget(edtPesquisa, 1);
    linhaPesquisa->addWidget(chkParte);
    m_corpo = new QVBoxLayout;
    m_corpo->addLayout(linhaPesquisa);
    m_corpo->addWidget(dbgrdDados, 1);
    m_botoes = new QHBoxLayout;
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(m_corpo, 1);
    tudo->addLayout(m_botoes);

    connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) { pesquisa(t); });
    connect(&SQLDados, &RecordSet::linhaMudou, this, [this] { mostraLinhaAtual(); });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { mostraLinhaAtual(); });
    // The user moved in the grid, so the record set follows. The selection model belongs to the
    // model set above, and a later setModel would replace it and lose this connection. The flag is
    // raised around setRecNo so that a linhaMudou it causes does not move the selection again; a
    // move within the same row changes only the search column.
    connect(dbgrdDados->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        if (m_sincronizando || !atual.isValid())
            return;
        m_colunaSelecionada = atual.column();
        if (atual.row() != SQLDados.recNo()) {
            m_sincronizando = true;
            SQLDados.setRecNo(atual.row());
            m_sincronizando = false;
        }
    });
    // Ctrl counts if either the grid saw it with a key or the mouse press on the title carried it.
    connect(dbgrdDados->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        const bool ctrl = m_ctrlPressionado || m_ctrlNoClique;
        ExecutaProtegido([&] { tituloClicado(coluna, ctrl); });
    });
    connect(dbgrdDados, &QAbstractItemView::doubleClicked, this, [this] { gradeDuploClique(); });
    connect(btnPlaca, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { alternaPlaca(); }); });
    // Mouse events of a header arrive at its viewport, not at the header itself.
    dbgrdDados->horizontalHeader()->viewport()->installEventFilter(this);
    resize(760, 480);
}

QString TPesquisaBase::campoDaColuna(int coluna) const
{
    // An index outside the list gives an empty string, which callers take as "no field".
    return m_campos.value(coluna);
}

QString TPesquisaBase::tituloDaColuna(int coluna) const
{
    // Read from the model, so it includes a title changed by setTituloColuna; titulosConfigurados
    // keeps the configured one.
    return m_modelo->colunas().value(coluna).titulo;
}

void TPesquisaBase::selecionaColuna(int coluna)
{
    if (coluna < 0 || coluna >= MaxColunas)
        return;
    m_colunaSelecionada = coluna;
    mostraLinhaAtual();
}

QString TPesquisaBase::textoCelula(int linha, int coluna) const
{
    return m_modelo->data(m_modelo->index(linha, coluna)).toString();
}

void TPesquisaBase::montaConsulta(const QString& titulo, const Consulta& consulta, const QString& campos,
                                  const QString& titulos, int colunas)
{
    setWindowTitle(titulo);
    m_consulta = consulta;
    // The old order and filter name fields of the previous query and must not be applied to the
    // new one.
    m_ordem.clear();
    m_filtroCampo.clear();
    m_filtroTexto.clear();
    colunas = std::clamp(colunas, 0, int(MaxColunas));

    SQLDados.close();
    // Only "Select " and " from " are added here. The where and orderBy fragments bring their own
    // keywords and the space at each join: from "CLIENTES" with orderBy " order by NOME" ends as
    // "from CLIENTES order by NOME".
    SQLDados.setCommandText(QStringLiteral("Select ") + consulta.select + QStringLiteral(" from ") + consulta.from +
                                consulta.where + consulta.orderBy,
                            consulta.parametros);
    SQLDados.open();
    // The field count is known only from the opened result: seven fields pass, eight throw.
    if (SQLDados.fieldCount() > MaxColunas)
        throw ErroBanco(QStringLiteral("A consulta tem mais colunas que a grade (%1).").arg(MaxColunas));

    const QStringList nomes = campos.split(',');
    const QStringList textos = titulos.split(',');
    QVector<RecordSetModel::Coluna> cols(MaxColunas);
    for (int i = 0; i < MaxColunas; ++i) {
        // Field names are trimmed and put in upper case, so " nome" becomes "NOME". A list shorter
        // than colunas leaves blanks, and columns from colunas on get no field, which makes
        // pesquisa and localiza ignore them.
        m_campos[i] = i < colunas ? nomes.value(i).trimmed().toUpper() : QString();
        m_titulos[i] = textos.value(i);
        cols[i].campo = m_campos.at(i);
        cols[i].titulo = m_titulos.at(i);
        // Floating-point values: money (a title starting with "R$") with two decimals, the rest with three.
        const QString formato =
            m_titulos.at(i).startsWith(QLatin1String("R$")) ? QStringLiteral("#,0.00") : QStringLiteral("#,0.000");
        // The lambda lives on in the model after this pass of the loop, so it holds its own copy
        // of the format. The choice rests on the configured title; renaming the column later does
        // not alter it.
        cols[i].formata = [formato](const QVariant& v) {
            const int tipo = v.metaType().id();
            if (!v.isNull() && (tipo == QMetaType::Double || tipo == QMetaType::Float))
                return FormataNumero(v.toDouble(), formato);
            return RecordSetModel::textoPadrao(v);
        };
    }
    m_modelo->setColunas(cols);
    // With colunas at 3, columns 0 to 2 show and 3 to 6 are hidden.
    for (int i = 0; i < MaxColunas; ++i)
        dbgrdDados->setColumnHidden(i, i >= colunas);
    // Comes after setColunas because it measures the cell texts as the model formats them.
    defineLargurasIniciais();
}

void TPesquisaBase::defineLargurasIniciais()
{
    // As wide as the title or the longest of the first rows' texts.
    const QFontMetrics fm = dbgrdDados->fontMetrics();
    // At most 100 rows are measured, which bounds the cost for a long list. A title 40 pixels wide
    // and a longest text of 70 give max(56, 82), so 82.
    const int amostra = std::min(SQLDados.recordCount(), 100);
    for (int c = 0; c < MaxColunas; ++c) {
        int largura = fm.horizontalAdvance(m_titulos.at(c)) + 16;
        for (int l = 0; l < amostra; ++l)
            largura = std::max(largura, fm.horizontalAdvance(textoCelula(l, c)) + 12);
        dbgrdDados->setColumnWidth(c, largura);
    }
}

void TPesquisaBase::setTituloColuna(int coluna, const QString& titulo)
{
    QVector<RecordSetModel::Coluna> cols = m_modelo->colunas();
    if (coluna < 0 || coluna >= cols.size())
        return;
    cols[coluna].titulo = titulo;
    trocaColunas(cols);
}

void TPesquisaBase::trocaColunas(const QVector<RecordSetModel::Coluna>& colunas)
{
    // The widths have to be read before setColunas, which may discard them.
    QVector<int> larguras;
    for (int c = 0; c < colunas.size(); ++c)
        larguras << dbgrdDados->columnWidth(c);
    m_modelo->setColunas(colunas);
    for (int c = 0; c < colunas.size(); ++c)
        dbgrdDados->setColumnWidth(c, larguras.at(c));
}

void TPesquisaBase::mostraLinhaAtual()
{
    // Also told when the record set goes, on the window's way out: there is no row to show then.
    if (m_sincronizando || !m_modelo->recordSet())
        return;
    m_sincronizando = true;
    const int linha = SQLDados.recNo();
    if (linha >= 0 && linha < m_modelo->rowCount()) {
        // The row comes from the record set and the column from the user's last choice, so the
        // search column survives row changes and model resets. A position outside the model leaves
        // the selection alone.
        const QModelIndex i = m_modelo->index(linha, m_colunaSelecionada);
        dbgrdDados->selectionModel()->setCurrentIndex(i,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        dbgrdDados->scrollTo(i);
    }
    m_sincronizando = false;
}

void TPesquisaBase::ordena(const QStringList& campos)
{
    // Remembered so that reaplicaEstado can repeat the sort after a reopening.
    m_ordem = campos;
    SQLDados.setOrdenacao(campos);
}

void TPesquisaBase::reabre()
{
    SQLDados.open();
    reaplicaEstado();
}

void TPesquisaBase::reaplicaEstado()
{
    // A reopened record set has lost its in-memory filter and order; the list keeps showing them.
    if (!m_filtroCampo.isEmpty())
        SQLDados.setFiltro(m_filtroCampo, m_filtroTexto);
    if (!m_ordem.isEmpty())
        SQLDados.setOrdenacao(m_ordem);
}

void TPesquisaBase::pesquisa(const QString& texto)
{
    // A field that cannot be searched as text, or a closed record set, leaves the list as it is.
    try {
        const QString campo = campoDaColuna(m_colunaSelecionada);
        if (!SQLDados.active() || campo.isEmpty())
            return;
        // Ticked, the typed text narrows the list and is remembered for reopenings; unticked, only
        // the position moves to a matching row.
        if (chkParte->isChecked()) {
            m_filtroCampo = campo;
            m_filtroTexto = texto;
            SQLDados.setFiltro(campo, texto);
        } else
            SQLDados.locate(campo, texto);
    } catch (const std::exception&) {
    }
}

void TPesquisaBase::localiza(const QString& texto)
{
    // Does what pesquisa does with the box unticked, whatever the state of chkParte.
    try {
        const QString campo = campoDaColuna(m_colunaSelecionada);
        if (SQLDados.active() && !campo.isEmpty())
            SQLDados.locate(campo, texto);
    } catch (const std::exception&) {
    }
}

void TPesquisaBase::alternaPlaca()
{
    // m_placa doubles as the mode: empty means the configured query is in use, anything else means
    // the plate search is.
    if (m_placa.isEmpty()) {
        QInputDialog d(this);
        d.setObjectName(QStringLiteral("inputPlaca"));
        d.setWindowTitle(QStringLiteral("Informe a Placa"));
        d.setLabelText(QStringLiteral("Placa :"));
        d.setOkButtonText(QStringLiteral("OK"));
        d.setCancelButtonText(QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        const QString placa = d.textValue().toUpper();
        // A blank plate counts as giving up: the pattern "%%" would match any plate, and an empty
        // m_placa could not mark the mode.
        if (placa.trimmed().isEmpty())
            return;
        SQLDados.close();
        // The plate travels as a parameter, not as SQL text: typing "abc" sends "%ABC%".
        SQLDados.setCommandText(QString::fromUtf8(SqlPlaca), {QStringLiteral("%") + placa + QStringLiteral("%")});
        SQLDados.open();
        reaplicaEstado();
        // Set only once the query has opened; if it throws, the mode stays off and the next click
        // asks for a plate again.
        m_placa = placa;
        // Each window gives the button its own caption ("Placa", "&Placa"); "Limpar" gives it back.
        m_legendaPlaca = btnPlaca->text();
        btnPlaca->setText(QStringLiteral("Limpar"));
        return;
    }
    m_placa.clear();
    btnPlaca->setText(m_legendaPlaca);
    SQLDados.close();
    // The plate search left m_consulta untouched, so the configured statement is rebuilt from it
    // with its own parameters.
    SQLDados.setCommandText(QStringLiteral("Select ") + m_consulta.select + QStringLiteral(" from ") + m_consulta.from +
                                m_consulta.where + m_consulta.orderBy,
                            m_consulta.parametros);
    SQLDados.open();
    reaplicaEstado();
}

void TPesquisaBase::leOpcaoParte(const QString& chave)
{
    // Only an exact "S" ticks the box; any other stored value clears it.
    chkParte->setChecked(LerIni(ArquivoConfig(), SecaoConfig, chave) == QLatin1String("S"));
}

void TPesquisaBase::gravaOpcaoParte(const QString& chave)
{
    // A failure to write is shown in a box and does not reach the caller.
    ExecutaProtegido([&] {
        GravarIni(ArquivoConfig(), SecaoConfig, chave,
                  chkParte->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    });
}

bool TPesquisaBase::teclaNaGrade(int, const QString&, Qt::KeyboardModifiers)
{
    return false;
}

bool TPesquisaBase::teclaNaJanela(int)
{
    return false;
}

void TPesquisaBase::instalaFiltroTeclas()
{
    // Finds only the widgets that exist at this moment, so a derived window calls it after
    // creating its own controls. Widgets that take no focus receive no keys and are passed over.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
}

bool TPesquisaBase::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    // Returning false lets the header handle the press as usual; its sectionClicked comes later
    // and reads the flag set here.
    if (tipo == QEvent::MouseButtonPress && objeto == dbgrdDados->horizontalHeader()->viewport()) {
        // A title clicked with Ctrl held adds to the sort, whatever key state the window tracked.
        m_ctrlNoClique = static_cast<QMouseEvent*>(evento)->modifiers() & Qt::ControlModifier;
        return false;
    }
    if (tipo == QEvent::KeyRelease && objeto == dbgrdDados) {
        m_ctrlPressionado = false;
        return false;
    }
    if (tipo != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    if (objeto == dbgrdDados && (k->modifiers() & Qt::ControlModifier))
        m_ctrlPressionado = true;
    bool tratado = false;
    // The window's hook has the first say, then the grid's, then Enter in the search box. If a
    // hook throws, the error is shown, tratado stays false and the key continues on its normal
    // way.
    ExecutaProtegido([&] {
        if (teclaNaJanela(k->key()))
            tratado = true;
        else if (objeto == dbgrdDados)
            tratado = teclaNaGrade(k->key(), k->text(), k->modifiers());
        else if (objeto == edtPesquisa && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Enter moves on to the list, and marking it handled keeps the dialog from pressing
            // its default button.
            dbgrdDados->setFocus();
            tratado = true;
        }
    });
    return tratado || QDialog::eventFilter(objeto, evento);
}
