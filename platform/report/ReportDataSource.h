#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

class QSqlQuery;
class RecordSet;

// The rows a report walks. Field names are matched without regard to case, as the database's are.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;
    virtual int rowCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    // An invalid QVariant for a row or field that does not exist.
    virtual QVariant value(int row, const QString& fieldName) const = 0;
    // The field's position for value(row, index); -1 when unknown. Lets the engine look a name up once.
    virtual int fieldIndex(const QString& fieldName) const;
    virtual QVariant value(int row, int fieldIndex) const;
};

// Rows held as a table of values with one column list; built from maps or read from a query.
class TableDataSource : public ReportDataSource
{
public:
    TableDataSource() = default;
    explicit TableDataSource(const QStringList& fields);

    int rowCount() const override { return m_rows.size(); }
    QStringList fieldNames() const override { return m_fields; }
    QVariant value(int row, const QString& fieldName) const override;
    int fieldIndex(const QString& fieldName) const override;
    QVariant value(int row, int fieldIndex) const override;

    void setFields(const QStringList& fields);
    void appendRow(const QVector<QVariant>& values); // in the order of fieldNames()

protected:
    QStringList m_fields;
    QHash<QString, int> m_index; // upper-case name -> column
    QVector<QVector<QVariant>> m_rows;
};

// Rows given as maps; the fields are the union of the maps' keys, in first-seen order.
class MapDataSource : public TableDataSource
{
public:
    explicit MapDataSource(const QVector<QVariantMap>& rows, const QStringList& fields = {});
};

// Every row of an executed query, read at construction (the query is left past its last row).
class SqlQueryDataSource : public TableDataSource
{
public:
    explicit SqlQueryDataSource(QSqlQuery& query);
};

// The visible rows of a record set, read as they stand when the report runs (the set must outlive the report).
class RecordSetDataSource : public ReportDataSource
{
public:
    explicit RecordSetDataSource(const RecordSet* records) : m_records(records) {}
    int rowCount() const override;
    QStringList fieldNames() const override;
    QVariant value(int row, const QString& fieldName) const override;
    int fieldIndex(const QString& fieldName) const override;
    QVariant value(int row, int fieldIndex) const override;

private:
    const RecordSet* m_records;
};
