#pragma once

#include "core/PesquisaBase.h"
#include "platform/data/RecordSetModel.h"

#include <QObject>
#include <QPushButton>
#include <QVector>

#include <functional>

class QBoxLayout;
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

    // Each button to the window's handler of it; "&Fechar" closes the window.
    template <typename Janela>
    void liga(Janela* janela, void (Janela::*aoNovo)(), void (Janela::*aoSalvar)(), void (Janela::*aoLocalizar)(),
              void (Janela::*aoExcluir)(), void (Janela::*aoCancelar)())
    {
        QObject::connect(novo, &QPushButton::clicked, janela, aoNovo);
        QObject::connect(salvar, &QPushButton::clicked, janela, aoSalvar);
        QObject::connect(localizar, &QPushButton::clicked, janela, aoLocalizar);
        QObject::connect(excluir, &QPushButton::clicked, janela, aoExcluir);
        QObject::connect(cancelar, &QPushButton::clicked, janela, aoCancelar);
        QObject::connect(fechar, &QPushButton::clicked, janela, &QWidget::close);
    }

    QPushButton* novo;
    QPushButton* salvar;
    QPushButton* localizar;
    QPushButton* excluir;
    QPushButton* cancelar;
    QPushButton* fechar;

private:
    bool m_cancelarOcioso;
};

// The read-only grid of a document's lines. With exclui, Delete (when there is a line) moves the record set to
// the selected line and calls exclui, which takes it out.
QTableView* CriaGradeItens(QWidget* pai, const QString& nome, RecordSet* itens,
                           const QVector<RecordSetModel::Coluna>& colunas, std::function<void()> exclui = {});

// The search of "Localizar": the documents of a table with their supplier, newest first, under the titles
// "Nº Nota, Data Lanç., Nome do Forneceodr, Valor Total" (as the workshop has always read them); the choice is
// the document's number, or empty when the lookup closed without one.
QString LocalizaDocumento(QWidget* pai, const QString& palavra, FragmentoSql from, FragmentoSql where,
                          FragmentoSql orderBy, FragmentoSql campos, const QString& camposGrid);
