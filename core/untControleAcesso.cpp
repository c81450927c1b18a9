/*
 * Edits which menu entries one user may open. FormShow fills Dados->Principal with one row per
 * controlled entry and the list with the users' names; btbtnExibirAcessoClick then spreads the
 * chosen user's ACESSO text over those rows, one character each. Clicks, Space and the popup menu
 * change the rows in memory, and btbtnGravarClick joins them back into one text and writes it to
 * the user's record through Dados->Auxiliar. The window alternates between choosing a user and
 * editing flags, and the enabled state of its controls keeps the two apart.
 */
#include "core/untControleAcesso.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/Sistema.h"
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/GridKeyFilter.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

TfrmControleAcesso* frmControleAcesso = nullptr;

namespace {

// Opens the record set with the table's columns; the rows for the menu entries are appended by
// CarregaModulos. Row i stands for character i of ACESSO only as long as this query brings no rows
// of its own.
const QString SqlModulos = QStringLiteral("Select * from MODULO where DESCRICAO is null order by ID_MODULO");
const QString SqlUsuarios = QStringLiteral("Select * from USUARIOS ORDER BY USUARIO");
const QString SqlUsuarioPorSenha = QStringLiteral("Select * from USUARIOS where SENHA = ?");
const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");
// Must match the position of ACESSO in the setColunas call: the delegate, the click test and the
// Space key all go by it.
constexpr int ColunaLiberado = 1;

// The three pictures of the "Liberado" cells: 0 the frame, 1 allowed, 2 forbidden.
QPixmap figura(int n)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (n == 0) {
        g.setPen(QPen(QColor(90, 90, 90), 1));
        g.setBrush(Qt::white);
        // With a pen 1 wide, edges at 0.5 and 14.5 cover exactly the pixels 0 and 14, so the frame
        // stays sharp in spite of the antialiasing.
        g.drawRect(QRectF(0.5, 0.5, 14, 14));
    } else if (n == 1) {
        g.setPen(QPen(QColor(0, 140, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(3.5, 8), QPointF(6.5, 11), QPointF(12, 4)}));
    } else {
        g.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(4, 4), QPointF(11, 11));
        g.drawLine(QPointF(11, 4), QPointF(4, 11));
    }
    return p;
}

// Draws the flag as a picture instead of its letter. The style first paints the cell with its text
// blanked, which keeps the selection and focus look, and then the frame and the mark go on top.
class DesenhoLiberado : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* g, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem fundo = opcao;
        initStyleOption(&fundo, indice);
        fundo.text.clear();
        opcao.widget->style()->drawControl(QStyle::CE_ItemViewItem, &fundo, g, opcao.widget);
        // Built at the first paint and shared by all cells. They can't be namespace constants,
        // since a QPixmap needs the application object to exist first.
        static const QPixmap figuras[3] = {figura(0), figura(1), figura(2)};
        const QPoint canto = opcao.rect.topLeft() + QPoint(10, 1);
        g->drawPixmap(canto, figuras[0]);
        // Only "N" gets the cross; whatever else the cell holds is drawn as allowed.
        g->drawPixmap(canto, figuras[indice.data(Qt::EditRole).toString() == Nao ? 2 : 1]);
    }
};

} // namespace

TfrmControleAcesso::TfrmControleAcesso(QMenuBar* menu, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_menu(menu)
{
    frmControleAcesso = this;
    setObjectName(QStringLiteral("frmControleAcesso"));
    setWindowTitle(QStringLiteral("Controle de Acesso"));
    criaJanela();
    setFixedSize(440, 520);
}

TfrmControleAcesso::~TfrmControleAcesso()
{
    // The rows are built in memory only; nothing of them may reach the table.
    if (Dados)
        Dados->Principal.close();
    // Cleared only while it still points here, so that a window created later keeps its own
    // pointer.
    if (frmControleAcesso == this)
        frmControleAcesso = nullptr;
}

void TfrmControleAcesso::criaJanela()
{
    m_topo = CriaCampo<QWidget>(this, QStringLiteral("pnlTopo"));
    auto* rotulo = new QLabel(QStringLiteral("&Selecione o usuário"), m_topo);
    m_cmbbxUsuario = CriaCampo<QComboBox>(m_topo, QStringLiteral("cmbbxUsuario"));
    m_cmbbxUsuario->setMinimumWidth(200);
    rotulo->setBuddy(m_cmbbxUsuario);
    m_btbtnExibirAcesso = CriaBotao(m_topo, QStringLiteral("btbtnExibirAcesso"), QStringLiteral("&Exibir acessos"));
    auto* topo = new QHBoxLayout(m_topo);
    topo->addWidget(rotulo);
    topo->addWidget(m_cmbbxUsuario, 1);
    topo->addWidget(m_btbtnExibirAcesso);

    m_dbgrdDados = CriaCampo<QTableView>(this, QStringLiteral("dbgrdDados"));
    // The grid is a view of the shared Dados->Principal and holds no copy of its own, so code that
    // reopens that record set changes what is shown here.
    m_modelo = new RecordSetModel(&Dados->Principal, this);
    m_modelo->setColunas({{QStringLiteral("DESCRICAO"), QStringLiteral("Nome do Modulo"), {}},
                          {QStringLiteral("ACESSO"), QStringLiteral("Liberado"), {}, Qt::AlignCenter}});
    m_dbgrdDados->setModel(m_modelo);
    // The view doesn't take ownership of a delegate, so the grid is given as its parent to have it
    // destroyed along with it.
    m_dbgrdDados->setItemDelegateForColumn(ColunaLiberado, new DesenhoLiberado(m_dbgrdDados));
    m_dbgrdDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgrdDados->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgrdDados->verticalHeader()->setDefaultSectionSize(19);
    m_dbgrdDados->verticalHeader()->hide();
    m_dbgrdDados->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_dbgrdDados->setColumnWidth(ColunaLiberado, 60);
    QPalette cores = m_dbgrdDados->palette();
    cores.setColor(QPalette::Base, QColor(255, 255, 225));
    m_dbgrdDados->setPalette(cores);
    // Lets eventFilter see the grid's keys, where Space changes a flag.
    m_dbgrdDados->installEventFilter(this);
    GridKeyFilter::instala(m_dbgrdDados);

    m_popup = new QMenu(m_dbgrdDados);
    QAction* marcar = m_popup->addAction(QStringLiteral("Marcar Todos"));
    marcar->setObjectName(QStringLiteral("MarcarTodos1"));
    QAction* desmarcar = m_popup->addAction(QStringLiteral("Desmarcar Todos"));
    desmarcar->setObjectName(QStringLiteral("DesmarcarTodos1"));
    m_dbgrdDados->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates; mapping from the grid itself
    // would shift the menu by the header's height.
    connect(m_dbgrdDados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->exec(m_dbgrdDados->viewport()->mapToGlobal(p)); });

    m_btbtnGravar = CriaBotao(this, QStringLiteral("btbtnGravar"), QStringLiteral("&Gravar"));
    m_btbtnFechar = CriaBotao(this, QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"));
    m_btbtnCancelar = CriaBotao(this, QStringLiteral("btbtnCancelar"), QStringLiteral("&Cancelar"));
    // Qt's dialog buttons, as this window always had them: Enter presses the focused button, else the first.
    for (QPushButton* b : {m_btbtnExibirAcesso, m_btbtnGravar, m_btbtnFechar, m_btbtnCancelar})
        b->setAutoDefault(true);
    for (QPushButton* b : {m_btbtnExibirAcesso, m_btbtnGravar, m_btbtnFechar, m_btbtnCancelar})
        b->setAutoDefault(false);
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(m_btbtnGravar);
    base->addWidget(m_btbtnFechar);
    base->addWidget(m_btbtnCancelar);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(m_topo);
    raiz->addWidget(m_dbgrdDados, 1);
    raiz->addLayout(base);

    connect(m_btbtnExibirAcesso, &QPushButton::clicked, this, &TfrmControleAcesso::btbtnExibirAcessoClick);
    connect(m_btbtnGravar, &QPushButton::clicked, this, &TfrmControleAcesso::btbtnGravarClick);
    connect(m_btbtnCancelar, &QPushButton::clicked, this, &TfrmControleAcesso::btbtnCancelarClick);
    connect(m_btbtnFechar, &QPushButton::clicked, this, &TfrmControleAcesso::btbtnFecharClick);
    connect(m_dbgrdDados, &QTableView::clicked, this, &TfrmControleAcesso::dbgrdDadosCellClick);
    connect(marcar, &QAction::triggered, this, &TfrmControleAcesso::MarcarTodos1Click);
    connect(desmarcar, &QAction::triggered, this, &TfrmControleAcesso::DesmarcarTodos1Click);
}

void TfrmControleAcesso::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // Reloading then would throw away the flags being edited.
    if (!e->spontaneous())
        FormShow();
}

void TfrmControleAcesso::FormShow()
{
    ExecutaProtegido([&] {
        m_btbtnGravar->setEnabled(false);
        m_btbtnCancelar->setEnabled(false);
        RecordSet& modulos = Dados->Principal;
        modulos.close();
        modulos.setCommandText(SqlModulos);
        modulos.open();
        // Needs the record set open, since it appends to it. The rows stay the same for every user
        // chosen later; only their ACESSO changes.
        CarregaModulos(m_menu);
        modulos.first();
        // No user is chosen yet, so there are no flags to edit until btbtnExibirAcessoClick
        // enables the grid.
        m_dbgrdDados->setEnabled(false);

        RecordSet& usuarios = Dados->Auxiliar;
        usuarios.close();
        usuarios.setCommandText(SqlUsuarios);
        usuarios.open();
        m_cmbbxUsuario->clear();
        for (usuarios.first(); !usuarios.eof(); usuarios.next())
            m_cmbbxUsuario->addItem(usuarios.asString(QStringLiteral("USUARIO")));
        // The sorted list may differ from the query's order, so a list index is no record number;
        // the user is found again by name.
        m_cmbbxUsuario->model()->sort(0);
        // Adding the first item to an empty list selects it. Undoing that forces an explicit
        // choice, which btbtnExibirAcessoClick tests for.
        m_cmbbxUsuario->setCurrentIndex(-1);
        m_cmbbxUsuario->setFocus();
    });
}

void TfrmControleAcesso::CarregaModulos(QMenuBar* item)
{
    RecordSet& modulos = Dados->Principal;
    for (QAction* entrada : EntradasComAcesso(item)) {
        // Taken before the append, so a record set opened empty gives the ids 0, 1, 2 and so on,
        // in the order of the walk through the menu.
        const int id = modulos.recordCount();
        modulos.append();
        modulos.setField(QStringLiteral("ID_MODULO"), id);
        modulos.setField(QStringLiteral("DESCRICAO"), entrada->statusTip());
        modulos.setField(QStringLiteral("ACESSO"), Sim);
        modulos.post();
    }
}

void TfrmControleAcesso::btbtnExibirAcessoClick()
{
    ExecutaProtegido([&] {
        if (m_cmbbxUsuario->count() == 0 || m_cmbbxUsuario->currentIndex() < 0) {
            MostraMensagem(QStringLiteral("Selecione o usuário desejado."));
            m_cmbbxUsuario->setFocus();
            // Leaves only the lambda, before any control has changed state.
            return;
        }
        m_btbtnGravar->setEnabled(true);
        m_btbtnCancelar->setEnabled(true);
        // The user can't be changed while flags are being edited; otherwise the rows on screen and
        // the m_senha used for saving could belong to different users.
        m_topo->setEnabled(false);

        // Trimmed here and again on the stored name, so padding blanks on either side don't
        // prevent the match.
        const QString escolhido = AllTrim(m_cmbbxUsuario->currentText());
        RecordSet& usuarios = Dados->Auxiliar;
        usuarios.close();
        usuarios.setCommandText(SqlUsuarios);
        usuarios.open();
        m_senha.clear();
        m_acesso.clear();
        for (usuarios.first(); !usuarios.eof(); usuarios.next())
            if (AllTrim(usuarios.asString(QStringLiteral("USUARIO"))) == escolhido) {
                m_senha = usuarios.asString(QStringLiteral("SENHA"));
                m_acesso = usuarios.asString(QStringLiteral("ACESSO"));
                break;
            }

        // A flag missing from a shorter text shows as allowed here, so that saving fills it in.
        RecordSet& modulos = Dados->Principal;
        int i = 0;
        for (modulos.first(); !modulos.eof(); modulos.next(), ++i) {
            // With "SN" and three rows, row 0 gets S, row 1 gets N, and row 2, past the end of the
            // text, gets S. Characters beyond the last row are not shown and disappear at the next
            // save.
            modulos.setField(QStringLiteral("ACESSO"), i < m_acesso.size() ? QString(m_acesso.at(i)) : Sim);
            modulos.post();
        }
        modulos.first();
        m_dbgrdDados->setEnabled(true);
        // The cursor starts on the module's name, so Space changes nothing until it is moved to
        // the "Liberado" column.
        m_dbgrdDados->setCurrentIndex(m_modelo->index(0, 0));
        m_dbgrdDados->setFocus();
    });
}

void TfrmControleAcesso::alterna(int linha)
{
    RecordSet& modulos = Dados->Principal;
    // An invalid index has row -1; it must not reach setRecNo, which would otherwise be asked for
    // a row that doesn't exist.
    if (linha < 0 || linha >= modulos.recordCount())
        return;
    modulos.setRecNo(linha);
    // Whatever is not "S" becomes "S", so after one change the cell holds one of the two known
    // letters.
    modulos.setField(QStringLiteral("ACESSO"), modulos.asString(QStringLiteral("ACESSO")) == Sim ? Nao : Sim);
    modulos.post();
}

void TfrmControleAcesso::dbgrdDadosCellClick(const QModelIndex& celula)
{
    // A click on the module's name only selects it.
    if (celula.column() == ColunaLiberado)
        ExecutaProtegido([&] { alterna(celula.row()); });
}

void TfrmControleAcesso::marcaTodos(const QString& valor)
{
    RecordSet& modulos = Dados->Principal;
    for (modulos.first(); !modulos.eof(); modulos.next()) {
        modulos.setField(QStringLiteral("ACESSO"), valor);
        modulos.post();
    }
    modulos.first();
    // Back to the first row in the same column, so Space goes on working for someone already in
    // "Liberado". Without a current cell the column is -1, and 0 is used.
    m_dbgrdDados->setCurrentIndex(
        m_modelo->index(0, m_dbgrdDados->currentIndex().column() < 0 ? 0 : m_dbgrdDados->currentIndex().column()));
}

void TfrmControleAcesso::MarcarTodos1Click()
{
    ExecutaProtegido([&] { marcaTodos(Sim); });
}

void TfrmControleAcesso::DesmarcarTodos1Click()
{
    ExecutaProtegido([&] { marcaTodos(Nao); });
}

void TfrmControleAcesso::btbtnGravarClick()
{
    ExecutaProtegido([&] {
        RecordSet& usuarios = Dados->Auxiliar;
        usuarios.close();
        // The record is read afresh by the password value noted when the flags were shown, not
        // taken from the rows left open by that search.
        usuarios.setCommandText(SqlUsuarioPorSenha, {m_senha});
        usuarios.open();
        if (usuarios.isEmpty())
            return;
        QString flags;
        RecordSet& modulos = Dados->Principal;
        // Joins the flags in row order, which is the order they were spread in: rows S, N, S give
        // "SNS". Reordering or filtering the rows would shift permissions to other entries.
        for (modulos.first(); !modulos.eof(); modulos.next())
            flags += modulos.asString(QStringLiteral("ACESSO"));
        modulos.first();
        usuarios.first();
        usuarios.setField(QStringLiteral("ACESSO"), flags);
        usuarios.post();
        // A count above zero means the update was refused. The window then closes only if
        // FechaAposErro is set.
        if (usuarios.applyUpdates(-1) > 0) {
            if (Dados->FechaAposErro)
                close();
            return; // the editing state stays, so that the operator may try again
        }
        cancela();
    });
}

// Returns to choosing a user, both after a successful save and on "Cancelar". The rows keep their
// edited flags, but that does no harm: the grid is disabled, and the next btbtnExibirAcessoClick
// overwrites every row.
void TfrmControleAcesso::cancela()
{
    m_btbtnGravar->setEnabled(false);
    m_btbtnCancelar->setEnabled(false);
    m_dbgrdDados->setEnabled(false);
    m_topo->setEnabled(true);
    m_cmbbxUsuario->setCurrentIndex(-1);
    m_cmbbxUsuario->setFocus();
}

void TfrmControleAcesso::btbtnCancelarClick()
{
    cancela();
}

void TfrmControleAcesso::btbtnFecharClick()
{
    close();
}

bool TfrmControleAcesso::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_dbgrdDados && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Space && m_dbgrdDados->currentIndex().column() == ColunaLiberado) {
            ExecutaProtegido([&] { alterna(m_dbgrdDados->currentIndex().row()); });
            // Consumed, so the view doesn't also react to Space with its own selection handling.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void AbreControleAcesso(QWidget* pai)
{
    auto* principal = qobject_cast<QMainWindow*>(pai);
    // The cast gives null for a null parent or one that is no main window; the program's own main
    // window then supplies the menu.
    if (!principal)
        principal = FormPrincipal;
    // Showing the window reopens both Dados->Principal and Dados->Auxiliar, and its destructor
    // closes the former, so a caller can't count on rows held in either across this call.
    TfrmControleAcesso janela(principal ? principal->menuBar() : nullptr, pai);
    janela.exec();
}
