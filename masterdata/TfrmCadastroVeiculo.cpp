/*
 * Lists one customer's vehicles and inserts, changes or deletes them through a set of boxes. The
 * caller sets CodigoCliente before showing the dialog, because showEvent runs the list query with
 * it. ModoInclusao and m_chaveAlterada decide what a save does: insert mode adds a row, otherwise
 * the row with the remembered key is changed. ClienteVeiculos feeds the grid, while the plate
 * look-up, saves and deletes share Dados->Auxiliar, each closing it before giving it a new
 * command. Successful saves and deletes end in btnCancelarClick, which empties the boxes, returns
 * to insert mode and reads the list again.
 */
#include "masterdata/TfrmCadastroVeiculo.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/GridKeyFilter.h"
#include "platform/widgets/SaidaCampo.h"
#include "platform/widgets/UpperEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The columns the boxes edit, in the order "Gravar" writes them.
const char* const CamposVeiculo[] = {"MODELO", "MARCA", "PLACA", "ANOFAB", "ANOMOD", "COR", "RENAVAN", "CHASSI", "KM"};

} // namespace

TfrmCadastroVeiculo::TfrmCadastroVeiculo(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmCadastroVeiculo"));
    setWindowTitle(QStringLiteral("Cadastro de Veiculos"));
    // Prepared here but not opened: the customer is not known until the caller sets CodigoCliente,
    // after construction.
    Dados->Prepara(ClienteVeiculos);
    ClienteVeiculos.setModoAtualizacao(RecordSet::ModoAtualizacao::PorChave);

    auto* grupo = new QGroupBox(QStringLiteral("Manutenção de veiculos"), this);
    grupo->setObjectName(QStringLiteral("grpManutencao"));
    GradeFormulario g(grupo);
    auto caixa = [grupo](const char* nome, int limite) {
        auto* e = CriaCampo<UpperEdit>(grupo, QString::fromLatin1(nome));
        e->setLimiteDigitacao(limite);
        return e;
    };
    // Created in tab order with the plate first, so its look-up can fill the boxes that follow.
    // CamposVeiculo has a different order, and the box arrays further down follow that one.
    edtPlaca = caixa("edtPlaca", 7);
    edtModelo = caixa("edtModelo", 40);
    edtMarca = caixa("edtMarca", 30);
    edtAnoFab = caixa("edtAnoFab", 4);
    edtAnoMod = caixa("edtAnoMod", 4);
    edtCor = caixa("edtCor", 10);
    edtRenavan = caixa("edtRenavan", 20);
    edtChassi = caixa("edtChassi", 20);
    edtKm = caixa("edtKm", 20);
    btnGravar = CriaBotao(grupo, QStringLiteral("btnGravar"), QStringLiteral("Gravar"));
    btnExcluir = CriaBotao(grupo, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    btnCancelar = CriaBotao(grupo, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    g.campo(QStringLiteral("PLaca"), edtPlaca, 0, 0);
    g.campo(QStringLiteral("Modelo"), edtModelo, 0, 1, 2);
    g.campo(QStringLiteral("Marca"), edtMarca, 0, 3);
    g.campo(QStringLiteral("Ano Fab."), edtAnoFab, 1, 0);
    g.campo(QStringLiteral("Ano Mod."), edtAnoMod, 1, 1);
    g.campo(QStringLiteral("Cor"), edtCor, 1, 2);
    g.campo(QStringLiteral("Cod. Renavan"), edtRenavan, 1, 3);
    g.campo(QStringLiteral("Chassi"), edtChassi, 2, 0, 2);
    g.campo(QStringLiteral("Km"), edtKm, 2, 2);
    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch(1);
    linhaBotoes->addWidget(btnGravar);
    linhaBotoes->addWidget(btnExcluir);
    linhaBotoes->addWidget(btnCancelar);
    // Row 6 lies below the rows taken by the boxes, and the buttons span all four columns.
    g.layout()->addLayout(linhaBotoes, 6, 0, 1, 4);
    for (int c = 0; c < 4; ++c)
        g.layout()->setColumnStretch(c, 1);
    g.fecha();

    dbgrdVeiculos = CriaCampo<QTableView>(this, QStringLiteral("dbgrdVeiculos"));
    m_modelo = new RecordSetModel(&ClienteVeiculos, this);
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    m_modelo->setColunas({{"MODELO", "Modelo", {}, esquerda, false},
                          {"MARCA", "Marca", {}, esquerda, false},
                          {"PLACA", "Placa", {}, esquerda, false},
                          {"ANOFAB", "Ano Fab.", {}, centro, false},
                          {"ANOMOD", "Ano Mod.", {}, centro, false},
                          {"COR", "Cor", {}, esquerda, false},
                          {"RENAVAN", "Renavan", {}, esquerda, false},
                          {"CHASSI", "Chassi", {}, esquerda, false},
                          {"KM", "Km", {}, esquerda, false}});
    dbgrdVeiculos->setModel(m_modelo);
    // The grid is for choosing a row; changes go through the boxes and "Gravar".
    dbgrdVeiculos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdVeiculos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdVeiculos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdVeiculos->verticalHeader()->setDefaultSectionSize(20);
    dbgrdVeiculos->verticalHeader()->setVisible(false);
    dbgrdVeiculos->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One width for each entry of setColunas, in the same order: 160 for Modelo, 70 for Km. A new
    // column needs a width here and a higher loop bound.
    const int larguras[] = {160, 110, 70, 60, 60, 80, 100, 160, 70};
    for (int c = 0; c < 9; ++c)
        dbgrdVeiculos->setColumnWidth(c, larguras[c]);
    GridKeyFilter::instala(dbgrdVeiculos);

    btnFechar = CriaBotao(this, QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(
        CriaRotulo(this, QStringLiteral("lblDica"), QStringLiteral("Duplo clique para alterar o veículo")));
    rodape->addStretch(1);
    rodape->addWidget(btnFechar);

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(grupo);
    tudo->addWidget(dbgrdVeiculos, 1);
    tudo->addLayout(rodape);

    // This connection and the next keep the record set's cursor and the grid's current row
    // together. Each compares before acting, which stops the echo: choosing row 3 sets the cursor
    // to 3, and a signal for 3 then finds the grid already there. The range test drops positions
    // the model has no row for, such as -1.
    connect(&ClienteVeiculos, &RecordSet::linhaMudou, this, [this](int linha) {
        if (linha >= 0 && linha < m_modelo->rowCount() && dbgrdVeiculos->currentIndex().row() != linha)
            dbgrdVeiculos->setCurrentIndex(m_modelo->index(linha, 0));
    });
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    connect(dbgrdVeiculos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && atual.row() != ClienteVeiculos.recNo())
                    ClienteVeiculos.setRecNo(atual.row());
            });
    connect(dbgrdVeiculos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // Moves the cursor first, because dbgrdVeiculosDblClick reads the current record and not
        // the index that was clicked.
        if (i.isValid())
            ClienteVeiculos.setRecNo(i.row());
        ExecutaProtegido([this] { dbgrdVeiculosDblClick(); });
    });
    connect(btnGravar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnGravarClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnExcluirClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnCancelarClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    connect(SaidaCampo::de(edtPlaca), &SaidaCampo::saiu, this,
            [this] { ExecutaProtegido([this] { edtPlacaExit(); }); });
    EnterMoveFocus::instala(this);
    resize(860, 460);
}

void TfrmCadastroVeiculo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Restoring a minimised window is no new showing: a double-clicked vehicle stays in the boxes.
    if (evento->spontaneous())
        return;
    // A new showing starts as an insertion and forgets any vehicle taken for change before, then
    // lists the vehicles of the current CodigoCliente.
    ModoInclusao = true;
    m_chaveAlterada.clear();
    ExecutaProtegido([this] { listaVeiculos(); });
}

// Closes the set, then binds the current customer and opens it again. The rows come sorted by
// model, so a vehicle whose model was changed can appear at another place in the list.
void TfrmCadastroVeiculo::listaVeiculos()
{
    ClienteVeiculos.close();
    ClienteVeiculos.setCommandText(QStringLiteral("select * from veiculos where cliente = ? order by modelo"),
                                   {CodigoCliente});
    ClienteVeiculos.open();
}

void TfrmCadastroVeiculo::dbgrdVeiculosDblClick()
{
    if (ClienteVeiculos.isEmpty())
        return;
    // Paired with CamposVeiculo by index, so the order must be the same: i = 2 puts PLACA into
    // edtPlaca. A new column has to be added to the names, to this array, to the one in
    // btnGravarClick and to both loop bounds.
    UpperEdit* caixas[] = {edtModelo, edtMarca, edtPlaca, edtAnoFab, edtAnoMod, edtCor, edtRenavan, edtChassi, edtKm};
    for (int i = 0; i < 9; ++i)
        caixas[i]->setText(ClienteVeiculos.asString(QString::fromLatin1(CamposVeiculo[i])));
    m_chaveAlterada = ClienteVeiculos.field(QStringLiteral("CHAVE"));
    // Also switches off the plate look-up: edtPlacaExit returns at once outside insert mode, so
    // correcting the plate does not replace the description just loaded.
    ModoInclusao = false;
    edtModelo->setFocus();
}

void TfrmCadastroVeiculo::edtPlacaExit()
{
    if (!ModoInclusao || edtPlaca->text().trimmed().isEmpty())
        return;
    // A plate already known (under any customer) brings that vehicle's description; the mileage is this one's.
    RecordSet& aux = Dados->Auxiliar;
    aux.close();
    aux.setCommandText(QStringLiteral("Select * from VEICULOS WHERE PLACA = ?"), {edtPlaca->text()});
    aux.open();
    if (aux.isEmpty())
        return;
    // The query sets no order, so if several rows share the plate, whichever the database returns
    // first is used. Its values replace what the boxes held, even where a column is empty; with no
    // match at all, the typed text stays.
    aux.first();
    edtModelo->setText(aux.asString(QStringLiteral("MODELO")));
    edtMarca->setText(aux.asString(QStringLiteral("MARCA")));
    edtAnoFab->setText(aux.asString(QStringLiteral("ANOFAB")));
    edtAnoMod->setText(aux.asString(QStringLiteral("ANOMOD")));
    edtCor->setText(aux.asString(QStringLiteral("COR")));
    edtRenavan->setText(aux.asString(QStringLiteral("RENAVAN")));
    edtChassi->setText(aux.asString(QStringLiteral("CHASSI")));
}

void TfrmCadastroVeiculo::btnGravarClick()
{
    // Outer blanks do not count: "ABC123 " has six characters and is refused. With the box limited
    // to seven, a typed plate has to fill it.
    if (edtPlaca->text().trimmed().size() < 7) {
        MensagemCorvane(QStringLiteral("Informe a placa do veiculo corretamente."), TipoMensagem::Aviso);
        edtPlaca->setFocus();
        return;
    }
    RecordSet& aux = Dados->Auxiliar;
    aux.close();
    if (ModoInclusao) {
        // Asks for rows without a key, to get the table's columns for append() without fetching
        // existing vehicles.
        aux.setCommandText(QStringLiteral("Select * from VEICULOS where CHAVE is null"));
        aux.open();
        aux.append();
        // The owner is written on insertion alone; changing a vehicle leaves its CLIENTE as it
        // was. The conversion drops leading zeros, so "00042" is stored as 42.
        aux.setField(QStringLiteral("CLIENTE"), CodigoCliente.toInt());
    } else {
        aux.setCommandText(QStringLiteral("Select * from VEICULOS where CHAVE = ?"), {m_chaveAlterada});
        aux.open();
        // The row is read again by its key at saving time. If it is gone, the boxes are emptied
        // and the list refreshed, so the typed changes are dropped.
        if (aux.isEmpty()) {
            MensagemCorvane(QStringLiteral("Este registro foi alterado ou excluído por outro usuário"),
                            TipoMensagem::Erro);
            btnCancelarClick();
            return;
        }
        aux.edit();
    }
    const UpperEdit* caixas[] = {edtModelo, edtMarca,   edtPlaca,  edtAnoFab, edtAnoMod,
                                 edtCor,    edtRenavan, edtChassi, edtKm};
    for (int i = 0; i < 9; ++i)
        aux.setField(QString::fromLatin1(CamposVeiculo[i]), caixas[i]->text());
    // A refused post leaves the boxes, the mode and the key untouched, so the user can correct the
    // data and save again.
    if (!aux.post())
        return;
    // A count above zero means failure: the boxes keep their text, and the dialog closes if
    // FechaAposErro is set. Zero goes on to the reset below.
    if (aux.applyUpdates(-1) > 0) {
        if (Dados->FechaAposErro)
            reject();
        return;
    }
    btnCancelarClick();
}

// Serves the "Cancelar" button and also ends saves and deletes. The boxes are emptied before the
// focus moves, so if edtPlaca loses it here, its exit handler finds a blank plate and looks
// nothing up.
void TfrmCadastroVeiculo::btnCancelarClick()
{
    for (UpperEdit* e : {edtPlaca, edtModelo, edtMarca, edtAnoFab, edtAnoMod, edtCor, edtRenavan, edtChassi, edtKm})
        e->clear();
    ModoInclusao = true;
    m_chaveAlterada.clear();
    listaVeiculos();
    edtModelo->setFocus();
}

void TfrmCadastroVeiculo::btnExcluirClick()
{
    // Nothing to delete in an empty list (the question would have no vehicle to name).
    if (ClienteVeiculos.isEmpty())
        return;
    if (!PerguntaSimNao(QStringLiteral("Confirma a exclusão do veiculo?")))
        return;
    RecordSet& aux = Dados->Auxiliar;
    aux.close();
    // Takes the key from the list's cursor and not from m_chaveAlterada, so the vehicle deleted is
    // the one selected in the grid, whatever the boxes hold.
    aux.setCommandText(QStringLiteral("Delete from veiculos where chave = ?"),
                       {ClienteVeiculos.field(QStringLiteral("CHAVE"))});
    aux.execute();
    btnCancelarClick();
}
