/*
 * Backs up a Firebird database, copies folders of XML and other files, and restores a database,
 * all from one three-tab window. The settings tab's boxes are the working copy of the
 * configuration: showing the window fills them from Config.ini, closing it writes them back, and a
 * backup reads them directly. The button and a single timer tick both lead to executaBackup, which
 * does the database first and the folders after it. Service lines arrive through a callback that
 * fills the log and pumps events, while m_ocupado keeps a second operation and closing out.
 * Failures and a signal to end arrive as ErroFirebird.
 */
#include "UFrmBackup.h"

#include "ArquivoIni.h"
#include "ArquivosBackup.h"
#include "CausaFalha.h"
#include "Instalacao.h"
#include "LoteDoLog.h"
#include "MensagemBackup.h"
#include "Restauracao.h"
#include "SenhaBanco.h"
#include "SinalEncerramento.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <sys/stat.h>

namespace {

const QString secaoBanco = QStringLiteral("BACKUP_BANCO");
const QString secaoXMLSaida = QStringLiteral("BACKUP_XML_SAIDA");
const QString secaoXMLEntrada = QStringLiteral("BACKUP_XML_ENTRADA");
const QString secaoComum = QStringLiteral("ARQUIVO_COMUM");
// The 16 blanks in the caption are the gap in which showEvent lays the day-count box; changing the
// wording or the blanks means changing the measures taken there too.
const QString textoApagar = QStringLiteral("Apagar arquivos de backup criados a mais de") +
                            QString(16, QLatin1Char(' ')) + QStringLiteral("dias.");

// The embedded engine writes the backup with this process's rights: keep it away from other users from
// the first byte on.
class SoDono
{
public:
    // The umask belongs to the whole process, not to this object, so any file created by the
    // program while this lives gets no group or other permissions. The former mask comes back on
    // every way out of the scope, exceptions included.
    SoDono() : m_anterior(umask(077)) {}
    ~SoDono() { umask(m_anterior); }

private:
    mode_t m_anterior;
};

// Marks the window busy while the server works: no second operation, no close.
class Ocupado
{
public:
    // Holds a reference, so the flag must outlive the guard. The end sets false rather than the
    // former value, so guards on the same flag must not be nested; the callers test m_ocupado
    // before making one.
    explicit Ocupado(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Ocupado() { m_flag = false; }

private:
    bool& m_flag;
};

// Turns the stored text into a day count the spin box accepts. Text that is no whole number, the
// empty one included, gives 7; a number is then held to 5..30, so "3" gives 5, "12" stays 12 and
// "90" gives 30.
int diasDaConfig(const QString& texto)
{
    bool ok = false;
    int dias = texto.toInt(&ok, 10);
    if (!ok)
        dias = 7;
    return qBound(5, dias, 30);
}

} // namespace

TFrmBackup::TFrmBackup(const QString& pastaInstalacao, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pastaInstalacao(pastaInstalacao)
{
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("  VarnelSoftware - Gerenciador de Backup e Restauração do Banco de Dados  2.0"));
    setFixedSize(773, 493);
    // Choosing the file is kept in a callable member, so btnRestaurarClick depends only on its
    // result: nullopt for a cancelled choice, otherwise the path.
    m_escolheBackup = [this](QWidget* dono) -> std::optional<QString> {
        const QString escolhido = QFileDialog::getOpenFileName(
            dono, QString(), m_pastaInstalacao,
            QStringLiteral("Backup Firebird (*.fbk *.FBK);;Backup InterBase (*.gbk *.GBK)"));
        // The dialog returns a null string when cancelled. Testing isNull rather than isEmpty
        // keeps a cancel, which ends quietly, apart from an empty path, for which
        // btnRestaurarClick shows a message.
        if (escolhido.isNull())
            return std::nullopt;
        return escolhido;
    };
    montaJanela();
    // The window sees every key before its controls (Esc switches the automatic mode off from anywhere).
    qApp->installEventFilter(this);
    // Gives the automatic backup its start one second later, once the event loop runs and
    // showEvent has had its chance to load the settings. Timer2Timer stops it at the first tick,
    // so it fires once although it is a repeating timer.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TFrmBackup::Timer2Timer);
    Timer2->start();
}

QString TFrmBackup::arquivoConfig() const
{
    return QDir(m_pastaInstalacao).filePath(QStringLiteral("Config.ini"));
}

// ---- building the window

void TFrmBackup::montaJanela()
{
    pgcPaginas = new QTabWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    pgcPaginas->setDocumentMode(true);
    pgcPaginas->addTab(montaPaginaBackup(), QStringLiteral("Backup"));
    pgcPaginas->addTab(montaPaginaRestaurar(), QStringLiteral("Restaurar"));
    pgcPaginas->addTab(montaPaginaConfiguracoes(), QStringLiteral("Configurações"));
    // Connected only after the tabs are in: adding the first tab makes it current and emits
    // currentChanged, which would otherwise call paginaMudou while the window is still being
    // built.
    connect(pgcPaginas, &QTabWidget::currentChanged, this, &TFrmBackup::paginaMudou);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pgcPaginas);
}

QWidget* TFrmBackup::montaPaginaBackup()
{
    // Made without a parent because addTab in montaJanela hands the page to the tab widget, which
    // then owns it with everything inside; the other two pages do the same.
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsBackup"));
    auto* grupo = new QGroupBox(QStringLiteral("Log do backup"), pagina);
    mmAvisos = new QPlainTextEdit(grupo);
    mmAvisos->setObjectName(QStringLiteral("mmAvisos"));
    mmAvisos->setReadOnly(true);
    (new QVBoxLayout(grupo))->addWidget(mmAvisos);
    BarraProgresso = new QProgressBar(pagina);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    // The same 0..1000 that IniciarProgresso is called with after a success, so a full bar stands
    // at 1000.
    BarraProgresso->setRange(0, 1000);
    BarraProgresso->setValue(0);
    btnBackup = new QPushButton(QStringLiteral("Iniciar Backup"), pagina);
    btnBackup->setObjectName(QStringLiteral("btnBackup"));
    btnFechar = new QPushButton(QStringLiteral("Fechar Backup"), pagina);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setStyleSheet(QStringLiteral("color: maroon;"));
    connect(btnBackup, &QPushButton::clicked, this, &TFrmBackup::btnBackupClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmBackup::btnFecharClick);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnBackup);
    botoes->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grupo, 1);
    layout->addWidget(new QLabel(QStringLiteral("Processo de Backup"), pagina));
    layout->addWidget(BarraProgresso);
    layout->addLayout(botoes);
    return pagina;
}

QWidget* TFrmBackup::montaPaginaRestaurar()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsRestaurar"));
    auto* grupo = new QGroupBox(QStringLiteral("Log de Restauração"), pagina);
    mmAvisoRestaura = new QPlainTextEdit(grupo);
    mmAvisoRestaura->setObjectName(QStringLiteral("mmAvisoRestaura"));
    mmAvisoRestaura->setReadOnly(true);
    (new QVBoxLayout(grupo))->addWidget(mmAvisoRestaura);
    BarraProgresso2 = new QProgressBar(pagina);
    BarraProgresso2->setObjectName(QStringLiteral("BarraProgresso2"));
    BarraProgresso2->setRange(0, 1000);
    BarraProgresso2->setValue(0);
    btnRestaurar = new QPushButton(QStringLiteral("Restaurar Backup"), pagina);
    btnRestaurar->setObjectName(QStringLiteral("btnRestaurar"));
    btnFechar1 = new QPushButton(QStringLiteral("Fechar Backup"), pagina);
    btnFechar1->setObjectName(QStringLiteral("btnFechar1"));
    btnFechar1->setStyleSheet(QStringLiteral("color: maroon;"));
    connect(btnRestaurar, &QPushButton::clicked, this, &TFrmBackup::btnRestaurarClick);
    connect(btnFechar1, &QPushButton::clicked, this, &TFrmBackup::btnFecharClick);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnRestaurar);
    botoes->addWidget(btnFechar1);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grupo, 1);
    layout->addWidget(new QLabel(QStringLiteral("Processo de Restauração"), pagina));
    layout->addWidget(BarraProgresso2);
    layout->addLayout(botoes);
    return pagina;
}

// Puts a box and its "..." button side by side in a new widget. Adding the box to the layout moves
// it under that widget, whatever parent it was made with. The button's name is built from the
// box's, so the box must be named before this is called: txtLocal1 gives txtLocal1Procurar.
QWidget* TFrmBackup::comBotao(QLineEdit* caixa, const std::function<void()>& procura, QWidget* dono)
{
    auto* junto = new QWidget(dono);
    auto* layout = new QHBoxLayout(junto);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* botao = new QToolButton(junto);
    botao->setText(QStringLiteral("..."));
    botao->setObjectName(caixa->objectName() + QStringLiteral("Procurar"));
    connect(botao, &QToolButton::clicked, this, procura);
    layout->addWidget(caixa, 1);
    layout->addWidget(botao);
    return junto;
}

QLineEdit* TFrmBackup::caixaPasta(const QString& nome, QWidget* dono)
{
    auto* caixa = new QLineEdit(dono);
    caixa->setObjectName(nome);
    return caixa;
}

QWidget* TFrmBackup::montaPaginaConfiguracoes()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheet1"));
    // Wraps comBotao with a folder dialog. The inner callback runs long after this function has
    // returned, so it takes the box's pointer by value; a reference to the local would dangle.
    auto pastaComBotao = [this](QLineEdit* caixa, QWidget* dono) {
        return comBotao(
            caixa,
            [this, caixa] {
                const QString pasta = QFileDialog::getExistingDirectory(this, QString(), caixa->text());
                // A cancelled dialog gives an empty string, which must not wipe the folder already
                // in the box.
                if (!pasta.isEmpty())
                    caixa->setText(QDir::toNativeSeparators(pasta));
            },
            dono);
    };

    auto* grupoBackup = new QGroupBox(QStringLiteral("Backup"), pagina);
    txtCaminhoBanco = caixaPasta(QStringLiteral("txtCaminhoBanco"), grupoBackup);
    txtCaminhoBackup = caixaPasta(QStringLiteral("txtCaminhoBackup"), grupoBackup);
    chckbxApagar = new QCheckBox(textoApagar, grupoBackup);
    chckbxApagar->setObjectName(QStringLiteral("chckbxApagar"));
    // A child of the check box and in no layout, so nothing places it until showEvent does, in the
    // check box's own coordinates.
    spnedtDia = new QSpinBox(chckbxApagar);
    spnedtDia->setObjectName(QStringLiteral("spnedtDia"));
    // The same limits and default as diasDaConfig; change them together, or the spin box will
    // silently clamp what was read from the settings.
    spnedtDia->setRange(5, 30);
    spnedtDia->setSingleStep(1);
    spnedtDia->setValue(7);
    // The spin box is clipped to its parent, the check box, which would by itself be only as tall
    // as its caption needs.
    chckbxApagar->setMinimumHeight(spnedtDia->sizeHint().height());
    chckbxAutomatico = new QCheckBox(QStringLiteral("Backup Banco de Dados Automático ?"), grupoBackup);
    chckbxAutomatico->setObjectName(QStringLiteral("chckbxAutomatico"));
    auto* banco = comBotao(
        txtCaminhoBanco,
        [this] {
            const QString arquivo = QFileDialog::getOpenFileName(
                this, QString(), txtCaminhoBanco->text(),
                QStringLiteral("Arquivo Firebird (*.FDB *.fdb);;Arquivo Interbase (*.GDB *.gdb)"));
            if (!arquivo.isEmpty())
                txtCaminhoBanco->setText(QDir::toNativeSeparators(arquivo));
        },
        grupoBackup);
    auto* layoutBackup = new QVBoxLayout(grupoBackup);
    layoutBackup->addWidget(new QLabel(QStringLiteral("Caminho do Banco de Dados"), grupoBackup));
    layoutBackup->addWidget(banco);
    layoutBackup->addWidget(new QLabel(QStringLiteral("Salvar em"), grupoBackup));
    layoutBackup->addWidget(pastaComBotao(txtCaminhoBackup, grupoBackup));
    layoutBackup->addWidget(chckbxApagar);
    layoutBackup->addWidget(chckbxAutomatico);
    layoutBackup->addStretch();

    // Builds one source and destination pair and stores both boxes in the members passed by
    // reference, which is why the parameters are references to pointers. Capturing everything by
    // reference is fine here, as it is called only while this function runs.
    auto grupoXML = [&](const QString& titulo, QLineEdit*& origem, const QString& nomeOrigem, QLineEdit*& destino,
                        const QString& nomeDestino) {
        auto* grupo = new QGroupBox(titulo, pagina);
        origem = caixaPasta(nomeOrigem, grupo);
        destino = caixaPasta(nomeDestino, grupo);
        auto* layout = new QVBoxLayout(grupo);
        layout->addWidget(new QLabel(QStringLiteral("Caminho dos XML (NF-e e CC-e)"), grupo));
        layout->addWidget(pastaComBotao(origem, grupo));
        layout->addWidget(new QLabel(QStringLiteral("Salvar em"), grupo));
        layout->addWidget(pastaComBotao(destino, grupo));
        return grupo;
    };
    auto* grupoSaida =
        grupoXML(QStringLiteral("XML de saída"), txtCaminhoXMLSaida, QStringLiteral("txtCaminhoXMLSaida"),
                 txtSalvarXMLSaida, QStringLiteral("txtSalvarXMLSaida"));
    auto* grupoEntrada =
        grupoXML(QStringLiteral("XML de entrada"), txtCaminhoXMLEntrada, QStringLiteral("txtCaminhoXMLEntrada"),
                 txtSalvarXMLEntrada, QStringLiteral("txtSalvarXMLEntrada"));

    auto* grupoComum = new QGroupBox(QStringLiteral("Backup de arquivos comuns"), pagina);
    auto* grupoLocais = new QGroupBox(QStringLiteral("Selecione até 4 caminhos que deseja salvar"), grupoComum);
    auto* layoutLocais = new QGridLayout(grupoLocais);
    // Indexes run 0..3 but names and labels 1..4: txtLocal[0] is "txtLocal1" beside "Local 1".
    // FormShow and FormClose use the same shift for the keys caminho1 to caminho4.
    for (int i = 0; i < 4; ++i) {
        txtLocal[i] = caixaPasta(QStringLiteral("txtLocal%1").arg(i + 1), grupoLocais);
        layoutLocais->addWidget(new QLabel(QStringLiteral("Local %1").arg(i + 1), grupoLocais), i, 0);
        layoutLocais->addWidget(pastaComBotao(txtLocal[i], grupoLocais), i, 1);
    }
    txtSalvaArquivoComum = caixaPasta(QStringLiteral("txtSalvaArquivoComum"), grupoComum);
    auto* layoutComum = new QVBoxLayout(grupoComum);
    layoutComum->addWidget(grupoLocais);
    layoutComum->addWidget(new QLabel(QStringLiteral("Salvar em"), grupoComum));
    layoutComum->addWidget(pastaComBotao(txtSalvaArquivoComum, grupoComum));
    layoutComum->addStretch();

    auto* aviso = new QLabel(
        QStringLiteral(
            "AVISO : Backup de XML de entrada, saída e arquivos comuns não são restaurados pelo utilitário."),
        pagina);
    aviso->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(grupoBackup);
    esquerda->addWidget(grupoSaida);
    auto* direita = new QVBoxLayout;
    direita->addWidget(grupoEntrada);
    direita->addWidget(grupoComum, 1);
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    auto* layout = new QVBoxLayout(pagina);
    layout->setSpacing(4);
    layout->addLayout(colunas);
    layout->addWidget(aviso);
    return pagina;
}

// ---- window events

void TFrmBackup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Going on would run FormShow again and overwrite edits in the boxes that have not
    // been saved yet.
    if (event->spontaneous())
        return;
    // Centres the window in the part of the screen that panels leave free. With 1920x1040
    // available from the origin, the centre (959, 519) less the window's own (386, 246) puts the
    // corner at (573, 273).
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    FormShow();
    // The day count lies over the blanks of the clean-up box's caption.
    QStyleOptionButton opcao;
    opcao.initFrom(chckbxApagar);
    const QRect texto = chckbxApagar->style()->subElementRect(QStyle::SE_CheckBoxContents, &opcao, chckbxApagar);
    // Measured with the caption's first blank included. The box then covers 14 more, so of the 16
    // blanks one is left on each side. The texts measured must match textoApagar.
    const int antes =
        chckbxApagar->fontMetrics().horizontalAdvance(QStringLiteral("Apagar arquivos de backup criados a mais de "));
    const int largura = chckbxApagar->fontMetrics().horizontalAdvance(QString(14, QLatin1Char(' ')));
    const int altura = spnedtDia->sizeHint().height();
    // Starts after the measured words and is centred vertically; at least 48 pixels wide, so that
    // a narrow font does not squeeze the number and its arrows.
    spnedtDia->setGeometry(texto.left() + antes, (chckbxApagar->height() - altura) / 2, qMax(largura, 48), altura);
}

// Loads the settings into the boxes and brings the first tab forward. It replaces whatever the
// boxes hold, so it belongs to showing the window and not to a running session.
void TFrmBackup::FormShow()
{
    FProcessado = false;
    const QString ini = arquivoConfig();
    auto le = [&ini](const QString& secao, const QString& chave) { return LerIni(ini, secao, chave); };
    txtCaminhoBanco->setText(le(secaoBanco, QStringLiteral("servidor")));
    txtCaminhoBackup->setText(le(secaoBanco, QStringLiteral("backup")));
    // Only an exact capital "S" switches an option on; a missing key, "s" or any other text leaves
    // it off, so neither the automatic backup nor the deleting starts from an unclear setting.
    chckbxAutomatico->setChecked(le(secaoBanco, QStringLiteral("automatico")) == QLatin1String("S"));
    chckbxApagar->setChecked(le(secaoBanco, QStringLiteral("apaga_bkp")) == QLatin1String("S"));
    spnedtDia->setValue(diasDaConfig(le(secaoBanco, QStringLiteral("dias_apaga_bkp"))));
    txtCaminhoXMLSaida->setText(le(secaoXMLSaida, QStringLiteral("caminho")));
    txtSalvarXMLSaida->setText(le(secaoXMLSaida, QStringLiteral("salvar")));
    txtCaminhoXMLEntrada->setText(le(secaoXMLEntrada, QStringLiteral("caminho")));
    txtSalvarXMLEntrada->setText(le(secaoXMLEntrada, QStringLiteral("salvar")));
    for (int i = 0; i < 4; ++i)
        txtLocal[i]->setText(le(secaoComum, QStringLiteral("caminho%1").arg(i + 1)));
    txtSalvaArquivoComum->setText(le(secaoComum, QStringLiteral("salvar")));
    // setCurrentIndex emits currentChanged only when the index really changes. When the first tab
    // is already current, its reset must therefore be called directly; otherwise the change
    // reaches it through paginaMudou.
    if (pgcPaginas->currentIndex() == 0)
        tsBackupShow();
    else
        pgcPaginas->setCurrentIndex(0);
}

// Writes each box back under the section and key FormShow reads it from; a setting added to one
// must be added to the other, or it is lost between sessions.
void TFrmBackup::FormClose()
{
    const QString ini = arquivoConfig();
    auto grava = [&ini](const QString& secao, const QString& chave, const QString& valor) {
        GravarIni(ini, secao, chave, valor);
    };
    auto sn = [](const QCheckBox* caixa) { return caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    // One try holds all the writes: the first that fails ends the saving, so the user gets one
    // message rather than one per key. Keys before it are already written, the later ones keep
    // their old values.
    try {
        grava(secaoBanco, QStringLiteral("servidor"), txtCaminhoBanco->text());
        grava(secaoBanco, QStringLiteral("backup"), txtCaminhoBackup->text());
        grava(secaoBanco, QStringLiteral("automatico"), sn(chckbxAutomatico));
        grava(secaoBanco, QStringLiteral("apaga_bkp"), sn(chckbxApagar));
        grava(secaoBanco, QStringLiteral("dias_apaga_bkp"), QString::number(spnedtDia->value()));
        grava(secaoXMLSaida, QStringLiteral("caminho"), txtCaminhoXMLSaida->text());
        grava(secaoXMLSaida, QStringLiteral("salvar"), txtSalvarXMLSaida->text());
        grava(secaoXMLEntrada, QStringLiteral("caminho"), txtCaminhoXMLEntrada->text());
        grava(secaoXMLEntrada, QStringLiteral("salvar"), txtSalvarXMLEntrada->text());
        for (int i = 0; i < 4; ++i)
            grava(secaoComum, QStringLiteral("caminho%1").arg(i + 1), txtLocal[i]->text());
        grava(secaoComum, QStringLiteral("salvar"), txtSalvaArquivoComum->text());
    } catch (const ErroGravacaoIni& e) {
        // The settings could not be kept; say so rather than lose them silently.
        MostraMensagem(this, QString::fromUtf8(e.what()), TipoMensagem::Erro);
    }
}

void TFrmBackup::closeEvent(QCloseEvent* event)
{
    // Closing would take the log and the progress bars away from a service call that is still
    // running further down the stack and writing to them.
    if (m_ocupado) {
        // The server is still working on a backup or restore.
        event->ignore();
        return;
    }
    // Stopped first: no automatic backup may start under the box of a failed write of the settings.
    Timer2->stop();
    // Reads the boxes as they stand now, so a change made just before closing, such as
    // FormKeyPress clearing the automatic mode, is saved as well.
    FormClose();
    event->accept();
}

bool TFrmBackup::eventFilter(QObject* objeto, QEvent* evento)
{
    // Installed on the application, the filter sees events of every object, so it narrows them
    // down: only widgets may be cast, and only those whose window is this one count, which leaves
    // Esc in message boxes and file dialogs to them. While the server works the key passes through
    // untouched.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto)->window() == this && !m_ocupado) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Escape) {
            FormKeyPress(27);
            // Swallows the key. A press that the focused control ignored would otherwise travel on
            // to its parents and come through this filter again.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrmBackup::FormKeyPress(int tecla)
{
    if (tecla != 27)
        return;
    // Cleared before the message box opens: the box runs an event loop in which Timer2 can still
    // tick, and Timer2Timer then finds the mode off. The following close() stores it as "N", so
    // the next start stays manual too.
    chckbxAutomatico->setChecked(false);
    MostraMensagem(this, QStringLiteral("Acesse novamente o gerenciador de backup."));
    close();
}

void TFrmBackup::paginaMudou(int indice)
{
    if (indice == 0)
        tsBackupShow();
    else if (indice == 1)
        tsRestaurarShow();
    else
        TabSheet1Show();
}

void TFrmBackup::tsBackupShow()
{
    BarraProgresso->setValue(0);
}
void TFrmBackup::tsRestaurarShow()
{
    BarraProgresso2->setValue(0);
}
void TFrmBackup::TabSheet1Show()
{
    // Takes back the mark IniciarProgresso left after a finished backup or restore. While it is
    // set executaBackup does not back up the database again; opening this tab or showing the
    // window anew lifts it.
    FProcessado = false;
}

void TFrmBackup::btnFecharClick()
{
    close();
}

// Called only after the work has succeeded, so the bars report the end and do not follow the
// server's progress. Both are filled whichever operation ran; the bar of a tab goes back to 0 when
// that tab is next opened.
void TFrmBackup::IniciarProgresso(int Min, int Max)
{
    FProcessado = true;
    BarraProgresso->setMaximum(Max);
    BarraProgresso2->setMaximum(Max);
    // The bars step one by one but are drawn once, at the end (each step would repaint at once).
    BarraProgresso->setUpdatesEnabled(false);
    BarraProgresso2->setUpdatesEnabled(false);
    for (int i = Min; i <= Max; ++i) {
        BarraProgresso->setValue(i);
        BarraProgresso2->setValue(i);
    }
    BarraProgresso->setUpdatesEnabled(true);
    BarraProgresso2->setUpdatesEnabled(true);
}

void TFrmBackup::Timer2Timer()
{
    // Stopped before anything else, since the backup pumps events: a timer still running would
    // tick again inside it and start a second one.
    Timer2->stop();
    if (!chckbxAutomatico->isChecked() || txtCaminhoBanco->text().isEmpty() || txtCaminhoBackup->text().isEmpty())
        return;
    // A failed automatic backup leaves the window open with its log and the error.
    if (executaBackup())
        btnFecharClick();
}

// ---- backup

void TFrmBackup::limpa(QPlainTextEdit* log)
{
    // The text and the count must be reset together: acrescenta decides by the count, not by the
    // text, whether a line break goes first.
    log->clear();
    log->setProperty("linhas", 0);
}

void TFrmBackup::avisa(QPlainTextEdit* log, const QString& linha)
{
    acrescenta(log, {linha});
}

void TFrmBackup::acrescenta(QPlainTextEdit* log, const QStringList& linhas)
{
    // Counted by hand: an empty first line must stay a line of its own.
    const int antes = log->property("linhas").toInt();
    log->setProperty("linhas", antes + linhas.size());
    // A cursor of its own on the document, so adding text at the end leaves the user's selection
    // in the log alone.
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    const QString texto = linhas.join(QLatin1Char('\n'));
    // The break goes before the new text, not after it, so the log never ends in an empty line.
    // With a count of 0, an empty line inserts nothing but makes the count 1; the next line then
    // gets its break and the blank one stays on top.
    cursor.insertText(antes == 0 ? texto : QLatin1Char('\n') + texto);
    log->ensureCursorVisible();
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}

// The system asked the tool to end (its signal is taken while the log is drawn): the service is left at the line
// it gave, and what it had made goes as a failed one's does.
void TFrmBackup::paraSeOSistemaPediu()
{
    // Thrown as ErroFirebird so that it takes the same way out as a failed service: the callers'
    // catch blocks clean up and report it. It is called from the line callback, so the request is
    // noticed when the service next gives a line.
    if (SinalEncerramento::recebido())
        throw ErroFirebird(QStringLiteral("Interrompido: o sistema pediu o encerramento do programa."), 0);
}

// Receives the lines in batches from LoteDoLog. User input is held back, not dropped, and is
// handled once the normal loop runs again; timers and other events do run here, which is why
// Timer2 must be stopped before an operation begins.
void TFrmBackup::linhasDoServico(QPlainTextEdit* log, const QStringList& linhas)
{
    acrescenta(log, linhas);
    // The log is drawn as the server's lines arrive; the user cannot act meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TFrmBackup::arquivoDataIni() const
{
    return SenhaBanco::arquivoDataIni(QDir::currentPath(), m_pastaInstalacao);
}

Credenciais TFrmBackup::credenciais() const
{
    return SenhaBanco::le(arquivoDataIni(), SenhaBanco::arquivoChave());
}

// The database the backups were taken from, which the restore replaces: the tool's setting, else the one the
// installation's DATA.INI names; with neither, a new BDDADOS in the installation's folder.
LocalBanco TFrmBackup::bancoDaRestauracao(const QString& arquivoBackup) const
{
    // Trimmed so that a box holding only blanks counts as not set and the next source is tried.
    QString banco = txtCaminhoBanco->text().trimmed();
    if (banco.isEmpty())
        banco = Instalacao::bancoDoDataIni(arquivoDataIni());
    if (banco.isEmpty())
        return LocalBanco{QString(), QDir(m_pastaInstalacao).filePath(nomeBancoRestaurado(arquivoBackup))};
    return LocalBanco::de(banco);
}

// After a failed restore: the database as it was, put back under its name (or left aside when that failed).
QString TFrmBackup::oQueFicouDoBanco(const QString& banco, bool haviaBanco)
{
    // The argument must be taken before the restore begins; afterwards the file's absence could
    // not tell "there never was one" from "it was moved aside", and the user would miss the name
    // it is kept under.
    if (!haviaBanco)
        return QStringLiteral("Nenhum banco de dados foi criado.");
    if (QFileInfo::exists(banco))
        return QStringLiteral("O banco de dados não foi alterado.");
    return QStringLiteral("O banco de dados anterior ficou guardado em \"%1\".")
        .arg(QDir::toNativeSeparators(nomeAntigo(banco)));
}

void TFrmBackup::erroDoBanco(QPlainTextEdit* log, const ErroFirebird& erro, const Credenciais& usadas,
                             Operacao operacao, const QString& pasta, const QString& oQueFicou)
{
    // Explains a refused login whose real cause is that no password was read. It only adds a line
    // to the log; the message box with the failure still follows.
    if (erro.loginRecusado() && !usadas.senhaLida)
        avisa(log, QStringLiteral("A senha do banco de dados não pôde ser lida da configuração (DATA.INI)."));
    // Held by another engine instance of this machine: a program that keeps the database for itself (the
    // installation's own programs share it).
    if (erro.bancoEmUso())
        MostraMensagem(this,
                       QStringLiteral("O banco de dados está aberto com exclusividade por outro programa deste "
                                      "computador! Feche o sistema neste computador e tente novamente."),
                       TipoMensagem::Erro);
    else
        MostraMensagem(this, mensagemDeFalha(erro, operacao, pasta, oQueFicou), TipoMensagem::Erro);
}

void TFrmBackup::btnBackupClick()
{
    // Someone is using the tool by hand before the automatic run's tick: the tick must not start a second
    // backup inside this one (or under its message box).
    Timer2->stop();
    // Still needed although the busy window holds user input back: the first processEvents of an
    // operation lets input through, and a click waiting from before would start a second run here.
    if (!m_ocupado)
        executaBackup();
}

// Returns false only when backupDoBanco failed, in which case the folders are not copied either.
// Timer2Timer uses the answer to decide whether to close the window.
bool TFrmBackup::executaBackup()
{
    limpa(mmAvisos);
    if (txtCaminhoBanco->text().isEmpty() || txtCaminhoBackup->text().isEmpty()) {
        // With no database set, a manual run ends here with a hint. With the automatic mode on,
        // only the database is skipped and the folder copies below still run.
        if (!chckbxAutomatico->isChecked()) {
            avisa(mmAvisos, QStringLiteral("Você precisa configurar o gerenciador de backup primeiro!"));
            return true;
        }
    } else if (!QFileInfo(LocalBanco::de(txtCaminhoBanco->text()).caminho).isFile() || FProcessado) {
        avisa(mmAvisos, QStringLiteral("Banco de dados não encontrado! Verifique as configurações."));
    } else if (!backupDoBanco()) {
        return false;
    }
    CopiarXMLSaida();
    CopiarXMLEntrada();
    CopiarArquivosComuns();
    return true;
}

bool TFrmBackup::backupDoBanco()
{
    const LocalBanco local = LocalBanco::de(txtCaminhoBanco->text());
    // The name comes from the date and the database, so a second backup on the same day has the
    // same name; hence the moving aside below.
    const QString nome = nomeArquivoBackup(m_relogio().date(), txtCaminhoBanco->text());
    const QString arquivo = QDir(m_pastaInstalacao).filePath(nome);
    const QString destino = txtCaminhoBackup->text() + QLatin1Char('/') + nome;
    const Credenciais usadas = credenciais();
    // The service replaces an earlier file of the day; moving it aside first keeps the copy made while the
    // service writes from reading the old one, and lets a failed backup leave it as it was.
    const QString anterior = arquivo + QStringLiteral(".anterior");
    // QFile::rename does not overwrite: a file left by an interrupted run would make the next line
    // fail. The result is also false when there was no earlier backup today, and then there is
    // nothing to put back.
    QFile::remove(anterior);
    const bool guardado = QFile::rename(arquivo, anterior);
    // The last argument is true when nothing stands at the path, because there was no file or it
    // has been moved; after a failed rename it is false, as the old file is still there.
    CopiaDuranteBackup copia(arquivo, destino, !QFileInfo::exists(arquivo));
    try {
        // The guards live inside the try, so an exception ends them before the catch block runs:
        // the message box there opens with the window no longer busy and the usual file mask back.
        const Ocupado ocupado(m_ocupado);
        const SoDono soDono;
        // Draws the emptied log before the service takes over the thread. The busy flag must
        // already be set, since this call also delivers clicks and close requests.
        QCoreApplication::processEvents();
        LoteDoLog lote([this](const QStringList& linhas) { linhasDoServico(mmAvisos, linhas); });
        ServicoFirebird(local, usadas).backup(local.caminho, arquivo, [&copia, &lote](const QString& l) {
            // The stop check comes last, as it may throw: the copy has then been moved on and the
            // line handed to the log before the service is abandoned.
            copia.avanca();
            lote(l);
            paraSeOSistemaPediu();
        });
    } catch (const ErroFirebird& e) {
        // What a failed service wrote is no backup, also where there was no earlier file of the day.
        QFile::remove(arquivo);
        // Only after the partial file is gone, because the rename back needs the name free. The
        // earlier backup of the day then stands under its own name again.
        if (guardado)
            QFile::rename(anterior, arquivo);
        erroDoBanco(mmAvisos, e, usadas, Operacao::Backup, m_pastaInstalacao,
                    QStringLiteral("Nenhum backup novo foi gravado e o banco de dados não foi alterado."));
        return false;
    }
    // The service has finished, so the earlier file of the day is no longer needed as a fallback.
    // From here on failures only add a line to the log: the new backup exists and the method
    // returns true.
    QFile::remove(anterior);
    try {
        restringeAoDono(arquivo);
    } catch (const ErroCopia& e) {
        // The backup holds customer data and password hashes: that others may read it must be said.
        avisa(mmAvisos, QStringLiteral("Não foi possível restringir o acesso ao arquivo de backup: %1")
                            .arg(QString::fromUtf8(e.what())));
    }
    try {
        copia.conclui();
    } catch (const ErroCopia& e) {
        // Otherwise the user would believe a second copy exists.
        avisa(mmAvisos, QStringLiteral("Houve um erro na cópia do backup para a pasta \"%1\": %2")
                            .arg(txtCaminhoBackup->text(), QString::fromUtf8(e.what())));
    }
    IniciarProgresso(0, 1000);
    // Reached only with a new backup finished, so a failed run deletes none of the older ones.
    if (chckbxApagar->isChecked())
        ApagarBackupsAntigos();
    return true;
}

void TFrmBackup::GravarIni(const QString& File, const QString& Section, const QString& Key, const QString& Value)
{
    ArquivoIni::grava(File, Section, Key, Value);
}

QString TFrmBackup::LerIni(const QString& File, const QString& Section, const QString& Key)
{
    return ArquivoIni::le(File, Section, Key);
}

QDateTime TFrmBackup::DataCriacaoArquivo(const QString& FileName) const
{
    // Unreadable: today at 00:00, which gives the file an age of nothing.
    return m_dataCriacao(FileName).value_or(QDateTime(m_relogio().date(), QTime(0, 0)));
}

void TFrmBackup::ApagarBackupsAntigos()
{
    // Ages are reckoned from m_relogio, the same clock that dates the file names. Each file gets a
    // date, since DataCriacaoArquivo fills in for an unreadable one; such a file counts as made
    // today and falls under no limit of 5 days or more.
    apagaBackupsAntigos(txtCaminhoBackup->text(), spnedtDia->value(), m_relogio(), [this](const QString& arquivo) {
        return std::optional<QDateTime>(DataCriacaoArquivo(arquivo));
    });
}

void TFrmBackup::copiaUmaPasta(const QString& origem, const QString& destino, const QString& nome)
{
    // An empty source means the copy was not set up and is passed over without a word. A source
    // with an empty or missing destination does get the message below, since an empty path is no
    // folder.
    if (origem.isEmpty())
        return;
    if (!QFileInfo(origem).isDir() || !QFileInfo(destino).isDir()) {
        // The blank line sets the warning apart from what came before; acrescenta keeps it even
        // when it is the first in the log.
        avisa(mmAvisos, QString());
        avisa(mmAvisos, QStringLiteral("Backup ") + nome + QStringLiteral(" : Caminho não encontrado."));
        return;
    }
    try {
        copiaPasta(origem, destino);
        avisa(mmAvisos, nome + QStringLiteral(" : Backup realizado com sucesso."));
    } catch (const ErroCopia& e) {
        // The error stays here, so one folder that fails does not stop the ones after it.
        avisa(mmAvisos, nome + QStringLiteral(" : Houve um erro na cópia dos arquivos.") + QString::fromUtf8(e.what()));
    }
}

void TFrmBackup::CopiarXMLSaida()
{
    copiaUmaPasta(txtCaminhoXMLSaida->text(), txtSalvarXMLSaida->text(), QStringLiteral("XML Saída"));
}

void TFrmBackup::CopiarXMLEntrada()
{
    copiaUmaPasta(txtCaminhoXMLEntrada->text(), txtSalvarXMLEntrada->text(), QStringLiteral("XML Entrada"));
}

void TFrmBackup::CopiarArquivosComuns()
{
    // Up to four sources go into the one shared destination; each is reported by itself as "Local
    // 1" to "Local 4", and unused boxes are skipped.
    for (int i = 0; i < 4; ++i)
        copiaUmaPasta(txtLocal[i]->text(), txtSalvaArquivoComum->text(), QStringLiteral("Local %1").arg(i + 1));
}

// ---- restore

void TFrmBackup::btnRestaurarClick()
{
    // As for a backup started by hand: no automatic backup under the file dialog or during the restore.
    Timer2->stop();
    if (m_ocupado)
        return;
    limpa(mmAvisoRestaura);
    const std::optional<QString> escolhido = m_escolheBackup(this);
    if (!escolhido)
        return;
    if (escolhido->isEmpty()) {
        MostraMensagem(this, QStringLiteral("Backup não encontrado! Tecle <ENTER>."));
        return;
    }
    const Credenciais usadas = credenciais();
    const LocalBanco banco = bancoDaRestauracao(*escolhido);
    // Must be asked before restauraBanco touches the file: oQueFicouDoBanco needs to know what was
    // there at the start.
    const bool haviaBanco = QFileInfo::exists(banco.caminho);
    try {
        const Ocupado ocupado(m_ocupado);
        QCoreApplication::processEvents();
        LoteDoLog lote([this](const QStringList& linhas) { linhasDoServico(mmAvisoRestaura, linhas); });
        // Each line is logged before the stop check, as in the backup. An ErroFirebird thrown by
        // the check is handled below like a failed restore, with a message on what became of the
        // earlier database.
        restauraBanco(*escolhido, banco, usadas, [&lote](const QString& l) {
            lote(l);
            paraSeOSistemaPediu();
        });
    } catch (const RestauracaoRecusada& e) {
        // The exception's own text is the whole message here; the explanations of login, use by
        // others and what is left of the database belong to service failures only.
        MostraMensagem(this, QString::fromUtf8(e.what()), TipoMensagem::Erro);
        return;
    } catch (const ErroFirebird& e) {
        // The folder passed is the database's, where the restore writes; backupDoBanco passes the
        // installation's folder for the same reason.
        erroDoBanco(mmAvisoRestaura, e, usadas, Operacao::Restauracao, QFileInfo(banco.caminho).absolutePath(),
                    oQueFicouDoBanco(banco.caminho, haviaBanco));
        return;
    }
    IniciarProgresso(0, 1000);
    MostraMensagem(this, QStringLiteral("Restauração realizada com sucesso...!"));
}
