/*
 * Builds a modal dialog that edits the company row of EMPRESA through the shared record set
 * Dados->Principal. Showing the window reruns the query, fills the fields and leaves the row open
 * for insert or edit; the Fechar button copies the fields back, posts and applies them. The
 * picture slots keep their file paths in m_caminhos, since the labels hold only the loaded
 * pixmaps. The button, the close event and the destructor all go through descarta, so no open row
 * or unapplied change stays behind in Principal.
 */
#include "core/CadEmpresa.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemoEdit.h"
#include "platform/widgets/UpperEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Set by the constructor to the newest window and null again once that window is destroyed.
TCadastroEmpresa* CadastroEmpresa = nullptr;

namespace {

// There is no filter or order: the window works on whichever row the set stands on after opening,
// which is why the table is expected to hold one.
const QString SqlEmpresa = QStringLiteral("Select * from EMPRESA");
// Indexed by Figura, so the order must follow the enum: Orcamento (0) is PAPEL, OS (1) is
// IMPRESSO, Recibo (2) is RECIBO.
const char* const ColunasFiguras[3] = {"PAPEL", "IMPRESSO", "RECIBO"};

// The replaceable file chooser, shared by all windows of this class. It starts as an empty
// std::function, which escolheFigura takes as a request for the normal dialog.
TCadastroEmpresa::EscolheArquivo& escolhaAtual()
{
    static TCadastroEmpresa::EscolheArquivo escolha;
    return escolha;
}

QString textoDoCampo(const RecordSet& rs, const char* campo)
{
    const QVariant v = rs.field(QLatin1String(campo));
    // A text column may arrive as raw bytes; those are decoded as UTF-8 here, while other types go
    // through asString.
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return rs.asString(QLatin1String(campo));
}

} // namespace

QString EscolheFiguraBitmap(QWidget* dono)
{
    QFileDialog dialogo(dono, QStringLiteral("Abrir"));
    dialogo.setObjectName(QStringLiteral("Dialog"));
    // The preview is added to the layout of Qt's own dialog; a native dialog would not show it.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setNameFilter(QStringLiteral("Bitmap (*.bmp)"));

    auto* previa = CriaCampo<QLabel>(&dialogo, QStringLiteral("previa"));
    previa->setFrameShape(QFrame::Box);
    previa->setAlignment(Qt::AlignCenter);
    previa->setFixedSize(180, 180);
    // The column index equals the current column count, so the preview lands one past the last
    // column and spans all rows. With 3 columns and 4 rows it takes column 3, rows 0 to 3.
    if (auto* grade = qobject_cast<QGridLayout*>(dialogo.layout()))
        grade->addWidget(previa, 0, grade->columnCount(), grade->rowCount(), 1);
    QObject::connect(&dialogo, &QFileDialog::currentChanged, previa, [previa](const QString& arquivo) {
        const QPixmap p(arquivo);
        // A folder or an unreadable file gives a null pixmap; clearing then keeps the previous
        // file's picture from staying on show.
        if (p.isNull())
            previa->clear();
        else
            previa->setPixmap(p.scaled(previa->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    // Cancelling and accepting without a file both give the empty string that callers read as "no
    // choice".
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialogo.selectedFiles().first());
}

void TCadastroEmpresa::defineEscolhaDeArquivo(EscolheArquivo escolha)
{
    // Stays in force for later windows too; passing an empty function brings the normal dialog
    // back.
    escolhaAtual() = std::move(escolha);
}

TCadastroEmpresa::TCadastroEmpresa(QWidget* parent) : QDialog(parent)
{
    CadastroEmpresa = this;
    setObjectName(QStringLiteral("CadastroEmpresa"));
    setWindowTitle(QStringLiteral("Dados da Empresa"));
    criaJanela();
    // Must follow criaJanela, because the size hint comes from the finished layout.
    setFixedSize(sizeHint());
}

TCadastroEmpresa::~TCadastroEmpresa()
{
    // Covers a window destroyed without a close event. After a normal close it finds nothing left
    // to undo.
    descarta();
    // An older window must not reset the pointer when a newer one has already taken it over.
    if (CadastroEmpresa == this)
        CadastroEmpresa = nullptr;
}

// Builds one slot, a button above a framed preview, and records both in m_botoes[f] and
// m_previas[f]. The tab order and the click connections read those arrays, so all three slots must
// exist first.
QWidget* TCadastroEmpresa::criaSlot(Figura f, const QString& legenda, const char* botao, const char* previa)
{
    auto* caixa = new QWidget(this);
    m_botoes[f] = CriaBotao(caixa, QLatin1String(botao), legenda);
    auto* moldura = new QFrame(caixa);
    moldura->setFrameShape(QFrame::Panel);
    moldura->setFrameShadow(QFrame::Sunken);
    moldura->setFixedSize(170, 110);
    m_previas[f] = CriaCampo<QLabel>(moldura, QLatin1String(previa));
    // The picture is stretched to fill the frame, without keeping its proportions.
    m_previas[f]->setScaledContents(true);
    auto* dentro = new QVBoxLayout(moldura);
    dentro->setContentsMargins(2, 2, 2, 2);
    dentro->addWidget(m_previas[f]);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_botoes[f]);
    l->addWidget(moldura);
    return caixa;
}

void TCadastroEmpresa::criaJanela()
{
    auto edita = [this](const char* nome) {
        auto* e = CriaCampo<QLineEdit>(this, QLatin1String(nome));
        return e;
    };
    m_nome = edita("nome");
    m_endereco = edita("endereco");
    m_bairro = edita("bairro");
    m_cep = edita("cep");
    m_cidade = edita("cidade");
    m_estado = CriaLista(this, QStringLiteral("Estado"), true);
    m_estado->addItems(SiglasEstados());
    // Leaves the state blank instead of preselecting the first entry of the list.
    m_estado->setCurrentIndex(-1);
    m_estado->setFixedWidth(60);
    m_tel1 = CampoTelefone(this, QStringLiteral("Tel1"));
    m_fax = CampoTelefone(this, QStringLiteral("Fax"));

    auto* dados = new QGridLayout;
    GradeFormulario grade(this, dados);
    grade.campo(QStringLiteral("Nome da Empresa"), m_nome, 0, 0, 3);
    grade.campo(QStringLiteral("Endereço"), m_endereco, 1, 0, 2);
    grade.campo(QStringLiteral("Bairro"), m_bairro, 1, 2);
    grade.campo(QStringLiteral("CEP"), m_cep, 2, 0);
    grade.campo(QStringLiteral("Cidade"), m_cidade, 2, 1);
    grade.campo(QStringLiteral("UF"), m_estado, 2, 2);
    dados->setAlignment(m_estado, Qt::AlignLeft);
    grade.campo(QStringLiteral("Telefone"), m_tel1, 3, 0);
    grade.campo(QStringLiteral("FAX"), m_fax, 3, 1);
    dados->setColumnStretch(0, 2);
    dados->setColumnStretch(1, 3);
    dados->setColumnStretch(2, 2);

    auto* figuras = new QHBoxLayout;
    figuras->addWidget(criaSlot(Orcamento, QStringLiteral("Logo Orçamento"), "BitBtn2", "imgOrcamento"));
    figuras->addWidget(criaSlot(OS, QStringLiteral("Logo O.S."), "BitBtn3", "imgOS"));
    figuras->addWidget(criaSlot(Recibo, QStringLiteral("Recibo"), "BitBtn4", "imgRecibo"));

    m_rodapeOS = CriaCampo<MemoEdit>(this, QStringLiteral("mmRodapeOS"));
    m_rodapeOrcamento = CriaCampo<MemoEdit>(this, QStringLiteral("mmRodapeOrcamento"));
    for (QPlainTextEdit* m : {m_rodapeOS, m_rodapeOrcamento}) {
        m->setFixedHeight(80);
        // Tab leaves the memo for the next field instead of inserting a tab character into the
        // footer text.
        m->setTabChangesFocus(true);
    }
    auto* rodapes = new QGridLayout;
    GradeFormulario textos(this, rodapes);
    textos.campo(QStringLiteral("Rodapé da Ordem de Serviço"), m_rodapeOS, 0, 0);
    textos.campo(QStringLiteral("Rodapé do Orçamento"), m_rodapeOrcamento, 0, 1);

    m_exporta = CriaCampo<QCheckBox>(this, QStringLiteral("chckbxExporta"));
    m_exporta->setText(QStringLiteral("Exportar cadastro de clientes ao abrir o sistema ?"));
    m_fechar = CriaBotao(this, QStringLiteral("BitBtn1"), QStringLiteral("Fechar"));
    m_fechar->setMinimumWidth(90);
    auto* base = new QHBoxLayout;
    base->addWidget(m_exporta);
    base->addStretch();
    base->addWidget(m_fechar);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(dados);
    raiz->addSpacing(4);
    raiz->addLayout(figuras);
    raiz->addSpacing(4);
    raiz->addLayout(rodapes);
    raiz->addLayout(base);

    // Keyboard order, which differs from the layout at the end: the check box stands left of
    // Fechar but is reached after it. Each pair of neighbours is chained, so a new field goes into
    // this array at the place where it should be visited.
    QWidget* ordem[] = {m_nome,      m_endereco,  m_bairro,    m_cep,      m_cidade,          m_estado, m_tel1,   m_fax,
                        m_botoes[0], m_botoes[1], m_botoes[2], m_rodapeOS, m_rodapeOrcamento, m_fechar, m_exporta};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(m_fechar, &QPushButton::clicked, this, &TCadastroEmpresa::BitBtn1Click);
    connect(m_botoes[Orcamento], &QPushButton::clicked, this, &TCadastroEmpresa::BitBtn2Click);
    connect(m_botoes[OS], &QPushButton::clicked, this, &TCadastroEmpresa::BitBtn3Click);
    connect(m_botoes[Recibo], &QPushButton::clicked, this, &TCadastroEmpresa::BitBtn4Click);

    EnterMoveFocus* enter = EnterMoveFocus::instala(this);
    enter->ignora(m_exporta);
}

void TCadastroEmpresa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Reloading then would overwrite what the user has typed.
    if (!e->spontaneous())
        FormShow();
}

// Loads the row into the fields and ends with the record set in insert or edit state, which
// BitBtn1Click then writes into.
void TCadastroEmpresa::FormShow()
{
    ExecutaProtegido([&] {
        RecordSet& rs = Dados->Principal;
        rs.close();
        rs.setCommandText(SqlEmpresa);
        rs.open();
        m_nome->setText(rs.asString(QStringLiteral("NOME")));
        m_endereco->setText(rs.asString(QStringLiteral("ENDERECO")));
        m_bairro->setText(rs.asString(QStringLiteral("BAIRRO")));
        m_cidade->setText(rs.asString(QStringLiteral("CIDADE")));
        m_cep->setText(rs.asString(QStringLiteral("CEP")));
        // The stored text is shown as it is, even when SiglasEstados has no such entry.
        m_estado->setEditText(rs.asString(QStringLiteral("ESTADO")));
        m_tel1->setText(rs.asString(QStringLiteral("TELEFONE")));
        m_fax->setText(rs.asString(QStringLiteral("FAX")));
        m_rodapeOS->setPlainText(textoDoCampo(rs, "MENSAGEMOS"));
        m_rodapeOrcamento->setPlainText(textoDoCampo(rs, "MENSAGEMORC"));
        for (Figura f : {Orcamento, OS, Recibo}) {
            m_caminhos[f] = rs.asString(QLatin1String(ColunasFiguras[f]));
            m_previas[f]->clear();
            // A path made only of blanks counts as no picture, so no load is tried.
            if (!AllTrim(m_caminhos[f]).isEmpty())
                carregaFigura(f);
        }
        // A CHAR(1) column comes back padded by the driver.
        m_exporta->setChecked(AllTrim(rs.asString(QStringLiteral("EXPORTA"))) == QLatin1String("S"));
        // The first "Fechar" on an empty table creates the one row.
        if (rs.isEmpty())
            rs.append();
        else
            rs.edit();
        m_nome->setFocus();
    });
}

// A file that no longer loads only empties the preview. The path stays in m_caminhos, so Fechar
// writes it back unchanged.
void TCadastroEmpresa::carregaFigura(Figura f)
{
    const QPixmap figura(m_caminhos[f]);
    if (figura.isNull())
        m_previas[f]->clear();
    else
        m_previas[f]->setPixmap(figura);
}

void TCadastroEmpresa::escolheFigura(Figura f)
{
    // A chooser set through defineEscolhaDeArquivo takes precedence over the bitmap dialog.
    const QString escolhido = escolhaAtual() ? escolhaAtual()(this) : EscolheFiguraBitmap(this);
    if (escolhido.isEmpty())
        return;
    QString caminho;
    SubstituiCaracteres(escolhido, QStringLiteral("\""), QString(), QString(), QString(), QString(), caminho);
    // A path cut to the column's width would name another file; refuse it and keep the slot as it was.
    const ColunaInfo* coluna =
        Dados->Conexao.tabela(QStringLiteral("EMPRESA")).coluna(QLatin1String(ColunasFiguras[f]));
    // Zero stands for an unknown width and switches the length check off. With a width of 60, a
    // path of 60 characters passes and one of 61 is refused before m_caminhos changes.
    const int largura = coluna ? coluna->tamanho : 0;
    if (largura > 0 && caminho.size() > largura) {
        MostraMensagem(QStringLiteral("O caminho da figura tem mais de %1 caracteres e não pode ser gravado. "
                                      "Escolha um arquivo com um caminho mais curto.")
                           .arg(largura));
        return;
    }
    m_caminhos[f] = caminho;
    const QPixmap figura(caminho);
    if (figura.isNull()) {
        MensagemCorvane(QStringLiteral("Não foi possível abrir a figura %1").arg(caminho), TipoMensagem::Erro);
        return;
    }
    m_previas[f]->setPixmap(figura);
}

// The three picture handlers differ only in the Figura they pass, which selects the button,
// preview, path and column together.
void TCadastroEmpresa::BitBtn2Click()
{
    ExecutaProtegido([&] { escolheFigura(Orcamento); });
}

void TCadastroEmpresa::BitBtn3Click()
{
    ExecutaProtegido([&] { escolheFigura(OS); });
}

void TCadastroEmpresa::BitBtn4Click()
{
    ExecutaProtegido([&] { escolheFigura(Recibo); });
}

// Writes every field back, changed or not, then closes the window.
void TCadastroEmpresa::BitBtn1Click()
{
    ExecutaProtegido([&] {
        RecordSet& rs = Dados->Principal;
        // FormShow normally leaves the row open. If the set is only browsing, the row is opened
        // again here before any field is set, by the same rule: append on an empty table, edit
        // otherwise.
        if (rs.state() == RecordSet::Estado::Navegando) {
            if (rs.isEmpty())
                rs.append();
            else
                rs.edit();
        }
        rs.setField(QStringLiteral("NOME"), m_nome->text());
        rs.setField(QStringLiteral("ENDERECO"), m_endereco->text());
        rs.setField(QStringLiteral("BAIRRO"), m_bairro->text());
        rs.setField(QStringLiteral("CIDADE"), m_cidade->text());
        rs.setField(QStringLiteral("CEP"), m_cep->text());
        rs.setField(QStringLiteral("ESTADO"), m_estado->currentText());
        rs.setField(QStringLiteral("TELEFONE"), m_tel1->text());
        rs.setField(QStringLiteral("FAX"), m_fax->text());
        // Paths are saved from m_caminhos, so a slot the user never touched keeps the path that
        // FormShow read.
        for (Figura f : {Orcamento, OS, Recibo})
            rs.setField(QLatin1String(ColunasFiguras[f]), m_caminhos[f]);
        rs.setField(QStringLiteral("MENSAGEMOS"), m_rodapeOS->toPlainText());
        rs.setField(QStringLiteral("MENSAGEMORC"), m_rodapeOrcamento->toPlainText());
        // "S" is the value FormShow compares with when it ticks the box; the two must stay in
        // step.
        rs.setField(QStringLiteral("EXPORTA"), m_exporta->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        if (rs.post())
            rs.applyUpdates(-1);
    });
    // Stored or refused (the data module has said why), the window closes.
    descarta();
    // This raises closeEvent, which calls descarta a second time; by then the set is browsing with
    // no changes, so nothing happens.
    close();
}

void TCadastroEmpresa::descarta()
{
    // The destructor also comes through here, possibly when the data module no longer exists.
    if (!Dados)
        return;
    RecordSet& rs = Dados->Principal;
    // The order matters: first the row still being edited is abandoned, then changes that were
    // posted but not applied are dropped.
    if (rs.state() != RecordSet::Estado::Navegando)
        rs.cancel();
    if (rs.hasChanges())
        rs.cancelUpdates();
}

void TCadastroEmpresa::closeEvent(QCloseEvent* e)
{
    // The close box stores nothing.
    descarta();
    QDialog::closeEvent(e);
}

void AbreCadastroEmpresa(QWidget* pai)
{
    // Being a local object, the window is destroyed on return, after exec has ended its modal
    // loop.
    TCadastroEmpresa janela(pai);
    janela.exec();
}
