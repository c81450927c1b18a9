/*
 * Runs the old system's import from a dialog, without a thread of its own: BitBtn1Click gets the
 * folder, builds the importer on the stack and stays inside executa until the run ends. The
 * importer calls back with log lines, progress and a chance to process events, so a click on
 * another button can be handled while that call is still active. Those slots therefore go by
 * m_executando, m_importacao and m_fechaAoTerminar: a cancel is passed to the importer, a close is
 * remembered and carried out by BitBtn1Click afterwards.
 */
#include "core/TfrmImportarSistemaAntigo.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/Formulario.h"
#include "core/ImportacaoSistemaAntigo.h"
#include "core/Mensagem.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TfrmImportarSistemaAntigo* frmImportarSistemaAntigo = nullptr;

namespace {

TfrmImportarSistemaAntigo::EscolhePasta& escolhaAtual()
{
    // While this function is empty, BitBtn1Click falls back on the folder dialog.
    static TfrmImportarSistemaAntigo::EscolhePasta escolha;
    return escolha;
}

QString escolhePastaNoDialogo(QWidget* dono)
{
    return QFileDialog::getExistingDirectory(dono, QStringLiteral("Pasta das tabelas do sistema antigo"));
}

} // namespace

void TfrmImportarSistemaAntigo::defineEscolhaDePasta(EscolhePasta escolha)
{
    escolhaAtual() = std::move(escolha);
}

TfrmImportarSistemaAntigo::TfrmImportarSistemaAntigo(QWidget* parent) : QDialog(parent)
{
    frmImportarSistemaAntigo = this;
    setObjectName(QStringLiteral("frmImportarSistemaAntigo"));
    setWindowTitle(QStringLiteral("Importar Sistema Antigo"));
    // Comes before the size is fixed, since sizeHint() measures the layout built here: a hint of
    // 580 gives 620, one of 700 stays 700.
    criaJanela();
    // Wide enough for the two warning lines whole, whatever the font.
    setFixedSize(qMax(sizeHint().width(), 620), 460);
    CentraNaTela(*this);
}

TfrmImportarSistemaAntigo::~TfrmImportarSistemaAntigo()
{
    // A window created later may have taken the global over, and its pointer must survive this
    // one's end.
    if (frmImportarSistemaAntigo == this)
        frmImportarSistemaAntigo = nullptr;
}

void TfrmImportarSistemaAntigo::criaJanela()
{
    auto* topo = new QFrame(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    topo->setFrameShape(QFrame::StyledPanel);
    m_executar = CriaBotao(topo, QStringLiteral("BitBtn1"), QStringLiteral("Executar"));
    m_executar->setMinimumSize(130, 56);
    QFont grande = m_executar->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    m_executar->setFont(grande);
    auto* aviso1 = CriaRotulo(topo, QStringLiteral("Label1"),
                              QStringLiteral("AVISO : ESTE PROCEDIMENTO SÓ PODERÁ SER EXECUTADO UMA ÚNICA VEZ."));
    auto* aviso2 = CriaRotulo(topo, QStringLiteral("Label2"),
                              QStringLiteral("O SISTEMA ANTIGO PRECISA ESTÁ INSTALADO NESTE COMPUTADOR."));
    for (QLabel* l : {aviso1, aviso2}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #b00000;"));
    }
    auto* avisos = new QVBoxLayout;
    avisos->addWidget(aviso1);
    avisos->addWidget(aviso2);
    auto* linhaTopo = new QHBoxLayout(topo);
    linhaTopo->addWidget(m_executar);
    linhaTopo->addSpacing(12);
    linhaTopo->addLayout(avisos, 1);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setFocusPolicy(Qt::NoFocus);

    m_passo = CriaRotulo(this, QStringLiteral("passo"), QString());
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("progresso"));
    m_cancelar = CriaBotao(this, QStringLiteral("cancelar"), QStringLiteral("Cancelar"));
    m_fechar = CriaBotao(this, QStringLiteral("fechar"), QStringLiteral("Fechar"));
    auto* base = new QHBoxLayout;
    base->addWidget(m_passo);
    base->addWidget(m_progresso, 1);
    base->addStretch(0);
    base->addWidget(m_cancelar);
    base->addWidget(m_fechar);

    auto* l = new QVBoxLayout(this);
    l->addWidget(topo);
    l->addWidget(m_memo, 1);
    l->addLayout(base);

    connect(m_executar, &QPushButton::clicked, this, &TfrmImportarSistemaAntigo::BitBtn1Click);
    connect(m_cancelar, &QPushButton::clicked, this, &TfrmImportarSistemaAntigo::cancelarClick);
    connect(m_fechar, &QPushButton::clicked, this, &TfrmImportarSistemaAntigo::fecharClick);
    mostraExecucao(false);
}

// "Fechar" is left enabled in both states, because a close during a run is only postponed.
void TfrmImportarSistemaAntigo::mostraExecucao(bool executando)
{
    m_executar->setEnabled(!executando);
    m_cancelar->setEnabled(executando);
    m_passo->setVisible(executando);
    m_progresso->setVisible(executando);
    m_passo->clear();
    m_progresso->reset();
}

void TfrmImportarSistemaAntigo::registra(const QString& linha)
{
    m_memo->appendPlainText(linha);
}

void TfrmImportarSistemaAntigo::BitBtn1Click()
{
    if (m_executando)
        return;
    const EscolhePasta& escolha = escolhaAtual();
    const QString pasta = escolha ? escolha(this) : escolhePastaNoDialogo(this);
    if (pasta.isEmpty())
        return;
    m_executando = true;
    mostraExecucao(true);
    // Filled only after executa returns, so a run that ends in an exception leaves it empty and
    // shows no notice.
    QString resumo;
    ExecutaProtegido([&] {
        ImportacaoSistemaAntigo importacao(
            *Dados, [this](const QString& linha) { registra(linha); }, [] { QCoreApplication::processEvents(); });
        importacao.defineAcompanhamento([this](const ImportacaoSistemaAntigo::Andamento& a) {
            m_passo->setText(a.passo);
            m_progresso->setFormat(a.gravando ? QStringLiteral("Gravando %v de %m") : QStringLiteral("Lendo %v de %m"));
            // The range goes first because the value is capped by the new maximum: 5 done of 3
            // shows 3. A total of 0 becomes 1, as a range of 0 to 0 would turn the bar into a busy
            // indicator.
            m_progresso->setRange(0, qMax(a.total, 1));
            m_progresso->setValue(qMin(a.feitos, m_progresso->maximum()));
        });
        m_importacao = &importacao;
        // Declared after importacao, so it runs before that object is destroyed, also on an
        // exception: cancelarClick never finds a pointer to an importer that is gone.
        const auto solta = qScopeGuard([this] { m_importacao = nullptr; });
        importacao.executa(pasta);
        resumo = importacao.resumo();
    });
    // Must be false before the close() below, or closeEvent would ignore it and only set
    // m_fechaAoTerminar again.
    m_executando = false;
    mostraExecucao(false);
    // One notice for the whole run: every refused row and every date left out is in the log.
    if (!resumo.isEmpty())
        MensagemCorvane(resumo, TipoMensagem::Aviso);
    if (m_fechaAoTerminar)
        close();
}

void TfrmImportarSistemaAntigo::cancelarClick()
{
    // Null outside a run, when there is nothing to stop.
    if (m_importacao)
        m_importacao->cancela();
}

void TfrmImportarSistemaAntigo::fecharClick()
{
    close();
}

void TfrmImportarSistemaAntigo::closeEvent(QCloseEvent* e)
{
    // The log is redrawn between the rows, so a click on "Fechar" can come in the middle of a run: the window
    // closes once the run has ended.
    if (m_executando) {
        m_fechaAoTerminar = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Esc comes here without a close event, so the postponement is repeated: otherwise the dialog
// would hide while executa is still running.
void TfrmImportarSistemaAntigo::reject()
{
    if (m_executando) {
        m_fechaAoTerminar = true;
        return;
    }
    QDialog::reject();
}
