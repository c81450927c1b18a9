#pragma once

#include "platform/data/RecordSetModel.h"

#include <QObject>
#include <QVector>

#include <functional>

class QBoxLayout;
class QPushButton;
class QTableView;
class QWidget;

// What the two document windows of the stock (an entry by supplier invoice, a purchase of loose parts)
// share: the buttons that start, find, save, delete and drop a document, enabled by the window's state, and
// the read-only grid of the document's lines in which Delete takes out the selected line.

enum class EstadoDocumento {
    Ocioso, // nothing open: a new document or a search can start, the window can close
    Novo,   // a new document being typed
    Aberto  // a stored document found and open for changes
};

// "Novo", "Salvar", "Localizar", "Excluir", "Cancelar" and "&Fechar", in that order, at the end of the layout.
class BotoesDocumento
{
public:
    // cancelarOcioso: whether "Cancelar" stays enabled with nothing open.
    BotoesDocumento(QWidget* janela, QBoxLayout* onde, bool cancelarOcioso);

    void aplica(EstadoDocumento estado);

    QPushButton* novo;
    QPushButton* salvar;
    QPushButton* localizar;
    QPushButton* excluir;
    QPushButton* cancelar;
    QPushButton* fechar;

private:
    bool m_cancelarOcioso;
};

// The grid of a document's lines: whole-row selection, no editing, Ctrl+Delete swallowed. With exclui, Delete
// (when there is a line) moves the record set to the selected line and calls exclui, which takes it out.
QTableView* CriaGradeItens(QWidget* pai, const QString& nome, RecordSet* itens,
                           const QVector<RecordSetModel::Coluna>& colunas, std::function<void()> exclui = {});

// Display of a grid's numbers: "#,0.00" and "#,0.000", an empty value shown empty.
QString TextoMoeda(const QVariant& v);
QString TextoQuantidade(const QVariant& v);
