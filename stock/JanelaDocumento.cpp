/*
 * Supplies the parts that document windows share: a row of buttons enabled according to the
 * document's state, an item grid whose Delete key calls the window's own deletion, and a quick
 * search that returns the chosen code. The grid and the deletion work on one RecordSet, which the
 * caller provides and must keep alive while the grid uses it.
 */
#include "stock/JanelaDocumento.h"

#include "core/Formulario.h"
#include "core/PesquisaRapida.h"
#include "platform/widgets/GradeRegistros.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace {

// Turns the Delete key on the grid into a call of exclui. As a child of the grid it is destroyed
// with it, so its creator keeps no pointer.
class ExclusaoNaGrade : public QObject
{
public:
    ExclusaoNaGrade(QTableView* grade, RecordSet* itens, std::function<void()> exclui)
        : QObject(grade), m_grade(grade), m_itens(itens), m_exclui(std::move(exclui))
    {
        grade->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // Any modifier lets the key through to the grid; Delete on the numeric keypad counts
            // among these, as Qt marks it with KeypadModifier.
            if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::NoModifier) {
                const int linha = m_grade->currentIndex().row();
                if (m_itens->active() && !m_itens->isEmpty() && linha >= 0) {
                    // The grid's current row is made the set's current record first, so that
                    // exclui acts on the line the user sees selected.
                    m_itens->setRecNo(linha);
                    m_exclui();
                }
                // The key is consumed even when there was nothing to delete, so the grid never
                // handles it itself.
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QTableView* m_grade;
    RecordSet* m_itens;
    std::function<void()> m_exclui;
};

} // namespace

BotoesDocumento::BotoesDocumento(QWidget* janela, QBoxLayout* onde, bool cancelarOcioso)
    : novo(CriaBotao(janela, QStringLiteral("btbtnNovo"), QStringLiteral("Novo"))),
      salvar(CriaBotao(janela, QStringLiteral("btbtnSalvar"), QStringLiteral("Salvar"))),
      localizar(CriaBotao(janela, QStringLiteral("btbtnLocalizar"), QStringLiteral("Localizar"))),
      excluir(CriaBotao(janela, QStringLiteral("btbtnExcluir"), QStringLiteral("Excluir"))),
      cancelar(CriaBotao(janela, QStringLiteral("btbtnCancelar"), QStringLiteral("Cancelar"))),
      fechar(CriaBotao(janela, QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"))),
      m_cancelarOcioso(cancelarOcioso)
{
    // The order of this list is the order of the buttons in the layout.
    for (QPushButton* b : {novo, salvar, localizar, excluir, cancelar, fechar})
        onde->addWidget(b);
}

// Excluir needs a document already open; in any other state that is not idle, only Salvar and
// Cancelar are enabled. Fechar is off until the window is idle again, so work in progress must
// first be saved, deleted or cancelled.
void BotoesDocumento::aplica(EstadoDocumento estado)
{
    const bool ocioso = estado == EstadoDocumento::Ocioso;
    novo->setEnabled(ocioso);
    localizar->setEnabled(ocioso);
    fechar->setEnabled(ocioso);
    salvar->setEnabled(!ocioso);
    excluir->setEnabled(estado == EstadoDocumento::Aberto);
    // With m_cancelarOcioso set, Cancelar stays enabled in every state.
    cancelar->setEnabled(!ocioso || m_cancelarOcioso);
}

QTableView* CriaGradeItens(QWidget* pai, const QString& nome, RecordSet* itens,
                           const QVector<RecordSetModel::Coluna>& colunas, std::function<void()> exclui)
{
    auto* grade = new GradeRegistros(itens, pai);
    grade->setObjectName(nome);
    grade->setColunas(colunas);
    // Without a function no filter is installed, and Delete keeps the grid's own behaviour.
    if (exclui)
        new ExclusaoNaGrade(grade, itens, std::move(exclui));
    return grade;
}

QString LocalizaDocumento(QWidget* pai, const QString& palavra, FragmentoSql from, FragmentoSql where,
                          FragmentoSql orderBy, FragmentoSql campos, const QString& camposGrid)
{
    ConfigPesquisa c;
    c.palavra = palavra;
    c.from = from;
    c.where = where;
    c.orderBy = orderBy;
    c.campos = campos;
    c.camposGrid = camposGrid;
    // The titles are fixed, so camposGrid has to name four columns in this same order: number,
    // date, supplier and total.
    c.titulos = QStringLiteral("Nº Nota, Data Lanç., Nome do Forneceodr, Valor Total");
    c.colunas = 4;
    return PesquisaRapida(pai, c).codigo;
}
