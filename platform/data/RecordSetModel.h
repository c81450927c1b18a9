#pragma once

#include "platform/data/RecordSet.h"

#include <QAbstractTableModel>
#include <functional>

// A grid's view of a record set: the chosen fields as columns, with titles, display formats and alignment.
class RecordSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Coluna
    {
        QString campo;
        QString titulo;
        std::function<QString(const QVariant&)> formata; // empty: the value as text (dates dd/MM/yyyy)
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
        bool editavel = false;
    };

    explicit RecordSetModel(RecordSet* rs, QObject* parent = nullptr);

    void setColunas(const QVector<Coluna>& colunas);
    // A new title for one column; the grid keeps its widths and hidden columns.
    void setTitulo(int coluna, const QString& titulo);
    const QVector<Coluna>& colunas() const { return m_colunas; }
    // Null once the record set has been destroyed.
    RecordSet* recordSet() const { return m_rs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static QString textoPadrao(const QVariant& v);

private:
    RecordSet* m_rs;
    QVector<Coluna> m_colunas;
    QVector<int> m_indices;
    void resolveIndices();
};
