/*
 * Shows customers, employees and suppliers in a tabbed directory with search and editing. One
 * record set, Agenda, serves all three grids, so only one list is open at a time and changing tabs
 * replaces its query. The table in abas() drives everything that differs between tabs: grid,
 * columns, SQL and the kind of edit window. Name search moves the cursor within the open list,
 * plate search swaps the customer query for another, and editing reopens whichever query is in
 * force.
 */
#include "orders/TfrmAgenda.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"
#include "masterdata/Cadastros.h"
#include "platform/widgets/GradeRegistros.h"
#include "platform/widgets/UpperEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using Coluna = RecordSetModel::Coluna;

// Titles are decoded as UTF-8 because they contain accents; field names are plain ASCII.
Coluna coluna(const char* campo, const char* titulo)
{
    return {QLatin1String(campo), QString::fromUtf8(titulo), {}, Qt::AlignLeft | Qt::AlignVCenter};
}

// One tab: its kind of person, its list and its columns.
struct Aba
{
    const char* titulo;
    const char* grade;
    const char* cadastro; // the kind of the person's edit window
    const char* sql;
    QVector<Coluna> colunas;
    // One entry fewer than colunas in each tab, for example eight widths for nine customer
    // columns; the last column, E-Mail, has none given.
    QVector<int> larguras;
};

// The position in this list is also the tab index and the index in m_grades, so the three must
// keep the same order. Each query selects CODIGO although no column shows it, because
// BitBtn2Click() reads it to open the person.
const QVector<Aba>& abas()
{
    static const QVector<Aba> a = {
        {"Clientes",
         "grdClientes",
         "CLIENTE",
         "Select CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, TELEFONE3, TELEFONE4, CELULAR, FAX, EMAIL FROM CLIENTES "
         "order by NOME",
         {coluna("NOME", "Nome do Cliente"), coluna("RAZAO", "Razão Social"), coluna("TELEFONE1", "Telefone 1"),
          coluna("TELEFONE2", "Telefone 2"), coluna("TELEFONE3", "Telefone 3"), coluna("TELEFONE4", "Telefone 4"),
          coluna("CELULAR", "Celular"), coluna("FAX", "Fax"), coluna("EMAIL", "E-Mail")},
         {240, 160, 90, 90, 90, 90, 90, 90}},
        {"Funcionários",
         "grdFuncionarios",
         "FUNCIONARIO",
         "Select CODIGO, NOME, FUNCAO, TELEFONE, TELEFONE1, CELULAR, EMAIL FROM FUNCIONA ORDER BY NOME",
         {coluna("NOME", "Nome do Funcionário"), coluna("FUNCAO", "Função"), coluna("TELEFONE", "TELEFONE"),
          coluna("TELEFONE1", "TELEFONE1"), coluna("CELULAR", "CELULAR"), coluna("EMAIL", "E-Mail")},
         {240, 140, 100, 100, 100}},
        {"Fornecedores",
         "grdFornecedores",
         "FORNECEDOR",
         "Select CODIGO, NOME, ENDERECO, TELEFONE, FAX, EMAIL FROM FORNEC ORDER BY NOME",
         {coluna("NOME", "Nome"), coluna("ENDERECO", "Endereço"), coluna("TELEFONE", "Telefone"), coluna("FAX", "Fax"),
          coluna("EMAIL", "E-Mail")},
         {240, 240, 100, 100}},
    };
    return a;
}

// The owners of every plate that holds the text anywhere, once per matching vehicle.
const char* const SqlPorPlaca =
    "Select C.CODIGO, C.NOME, C.RAZAO, C.TELEFONE1, C.TELEFONE2, C.TELEFONE3, C.TELEFONE4, C.FAX, C.CELULAR, "
    "C.EMAIL from CLIENTES C JOIN VEICULOS V ON (C.CODIGO = V.CLIENTE) where V.PLACA like ? order by C.NOME";

// Must match the position of "Clientes" in abas(); plate search works only on that tab.
constexpr int AbaClientes = 0;

} // namespace

TfrmAgenda::TfrmAgenda(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));
    Dados->Prepara(Agenda);

    edtPesquisa = CriaCampo<QLineEdit>(this, QStringLiteral("edtPesquisa"));
    edtPlaca = CriaCampo<UpperEdit>(this, QStringLiteral("edtPlaca"));
    edtPlaca->setLimiteDigitacao(7);
    auto* filtros = new QGridLayout;
    filtros->addWidget(
        CriaRotulo(this, QStringLiteral("lblPesquisa"), QStringLiteral("Digite o nome a ser pesquisado")), 0, 0);
    filtros->addWidget(
        CriaRotulo(this, QStringLiteral("lblPlaca"), QStringLiteral("Placa (informe e pressione ENTER)")), 0, 1);
    filtros->addWidget(edtPesquisa, 1, 0);
    filtros->addWidget(edtPlaca, 1, 1);
    filtros->setColumnStretch(0, 3);
    filtros->setColumnStretch(1, 1);

    pgcAgenda = CriaCampo<QTabWidget>(this, QStringLiteral("pgcAgenda"));
    for (const Aba& a : abas()) {
        // Every grid reads the same record set, each through its own columns, so a hidden grid has
        // no records of its own.
        auto* grade = new GradeRegistros(&Agenda, pgcAgenda);
        grade->setObjectName(QLatin1String(a.grade));
        grade->setColunas(a.colunas, a.larguras);
        pgcAgenda->addTab(grade, QString::fromUtf8(a.titulo));
        m_grades << grade;
    }

    BitBtn2 = CriaBotao(this, QStringLiteral("BitBtn2"), QStringLiteral("Editar"));
    // Hiding the button is only the visible half of the rule; BitBtn2Click() checks for an
    // administrator again.
    BitBtn2->setVisible(Sessao.administrador());
    BitBtn1 = CriaBotao(this, QStringLiteral("BitBtn1"), QStringLiteral("Fechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);

    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(filtros);
    tudo->addWidget(pgcAgenda, 1);
    tudo->addLayout(botoes);

    connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) { edtPesquisaChange(t); });
    connect(edtPlaca, &QLineEdit::returnPressed, this, [this] { ExecutaProtegido([this] { edtPlacaEnter(); }); });
    // Connected after the tabs were added, since QTabWidget emits currentChanged for the first tab
    // it receives. The first list is therefore opened by the explicit mostraAba() call below.
    connect(pgcAgenda, &QTabWidget::currentChanged, this,
            [this](int aba) { ExecutaProtegido([this, aba] { mostraAba(aba); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { BitBtn2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

    ExecutaProtegido([this] { mostraAba(AbaClientes); });
    resize(900, 520);
}

GradeRegistros* TfrmAgenda::gradeAtiva() const
{
    // value() yields a null pointer instead of failing when no tab is current and the index is -1.
    return m_grades.value(pgcAgenda->currentIndex());
}

// Always loads the tab's full list, so leaving the customers tab and returning drops a plate
// search even though the plate is still in its box.
void TfrmAgenda::mostraAba(int aba)
{
    Agenda.close();
    Agenda.setCommandText(QString::fromUtf8(abas().at(aba).sql));
    Agenda.open();
}

void TfrmAgenda::edtPesquisaChange(const QString& texto)
{
    // The list is not filtered: the cursor goes to the first match and stays where it was when none matches.
    if (!texto.isEmpty())
        Agenda.locate(gradeAtiva()->campoAtual(), texto);
}

void TfrmAgenda::edtPlacaEnter()
{
    if (pgcAgenda->currentIndex() != AbaClientes)
        return;
    const QString placa = edtPlaca->text().trimmed();
    // Enter on an empty plate box is the way back from a plate search to the full customer list.
    if (placa.isEmpty()) {
        mostraAba(AbaClientes);
        return;
    }
    Agenda.close();
    // The text is passed as a parameter and not built into the SQL: "BC12" becomes "%BC12%" and
    // finds ABC1234. A typed % or _ still acts as a LIKE wildcard.
    Agenda.setCommandText(QString::fromLatin1(SqlPorPlaca), {QStringLiteral("%") + placa + QStringLiteral("%")});
    Agenda.open();
}

void TfrmAgenda::BitBtn2Click()
{
    if (!Sessao.administrador() || Agenda.isEmpty())
        return;
    // Taken before the edit window opens, because closing and reopening the set below loses the
    // current record.
    const QVariant codigo = Agenda.field(QStringLiteral("CODIGO"));
    const Aba& a = abas().at(pgcAgenda->currentIndex());
    ExecutaCadastro(CriaCadastroDoTipo(QLatin1String(a.cadastro), this), QStringLiteral("Alterar"), codigo.toString());
    // What the window changed, or a person deleted meanwhile, shows at once; the list stays on the person.
    Agenda.close();
    // Reopens with the command text unchanged, so a plate search stays in force after an edit.
    Agenda.open();
    // Matched exactly, so that the cursor returns to this very code; if the person was deleted
    // there is no such record to return to.
    Agenda.locateExact(QStringLiteral("CODIGO"), codigo);
}

void AbreAgenda(QWidget* pai)
{
    TfrmAgenda agenda(pai);
    agenda.exec();
}
