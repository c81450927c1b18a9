#pragma once

#include "platform/data/RecordSetModel.h"

#include <QTableView>
#include <QVector>

class RecordSet;

// A read-only grid over a record set: whole rows selected, the grid's current row and the record set's cursor
// kept on one row both ways (a locate or a reload moves the grid, a click moves the cursor), a click on a
// column's title making that column the current one, the column a search looks in. Ctrl+Delete is swallowed.
class GradeRegistros : public QTableView
{
    Q_OBJECT
public:
    GradeRegistros(RecordSet* rs, QWidget* pai = nullptr);

    // larguras in pixels; the last column takes what is left.
    void setColunas(const QVector<RecordSetModel::Coluna>& colunas, const QVector<int>& larguras = {});
    RecordSetModel* modelo() const { return m_modelo; }
    int colunaAtual() const { return m_coluna; }
    // The field of the current column.
    QString campoAtual() const;

private:
    void mostraCursor();

    RecordSetModel* m_modelo; // holds the record set, and forgets it when it is destroyed
    int m_coluna = 0;
    bool m_sincronizando = false;
};
