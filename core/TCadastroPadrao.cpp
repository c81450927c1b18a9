/*
 * Takes one master-data row through insert, change or delete in a dialog whose confirm caption is
 * also the stored operation. ConfiguraOperacao has to succeed before the window is shown: it opens
 * the shared record set and sets the caption that btbtnIncluirClick later compares. A confirmed
 * insert or change then runs through prontoParaGravar, append or edit, GravaCampos, post,
 * applyUpdates and aposGravar, and a refusal on the way skips the rest. TCadastroDescricao fills
 * the hooks for tables with CODIGO and DESCRICAO.
 */
#include "core/TCadastroPadrao.h"

#include "core/Biblioteca.h"
#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCadastroPadrao::TCadastroPadrao(QWidget* pai, const QString& titulo, const QString& tabela, const QString& chave)
    : QDialog(pai), m_titulo(titulo), m_tabela(tabela), m_chave(chave)
{
    setWindowTitle(titulo);
    btbtnIncluir = CriaBotao(this, QStringLiteral("btbtnIncluir"), QStringLiteral("&Confirmar"));
    btnFechar = CriaBotao(this, QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    m_corpo = new QVBoxLayout;
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch(1);
    m_botoes->addWidget(btbtnIncluir);
    m_botoes->addWidget(btnFechar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(m_corpo, 1);
    tudo->addLayout(m_botoes);
    // GravaDados rethrows what GravaCampos throws, so the click needs this wrapper to keep the
    // exception from leaving through Qt's signal delivery.
    connect(btbtnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btbtnIncluirClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

RecordSet& TCadastroPadrao::registro()
{
    // The record set belongs to the data module, not to the window: configuring a second window
    // while this one is open would replace the row under it.
    return Dados->Principal;
}

QString TCadastroPadrao::operacao() const
{
    // The comparisons are exact, so a caption with a shortcut mark, such as "&Alterar", would
    // match no operation.
    return btbtnIncluir->text().trimmed();
}

bool TCadastroPadrao::ConfiguraOperacao(const QString& operacao, const QString& codigo)
{
    setWindowTitle(m_titulo + QStringLiteral(" [") + operacao + QStringLiteral("]"));
    btbtnIncluir->setText(operacao);
    try {
        iniciaCampos();
        RecordSet& rs = registro();
        rs.close();
        if (operacao == QLatin1String("Incluir")) {
            // An empty record set with the table's columns, into which the save step inserts.
            rs.setCommandText(QStringLiteral("select * from %1 where %2 is null").arg(m_tabela, m_chave));
            rs.open();
            return true;
        }
        // No code is no row chosen (an empty list): there is nothing to change, and nothing to tell.
        if (codigo.trimmed().isEmpty())
            return false;
        const std::optional<int> chave = CodigoInteiro(codigo);
        if (chave) {
            // Only the key can be bound as a parameter; table and column names have to be put into
            // the text itself.
            rs.setCommandText(QStringLiteral("select * from %1 where %2 = ?").arg(m_tabela, m_chave), {*chave});
            rs.open();
        }
        // A code that is no number can name no row: the same as a row deleted meanwhile.
        if (!chave || rs.isEmpty()) {
            MensagemCorvane(QStringLiteral("Registro foi excluído por outro usuário"), TipoMensagem::Erro);
            return false;
        }
        // Runs for "Excluir" too, so the user sees the row before confirming its deletion.
        CarregaDados();
        return true;
    } catch (const std::exception& e) {
        MensagemCorvane(QString::fromUtf8(e.what()), TipoMensagem::Erro);
        return false;
    }
}

bool TCadastroPadrao::GravaDados()
{
    // The caller has already put the row into insert or edit state; the fields are written into
    // that pending row.
    RecordSet& rs = registro();
    try {
        GravaCampos(rs);
    } catch (...) {
        rs.cancel(); // a half-written row must not be posted by the next confirmation
        throw;
    }
    // A refused post has shown its message and cancelled the row; the user corrects and confirms again.
    if (!rs.post())
        return false;
    if (rs.applyUpdates(-1) == 0)
        return true;
    // The result is still false after reject(), which keeps the caller from running aposGravar and
    // accept() on a window already dismissed.
    if (Dados->FechaAposErro)
        reject();
    return false;
}

bool TCadastroPadrao::prontoParaGravar()
{
    if (!campoPrincipal()->text().isEmpty())
        return true;
    campoPrincipal()->setFocus();
    return false;
}

void TCadastroPadrao::btbtnIncluirClick()
{
    const QString op = operacao();
    RecordSet& rs = registro();
    if (op == QLatin1String("Excluir")) {
        // Answering no leaves the window open and the row untouched. Deleting needs neither the
        // main field nor GravaCampos.
        if (!PerguntaSimNao(QStringLiteral("Confirma a exclusão?")))
            return;
        rs.remove();
        rs.applyUpdates(-1); // a refusal has been shown by the data module; the window closes either way
        accept();
        return;
    }
    // Also covers the constructor's caption "&Confirmar", which stands until ConfiguraOperacao has
    // set an operation.
    if (op != QLatin1String("Incluir") && op != QLatin1String("Alterar"))
        return;
    // Checked before append or edit, so a refusal leaves no pending row behind.
    if (!prontoParaGravar())
        return;
    if (op == QLatin1String("Incluir"))
        rs.append();
    else
        rs.edit();
    if (!GravaDados())
        return;
    // The key the insert itself returned, so never another workstation's row.
    if (QLineEdit* codigo = campoCodigo())
        codigo->setText(rs.asString(m_chave));
    // The saved row is still current here, so an override can read its columns from registro().
    aposGravar();
    accept();
}

void TCadastroPadrao::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    campoPrincipal()->setFocus();
}

void TCadastroDescricao::criaCodigoDescricao(QWidget* p)
{
    edtCodigo = CriaInformacao(p, QStringLiteral("edtCodigo"));
    edtCodigo->setEnabled(false);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    // Room for seven digits and 12 pixels more: with digits 8 pixels wide, 7 * 8 + 12 = 68.
    edtCodigo->setFixedWidth(edtCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    edtDescricao = CriaCampo<UpperEdit>(p, QStringLiteral("edtDescricao"));
}

void TCadastroDescricao::montaCodigoDescricao(int limiteDescricao)
{
    auto* p = new QWidget(this);
    GradeFormulario g(p);
    criaCodigoDescricao(p);
    if (limiteDescricao > 0)
        edtDescricao->setLimiteDigitacao(limiteDescricao);
    g.campo(QStringLiteral("Código"), edtCodigo, 0, 0);
    g.campo(QStringLiteral("Descrição"), edtDescricao, 1, 0, 2);
    g.layout()->setColumnStretch(1, 1);
    g.fecha();
    corpo()->addWidget(p);
    EnterMoveFocus::instala(this);
    setFixedSize(480, 170);
}

QLineEdit* TCadastroDescricao::campoPrincipal() const
{
    return edtDescricao;
}

QLineEdit* TCadastroDescricao::campoCodigo() const
{
    return edtCodigo;
}

void TCadastroDescricao::CarregaDados()
{
    edtCodigo->setText(registro().asString(QStringLiteral("CODIGO")));
    edtDescricao->setText(registro().asString(QStringLiteral("DESCRICAO")));
}

void TCadastroDescricao::GravaCampos(RecordSet& rs)
{
    // The code is not written: on an insert the key comes back with the row and is then shown
    // through campoCodigo().
    rs.setField(QStringLiteral("DESCRICAO"), edtDescricao->text());
}
