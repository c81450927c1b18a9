#include "finance/TFechCaixa.h"

#include "core/BDados.h"
#include "core/Mensagem.h"
#include "finance/Permissao.h"
#include "finance/TRelatFechCaixa.h"
#include "platform/Formatos.h"
#include "platform/Relogio.h"
#include "platform/data/RecordSetModel.h"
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
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString moeda(const QVariant& v)
{
    return FormataNumero(v.isNull() ? 0.0 : v.toDouble(), QStringLiteral("#,0.00")); // empty counts as 0
}

CurrencyEdit* novoTotal(QWidget* pai, const char* nome)
{
    auto* e = new CurrencyEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    return e;
}

} // namespace

bool LePeriodo(DateEdit* inicial, DateEdit* final, QDate& inicio, QDate& fim)
{
    for (DateEdit* d : {inicial, final}) {
        if (d->emBranco() || !d->dataValida()) {
            MostraMensagem(QStringLiteral("Data inválida! Tecle <ENTER>."));
            d->setFocus();
            return false;
        }
    }
    inicio = inicial->date();
    fim = final->date();
    return true;
}

TFechCaixa::TFechCaixa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FechCaixa"));
    setWindowTitle(QStringLiteral("Fechamento de Caixa"));
    Dados->Prepara(clntdtstDados);

    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Período de Consulta"), this);
    auto* linhaPeriodo = new QHBoxLayout(grupo);
    DataInicial = new DateEdit(grupo);
    DataInicial->setObjectName(QStringLiteral("DataInicial"));
    DataInicial->setBotaoCalendario(true);
    DataFinal = new DateEdit(grupo);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    DataFinal->setBotaoCalendario(true);
    BitBtn1 = new QPushButton(grupo);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BitBtn1->setToolTip(QStringLiteral("Consultar o período"));
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("Data Inícial"), grupo));
    linhaPeriodo->addWidget(DataInicial);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("Data Final"), grupo));
    linhaPeriodo->addWidget(DataFinal);
    linhaPeriodo->addWidget(BitBtn1);
    linhaPeriodo->addStretch();
    raiz->addWidget(grupo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new RecordSetModel(&clntdtstDados, this);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo->setColunas(
        {{QStringLiteral("DATA"), QStringLiteral("DATA"), {}, Qt::AlignLeft | Qt::AlignVCenter},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), {}, Qt::AlignLeft | Qt::AlignVCenter},
         {QStringLiteral("CREDITO"), QStringLiteral("Recebido"), moeda, direita},
         {QStringLiteral("DEBITO"), QStringLiteral("Pago"), moeda, direita},
         {QStringLiteral("FORMAPAGAMENTO"),
          QStringLiteral("Forma de Pagamento"),
          {},
          Qt::AlignLeft | Qt::AlignVCenter}});
    DBGrid1->setModel(m_modelo);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 85);
    DBGrid1->setColumnWidth(1, 360);
    DBGrid1->setColumnWidth(2, 100);
    DBGrid1->setColumnWidth(3, 100);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    GridKeyFilter::instala(DBGrid1);
    raiz->addWidget(DBGrid1, 1);

    auto* rodape = new QGridLayout;
    credito = novoTotal(this, "credito");
    debito = novoTotal(this, "debito");
    saldo = novoTotal(this, "saldo");
    rodape->addWidget(new QLabel(QStringLiteral("Total Recebido :"), this), 0, 0, Qt::AlignRight);
    rodape->addWidget(credito, 0, 1);
    rodape->addWidget(new QLabel(QStringLiteral("Total Pago :"), this), 1, 0, Qt::AlignRight);
    rodape->addWidget(debito, 1, 1);
    rodape->addWidget(new QLabel(QStringLiteral("Total em Caixa :"), this), 2, 0, Qt::AlignRight);
    rodape->addWidget(saldo, 2, 1);
    BitBtn3 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn2})
        b->setAutoDefault(false);
    rodape->setColumnStretch(2, 1);
    rodape->addWidget(BitBtn3, 2, 3);
    rodape->addWidget(BitBtn2, 2, 4);
    raiz->addLayout(rodape);

    connect(BitBtn1, &QPushButton::clicked, this, &TFechCaixa::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFechCaixa::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFechCaixa::BitBtn2Click);
    EnterMoveFocus::instala(this);
    resize(840, 480);
    FormCreate();
}

void TFechCaixa::FormCreate()
{
    DataInicial->setDate(Hoje());
    DataFinal->setDate(Hoje());
}

void TFechCaixa::BitBtn1Click()
{
    ExecutaProtegido([&] {
        QDate inicio, fim;
        if (!LePeriodo(DataInicial, DataFinal, inicio, fim))
            return;
        // Zeroed on screen first: a listing that fails must not leave the last period's totals shown.
        m_totais = TotaisCaixa();
        mostraTotais();
        clntdtstDados.close();
        clntdtstDados.setCommandText(QString::fromLatin1(SqlCaixaDoPeriodo), {inicio, fim});
        clntdtstDados.open();
        // Walking the rows would repaint the grid row by row.
        DBGrid1->setUpdatesEnabled(false);
        m_totais = SomaCaixa(clntdtstDados);
        clntdtstDados.last();
        DBGrid1->setUpdatesEnabled(true);
        mostraTotais();
        if (!clntdtstDados.isEmpty())
            DBGrid1->selectRow(clntdtstDados.recNo());
    });
}

void TFechCaixa::mostraTotais()
{
    credito->setValue(m_totais.credito);
    debito->setValue(m_totais.debito);
    saldo->setValue(m_totais.saldo());
    QPalette p = saldo->palette();
    p.setColor(QPalette::Text, m_totais.saldo().isNegative() ? Qt::red : Qt::blue);
    saldo->setPalette(p);
}

void TFechCaixa::BitBtn3Click()
{
    ExecutaProtegido([&] {
        QDate inicio, fim;
        if (!LePeriodo(DataInicial, DataFinal, inicio, fim))
            return;
        TRelatFechCaixa RelatFechCaixa(this);
        RelatFechCaixa.ImprimeFechamento(inicio, fim);
    });
}

void TFechCaixa::BitBtn2Click()
{
    close();
}

void AbreFechamentoCaixa(QWidget* pai)
{
    if (!PermiteAdministrador())
        return;
    TFechCaixa frm(pai);
    frm.exec();
}
