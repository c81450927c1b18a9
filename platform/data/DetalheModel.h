#pragma once

#include <QAbstractProxyModel>
#include <QHash>
#include <QString>
#include <QVector>

class RecordSetModel;

// A detail grid's view of the rows of another model that carry one key: the lines of the current document, in
// the order the source holds them. The rows of every key are indexed once when the source is reset (its record
// set opened), so that showing another key's rows costs no query and no pass over the source.
class DetalheModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    // campoChave: the field of the source's record set whose value (as text) is the key; it need not be shown.
    DetalheModel(RecordSetModel* fonte, const QString& campoChave, QObject* pai = nullptr);

    // Shows the rows of that key; a null key (or one without rows) shows none.
    void mostra(const QVariant& chave);
    QVariant chave() const { return m_chave; }

    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& fonte) const override;
    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& filho) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    void indexa();

    RecordSetModel* m_fonte;
    QString m_campoChave;
    QVariant m_chave;
    QHash<QString, QVector<int>> m_indice;
    QVector<int> m_linhas; // source rows shown, in order
};
