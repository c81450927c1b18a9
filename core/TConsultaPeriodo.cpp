/*
 * Lists or prints the rows of a period chosen in a dialog, while derived windows supply the
 * select, totals and printout through virtual hooks. The constructor lays out empty regions, and
 * the cria... helpers fill them in the order they are called. ListarClick and ImprimirClick both
 * go through NoPeriodo, which reads the dates and asks ConfereFiltros before running anything.
 * Listing reopens clntdtstDados, the same record set the grid's model reads, so the totals are
 * summed over the rows on display.
 */
#include "core/TConsultaPeriodo.h"

#include "core/BDados.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/Relogio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/GridKeyFilter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The boxes are checked in order and the first refusal ends the reading, so with two bad dates
// only the start is reported. Under Cala, a blank start returns silently even if the end is
// invalid, while an invalid start is reported even if the end is blank.
std::optional<Periodo> LePeriodo(DateEdit* inicial, DateEdit* final, DataEmBranco emBranco)
{
    for (DateEdit* d : {inicial, final}) {
        if (d->emBranco() && emBranco == DataEmBranco::Cala)
            return std::nullopt;
        if (d->emBranco() || !d->dataValida()) {
            MostraMensagem(QStringLiteral("Data inválida! Tecle <ENTER>."));
            d->setFocus();
            return std::nullopt;
        }
    }
    return Periodo{inicial->date(), final->date()};
}

namespace {

DateEdit* novaData(QWidget* pai, const QString& nome)
{
    auto* d = CriaCampo<DateEdit>(pai, nome);
    d->setBotaoCalendario(true);
    return d;
}

// Holds a grid's painting while the rows are walked, and gives it back also when the walk throws.
class PinturaSuspensa
{
public:
    // A null widget is accepted, so a window that made no grid can still list and sum.
    explicit PinturaSuspensa(QWidget* w) : m_w(w)
    {
        if (m_w)
            m_w->setUpdatesEnabled(false);
    }
    ~PinturaSuspensa()
    {
        // Turning updates on again makes Qt repaint the widget, so the whole walk costs one
        // repaint.
        if (m_w)
            m_w->setUpdatesEnabled(true);
    }
    // A copy would turn painting back on when destroyed, while the first holder still needs it
    // off.
    PinturaSuspensa(const PinturaSuspensa&) = delete;
    PinturaSuspensa& operator=(const PinturaSuspensa&) = delete;

private:
    QWidget* m_w;
};

} // namespace

TConsultaPeriodo::TConsultaPeriodo(QWidget* pai, const QString& nomeObjeto, const QString& titulo,
                                   const FormaPeriodo& forma)
    : QDialog(pai)
{
    setObjectName(nomeObjeto);
    setWindowTitle(titulo);
    Dados->Prepara(clntdtstDados);

    auto* raiz = new QVBoxLayout(this);
    // Framed or not, the row gets one parent widget, so disabling that widget disables the dates
    // and the buttons in the row together.
    m_grupoPeriodo = forma.grupo.isEmpty() ? new QWidget(this) : new QGroupBox(forma.grupo, this);
    m_linhaPeriodo = new QHBoxLayout(m_grupoPeriodo);
    if (forma.grupo.isEmpty())
        m_linhaPeriodo->setContentsMargins(0, 0, 0, 0);
    // Without a name for the start box, m_inicial and m_final stay null, and NoPeriodo takes that
    // as a window without a period.
    if (!forma.inicial.isEmpty())
        criaDatas(forma);
    // This stretch must remain the row's last item, because adicionaNoPeriodo inserts just before
    // it.
    m_linhaPeriodo->addStretch();
    m_topo = new QHBoxLayout;
    m_topo->addWidget(m_grupoPeriodo, 1);
    raiz->addLayout(m_topo);

    m_filtros = new QVBoxLayout;
    raiz->addLayout(m_filtros);
    m_conteudo = new QVBoxLayout;
    raiz->addLayout(m_conteudo, 1);

    auto* rodape = new QHBoxLayout;
    m_totais = new QGridLayout;
    rodape->addLayout(m_totais);
    rodape->addStretch(1);
    auto* colunaBotoes = new QVBoxLayout;
    // Pushes the buttons to the bottom of the foot when several lines of totals make it taller.
    colunaBotoes->addStretch(1);
    m_botoes = new QHBoxLayout;
    colunaBotoes->addLayout(m_botoes);
    rodape->addLayout(colunaBotoes);
    raiz->addLayout(rodape);
}

void TConsultaPeriodo::criaDatas(const FormaPeriodo& forma)
{
    m_inicial = novaData(m_grupoPeriodo, forma.inicial);
    m_final = novaData(m_grupoPeriodo, forma.final);
    // The label's object name comes from the box's: "dataini" gives "lbldataini".
    m_linhaPeriodo->addWidget(CriaRotulo(m_grupoPeriodo, QStringLiteral("lbl") + forma.inicial, forma.rotuloInicial));
    m_linhaPeriodo->addWidget(m_inicial);
    m_linhaPeriodo->addWidget(CriaRotulo(m_grupoPeriodo, QStringLiteral("lbl") + forma.final, forma.rotuloFinal));
    m_linhaPeriodo->addWidget(m_final);
    // The period starts on today.
    m_inicial->setDate(Hoje());
    m_final->setDate(Hoje());
}

QPushButton* TConsultaPeriodo::criaBotao(const QString& nome, const QString& texto, Lugar lugar)
{
    QPushButton* b = CriaBotao(this, nome, texto);
    if (lugar == Lugar::Periodo)
        adicionaNoPeriodo(b);
    else if (lugar == Lugar::Topo)
        m_topo->addWidget(b, 0, Qt::AlignTop);
    else
        adicionaNoRodape(b);
    return b;
}

QPushButton* TConsultaPeriodo::criaBotaoListar(const QString& nome, const QString& texto, Lugar lugar)
{
    QPushButton* b = criaBotao(nome, texto, lugar);
    connect(b, &QPushButton::clicked, this, &TConsultaPeriodo::ListarClick);
    return b;
}

QPushButton* TConsultaPeriodo::criaBotaoImprimir(const QString& nome, const QString& texto, Lugar lugar)
{
    QPushButton* b = criaBotao(nome, texto, lugar);
    connect(b, &QPushButton::clicked, this, &TConsultaPeriodo::ImprimirClick);
    return b;
}

QPushButton* TConsultaPeriodo::criaBotaoFechar(const QString& nome, const QString& texto)
{
    QPushButton* b = criaBotao(nome, texto, Lugar::Rodape);
    // Leaves through close(), so a closeEvent overridden by a derived window is run as well.
    connect(b, &QPushButton::clicked, this, &QDialog::close);
    return b;
}

void TConsultaPeriodo::adicionaNoPeriodo(QWidget* w)
{
    // With two labels, two boxes and the stretch the count is 5: the widget goes in at index 4 and
    // the stretch moves to 5.
    m_linhaPeriodo->insertWidget(m_linhaPeriodo->count() - 1, w); // before the closing stretch
}

void TConsultaPeriodo::adicionaNoRodape(QWidget* w)
{
    m_botoes->addWidget(w);
}

QTableView* TConsultaPeriodo::criaGrade(const QString& nome, const QVector<RecordSetModel::Coluna>& colunas,
                                        const QVector<int>& larguras, const QString& moldura)
{
    m_grade = CriaCampo<QTableView>(this, nome);
    auto* modelo = new RecordSetModel(&clntdtstDados, m_grade);
    modelo->setColunas(colunas);
    // The model with its columns must be attached before the widths are set, since the header
    // takes its titles and sections from it. A width of 40 under a title that needs 62 becomes 62.
    m_grade->setModel(modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->verticalHeader()->hide();
    // A column is never narrower than its title, which would be cut at both ends.
    for (int i = 0; i < larguras.size(); ++i)
        m_grade->setColumnWidth(i, qMax(larguras[i], m_grade->horizontalHeader()->sectionSizeHint(i)));
    m_grade->horizontalHeader()->setStretchLastSection(true);
    GridKeyFilter::instala(m_grade);
    if (moldura.isEmpty()) {
        m_conteudo->addWidget(m_grade, 1);
        return m_grade;
    }
    // Adding the grid to the frame's layout makes the frame its parent, although it was created
    // under the window.
    auto* grupo = new QGroupBox(moldura, this);
    (new QVBoxLayout(grupo))->addWidget(m_grade);
    m_conteudo->addWidget(grupo, 1);
    return m_grade;
}

CurrencyEdit* TConsultaPeriodo::criaTotal(const QString& nome, const QString& rotulo)
{
    auto* total = CriaCampo<CurrencyEdit>(this, nome);
    total->setReadOnly(true);
    QLabel* l = CriaRotulo(this, QStringLiteral("lbl") + nome, rotulo);
    l->setBuddy(total);
    m_totais->addWidget(l, m_linhasDeTotais, 0, Qt::AlignRight);
    m_totais->addWidget(total, m_linhasDeTotais, 1);
    // Counts on only after label and box share a line: the first total takes row 0, the second row
    // 1.
    ++m_linhasDeTotais;
    return total;
}

void TConsultaPeriodo::NoPeriodo(const std::function<void(const Periodo&)>& acao)
{
    ExecutaProtegido([&] {
        // Without date boxes p still holds a value, a Periodo with two null dates, so the filters
        // and the action do run. Only a refusal by LePeriodo leaves p empty, and the user has by
        // then been told, unless Cala asked for silence.
        const std::optional<Periodo> p = m_inicial ? LePeriodo(m_inicial, m_final, m_emBranco) : Periodo();
        if (p && ConfereFiltros(*p))
            acao(*p);
    });
}

void TConsultaPeriodo::ListarClick()
{
    NoPeriodo([this](const Periodo& p) {
        // Zeroed first: a listing that fails must not leave the last period's totals on screen.
        ZeraTotais();
        // Closed before DefineListagem sets the new select; if that throws, the old rows are not
        // left open under zeroed totals.
        clntdtstDados.close();
        DefineListagem(clntdtstDados, p);
        clntdtstDados.open();
        {
            // The inner block gives painting back before the row is selected below.
            PinturaSuspensa suspensa(m_grade);
            Totaliza(clntdtstDados);
        }
        // Totaliza decides which row is selected by where it leaves the cursor; an empty listing
        // has none to select.
        if (m_grade && !clntdtstDados.isEmpty())
            m_grade->selectRow(clntdtstDados.recNo());
    });
}

void TConsultaPeriodo::ImprimirClick()
{
    // No select is run here, so Imprime cannot count on clntdtstDados matching its period: the
    // dates may have changed since the last listing, or nothing may have been listed yet.
    NoPeriodo([this](const Periodo& p) { Imprime(p); });
}

void TConsultaPeriodo::showEvent(QShowEvent* evento)
{
    // A dialog can be shown more than once, and the flag keeps the Enter handling from being
    // installed again each time. The constructor would be too early, as the derived window's own
    // boxes do not exist yet.
    if (!m_enterInstalado) {
        EnterMoveFocus::instala(this);
        m_enterInstalado = true;
    }
    QDialog::showEvent(evento);
}
