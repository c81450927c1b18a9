/*
 * Lets an administrator create, change and delete the users of USUARIOS in a modal dialog. The
 * grid shows Dados->Auxiliar through a model, so a grid row number serves as the record number,
 * while Dados->Apoio runs the side queries without moving the list. Double-clicking a user
 * switches to edit mode and remembers the row's name and stored password, by which salva finds it
 * again. Passwords are stored as hashes and never shown; in edit mode, empty password fields mean
 * "keep the present one". At least one administrator must remain, whether by deletion or by
 * change.
 */
#include "core/CadUsuario.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "core/Senhas.h"
#include "platform/data/RecordSetModel.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/GridKeyFilter.h"
#include "platform/widgets/UpperEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TCadastroUsuario* CadastroUsuario = nullptr;

namespace {

const QString SqlUsuarios = QStringLiteral("Select * from USUARIOS order by USUARIO");
// The parameter is the flag "S"; only the number of rows returned is used.
const QString SqlAdministradores = QStringLiteral("Select * from Usuarios where ADMINISTRA = ?");
// The key is the stored value of SENHA as read from the list, not a password someone typed.
const QString SqlExclui = QStringLiteral("Delete from Usuarios where SENHA = ?");
// Shown both when deleting the last administrator and when removing the flag from that user.
const QString MsgUltimoAdministrador = QStringLiteral("Não é possível excluir este administrador.");

// Builds both password fields alike, with the same limit of ten typed characters, so the password
// and its confirmation are entered under the same rules.
UpperEdit* campoSenha(const char* nome, QWidget* pai)
{
    auto* e = CriaCampo<UpperEdit>(pai, QLatin1String(nome));
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*", as at the login
    e->setLimiteDigitacao(10);
    return e;
}

} // namespace

TCadastroUsuario::TCadastroUsuario(QWidget* parent) : QDialog(parent)
{
    CadastroUsuario = this;
    setObjectName(QStringLiteral("CadastroUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    criaJanela();
    setFixedSize(sizeHint());
}

TCadastroUsuario::~TCadastroUsuario()
{
    if (CadastroUsuario == this)
        CadastroUsuario = nullptr;
}

void TCadastroUsuario::criaJanela()
{
    m_nome = CriaCampo<UpperEdit>(this, QStringLiteral("nome"));
    m_nome->setLimiteDigitacao(20);
    m_senha = campoSenha("senha", this);
    m_confsenha = campoSenha("confsenha", this);
    m_admin = CriaCampo<QCheckBox>(this, QStringLiteral("administrador"));
    m_admin->setText(QStringLiteral("Administrador ?"));

    m_novo = CriaBotao(this, QStringLiteral("novo"), QStringLiteral("Novo"));
    m_salva = CriaBotao(this, QStringLiteral("salva"), QStringLiteral("Salvar"));
    m_fecha = CriaBotao(this, QStringLiteral("fecha"), QStringLiteral("Fechar"));

    m_usuarios = CriaCampo<QTableView>(this, QStringLiteral("usuarios"));
    // The model reads Auxiliar directly, so reopening or repositioning that set elsewhere while
    // the window is open would change what the grid shows.
    m_modelo = new RecordSetModel(&Dados->Auxiliar, this);
    m_modelo->setColunas({{QStringLiteral("USUARIO"), QStringLiteral("Nome do Usuário"), {}},
                          {QStringLiteral("ADMINISTRA"), QStringLiteral("Admin."), {}, Qt::AlignCenter}});
    m_usuarios->setModel(m_modelo);
    m_usuarios->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_usuarios->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place; changes go through the fields above, where salva checks them.
    m_usuarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_usuarios->verticalHeader()->setDefaultSectionSize(20);
    m_usuarios->verticalHeader()->hide();
    m_usuarios->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_usuarios->setColumnWidth(1, 50);
    m_usuarios->setMinimumSize(300, 180);
    // Key presses go to the grid, not the dialog, so Delete has to be caught in eventFilter.
    m_usuarios->installEventFilter(this);
    GridKeyFilter::instala(m_usuarios);

    m_dica = CriaRotulo(this, QStringLiteral("dica"), QStringLiteral("DELETE para excluir o usuário."));
    // QLabel has no double-click signal; the filter supplies it.
    m_dica->installEventFilter(this);

    auto* campos = new QGridLayout;
    GradeFormulario grade(this, campos);
    grade.campo(QStringLiteral("Informe o nome"), m_nome, 0, 0, 2);
    grade.campo(QStringLiteral("Senha"), m_senha, 1, 0);
    grade.campo(QStringLiteral("Confirme a senha"), m_confsenha, 1, 1);
    campos->addWidget(m_admin, 4, 0, 1, 2);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_novo);
    botoes->addWidget(m_salva);
    botoes->addWidget(m_fecha);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addLayout(botoes);
    raiz->addSpacing(6);
    raiz->addWidget(CriaRotulo(this, QStringLiteral("lblusuarios"), QStringLiteral("Usuários cadastrados")));
    raiz->addWidget(m_usuarios);
    raiz->addWidget(m_dica);

    setTabOrder(m_nome, m_senha);
    setTabOrder(m_senha, m_confsenha);
    setTabOrder(m_confsenha, m_admin);
    setTabOrder(m_admin, m_novo);
    setTabOrder(m_novo, m_salva);
    setTabOrder(m_salva, m_fecha);
    setTabOrder(m_fecha, m_usuarios);

    connect(m_novo, &QPushButton::clicked, this, &TCadastroUsuario::novoClick);
    connect(m_salva, &QPushButton::clicked, this, &TCadastroUsuario::salvaClick);
    connect(m_fecha, &QPushButton::clicked, this, &TCadastroUsuario::fechaClick);
    connect(m_usuarios, &QTableView::doubleClicked, this, &TCadastroUsuario::usuariosDblClick);

    EnterMoveFocus::instala(this);
}

void TCadastroUsuario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only a show made by the program loads the list. Restoring a minimized window must not put an
    // edit in progress back to Novo.
    if (!e->spontaneous())
        FormShow();
}

void TCadastroUsuario::FormShow()
{
    ExecutaProtegido([&] {
        abreLista();
        m_modo = Modo::Novo;
        m_nome->setFocus();
    });
}

// Reruns the query and selects the first user. Row numbers taken before this call may no longer
// fit, because users may have come or gone.
void TCadastroUsuario::abreLista()
{
    RecordSet& rs = Dados->Auxiliar;
    rs.close();
    rs.setCommandText(SqlUsuarios);
    rs.open();
    if (!rs.isEmpty())
        m_usuarios->setCurrentIndex(m_modelo->index(0, 0));
}

// Empties the fields only. The mode and the remembered row stay, so after a save in edit mode the
// window is still editing the same user.
void TCadastroUsuario::limpaCampos()
{
    m_nome->clear();
    m_senha->clear();
    m_confsenha->clear();
    m_admin->setChecked(false);
}

void TCadastroUsuario::novoClick()
{
    limpaCampos();
    m_modo = Modo::Novo;
    // Forgets the edited row, so nothing of it remains once a new user is begun.
    m_usuarioEditado.clear();
    m_senhaEditada.clear();
    m_nome->setFocus();
}

void TCadastroUsuario::usuariosDblClick()
{
    ExecutaProtegido([&] {
        RecordSet& rs = Dados->Auxiliar;
        const int linha = m_usuarios->currentIndex().row();
        // Without a current cell the row is -1. With 3 users, rows 0 to 2 are accepted.
        if (linha < 0 || linha >= rs.recordCount())
            return;
        rs.setRecNo(linha);
        m_nome->setText(rs.asString(QStringLiteral("USUARIO")));
        m_admin->setChecked(rs.asString(QStringLiteral("ADMINISTRA")) == QLatin1String("S"));
        // The stored value is a hash and could not be shown usefully; left empty, the fields keep
        // the password unchanged.
        m_senha->clear();
        m_confsenha->clear();
        // Name and stored password together identify the row for linhaEditada.
        m_usuarioEditado = rs.asString(QStringLiteral("USUARIO"));
        m_senhaEditada = rs.asString(QStringLiteral("SENHA"));
        m_modo = Modo::Edicao;
        m_nome->setFocus();
    });
}

// Searches the list for the remembered row instead of relying on its old number: deleting the user
// in row 0 moves an edited user from row 3 to row 2. Returns -1 when the row is gone or has
// different values.
int TCadastroUsuario::linhaEditada() const
{
    const RecordSet& rs = Dados->Auxiliar;
    const int cu = rs.fieldIndex(QStringLiteral("USUARIO"));
    const int cs = rs.fieldIndex(QStringLiteral("SENHA"));
    for (int i = 0; i < rs.recordCount(); ++i)
        if (rs.value(i, cu).toString() == m_usuarioEditado && rs.value(i, cs).toString() == m_senhaEditada)
            return i;
    return -1;
}

// The supervisor prompt finds a user by the password alone, so a password may belong to one user only.
// Stored values are salted hashes (or old plain ones): each must be checked, as the prompt does.
bool TCadastroUsuario::senhaEmUso(const QString& senha) const
{
    const RecordSet& rs = Dados->Auxiliar;
    const int cs = rs.fieldIndex(QStringLiteral("SENHA"));
    // The user's own row is left out, so retyping one's present password is accepted. For a new
    // user the value is -1, which matches no index, and everybody is checked.
    const int propria = m_modo == Modo::Edicao ? linhaEditada() : -1;
    QVector<QString> outras;
    for (int i = 0; i < rs.recordCount(); ++i)
        if (i != propria)
            outras.append(rs.value(i, cs).toString());
    // The result is an index into outras, with a negative value for no match. Editing row 1 of 3
    // tests the values of rows 0 and 2.
    return PrimeiraSenhaQueConfere(senha, outras) >= 0;
}

// Counts in the database, not in the open list, so changes made elsewhere since the list was read
// are included. Using Apoio leaves the current row of Auxiliar in place.
int TCadastroUsuario::quantosAdministradores() const
{
    RecordSet& apoio = Dados->Apoio;
    apoio.close();
    apoio.setCommandText(SqlAdministradores, {QStringLiteral("S")});
    apoio.open();
    return apoio.recordCount();
}

void TCadastroUsuario::salvaClick()
{
    ExecutaProtegido([&] { salva(); });
}

// Checks the fields, then inserts or updates the row. Returns true only once the row is stored and
// the fields are cleared; on a refusal what was typed stays, apart from password fields that must
// be entered again.
bool TCadastroUsuario::salva()
{
    // An empty name would blank the user (a second "Salvar" in edit mode, after the fields were cleared).
    if (AllTrim(m_nome->text()).isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o nome do usuário."));
        m_nome->setFocus();
        return false;
    }
    const QString senha = m_senha->text();
    const QString confirmacao = m_confsenha->text();
    // Text in either field counts as a wish to change the password, so a confirmation typed alone
    // is checked too instead of being ignored.
    const bool digitou = !senha.isEmpty() || !confirmacao.isEmpty();
    // A new user always needs a password. An edited one goes through these checks only when
    // something was typed.
    if (m_modo == Modo::Novo || digitou) {
        if (senha.size() < 3) {
            MostraMensagem(QStringLiteral("A senha deverá ter mais de três caracteres."));
            m_senha->setFocus();
            return false;
        }
        if (senha.isEmpty() || confirmacao.isEmpty()) {
            MostraMensagem(QStringLiteral("Informe sua senha e confirme novamente."));
            m_senha->setFocus();
            return false;
        }
        if (senha != confirmacao) {
            MostraMensagem(QStringLiteral("Senhas não conferem."));
            m_confsenha->clear();
            m_confsenha->setFocus();
            return false;
        }
        // Runs after the simple checks because it has to test the password against the stored
        // value of each other user.
        if (senhaEmUso(senha)) {
            MostraMensagem(QStringLiteral("Senha já existe, informe outra."));
            m_senha->clear();
            m_confsenha->clear();
            m_senha->setFocus();
            return false;
        }
    }

    RecordSet& rs = Dados->Auxiliar;
    const QString admin = m_admin->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (m_modo == Modo::Edicao) {
        const int linha = linhaEditada();
        // Reached when the user being edited was deleted from this same window as well.
        if (linha < 0) {
            MostraMensagem(QStringLiteral("Registro foi excluído por outro usuário"));
            return false;
        }
        rs.setRecNo(linha);
        // Without an administrator nobody could maintain the users again.
        if (rs.asString(QStringLiteral("ADMINISTRA")) == QLatin1String("S") && admin != QLatin1String("S") &&
            quantosAdministradores() <= 1) {
            // The count includes this user, so 1 means no other administrator exists; with 2 the
            // change goes through.
            MostraMensagem(MsgUltimoAdministrador);
            return false;
        }
        // Opened only after the checks, so a refusal leaves no half-edited row in Auxiliar.
        rs.edit();
    } else {
        rs.append();
    }
    rs.setField(QStringLiteral("USUARIO"), m_nome->text());
    rs.setField(QStringLiteral("ADMINISTRA"), admin);
    // Always true for a new user, since the checks above refuse an empty password. In edit mode a
    // false value leaves SENHA as it was.
    if (digitou)
        rs.setField(QStringLiteral("SENHA"), GeraHashSenha(senha));
    // A failed post or a positive result from applyUpdates ends here, before the fields are
    // cleared, so the user can try again.
    if (!rs.post() || rs.applyUpdates(0) > 0)
        return false;
    m_usuarios->setCurrentIndex(m_modelo->index(rs.recNo(), 0));
    // The row is now known by its new values. If ANA was renamed to BIA, a further save looking
    // for ANA would report the user as deleted.
    if (m_modo == Modo::Edicao) {
        m_usuarioEditado = rs.asString(QStringLiteral("USUARIO"));
        m_senhaEditada = rs.asString(QStringLiteral("SENHA"));
    }
    limpaCampos();
    return true;
}

// Deletes the user selected in the grid after a confirmation.
void TCadastroUsuario::excluiSelecionado()
{
    RecordSet& rs = Dados->Auxiliar;
    const int linha = m_usuarios->currentIndex().row();
    if (linha < 0 || linha >= rs.recordCount())
        return;
    // The record must be current before its ADMINISTRA and SENHA are read below.
    rs.setRecNo(linha);
    if (!PerguntaSimNao(QStringLiteral("Deseja excluir o usuário selecionado?")))
        return;
    if (rs.asString(QStringLiteral("ADMINISTRA")) == QLatin1String("S") && quantosAdministradores() <= 1) {
        MostraMensagem(MsgUltimoAdministrador);
        return;
    }
    // The delete runs in Apoio while Auxiliar still supplies the key; only then is the list
    // reread, which closes the old rows.
    RecordSet& apoio = Dados->Apoio;
    apoio.close();
    apoio.setCommandText(SqlExclui, {rs.asString(QStringLiteral("SENHA"))});
    apoio.execute();
    abreLista();
}

void TCadastroUsuario::fechaClick()
{
    close();
}

bool TCadastroUsuario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_usuarios && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Delete with Shift, Ctrl or Alt is not taken and goes on to the default handling.
        if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::NoModifier) {
            ExecutaProtegido([&] { excluiSelecionado(); });
            // Marks the key as handled, even when the user answered no or the deletion was
            // refused.
            return true;
        }
    }
    // A double click on the hint line closes the window, just as Fechar does.
    if (objeto == m_dica && evento->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void AbreCadastroUsuario(QWidget* pai)
{
    TCadastroUsuario janela(pai);
    janela.exec();
}
