/*
 * Gives a report its rows by row number and field, either copied into a table or read live from a
 * record set. fieldIndex() turns a name into a column position and the value is then fetched by
 * position, so a caller can look a name up once and reuse the position on later rows. The map and
 * query variants fill the shared field list, index and rows while they are constructed; the record
 * set variant keeps a pointer and holds no rows itself.
 */
#include "platform/report/ReportDataSource.h"

#include "platform/data/RecordSet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

int ReportDataSource::fieldIndex(const QString& fieldName) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Falls back on the lookup by name. A subclass whose lookup by name calls this overload must
// override it too, or the two would call each other without end.
QVariant ReportDataSource::value(int row, int fieldIndex) const
{
    const QStringList names = fieldNames();
    if (fieldIndex < 0 || fieldIndex >= names.size())
        return {};
    return value(row, names[fieldIndex]);
}

TableDataSource::TableDataSource(const QStringList& fields)
{
    setFields(fields);
}

void TableDataSource::setFields(const QStringList& fields)
{
    m_fields = fields;
    m_index.clear();
    // Among names that differ only in case the first column keeps the entry: with TOTAL, Total as
    // fields, both names find column 0.
    for (int i = 0; i < fields.size(); ++i)
        if (!m_index.contains(fields[i].toUpper()))
            m_index.insert(fields[i].toUpper(), i);
}

void TableDataSource::appendRow(const QVector<QVariant>& values)
{
    m_rows.append(values);
}

int TableDataSource::fieldIndex(const QString& fieldName) const
{
    return m_index.value(fieldName.toUpper(), -1);
}

QVariant TableDataSource::value(int row, int fieldIndex) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVector<QVariant>& r = m_rows[row];
    // appendRow() takes rows of any length, so a row shorter than the field list yields an invalid
    // value for its missing columns.
    return fieldIndex >= 0 && fieldIndex < r.size() ? r[fieldIndex] : QVariant();
}

QVariant TableDataSource::value(int row, const QString& fieldName) const
{
    return value(row, fieldIndex(fieldName));
}

MapDataSource::MapDataSource(const QVector<QVariantMap>& rows, const QStringList& fields)
{
    QStringList names = fields;
    if (names.isEmpty()) {
        for (const QVariantMap& row : rows)
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                if (!names.contains(it.key()))
                    names.append(it.key());
    }
    setFields(names);
    m_rows.reserve(rows.size());
    for (const QVariantMap& row : rows) {
        // Starts with an invalid value in each column, which is what a key missing from this row
        // leaves behind; keys outside an explicit field list are dropped.
        QVector<QVariant> values(names.size());
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const int i = fieldIndex(it.key());
            if (i >= 0)
                values[i] = it.value();
        }
        m_rows.append(values);
    }
}

SqlQueryDataSource::SqlQueryDataSource(QSqlQuery& query)
{
    const QSqlRecord rec = query.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    setFields(names);
    auto readRow = [&] {
        QVector<QVariant> values(names.size());
        for (int i = 0; i < names.size(); ++i)
            values[i] = query.value(i);
        m_rows.append(values);
    };
    // A query already moved onto a row is read from that row.
    if (query.isValid())
        readRow();
    while (query.next())
        readRow();
    // Rows that fail to arrive are an error, never a shorter report.
    if (query.lastError().type() != QSqlError::NoError)
        throw std::runtime_error(query.lastError().text().toStdString());
}

int RecordSetDataSource::rowCount() const
{
    return m_records->recordCount();
}

QStringList RecordSetDataSource::fieldNames() const
{
    return m_records->fieldNames();
}

int RecordSetDataSource::fieldIndex(const QString& fieldName) const
{
    return m_records->fieldIndex(fieldName);
}

QVariant RecordSetDataSource::value(int row, int fieldIndex) const
{
    if (row < 0 || row >= rowCount() || fieldIndex < 0)
        return {};
    return m_records->value(row, fieldIndex);
}

QVariant RecordSetDataSource::value(int row, const QString& fieldName) const
{
    return value(row, fieldIndex(fieldName));
}
