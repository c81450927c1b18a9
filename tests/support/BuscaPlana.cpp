/*
 * Times a select from before the query object is made until its rows have been copied into memory.
 */
#include "support/BuscaPlana.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

double MsBuscaPlana(QSqlDatabase db, const QString& sql)
{
    QElapsedTimer r;
    r.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(sql);
    QVector<QVector<QVariant>> linhas;
    const int n = q.record().count();
    while (q.next()) {
        QVector<QVariant> l(n);
        for (int i = 0; i < n; ++i)
            l[i] = q.value(i);
        linhas.append(l);
    }
    // Nanoseconds to milliseconds: 2,500,000 gives 2.5.
    return r.nsecsElapsed() / 1e6;
}
